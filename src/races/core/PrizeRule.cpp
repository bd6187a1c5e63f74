#include "races/core/PrizeRule.h"

namespace avola {

namespace {
// The place the centre gives an entry that has no place in the race.
constexpr int NoPlace = 999999;
}  // namespace

int PrizeLimit(int participants, int d)
{
    if (participants <= 0 || d <= 0) return 0;
    return (participants + d - 1) / d;
}

bool WinsPrize(int place, int participants, int d)
{
    return place > 0 && place != NoPlace && place <= PrizeLimit(participants, d);
}

QString WinsPrizeSql(int d, const QString& placeColumn, const QString& participantsColumn)
{
    // Integer division in both engines: (n + d - 1) / d with n and d whole numbers.
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) <= 0 OR COALESCE(%1, 0) = %4 THEN 0 "
                          "WHEN COALESCE(%1, 0) <= (COALESCE(%2, 0) + %3) / %5 THEN 1 ELSE 0 END")
        .arg(placeColumn, participantsColumn)
        .arg(d - 1)
        .arg(NoPlace)
        .arg(d);
}

}  // namespace avola

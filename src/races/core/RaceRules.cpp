/*
 * Checks and converts what is typed for a race: date, release time, location, participants, speed
 * of the first pigeon and bet. CheckRaceInput returns the first failing field with its message
 * number, and on success writes the converted values when asked. Small helpers cover the
 * four-digit time shorthand, the training flags of a race type, a key's filter range and a place
 * copied from another entry.
 */
#include "races/core/RaceRules.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"

#include <QRegularExpression>

#include <limits>

namespace avola {

namespace {

bool allDigits(const QString& s)
{
    // An empty text is not all digits, and only ASCII 0 to 9 count as digits.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A whole number of at most nine digits (what the fields hold fits 32 bits with room).
std::optional<qint32> wholeNumber(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return 0;  // an emptied number field counts 0, as it always has
    // The nine-digit limit keeps toInt within qint32, since 999999999 is below 2147483647. "12a"
    // is refused.
    if (!allDigits(t) || t.size() > 9) return std::nullopt;
    return t.toInt();
}

}  // namespace

QString ApplyFourDigitRule(const QString& typed)
{
    // "1430" becomes "14:30". The digits are not range-checked here, so "2599" becomes "25:99" and
    // is left for the release-time check to refuse.
    if (typed.size() == 4 && allDigits(typed)) return typed.left(2) + QLatin1Char(':') + typed.mid(2);
    return typed;
}

ReleaseTime ReadReleaseTime(const QString& text)
{
    ReleaseTime r;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        r.ok = true;
        return r;
    }
    static const QRegularExpression time(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
    const auto m = time.match(t);
    if (!m.hasMatch()) return r;
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt();
    const bool seconds = !m.captured(3).isEmpty();
    const int s = seconds ? m.captured(3).toInt() : 0;
    if (h > 23 || min > 59 || s > 59) return r;
    r.ok = true;
    // Hours and minutes are padded to two digits, and seconds are kept only when typed: "7:05"
    // becomes "07:05" and "7:05:9" does not match.
    QString stored = QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(min, 2, 10, QLatin1Char('0'));
    if (seconds) stored += QStringLiteral(":%1").arg(s, 2, 10, QLatin1Char('0'));
    r.stored = stored;
    return r;
}

QString RaceCheck::text() const
{
    switch (message) {
        case 2031:
            return Text(2031, "A valid date must be entered !");
        case 2030:
            return Text(2030, "Leave blank or enter a valid time !");
        case 4204:
            return Text(4204, "A race needs a release location: record one under Race Location first !");
        case 4205:
            return Text(4205, "The number of participants must be a whole number !");
        case 4206:
            return Text(4206, "The speed of the first pigeon must be a number, such as 1234.56 !");
        case 4207:
            return Text(4207, "The bet must be a whole number !");
        default:
            return QString();
    }
}

// Fields are checked in screen order and the first failure is returned. values is written only
// when every check passes and the pointer is not null.
RaceCheck CheckRaceInput(const RaceInput& input, RaceValues* values)
{
    bool dateOk = false;
    const auto date = ParseDisplayDate(input.date, &dateOk);
    if (!dateOk || !date) return {2031, RaceField::Date};
    const ReleaseTime release = ReadReleaseTime(input.releaseTime);
    if (!release.ok) return {2030, RaceField::ReleaseTime};
    if (input.location <= 0) return {4204, RaceField::Location};
    const auto participants = wholeNumber(input.participants);
    if (!participants) return {4205, RaceField::Participants};
    // The speed allows up to seven whole digits and an optional point or comma with up to two
    // decimals. A blank speed matches and converts to 0.
    static const QRegularExpression decimal(QStringLiteral(R"(^\d{0,7}([.,]\d{0,2})?$)"));
    const QString speed = input.speed.trimmed();
    if (!decimal.match(speed).hasMatch()) return {4206, RaceField::Speed};
    const auto bet = wholeNumber(input.bet);
    if (!bet) return {4207, RaceField::Bet};
    if (values) {
        values->date = *date;
        values->releaseTime = release.stored;
        values->participants = *participants;
        values->speed = QString(speed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        values->bet = *bet;
    }
    return {};
}

std::pair<int, int> TrainingValues(int raceType)
{
    switch (raceType) {
        case OnlyCompetition:
            return {0, 0};
        case OnlyTraining:
            return {-1, -1};
        default:
            return {-1, 0};
    }
}

std::pair<qint32, qint32> FilterRange(qint32 id)
{
    // -1 selects every key, from 0 to the largest qint32; any other id selects only itself.
    if (id == -1) return {0, std::numeric_limits<qint32>::max()};
    return {id, id};
}

qint32 CopiedAvolaPlace(qint32 sourcePlaats)
{
    // Only a positive source place is copied; 0 or less becomes NoAvolaPlace.
    return sourcePlaats > 0 ? sourcePlaats : NoAvolaPlace;
}

}  // namespace avola

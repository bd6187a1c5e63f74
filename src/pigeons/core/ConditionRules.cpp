#include "pigeons/core/ConditionRules.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"

#include <cmath>

namespace avola {

int CheckCondition(const QString& dateText, const ConditionScores& scores)
{
    bool ok = false;
    const auto date = ParseDisplayDate(dateText, &ok);
    if (!ok || !date) return 2017;
    bool anyAbove = false;
    for (const double s : scores) {
        // A negative score would let the total pass while the check says nothing good.
        if (s < 0 || std::isnan(s)) return 2018;
        if (s > 0) anyAbove = true;
    }
    return anyAbove ? 0 : 2018;
}

QString ConditionMessage(int message)
{
    switch (message) {
        case 2017:
            return Text(2017, "A valid date is required !");
        case 2018:
            return Text(2018, "At least one value must be greater than 0 !");
        default:
            return QString();
    }
}

double ConditionTotal(const ConditionScores& scores)
{
    double total = 0;
    for (const double s : scores) total += s;
    return std::round(total * 10) / 10;
}

}  // namespace avola

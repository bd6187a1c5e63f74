/*
 * Puts the condition rule into code: CheckCondition returns the first rule that fails as a message
 * number and a field, text() turns that number into the message in the current language, and
 * ConditionTotal gives the rating stored with the check.
 */
#include "pigeons/core/ConditionRules.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"

#include <QtMath>

namespace avola {

QString ConditionCheck::text() const
{
    switch (message) {
        case 2017:
            return Text(2017, "A valid date is required !");
        case 2018:
            return Text(2018, "At least one value must be greater than 0 !");
        case 5500:
            return Text(5500, "A score cannot be below 0 !");
        // Any other number, the 0 of a check that passed included, has no text.
        default:
            return QString();
    }
}

ConditionCheck CheckCondition(const QString& dateText, const ConditionScores& scores)
{
    bool ok = false;
    // The date fails both when parsing gives no date and when the ok flag stays false.
    if (!ParseDisplayDate(dateText, &ok) || !ok) return {2017, ConditionField::Date};
    const std::pair<double, ConditionField> inOrder[] = {{scores.keel, ConditionField::Keel},
                                                         {scores.ogen, ConditionField::Ogen},
                                                         {scores.neus, ConditionField::Neus},
                                                         {scores.pluimage, ConditionField::Pluimage},
                                                         {scores.mest, ConditionField::Mest}};
    // A negative score would let a check pass whose scores only add up to something other
    // than 0; the staff score from 0 upwards.
    for (const auto& [score, field] : inOrder)
        if (score < 0) return {5500, field};
    // Reached only when no score is negative; the first positive score passes the check.
    for (const auto& [score, field] : inOrder)
        if (score > 0) return {};
    return {2018, ConditionField::Keel};
}

double ConditionTotal(const ConditionScores& s)
{
    // Multiplying by 10, rounding and dividing again keeps one decimal and removes floating noise:
    // 0.1 + 0.2 gives 0.30000000000000004, times 10 rounds to 3, stored as 0.3.
    return qRound64((s.keel + s.ogen + s.neus + s.pluimage + s.mest) * 10) / 10.0;
}

}  // namespace avola

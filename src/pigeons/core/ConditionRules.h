// The rules a condition check passes before it is stored: the check is dated, and it scores the
// pigeon (at least one score above 0, none below). Shared by the pigeon actions and the health
// screens, so a check is accepted by the same rule wherever it is entered.
#pragma once

#include <QString>
#include <array>

namespace avola {

// The five scores of a check, in the order the dialog asks for them: throat, eyes, nose,
// feathers, droppings.
using ConditionScores = std::array<double, 5>;

// The message a check fails with, 0 when it passes. The date comes first: 2017 "A valid date is
// required !" when dateText is not a real date (empty included); then 2018 "At least one value
// must be greater than 0 !" when no score is above 0 or any score is below 0.
int CheckCondition(const QString& dateText, const ConditionScores& scores);

// The message of CheckCondition in the current language (empty for 0).
QString ConditionMessage(int message);

// The overall rating stored with the check: the sum of the scores, to one decimal as the scores
// are typed (so 0.1 + 0.2 is stored as 0.3).
double ConditionTotal(const ConditionScores& scores);

}  // namespace avola

// The rule a condition check passes before it is stored: a real date, no score below 0 and at
// least one score above 0 (a check of five zeros records nothing). The condition dialog of the
// pigeon actions and the health records both keep to it, so the rule lives here, once.
#pragma once

#include <QString>

namespace avola {

// The five scores of one check, one decimal each.
struct ConditionScores {
    double keel = 0;      // throat
    double ogen = 0;      // eyes
    double neus = 0;      // nose
    double pluimage = 0;  // feathers
    double mest = 0;      // droppings
};

// The field a failed check puts the focus back on. The scores are in the dialog's order.
enum class ConditionField { None, Date, Keel, Ogen, Neus, Pluimage, Mest };

// The first check that failed: its message number and the field to fix.
struct ConditionCheck {
    int message = 0;  // 0: passed
    ConditionField field = ConditionField::None;
    bool passed() const { return message == 0; }
    // The message in the current language.
    QString text() const;
};

// The checks in their order: the date must be a real date (2017, focus on the date); no score
// may be below 0 (5500, focus on the first such score, in the dialog's order throat, eyes,
// nose, feathers, droppings); at least one score must be above 0 (2018, focus on the throat).
ConditionCheck CheckCondition(const QString& dateText, const ConditionScores& scores);

// The overall rating stored with a check: the sum of the five scores, to one decimal like
// the scores themselves.
double ConditionTotal(const ConditionScores& scores);

}  // namespace avola

/*
 * Validates the health dialogs' entries before anything is written. Each check returns the number
 * of the first rule that failed, or 0, and HealthCheck::text turns that number into the message in
 * the current language. A date counts as real only when the display-date parser both returns a
 * value and reports success.
 */
#include "health/core/HealthRules.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"

namespace avola {

namespace {

bool isRealDate(const QString& text)
{
    bool ok = false;
    return ParseDisplayDate(text, &ok).has_value() && ok;
}

}  // namespace

QString HealthCheck::text() const
{
    switch (message) {
        case 2054:
            return Text(2054, "You need to supply a name for the product !");
        case 2060:
            return Text(2060, "Enter a valid date !");
        case 2071:
            return Text(2071, "You need to supply the diagnosis !");
        case 2072:
            return Text(2072, "A valid date is required !");
        case 2078:
            return Text(2078, "Invalid date entered !");
        default:
            // Any other number gives an empty text, including 0 for a passed check.
            return QString();
    }
}

HealthCheck CheckMedicationEntry(const QString& diagnose, const QString& dateText)
{
    // The diagnosis is checked first, so an entry with neither a diagnosis nor a date reports
    // 2071.
    if (diagnose.trimmed().isEmpty()) return {2071};
    if (!isRealDate(dateText)) return {2072};
    return {};
}

HealthCheck CheckVaccinationDate(const QString& dateText)
{
    return isRealDate(dateText) ? HealthCheck{} : HealthCheck{2060};
}

HealthCheck CheckProductName(const QString& name)
{
    return name.trimmed().isEmpty() ? HealthCheck{2054} : HealthCheck{};
}

HealthCheck CheckFilterDate(const QString& dateText)
{
    // Text made only of blanks counts as no filter.
    return dateText.trimmed().isEmpty() || isRealDate(dateText) ? HealthCheck{} : HealthCheck{2078};
}

}  // namespace avola

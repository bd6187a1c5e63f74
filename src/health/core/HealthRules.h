// The checks the health dialogs make before they write anything: a medication entry needs a
// diagnosis and a real date, a vaccination a real date, a product a name, and the date filter
// of the vaccination list either nothing or a real date.
#pragma once

#include <QString>

namespace avola {

// The first check that failed: its message number (0: passed).
struct HealthCheck {
    int message = 0;
    bool passed() const { return message == 0; }
    // The message in the current language.
    QString text() const;
};

// The diagnosis may not be empty (2071), then the date must be a real date (2072).
HealthCheck CheckMedicationEntry(const QString& diagnose, const QString& dateText);
// The vaccination date must be a real date (2060).
HealthCheck CheckVaccinationDate(const QString& dateText);
// A product needs a name (2054); blanks are no name.
HealthCheck CheckProductName(const QString& name);
// The filter date: empty (no filter) or a real date (2078).
HealthCheck CheckFilterDate(const QString& dateText);

}  // namespace avola

// Dates as the staff type and read them ("DD/MM/YYYY") and as the database keeps them
// (ISO "YYYY-MM-DD").
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace avola {

// A typed date: day, month and four-digit year separated by "/" or "-". Empty text (after
// trimming) gives an empty optional with ok = true; anything else that is not a real date
// (31/02/2026) gives ok = false.
std::optional<QDate> ParseDisplayDate(const QString& text, bool* ok = nullptr);
// "DD/MM/YYYY" for a stored date (ISO text or date value); empty for null or empty.
QString DisplayDate(const QVariant& stored);
// The stored form of a date: ISO text, or null for no date.
QVariant StoredDate(const std::optional<QDate>& date);

}  // namespace avola

// How the race documents write their numbers: fixed decimals with the machine's decimal
// separator, a dash where a value is nothing (a speed of 0, "no place"), hundredths of a
// second as two digits behind the arrival time.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace avola {

// The centre's "no place" in its own classification.
inline constexpr int NoClassifiedPlace = 999999;

// value with so many decimals, rounded, with the given separator.
QString FixedText(double value, int decimals, QChar separator);
// The same, but "-" for 0 (nothing measured, nothing won).
QString FixedOrDash(double value, int decimals, QChar separator);
// "DD/MM/YYYY", or empty for a missing date.
QString DayText(const QDate& date);
// The arrival with its hundredths: "14:03:27,05"; without hundredths (null or 0) just the
// arrival; nothing without an arrival.
QString ArrivalText(const QString& aankomst, const QVariant& honderdsten);
// A place of the centre's classification: "-" for no place.
QString PlaceText(int place);
// A share of a whole as the race report prints it: "(78%)"; "(0%)" when the whole is 0.
QString PercentText(int part, int whole);

}  // namespace avola

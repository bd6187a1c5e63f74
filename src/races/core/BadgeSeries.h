// A series of race-only pigeons: consecutive badge numbers typed as a start and a stop. Badge
// numbers may have up to 20 digits, more than a 64-bit number holds, so they are compared and
// stepped as digit strings of equal length, the leading zeros kept.
#pragma once

#include <QString>
#include <QStringList>

namespace avola {

// The series dialog's fields as typed.
struct SeriesInput {
    QString country;
    QString start;
    QString stop;
    QString year;
};

enum class SeriesField { None, Start, Stop, Year };

struct SeriesCheck {
    int message = 0;  // 0: passed
    SeriesField field = SeriesField::None;
    bool passed() const { return message == 0; }
    QString text() const;
};

// The largest series added at once.
constexpr int MaxSeriesBadges = 100;

// The checks in their order: a start number (2055), a two-digit year (2056), a start of at
// least three digits (2057), a stop as long as the start (2058), at most 100 badges (2059),
// counted after the two are put in order. Start, stop and year must be digits (4208, 4209).
SeriesCheck CheckSeries(const SeriesInput& input);

// Digit strings of equal length, compared as numbers.
int CompareDigits(const QString& a, const QString& b);
// The number one higher, as long as the text (the leading zeros kept); "999" gives "000".
QString NextDigits(const QString& digits);
// |b - a| + 1, capped at cap + 1 (enough to tell a series too long).
qint64 SeriesLength(const QString& a, const QString& b, qint64 cap = MaxSeriesBadges);

// The badge numbers of a checked series, lowest first (start and stop in either order).
QStringList SeriesNumbers(const QString& start, const QString& stop);

// How the badge parts of a series are stored: trimmed and upper-cased.
QString StoredBadgePart(const QString& typed);

}  // namespace avola

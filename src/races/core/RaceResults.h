// The results of a race as the centre computes them for each of its entries: the speed from
// the release and arrival times over the distance, the coefficient by the race's formula, the
// centre's own place among its ranked pigeons and the points that follow from it. Also the
// arrival times as they are typed ("074512" -> "07:45:12") and the checks every entry of a race
// passes before the race's results are stored. Plain functions: no database, no widgets.
#pragma once

#include "races/core/RaceRules.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace avola {

// Seconds after midnight of a time of day "H:MM", "HH:MM", "H:MM:SS" or "HH:MM:SS"; nothing for
// an empty text or anything that is not a time of day.
std::optional<int> TimeOfDaySeconds(const QString& text);

// An arrival time as typed into the results: only its digits count. Six digits are
// "HH:MM:SS", five "H:MM:SS", none is no arrival (ok, empty); any other number of digits, or
// digits that are not a time of day, are refused (ok false, text the digits).
struct ArrivalTime {
    bool ok = false;
    QString text;
};
ArrivalTime ParseArrival(const QString& typed);

// The speed of a pigeon in metres a minute (or, with miles, in yards a minute: metres a
// minute divided by the mile's length in kilometres), released and arrived at the given times
// of day over metres. An arrival at or before the release is on the next day, and so is one
// that would make the pigeon fly more than 3000 metres a minute. Nothing when either time is
// not a time of day; 0 over a distance of 0.
std::optional<double> RaceSpeed(const QString& release, const QString& arrival, qint32 metres, bool miles = false,
                                double metresPerMile = 1609);

// The coefficient of a ranking among the participants by the race's formula: 0 ranking x 100 /
// participants, 1 ranking x 1000 / participants, 2 and 3 the same divided by the distance in
// kilometres. 0 for no ranking, no participants or (formulas 2 and 3) no distance; nothing for
// a formula the centre does not know (the entry keeps the coefficient it has). Four decimals.
std::optional<double> Coefficient(int formula, qint32 ranking, qint32 participants, qint32 metres);

// The points of the centre's place: its square up to place 50, else (and without a place) 2500.
qint32 AvolaPoints(qint32 avolaPlace);

// The centre's place of each ranking: its position among the rankings above 0 ordered by
// ranking (1, 2, 3 ...; equal rankings in the order given), NoAvolaPlace for a ranking of 0.
QVector<qint32> AvolaPlaces(const QVector<qint32>& rankings);

// A value rounded as it is stored: speeds with two decimals, coefficients with four.
double RoundTo(double value, int decimals);

// One entry of a race: the pigeon with what was typed and what is computed for it.
inline constexpr qint32 NewEntryKey = -1;  // an entry basketed on the screen, not stored yet
struct RaceEntry {
    qint32 IDWedstrijdDetail = NewEntryKey;
    qint32 IDDuif = 0;
    QString LandCode, Jaar, RingCode, Geslacht;
    qint32 AvolaPlaats = NoAvolaPlace;
    qint32 Plaats = 0;
    double Coefficient = 0;
    QString Aankomst;
    qint32 AvolaPunten = NoAvolaPoints;
    std::optional<double> Snelheid;  // nothing: no speed (stored as 0)
    qint32 Getekend = 0, Opbrengst = 0;
    bool OPstamboom = true;
    QVariant Honderdsten;  // hundredths of the arrival as the organiser's clock gave them; kept

    // The badge as the pigeon screen writes it: "BE20-1234567".
    QString badge() const { return LandCode + Jaar + QLatin1Char('-') + RingCode; }
};

// What the computation of a race's entries needs from the race and the centre.
struct RaceFigures {
    qint32 participants = 0;
    int formula = 0;
    qint32 metres = 0;       // distance from the loft
    QString release;         // release time, empty when none
    bool autoSpeed = false;  // speeds are computed from the arrival times
    bool miles = false;
    double metresPerMile = 1609;
};

// Computes every entry: the centre's place and points, the coefficient, no pedigree flag for
// an unranked entry, and with automatic speeds the speed (none without a release time or a
// valid arrival). Arrival texts are taken as they stand.
void RecomputeEntries(QVector<RaceEntry>& entries, const RaceFigures& figures);

// Why an entry cannot be stored: the message number and the column it is about.
enum class EntryField { Ranking, Arrival, Pigeon };
struct EntryProblem {
    int row = -1;     // index into the entries
    int message = 0;  // 2032 duplicate ranking, 2033 ranking above the participants, 2037 arrival, 2034 pigeon gone
    EntryField field = EntryField::Ranking;
    QString text() const;
};

// Checks every entry, in order: a ranking held by an earlier entry, a ranking above the
// participants, an arrival that is not a time. At most one problem an entry.
QVector<EntryProblem> ValidateEntries(const QVector<RaceEntry>& entries, qint32 participants);

// Writes each arrival in its stored form ("074512" -> "07:45:12"); valid arrivals only.
void NormaliseArrivals(QVector<RaceEntry>& entries);

}  // namespace avola

// The entries of one race as the entries screen and the results import work on them: the race
// with what its results are computed from, its entries by the centre's place, the pigeons
// basketed one by one or by housing, and storing the race's results, which checks every entry,
// computes them and replaces the race's entries in one transaction, or changes nothing.
#pragma once

#include "data/core/Database.h"
#include "data/core/RowVersions.h"
#include "races/core/RaceResults.h"

#include <QVector>
#include <optional>

namespace avola {

struct ConfigRecord;

// The race whose entries are edited, with its location and names.
struct ResultRace {
    qint32 IDWedstrijd = 0;
    QVariant Datum;  // ISO date text
    int IDFormule = 0;
    qint32 Deelnemers = 0;
    QString Losplaats, Kategorie, Regio;
    std::optional<double> X, Y;
    QString LosTijd;  // empty when the race has no release time
};
std::optional<ResultRace> LoadResultRace(Database& db, qint32 idWedstrijd);
// The number of participants as the race holds it now (it may change while entries are edited).
qint32 RaceParticipants(Database& db, qint32 idWedstrijd);

// The centre's settings the results depend on: the loft the distances count from, automatic
// speeds and the unit of speed.
struct ResultSettings {
    double loftX = 0, loftY = 0;
    bool autoSpeed = false;
    bool miles = false;
    double metresPerMile = 1609;
};
ResultSettings ResultSettingsOf(const ConfigRecord& config);
// What the entries of the race are computed from.
RaceFigures FiguresOf(const ResultRace& race, const ResultSettings& settings);

// The race's entries in the order of the centre's place, each with its pigeon's badge and sex.
QVector<RaceEntry> LoadRaceEntries(Database& db, qint32 idWedstrijd);
// A pigeon as a new entry (no ranking, no arrival, shown on the pedigree), or nothing when the
// pigeon is no longer in the register.
std::optional<RaceEntry> EntryForPigeon(Database& db, qint32 idDuif);
// The active pigeons of a housing (race-only pigeons too; sold, lost or dead ones not) as new
// entries, in badge order.
QVector<RaceEntry> HousingBasket(Database& db, qint32 idHok);

// The race's entries as read: each entry's key and row version, by key. Stored results replace
// the entries only while the race still holds exactly these, so entries another workstation
// stored, removed or changed meanwhile (a result import, a move of housing) are not lost.
using EntriesVersion = QVector<std::pair<qint32, qint32>>;
EntriesVersion ReadEntriesVersion(Database& db, qint32 idWedstrijd);

// Stores the race's results: checks every entry (ValidateEntries against the participants read
// now), writes the arrivals in their stored form, computes every entry, then replaces all
// entries of the race with these, in one transaction. With problems, or when a row cannot be
// written (a pigeon removed meanwhile: problem 2034 on its row) or the race is gone (error),
// nothing is changed. entries come back checked and computed. With seen, nothing is changed
// either when the race's entries are no longer those read (stale: Changed) or the race is gone
// (stale: Deleted); once stored, seen holds the stored entries' versions.
struct StoreOutcome {
    bool stored = false;
    QVector<EntryProblem> problems;
    QString error;  // a failure that is not about one entry
    int written = 0;
    StaleRow stale = StaleRow::No;
};
StoreOutcome StoreRaceEntries(Database& db, qint32 idWedstrijd, QVector<RaceEntry>& entries,
                              const ResultSettings& settings, EntriesVersion* seen = nullptr);

}  // namespace avola

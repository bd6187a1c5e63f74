// The race register (Wedstrijd) as the staff keep it: the filtered list, newest first, with
// each race's location, category, region and formula; one race for the editor; storing a new,
// edited or copied race (a copy takes its source's entries along in the same transaction);
// removing a race with its entries; the centre's entries of a race; and the races the race
// report can be printed for.
#pragma once

#include "data/core/Database.h"
#include "data/core/RowVersions.h"
#include "pigeons/core/PigeonStore.h"
#include "races/core/RaceRules.h"

#include <QVector>
#include <optional>

namespace avola {

// One row of the register, with what the information panel shows.
struct RaceListRow {
    qint32 IDWedstrijd = 0;
    QVariant Datum;    // ISO date text
    QVariant LosTijd;  // release time text, or null
    QString Losplaats, Land, Lettercode, Kategorie, RegioKort, Regio, Formule;
    std::optional<double> X, Y;
    qint32 IDLocation = 0, IDKategorie = 0, IDRegio = 0, IDFormule = 0, Codering = 0;
    qint32 Deelnemers = 0, Inzet = 0;
    double Snelheid1 = 0;
    bool Training = false, OpenWedstrijd = false, Geopend = false;
};

// The register newest first (then by key, newest first), as the filter lets through.
QVector<RaceListRow> RaceRegister(Database& db, const RaceFilter& filter);

// One entry of a race as the register's participants panel shows it.
struct RaceEntryRow {
    qint32 IDWedstrijdDetail = 0, IDDuif = 0;
    QString Ringcompleet, Geslacht, Aankomst;
    qint32 Plaats = 0, Getekend = 0, AvolaPlaats = NoAvolaPlace, AvolaPunten = NoAvolaPoints, Opbrengst = 0;
    double Coefficient = 0, Snelheid = 0;
    bool OPstamboom = false;
};
// The centre's entries of the race by ranking (unranked first, as they have always been listed).
QVector<RaceEntryRow> RaceEntries(Database& db, qint32 idWedstrijd);
// How many of the centre's pigeons are entered in the race.
int RaceEntryCount(Database& db, qint32 idWedstrijd);

// A Wedstrijd row as the editor reads and writes it.
struct Race {
    qint32 IDWedstrijd = 0;
    QDate Datum;
    bool Training = false;
    qint32 IDLocation = 0, IDKategorie = 0, IDRegio = 0, IDFormule = 0;
    qint32 Deelnemers = 0, Inzet = 0;
    std::optional<QString> LosTijd;
    double Snelheid1 = 0;
    qint32 Versie = 0;  // the row version read; an edit is stored only over this one
};
std::optional<Race> LoadRace(Database& db, qint32 idWedstrijd);

// Stores the race: a new row with the next key when IDWedstrijd is 0 (or copyEntriesOf is given),
// else that row, provided it still has the version read (OpenWedstrijd and Geopend are never
// written). With copyEntriesOf, the entries of that race are copied into the new one in the
// same transaction (see CopyRaceEntries). Returns the key stored, 0 when nothing was stored:
// stale (when given) then says whether the race was changed or removed since it was read, else
// db.lastError() says why.
qint32 StoreRace(Database& db, const Race& race, std::optional<qint32> copyEntriesOf = std::nullopt,
                 StaleRow* stale = nullptr);

// Copies the entries of one race into another, in the order of the source's points and
// ranking: the pigeon, its arrival and marks are kept; ranking, coefficient and gain start at
// 0, the points at 2500 and the centre's place at the source ranking (CopiedAvolaPlace). All
// or nothing. Returns the number copied, -1 on failure.
int CopyRaceEntries(Database& db, qint32 fromRace, qint32 toRace);

// Removes the race with its entries: 1 removed, 0 when it could not be (already gone, or
// refused), -1 on another error.
int RemoveRace(Database& db, qint32 idWedstrijd);

// The editor's lists: locations, categories and regions by name, formulas by key.
QVector<ListEntry> RaceLocationList(Database& db);
QVector<ListEntry> CategoryList(Database& db);
QVector<ListEntry> RegionList(Database& db);
QVector<ListEntry> FormulaList(Database& db);

// A race the race report can be printed for: one with at least one entry, with its entry
// count and prize counters.
struct PickableRace {
    qint32 IDWedstrijd = 0;
    QVariant Datum;
    QString Losplaats, Lettercode, Regiokort;
    qint32 Deelnemers = 0, Ingekorfd = 0, TotaalIn = 0;
    qint32 P2 = 0, P3 = 0, P4 = 0, P5 = 0, P10 = 0, P100 = 0, TP = 0;
    int Jaar = 0;
};
// Every race with entries, newest first.
QVector<PickableRace> RacesWithEntries(Database& db);

}  // namespace avola

// Everything the pigeon register reads and writes about one pigeon: the browse order, the
// record itself, the lists shown beside it (owners, condition checks, race results), the latest
// condition, its picture, and storing and deleting with the checks that guard them.
#pragma once

#include "data/core/Database.h"
#include "data/core/RowVersions.h"
#include "pigeons/core/PigeonRules.h"

#include <QVector>
#include <optional>

namespace avola {

// The fields of a Duiven row that the register shows and edits.
struct Pigeon {
    qint32 IDDuif = 0;
    QString LandCode, Jaar, RingCode, Ringcompleet, Naam;
    QVariant Geboortedatum;  // ISO date text, or null
    qint32 IDKleur = 0, IDGeslacht = 0, IDStatus = 0, IDHok = 0, IDEigenaar = 0;
    QString ELCode, Opmerking;
    bool EnkelSpeler = false;
    int InzetWedstrijd = 0;
    QVariant LaatsteWijziging;  // ISO date text, or null
    qint32 Versie = 0;          // the row version read; an edit is stored only over this one

    Badge badge() const { return {LandCode, Jaar, RingCode}; }
};

// One entry of a drop-down list: the key it stands for and the text shown.
struct ListEntry {
    qint32 id = 0;
    QString text;
};

// The keys of every pigeon that is not race-only, in badge order (country, year, number, then
// key). A walk over the whole register: for lists and checks, not for the screen's steps.
QVector<qint32> PigeonBrowseKeys(Database& db);

// The register's steps in badge order: the first or last pigeon, or the one after or before
// from (which need not be in the register any more). The key, or 0 when there is none.
enum class BrowseStep { First, Last, Next, Previous };
qint32 PigeonBrowseSeek(Database& db, BrowseStep step, const Pigeon* from = nullptr);
// Whether the pigeon exists and is not race-only.
bool PigeonInRegister(Database& db, qint32 idDuif);
// How many pigeons the register lists, and how many come before this one: each a count over the
// index, for status and tests rather than for every step.
int PigeonRegisterCount(Database& db);
int PigeonRegisterPosition(Database& db, const Pigeon& pigeon);

std::optional<Pigeon> LoadPigeon(Database& db, qint32 idDuif);

// The drop-down lists of the pigeon's colour, sex and status, each ordered by its display text.
QVector<ListEntry> ColourList(Database& db);
QVector<ListEntry> SexList(Database& db);
QVector<ListEntry> StatusList(Database& db);

// Whether a pigeon already carries the badge (the parts trimmed), other than the one given.
bool BadgeTaken(Database& db, const Badge& badge, qint32 exceptIDDuif = 0);

// Runs the checks and stores the pigeon. remembered is the badge the pigeon had when editing
// began, or nothing for a new pigeon; the uniqueness of the badge is checked only when it
// differs (always for a new one). A new pigeon gets its key here. Ringcompleet is composed from
// the badge and Geboortedatum from birthText. stored is false when a check failed (check says
// which), the pigeon was changed or deleted since it was read (stale says which; nothing is
// written), or the database refused the row (db.lastError() says why).
struct SaveOutcome {
    PigeonCheck check;
    bool stored = false;
    StaleRow stale = StaleRow::No;
};
SaveOutcome SavePigeon(Database& db, Pigeon& pigeon, const QString& birthText, const std::optional<Badge>& remembered);

// Deletes the pigeon: 1 when deleted, 0 when the pigeon still has owner history, results,
// condition checks or other rows that keep it, -1 on another error.
int DeletePigeon(Database& db, qint32 idDuif);

// The lists shown beside the pigeon.
// Owners, newest first: Datum, Verkoop, IDKlant, Naam, Adres, Gemeente, Telefoon, Fax, Prive ...
QVector<Row> OwnerHistory(Database& db, qint32 idDuif);
// Condition checks, newest first: Datum, Keel, Mest, Neus, Ogen, Pluimage, Totaal.
QVector<Row> ConditionHistory(Database& db, qint32 idDuif);
// Races with a ranking, newest first: Datum, Losplaats, Plaats, Deelnemers, Getekend,
// Coefficient, Snelheid.
QVector<Row> RaceResults(Database& db, qint32 idDuif);
// The condition check stored last for the pigeon.
std::optional<Row> LatestCondition(Database& db, qint32 idDuif);
// The picture file name registered for the badge (empty when there is none).
QString PictureFileName(Database& db, const Badge& badge);

}  // namespace avola

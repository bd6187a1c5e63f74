// Everything the breeding loft reads and writes: the breeding boxes with their couple, dates and
// remark; the youngsters bred in them; the register's active cocks and hens a couple is chosen
// from; and making a youngster into a pigeon of the register with the pedigree of its couple.
#pragma once

#include "breeding/core/BreedingRules.h"
#include "data/core/Database.h"
#include "pedigree/core/AncestryModel.h"

#include <QDate>
#include <QVector>
#include <optional>

namespace avola {

// A breeding box (Bakken) as the screen shows it.
struct BreedingBox {
    qint32 IDBak = 0;
    QString Omschrijving;
    Badge male, female;                          // the couple
    std::array<QVariant, kBoxDateCount> dates;  // ISO date text, or null for no date
    QString Opmerking;
    bool BakOpen = true;
};

// One line of the boxes list.
struct BoxEntry {
    qint32 IDBak = 0;
    QString Omschrijving;
};

// The boxes by description, descending (the key decides between equal descriptions).
QVector<BoxEntry> BreedingBoxes(Database& db);
std::optional<BreedingBox> LoadBox(Database& db, qint32 idBak);

// What the box panel holds when Update is pressed.
struct BoxInput {
    QString description;
    Badge male, female;
    BoxDateTexts dates;  // as typed, "DD/MM/YYYY" or blank
    QString remark;
};
struct BoxSaveOutcome {
    BoxCheck check;
    bool stored = false;  // false: a check failed (check says which) or the database refused
    qint32 IDBak = 0;     // the box stored
};
// Checks the panel and stores the box: a new row (next key, open) when isNew or when no box has
// the key any more, else the box's row is updated. Blank dates are stored as no date.
BoxSaveOutcome SaveBox(Database& db, qint32 key, bool isNew, const BoxInput& input);

// Closes an open box for good; false when no open box has the key.
bool CloseBox(Database& db, qint32 idBak);
// Removes the box with its youngster records, in one transaction: false (and nothing removed)
// when the database refused either. Pigeons already made from its youngsters stay.
bool RemoveBox(Database& db, qint32 idBak);

// A youngster (Kweek).
struct Youngster {
    qint32 IDKweek = 0;
    qint32 IDBak = 0;
    Badge badge;
    qint32 IDKleur = 0, IDGeslacht = 0;
    QVariant GeboorteDatum;  // ISO date text, or null
    int Ronde = 1;
};
// A line of the youngsters grid: the youngster with the names of its colour and sex.
struct YoungsterLine {
    Youngster youngster;
    QString colour, sexShort;
};
// The youngsters of a box by round, country and badge number.
QVector<YoungsterLine> Youngsters(Database& db, qint32 idBak);
std::optional<Youngster> LoadYoungster(Database& db, qint32 idKweek);

// Whether a youngster of any box other than exceptIDKweek carries the badge (the parts compared
// trimmed and in upper case).
bool YoungsterBadgeTaken(Database& db, const Badge& badge, qint32 exceptIDKweek = 0);

// What the youngster dialog holds when Select is pressed.
struct YoungsterInput {
    Badge badge;
    qint32 IDKleur = 0, IDGeslacht = 0;
    QString birthText;  // "DD/MM/YYYY" or blank
    QString roundText;
};
struct YoungsterSaveOutcome {
    YoungsterCheck check;
    bool stored = false;
    bool boxClosed = false;  // the box is closed or gone: youngsters are kept only in open boxes
    qint32 IDKweek = 0;
};
// Checks and stores a youngster of the box: a new row (next key) when isNew or when no youngster
// has the key any more, else the row is updated. The badge must be free among all youngsters on
// every save (its own row aside); it is stored trimmed and in upper case.
YoungsterSaveOutcome SaveYoungster(Database& db, qint32 idBak, qint32 key, bool isNew, const YoungsterInput& input);
// Removes one youngster record; false when there was none.
bool RemoveYoungster(Database& db, qint32 idKweek);

// A cock or hen a couple can be made of.
struct CoupleCandidate {
    qint32 IDDuif = 0;
    Badge badge;
    QString Naam;
};
// The register's active pigeons of the sex (1 cocks, 2 hens) that are not race-only, by country,
// year and badge number.
QVector<CoupleCandidate> CoupleCandidates(Database& db, int idGeslacht);
// The position of the badge in the list (parts compared trimmed), or -1.
int FindCandidate(const QVector<CoupleCandidate>& list, const Badge& badge);

// Making a youngster into a pigeon of the register.
enum class MakePedigreeResult {
    Made,
    NoYoungster,  // the youngster record is gone
    BadgeRefused, // the badge fails the register's checks or is carried already (check says which)
    OwnBadge,     // the couple holds the youngster's own badge: it cannot be bred from itself
    Failed,       // the database refused: nothing written (db.lastError() says why)
};
struct MakePedigreeOutcome {
    MakePedigreeResult result = MakePedigreeResult::Failed;
    RegisterBadgeCheck check;  // for BadgeRefused
    qint32 IDDuif = 0;         // for Made: the new pigeon
    Badge badge;               // the youngster's badge
};
// What would stop the youngster from becoming a pigeon, checked before a housing is asked for:
// result Made means nothing does.
MakePedigreeOutcome CheckMakePedigree(Database& db, qint32 idKweek);
// Makes the youngster into an active pigeon of the register without an owner, in the housing,
// with its pedigree derived from the box's couple: the register's badge checks, the pigeon's row
// and its pedigree pointers are one transaction. The youngster stays in its box. today is the
// date of the change.
MakePedigreeOutcome MakePedigree(Database& db, qint32 idKweek, qint32 idHok, const QDate& today);

}  // namespace avola

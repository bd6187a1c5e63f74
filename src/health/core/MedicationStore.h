// The medication log (Medicatie): what was given, when, for which diagnosis and in which room
// conditions, either to a whole housing facility or to single pigeons. A course given to every
// pigeon of a facility is kept as one entry per pigeon, so that each pigeon's own record shows it.
#pragma once

#include "data/core/Database.h"
#include "pigeons/core/PigeonStore.h"

#include <QVector>
#include <optional>

namespace avola {

struct Medication {
    qint32 IDMedicatie = 0;
    QVariant Datum;  // ISO date text
    QString Aard;    // the diagnosis
    QString Medicatie;
    qint32 Hoeveelheid = 0;
    double TempInt = 0, TempExt = 0, Luchtvochtigheid = 0;
    bool EnkelDuif = false;  // for one pigeon (IDDuif) rather than a facility (IDhok)
    qint32 IDDuif = 0;
    qint32 IDhok = 0;
};

// One row of the medical screen's list: the entry and what its third column shows (the
// facility's number when listing by housing, the badge when listing by pigeon).
struct MedicationLine {
    Medication entry;
    QString shown;
};

enum class MedicationListing { ByHousing, ByBadge };

// The entries of the listing, newest first. By housing: the entries made for a facility (of
// the facility idFilter, or of every facility with 0). By badge: the single-pigeon entries (of
// the pigeon idFilter, or of every pigeon with 0).
QVector<MedicationLine> MedicationList(Database& db, MedicationListing listing, qint32 idFilter);

// The pigeons that have single-pigeon entries, by badge (the medical screen's pigeon list).
QVector<ListEntry> TreatedPigeons(Database& db);

// The pigeons an entry can be made for one by one: the centre's own active pigeons (active
// status, not race-only), by badge; alsoIDDuif is listed as well when it is not one of them but
// is a registered pigeon (the pigeon screen opens the entry for the pigeon it shows).
QVector<ListEntry> PigeonsForMedication(Database& db, qint32 alsoIDDuif = 0);

// The active pigeons (active status, not race-only) housed in the facility, by badge.
QVector<qint32> ActivePigeonsInHousing(Database& db, qint32 idHok);

// Whom a new entry is for.
enum class MedicationTarget {
    Pigeon,           // one pigeon (id = IDDuif): one entry, facility 0
    Housing,          // the facility itself (id = IDHok): one entry, pigeon 0
    PigeonsInHousing  // every active pigeon of the facility (id = IDHok): one entry per pigeon
};

// Writes the entry (its Datum, Aard, Medicatie, Hoeveelheid and measurements) for the target,
// each row with the next key, all rows in one transaction. Returns the rows written: 0 when the
// facility has no active pigeon (nothing is written), -1 when the database refused (lastError).
// firstKey receives the key of the first row written.
int StoreMedication(Database& db, const Medication& entry, MedicationTarget target, qint32 id,
                    qint32* firstKey = nullptr);

// Deletes one entry: 1 when deleted, 0 when there was none, -1 on error.
int DeleteMedication(Database& db, qint32 idMedicatie);

}  // namespace avola

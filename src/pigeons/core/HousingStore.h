// The centre's housing facilities (Hok): a facility number, a department and a floor. Every
// pigeon lives in one; a facility that still houses pigeons cannot be removed, which the
// database itself refuses.
#pragma once

#include "data/core/Database.h"

#include <QVector>
#include <functional>
#include <optional>

namespace avola {

struct Housing {
    qint32 IDHok = 0;
    QString HokNummer, Afdeling, Verdieping;
    // How lists show a facility: number + " - " + department.
    QString shown() const;
};

// One active pigeon of a facility as the housing list shows and prints it.
struct HousedPigeon {
    qint32 IDDuif = 0;
    QString Ringcompleet, GeslachtKort, StatusKort, Kleur;
    QString owner;  // the owner's name and first name
};

// Every facility by facility number (the chooser's list).
QVector<Housing> Housings(Database& db);
// Every facility by facility number and department (the housing list screen).
QVector<Housing> HousingFacilities(Database& db);
std::optional<Housing> LoadHousing(Database& db, qint32 idHok);

// Stores the facility as typed (blank texts as ''): with IDHok 0 a new facility with the next
// key, otherwise the row with that key. Returns the key stored, 0 when the database refused it.
qint32 StoreHousing(Database& db, const Housing& housing);

// Removes the facility: 1 when removed, 0 when pigeons (or other rows) still refer to it, -1 on
// another error.
int RemoveHousing(Database& db, qint32 idHok);

// The active pigeons (active status, not race-only) of the facility that have an owner, by
// their badge text.
// The same pigeons handed over one at a time as they are read, for lists too long to hold;
// false when the statement failed.
bool EachHousedPigeon(Database& db, qint32 idHok, const std::function<void(const HousedPigeon&)>& use);
QVector<HousedPigeon> HousedPigeons(Database& db, qint32 idHok);

}  // namespace avola

// The release locations (Losplaats): the register's list with each location's distance class,
// one location for the editor, storing and removing, and the coding that gives every location
// within a range of kilometres from the loft one distance class.
#pragma once

#include "data/core/Database.h"
#include "pigeons/core/PigeonStore.h"

#include <QVector>
#include <optional>

namespace avola {

struct Location {
    qint32 IDLosplaats = 0;
    QString Losplaats, Land, Omschrijving;
    // Null coordinates are possible in an old file; the register then shows nothing new.
    std::optional<double> X, Y;
    qint32 Codering = 0;
    QString Coding;  // the class name (the register's list only)

    bool hasPosition() const { return X.has_value() && Y.has_value(); }
};

// The register's list by name: only locations whose class exists (a location saved without a
// known class is not listed).
QVector<Location> RegisterLocations(Database& db);

std::optional<Location> LoadLocation(Database& db, qint32 idLosplaats);

// Stores the location as given (names as typed, coordinates as doubles): a new row with the
// next key when IDLosplaats is 0 or no longer exists, else that row. Returns the key stored, 0
// when the database refused it (db.lastError() says why).
qint32 StoreLocation(Database& db, const Location& location);

// 1 removed, 0 when a race still uses the location, -1 on another error.
int RemoveLocation(Database& db, qint32 idLosplaats);

// The distance classes by name (the editor's list) and in key order (the coding dialog's).
QVector<ListEntry> DistanceClassesByName(Database& db);
QVector<ListEntry> DistanceClasses(Database& db);

// The kilometre range of a coding run: first <= km < second.
struct KilometreRange {
    qint64 first = 0;
    qint64 second = 0;
    bool contains(qint32 metres) const;
};

// Gives every listed location (one whose class exists) whose distance from the loft lies in
// the range the class idCode, all in one transaction. Returns how many locations got it (those
// that had it already count too), or -1 when the change was rolled back.
int CodeLocations(Database& db, double loftX, double loftY, qint32 idCode, const KilometreRange& range);

}  // namespace avola

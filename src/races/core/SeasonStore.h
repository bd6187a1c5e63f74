// What the season documents read: the races of one year with their summaries and the filter
// keys the year report chooses by, and the release locations the speed table lists. Every
// value is bound; a typed location prefix is matched literally.
#pragma once

#include "pigeons/core/PigeonStore.h"
#include "races/core/RaceDocumentStore.h"

namespace avola {

// A race of the year as the year report frames it.
struct YearRace {
    RaceSummary summary;
    qint32 IDKategorie = 0, IDRegio = 0, IDCode = 0;
};
// The races of the year that have entries, newest first (a day's races in the order they were
// entered, last first).
QVector<YearRace> YearRaces(Database& db, int year);

// The distance classes the year report can choose, by key.
QVector<ListEntry> DistanceClassList(Database& db);

// A release location of the speed table.
struct SpeedTableLocation {
    qint32 IDLosplaats = 0;
    QString Losplaats;
    std::optional<double> X, Y;
};
// The locations whose name starts with the prefix (letter case ignored, "%" and "_" taken as
// typed), by name; an empty prefix lists every location.
QVector<SpeedTableLocation> SpeedTableLocations(Database& db, const QString& prefix);

}  // namespace avola

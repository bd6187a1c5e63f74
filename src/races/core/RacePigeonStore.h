// The race-only pigeons (Duiven.EnkelSpeler): pigeons known only by their badge, added in
// series into a racing housing, listed by badge and removed one by one or a housing at a time.
// A pigeon that has raced keeps its results: the database refuses to remove it.
#pragma once

#include "data/core/Database.h"

#include <QStringList>
#include <QVector>

namespace avola {

struct RacePigeon {
    qint32 IDDuif = 0;
    QString LandCode, Jaar, RingCode;
    qint32 IDHok = 0;
    QString HokNummer;
};

// Every race-only pigeon by badge text.
QVector<RacePigeon> RacePigeons(Database& db);

// 1 removed, 0 when it still has results (or is not a race-only pigeon), -1 on another error.
int RemoveRacePigeon(Database& db, qint32 idDuif);

struct ClearOutcome {
    bool ok = false;  // false: rolled back, nothing removed (db.lastError() says why)
    int removed = 0;
    int kept = 0;  // still in use (results), left in the housing
};
// Removes every race-only pigeon of the housing that the database lets go, in one transaction.
ClearOutcome ClearRaceHousing(Database& db, qint32 idHok);

struct SeriesOutcome {
    bool ok = false;  // false: rolled back, nothing added (db.lastError() says why)
    int added = 0;
    int present = 0;  // badges some pigeon carries already
};
// Adds a race-only pigeon for every number of the series (SeriesNumbers) whose badge no pigeon
// carries yet, into the housing, in one transaction. The badge parts are stored trimmed and
// upper-cased.
SeriesOutcome AddRaceSeries(Database& db, const QString& country, const QString& year, const QStringList& numbers,
                            qint32 idHok);

}  // namespace avola

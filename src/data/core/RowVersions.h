// Several workstations may edit the same record at once. The pigeons, clients, races and race
// entries carry a row version (Versie) that the database raises on every change of the row,
// whoever makes it; a save writes only when the row still has the version it read, so the
// second of two workstations is told instead of silently overwriting the first.
#pragma once

#include <QString>
#include <QVector>
#include <utility>

namespace avola {

class Database;

// Why a save that carried a row version wrote nothing.
enum class StaleRow {
    No,       // the row was as read (any failure had another reason)
    Changed,  // someone else changed the row since it was read
    Deleted   // the row is gone
};

// After an UPDATE ... WHERE key = :id AND Versie = :seen touched no row: whether the row is gone,
// was changed (its version is no longer seen), or neither (the update was refused otherwise).
// table and keyColumn are program texts.
StaleRow WhyNotUpdated(Database& db, const QString& table, const QString& keyColumn, qint32 id, qint32 seen);

}  // namespace avola

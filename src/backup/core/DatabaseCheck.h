// The check of a centre's database that the tools menu and "avola check" run: SQLite's own
// check of every page and index, then the relations between the centre's rows, told as a
// short report a person can read.
#pragma once

#include <QString>
#include <QStringList>

namespace avola {

class Database;

struct DatabaseCheckReport {
    bool storageOk = false;    // every page and index reads back
    bool relationsOk = false;  // every row points at rows that exist
    QStringList lines;         // the report, in the user's language
    bool ok() const { return storageOk && relationsOk; }
};

DatabaseCheckReport CheckCentreDatabase(Database& db);
// The same for a file, opened on a connection of its own; a file that cannot be opened as a
// centre gives a report saying why.
DatabaseCheckReport CheckCentreDatabaseFile(const QString& path);

}  // namespace avola

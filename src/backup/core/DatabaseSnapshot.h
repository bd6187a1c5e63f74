// A copy of a live database file taken with SQLite's online backup: one consistent state of
// the centre even while the program (or another workstation) keeps writing, which a plain
// copy of the file and its write-ahead log cannot promise.
#pragma once

#include <QString>

namespace avola {

// Copies the database at source into a new single file at target (no write-ahead log beside
// it) and checks the copy's structure. False with the reason in error; target is then removed.
bool SnapshotDatabase(const QString& source, const QString& target, QString* error);

// The layout version (PRAGMA user_version) of a database file, read without changing it;
// -1 when the file cannot be read as a database.
int DatabaseFileVersion(const QString& path);

}  // namespace avola

// Where the program keeps what the old program kept in its own folder: the default database,
// the configuration record (unless "Root" says otherwise), pictures and printed PDFs.
#pragma once

#include <QString>

namespace avola {

// The application's data folder (e.g. ~/.local/share/Avola), created when missing.
QString dataFolder();
// A path inside the data folder.
QString dataPath(const QString& name);
// Default file names inside the data folder.
inline constexpr char kDefaultDatabaseName[] = "Avola.db";
inline constexpr char kConfigRecordName[] = "Avola.CNF";

}  // namespace avola

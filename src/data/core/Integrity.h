// Whether the centre's data holds together: every declared relation points at an existing
// row (PRAGMA foreign_key_check), every 0-means-none pointer is 0 or names an existing row,
// and no text column that defaults to '' holds NULL. Tests call it after a scenario; an
// empty list means clean.
#pragma once

#include <QStringList>

namespace avola {

class Database;

// One line per problem found (at most a few per kind, with a count); empty when clean.
QStringList CheckIntegrity(Database& db);

}  // namespace avola

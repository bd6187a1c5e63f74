// The centre's database: creating a new one and bringing an older file up to date.
#pragma once

namespace avola {

class Database;

// Lays out the tables of a new, empty database with the fixed reference rows; display
// columns in the language taal. One transaction: all or nothing.
bool CreateSchema(Database& db, int taal);

// Runs the numbered upgrade steps that an older file has not had yet, in one transaction.
bool UpgradeSchema(Database& db);

}  // namespace avola

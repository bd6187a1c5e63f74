// Store and report tests run on either engine: a file by default, the test server's PostgreSQL
// when AVOLA_TEST_ENGINE=postgresql (CTest registers those tests a second time that way).
// Every database a test makes on the server has a program-made name (process id, a counter and
// letters and digits of the name given) and is dropped when the test program ends.
#pragma once

#include <QString>

namespace avola {
class Database;
}

namespace avola::test {

// Whether this run keeps its centres on the test server.
bool OnServer();
// Whether a test server is named (AVOLA_TEST_PG, set by scripts/services.sh).
bool HasTestServer();
// Where a new, empty centre goes: a fresh file in the test folder (an old one of that name is
// removed), or on the server a fresh database of its own, dropped when the program ends.
// Empty when the server cannot make one (the reason is printed).
QString NewCentreLocation(const QString& name);
// A fresh centre (layout and reference rows in English) on the test server: a copy of one laid
// out once per test program, since laying out a centre over a connection takes a while.
QString NewServerCentre(const QString& name);
// A fresh empty database on the test server, whatever the engine of this run; empty (and the
// reason printed) when AVOLA_TEST_PG names no server.
QString NewServerDatabase(const QString& name);

// Makes the centre refuse a write (event: "INSERT", "UPDATE OF column", "DELETE") to a table
// where the condition on NEW/OLD holds, with the message given, until AllowWrites: a trigger on
// either engine, so a test can fail a store's transaction half-way on both.
bool RefuseWrites(Database& db, const QString& name, const QString& table, const QString& event,
                  const QString& condition, const QString& message);
bool AllowWrites(Database& db, const QString& name, const QString& table);

}  // namespace avola::test

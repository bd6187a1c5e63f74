// Store and report tests run on either engine: a file by default, the test server's PostgreSQL
// when AVOLA_TEST_ENGINE=postgresql (CTest registers those tests a second time that way).
#pragma once

#include <QString>

namespace avola::test {

// Whether this run keeps its centres on the test server.
bool OnServer();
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

}  // namespace avola::test

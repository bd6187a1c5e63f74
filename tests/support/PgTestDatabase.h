// A fresh, empty database on the test PostgreSQL server (AVOLA_TEST_PG, set by
// scripts/services.sh), made for one test and dropped again when the object goes. Its name is
// made here (process id, a counter, a random part), never taken from input.
#pragma once

#include <QString>

namespace avola::test {

class PgTestDatabase {
public:
    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    // The server to use, or empty when the tests run without one.
    static QString serverUri();
    // Why there is no database (no server configured, or the server refused); empty when ok().
    QString problem() const { return m_problem; }
    bool ok() const { return m_problem.isEmpty(); }
    // The URI of the new database, in the form the program's Database setting takes.
    QString uri() const { return m_uri; }
    QString name() const { return m_name; }

private:
    QString m_name;
    QString m_uri;
    QString m_problem;
};

}  // namespace avola::test

// Skips the test when no PostgreSQL server is configured; fails it when one is but the
// database could not be made.
#define AVOLA_PG_DATABASE(var)                                                                      \
    if (avola::test::PgTestDatabase::serverUri().isEmpty())                                         \
        QSKIP("No PostgreSQL test server: AVOLA_TEST_PG is not set (scripts/services.sh sets it)"); \
    avola::test::PgTestDatabase var;                                                                \
    QVERIFY2(var.ok(), qPrintable(var.problem()))

/*
 * Makes and drops throwaway PostgreSQL databases on the test server named by AVOLA_TEST_PG, and
 * picks a file or a server database for each new centre. Every database is created over one shared
 * maintenance connection. Its name is recorded in made(), and the first success registers
 * dropMadeDatabases as a post routine, so they are all dropped with FORCE when the application
 * object goes away. NewServerCentre lays out a model database once per process and then copies it
 * as a template, so the slow schema creation runs only once. The refusal calls pass straight to
 * the trigger helpers.
 */
#include "ServerCentre.h"

#include "TestMain.h"
#include "data/core/Database.h"
#include "data/core/Schema.h"
#include "data/core/SchemaLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <unistd.h>
#include <cstdio>

namespace avola::test {

namespace {

// Names of the databases this process created, oldest first; a function-local static so it exists
// on first use, and NewServerCentre reads its last entry right after making the model.
QStringList& made()
{
    static QStringList names;
    return names;
}

// A connection to the server's maintenance database, for making and dropping test databases.
QSqlDatabase maintenance()
{
    // Registered under a fixed name, so every later call gets the same connection instead of
    // adding a new one.
    const QString name = QStringLiteral("avola-test-maintenance");
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    // Query items host, port and user win over the URL's own parts; a path of "/avola" gives the
    // database "avola", an empty path falls back to "postgres", and a port of -1 or 0 keeps the
    // driver's default.
    const QUrl url(qEnvironmentVariable("AVOLA_TEST_PG"));
    const QUrlQuery query(url);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(query.hasQueryItem("host") ? query.queryItemValue("host", QUrl::FullyDecoded) : url.host());
    const int port = query.hasQueryItem("port") ? query.queryItemValue("port").toInt() : url.port(-1);
    if (port > 0) db.setPort(port);
    db.setUserName(query.hasQueryItem("user") ? query.queryItemValue("user") : url.userName());
    db.setDatabaseName(url.path().mid(1).isEmpty() ? QStringLiteral("postgres") : url.path().mid(1));
    // A failed open is only printed; the closed connection is still returned, and createDatabase
    // checks isOpen before using it.
    if (!db.open()) std::fprintf(stderr, "test server: %s\n", qPrintable(db.lastError().text()));
    return db;
}

void dropMadeDatabases()
{
    // Nothing was made, so no connection is opened during teardown.
    if (made().isEmpty()) return;
    QSqlDatabase db = maintenance();
    QSqlQuery q(db);
    // Program-made names (letters, digits, underscores), never user input.
    for (const QString& name : made()) q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    // Cleared so that a second call drops nothing.
    made().clear();
}

}  // namespace

// True for "postgresql" in any letter case, and false when the variable is unset.
bool OnServer()
{
    return qEnvironmentVariable("AVOLA_TEST_ENGINE").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

bool HasTestServer()
{
    return !qEnvironmentVariable("AVOLA_TEST_PG").isEmpty();
}

namespace {

// Creates a database copied from the template `from` (template0 when empty) and returns the server
// URL with its path replaced by the new name. For example, the name "Browser Centre!" on the third
// call in process 4321 gives "avt_4321_3_browsercentre": lower-cased, only a–z and 0–9 kept, at
// most 30 of them. Returns empty on any failure, after printing the reason.
QString createDatabase(const QString& name, const QString& from)
{
    const QString server = qEnvironmentVariable("AVOLA_TEST_PG");
    if (server.isEmpty()) {
        std::fprintf(stderr, "AVOLA_TEST_PG names no test server\n");
        return QString();
    }
    QSqlDatabase db = maintenance();
    if (!db.isOpen()) return QString();
    // Per process, so together with the process id every name stays distinct across parallel test
    // programs.
    static int counter = 0;
    QString plain;
    for (const QChar c : name.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            plain += c;
    const QString database = QStringLiteral("avt_%1_%2_%3").arg(::getpid()).arg(++counter).arg(plain.left(30));
    QSqlQuery q(db);
    // Program-made names only (letters, digits, underscores).
    if (!q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                    .arg(database, from.isEmpty() ? QStringLiteral("template0") : from))) {
        std::fprintf(stderr, "test server: %s\n", qPrintable(q.lastError().text()));
        return QString();
    }
    // The drop routine is registered once, with the first database made.
    if (made().isEmpty()) qAddPostRoutine(dropMadeDatabases);
    made() << database;
    QUrl url(server);
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

}  // namespace

// The model's name is a function-local static. If laying it out fails, it stays empty and the next
// call tries again; the half-made model database is still in made() and is dropped at the end.
QString NewServerCentre(const QString& name)
{
    static QString model;
    if (model.isEmpty()) {
        const QString address = createDatabase(QStringLiteral("model"), QString());
        if (address.isEmpty()) return QString();
        {
            Database db(QStringLiteral("avola-test-model"));
            if (!db.open(address, OpenMode::CreateIfMissing) || !CreateSchema(db, 0)) {
                std::fprintf(stderr, "test server: %s\n", qPrintable(db.lastError()));
                return QString();
            }
        }  // a database is copied only while nobody is connected to it
        // The bare database name, not its URL, because CREATE DATABASE … TEMPLATE needs the name.
        model = made().last();
    }
    return createDatabase(name, model);
}

QString NewServerDatabase(const QString& name)
{
    return createDatabase(name, QString());
}

bool RefuseWrites(Database& db, const QString& name, const QString& table, const QString& event,
                  const QString& condition, const QString& message)
{
    return CreateRefusalTrigger(db, name, table, event, condition, message);
}

bool AllowWrites(Database& db, const QString& name, const QString& table)
{
    return DropRefusalTrigger(db, name, table);
}

// On the file engine, the file and its -wal, -shm and -journal companions are removed, so a centre
// left behind under that name never leaks into the new one.
QString NewCentreLocation(const QString& name)
{
    if (OnServer()) return NewServerDatabase(name);
    const QString path = TempPath(name);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
    return path;
}

}  // namespace avola::test

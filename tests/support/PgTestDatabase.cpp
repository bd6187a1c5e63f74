#include "PgTestDatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace avola::test {

namespace {

// A QPSQL connection to the database named in uri (either form: user@host:port/name, or
// /name?host=/socket/dir&port=N&user=U).
bool connect(const QString& uri, const QString& connection, QString* why)
{
    const QUrl url(uri);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))) {
        *why = QStringLiteral("AVOLA_TEST_PG is not a postgresql:// URI: ") + uri;
        return false;
    }
    const QUrlQuery query(url);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setDatabaseName(url.path().mid(1));
    db.setHostName(query.hasQueryItem(QStringLiteral("host")) ? query.queryItemValue(QStringLiteral("host"))
                                                              : url.host());
    const QString port = query.hasQueryItem(QStringLiteral("port")) ? query.queryItemValue(QStringLiteral("port"))
                                                                    : QString::number(url.port(-1));
    if (port.toInt() > 0) db.setPort(port.toInt());
    db.setUserName(query.hasQueryItem(QStringLiteral("user")) ? query.queryItemValue(QStringLiteral("user"))
                                                              : url.userName());
    if (!db.open()) {
        *why = QStringLiteral("The test PostgreSQL server refused a connection: ") + db.lastError().text();
        return false;
    }
    return true;
}

// Runs one maintenance statement on the server's maintenance database.
bool maintain(const QString& sql, QString* why)
{
    static std::atomic<int> counter{0};
    const QString connection = QStringLiteral("avola-pg-maintenance-%1").arg(++counter);
    bool ok = connect(PgTestDatabase::serverUri(), connection, why);
    if (ok) {
        QSqlQuery q(QSqlDatabase::database(connection, false));
        ok = q.exec(sql);
        if (!ok) *why = q.lastError().text();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

}  // namespace

QString PgTestDatabase::serverUri()
{
    return qEnvironmentVariable("AVOLA_TEST_PG");
}

PgTestDatabase::PgTestDatabase()
{
    const QString server = serverUri();
    if (server.isEmpty()) {
        m_problem = QStringLiteral("AVOLA_TEST_PG is not set.");
        return;
    }
    static std::atomic<int> made{0};
    // Letters and digits only, so the name needs no quoting and can never be read as SQL.
    m_name = QStringLiteral("avola_test_%1_%2_%3")
                 .arg(QCoreApplication::applicationPid())
                 .arg(++made)
                 .arg(QRandomGenerator::global()->generate() % 1000000);
    // Byte order for text and UTF-8 whatever the server's default, as a centre's database is made.
    QString why;
    if (!maintain(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                      .arg(m_name),
                  &why)) {
        m_problem = QStringLiteral("The test database could not be made: ") + why;
        m_name.clear();
        return;
    }
    QUrl url(server);
    url.setPath(QLatin1Char('/') + m_name);
    m_uri = url.toString();
}

PgTestDatabase::~PgTestDatabase()
{
    if (m_name.isEmpty()) return;
    QString why;
    // FORCE: a connection the test left open must not keep the database alive.
    if (!maintain(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name), &why))
        qWarning("The test database %s could not be dropped: %s", qPrintable(m_name), qPrintable(why));
}

}  // namespace avola::test

// The centre on a PostgreSQL server: connecting from the address in the settings, the
// session's settings, connecting again after a lost connection, the statements each connection
// keeps prepared, and the one-row table that holds what a file keeps in its header.
#include "data/core/ServerConnection.h"

#include "data/core/Database.h"

#include <QSqlDriver>
#include <QUrl>
#include <QUrlQuery>

namespace avola {

namespace {
// Statements a server connection keeps prepared; past it they are all released and prepared
// again as they come (a few lists build their text from the user's choices).
constexpr int kKeptStatementLimit = 256;

// Only these connection options pass from the address to the driver, with plain values: the
// driver writes them into one connection string, where a space or quote would start another.
bool allowedServerOption(const QString& name, const QString& value)
{
    static const QStringList names = {QStringLiteral("sslmode"),          QStringLiteral("connect_timeout"),
                                      QStringLiteral("application_name"), QStringLiteral("service"),
                                      QStringLiteral("sslrootcert"),      QStringLiteral("sslcert"),
                                      QStringLiteral("sslkey"),           QStringLiteral("target_session_attrs")};
    if (!names.contains(name) || value.isEmpty()) return false;
    for (const QChar c : value)
        if (!(c.isLetterOrNumber() || QStringLiteral("._-/~").contains(c)) || c.unicode() > 127) return false;
    return true;
}

}  // namespace

QString CaseBlindLike(const QString& sql)
{
    if (!sql.contains(QLatin1String("LIKE"), Qt::CaseInsensitive)) return sql;
    QString out;
    out.reserve(sql.size() + 8);
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && (c == QLatin1Char('L') || c == QLatin1Char('l')) &&
            sql.mid(i, 4).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0 &&
            (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == QLatin1Char('_'))) &&
            (i + 4 >= sql.size() || !(sql[i + 4].isLetterOrNumber() || sql[i + 4] == QLatin1Char('_')))) {
            qsizetype next = i + 4;
            while (next < sql.size() && sql[next].isSpace()) ++next;
            const bool exact = QStringView(sql).mid(next).startsWith(QLatin1String("/*case-exact*/"));
            out += exact ? QLatin1String("LIKE") : QLatin1String("ILIKE");
            i += 3;
            continue;
        }
        out += c;
    }
    return out;
}

bool ChangesLayout(const QString& sql)
{
    const QStringView head = QStringView(sql).trimmed().left(6);
    return head.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
           head.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive) ||
           head.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive);
}

bool Database::openServer(const QString& address, const Acceptance& accept)
{
    m_engine = Engine::PostgreSQL;
    const QUrl url(address, QUrl::StrictMode);
    const QString shown = ShownServerAddress(address);
    if (!url.isValid()) {
        m_lastError = QStringLiteral("The server address %1 cannot be read.").arg(shown);
        return false;
    }
    // A password in the settings would sit there in the clear: libpq finds it in ~/.pgpass,
    // PGPASSWORD or a service file instead.
    if (!url.password().isEmpty()) {
        m_lastError = QStringLiteral(
                          "The server address %1 holds a password. Keep the password in ~/.pgpass (or PGPASSWORD) "
                          "and remove it from the address.")
                          .arg(shown);
        return false;
    }
    const QUrlQuery query(url);
    QString host = url.host(), user = url.userName(), name = url.path().mid(1);
    int port = url.port(-1);
    QStringList options = {QStringLiteral("connect_timeout=10"), QStringLiteral("application_name=Avola")};
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host"))
            host = value;
        else if (key == QLatin1String("port"))
            port = value.toInt();
        else if (key == QLatin1String("user"))
            user = value;
        else if (key == QLatin1String("dbname"))
            name = value;
        else if (allowedServerOption(key, value))
            options << key + QLatin1Char('=') + value;
        else {
            m_lastError =
                QStringLiteral("The server address %1 names an option Avola does not pass on: %2.").arg(shown, key);
            return false;
        }
    }
    if (name.isEmpty()) {
        m_lastError = QStringLiteral("The server address %1 names no database.").arg(shown);
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            m_lastError = QStringLiteral("This computer has no PostgreSQL driver for Qt (libqt6sql6-psql).");
            return false;
        }
        db.setDatabaseName(name);
        if (!host.isEmpty()) db.setHostName(host);
        if (port > 0) db.setPort(port);
        if (!user.isEmpty()) db.setUserName(user);
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open()) {
            m_lastError =
                QStringLiteral("The server %1 could not be reached (%2).").arg(shown, db.lastError().text().trimmed());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            return false;
        }
    }
    m_path = shown;
    if (!setUpServerSession()) {
        const QString why = m_lastError;
        close();
        m_lastError = why;
        return false;
    }
    if (!acceptOrClose(accept)) return false;
    m_lastError.clear();
    return true;
}

bool Database::setUpServerSession()
{
    // Notices (an index that already exists ...) are not for the user; a lock held by another
    // workstation is waited for as long as a file's busy timeout, then reported.
    QSqlQuery q(handle());
    for (const QString& sql : {QStringLiteral("SET client_min_messages = warning"),
                               QStringLiteral("SET lock_timeout = %1").arg(kBusyTimeoutMs)})
        if (!q.exec(sql)) {
            noteError(q.lastError());
            return false;
        }
    return true;
}

bool Database::reconnectIfLost()
{
    if (!m_lost || m_depth > 0) return true;
    forgetKeptStatements();
    QSqlDatabase db = handle();
    db.close();
    if (!db.open()) {
        m_lastError = QStringLiteral("The server %1 cannot be reached (%2); nothing was saved.")
                          .arg(m_path, db.lastError().text().trimmed());
        return false;
    }
    m_lost = false;
    return setUpServerSession();
}

void Database::forgetKeptStatements()
{
    // Each kept statement releases its prepared plan on the server as it goes.
    m_kept.clear();
}

std::shared_ptr<QSqlQuery> Database::kept(const QString& sql, const Params& params, QSqlError& failure)
{
    // The driver otherwise prepares, executes and releases every statement: three trips to the
    // server where one serves, and showing one pigeon takes some fifteen reads. The key holds
    // the names bound, so a kept statement never runs with a value left from an earlier call.
    m_refused = false;
    m_duplicate = false;
    QString key = sql;
    for (const auto& param : params) key += QChar(0x1f) + param.first;
    const auto it = m_kept.constFind(key);
    // A statement read by a stream at this moment (a walk inside a walk) stays that stream's own.
    const bool streaming = it != m_kept.constEnd() && it->use_count() > 1;
    std::shared_ptr<QSqlQuery> q;
    if (it != m_kept.constEnd() && !streaming) {
        q = *it;
    } else {
        q = std::make_shared<QSqlQuery>(handle());
        q->setForwardOnly(true);
        if (!q->prepare(CaseBlindLike(sql))) {
            failure = q->lastError();
            return nullptr;
        }
        if (!streaming) {
            // Releasing needs a transaction that still accepts statements.
            if (m_kept.size() >= kKeptStatementLimit && !m_failed) forgetKeptStatements();
            m_kept.insert(key, q);
        }
    }
    for (const auto& [name, value] : params) q->bindValue(name, value);
    if (!q->exec()) {
        failure = q->lastError();
        return nullptr;
    }
    return q;
}

bool Database::refreshStatistics()
{
    if (!isPostgres()) return true;
    bool ok = true;
    for (QString table : tableNames())
        ok = exec(QStringLiteral("VACUUM (ANALYZE) \"") + table.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                  QLatin1Char('"')) &&
             ok;
    return ok;
}

// The server's equivalent of the file header's two numbers. Column names are program constants.
int Database::serverSchemaValue(const char* column)
{
    if (!hasTable(QStringLiteral("avolaschema"))) return 0;
    return scalar(QStringLiteral("SELECT %1 FROM AvolaSchema").arg(QLatin1String(column))).toInt();
}

bool Database::setServerSchemaValue(const char* column, int value)
{
    const QString c = QLatin1String(column);
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS AvolaSchema (Versie INTEGER NOT NULL DEFAULT 0, "
                             "Toepassing INTEGER NOT NULL DEFAULT 0)")))
        return false;
    const QVariant rows = scalar(QStringLiteral("SELECT count(*) FROM AvolaSchema"));
    if (!rows.isValid()) return false;
    if (rows.toInt() == 0)
        return exec(QStringLiteral("INSERT INTO AvolaSchema (%1) VALUES (:v)").arg(c), {{QStringLiteral(":v"), value}});
    return execute(QStringLiteral("UPDATE AvolaSchema SET %1 = :v").arg(c), {{QStringLiteral(":v"), value}}) == 1;
}

}  // namespace avola

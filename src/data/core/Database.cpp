#include "data/core/Database.h"

#include "data/core/ServerConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>

#include <algorithm>
#include <cstring>

namespace avola {

namespace {
const char kForeignKeyRefused[] = "787";   // SQLITE_CONSTRAINT_FOREIGNKEY
const char kUniqueRefused[] = "2067";      // SQLITE_CONSTRAINT_UNIQUE
const char kPrimaryKeyRefused[] = "1555";  // SQLITE_CONSTRAINT_PRIMARYKEY
// PostgreSQL's SQLSTATE codes for the same refusals.
const char kServerRelationRefused[] = "23503";  // foreign_key_violation
const char kServerDuplicate[] = "23505";        // unique_violation
// Every write transaction on a server takes this one lock first, as BEGIN IMMEDIATE takes the
// file's write lock: keys are "largest + 1", so a second workstation must wait until the first
// has committed its new rows before it reads the largest key.
constexpr qint64 kWriteLock = 0x41766F6C;

// Ends the open transaction: the error when the statement failed, else an invalid QSqlError.
QSqlError endTransaction(const QSqlDatabase& db, bool keep)
{
    QSqlQuery q(db);
    if (q.exec(keep ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"))) return QSqlError();
    return q.lastError();
}

bool isRelationRefusal(const QSqlError& e)
{
    return e.nativeErrorCode() == QLatin1String(kForeignKeyRefused) ||
           e.nativeErrorCode() == QLatin1String(kServerRelationRefused) ||
           e.databaseText().contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive);
}

// A server that went away (restarted, killed the session, network gone) rather than a refused
// statement: SQLSTATE class 08 and the administrator's shutdown codes, or libpq's own words when
// the connection broke before any answer came.
bool connectionLost(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P0"))) return true;
    const QString text = e.databaseText() + e.driverText();
    return text.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("terminating connection"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("connection to server"), Qt::CaseInsensitive);
}

}  // namespace

Database::Database(QString connectionName) : m_name(std::move(connectionName))
{
}

Database::~Database()
{
    close();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && handle().isOpen();
}

bool Database::open(const QString& path, OpenMode mode, const Acceptance& accept)
{
    close();
    m_lastError.clear();
    m_created = false;
    if (IsServerAddress(path)) return openServer(path.trimmed(), accept);
    return openFile(path, mode, accept);
}

bool Database::acceptOrClose(const Acceptance& accept)
{
    // Nothing has been written yet: a database refused here is left exactly as it was.
    if (!accept) return true;
    const QString refused = accept(*this);
    if (refused.isEmpty()) return true;
    close();
    m_lastError = refused;
    return false;
}

bool Database::openFile(const QString& path, OpenMode mode, const Acceptance& accept)
{
    m_engine = Engine::SQLite;
    const QString problem = DatabasePathProblem(path, mode == OpenMode::MustExist);
    if (!problem.isEmpty()) {
        m_lastError = problem;
        return false;
    }
    const bool existed = QFileInfo::exists(path);

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open()) {
            m_lastError = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            return false;
        }
    }
    m_path = path;
    // SQLite opens any file lazily: reading the schema is what tells a database from other bytes.
    if (!exec(QStringLiteral("PRAGMA foreign_keys = ON")) ||
        !scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).isValid()) {
        const QString why = m_lastError;
        close();
        m_lastError = QStringLiteral("The file is not a database (%1).").arg(why);
        return false;
    }
    m_created = !existed;
    if (!acceptOrClose(accept)) return false;
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // Sorts, and the statement journal every insert past the refusal triggers needs, stay in
    // memory instead of going to a file beside the database: on a large register that file is
    // written over and over (1.6 million pages while the demo centre of 100,000 pigeons is built).
    exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // A second workstation or process writing at the same moment is waited for, not failed.
    exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    m_lastError.clear();
    return true;
}

void Database::close()
{
    forgetKeptStatements();
    if (!QSqlDatabase::contains(m_name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_depth = 0;
    m_failed = false;
    m_lost = false;
}

void Database::noteError(const QSqlError& error)
{
    m_refused = isRelationRefusal(error);
    m_duplicate = error.nativeErrorCode() == QLatin1String(kUniqueRefused) ||
                  error.nativeErrorCode() == QLatin1String(kPrimaryKeyRefused) ||
                  error.nativeErrorCode() == QLatin1String(kServerDuplicate);
    m_lastError = error.text();
    if (m_lastError.trimmed().isEmpty()) m_lastError = error.databaseText();
    if (m_depth > 0) m_failed = true;
    if (isPostgres() && connectionLost(error)) {
        m_lost = true;
        m_lastError = QStringLiteral(
                          "The connection to the server %1 was lost; nothing of this change was saved. "
                          "Try again when the server answers.")
                          .arg(m_path);
    }
}

bool Database::prepare(QSqlQuery& q, const QString& sql, const Params& params)
{
    m_refused = false;
    m_duplicate = false;
    if (!q.prepare(isPostgres() ? CaseBlindLike(sql) : sql)) {
        noteError(q.lastError());
        return false;
    }
    for (const auto& [name, value] : params) q.bindValue(name, value);
    return true;
}

std::shared_ptr<QSqlQuery> Database::stream(const QString& sql, const Params& params)
{
    if (!isPostgres() || params.isEmpty()) {
        auto q = select(sql, params);
        return q ? std::make_shared<QSqlQuery>(std::move(*q)) : nullptr;
    }
    if (!reconnectIfLost()) return nullptr;
    if (!isOpen()) {
        m_lastError = QStringLiteral("The database is not open.");
        return nullptr;
    }
    QSqlError failure;
    auto q = kept(sql, params, failure);
    if (!q) noteError(failure);
    return q;
}

bool Database::run(QSqlQuery& q, const QString& sql, const Params& params)
{
    // A server prepares only queries and row changes, not layout statements; a statement with
    // no values has nothing to bind and runs as it is.
    if (isPostgres() && params.isEmpty()) {
        m_refused = false;
        m_duplicate = false;
        if (ChangesLayout(sql)) forgetKeptStatements();
        if (q.exec(CaseBlindLike(sql))) return true;
        noteError(q.lastError());
        return false;
    }
    if (!prepare(q, sql, params)) return false;
    if (!q.exec()) {
        noteError(q.lastError());
        return false;
    }
    return true;
}

bool Database::exec(const QString& sql, const Params& params)
{
    if (!reconnectIfLost()) return false;
    if (!isOpen()) {
        m_lastError = QStringLiteral("The database is not open.");
        return false;
    }
    if (isPostgres() && !params.isEmpty()) {
        QSqlError failure;
        if (kept(sql, params, failure)) return true;
        noteError(failure);
        return false;
    }
    QSqlQuery q(handle());
    return run(q, sql, params);
}

int Database::execute(const QString& sql, const Params& params)
{
    if (!reconnectIfLost()) return -1;
    if (!isOpen()) {
        m_lastError = QStringLiteral("The database is not open.");
        return -1;
    }
    // A failing statement spoils a server's whole transaction; a savepoint lets a refused delete
    // fail alone there, as it does in a file.
    const bool guarded = isPostgres() && m_depth > 0;
    QSqlQuery q(handle());
    if (guarded && !q.exec(QStringLiteral("SAVEPOINT avola_statement"))) {
        noteError(q.lastError());
        return -1;
    }
    const auto endGuard = [&](bool keep) {
        if (!guarded) return;
        QSqlQuery g(handle());
        if (!keep) g.exec(QStringLiteral("ROLLBACK TO SAVEPOINT avola_statement"));
        g.exec(QStringLiteral("RELEASE SAVEPOINT avola_statement"));
    };
    std::shared_ptr<QSqlQuery> keptQuery;
    QSqlQuery* ran = &q;
    QSqlError e;
    if (isPostgres() && params.isEmpty()) {
        if (ChangesLayout(sql)) forgetKeptStatements();
        if (!q.exec(CaseBlindLike(sql))) e = q.lastError();
    } else if (isPostgres()) {
        keptQuery = kept(sql, params, e);
        ran = keptQuery.get();
    } else if (!prepare(q, sql, params) || !q.exec()) {
        e = q.lastError();
    }
    if (!ran || e.isValid()) {
        endGuard(false);
        if (isRelationRefusal(e)) {
            // Refused by a declared relation: nothing was changed and the caller says "still in use".
            // Inside a transaction the statement failed alone; the transaction itself may go on.
            m_refused = true;
            m_lastError = e.text();
            return 0;
        }
        if (e.isValid()) noteError(e);
        return -1;
    }
    const int affected = ran->numRowsAffected();
    endGuard(true);
    return affected;
}

std::optional<QSqlQuery> Database::select(const QString& sql, const Params& params)
{
    if (!reconnectIfLost()) return std::nullopt;
    if (!isOpen()) {
        m_lastError = QStringLiteral("The database is not open.");
        return std::nullopt;
    }
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!run(q, sql, params)) return std::nullopt;
    return q;
}

QVector<Row> Database::rows(const QString& sql, const Params& params)
{
    QVector<Row> out;
    const auto q = stream(sql, params);
    if (!q) return out;
    while (q->next()) out.push_back(Row(q->record()));
    return out;
}

std::optional<Row> Database::first(const QString& sql, const Params& params)
{
    const auto q = stream(sql, params);
    if (!q || !q->next()) return std::nullopt;
    return Row(q->record());
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    const auto q = stream(sql, params);
    if (!q || !q->next()) return QVariant();
    QVariant v = q->value(0);
    // A null aggregate is still a valid answer: tell it apart from a failed statement.
    return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v;
}

std::optional<Row> Database::lastStored(const QString& table, const QString& keyColumn, const QString& condition,
                                        const Params& params)
{
    QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
    if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    sql += QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(keyColumn);
    return first(sql, params);
}

bool Database::begin()
{
    if (m_depth++ > 0) return true;
    m_failed = false;
    if (!reconnectIfLost()) {
        m_depth = 0;
        return false;
    }
    // IMMEDIATE takes the write lock at the start: keys are computed from the largest key inside
    // the transaction, so a second writer must wait here (busy timeout) rather than read the
    // same largest key and then fail when it tries to write.
    QSqlQuery q(handle());
    if (!q.exec(isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"))) {
        m_depth = 0;
        noteError(q.lastError());
        return false;
    }
    if (isPostgres() && !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriteLock))) {
        const QSqlError e = q.lastError();
        endTransaction(handle(), false);
        m_depth = 0;
        noteError(e);
        return false;
    }
    return true;
}

bool Database::commit()
{
    if (m_depth == 0) return false;
    if (--m_depth > 0) return !m_failed;
    if (m_failed) {
        endTransaction(handle(), false);
        m_failed = false;
        return false;
    }
    const QSqlError refused = endTransaction(handle(), true);
    if (refused.isValid()) {
        // A deferred relation failing at commit leaves the transaction open: undo it.
        noteError(refused);
        endTransaction(handle(), false);
        m_failed = false;
        return false;
    }
    return true;
}

void Database::rollback()
{
    if (m_depth == 0) return;
    if (--m_depth > 0) {
        m_failed = true;  // the outer transaction must not commit half a change
        return;
    }
    endTransaction(handle(), false);
    m_failed = false;
}

bool Database::transaction(const std::function<bool()>& work)
{
    Transaction t(*this);
    if (!t.ok()) return false;
    if (!work()) return false;
    return t.commit();
}

bool Database::hasTable(const QString& name) const
{
    const QStringList tables = handle().tables(QSql::Tables);
    return std::any_of(tables.begin(), tables.end(),
                       [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
}

QStringList Database::tableNames()
{
    QStringList names;
    auto q = select(isPostgres() ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                  "table_schema = current_schema() AND table_type = 'BASE TABLE' "
                                                  "AND table_name <> 'avolaschema' ORDER BY table_name")
                                 : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                  "name NOT LIKE 'sqlite~_%' ESCAPE '~' ORDER BY name"));
    while (q && q->next()) names << q->value(0).toString();
    return names;
}

int Database::userVersion()
{
    if (isPostgres()) return serverSchemaValue("Versie");
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

bool Database::setUserVersion(int version)
{
    if (isPostgres()) return setServerSchemaValue("Versie", version);
    // PRAGMA takes no bound parameters; the version is a program constant, not user input.
    return exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

int Database::applicationId()
{
    if (isPostgres()) return serverSchemaValue("Toepassing");
    return scalar(QStringLiteral("PRAGMA application_id")).toInt();
}

bool Database::setApplicationId(int id)
{
    if (isPostgres()) return setServerSchemaValue("Toepassing", id);
    return exec(QStringLiteral("PRAGMA application_id = %1").arg(id));
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_ok = m_db.begin();
}

Transaction::~Transaction()
{
    if (m_ok && !m_done) m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_ok || m_done) return false;
    m_done = true;
    return m_db.commit();
}

}  // namespace avola

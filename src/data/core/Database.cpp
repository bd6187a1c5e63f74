#include "data/core/Database.h"

#include "data/core/Values.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace avola {

namespace {
const char kForeignKeyRefused[] = "787";   // SQLITE_CONSTRAINT_FOREIGNKEY
const char kUniqueRefused[] = "2067";      // SQLITE_CONSTRAINT_UNIQUE
const char kPrimaryKeyRefused[] = "1555";  // SQLITE_CONSTRAINT_PRIMARYKEY
// How long a writer waits for another one to finish before it gives up.
constexpr int kBusyTimeoutMs = 10000;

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
           e.databaseText().contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive);
}
}  // namespace

// Permission as the running user has it (the effective user, as the file system checks it).
static bool permitted(const char* path, int mode)
{
    return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS) == 0;
}

PathProblem CheckDatabasePath(const QString& path, bool mustExist)
{
    if (path.trimmed().isEmpty()) return PathProblem::NotConfigured;
    const QByteArray native = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        if (errno == EACCES) return PathProblem::FolderUnreadable;
        if (errno != ENOENT && errno != ENOTDIR) return PathProblem::Unreachable;
        struct stat fs {};
        if (::stat(folder.constData(), &fs) != 0 || !S_ISDIR(fs.st_mode)) return PathProblem::FolderMissing;
        if (mustExist) return PathProblem::Missing;
        if (!permitted(folder.constData(), W_OK | X_OK)) return PathProblem::FolderReadOnly;
        return PathProblem::None;
    }
    if (S_ISDIR(st.st_mode)) return PathProblem::IsFolder;
    if (!S_ISREG(st.st_mode)) return PathProblem::IsDevice;
    if (!permitted(native.constData(), R_OK)) return PathProblem::FileUnreadable;
    if (!permitted(native.constData(), W_OK)) return PathProblem::FileReadOnly;
    // The journal and the copy taken before an upgrade are written beside the file.
    if (!permitted(folder.constData(), W_OK | X_OK)) return PathProblem::FolderReadOnly;
    return PathProblem::None;
}

QString DatabasePathProblem(const QString& path, bool mustExist)
{
    const QString folder = QFileInfo(path).absolutePath();
    switch (CheckDatabasePath(path, mustExist)) {
        case PathProblem::None:
            return QString();
        case PathProblem::NotConfigured:
            return QStringLiteral("No database file is configured.");
        case PathProblem::FolderMissing:
            return QStringLiteral("The folder %1 does not exist.").arg(folder);
        case PathProblem::FolderUnreadable:
            return QStringLiteral("The folder %1 cannot be read (no permission).").arg(folder);
        case PathProblem::FolderReadOnly:
            return QStringLiteral("The folder %1 is read-only: the database cannot write its journal there.")
                .arg(folder);
        case PathProblem::IsFolder:
            return QStringLiteral("%1 is a folder, not a database file.").arg(path);
        case PathProblem::IsDevice:
            return QStringLiteral("%1 is a device, not a database file.").arg(path);
        case PathProblem::Missing:
            return QStringLiteral("The database file does not exist.");
        case PathProblem::FileUnreadable:
            return QStringLiteral("The database file cannot be read (no permission).");
        case PathProblem::FileReadOnly:
            return QStringLiteral("The database file is read-only.");
        case PathProblem::Unreachable:
            break;
    }
    return QStringLiteral("The database file cannot be reached.");
}

Row::Row(const QSqlRecord& record)
{
    m_names.reserve(record.count());
    m_values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        m_names.push_back(record.fieldName(i));
        m_values.push_back(record.value(i));
    }
}

int Row::indexOf(const QString& column) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Row::has(const QString& column) const
{
    return indexOf(column) >= 0;
}

QVariant Row::value(const QString& column) const
{
    const int i = indexOf(column);
    return i < 0 ? QVariant() : m_values[i];
}

bool Row::isNull(const QString& column) const
{
    return value(column).isNull();
}

QString Row::text(const QString& column, const QString& fallback) const
{
    return NullToText(value(column), fallback);
}

qint64 Row::integer(const QString& column, qint64 fallback) const
{
    const QVariant v = value(column);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return (v.isNull() || !ok) ? fallback : n;
}

double Row::number(const QString& column, double fallback) const
{
    const QVariant v = value(column);
    bool ok = false;
    const double n = v.toDouble(&ok);
    return (v.isNull() || !ok) ? fallback : n;
}

bool Row::yes(const QString& column) const
{
    return integer(column) != 0;
}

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
    // Nothing has been written yet: a file refused here is left exactly as it was.
    if (accept) {
        const QString refused = accept(*this);
        if (!refused.isEmpty()) {
            close();
            m_lastError = refused;
            return false;
        }
    }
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
    if (!QSqlDatabase::contains(m_name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_depth = 0;
    m_failed = false;
}

void Database::noteError(const QSqlError& error)
{
    m_refused = isRelationRefusal(error);
    m_duplicate = error.nativeErrorCode() == QLatin1String(kUniqueRefused) ||
                  error.nativeErrorCode() == QLatin1String(kPrimaryKeyRefused);
    m_lastError = error.text();
    if (m_lastError.trimmed().isEmpty()) m_lastError = error.databaseText();
    if (m_depth > 0) m_failed = true;
}

bool Database::prepare(QSqlQuery& q, const QString& sql, const Params& params)
{
    m_refused = false;
    m_duplicate = false;
    if (!q.prepare(sql)) {
        noteError(q.lastError());
        return false;
    }
    for (const auto& [name, value] : params) q.bindValue(name, value);
    return true;
}

bool Database::exec(const QString& sql, const Params& params)
{
    if (!isOpen()) {
        m_lastError = QStringLiteral("The database is not open.");
        return false;
    }
    QSqlQuery q(handle());
    if (!prepare(q, sql, params)) return false;
    if (!q.exec()) {
        noteError(q.lastError());
        return false;
    }
    return true;
}

int Database::execute(const QString& sql, const Params& params)
{
    if (!isOpen()) {
        m_lastError = QStringLiteral("The database is not open.");
        return -1;
    }
    QSqlQuery q(handle());
    if (!prepare(q, sql, params)) return -1;
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        if (isRelationRefusal(e)) {
            // Refused by a declared relation: nothing was changed and the caller says "still in use".
            // Inside a transaction the statement failed alone; the transaction itself may go on.
            m_refused = true;
            m_lastError = e.text();
            return 0;
        }
        noteError(e);
        return -1;
    }
    return q.numRowsAffected();
}

std::optional<QSqlQuery> Database::select(const QString& sql, const Params& params)
{
    if (!isOpen()) {
        m_lastError = QStringLiteral("The database is not open.");
        return std::nullopt;
    }
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!prepare(q, sql, params)) return std::nullopt;
    if (!q.exec()) {
        noteError(q.lastError());
        return std::nullopt;
    }
    return q;
}

QVector<Row> Database::rows(const QString& sql, const Params& params)
{
    QVector<Row> out;
    auto q = select(sql, params);
    if (!q) return out;
    while (q->next()) out.push_back(Row(q->record()));
    return out;
}

std::optional<Row> Database::first(const QString& sql, const Params& params)
{
    auto q = select(sql, params);
    if (!q || !q->next()) return std::nullopt;
    return Row(q->record());
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    auto q = select(sql, params);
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
    // IMMEDIATE takes the write lock at the start: keys are computed from the largest key inside
    // the transaction, so a second writer must wait here (busy timeout) rather than read the
    // same largest key and then fail when it tries to write.
    QSqlQuery q(handle());
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_depth = 0;
        noteError(q.lastError());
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

int Database::userVersion()
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

bool Database::setUserVersion(int version)
{
    // PRAGMA takes no bound parameters; the version is a program constant, not user input.
    return exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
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

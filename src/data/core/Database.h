// The one shared connection to the centre's database (and, beside it, the internet database):
// a SQLite file for a single workstation, or a PostgreSQL server that several workstations
// share. Every statement binds its values; a delete that a declared relation forbids is
// reported as "0 rows", which is how the screens learn that a row is still in use.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace avola {

// Why a path cannot hold a database the program reads and writes. mustExist: the file itself
// must be there; otherwise its folder must let a new file be made.
enum class PathProblem {
    None,
    NotConfigured,     // no path at all
    FolderMissing,     // the folder it names does not exist
    FolderUnreadable,  // the folder (or one above it) cannot be entered
    FolderReadOnly,    // no file can be made there: no journal, no new file, no copy
    IsFolder,          // the path is a folder
    IsDevice,          // the path is a device or another special file (/dev/null)
    Missing,           // the file does not exist
    FileUnreadable,
    FileReadOnly,
    Unreachable  // any other reason the system gives
};
PathProblem CheckDatabasePath(const QString& path, bool mustExist);
// The same in plain English words, naming the folder or file; empty when nothing is wrong.
QString DatabasePathProblem(const QString& path, bool mustExist);

enum class Engine { SQLite, PostgreSQL };

// Whether a Database setting names a PostgreSQL server (postgresql://... or postgres://...)
// rather than a file.
bool IsServerAddress(const QString& location);
// The server address as it may be shown or logged: the same address without a password.
QString ShownServerAddress(const QString& location);

// Named values for the :placeholders of a statement.
using Params = QVector<std::pair<QString, QVariant>>;

// One row of a result, read by column name. A column that holds nothing reads as a null QVariant.
class Row {
public:
    Row() = default;
    explicit Row(const QSqlRecord& record);

    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const;
    bool has(const QString& column) const;
    // The value as text; null and blanks give the default (NullToText).
    QString text(const QString& column, const QString& fallback = QString()) const;
    qint64 integer(const QString& column, qint64 fallback = 0) const;
    double number(const QString& column, double fallback = 0) const;
    // Yes/no columns hold -1/0; anything non-zero is true.
    bool yes(const QString& column) const;
    int columnCount() const { return int(m_names.size()); }
    QString columnName(int i) const { return m_names.value(i); }
    QVariant valueAt(int i) const { return m_values.value(i); }

private:
    int indexOf(const QString& column) const;
    QVector<QString> m_names;
    QVector<QVariant> m_values;
};

enum class OpenMode {
    MustExist,       // a configured file: never replaced by an empty one
    CreateIfMissing  // the default file on a first start
};

class Database {
public:
    // Each Database owns one named QtSql connection; the name must be unique in the process.
    explicit Database(QString connectionName = QStringLiteral("avola"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Decides, before anything in the file is changed, whether an opened database may be used:
    // an empty text accepts it, any other text is the reason it is refused.
    using Acceptance = std::function<QString(Database&)>;

    // Opens the file, or connects to the server a postgresql:// address names (its password comes
    // from libpq's own places: ~/.pgpass, PGPASSWORD, a service file; never from the address).
    // For a file: false with a readable reason in lastError() when the file is missing
    // (MustExist), unreadable, or not a database, or when accept refuses it. Foreign keys on;
    // only once the file is accepted is it switched to the WAL journal with full sync, since
    // that rewrites its header.
    bool open(const QString& path, OpenMode mode = OpenMode::MustExist, const Acceptance& accept = {});
    // Whether the last open made the file (it did not exist before); never for a server.
    bool createdFile() const { return m_created; }
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }
    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::PostgreSQL; }
    // The centre's tables (not the engine's own), in the engine's spelling: PostgreSQL folds
    // unquoted names to lower case, so compare them without regard to case.
    // After many rows arrive at once (a centre moved onto a server, a demo built there), the
    // server plans its reads from fresh statistics, and reads the register from its indexes
    // alone, instead of waiting for its own autovacuum, which would otherwise leave the first
    // minutes of work seeking the register by full scans. A file needs none (its planner reads
    // its indexes as they are). Done outside a transaction.
    bool refreshStatistics();
    QStringList tableNames();
    QString connectionName() const { return m_name; }
    QSqlDatabase handle() const;
    QString lastError() const { return m_lastError; }
    // Records why a piece of work above single statements failed (a schema step, a file copy).
    void setLastError(const QString& reason) { m_lastError = reason; }
    // True when the last failing statement was refused by a declared relation.
    bool lastWasRefusedByRelation() const { return m_refused; }
    // True when the last failing statement would have stored a second row with a unique key.
    bool lastWasDuplicate() const { return m_duplicate; }
    // True when the connection to the server broke during the last failing statement.
    bool lastLostConnection() const { return m_lost; }

    // Runs a statement; false (and lastError) on failure.
    bool exec(const QString& sql, const Params& params = {});
    // DELETE or UPDATE: the rows affected, 0 when a relation refused it, -1 on any other error.
    int execute(const QString& sql, const Params& params = {});
    QVector<Row> rows(const QString& sql, const Params& params = {});
    std::optional<Row> first(const QString& sql, const Params& params = {});
    // The first column of the first row, or a null QVariant.
    QVariant scalar(const QString& sql, const Params& params = {});
    // A prepared query with its values bound and executed; for models and long walks.
    std::optional<QSqlQuery> select(const QString& sql, const Params& params = {});
    // The same, for rows read as they come (StreamRows): on a server the statement kept prepared
    // on this connection, unless a stream still holds that one. nullptr (and lastError) on failure.
    std::shared_ptr<QSqlQuery> stream(const QString& sql, const Params& params = {});

    // The row stored last among those matching: keys only grow, so it is the one with the
    // largest key. table, key and condition are program texts, never user input.
    std::optional<Row> lastStored(const QString& table, const QString& keyColumn, const QString& condition = QString(),
                                  const Params& params = {});

    // Runs work in one transaction: committed when it returns true, rolled back when it
    // returns false or a statement inside fails to commit. Nested calls join the outer one.
    bool transaction(const std::function<bool()>& work);
    bool inTransaction() const { return m_depth > 0; }

    // Whether the file has a table of this name (any letter case).
    bool hasTable(const QString& name) const;

    // Schema version and the application mark of the database: SQLite keeps them in the file's
    // header, PostgreSQL in a one-row table AvolaSchema.
    int userVersion();
    bool setUserVersion(int version);
    int applicationId();
    bool setApplicationId(int id);

private:
    friend class Transaction;
    bool begin();
    bool commit();
    void rollback();
    bool prepare(QSqlQuery& q, const QString& sql, const Params& params);
    // On a server: the statement prepared once on this connection, executed with these values
    // (a fresh one while a stream still reads the kept one); nullptr and the reason in failure
    // when it could not be prepared or run.
    std::shared_ptr<QSqlQuery> kept(const QString& sql, const Params& params, QSqlError& failure);
    // Before a layout statement (a kept statement may no longer fit the table) and before the
    // connection closes or reconnects (they belong to the old session).
    void forgetKeptStatements();
    bool run(QSqlQuery& q, const QString& sql, const Params& params);
    bool openServer(const QString& address, const Acceptance& accept);
    bool openFile(const QString& path, OpenMode mode, const Acceptance& accept);
    // After a lost server connection, the next statement outside a transaction connects again.
    bool reconnectIfLost();
    bool setUpServerSession();
    bool acceptOrClose(const Acceptance& accept);
    // AvolaSchema's one value on PostgreSQL; 0 when the table is not there.
    int serverSchemaValue(const char* column);
    bool setServerSchemaValue(const char* column, int value);
    void noteError(const QSqlError& error);

    QString m_name;
    QString m_path;
    QString m_lastError;
    Engine m_engine = Engine::SQLite;
    bool m_refused = false;
    bool m_duplicate = false;
    bool m_lost = false;
    bool m_created = false;
    int m_depth = 0;
    bool m_failed = false;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_kept;
};

// RAII guard: rolls back unless commit() was called. Nested guards join the outer transaction.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return m_ok; }
    bool commit();

private:
    Database& m_db;
    bool m_ok = false;
    bool m_done = false;
};

}  // namespace avola

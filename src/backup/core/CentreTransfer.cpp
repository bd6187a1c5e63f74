/*
 * Moves a centre from one database to another, which can be a SQLite file or a PostgreSQL server,
 * and then proves the copy by reading it back. The layout that governs the move is not read from
 * either database. It is built once from a scratch file made by CreateSchema and ordered so that
 * parents come before their children. The path form of TransferCentre opens both databases,
 * requires the source to be at the current layout and refuses a target that is the source itself.
 * The Database form then refuses unknown source tables and any target that holds tables, reads the
 * source inside one snapshot, and runs Mover inside one transaction of the target. Mover makes the
 * schema, copies the tables, removes the reference rows the source lacks, and compares row counts
 * and order-free checksums, which TableChecksums also produces.
 */
#include "backup/core/CentreTransfer.h"

#include "app/core/Texts.h"
#include "data/core/Database.h"
#include "data/core/Schema.h"
#include "data/core/SchemaLayout.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>

namespace avola {

namespace {

// The three encodings a value can take in a row checksum; see appendValue.
enum class Kind { Integer, Number, Text };

// One table of the program's layout: its names come from the layout the program lays out
// itself, never from the database being read.
struct LayoutTable {
    QString name;
    QString key;  // the one primary-key column
    QStringList columns;
    QVector<Kind> kinds;
    QStringList parents;  // tables its rows point at
    // Gives -1 only if key is not among columns; programLayout takes key from columns, so this
    // does not happen there.
    int keyIndex() const { return int(columns.indexOf(key)); }
};

// Works on substrings in this order, so "BIGINT" gives Integer, "DOUBLE PRECISION" and
// "NUMERIC(10,2)" give Number, and "VARCHAR(20)" or "DATE" give Text.
Kind kindOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT"))) return Kind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")))
        return Kind::Number;
    return Kind::Text;
}

QString uniqueConnection(const char* what)
{
    static std::atomic<int> counter{0};
    // One counter serves every kind, so names such as "avola-transfer-source-4" never repeat
    // within a process.
    return QStringLiteral("avola-transfer-%1-%2").arg(QLatin1String(what)).arg(++counter);
}

// Parents before the tables that point at them; ties in name order so every run copies alike.
std::optional<QVector<LayoutTable>> parentsFirst(QVector<LayoutTable> tables)
{
    // Each round takes the first table, in name order, whose parents are all placed; a reference
    // to the table itself is ignored. Sorted tables A (parent C), B and C come out as B, C, A. A
    // cycle, or a parent that is not among the tables, leaves no ready table, and the result is
    // nullopt.
    QVector<LayoutTable> ordered;
    QSet<QString> placed;
    std::sort(tables.begin(), tables.end(), [](const LayoutTable& a, const LayoutTable& b) { return a.name < b.name; });
    while (!tables.isEmpty()) {
        const auto ready = std::find_if(tables.begin(), tables.end(), [&](const LayoutTable& t) {
            return std::all_of(t.parents.begin(), t.parents.end(),
                               [&](const QString& p) { return p == t.name || placed.contains(p); });
        });
        if (ready == tables.end()) return std::nullopt;
        placed.insert(ready->name);
        ordered.push_back(*ready);
        tables.erase(ready);
    }
    return ordered;
}

// The program's layout, read once from a scratch file laid out by the schema steps: table
// and column names in the program's own spelling, the key, the kinds and the relations.
const std::optional<QVector<LayoutTable>>& programLayout()
{
    // The static is built on the first call only, and a failure is kept too: once nullopt, the
    // layout stays nullopt for the rest of the process.
    static const std::optional<QVector<LayoutTable>> layout = []() -> std::optional<QVector<LayoutTable>> {
        QTemporaryDir dir;
        if (!dir.isValid()) return std::nullopt;
        std::optional<QVector<LayoutTable>> result;
        {
            Database scratch(uniqueConnection("layout"));
            if (!scratch.open(dir.filePath(QStringLiteral("layout.db")), OpenMode::CreateIfMissing) ||
                !CreateSchema(scratch, 0))
                return std::nullopt;
            // Foreign keys may name a parent in another case; parents are mapped back to the
            // layout's spelling because parentsFirst compares names exactly.
            QHash<QString, QString> canonical;  // lower case -> the layout's spelling
            QVector<LayoutTable> tables;
            // The ESCAPE makes the underscore literal, so only SQLite's own tables such as
            // sqlite_sequence are left out.
            for (const Row& r : scratch.rows(
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite~_%' "
                                    "ESCAPE '~' ORDER BY name"))) {
                LayoutTable t;
                t.name = r.text(QStringLiteral("name"));
                canonical.insert(t.name.toLower(), t.name);
                // PRAGMA takes no bound values; the name is the scratch file's own.
                for (const Row& c : scratch.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(t.name))) {
                    t.columns << c.text(QStringLiteral("name"));
                    t.kinds << kindOf(c.text(QStringLiteral("type")));
                    if (c.integer(QStringLiteral("pk")) == 1) t.key = c.text(QStringLiteral("name"));
                }
                for (const Row& f : scratch.rows(QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(t.name)))
                    t.parents << f.text(QStringLiteral("table"));
                if (t.key.isEmpty() || t.columns.isEmpty()) return std::nullopt;
                tables << t;
            }
            // Soft relations add parents that the schema does not declare as foreign keys, matched
            // on table name without regard to case.
            for (const SoftRelation& s : SoftRelations())
                for (LayoutTable& t : tables)
                    if (t.name.compare(s.table, Qt::CaseInsensitive) == 0) t.parents << s.parent;
            for (LayoutTable& t : tables)
                for (QString& p : t.parents) p = canonical.value(p.toLower(), p);
            result = parentsFirst(tables);
        }
        return result;
    }();
    return layout;
}

bool isServer(const Database& db)
{
    // QPSQL is Qt's PostgreSQL driver; every other driver is treated as a SQLite file.
    return db.handle().driverName() == QLatin1String("QPSQL");
}

// The tables a database holds, without the engine's own.
QStringList heldTables(const Database& db)
{
    QStringList out;
    for (const QString& t : db.handle().tables(QSql::Tables))
        if (!t.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) out << t;
    return out;
}

// The centre's tables without the engine's own bookkeeping (a server keeps the layout version
// in a table of its own). Until every engine answers tableNames(), all tables of the file.
template <typename D>
QStringList centreTables(D& db)
{
    if constexpr (requires { db.tableNames(); })
        return db.tableNames();
    else
        return heldTables(db);
}

const LayoutTable* findTable(const QVector<LayoutTable>& layout, const QString& name)
{
    // Case-insensitive, so a server's lower-cased table names still match. The pointer points into
    // the layout it was given, which for programLayout is static.
    for (const LayoutTable& t : layout)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// One value in the form both engines agree on; the kind is the column's in the layout.
void appendValue(QByteArray& out, const QVariant& v, Kind kind)
{
    if (v.isNull()) {
        out += "N;";
        return;
    }
    const int type = v.typeId();
    const bool numeric = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                         type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::Bool ||
                         type == QMetaType::Double || type == QMetaType::Float;
    if (numeric && kind == Kind::Integer && type != QMetaType::Double && type != QMetaType::Float) {
        out += 'I' + QByteArray::number(v.toLongLong()) + ';';
        return;
    }
    if (numeric && kind != Kind::Text) {
        const double d = v.toDouble();
        // A whole number stored in a number column reads the same on both engines.
        out += 'R' + QByteArray::number(d, 'g', 15) + ';';
        return;
    }
    QString text;
    if (type == QMetaType::QDate)
        text = v.toDate().toString(Qt::ISODate);
    else if (type == QMetaType::QDateTime)
        text = v.toDateTime().toString(Qt::ISODate);
    else if (type == QMetaType::QTime)
        text = v.toTime().toString(QStringLiteral("HH:mm:ss"));
    else
        text = v.toString();
    const QByteArray utf8 = text.toUtf8();
    out += 'T' + QByteArray::number(utf8.size()) + ':' + utf8 + ';';
}

QString selectAll(const LayoutTable& t)
{
    // Columns come in layout order, so column i of the result lines up with kinds[i].
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(t.columns.join(QStringLiteral(", ")), t.name, t.key);
}

// Reads a table once: count and checksum, and each row handed to `each` (which may refuse it).
struct TableReading {
    qint64 rows = 0;
    QByteArray sum;
    bool ok = false;
};
// ok stays false when the select fails or when each refuses a row; rows and sum are then left
// empty.
TableReading readTable(Database& db, const LayoutTable& t, const std::function<bool(const QSqlQuery&)>& each = {})
{
    TableReading r;
    auto q = db.select(selectAll(t));
    if (!q) return r;
    QVector<QByteArray> rowSums;
    QByteArray line;
    while (q->next()) {
        line.clear();
        for (int i = 0; i < t.columns.size(); ++i) appendValue(line, q->value(i), t.kinds[i]);
        // Each row is hashed on its own, so the sorting below can make the total independent of
        // row order.
        rowSums << QCryptographicHash::hash(line, QCryptographicHash::Sha256);
        if (each && !each(*q)) return r;
    }
    // Sorted row hashes: the sum does not depend on the order an engine returns equal keys in,
    // nor on how a server's collation orders text keys.
    std::sort(rowSums.begin(), rowSums.end());
    QCryptographicHash all(QCryptographicHash::Sha256);
    for (const QByteArray& s : rowSums) all.addData(s);
    r.rows = rowSums.size();
    // The total is the hex SHA-256 of the sorted row hashes joined together: 64 characters.
    r.sum = all.result().toHex();
    r.ok = true;
    return r;
}

// Does the whole move for one TransferCentre call; it refers to the caller's databases, layout,
// progress and result rather than owning them.
class Mover {
public:
    Mover(Database& source, Database& target, const QVector<LayoutTable>& layout, const TransferProgress& progress,
          TransferResult& result)
        : m_source(source), m_target(target), m_layout(layout), m_progress(progress), m_result(result)
    {
    }

    bool run(int taal)
    {
        if (!countSource()) return false;
        if (!CreateSchema(m_target, taal))
            return fail(Text(5984, "The centre's layout could not be made in the target:") + QLatin1Char(' ') +
                        m_target.lastError());
        // The layout step wrote the fixed reference rows: those the source holds as well are
        // overwritten with the source's values, the others go at the end.
        for (const LayoutTable& t : m_layout)
            if (!copy(t)) return false;
        // Leftovers are removed in reverse layout order, children before parents, so a reference
        // row is deleted after any rows that point at it.
        for (auto t = m_layout.rbegin(); t != m_layout.rend(); ++t)
            if (!removeLeftovers(*t)) return false;
        return verify();
    }

private:
    bool fail(const QString& why, const QString& table = QString())
    {
        // Only the first failure and its table are kept, so a later "stopped" or read error cannot
        // hide the cause.
        if (m_result.failure.isEmpty()) {
            m_result.failure = why;
            m_result.failedTable = table;
        }
        return false;
    }
    bool tell(TransferPhase phase, const QString& table)
    {
        // With no progress callback the move never stops; a callback that answers false ends it as
        // stopped.
        if (!m_progress || m_progress(phase, table, m_done, m_total)) return true;
        return fail(Text(5992, "The move was stopped."));
    }

    bool countSource()
    {
        for (const LayoutTable& t : m_layout) {
            const QVariant n = m_source.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.name));
            if (!n.isValid())
                return fail(Text(5996, "Table %1 could not be read from the source:").arg(t.name) + QLatin1Char(' ') +
                                m_source.lastError(),
                            t.name);
            // The sum of the source's row counts becomes the denominator for the copying phase. A
            // table that cannot be counted ends the move before the target is touched.
            m_total += n.toLongLong();
        }
        return true;
    }

    // Keys are compared as text, so an integer 7 from one engine and "7" from the other meet.
    static QString keyText(const QVariant& v) { return v.toString(); }

    // After CreateSchema the target holds reference rows. A source row whose key is among them
    // updates that row; any other source row is inserted. Target keys 1, 2, 3 and source keys 2,
    // 3, 4 give updates of 2 and 3, an insert of 4, and key 1 left over for removeLeftovers.
    bool copy(const LayoutTable& t)
    {
        const QString failed = Text(5985, "Table %1 could not be copied:").arg(t.name) + QLatin1Char(' ');
        const int key = t.keyIndex();
        QHash<QString, QVariant> present;  // rows the new layout holds already, by key
        for (const Row& r : m_target.rows(QStringLiteral("SELECT %1 FROM %2").arg(t.key, t.name)))
            present.insert(keyText(r.valueAt(0)), r.valueAt(0));
        QStringList marks, sets;
        for (const QString& c : t.columns) {
            marks << QStringLiteral("?");
            if (c != t.key) sets << c + QStringLiteral(" = ?");
        }
        QSqlQuery insert(m_target.handle()), update(m_target.handle());
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(t.name, t.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
            return fail(failed + insert.lastError().text(), t.name);
        // No update statement is prepared when the table has only its key column or the target
        // held no rows for it.
        const bool hasUpdate = !sets.isEmpty() && !present.isEmpty();
        if (hasUpdate &&
            !update.prepare(
                QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(t.name, sets.join(QStringLiteral(", ")), t.key)))
            return fail(failed + update.lastError().text(), t.name);
        if (!tell(TransferPhase::Copying, t.name)) return false;

        const TableReading read = readTable(m_source, t, [&](const QSqlQuery& row) {
            const QString k = keyText(row.value(key));
            // remove returns how many entries it took out, so a found key both chooses the update
            // and drops the row from the leftovers.
            QSqlQuery& q = present.remove(k) ? update : insert;
            if (&q == &update && !hasUpdate) return true;  // a key-only row that is there already
            int n = 0;
            for (int i = 0; i < t.columns.size(); ++i)
                if (&q == &insert || i != key) q.bindValue(n++, row.value(i));
            if (&q == &update) q.bindValue(n, row.value(key));
            if (!q.exec()) return fail(failed + q.lastError().text(), t.name);
            // Progress is reported every 500 rows across all tables, and each report can stop the
            // move.
            if (++m_done % 500 == 0) return tell(TransferPhase::Copying, t.name);
            return true;
        });
        if (!read.ok) {
            // A failure set inside the row callback is kept; only a failure of the read itself
            // gets this message.
            if (m_result.failure.isEmpty())
                fail(Text(5996, "Table %1 could not be read from the source:").arg(t.name) + QLatin1Char(' ') +
                         m_source.lastError(),
                     t.name);
            return false;
        }
        m_leftover.insert(t.name, present);
        // The target's count is -1 until verify reads the table back.
        m_result.tables << TransferredTable{t.name, read.rows, -1, read.sum, {}};
        return true;
    }

    // Reference rows of the new layout that the source does not hold (children first).
    bool removeLeftovers(const LayoutTable& t)
    {
        const QHash<QString, QVariant> rows = m_leftover.value(t.name);
        for (auto k = rows.begin(); k != rows.end(); ++k) {
            // Each delete must report exactly one row removed; any other count fails the move and
            // names the key.
            if (m_target.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :key").arg(t.name, t.key),
                                 {{QStringLiteral(":key"), k.value()}}) != 1)
                return fail(Text(5985, "Table %1 could not be copied:").arg(t.name) + QLatin1Char(' ') +
                                Text(5997,
                                     "the row %1 of the new layout, which the source does not hold, could not be "
                                     "removed.")
                                    .arg(k.key()) +
                                QLatin1Char(' ') + m_target.lastError(),
                            t.name);
        }
        return true;
    }

    bool verify()
    {
        // Reset so that the checking phase reports rows read back from the target, not rows
        // copied.
        m_done = 0;
        for (TransferredTable& table : m_result.tables) {
            if (!tell(TransferPhase::Checking, table.name)) return false;
            const LayoutTable* t = findTable(m_layout, table.name);
            // The names in m_result.tables came from the layout, so findTable finds each of them
            // here.
            const TableReading read = readTable(m_target, *t);
            if (!read.ok)
                return fail(Text(5998, "Table %1 could not be read back from the target:").arg(table.name) +
                                QLatin1Char(' ') + m_target.lastError(),
                            table.name);
            table.targetRows = read.rows;
            table.targetSum = read.sum;
            m_done += read.rows;
            // matches() decides; the message shows both counts and the first 12 hex characters of
            // each checksum.
            if (!table.matches())
                return fail(Text(5986,
                                 "Table %1 differs after the copy: %2 rows in the source, %3 in the target; "
                                 "checksums %4 and %5.")
                                .arg(table.name)
                                .arg(table.sourceRows)
                                .arg(table.targetRows)
                                .arg(QString::fromLatin1(table.sourceSum.left(12)),
                                     QString::fromLatin1(table.targetSum.left(12))),
                            table.name);
        }
        return true;
    }

    Database& m_source;
    Database& m_target;
    const QVector<LayoutTable>& m_layout;
    const TransferProgress& m_progress;
    TransferResult& m_result;
    // For each table, the reference rows the target held that no source row matched, keyed by key
    // text.
    QHash<QString, QHash<QString, QVariant>> m_leftover;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

// A read of the source that sees one moment of it, even while a workstation writes.
class SourceSnapshot {
public:
    explicit SourceSnapshot(Database& db) : m_db(db)
    {
        QSqlQuery q(db.handle());
        // On PostgreSQL a read-only repeatable-read transaction sees one snapshot for every read.
        // On SQLite a deferred BEGIN takes its read lock at the first read and keeps it until the
        // transaction ends.
        m_open = q.exec(isServer(db) ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                     : QStringLiteral("BEGIN"));
    }
    ~SourceSnapshot()
    {
        // Rolled back only when BEGIN succeeded; the snapshot only read, so nothing is lost.
        if (!m_open) return;
        QSqlQuery q(m_db.handle());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    SourceSnapshot(const SourceSnapshot&) = delete;
    SourceSnapshot& operator=(const SourceSnapshot&) = delete;

private:
    Database& m_db;
    bool m_open = false;
};

// A target refused before anything is written to it: any table at all.
QString targetRefusal(Database& db, const QVector<LayoutTable>& layout)
{
    // A target with no tables passes with an empty answer. Centre tables that hold zero rows are
    // still refused.
    const QStringList tables = heldTables(db);
    if (tables.isEmpty()) return QString();
    QStringList foreign;
    qint64 rows = 0;
    for (const QString& name : tables) {
        const LayoutTable* t = findTable(layout, name);
        if (!t)
            foreign << name;
        else
            rows += db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t->name)).toLongLong();
    }
    if (!foreign.isEmpty())
        return Text(5982,
                    "The target holds tables of another program (%1); a centre is moved into an empty database "
                    "only.")
            .arg(foreign.mid(0, 5).join(QStringLiteral(", ")));
    return Text(5981,
                "The target already holds a centre's tables (%1 rows); a centre is moved into an empty database "
                "only.")
        .arg(rows);
}

void removeFileAndJournals(const QString& path, bool wasEmptyFile)
{
    // SQLite's side files for the path are removed first. A target that was an empty file before
    // the move is truncated back to zero bytes rather than deleted.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
    if (wasEmptyFile) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
    } else {
        QFile::remove(path);
    }
}

}  // namespace

qint64 TransferResult::rows() const
{
    qint64 n = 0;
    // Counts the source's rows; the target's counts are not summed here.
    for (const TransferredTable& t : tables) n += t.sourceRows;
    return n;
}

bool IsServerUri(const QString& name)
{
    // Either scheme, in any case, means a server; any other text is taken as a file path.
    return name.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QVector<TransferredTable> TableChecksums(Database& db)
{
    QVector<TransferredTable> out;
    const auto& layout = programLayout();
    // The reason is left in the database's last error, and the answer is empty.
    if (!layout) {
        db.setLastError(Text(5995, "The program's own layout could not be read."));
        return out;
    }
    for (const LayoutTable& t : *layout) {
        const TableReading read = readTable(db, t);
        // A table that cannot be read empties the whole answer, so a partial list never comes
        // back.
        if (!read.ok) return {};
        out << TransferredTable{t.name, read.rows, -1, read.sum, {}};
    }
    return out;
}

TransferResult TransferCentre(Database& source, Database& target, int taal, const TransferProgress& progress)
{
    TransferResult result;
    const auto& layout = programLayout();
    if (!layout) {
        result.failure = Text(5995, "The program's own layout could not be read.");
        return result;
    }
    // Every table of the source must be one the program knows, so that nothing is left behind.
    for (const QString& name : centreTables(source))
        if (!findTable(*layout, name)) {
            result.failure =
                Text(5983, "The source holds a table this program does not know:") + QLatin1Char(' ') + name;
            return result;
        }
    if (const QString refused = targetRefusal(target, *layout); !refused.isEmpty()) {
        result.failure = refused;
        return result;
    }
    // The snapshot is taken before Mover reads the source and stays open until this function
    // returns, so every table is read at one moment.
    const SourceSnapshot snapshot(source);
    Mover mover(source, target, *layout, progress, result);
    const bool moved = target.transaction([&] { return mover.run(taal); });
    if (!moved) {
        // Failures inside Mover have already been given a cause; a transaction that fails
        // otherwise takes the target's last error.
        if (result.failure.isEmpty())
            result.failure =
                Text(5999, "The target could not keep the centre:") + QLatin1Char(' ') + target.lastError();
        result.failure += QLatin1Char('\n') + Text(5989, "Nothing was written to the target.");
        return result;
    }
    // The server learns what it now holds (a failure here costs only speed until its autovacuum).
    target.refreshStatistics();
    result.ok = true;
    return result;
}

TransferResult TransferCentre(const QString& from, const QString& to, int taal, const TransferProgress& progress)
{
    TransferResult result;
    Database source(uniqueConnection("source"));
    const Database::Acceptance isCentre = [](Database& d) { return CentreFileRefusal(d); };
    // Only a file that CentreFileRefusal accepts is opened as a source.
    if (!source.open(from, OpenMode::MustExist, isCentre)) {
        result.failure = Text(5978, "The source cannot be opened as a centre:") + QLatin1Char(' ') + from +
                         QLatin1Char('\n') + source.lastError();
        return result;
    }
    const int version = source.userVersion();
    // An older layout is refused as well as a newer one, because the copy is made in this
    // program's layout.
    if (version != CurrentSchemaVersion()) {
        result.failure = Text(5979,
                              "The source has layout %1 and this program layout %2: open it in Avola first, so that it "
                              "is brought up to date, then move it.")
                             .arg(version)
                             .arg(CurrentSchemaVersion());
        return result;
    }

    const bool server = IsServerUri(to);
    const QFileInfo file(to);
    // A dangling symbolic link counts as existing, so it is opened with MustExist and is never
    // deleted afterwards. A zero-byte file counts as one the move may fill.
    const bool existed = !server && (file.exists() || file.isSymLink());
    const bool wasEmptyFile = existed && file.isFile() && file.size() == 0;
    // Canonical paths catch one file reached by two names; they are compared only when both exist.
    if (!server && existed && QFileInfo(from).exists() &&
        file.canonicalFilePath() == QFileInfo(from).canonicalFilePath()) {
        result.failure = Text(5993, "The source and the target are the same database.");
        return result;
    }
    Database target(uniqueConnection("target"));
    const auto& layout = programLayout();
    // The emptiness test also runs while the target is opened, so a non-empty target is refused
    // before the move begins.
    const Database::Acceptance isEmpty = [&](Database& d) {
        return layout ? targetRefusal(d, *layout) : Text(5995, "The program's own layout could not be read.");
    };
    // A server or an existing file must already be there; only a new file path is created.
    if (!target.open(to, existed || server ? OpenMode::MustExist : OpenMode::CreateIfMissing, isEmpty)) {
        result.failure =
            Text(5980, "The target cannot be used:") + QLatin1Char(' ') + to + QLatin1Char('\n') + target.lastError();
        return result;
    }
    result = TransferCentre(source, target, taal, progress);
    // Both connections are closed before the target file may be removed below.
    target.close();
    source.close();
    // A file made for the move, or an empty one it filled, is left as it was found.
    if (!result.ok && !server && (!existed || wasEmptyFile)) removeFileAndJournals(to, wasEmptyFile);
    return result;
}

}  // namespace avola

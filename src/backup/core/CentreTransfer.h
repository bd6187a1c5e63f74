// Moving a whole centre from one database to another: a SQLite file to a PostgreSQL server
// (several workstations) or back, or one file to another. The target must be empty; it gets
// the program's layout, then every row of the source, parents before the rows that point at
// them, keys as they are, all in one transaction on the target. Before that transaction
// commits, every table is counted and its checksum compared with the source's; any difference
// rolls the whole move back, so a target is either the complete centre or as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

namespace avola {

class Database;

// One table as it was counted and summed in the source and in the target.
struct TransferredTable {
    QString name;  // as the program's layout spells it
    qint64 sourceRows = 0;
    qint64 targetRows = -1;  // -1 until the target has been read back
    QByteArray sourceSum;    // hex SHA-256 (see TableChecksums)
    QByteArray targetSum;
    bool matches() const { return sourceRows == targetRows && sourceSum == targetSum; }
};

struct TransferResult {
    bool ok = false;
    QString failure;      // why nothing was moved, in the user's language; empty when ok
    QString failedTable;  // the table the failure is about, if it is about one
    QVector<TransferredTable> tables;
    qint64 rows() const;
};

enum class TransferPhase { Copying, Checking };
// Told after each batch of rows: the table at hand, the rows done and the rows in all (over
// every table). Returning false stops the move: it is rolled back.
using TransferProgress = std::function<bool(TransferPhase phase, const QString& table, qint64 done, qint64 total)>;

// Whether a database name is a PostgreSQL connection URI rather than a file path.
bool IsServerUri(const QString& name);

// Moves the centre at `from` (a file path or postgresql:// URI) to `to`. A target file that
// does not exist is made (and removed again when the move fails); an empty file is accepted.
// The source must be a centre at this program's layout version. taal: the language the
// target's layout is made in (its reference rows are then replaced by the source's).
TransferResult TransferCentre(const QString& from, const QString& to, int taal, const TransferProgress& progress = {});

// The same between two open databases; the target must hold no tables.
TransferResult TransferCentre(Database& source, Database& target, int taal, const TransferProgress& progress = {});

// Every table of the program's layout in db, counted and summed: each value in one text form
// that both engines give alike (integers as integers, other numbers to 15 significant digits,
// texts with their length, NULL apart from ''), each row hashed, the row hashes sorted and
// hashed again. Tables come in the order they are copied; sourceRows/sourceSum are filled.
// Empty (with db.lastError()) when a table cannot be read.
QVector<TransferredTable> TableChecksums(Database& db);

}  // namespace avola

/*
 * Builds the readable report of a centre database check: CheckCentreDatabase writes a heading,
 * then the storage verdict, then the relation problems from CheckIntegrity, then a closing verdict
 * from ok(). The storage verdict comes from SQLite's integrity_check, or is a note that a server
 * keeps its own pages. CheckCentreDatabaseFile first opens the file on a connection of its own,
 * and gives a two-line report when opening fails.
 */
#include "backup/core/DatabaseCheck.h"

#include "app/core/Texts.h"
#include "data/core/Database.h"
#include "data/core/Integrity.h"
#include "data/core/Schema.h"

#include <atomic>

namespace avola {

DatabaseCheckReport CheckCentreDatabase(Database& db)
{
    DatabaseCheckReport r;
    r.lines << Text(6030, "Database:") + QLatin1Char(' ') + db.path();
    r.lines << Text(6031, "Layout version:") + QLatin1Char(' ') + QString::number(db.userVersion());
    QStringList storage;
    if (db.isPostgres()) {
        // A server checks its own pages; what the centre can check is its rows.
        r.storageOk = true;
        r.lines << Text(5922, "Storage: kept and checked by the database server.");
    } else {
        // integrity_check(20) stops after 20 problems. A sound file gives exactly one row reading
        // "ok", which is why the whole list is compared with {"ok"}.
        for (const Row& row : db.rows(QStringLiteral("PRAGMA integrity_check(20)")))
            storage << row.valueAt(0).toString();
        r.storageOk = storage == QStringList{QStringLiteral("ok")};
        r.lines << (r.storageOk ? Text(6032, "Storage: every page and index is sound.")
                                : Text(6033, "Storage: the file is damaged. Restore the last backup."));
    }
    // On PostgreSQL the list is empty and storageOk is true, so nothing is listed here.
    if (!r.storageOk)
        for (const QString& s : storage) r.lines << QStringLiteral("  ") + s;
    const QStringList relations = CheckIntegrity(db);
    r.relationsOk = relations.isEmpty();
    r.lines << (r.relationsOk ? Text(6034, "Relations: every row points at rows that exist.")
                              : Text(6035, "Relations: problems were found:"));
    for (const QString& s : relations) r.lines << QStringLiteral("  ") + s;
    r.lines << (r.ok() ? Text(6036, "The database is in order.") : Text(6037, "The database needs attention."));
    return r;
}

DatabaseCheckReport CheckCentreDatabaseFile(const QString& path)
{
    static std::atomic<int> counter{0};
    // Each call takes the next counter value for its connection name, e.g. avola-check-1 and then
    // avola-check-2. The counter is atomic, so two calls at once still get different names.
    Database db(QStringLiteral("avola-check-%1").arg(++counter));
    const Database::Acceptance accept = [](Database& d) { return CentreFileRefusal(d); };
    if (!db.open(path, OpenMode::MustExist, accept)) {
        DatabaseCheckReport r;
        // Both flags stay false here, so ok() is false for a file that could not be opened.
        r.lines << Text(6030, "Database:") + QLatin1Char(' ') + ShownServerAddress(path);
        r.lines << Text(6038, "The database cannot be opened:") + QLatin1Char(' ') + db.lastError();
        return r;
    }
    DatabaseCheckReport r = CheckCentreDatabase(db);
    db.close();
    return r;
}

}  // namespace avola

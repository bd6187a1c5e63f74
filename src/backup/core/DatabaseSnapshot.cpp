#include "backup/core/DatabaseSnapshot.h"

#include <QFile>

#include <sqlite3.h>

namespace avola {

namespace {

// Closes a handle however the work ends.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
    QString message() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }
};

bool openFile(Handle& h, const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    return sqlite3_open_v2(name.constData(), &h.db, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
}

bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

// The copy is checked the way SQLite checks itself: every page and index readable.
bool quickCheck(Handle& h, QString* error)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h.db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return fail(error, h.message());
    QString first;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (first.isEmpty()) first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (first != QLatin1String("ok")) return fail(error, QStringLiteral("the copy fails its check: %1").arg(first));
    return true;
}

}  // namespace

bool SnapshotDatabase(const QString& source, const QString& target, QString* error)
{
    QFile::remove(target);
    const auto done = [&](bool ok) {
        if (!ok) QFile::remove(target);
        return ok;
    };
    {
        Handle from;
        if (!openFile(from, source, SQLITE_OPEN_READONLY))
            return done(fail(error, QStringLiteral("%1: %2").arg(source, from.message())));
        // Another writer holding the file for a moment is waited for, not taken as a failure.
        sqlite3_busy_timeout(from.db, 10000);
        Handle to;
        if (!openFile(to, target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
            return done(fail(error, QStringLiteral("%1: %2").arg(target, to.message())));
        sqlite3_backup* b = sqlite3_backup_init(to.db, "main", from.db, "main");
        if (!b) return done(fail(error, to.message()));
        // All pages in one step: the source is read under one read transaction, so the copy is
        // one committed state; writers in write-ahead-log mode carry on meanwhile.
        int rc = sqlite3_backup_step(b, -1);
        for (int tries = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 100; ++tries) {
            sqlite3_sleep(100);
            rc = sqlite3_backup_step(b, -1);
        }
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) return done(fail(error, QString::fromUtf8(sqlite3_errstr(rc))));
        // One self-contained file: the copy must not need a log file beside it.
        if (sqlite3_exec(to.db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return done(fail(error, to.message()));
        if (!quickCheck(to, error)) return done(false);
    }
    return done(true);
}

int DatabaseFileVersion(const QString& path)
{
    if (!QFile::exists(path)) return -1;
    Handle h;
    if (!openFile(h, path, SQLITE_OPEN_READONLY)) return -1;
    sqlite3_busy_timeout(h.db, 5000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h.db, "PRAGMA user_version", -1, &st, nullptr) != SQLITE_OK) return -1;
    int version = -1;
    if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

}  // namespace avola

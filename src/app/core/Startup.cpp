/*
 * Opens the centre's database at start or on request, and reports every refusal as translated
 * text. OpenDatabase chooses between laying out a new centre and opening an existing one. Both
 * paths check the path with DatabasePathProblemText before touching the file. The public functions
 * record a path in the settings only after the database has opened or been created, so a failed
 * attempt leaves the configured path as it was.
 */
#include "app/core/Startup.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "data/core/KeyConflicts.h"
#include "data/core/Schema.h"

#include <QFile>
#include <QFileInfo>

namespace avola {

bool ScreenLargeEnough(int widthPixels, int heightPixels)
{
    // At 15 twips per pixel the screen must be over 600 pixels high and over 800 wide: 800x600 is
    // refused and 801x601 accepted.
    constexpr int twipsPerPixel = 15;
    return heightPixels * twipsPerPixel > 9000 && widthPixels * twipsPerPixel > 12000;
}

QString DatabasePathProblemText(const QString& path, bool mustExist)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Unreachable breaks to the shared text after the switch, which also serves any value the
    // switch does not list.
    switch (CheckDatabasePath(path, mustExist)) {
        case PathProblem::None:
            return QString();
        case PathProblem::NotConfigured:
            return Text(3104, "No database file is configured.");
        case PathProblem::FolderMissing:
            return Text(3105, "The folder %1 does not exist.").arg(folder);
        case PathProblem::FolderUnreadable:
            return Text(3106, "The folder %1 cannot be read: you have no permission to open it.").arg(folder);
        case PathProblem::FolderReadOnly:
            return Text(3107,
                        "The folder %1 is read-only: the database needs to write its journal and its copies "
                        "beside the file.")
                .arg(folder);
        case PathProblem::IsFolder:
            return Text(3108, "%1 is a folder, not a database file.").arg(path);
        case PathProblem::IsDevice:
            return Text(3109, "%1 is a device, not a database file.").arg(path);
        case PathProblem::Missing:
            return Text(3110, "The database file does not exist.");
        case PathProblem::FileUnreadable:
            return Text(3111, "You have no permission to read the database file.");
        case PathProblem::FileReadOnly:
            return Text(3112, "The database file is read-only.");
        case PathProblem::Unreachable:
            break;
    }
    return Text(3113, "The database file cannot be reached.");
}

QString KeyConflictsText(const KeyConflicts& conflicts, int lines)
{
    QStringList out;
    const auto keys = [](const QVector<qint32>& ids) {
        QStringList l;
        for (qint32 id : ids) l << QString::number(id);
        return l.join(QStringLiteral(", "));
    };
    for (const KeyConflicts::Badge& b : conflicts.badges)
        out << Text(3120, "Badge %1 is carried by the pigeons %2.")
                   .arg(b.land + b.jaar + QLatin1Char('-') + b.ring, keys(b.pigeons));
    for (const KeyConflicts::Transponder& t : conflicts.transponders)
        out << Text(3121, "Transponder code %1 is carried by the pigeons %2.").arg(t.code, keys(t.pigeons));
    for (const KeyConflicts::Representative& r : conflicts.representatives)
        out << Text(3122, "Client %1 names representative %2, who is not in the list of representatives.")
                   .arg(r.client)
                   .arg(r.missing);
    if (out.size() > lines) {
        const qsizetype more = out.size() - lines;
        out = out.mid(0, lines);
        out << Text(3123, "... and %1 more.").arg(more);
    }
    return Text(3124,
                "The database holds the same key twice, or points at rows that are missing. Nothing was "
                "changed; put these right with the version of the program that made the file:") +
           QLatin1Char('\n') + out.join(QLatin1Char('\n'));
}

namespace {

void removeDatabaseFiles(const QString& path)
{
    // Removes the file together with the journal files the database may have made beside it; a
    // file that is not there is passed over.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

// An existing centre: accepted (or refused) before anything in it changes, then upgraded.
bool openExisting(Session& session, const QString& path, QString* reason)
{
    Database& db = session.db();
    const QString problem = DatabasePathProblemText(path, true);
    if (!problem.isEmpty()) {
        if (reason) *reason = problem;
        return false;
    }
    const Database::Acceptance accept = [](Database& d) { return CentreFileRefusal(d); };
    // UpgradeSchema runs only when open succeeded with the file accepted, so a refused file is
    // never changed.
    if (db.open(path, OpenMode::MustExist, accept) && UpgradeSchema(db, session.settings().Taal)) return true;
    if (reason) {
        *reason = db.lastError();
        if (IsServerAddress(path))
            *reason = Text(5921, "The centre's database server %1 cannot be used:").arg(ShownServerAddress(path)) +
                      QLatin1Char('\n') + *reason;
        // The database is still open when it opened but could not be upgraded; key conflicts found
        // then replace the whole reason.
        if (db.isOpen()) {
            const KeyConflicts conflicts = FindKeyConflicts(db);
            if (!conflicts.empty()) *reason = KeyConflictsText(conflicts);
        }
    }
    // Closed on every failure, so a refused file is never left open in the session.
    db.close();
    return false;
}

// A new centre in a file made here and now; a file that is already there is never laid out.
bool createCentre(Session& session, const QString& path, QString* reason)
{
    Database& db = session.db();
    // A dangling link counts as existing too, so nothing is created at the place it points to.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (reason) *reason = Text(3115, "The file already exists; a new centre is made only in a new file.");
        return false;
    }
    const QString problem = DatabasePathProblemText(path, false);
    if (!problem.isEmpty()) {
        if (reason) *reason = problem;
        return false;
    }
    // createdFile must be true: a file that appeared between the check and the open is refused
    // instead of laid out. On failure only a file made by this call is removed, never one that was
    // already there.
    if (!db.open(path, OpenMode::CreateIfMissing) || !db.createdFile() || !CreateSchema(db, session.settings().Taal)) {
        if (reason) *reason = db.lastError();
        const bool made = db.createdFile();
        db.close();
        if (made) removeDatabaseFiles(path);
        return false;
    }
    return true;
}

}  // namespace

OpenOutcome OpenDatabase(Session& session, QString* reason)
{
    SettingsRecord& s = session.settings();
    // A new centre is laid out only in a file made here and now: on the first start on this
    // machine, when the default file is not there yet. A configured file, or one that exists
    // but is empty, is never laid out without being asked; nor is a server, which is no file.
    if (s.firstStart() && !IsServerAddress(s.DatabasePath) && !QFileInfo::exists(s.DatabasePath) &&
        !QFileInfo(s.DatabasePath).isSymLink()) {
        if (!createCentre(session, s.DatabasePath, reason)) return OpenOutcome::Failed;
        SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), s.DatabasePath);
        s.DatabaseConfigured = true;
        return OpenOutcome::CreatedNew;
    }
    if (!openExisting(session, s.DatabasePath, reason)) return OpenOutcome::Failed;
    // On a first start that found the default file already there, its path is recorded so later
    // starts treat it as configured.
    if (s.firstStart()) {
        SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), s.DatabasePath);
        s.DatabaseConfigured = true;
    }
    return OpenOutcome::Opened;
}

bool OpenExistingDatabase(Session& session, QString* reason)
{
    // Opens the path already in the settings and writes nothing to them.
    return openExisting(session, session.settings().DatabasePath, reason);
}

// The settings take the new path only after the centre was made.
bool CreateNewCentre(Session& session, const QString& path, QString* reason)
{
    if (!createCentre(session, path, reason)) return false;
    session.settings().DatabasePath = path;
    session.settings().DatabaseConfigured = true;
    SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), path);
    return true;
}

// The settings take the other path only after it was accepted and upgraded.
bool OpenOtherDatabase(Session& session, const QString& path, QString* reason)
{
    if (!openExisting(session, path, reason)) return false;
    session.settings().DatabasePath = path;
    session.settings().DatabaseConfigured = true;
    SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), path);
    return true;
}

}  // namespace avola

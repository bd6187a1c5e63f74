/*
 * Connects the archive code to the running program. It gathers the centre's files from the
 * settings, chooses and stores the backup folder, and runs a backup into a name made from the
 * given time. After a success it thins the folder and records the time; after a failure it records
 * the reason, all under the Backup section. AutomaticBackupDue reads that record back, and
 * SwitchToRestoredCentre points the settings at a restored centre.
 */
#include "backup/core/CentreBackup.h"

#include "data/core/Database.h"

#include "app/core/AppPaths.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "backup/core/DatabaseSnapshot.h"
#include "data/core/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace avola {

namespace {

const QString kSection = QStringLiteral("Backup");

QString programVersion()
{
    const QString v = QCoreApplication::applicationVersion();
    // Used when the application has no version set.
    return v.isEmpty() ? QStringLiteral("4.0") : v;
}

}  // namespace

QString DefaultBackupFolder()
{
    return dataPath(QStringLiteral("Backups"));
}

QString BackupFolder()
{
    // A setting that is empty or only spaces falls back to the default folder.
    const QString chosen = SettingsStore::text(kSection, QStringLiteral("Folder")).trimmed();
    return chosen.isEmpty() ? DefaultBackupFolder() : chosen;
}

bool SetBackupFolder(const QString& folder)
{
    return SettingsStore::setText(kSection, QStringLiteral("Folder"), folder.trimmed());
}

CentreSources CurrentCentreSources(const SettingsRecord& settings)
{
    CentreSources s;
    s.databasePath = settings.DatabasePath;
    s.configRecordPath = configRecordPath();
    s.settingsPath = SettingsStore::fileName();
    // The templates are taken from the folder that holds the config record.
    s.templateFolder = QFileInfo(s.configRecordPath).absolutePath();
    s.pictureFolder = settings.PicturePath;
    return s;
}

BackupRun BackUpCentre(const CentreSources& sources, const QString& folder, const QDateTime& now,
                       const BackupProgress& progress)
{
    BackupRun run;
    // Refused before any folder is made; the run keeps an empty archivePath and nothing is written
    // to the settings.
    if (IsServerAddress(sources.databasePath)) {
        // The archive holds a database file; a server's database is backed up where it lives.
        run.error = Text(5920,
                         "The centre's database is on a PostgreSQL server: back it up on the server (for example "
                         "with pg_dump). Avola's backup archive holds a database file only.");
        return run;
    }
    if (!QDir().mkpath(folder)) {
        run.error = Text(6023, "The backup folder cannot be made:") + QLatin1Char(' ') + folder;
    } else {
        // Names have one-second resolution; a second backup in the same second meets the existing
        // name, and WriteCentreArchive refuses it.
        run.archivePath = QDir(folder).filePath(BackupArchiveName(now));
        const ArchiveResult a = WriteCentreArchive(sources, run.archivePath, programVersion(), progress);
        run.ok = a.ok;
        run.cancelled = a.cancelled;
        run.error = a.error;
        run.manifest = a.manifest;
    }
    // A cancel records neither success nor failure and thins nothing.
    if (run.cancelled) return run;
    if (run.ok) {
        // Thinning runs only after a success, so the new archive is among those it weighs.
        run.thinned = ThinBackupFolder(folder);
        SettingsStore::setText(kSection, QStringLiteral("LastBackup"), now.toString(Qt::ISODate));
        SettingsStore::setText(kSection, QStringLiteral("LastFailure"), QString());
    } else {
        // Cleared so that callers see no path for an archive that does not exist.
        run.archivePath.clear();
        SettingsStore::setText(kSection, QStringLiteral("LastFailure"),
                               now.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(" - ") + run.error);
    }
    SettingsStore::sync();
    return run;
}

bool AutomaticBackupDue(const QDate& today)
{
    const QDateTime last =
        QDateTime::fromString(SettingsStore::text(kSection, QStringLiteral("LastBackup")), Qt::ISODate);
    // A missing or unreadable record makes a backup due; otherwise it is due once a day, from the
    // first call on a later date.
    return !last.isValid() || last.date() < today;
}

QString LastBackupFailure()
{
    return SettingsStore::text(kSection, QStringLiteral("LastFailure"));
}

void ClearLastBackupFailure()
{
    SettingsStore::setText(kSection, QStringLiteral("LastFailure"), QString());
}

bool DatabaseNeedsUpgrade(const QString& databasePath)
{
    const int version = DatabaseFileVersion(databasePath);
    // Versions below 1 are not counted as needing an upgrade.
    return version >= 1 && version < CurrentSchemaVersion();
}

bool SwitchToRestoredCentre(const RestoreResult& restored)
{
    if (!restored.ok) return false;
    // Stops at the first setting that fails, but the sync below still runs and the overall result
    // is false.
    bool ok = SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), restored.databasePath);
    ok = ok && SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("Root"), restored.folder);
    ok = ok && SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Foto"), restored.pictureFolder);
    return SettingsStore::sync() && ok;
}

}  // namespace avola

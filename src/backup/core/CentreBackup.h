// The backups a centre makes without thinking about them: where they go, when one is due,
// the run itself (archive, check, thinning) and the note a failed run leaves for the next
// start. The settings keep it all in section "Backup": "Folder" (empty: the data folder's
// Backups folder), "LastBackup" (when the last good archive was made, ISO local time) and
// "LastFailure" (why the last run failed; empty after a good one).
#pragma once

#include "backup/core/BackupArchive.h"
#include "backup/core/BackupThinning.h"

namespace avola {

struct SettingsRecord;

// Where archives go: the folder chosen in the settings, else <data folder>/Backups.
QString BackupFolder();
QString DefaultBackupFolder();
bool SetBackupFolder(const QString& folder);

// The centre of this machine as its settings describe it: the database, the configuration
// record and the listing templates in the "Root" folder, the settings file and the pictures.
CentreSources CurrentCentreSources(const SettingsRecord& settings);

struct BackupRun {
    bool ok = false;
    bool cancelled = false;
    QString archivePath;
    QString error;
    QStringList thinned;  // old archives removed afterwards
    BackupManifest manifest;
};

// Writes an archive of the centre into folder (made when missing), named after now, then thins
// the folder. The outcome is noted in the settings (a cancelled run notes nothing).
BackupRun BackUpCentre(const CentreSources& sources, const QString& folder,
                       const QDateTime& now = QDateTime::currentDateTime(), const BackupProgress& progress = {});

// Whether the automatic backup at closing is due: no good archive yet today.
bool AutomaticBackupDue(const QDate& today = QDate::currentDate());
// Why the last backup failed, to be told at the next start; empty when it did not.
QString LastBackupFailure();
// Forgets the failure once the user has been told.
void ClearLastBackupFailure();

// Whether the database file carries an older layout than this program's, so that opening it
// will upgrade it (and a backup should be taken first).
bool DatabaseNeedsUpgrade(const QString& databasePath);

// Points this machine's settings at a restored centre: its database, its "Root" folder
// (configuration record and templates) and its pictures.
bool SwitchToRestoredCentre(const RestoreResult& restored);

}  // namespace avola

// The backups the desktop program makes: by hand from the tools menu, automatically when the
// program closes (once a day) and before a database upgrade, each with a progress window that
// can be cancelled; and the note at start that the last backup failed.
#pragma once

#include "backup/core/CentreBackup.h"

class QWidget;

namespace avola {

class Session;

// Backs up the session's centre into the backup folder with a progress window. told: whether
// the outcome is shown in a message (an automatic run at closing tells only a failure).
BackupRun RunBackupWithProgress(Session& session, QWidget* parent, bool tellSuccess);

// At closing: a backup when none was made today. A failure is noted for the next start.
void RunClosingBackup(Session& session, QWidget* parent);

// Before the database of the settings is opened: a backup first when opening will upgrade it.
// False when the backup failed and the user chose not to go on.
bool BackUpBeforeUpgrade(Session& session, QWidget* parent);

// At start: tells the user that the last backup failed, once.
void TellLastBackupFailure(QWidget* parent);

}  // namespace avola

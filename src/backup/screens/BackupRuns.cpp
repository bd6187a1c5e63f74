/*
 * Wraps the core backup in a progress window that can be cancelled, and decides which outcome
 * reaches the user. RunBackupWithProgress is the one path for running a backup. It gives
 * BackUpCentre a callback that moves the dialog and reports a cancel, then shows the cancel or
 * failure message, and the success message only when asked. The closing and pre-upgrade entry
 * points call it only when a backup is due or an upgrade is pending. TellLastBackupFailure shows a
 * recorded failure once and then clears it.
 */
#include "backup/screens/BackupRuns.h"

#include "data/core/Database.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>

namespace avola {

namespace {

// Progress in per mille of the bytes, so that large centres fit an int.
BackupProgress progressOf(QProgressDialog& dialog)
{
    return [&dialog](qint64 done, qint64 total) {
        // For example, 3 GB done of 4 GB in all gives 750. qMin caps the value at 1000 should done
        // pass total, and a total of 0 shows 0 instead of dividing by zero.
        dialog.setValue(total > 0 ? int(qMin<qint64>(1000, done * 1000 / total)) : 0);
        // The backup runs on this thread, so events are processed here to let the dialog paint and
        // its Cancel button be clicked. Returning false asks BackUpCentre to stop.
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    };
}

}  // namespace

BackupRun RunBackupWithProgress(Session& session, QWidget* parent, bool tellSuccess)
{
    QProgressDialog dialog(Text(6060, "Backing up the centre ..."), Text(6061, "Cancel [ESC]"), 0, 1000, parent);
    dialog.setObjectName(QStringLiteral("dlgBackupProgress"));
    dialog.setWindowTitle(ManagementTitle());
    dialog.setWindowModality(Qt::ApplicationModal);
    // With a minimum duration of 0, the window appears at once instead of after Qt's default
    // delay.
    dialog.setMinimumDuration(0);
    dialog.setValue(0);
    const BackupRun run = BackUpCentre(CurrentCentreSources(session.settings()), BackupFolder(),
                                       QDateTime::currentDateTime(), progressOf(dialog));
    dialog.close();
    // A cancel is tested before failure so that it gets its own message instead of being reported
    // as an error.
    if (run.cancelled) {
        ShowMessage(Text(6062, "The backup was cancelled; no archive was kept."), MsgOk | MsgInformation,
                    ManagementTitle());
    } else if (!run.ok) {
        ShowMessage(Text(6063, "The backup failed:") + QStringLiteral("\n") + run.error, MsgOk | MsgCritical,
                    ManagementTitle());
    } else if (tellSuccess) {
        ShowMessage(
            Text(6064, "The backup was written to:") + QStringLiteral("\n") + QDir::toNativeSeparators(run.archivePath),
            MsgOk | MsgInformation, ManagementTitle());
    }
    return run;
}

void RunClosingBackup(Session& session, QWidget* parent)
{
    // A server's database is backed up on the server, not by each workstation that closes.
    if (!AutomaticBackupDue() || IsServerAddress(session.settings().DatabasePath)) return;
    RunBackupWithProgress(session, parent, false);
}

bool BackUpBeforeUpgrade(Session& session, QWidget* parent)
{
    // When no upgrade is pending, no backup is made and opening goes on.
    if (!DatabaseNeedsUpgrade(session.settings().DatabasePath)) return true;
    const BackupRun run = RunBackupWithProgress(session, parent, false);
    if (run.ok) return true;
    // The upgrade still keeps a copy of the database file itself beside it.
    return ShowMessage(Text(6065,
                            "The database must be brought up to date, but no backup could be made first. "
                            "Go on with the update ?"),
                       MsgYesNo | MsgExclamation, ManagementTitle()) == AnswerYes;
}

void TellLastBackupFailure(QWidget* parent)
{
    Q_UNUSED(parent);
    const QString failure = LastBackupFailure();
    if (failure.isEmpty()) return;
    ShowMessage(Text(6066, "The last backup failed:") + QStringLiteral("\n") + failure + QStringLiteral("\n\n") +
                    Text(6067, "Make a backup from the tools menu (main menu F7)."),
                MsgOk | MsgExclamation, ManagementTitle());
    // The failure is cleared only after it has been shown, so the next start stays quiet unless
    // another backup fails.
    ClearLastBackupFailure();
}

}  // namespace avola

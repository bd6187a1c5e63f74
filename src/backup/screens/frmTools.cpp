/*
 * Builds the tools menu and its follow-up dialogs, and runs the chosen work. frmTools only records
 * which of its four buttons was pressed, as 0 to 3 in the session's exchange value, and then
 * accepts. Once the menu has closed, RunToolsMenu reads that value and dispatches to the backup,
 * the restore, the database check or the folder choice. frmRestore gathers an archive and a target
 * folder, filling the folder from SuggestedRestoreFolder. RestoreBackup then restores with a
 * progress window and hands a success to OfferSwitch. CheckDatabaseNow runs the check under a wait
 * cursor and shows its lines in frmCheckReport.
 */
#include "backup/screens/frmTools.h"

#include "app/core/AppPaths.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "backup/core/CentreBackup.h"
#include "backup/core/DatabaseCheck.h"
#include "backup/screens/BackupRuns.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

namespace {

// autoDefault is turned off so that a focused button does not become the dialog's default for
// Return. The dialogs bind their keys through setKeyTable instead.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmTools::frmTools(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmTools"));
    setWindowTitle(Text(6070, "Tools"));
    const QString captions[] = {Text(6071, "Back Up Now [F2]"), Text(6072, "Restore a Backup [F3]"),
                                Text(6073, "Check the Database [F4]"), Text(6092, "Backup Folder [F5]")};
    const char* names[] = {"cmdBackup", "cmdRestore", "cmdCheck", "cmdBackupFolder"};
    auto* layout = new QVBoxLayout(this);
    // The loop index is the choice itself. captions, names, the key table and the switch in
    // RunToolsMenu all follow the same 0-3 order, so reordering one without the others would run
    // the wrong work.
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(captions[i], names[i], this);
        b->setMinimumSize(320, 40);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The choice is stored before accept() so that RunToolsMenu finds it once exec()
            // returns.
            this->session().exchange().Value = i;
            accept();
        });
        layout->addWidget(b);
        // The buttons are kept so the key table, showEvent and choiceButton can reach them by
        // index.
        m_choices[size_t(i)] = b;
    }
    // Where the backups go is worth seeing before one is made: a centre that keeps them on
    // another disk wants to be sure that disk is the one in use.
    layout->addWidget(new QLabel(Text(6093, "Backups are kept in:"), this));
    m_folderNote = new QLineEdit(QDir::toNativeSeparators(BackupFolder()), this);
    m_folderNote->setObjectName(QStringLiteral("txtBackupFolder"));
    m_folderNote->setReadOnly(true);
    // The field is read-only and takes no focus, so tabbing skips it. It shows the folder as it
    // was when the menu was built.
    m_folderNote->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_folderNote);
    QPushButton* cancel = button(Text(6061, "Cancel [ESC]"), "cmdCancel", this);
    cancel->setMinimumSize(320, 40);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    // Each key is bound to the same button object as its click, so F2-F5 run exactly what clicking
    // would.
    setKeyTable({{Qt::Key_F2, m_choices[0]},
                 {Qt::Key_F3, m_choices[1]},
                 {Qt::Key_F4, m_choices[2]},
                 {Qt::Key_F5, m_choices[3]},
                 {Qt::Key_Escape, cancel}});
}

void frmTools::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // Focus moves to the first choice only after the base class has handled the show, so the menu
    // opens on Back Up Now.
    m_choices[0]->setFocus();
}

frmRestore::frmRestore(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(Text(6074, "Restore a Backup"));
    auto* grid = new QGridLayout;
    m_archive = new QLineEdit(this);
    m_archive->setObjectName(QStringLiteral("txtArchive"));
    m_archive->setMinimumWidth(420);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("txtFolder"));
    QPushButton* pickArchive = button(Text(6075, "Browse [F2]"), "cmdBrowseArchive", this);
    QPushButton* pickFolder = button(Text(6076, "Browse [F3]"), "cmdBrowseFolder", this);
    grid->addWidget(new QLabel(Text(6077, "Archive :"), this), 0, 0);
    grid->addWidget(m_archive, 0, 1);
    grid->addWidget(pickArchive, 0, 2);
    grid->addWidget(new QLabel(Text(6078, "Restore into the new folder :"), this), 1, 0);
    grid->addWidget(m_folder, 1, 1);
    grid->addWidget(pickFolder, 1, 2);
    auto* note =
        new QLabel(Text(6079, "The centre in use is not changed: the backup is restored into a new folder."), this);
    note->setWordWrap(true);
    QPushButton* restore = button(Text(6080, "Restore [F10]"), "cmdRestore", this);
    QPushButton* cancel = button(Text(6061, "Cancel [ESC]"), "cmdCancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restore);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(pickArchive, &QPushButton::clicked, this, &frmRestore::browseArchive);
    connect(pickFolder, &QPushButton::clicked, this, &frmRestore::browseFolder);
    connect(restore, &QPushButton::clicked, this, &frmRestore::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished fires on Return or when the field loses focus. The folder is filled only
    // while it is still empty, so a folder the user typed is never replaced.
    connect(m_archive, &QLineEdit::editingFinished, this, [this] {
        if (m_folder->text().trimmed().isEmpty() && !archive().isEmpty())
            m_folder->setText(QDir::toNativeSeparators(SuggestedRestoreFolder(archive())));
    });
    setKeyTable(
        {{Qt::Key_F2, pickArchive}, {Qt::Key_F3, pickFolder}, {Qt::Key_F10, restore}, {Qt::Key_Escape, cancel}});
    m_archive->setFocus();
}

QString frmRestore::archive() const
{
    // The path is trimmed and converted from native separators, so callers get forward slashes
    // whether the user typed it or picked it with Browse.
    return QDir::fromNativeSeparators(m_archive->text().trimmed());
}

QString frmRestore::folder() const
{
    return QDir::fromNativeSeparators(m_folder->text().trimmed());
}

void frmRestore::browseArchive()
{
    const QString chosen = QFileDialog::getOpenFileName(this, Text(6074, "Restore a Backup"), BackupFolder(),
                                                        Text(6081, "Avola backups") + QStringLiteral(" (*.tar.gz);;*"));
    if (chosen.isEmpty()) return;
    m_archive->setText(QDir::toNativeSeparators(chosen));
    // This follows the same rule as the editingFinished handler: a suggestion only into an empty
    // folder field.
    if (m_folder->text().trimmed().isEmpty())
        m_folder->setText(QDir::toNativeSeparators(SuggestedRestoreFolder(chosen)));
    m_folder->setFocus();
}

void frmRestore::browseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, Text(6078, "Restore into the new folder :"),
                                                             QFileInfo(folder()).absolutePath());
    if (!chosen.isEmpty()) m_folder->setText(QDir::toNativeSeparators(chosen));
}

void frmRestore::confirm()
{
    // Only checks that both fields are filled. Neither path is checked for existence here.
    if (archive().isEmpty()) {
        ShowMessage(Text(6082, "Choose the archive to restore."), MsgOk | MsgExclamation, ManagementTitle());
        m_archive->setFocus();
        return;
    }
    if (folder().isEmpty()) {
        ShowMessage(Text(6083, "Choose the new folder to restore into."), MsgOk | MsgExclamation, ManagementTitle());
        m_folder->setFocus();
        return;
    }
    accept();
}

frmCheckReport::frmCheckReport(Session& session, const QStringList& lines, QWidget* parent)
    : ModalDialog(session, parent)
{
    // The report is built before this dialog opens; the dialog only shows the finished lines and
    // never re-runs the check.
    setObjectName(QStringLiteral("frmCheckReport"));
    setWindowTitle(Text(6084, "Database Check"));
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("txtReport"));
    m_report->setReadOnly(true);
    m_report->setPlainText(lines.join(QLatin1Char('\n')));
    m_report->setMinimumSize(560, 260);
    QPushButton* close = button(Text(6085, "Close [ESC]"), "cmdClose", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_report, 1);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setKeyTable({{Qt::Key_Escape, close}});
    resize(640, 360);
}

// For example, an archive named backup1.tar.gz gives <data folder>/Restored/backup1. If that
// exists, backup1-2 is tried, then backup1-3, and so on until a name is free.
QString SuggestedRestoreFolder(const QString& archive)
{
    QString base = QFileInfo(archive).fileName();
    base.remove(QStringLiteral(".tar.gz"));
    const QString parent = QDir(dataFolder()).filePath(QStringLiteral("Restored"));
    QString candidate = QDir(parent).filePath(base);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QDir(parent).filePath(base + QStringLiteral("-%1").arg(n));
    return candidate;
}

void RunToolsMenu(Session& session, QWidget* parent)
{
    // The result is reset before the menu opens, so leaving the menu with Escape or the window's
    // close button cannot pass on a confirmation left by an earlier dialog.
    session.dialogResult() = DialogCancelled;
    {
        // The menu is built in an inner block so that it is destroyed before the chosen work opens
        // its own windows.
        frmTools menu(session, parent);
        menu.exec();
    }
    if (session.dialogResult() != DialogConfirmed) return;
    // These case numbers are the button indexes from the frmTools constructor.
    switch (session.exchange().Value.toInt()) {
        case 0:
            BackUpNow(session, parent);
            break;
        case 1:
            RestoreBackup(session, parent);
            break;
        case 2:
            CheckDatabaseNow(session, parent);
            break;
        case 3:
            ChooseBackupFolder(parent);
            break;
        default:
            break;
    }
}

void ChooseBackupFolder(QWidget* parent)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, Text(6092, "Backup Folder [F5]"), BackupFolder());
    if (chosen.isEmpty()) return;
    // A folder that cannot be written to would only show itself at the next backup, when
    // the centre counts on it; try it now.
    if (!QFileInfo(chosen).isWritable() || !SetBackupFolder(chosen)) {
        ShowMessage(
            Text(6094, "The backup folder cannot be used:") + QLatin1Char('\n') + QDir::toNativeSeparators(chosen),
            MsgOk | MsgExclamation, ManagementTitle());
        return;
    }
    ShowMessage(Text(6093, "Backups are kept in:") + QLatin1Char('\n') + QDir::toNativeSeparators(chosen),
                MsgOk | MsgInformation, ManagementTitle());
}

void BackUpNow(Session& session, QWidget* parent)
{
    RunBackupWithProgress(session, parent, true);
}

void OfferSwitch(const RestoreResult& r)
{
    QString text =
        Text(6086, "The backup was restored into:") + QStringLiteral("\n") + QDir::toNativeSeparators(r.folder);
    if (!r.problems.isEmpty())
        text += QStringLiteral("\n\n") + Text(6087, "The check of the restored data found:") + QStringLiteral("\n") +
                r.problems.join(QLatin1Char('\n'));
    text += QStringLiteral("\n\n") + Text(6088, "Use the restored centre from the next start of Avola ?");
    // Any answer other than Yes leaves the settings alone. The restored folder stays on disk
    // either way.
    if (ShowMessage(text, MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) return;
    if (SwitchToRestoredCentre(r))
        ShowMessage(Text(6089, "Avola will open the restored centre when it starts again."), MsgOk | MsgInformation,
                    ManagementTitle());
    else
        ShowMessage(Text(6047, "The settings could not be pointed at the restored centre."), MsgOk | MsgCritical,
                    ManagementTitle());
}

void RestoreBackup(Session& session, QWidget* parent)
{
    QString archive, folder;
    {
        frmRestore dialog(session, parent);
        dialog.exec();
        // The fields are read inside the block, while the dialog still exists.
        if (session.dialogResult() != DialogConfirmed) return;
        archive = dialog.archive();
        folder = dialog.folder();
    }
    QProgressDialog progress(Text(6090, "Checking and restoring the backup ..."), Text(6061, "Cancel [ESC]"), 0, 1000,
                             parent);
    progress.setObjectName(QStringLiteral("dlgRestoreProgress"));
    progress.setWindowTitle(ManagementTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    const RestoreResult r =
        RestoreCentreArchive(archive, folder, session.settings().Taal, [&](qint64 done, qint64 total) {
            // This uses the same per-mille progress as a backup: 0 for an empty total, capped at
            // 1000.
            progress.setValue(total > 0 ? int(qMin<qint64>(1000, done * 1000 / total)) : 0);
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.close();
    // On failure only the error is shown, and OfferSwitch is not reached.
    if (!r.ok) {
        ShowMessage(Text(6091, "The backup was not restored:") + QStringLiteral("\n") + r.error, MsgOk | MsgCritical,
                    ManagementTitle());
        return;
    }
    OfferSwitch(r);
}

void CheckDatabaseNow(Session& session, QWidget* parent)
{
    // The check runs on this thread with no progress window, so a wait cursor marks the pause. The
    // cursor is restored before the report opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // This checks the session's open database, not a file, so a server centre is checked too.
    const DatabaseCheckReport report = CheckCentreDatabase(session.db());
    QApplication::restoreOverrideCursor();
    frmCheckReport dialog(session, report.lines, parent);
    dialog.exec();
}

}  // namespace avola

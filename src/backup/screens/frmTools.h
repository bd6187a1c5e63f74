// The tools menu (main menu F7): back up now, restore a backup into a new folder, check the
// database, choose where backups go. The menu returns the choice in Exchange.Value (0-3) with DialogResult 0, and
// RunToolsMenu runs it.
#pragma once

#include "app/screens/ModalDialog.h"

#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace avola {

struct RestoreResult;

class frmTools : public ModalDialog {
    Q_OBJECT
public:
    explicit frmTools(Session& session, QWidget* parent = nullptr);
    QPushButton* choiceButton(int index) const { return m_choices[size_t(index)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QPushButton*, 4> m_choices{};
    QLineEdit* m_folderNote = nullptr;
};

// Asks for the archive and the new folder to restore it into.
class frmRestore : public ModalDialog {
    Q_OBJECT
public:
    explicit frmRestore(Session& session, QWidget* parent = nullptr);
    QString archive() const;
    QString folder() const;
    QLineEdit* archiveField() const { return m_archive; }
    QLineEdit* folderField() const { return m_folder; }

private:
    void browseArchive();
    void browseFolder();
    void confirm();

    QLineEdit* m_archive = nullptr;
    QLineEdit* m_folder = nullptr;
};

// Shows the database check's report.
class frmCheckReport : public ModalDialog {
    Q_OBJECT
public:
    frmCheckReport(Session& session, const QStringList& lines, QWidget* parent = nullptr);
    QPlainTextEdit* report() const { return m_report; }

private:
    QPlainTextEdit* m_report = nullptr;
};

// The menu and its four pieces of work.
void RunToolsMenu(Session& session, QWidget* parent);
void BackUpNow(Session& session, QWidget* parent);
void RestoreBackup(Session& session, QWidget* parent);
void CheckDatabaseNow(Session& session, QWidget* parent);
// Lets the user pick the folder backups go to (kept in the settings of this workstation).
void ChooseBackupFolder(QWidget* parent);

// Where a restore of the archive is offered to go: a new folder beside the data folder's
// centre, named after the archive.
QString SuggestedRestoreFolder(const QString& archive);

// After a restore: the message, and the offer to switch this machine to the restored centre.
void OfferSwitch(const RestoreResult& restored);

}  // namespace avola

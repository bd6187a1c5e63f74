// The status letters from the screens: the print menu's Mail Status, Document Status and
// Selective Status, the run's window (progress, owner n of m, Stop, then the account of every
// letter), the mail password asked for when the keyring has none or the server refused it, and
// the town and signatories the letters are signed with.
#pragma once

#include "app/screens/ModalDialog.h"
#include "mailing/core/StatusLetterRun.h"

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace avola {

class GridModel;
class MaskedEdit;

// The print menu's choices, each complete with its question (or its client picker):
// "Mail Status [8]": every owner with an e-mail address gets his letter by mail;
void MailStatusLetters(Session& session, QWidget* parent);
// "Document Status [9]": every owner without one gets it on the document printer;
void PrintStatusLetters(Session& session, QWidget* parent);
// "Selective Status [0]": the printed letter of one client chosen from the client list.
void PrintSelectiveStatusLetter(Session& session, QWidget* parent);

// Runs the letters of the job in the run window (checks first that the mail server is set up
// and the document printer is there, as the letters need). Without a question.
void RunStatusLetters(Session& session, QWidget* parent, const StatusLetterJob& job);

// The town and signatories of the letters. True when saved.
bool EditLetterSettings(Session& session, QWidget* parent);
// Asks for the mail account's password; again: the server refused the last one. No value when
// the user cancelled. The password is handed back directly, never through Exchange.
std::optional<QString> AskMailPassword(Session& session, QWidget* parent, const SmtpAccount& account, bool again);

// The mail password this session knows for the account (the keyring, or what was typed
// earlier), and keeping one the server accepted.
QString StoredMailPassword(Session& session, const SmtpAccount& account);
void KeepMailPassword(Session& session, const SmtpAccount& account, const QString& password);

// The run window: owner n of m while the letters go out (Stop ends the run after the current
// letter), then every owner with how his letter went and why one failed, and the totals.
class frmStatusLetters : public ModalDialog {
    Q_OBJECT
public:
    // The run is prepared (transport, printer, prompt set); the window runs it when it shows.
    frmStatusLetters(Session& session, std::unique_ptr<StatusLetterRun> run, std::unique_ptr<MailTransport> transport,
                     const QString& route, QWidget* parent = nullptr);
    ~frmStatusLetters() override;

    const StatusLetterRun& run() const { return *m_run; }
    bool running() const { return m_running; }
    QString progressText() const;
    QString summaryText() const;
    GridModel* model() const { return m_model; }

    // "Stop [ESC]" while the letters go out, "Close [ESC]" once they are done.
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void escape();
    void nextLetter();
    void finish();
    void showRows();

    std::unique_ptr<MailTransport> m_transport;
    std::unique_ptr<StatusLetterRun> m_run;
    bool m_started = false;
    bool m_running = false;
    bool m_stopRequested = false;
    QLabel* m_progress = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_summary = nullptr;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

class frmMailLogon : public ModalDialog {
    Q_OBJECT
public:
    frmMailLogon(Session& session, const SmtpAccount& account, bool again, QWidget* parent = nullptr);
    QString password() const;

    QLineEdit* txtPassword = nullptr;

protected:
    void enterPressed(QWidget* field) override;
    void showEvent(QShowEvent* event) override;
};

class frmLetterSettings : public ModalDialog {
    Q_OBJECT
public:
    explicit frmLetterSettings(Session& session, QWidget* parent = nullptr);

    MaskedEdit* txtTown = nullptr;
    MaskedEdit* txtSignatory1 = nullptr;
    MaskedEdit* txtSignatory2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();
};

}  // namespace avola

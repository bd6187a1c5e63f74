/*
 * Handles the mail server password for sending status letters, and the dialog for the town and
 * signatories that date and sign those letters. Passwords are looked up per account: first in an
 * in-memory table filled by KeepMailPassword, then through ReadMailPassword from the session's
 * secrets. AskMailPassword shows frmMailLogon, whose again flag switches to the refused-password
 * prompt. frmLetterSettings reads the current settings from the session's config and writes all
 * three fields back on Save.
 */
#include "app/core/MailSettings.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "mailing/screens/StatusLetterScreens.h"
#include "pigeons/screens/FormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

namespace {

// Stretch first, so the buttons sit at the right in the order given.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Until the keyring is wired in, a password the server accepted is kept in this program's
// memory only, per account, so that it is asked once a session and never written anywhere.
QHash<QString, QString>& sessionPasswords()
{
    // A function-local static is created on first use and lives until the program ends, so every
    // call shares one table.
    static QHash<QString, QString> passwords;
    return passwords;
}

QString accountKey(const SmtpAccount& account)
{
    // The server is lower-cased so names differing only in case share one entry, while user name
    // and port must match exactly; the key has the form user@server:port.
    return account.User + QLatin1Char('@') + account.Server.toLower() + QLatin1Char(':') +
           QString::number(account.Port);
}

}  // namespace

QString StoredMailPassword(Session& session, const SmtpAccount& account)
{
    // A password typed in this session wins; otherwise the one the configuration screen kept
    // in the keyring for this user and server.
    const QString typed = sessionPasswords().value(accountKey(account));
    // With no user name the secrets are not read, and the empty typed value is returned.
    if (!typed.isEmpty() || account.User.isEmpty()) return typed;
    // A MailSettings carrying only this account's server and user is handed to ReadMailPassword
    // for the lookup.
    MailSettings settings;
    settings.Server = account.Server;
    settings.User = account.User;
    return ReadMailPassword(session.secrets(), settings);
}

void KeepMailPassword(Session& session, const SmtpAccount& account, const QString& password)
{
    Q_UNUSED(session);
    // Nothing is kept without a user name or a password.
    if (account.User.isEmpty() || password.isEmpty()) return;
    sessionPasswords().insert(accountKey(account), password);
}

std::optional<QString> AskMailPassword(Session& session, QWidget* parent, const SmtpAccount& account, bool again)
{
    frmMailLogon logon(session, account, again, parent);
    // Cancel and an empty password both give no value, so a blank password never comes back from
    // this dialog.
    if (logon.exec() != QDialog::Accepted || logon.password().isEmpty()) return std::nullopt;
    return logon.password();
}

bool EditLetterSettings(Session& session, QWidget* parent)
{
    frmLetterSettings dialog(session, parent);
    dialog.exec();
    // The outcome is read from the session's dialog result, not from exec's return value.
    return session.dialogResult() == DialogConfirmed;
}

frmMailLogon::frmMailLogon(Session& session, const SmtpAccount& account, bool again, QWidget* parent)
    : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmMailLogon"));
    setWindowTitle(Text(5793, "Mail Password"));
    const QString server = account.Server.trimmed();
    const QString user = account.User.trimmed();
    // again picks the prompt saying the server refused the password; both prompts name the trimmed
    // server and user.
    auto* prompt = MakeLabel(again ? Text(5795,
                                          "The mail server %1 refused the password. Type the password of %2 "
                                          "again.")
                                         .arg(server, user)
                                   : Text(5794, "The mail server %1 asks for the password of %2.").arg(server, user),
                             "lblPrompt", this);
    prompt->setWordWrap(true);
    // A plain field: a password keeps every character as typed (no mask turns a quote into an
    // accent), and is never shown.
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(128);
    auto* ok = MakeButton(Text(5797, "Sign On [F10]"), "cmdOK", this);
    auto* cancel = MakeButton(Text(5798, "Cancel [ESC]"), "cmdCancel", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(Text(5796, "Password "), "lblPassword", this));
    row->addWidget(txtPassword, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(row);
    layout->addLayout(buttonRow({ok, cancel}));
    setMinimumWidth(440);
    setKeyTable({{Qt::Key_F10, ok}, {Qt::Key_Escape, cancel}});
}

QString frmMailLogon::password() const
{
    return txtPassword->text();
}

void frmMailLogon::enterPressed(QWidget*)
{
    // Enter accepts with whatever is typed; AskMailPassword treats an empty password as cancelled.
    accept();
}

void frmMailLogon::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    txtPassword->setFocus();
}

frmLetterSettings::frmLetterSettings(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmLetterSettings"));
    setWindowTitle(Text(5860, "Letter Settings"));
    const LetterSettings current = ReadLetterSettings(session.config());
    txtTown = MakeField(session, QString(), 40, "txtTown", this);
    txtTown->setText(current.Town);
    txtSignatory1 = MakeField(session, QString(), 50, "txtSignatory1", this);
    txtSignatory1->setText(current.Signatory1);
    txtSignatory2 = MakeField(session, QString(), 50, "txtSignatory2", this);
    txtSignatory2->setText(current.Signatory2);
    auto* save = MakeButton(Text(5865, "Save [F10]"), "cmdSave", this);
    auto* cancel = MakeButton(Text(5798, "Cancel [ESC]"), "cmdCancel", this);
    connect(save, &QPushButton::clicked, this, &frmLetterSettings::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* intro = MakeLabel(Text(5861, "The status letters are dated from this town and signed by:"), "lblIntro", this);
    intro->setWordWrap(true);
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(Text(5862, "Town "), "lblTown", this), 0, 0);
    fields->addWidget(txtTown, 0, 1);
    fields->addWidget(MakeLabel(Text(5863, "Signatory 1 "), "lblSignatory1", this), 1, 0);
    fields->addWidget(txtSignatory1, 1, 1);
    fields->addWidget(MakeLabel(Text(5864, "Signatory 2 "), "lblSignatory2", this), 2, 0);
    fields->addWidget(txtSignatory2, 2, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addLayout(buttonRow({save, cancel}));
    setMinimumWidth(480);
    setKeyTable({{Qt::Key_F10, save}, {Qt::Key_Escape, cancel}});
}

void frmLetterSettings::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    txtTown->setFocus();
}

void frmLetterSettings::save()
{
    // The three texts are written as typed, untrimmed, and only then is the dialog accepted.
    WriteLetterSettings({txtTown->text(), txtSignatory1->text(), txtSignatory2->text()});
    accept();
}

}  // namespace avola

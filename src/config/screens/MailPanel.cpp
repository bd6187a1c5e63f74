/*
 * Builds the mail account form and moves MailSettings in and out of it. show fills the fields and
 * remembers the shown account, values reads them back, and invalidField checks the port and sender
 * before a save. storePassword then writes a typed password to the session's SecretStore under the
 * key of the account as saved. The security list and the port field are coupled by a handler that
 * rewrites a port still holding a default, and the keyring is asked only once, on the first
 * refreshKeyringNote.
 */
#include "config/screens/MailPanel.h"

#include "app/core/SecretStore.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace avola {

MailPanel::MailPanel(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    auto* box = new QGroupBox(Text(4043, " Mail "), this);
    auto* grid = new QGridLayout(box);
    const auto field = [&](const QString& mask, int length, const char* name) {
        auto* f = new MaskedEdit(session, mask, box);
        f->setObjectName(QLatin1String(name));
        f->setMaxLength(length);
        return f;
    };
    m_server = field(QString(), 100, "txtServer");
    m_port = field(QStringLiteral("/N "), 5, "txtPort");
    m_port->setMaximumWidth(80);
    m_security = new QComboBox(box);
    m_security->setObjectName(QStringLiteral("cboSecurity"));
    // The item order must match MailSecurity, because show and values cast the index to it
    // directly: None, StartTls and ImplicitTls sit at 0, 1 and 2.
    m_security->addItems({Text(4047, "None"), Text(4048, "STARTTLS"), Text(4049, "SSL/TLS")});
    m_user = field(QString(), 100, "txtUser");
    // The password is typed as it is: no mask, no apostrophe rule, never shown.
    m_password = new QLineEdit(box);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(200);
    m_sender = field(QStringLiteral("/EMAIL "), 100, "txtSender");
    m_keyringNote = new QLabel(box);
    m_keyringNote->setObjectName(QStringLiteral("lblKeyring"));
    m_keyringNote->setWordWrap(true);

    int row = 0;
    // Each call puts a buddy label in column 0 and the widget in column 1 of the next row, so the
    // order of the calls below is the order on screen.
    const auto add = [&](const QString& caption, QWidget* w) {
        auto* label = new QLabel(caption, box);
        label->setBuddy(w);
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row++, 1);
    };
    add(Text(4044, "Server "), m_server);
    add(Text(4045, "Port "), m_port);
    add(Text(4046, "Security "), m_security);
    add(Text(4050, "User name "), m_user);
    add(Text(4051, "Password "), m_password);
    // The keyring note takes its own row under the password, in column 1 only, so it lines up with
    // the fields and has no caption.
    grid->addWidget(m_keyringNote, row++, 1);
    add(Text(4052, "Sender address "), m_sender);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);

    // A port still at the usual value of the old choice follows the new choice.
    connect(m_security, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The port is replaced when it is blank or equals the default of any of the three kinds,
        // not only the previous one; a port that matches none of the defaults stays as typed, and
        // qBound turns an index of -1 into 0.
        static const MailSecurity kinds[] = {MailSecurity::None, MailSecurity::StartTls, MailSecurity::ImplicitTls};
        const int typed = m_port->text().toInt();
        for (MailSecurity k : kinds)
            if (typed == DefaultMailPort(k) || m_port->text().trimmed().isEmpty()) {
                m_port->setText(QString::number(DefaultMailPort(kinds[qBound(0, index, 2)])));
                break;
            }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch(1);
}

void MailPanel::show(const MailSettings& s)
{
    m_shown = s;
    m_server->setText(s.Server);
    // Signals are blocked so the port handler does not rewrite the previous account's port text;
    // the stored port is set right after.
    m_security->blockSignals(true);
    m_security->setCurrentIndex(int(s.Security));
    m_security->blockSignals(false);
    m_port->setText(QString::number(s.Port));
    m_user->setText(s.User);
    m_sender->setText(s.Sender);
    // The field is always emptied, so a stored password is never put back in it, and storePassword
    // reads an empty field as keeping the stored one.
    m_password->clear();
}

MailSettings MailPanel::values() const
{
    MailSettings s;
    s.Server = m_server->text().trimmed();
    s.Security = MailSecurity(qBound(0, m_security->currentIndex(), 2));
    const int port = m_port->text().trimmed().toInt();
    // A port of 0, blank or not a number falls back to the default of the chosen security; for
    // example an empty field with SSL/TLS chosen yields DefaultMailPort(ImplicitTls).
    s.Port = port > 0 ? port : DefaultMailPort(s.Security);
    s.User = m_user->text().trimmed();
    s.Sender = m_sender->text().trimmed();
    return s;
}

QWidget* MailPanel::invalidField(QString* message) const
{
    const QString port = m_port->text().trimmed();
    // Blank passes because values supplies the default, while text that toInt cannot read gives 0
    // and is rejected just like 0 or 70000.
    if (!port.isEmpty() && (port.toInt() < 1 || port.toInt() > 65535)) {
        *message = Text(4064, "Invalid port: enter a number from 1 to 65535.");
        return m_port;
    }
    const QString sender = m_sender->text().trimmed();
    if (!sender.isEmpty() && !LooksLikeMailAddress(sender)) {
        *message = Text(4065, "Invalid sender address: enter it as name@example.com.");
        return m_sender;
    }
    return nullptr;
}

QString MailPanel::storePassword(const MailSettings& saved)
{
    SecretStore& secrets = m_session.secrets();
    const QString oldKey = MailPasswordKey(m_shown);
    const QString newKey = MailPasswordKey(saved);
    QString password = m_password->text();
    if (password.isEmpty()) {
        // Nothing typed: the account keeps its password, also under a new user or server.
        if (oldKey == newKey) return QString();
        // With nothing typed but a changed account, the old password is moved to the new key; if
        // the old key holds nothing, nothing is written.
        password = secrets.read(oldKey);
        if (password.isEmpty()) return QString();
    }
    const SecretStore::Kept kept = secrets.write(newKey, password);
    // The typed text is cleared after every write attempt; on Failed, m_shown stays at the old
    // account and the old key is not removed, so the previous password stays under its key.
    m_password->clear();
    if (kept == SecretStore::Kept::Failed)
        return Text(4068, "The password could not be stored in the keyring:") + QStringLiteral("\n") +
               secrets.lastError();
    if (oldKey != newKey) secrets.remove(oldKey);
    // From here the saved account is the one the next call compares keys against.
    m_shown = saved;
    if (kept == SecretStore::Kept::SessionOnly)
        return Text(4069, "No keyring is available: the mail password is kept only until the program closes.");
    return QString();
}

QWidget* MailPanel::firstField() const
{
    return m_server;
}

void MailPanel::refreshKeyringNote()
{
    // The flag makes the keyring check and the note's text happen once per panel, on the first
    // showMail; later calls keep the first answer.
    if (m_askedKeyring) return;
    m_askedKeyring = true;
    const bool keyring = m_session.secrets().keyringAvailable();
    m_keyringNote->setText(keyring ? Text(4054,
                                          "The password is kept in the desktop's keyring; leave the field empty "
                                          "to keep the stored one.")
                                   : Text(4055,
                                          "No keyring is available on this computer: the password is kept "
                                          "only until the program closes."));
}

}  // namespace avola

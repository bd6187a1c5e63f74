// The mail panel of the system configuration: the SMTP account the status letters are sent
// through. The password field never shows the stored password: left empty it keeps it, typed
// in it replaces it in the keyring (or, without a keyring, in this session's memory).
#pragma once

#include "app/core/MailSettings.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace avola {

class MaskedEdit;
class Session;

class MailPanel : public QWidget {
    Q_OBJECT
public:
    MailPanel(Session& session, QWidget* parent = nullptr);

    void show(const MailSettings& settings);
    MailSettings values() const;
    // The first field that cannot be stored (port, sender address), or null.
    QWidget* invalidField(QString* message) const;
    // Keeps a newly typed password for the account as saved; the message to show, if any.
    QString storePassword(const MailSettings& saved);

    QWidget* firstField() const;
    QLineEdit* passwordField() const { return m_password; }
    // Asks the keyring once and tells the user where the password is kept.
    void refreshKeyringNote();

private:
    Session& m_session;
    MailSettings m_shown;
    bool m_askedKeyring = false;
    MaskedEdit* m_server = nullptr;
    MaskedEdit* m_port = nullptr;
    QComboBox* m_security = nullptr;
    MaskedEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    MaskedEdit* m_sender = nullptr;
    QLabel* m_keyringNote = nullptr;
};

}  // namespace avola

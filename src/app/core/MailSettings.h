// How the centre sends mail (the status letters go out by SMTP): the server, its port and the
// kind of encryption, the account's user name and the sender's address, kept per machine in
// the settings section "Mail". The password is never kept there: it lives in the desktop's
// keyring (SecretStore), under a key named after the account.
#pragma once

#include <QString>

namespace avola {

class SecretStore;

enum class MailSecurity {
    None = 0,         // plain SMTP (a relay inside the centre's own network)
    StartTls = 1,     // SMTP that switches to TLS before signing on (port 587)
    ImplicitTls = 2,  // SMTP over TLS from the first byte (port 465)
};

struct MailSettings {
    QString Server;
    int Port = 587;
    MailSecurity Security = MailSecurity::StartTls;
    QString User;
    QString Sender;  // the address the letters come from

    bool operator==(const MailSettings&) const = default;
};

// The usual port of each kind of connection: 25, 587, 465.
int DefaultMailPort(MailSecurity security);
// The settings text of a kind of connection ("None", "STARTTLS", "TLS") and back; an unknown
// text reads as STARTTLS.
QString MailSecurityKey(MailSecurity security);
MailSecurity MailSecurityFromKey(const QString& key);

// Section "Mail": "Server", "Port", "Security", "User", "Sender".
MailSettings ReadMailSettings();
void WriteMailSettings(const MailSettings& settings);

// The keyring entry of the account's password: one per user and server, so that changing
// server never offers one server's password to another.
QString MailPasswordKey(const MailSettings& settings);
// The account's password from the keyring (or this session's memory); empty when none.
QString ReadMailPassword(SecretStore& secrets, const MailSettings& settings);

// A plausible mail address: one "@" with text on both sides, a dot in the domain, no spaces.
bool LooksLikeMailAddress(const QString& address);

}  // namespace avola

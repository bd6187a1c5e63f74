/*
 * Maps the mail settings to and from the "Mail" settings section and names the keyring entry of
 * the password. Reading trims texts and repairs a missing or out-of-range port from the security
 * kind; writing stores the security as its key text and syncs at once. The password is looked up
 * through SecretStore under a key built from user and server.
 */
#include "app/core/MailSettings.h"

#include "app/core/SecretStore.h"
#include "app/core/Settings.h"

#include <QRegularExpression>

namespace avola {

namespace {
const QString kSection = QStringLiteral("Mail");
}

int DefaultMailPort(MailSecurity security)
{
    switch (security) {
        case MailSecurity::None:
            return 25;
        case MailSecurity::StartTls:
            return 587;
        case MailSecurity::ImplicitTls:
            return 465;
    }
    // Reached only for a value outside the three enumerators; it falls back to the STARTTLS port.
    return 587;
}

QString MailSecurityKey(MailSecurity security)
{
    switch (security) {
        case MailSecurity::None:
            return QStringLiteral("None");
        case MailSecurity::StartTls:
            return QStringLiteral("STARTTLS");
        case MailSecurity::ImplicitTls:
            return QStringLiteral("TLS");
    }
    return QStringLiteral("STARTTLS");
}

MailSecurity MailSecurityFromKey(const QString& key)
{
    const QString k = key.trimmed();
    if (k.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0) return MailSecurity::None;
    if (k.compare(QLatin1String("TLS"), Qt::CaseInsensitive) == 0) return MailSecurity::ImplicitTls;
    // "STARTTLS", an empty text and any unknown text all read as StartTls.
    return MailSecurity::StartTls;
}

MailSettings ReadMailSettings()
{
    MailSettings m;
    m.Server = SettingsStore::text(kSection, QStringLiteral("Server")).trimmed();
    m.Security = MailSecurityFromKey(SettingsStore::text(kSection, QStringLiteral("Security")));
    bool ok = false;
    const int port = SettingsStore::text(kSection, QStringLiteral("Port")).trimmed().toInt(&ok);
    // A port of "0", "70000" or "abc" falls back to the security's default, e.g. 465 for "TLS".
    m.Port = ok && port > 0 && port <= 65535 ? port : DefaultMailPort(m.Security);
    m.User = SettingsStore::text(kSection, QStringLiteral("User")).trimmed();
    m.Sender = SettingsStore::text(kSection, QStringLiteral("Sender")).trimmed();
    return m;
}

void WriteMailSettings(const MailSettings& settings)
{
    SettingsStore::setText(kSection, QStringLiteral("Server"), settings.Server.trimmed());
    SettingsStore::setInteger(kSection, QStringLiteral("Port"), settings.Port);
    SettingsStore::setText(kSection, QStringLiteral("Security"), MailSecurityKey(settings.Security));
    SettingsStore::setText(kSection, QStringLiteral("User"), settings.User.trimmed());
    SettingsStore::setText(kSection, QStringLiteral("Sender"), settings.Sender.trimmed());
    // Synced right away so that another reader of the settings sees the new values.
    SettingsStore::sync();
}

QString MailPasswordKey(const MailSettings& settings)
{
    // The server is lower-cased but the user is kept as typed, so servers differing only in case
    // share one entry.
    return QStringLiteral("smtp:%1@%2").arg(settings.User.trimmed(), settings.Server.trimmed().toLower());
}

QString ReadMailPassword(SecretStore& secrets, const MailSettings& settings)
{
    return secrets.read(MailPasswordKey(settings));
}

bool LooksLikeMailAddress(const QString& address)
{
    // One "@" splits the text; the domain needs a dot followed by at least one non-dot character,
    // so a domain ending in a dot fails.
    static const QRegularExpression plausible(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s.]+$)"));
    return plausible.match(address.trimmed()).hasMatch();
}

}  // namespace avola

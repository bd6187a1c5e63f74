// Secrets the program must keep (the mail account's password) live in the desktop's keyring,
// never in the settings file, a log or on a screen. Where no keyring service answers (a
// desktop without one, a headless run) a secret is kept in this session's memory only and is
// gone when the program ends; the screens say so.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace avola {

class SecretStore {
public:
    enum class Kept { Keyring, SessionOnly, Failed };

    // The keyring service entries are filed under ("Avola" for the program).
    explicit SecretStore(QString service = QStringLiteral("Avola"));

    // The secret under key: from the keyring when it answers, else from this session's
    // memory; empty when there is none.
    QString read(const QString& key);
    // Keeps the secret. Keyring: stored for good; SessionOnly: no keyring answered, kept in
    // memory until the program ends; Failed: the keyring refused (the reason in lastError()).
    Kept write(const QString& key, const QString& secret);
    // Forgets the secret everywhere it was kept.
    void remove(const QString& key);

    // Whether a keyring answered the last time one was asked (asks now when never asked).
    bool keyringAvailable();
    QString lastError() const { return m_error; }

private:
    enum class Outcome { Done, NotFound, NoKeyring, Refused };
    Outcome readKeyring(const QString& key, QString* secret);
    Outcome writeKeyring(const QString& key, const QString& secret);
    Outcome removeKeyring(const QString& key);
    void noteOutcome(Outcome outcome);

    QString m_service;
    QHash<QString, QString> m_memory;
    std::optional<bool> m_keyring;
    QString m_error;
};

}  // namespace avola

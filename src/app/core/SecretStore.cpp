#include "app/core/SecretStore.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QTimer>

namespace avola {

namespace {

// A keyring answers within moments; one that does not answer at all counts as none.
constexpr int kKeyringTimeoutMs = 5000;

// Runs a keychain job to its end. False when it did not end in time.
bool runJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    // Never the library's plain-text fallback: a secret must not land in a settings file.
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kKeyringTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

}  // namespace

SecretStore::SecretStore(QString service) : m_service(std::move(service))
{
}

SecretStore::Outcome SecretStore::readKeyring(const QString& key, QString* secret)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    if (!runJob(job)) return Outcome::NoKeyring;
    switch (job.error()) {
        case QKeychain::NoError:
            *secret = job.textData();
            return Outcome::Done;
        case QKeychain::EntryNotFound:
            return Outcome::NotFound;
        case QKeychain::AccessDeniedByUser:
        case QKeychain::AccessDenied:
            m_error = job.errorString();
            return Outcome::Refused;
        default:
            m_error = job.errorString();
            return Outcome::NoKeyring;
    }
}

SecretStore::Outcome SecretStore::writeKeyring(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    if (!runJob(job)) return Outcome::NoKeyring;
    switch (job.error()) {
        case QKeychain::NoError:
            return Outcome::Done;
        case QKeychain::AccessDeniedByUser:
        case QKeychain::AccessDenied:
            m_error = job.errorString();
            return Outcome::Refused;
        default:
            m_error = job.errorString();
            return Outcome::NoKeyring;
    }
}

SecretStore::Outcome SecretStore::removeKeyring(const QString& key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    if (!runJob(job)) return Outcome::NoKeyring;
    switch (job.error()) {
        case QKeychain::NoError:
            return Outcome::Done;
        case QKeychain::EntryNotFound:
            return Outcome::NotFound;
        case QKeychain::AccessDeniedByUser:
        case QKeychain::AccessDenied:
            return Outcome::Refused;
        default:
            return Outcome::NoKeyring;
    }
}

void SecretStore::noteOutcome(Outcome outcome)
{
    if (outcome == Outcome::NoKeyring)
        m_keyring = false;
    else if (outcome != Outcome::Refused)
        m_keyring = true;
}

QString SecretStore::read(const QString& key)
{
    // Once no keyring answered, this session keeps its secrets itself: asking again would
    // only make every read wait.
    if (m_keyring != false) {
        QString secret;
        const Outcome outcome = readKeyring(key, &secret);
        noteOutcome(outcome);
        if (outcome == Outcome::Done) return secret;
    }
    return m_memory.value(key);
}

SecretStore::Kept SecretStore::write(const QString& key, const QString& secret)
{
    if (m_keyring != false) {
        const Outcome outcome = writeKeyring(key, secret);
        noteOutcome(outcome);
        if (outcome == Outcome::Done) {
            m_memory.remove(key);
            return Kept::Keyring;
        }
        if (outcome == Outcome::Refused) return Kept::Failed;
    }
    m_memory.insert(key, secret);
    return Kept::SessionOnly;
}

void SecretStore::remove(const QString& key)
{
    m_memory.remove(key);
    if (m_keyring != false) noteOutcome(removeKeyring(key));
}

bool SecretStore::keyringAvailable()
{
    if (!m_keyring.has_value()) {
        // Reading an entry that is not there tells whether a keyring answers at all.
        QString ignored;
        noteOutcome(readKeyring(QStringLiteral("avola-probe"), &ignored));
    }
    return m_keyring.value_or(false);
}

}  // namespace avola

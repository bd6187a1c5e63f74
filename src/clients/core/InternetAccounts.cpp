/*
 * Hashes and checks passwords with libsodium, finds the file that holds the accounts, and stores
 * one login row per client. InternetAccounts::save is the only writer. It trims its input, hashes
 * a new password before opening a transaction, and inside it checks that no other client holds the
 * login as a login or as a client number. It then writes the Login row and copies the login into
 * Klanten.KlantNummer when that table exists. loginOf and save both create the Login table on
 * first use, so a bare file works.
 */
#include "clients/core/InternetAccounts.h"

#include "data/core/Database.h"
#include "data/core/Values.h"

#include "app/core/Settings.h"

#include <sodium.h>
#include <QFileInfo>

namespace avola {

namespace {
bool sodiumReady()
{
    // The function-local static runs sodium_init once. Later calls reuse the result, including a
    // failure. sodium_init returns 1 when the library was already initialised, so any result of 0
    // or more counts as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
}  // namespace

// Reads the "DBInternet" entry of the "Systeem" section. A missing or blank entry, or a file that
// turns out to be the open database, gives an empty string. Otherwise it gives the absolute path;
// a relative name is resolved against the current working directory.
QString SeparateInternetDatabase(const QString& openDatabasePath)
{
    const QString section = QStringLiteral("Systeem"), key = QStringLiteral("DBInternet");
    if (!SettingsStore::contains(section, key)) return QString();
    const QString named = SettingsStore::text(section, key).trimmed();
    if (named.isEmpty()) return QString();
    const QFileInfo file(named), open(openDatabasePath);
    // The absolute paths catch the same name even when the files do not exist. The canonical
    // comparison also resolves symbolic links and "..", but canonicalFilePath is empty for a
    // missing file, so it is only trusted when both files exist.
    const bool same = file.absoluteFilePath() == open.absoluteFilePath() ||
                      (file.exists() && open.exists() && file.canonicalFilePath() == open.canonicalFilePath());
    return same ? QString() : file.absoluteFilePath();
}

// Returns the encoded hash string, or an empty string when libsodium is not ready or hashing
// fails. Callers treat empty as failure.
QString HashPassword(const QString& password)
{
    if (!sodiumReady()) return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The output string carries its own random salt and cost settings, so hashing the same
    // password twice gives two different strings. Both still verify. It is plain ASCII and
    // NUL-terminated, so fromLatin1 reads it whole.
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& encodedHash, const QString& password)
{
    if (!sodiumReady()) return false;
    const QByteArray hash = encodedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    // Verification reads the salt and cost settings back from the encoded string, so a hash stored
    // with other settings still checks. Zero means the password matches.
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

// The UNIQUE on IDklant keeps one row per client. The UNIQUE on Login compares the stored text as
// it is; the letter-case rule is enforced in save.
bool InternetAccounts::ensureTable()
{
    // A separate internet database may be a bare file: it gets the table it needs.
    return m_db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS Login (IDklant INTEGER NOT NULL UNIQUE, "
                       "Login TEXT NOT NULL DEFAULT '' UNIQUE, Password TEXT NOT NULL DEFAULT '')"));
}

// Gives nullopt both when the table cannot be created and when the client has no row, so a caller
// cannot tell the two apart.
std::optional<QString> InternetAccounts::loginOf(int idKlant)
{
    if (!ensureTable()) return std::nullopt;
    const auto row =
        m_db.first(QStringLiteral("SELECT Login FROM Login WHERE IDklant = :id"), {{QStringLiteral(":id"), idKlant}});
    if (!row) return std::nullopt;
    return row->text(QStringLiteral("Login"));
}

namespace {
// Logins and client numbers are one key whatever their letter case, as the internet service
// and the old register compared them: "bp000001" is the login "BP000001".
bool keyHeldByOther(const QVector<Row>& rows, const QString& column, const QString& key, int idKlant)
{
    // A linear scan over every row. Rows of idKlant itself are skipped, so a client can keep its
    // own login or take its own client number as login.
    for (const Row& r : rows)
        if (r.integer(QStringLiteral("IDklant")) != idKlant && KeyText(r.text(column)) == key) return true;
    return false;
}
}  // namespace

// Order matters here. The input is trimmed and checked before the database is touched, and the
// password is hashed outside the transaction. The transaction then checks and writes. A blank
// login or a blank new-account password gives Blank, and a clash gives LoginTaken. A database
// error gives Failed, with the database's message in m_error.
AccountSave InternetAccounts::save(int idKlant, const QString& login, const QString& password)
{
    const QString name = login.trimmed();
    const QString secret = password.trimmed();
    if (name.isEmpty()) return AccountSave::Blank;
    if (!ensureTable()) {
        m_error = m_db.lastError();
        return AccountSave::Failed;
    }
    const bool exists =
        m_db.first(QStringLiteral("SELECT IDklant FROM Login WHERE IDklant = :id"), {{QStringLiteral(":id"), idKlant}})
            .has_value();
    // An existing account with an empty password keeps its stored hash. A new account needs a
    // password.
    if (secret.isEmpty() && !exists) return AccountSave::Blank;

    // Example: client 12 already has a row, and the input is login " ab12 " with password "". That
    // gives no hash, the UPDATE that sets only Login = "ab12", and then KlantNummer "ab12" in
    // Klanten.
    const QString hash = secret.isEmpty() ? QString() : HashPassword(secret);
    if (!secret.isEmpty() && hash.isEmpty()) {
        m_error = QStringLiteral("The password could not be protected.");
        return AccountSave::Failed;
    }
    const Params p{{QStringLiteral(":id"), idKlant}, {QStringLiteral(":login"), name}, {QStringLiteral(":pw"), hash}};
    // A separate internet file may lack Klanten. In that case client numbers are neither checked
    // nor updated.
    const bool clientsHere = m_db.hasTable(QStringLiteral("Klanten"));
    // Both a clash and a database error make the lambda return false, so this flag set inside it
    // is what tells LoginTaken apart from Failed.
    bool taken = false;
    const bool ok = m_db.transaction([&] {
        // The login becomes the client's number, so it may be neither another client's login
        // nor another client's number. Checked inside the change, so nothing comes in between.
        const QString key = KeyText(name);
        taken = keyHeldByOther(m_db.rows(QStringLiteral("SELECT IDklant, Login FROM Login")), QStringLiteral("Login"),
                               key, idKlant) ||
                (clientsHere && keyHeldByOther(m_db.rows(QStringLiteral(
                                                   "SELECT IDklant, KlantNummer FROM Klanten WHERE KlantNummer <> ''")),
                                               QStringLiteral("KlantNummer"), key, idKlant));
        if (taken) return false;
        bool stored = false;
        // Each UPDATE must hit exactly the one row found above. The Klanten update below accepts
        // zero rows, because the client need not be in this file's Klanten.
        if (!exists)
            stored =
                m_db.exec(QStringLiteral("INSERT INTO Login (IDklant, Login, Password) VALUES (:id, :login, :pw)"), p);
        else if (secret.isEmpty())
            stored = m_db.execute(QStringLiteral("UPDATE Login SET Login = :login WHERE IDklant = :id"), p) == 1;
        else
            stored = m_db.execute(QStringLiteral("UPDATE Login SET Login = :login, Password = :pw WHERE IDklant = :id"),
                                  p) == 1;
        if (!stored) return false;
        // The login becomes the client's number where the client lives in this database.
        if (clientsHere)
            return m_db.execute(QStringLiteral("UPDATE Klanten SET KlantNummer = :login WHERE IDklant = :id"), p) >= 0;
        return true;
    });
    // The check comes before !ok, because a clash also left ok false, and m_error is not touched
    // in that case.
    if (taken) return AccountSave::LoginTaken;
    if (!ok) {
        m_error = m_db.lastError();
        return AccountSave::Failed;
    }
    return AccountSave::Saved;
}

}  // namespace avola

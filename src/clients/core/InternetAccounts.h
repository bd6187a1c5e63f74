// Log-ins of clients for the centre's internet service, kept in the Login table of the
// internet database. Passwords are never stored as typed: the table holds an Argon2id hash
// in the standard encoded form ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), which the
// internet service verifies with any Argon2 library.
#pragma once

#include <QString>
#include <optional>

namespace avola {

class Database;

// The file the internet accounts live in when it is another one than the open database: the
// file "DBInternet" names, when the settings name one. Empty means the open database itself,
// so accounts are never written to a default file the user did not choose.
QString SeparateInternetDatabase(const QString& openDatabasePath);

QString HashPassword(const QString& password);
bool VerifyPassword(const QString& encodedHash, const QString& password);

enum class AccountSave {
    Saved,
    Blank,       // login, or the password of a new account, is empty
    LoginTaken,  // another client has this login
    Failed       // the database refused; nothing was written
};

class InternetAccounts {
public:
    // db is the internet database (by default the centre's own file).
    explicit InternetAccounts(Database& db) : m_db(db) {}

    // The client's login, when the client has an account.
    std::optional<QString> loginOf(int idKlant);
    // Stores the client's account (one row per client) and makes the login the client's
    // number, in one transaction. An empty password keeps the stored one of an existing account.
    AccountSave save(int idKlant, const QString& login, const QString& password);
    QString lastError() const { return m_error; }

private:
    bool ensureTable();
    Database& m_db;
    QString m_error;
};

}  // namespace avola

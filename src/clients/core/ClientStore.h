// The address book in Klanten: clients (Kontakt 0) and contacts (Kontakt 1), their numbers,
// and the representatives they may be linked to.
#pragma once

#include "data/core/RowVersions.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace avola {

class Database;

enum ClientDatabaseKind { ClientsDatabase = 0, ContactsDatabase = 1 };

struct Client {
    int IDklant = 0;
    int Kontakt = ClientsDatabase;
    QString KlantNummer, Voornaam, Naam, Adres, Postcode, Gemeente, Provincie, Land;
    QString Telefoon, Prive, Fax, GSM, Email;
    QString BankNaam, BankAdres, Bankrekening, KredietKaart, BetaalKaart;
    QString Taal;               // letter of the client's language for letters: E, D, F, N
    bool ReclameBord = false;
    bool StuurKaart = false;
    QVariant GeboorteDatum;     // ISO date text or null
    QVariant Intekening;        // ISO date text or null
    int TussenPersoon = 0;      // IDVT of the representative, 0 = none
    int Info = 0;               // channel index 0-3, -1 = none chosen
    QString Opmerking;
    qint32 Versie = 0;  // the row version read; an edit is stored only over this one

    // "Naam Voornaam", as the pickers hand the owner's name back.
    QString displayName() const;
};

struct ClientName {
    int IDklant = 0;
    QString Naam, Voornaam;
};

struct Representative {
    int IDVT = 0;
    QString Naam;
};

class ClientStore {
public:
    explicit ClientStore(Database& db) : m_db(db) {}

    // The keys of the clients or contacts, by last name and first name.
    QVector<int> keys(int kontakt);
    // The same rows with their names, for the picker.
    QVector<ClientName> names(int kontakt);
    std::optional<Client> load(int idKlant);
    // Saves the row; a new row gets the next key and, in the client database, a client number,
    // all in one transaction. False (with lastError) when nothing was stored; stale() then
    // says whether the row was changed or deleted since it was read.
    bool save(Client& client, bool isNew);
    StaleRow stale() const { return m_stale; }
    // 1 deleted; 0 when other rows still refer to the client; -1 on failure.
    int remove(int idKlant);
    // Makes a contact a client with a new client number.
    bool transferToClients(int idKlant);
    // The smallest free number with this prefix over clients and contacts alike.
    QString nextClientNumber(const QString& prefix);
    // The first client or contact (in list order) whose last name starts with typed, any case.
    std::optional<int> firstByNamePrefix(int kontakt, const QString& typed);
    QVector<Representative> representatives();

    // The picker's and list's query: IDklant, Naam, Voornaam of one database, in list order.
    static QString listQuery();
    QString lastError() const { return m_error; }

private:
    Database& m_db;
    QString m_error;
    StaleRow m_stale = StaleRow::No;
};

}  // namespace avola

// The clients on the address-label list: the selection flag (Klanten.Vlag) that the label screen
// sets for everyone when it opens and clears for a client the user takes off the list, and the
// list itself, narrowed by country and, if asked, to clients without fax or e-mail.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace avola {

class Database;

struct LabelAddress {
    qint32 IDklant = 0;
    QString Naam, Voornaam, Adres, Postcode, Gemeente, Provincie, Land, Telefoon, Fax, Email;

    // Naam + " " + Voornaam, without a trailing space when there is no first name.
    QString nameLine() const;
};

// The filter of the label list: the beginning of the country (typed text taken literally, any
// letter case) and the other choice: 0 no filter, 1 clients with neither fax nor e-mail, 2
// clients without e-mail.
struct LabelFilter {
    QString country;
    int other = 0;
};

// Puts every row of the address book back on the list (Vlag true). False on failure.
bool SelectAllForLabels(Database& db);
// Takes one client off the list. False on failure.
bool UnselectForLabels(Database& db, qint32 idKlant);
// The clients on the list that pass the filter, by name and first name.
QVector<LabelAddress> LabelClients(Database& db, const LabelFilter& filter);

}  // namespace avola

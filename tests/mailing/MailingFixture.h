// A small centre for the mailing tests: owners with their addresses, languages and e-mail
// addresses, and their pigeons of several statuses.
#pragma once

#include "../pigeons/PigeonFixture.h"

namespace avola::test {

// One Klanten row for AddOwner. Fields left at {} are stored as empty text, and land defaults to
// "België". The label tests expect an owner with kontakt 1 to stay off every label list.
struct OwnerSpec {
    QString naam;
    QString voornaam = {};
    QString email = {};
    QString taal = {};
    QString land = "België";
    QString provincie = {};
    QString fax = {};
    int kontakt = 0;
};

// Returns the new IDklant, or 0 when the insert fails. The street and phone are built from the
// key, so key 3 gets "Kerkstraat 3" and "02/356 00 03". Every owner lives in 1500 Halle.
inline int AddOwner(Database& db, const OwnerSpec& o)
{
    // The key is taken before the insert because the street and phone text are built from it.
    const int id = NextKey(db, "Klanten", "IDklant");
    // Turns a null QString into an empty one before binding; naam and land are bound as given.
    const auto text = [](const QString& s) { return s.isNull() ? QString("") : s; };
    if (!db.exec("INSERT INTO Klanten (IDklant, Kontakt, Naam, Voornaam, Adres, Postcode, Gemeente, Provincie, Land, "
                 "Telefoon, Fax, Email, Taal) VALUES (:id, :k, :n, :v, :a, :p, :g, :pr, :l, :t, :f, :e, :taal)",
                 {{":id", id},
                  {":k", o.kontakt},
                  {":n", o.naam},
                  {":v", text(o.voornaam)},
                  {":a", "Kerkstraat " + QString::number(id)},
                  {":p", "1500"},
                  {":g", "Halle"},
                  {":pr", text(o.provincie)},
                  {":l", o.land},
                  {":t", "02/356 00 0" + QString::number(id)},
                  {":f", text(o.fax)},
                  {":e", text(o.email)},
                  {":taal", text(o.taal)}}))
        return 0;
    return id;
}

}  // namespace avola::test

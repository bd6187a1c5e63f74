/*
 * Loads the owner and pigeon data for the status letters from the Klanten, Duiven and Status
 * tables. Both queries select the same kClientColumns, and ownerFrom turns each such row into an
 * owner's letter fields, so the column list must keep every column ownerFrom reads.
 * StatusLetterOwners folds the joined pigeon rows into one OwnerLetter per client, while
 * LetterClient reads a single client with no pigeons.
 */
#include "mailing/core/StatusLetterStore.h"

#include "data/core/Database.h"

namespace avola {

namespace {

// Trimming the joined pair drops the separating space when either part is blank: a name with an
// empty first name gives the name alone, with no trailing space.
QString joined(const QString& a, const QString& b)
{
    return (a + QLatin1Char(' ') + b).trimmed();
}

OwnerLetter ownerFrom(const Row& r)
{
    OwnerLetter o;
    o.IDklant = qint32(r.integer(QStringLiteral("IDklant")));
    o.NameLine = joined(r.text(QStringLiteral("Naam")), r.text(QStringLiteral("Voornaam")));
    o.Street = r.text(QStringLiteral("Adres"));
    o.TownLine = joined(r.text(QStringLiteral("Postcode")), r.text(QStringLiteral("Gemeente")));
    o.Province = r.text(QStringLiteral("Provincie"));
    o.Country = r.text(QStringLiteral("Land"));
    o.Telephone = r.text(QStringLiteral("Telefoon"));
    o.Fax = r.text(QStringLiteral("Fax"));
    o.Email = r.text(QStringLiteral("Email")).trimmed();
    o.Taal = r.text(QStringLiteral("Taal")).trimmed();
    // A client with no language code gets code E, and that code then decides the letter language.
    if (o.Taal.isEmpty()) o.Taal = QStringLiteral("E");
    o.language = LetterLanguageOf(o.Taal);
    return o;
}

const char* const kClientColumns =
    "Klanten.IDklant, Klanten.Naam, Klanten.Voornaam, Klanten.Adres, Klanten.Postcode, Klanten.Gemeente, "
    "Klanten.Provincie, Klanten.Land, Klanten.Telefoon, Klanten.Fax, Klanten.Email, Klanten.Taal";

}  // namespace

QVector<OwnerLetter> StatusLetterOwners(Database& db, qint32 idKlant)
{
    QVector<OwnerLetter> owners;
    // :all is 1 when idKlant is 0, which makes the client test pass for every row; otherwise only
    // rows of that client pass.
    auto q = db.select(
        QStringLiteral("SELECT ") + QLatin1String(kClientColumns) +
            QStringLiteral(", Status.IDStatus, Status.StatusEN, Status.StatusNL, Status.StatusFR, Status.StatusD, "
                           "Duiven.Ringcompleet FROM Duiven INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus "
                           "INNER JOIN Klanten ON Duiven.IDEigenaar = Klanten.IDklant "
                           "WHERE Status.Actief <> 0 AND Duiven.EnkelSpeler = 0 "
                           "AND (:all <> 0 OR Klanten.IDklant = :klant) "
                           "ORDER BY Klanten.Naam, Klanten.IDklant, Status.IDStatus, Duiven.Ringcompleet"),
        {{QStringLiteral(":all"), idKlant == 0 ? 1 : 0}, {QStringLiteral(":klant"), idKlant}});
    // A failed query gives an empty list, the same as no owners.
    if (!q) return owners;
    while (q->next()) {
        const Row r(q->record());
        const qint32 id = qint32(r.integer(QStringLiteral("IDklant")));
        // Rows are sorted by name and then client key, so each client's rows arrive together; a
        // new key starts a new owner, and two clients with the same name stay apart because their
        // keys differ.
        if (owners.isEmpty() || owners.last().IDklant != id) owners.push_back(ownerFrom(r));
        OwnerLetter& o = owners.last();
        // The status caption comes from the column of the owner's own letter language.
        o.pigeons.push_back({qint32(r.integer(QStringLiteral("IDStatus"))), r.text(QStringLiteral("Ringcompleet")),
                             r.text(StatusColumn(o.language))});
    }
    return owners;
}

std::optional<OwnerLetter> LetterClient(Database& db, qint32 idKlant)
{
    const auto r = db.first(QStringLiteral("SELECT ") + QLatin1String(kClientColumns) +
                                QStringLiteral(" FROM Klanten WHERE IDklant = :klant"),
                            {{QStringLiteral(":klant"), idKlant}});
    if (!r) return std::nullopt;
    return ownerFrom(*r);
}

}  // namespace avola

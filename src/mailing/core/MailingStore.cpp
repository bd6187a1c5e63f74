/*
 * Sets and reads the label-list flag Vlag in the Klanten table. SelectAllForLabels sets it to -1
 * on every row and UnselectForLabels sets one client's flag to 0. LabelClients returns the rows
 * with a non-zero flag and Kontakt 0 that pass the filter. The country is tested twice: as a LIKE
 * prefix in SQL, and exactly on the rows fetched.
 */
#include "mailing/core/MailingStore.h"

#include "data/core/Database.h"

namespace avola {

namespace {

// The LIKE pattern of a typed beginning: the wildcards and the escape character typed by the
// user stand for themselves, and a letter beyond ASCII matches any one character, since not
// every engine upper-cases it (the exact comparison follows in the program).
QString prefixPattern(const QString& typed)
{
    QString p;
    for (const QChar c : typed) {
        // Typed "B_L" becomes "B!_L%", and "ÖST" becomes "_ST%".
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            p += QLatin1Char('!') + c;
        else if (c.unicode() > 127)
            p += QLatin1Char('_');
        else
            p += c;
    }
    return p + QLatin1Char('%');
}

}  // namespace

QString LabelAddress::nameLine() const
{
    return (Naam + QLatin1Char(' ') + Voornaam).trimmed();
}

bool SelectAllForLabels(Database& db)
{
    // Rows already at -1 are left out of the update; any non-negative result of execute counts as
    // success.
    return db.execute(QStringLiteral("UPDATE Klanten SET Vlag = -1 WHERE Vlag <> -1")) >= 0;
}

bool UnselectForLabels(Database& db, qint32 idKlant)
{
    return db.execute(QStringLiteral("UPDATE Klanten SET Vlag = 0 WHERE IDklant = :id"),
                      {{QStringLiteral(":id"), idKlant}}) >= 0;
}

QVector<LabelAddress> LabelClients(Database& db, const LabelFilter& filter)
{
    // Upper-cased here and compared with upper(Land), so the letter case the user typed does not
    // matter.
    const QString country = filter.country.trimmed().toUpper();
    // :anyCountry is 1 when no country was typed, which turns the country test off. :other 0
    // passes both clauses, 1 needs fax and e-mail blank, and 2 needs only the e-mail blank; blank
    // means null or only spaces. Ordering by IDklant last fixes the order among equal names.
    const auto rows = db.rows(
        QStringLiteral("SELECT IDklant, Naam, Voornaam, Adres, Postcode, Gemeente, Provincie, Land, Telefoon, Fax, "
                       "Email FROM Klanten WHERE Kontakt = 0 AND Vlag <> 0 "
                       "AND (:anyCountry <> 0 OR upper(Land) LIKE :country ESCAPE '!') "
                       "AND (:other <> 1 OR (coalesce(trim(Fax), '') = '' AND coalesce(trim(Email), '') = '')) "
                       "AND (:other <> 2 OR coalesce(trim(Email), '') = '') "
                       "ORDER BY Naam, Voornaam, IDklant"),
        {{QStringLiteral(":anyCountry"), country.isEmpty() ? 1 : 0},
         {QStringLiteral(":country"), prefixPattern(country)},
         {QStringLiteral(":other"), filter.other}});
    QVector<LabelAddress> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        LabelAddress a;
        a.IDklant = qint32(r.integer(QStringLiteral("IDklant")));
        a.Naam = r.text(QStringLiteral("Naam"));
        a.Voornaam = r.text(QStringLiteral("Voornaam"));
        a.Adres = r.text(QStringLiteral("Adres"));
        a.Postcode = r.text(QStringLiteral("Postcode"));
        a.Gemeente = r.text(QStringLiteral("Gemeente"));
        a.Provincie = r.text(QStringLiteral("Provincie"));
        a.Land = r.text(QStringLiteral("Land"));
        a.Telefoon = r.text(QStringLiteral("Telefoon"));
        a.Fax = r.text(QStringLiteral("Fax"));
        a.Email = r.text(QStringLiteral("Email"));
        // This is the exact prefix test: the pattern "_ST%" also matches "OSTEN", which is dropped
        // here because it does not start with "ÖST".
        if (!country.isEmpty() && !a.Land.toUpper().startsWith(country)) continue;
        out.push_back(a);
    }
    return out;
}

}  // namespace avola

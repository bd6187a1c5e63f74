/*
 * Reads an owner's details, every pigeon the owner has and the owner's race results per pigeon and
 * distance class, and formats points and places for display. LoadOwner and OwnerPigeons each run
 * their own query. OwnerResults groups all of the owner's entries in a single query and files each
 * group under the pigeon's key and the class index. The two formatters work only on the values
 * they are given, so any frame can use them.
 */
#include "pigeons/core/OwnerPigeonsStore.h"

namespace avola {

QString OwnerBlock::name() const
{
    // Trimmed so that a missing first or last name leaves no stray space; two empty names give an
    // empty string.
    return (Naam + QLatin1Char(' ') + Voornaam).trimmed();
}

QString OwnerBlock::town() const
{
    return (Postcode + QLatin1Char(' ') + Gemeente).trimmed();
}

QString OwnerPigeon::badge() const
{
    // Nothing is trimmed. LandCode "BE", Jaar "21" and RingCode "1234567" give "BE21-1234567";
    // empty parts simply drop out around the dash.
    return LandCode + Jaar + QLatin1Char('-') + RingCode;
}

std::optional<OwnerBlock> LoadOwner(Database& db, qint32 idKlant)
{
    const auto r = db.first(QStringLiteral("SELECT IDklant, Naam, Voornaam, Adres, Postcode, Gemeente, Provincie, Land "
                                           "FROM Klanten WHERE IDklant = :id"),
                            {{QStringLiteral(":id"), idKlant}});
    // With no row for the key there is no owner block, so callers can tell a missing client from
    // one whose fields are empty.
    if (!r) return std::nullopt;
    OwnerBlock o;
    o.IDklant = idKlant;
    o.Naam = r->text(QStringLiteral("Naam"));
    o.Voornaam = r->text(QStringLiteral("Voornaam"));
    o.Adres = r->text(QStringLiteral("Adres"));
    o.Postcode = r->text(QStringLiteral("Postcode"));
    o.Gemeente = r->text(QStringLiteral("Gemeente"));
    o.Provincie = r->text(QStringLiteral("Provincie"));
    o.Land = r->text(QStringLiteral("Land"));
    return o;
}

QVector<OwnerPigeon> OwnerPigeons(Database& db, qint32 idKlant)
{
    QVector<OwnerPigeon> list;
    // Inner joins on colour, sex, status and housing: a pigeon whose key has no matching row in
    // any of these tables is left out of the list.
    auto q = db.select(
        QStringLiteral(
            "SELECT Duiven.IDDuif, Duiven.ELCode, Duiven.Geboortedatum, Hok.Afdeling, Hok.HokNummer, "
            "Hok.Verdieping, Geslacht.Geslacht, Geslacht.GeslachtKort, Kleur.Kleur, Status.IDStatus, Status.Status, "
            "Status.StatusKort, Duiven.LandCode, Duiven.RingCode, Duiven.Jaar, Duiven.InzetWedstrijd, "
            "Duiven.ReserveDuif, Duiven.Prijs FROM (((Duiven INNER JOIN Kleur ON Duiven.IDKleur = Kleur.IDkleur) "
            "INNER JOIN Geslacht ON Duiven.IDGeslacht = Geslacht.IDGeslacht) INNER JOIN Status ON "
            "Duiven.IDStatus = Status.IDStatus) INNER JOIN Hok ON Duiven.IDHok = Hok.IDHok "
            "WHERE Duiven.IDEigenaar = :klant ORDER BY Duiven.LandCode, Duiven.RingCode, Duiven.Jaar, Duiven.IDDuif"),
        {{QStringLiteral(":klant"), idKlant}});
    // A failed statement gives the same empty list as an owner without pigeons.
    if (!q) return list;
    while (q->next()) {
        const Row r(q->record());
        OwnerPigeon p;
        p.IDDuif = qint32(r.integer(QStringLiteral("IDDuif")));
        p.LandCode = r.text(QStringLiteral("LandCode"));
        p.Jaar = r.text(QStringLiteral("Jaar"));
        p.RingCode = r.text(QStringLiteral("RingCode"));
        p.ELCode = r.text(QStringLiteral("ELCode"));
        p.Geboortedatum = r.value(QStringLiteral("Geboortedatum"));
        p.Geslacht = r.text(QStringLiteral("Geslacht"));
        p.GeslachtKort = r.text(QStringLiteral("GeslachtKort"));
        p.Kleur = r.text(QStringLiteral("Kleur"));
        p.Status = r.text(QStringLiteral("Status"));
        p.StatusKort = r.text(QStringLiteral("StatusKort"));
        p.HokNummer = r.text(QStringLiteral("HokNummer"));
        p.Afdeling = r.text(QStringLiteral("Afdeling"));
        p.Verdieping = r.text(QStringLiteral("Verdieping"));
        p.IDStatus = qint32(r.integer(QStringLiteral("IDStatus")));
        p.InzetWedstrijd = int(r.integer(QStringLiteral("InzetWedstrijd")));
        p.ReserveDuif = r.yes(QStringLiteral("ReserveDuif"));
        p.Prijs = r.number(QStringLiteral("Prijs"));
        list.push_back(p);
    }
    return list;
}

QHash<qint32, DistanceResults> OwnerResults(Database& db, qint32 idKlant)
{
    QHash<qint32, DistanceResults> results;
    // One pass over the owner's entries, grouped per pigeon and distance class. Place 0 means
    // "not ranked" and 999999 "no centre place": neither may win the minimum.
    const auto rows = db.rows(
        QStringLiteral("SELECT WedstrijdDetail.IDDuif, Losplaats.Codering AS IDCode, "
                       "SUM(WedstrijdDetail.AvolaPunten) AS TotaalPunten, "
                       "MIN(CASE WHEN WedstrijdDetail.AvolaPlaats > 0 AND WedstrijdDetail.AvolaPlaats < 999999 "
                       "THEN WedstrijdDetail.AvolaPlaats END) AS BestePlaatsAvola, "
                       "MIN(CASE WHEN WedstrijdDetail.Plaats > 0 THEN WedstrijdDetail.Plaats END) AS BestePlaats, "
                       "COUNT(WedstrijdDetail.IDWedstrijdDetail) AS TotaalGevlogen "
                       "FROM ((WedstrijdDetail INNER JOIN Duiven ON WedstrijdDetail.IDDuif = Duiven.IDDuif) "
                       "INNER JOIN Wedstrijd ON WedstrijdDetail.IDWedstrijd = Wedstrijd.IDWedstrijd) "
                       "INNER JOIN Losplaats ON Wedstrijd.IDLocation = Losplaats.IDLosplaats "
                       "WHERE Duiven.IDEigenaar = :klant AND Losplaats.Codering BETWEEN 1 AND 4 "
                       "GROUP BY WedstrijdDetail.IDDuif, Losplaats.Codering"),
        {{QStringLiteral(":klant"), idKlant}});
    // The WHERE keeps Codering to 1-4, so code - 1 is always a valid slot index from 0 to 3.
    for (const Row& r : rows) {
        const int code = int(r.integer(QStringLiteral("IDCode")));
        DistanceResult d;
        d.points = r.integer(QStringLiteral("TotaalPunten"));
        // MIN over the CASE is SQL NULL when no entry of the group qualifies, for example a pigeon
        // only ever placed 0 or 999999.
        d.bestAvola = int(r.integer(QStringLiteral("BestePlaatsAvola")));
        d.bestPlace = int(r.integer(QStringLiteral("BestePlaats")));
        d.entries = int(r.integer(QStringLiteral("TotaalGevlogen")));
        // operator[] creates the pigeon's entry with all four slots empty on its first group;
        // later groups of the same pigeon fill their own slot.
        results[qint32(r.integer(QStringLiteral("IDDuif")))][code - 1] = d;
    }
    return results;
}

QString FormatPoints(qint64 points)
{
    QString digits = QString::number(qAbs(points));
    // Spaces are inserted from the right in steps of three: 12500 has 5 digits, so one space goes
    // in at index 2 to give "12 500". 1234567 gets spaces at 4 and then 1 to give "1 234 567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(' '));
    // The digits are grouped without the sign, and the minus is put back in front, so -12500 gives
    // "-12 500".
    return points < 0 ? QLatin1Char('-') + digits : digits;
}

QString FormatPlace(int place)
{
    // Zero and negative places both print as "-".
    return place > 0 ? QString::number(place) : QStringLiteral("-");
}

}  // namespace avola

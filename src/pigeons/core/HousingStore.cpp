/*
 * Reads and writes the Hok table of housing facilities and streams the active pigeons of one
 * facility. fromRow maps the columns by name, so the two list queries may select them in different
 * orders; what differs between them is how they sort. StoreHousing inserts under a new key from
 * NextIDHok when the key is 0, and otherwise updates the existing row. EachHousedPigeon walks a
 * RowStream and reads its columns by position, and HousedPigeons collects what it yields into a
 * vector.
 */
#include "pigeons/core/HousingStore.h"

#include "data/core/Numbering.h"
#include "data/core/RowStream.h"
#include "data/core/Values.h"

namespace avola {

namespace {

Housing fromRow(const Row& r)
{
    // The columns are read by name, so HousingFacilities' different column order gives the same
    // Housing.
    return {qint32(r.integer(QStringLiteral("IDHok"))), r.text(QStringLiteral("HokNummer")),
            r.text(QStringLiteral("Afdeling")), r.text(QStringLiteral("Verdieping"))};
}

QVector<Housing> housings(Database& db, const QString& sql)
{
    QVector<Housing> list;
    for (const Row& r : db.rows(sql)) list.push_back(fromRow(r));
    return list;
}

}  // namespace

QString Housing::shown() const
{
    // HokNummer "12" and Afdeling "A" give "12 - A"; the floor (Verdieping) is not shown.
    return HokNummer + QStringLiteral(" - ") + Afdeling;
}

QVector<Housing> Housings(Database& db)
{
    // IDHok comes last in the order, so facilities with the same number keep a fixed order.
    return housings(db, QStringLiteral("SELECT IDHok, HokNummer, Afdeling, Verdieping FROM Hok "
                                       "ORDER BY HokNummer, IDHok"));
}

QVector<Housing> HousingFacilities(Database& db)
{
    // The same rows, sorted by number, then section, then key.
    return housings(db, QStringLiteral("SELECT Afdeling, HokNummer, IDHok, Verdieping FROM Hok "
                                       "ORDER BY HokNummer, Afdeling, IDHok"));
}

std::optional<Housing> LoadHousing(Database& db, qint32 idHok)
{
    const auto r = db.first(QStringLiteral("SELECT IDHok, HokNummer, Afdeling, Verdieping FROM Hok WHERE IDHok = :id"),
                            {{QStringLiteral(":id"), idHok}});
    // When no row has the key, the result is nullopt; the database overload of PrintHousingList
    // turns that into its error.
    if (!r) return std::nullopt;
    return fromRow(*r);
}

qint32 StoreHousing(Database& db, const Housing& housing)
{
    qint32 key = housing.IDHok;
    const bool done = db.transaction([&] {
        // The three texts are bound the same way for the insert and the update; each branch adds
        // only :id.
        Params values = {{QStringLiteral(":nummer"), NullToText(housing.HokNummer)},
                         {QStringLiteral(":afdeling"), NullToText(housing.Afdeling)},
                         {QStringLiteral(":verdieping"), NullToText(housing.Verdieping)}};
        if (key == 0) {
            key = NextIDHok(db);
            // A key of 0 or less from NextIDHok makes the transaction fail, and StoreHousing
            // returns 0.
            if (key <= 0) return false;
            values.push_back({QStringLiteral(":id"), key});
            return db.exec(QStringLiteral("INSERT INTO Hok (IDHok, HokNummer, Afdeling, Verdieping) "
                                          "VALUES (:id, :nummer, :afdeling, :verdieping)"),
                           values);
        }
        values.push_back({QStringLiteral(":id"), key});
        // Exactly one row must change: a key that is not in Hok changes 0 rows, which makes the
        // transaction fail.
        return db.execute(QStringLiteral("UPDATE Hok SET HokNummer = :nummer, Afdeling = :afdeling, "
                                         "Verdieping = :verdieping WHERE IDHok = :id"),
                          values) == 1;
    });
    // The result is the key, new or existing, or 0 on any failure.
    return done ? key : 0;
}

int RemoveHousing(Database& db, qint32 idHok)
{
    // Returns the number of rows deleted, 0 when no facility has the key.
    return db.execute(QStringLiteral("DELETE FROM Hok WHERE IDHok = :id"), {{QStringLiteral(":id"), idHok}});
}

bool EachHousedPigeon(Database& db, qint32 idHok, const std::function<void(const HousedPigeon&)>& use)
{
    // The inner joins leave out any pigeon that lacks a matching colour, sex, status or owner row.
    // Only pigeons with an active status (Actief = -1) and EnkelSpeler = 0 are listed. The owner
    // is joined as "Naam Voornaam", and IDDuif settles the order when two badges are equal.
    RowStream r = StreamRows(
        db,
        QStringLiteral(
            "SELECT Duiven.IDDuif, Duiven.Ringcompleet, Geslacht.GeslachtKort, Status.StatusKort, Kleur.Kleur, "
            "Klanten.Naam || ' ' || Klanten.Voornaam AS N FROM "
            "((((Duiven INNER JOIN Kleur ON Duiven.IDKleur = Kleur.IDkleur) INNER JOIN Geslacht ON "
            "Duiven.IDGeslacht = Geslacht.IDGeslacht) INNER JOIN Hok ON Duiven.IDHok = Hok.IDHok) INNER JOIN "
            "Status ON Duiven.IDStatus = Status.IDStatus) INNER JOIN Klanten ON Duiven.IDEigenaar = Klanten.IDklant "
            "WHERE Status.Actief = -1 AND Duiven.EnkelSpeler = 0 AND Hok.IDHok = :id "
            "ORDER BY Duiven.Ringcompleet, Duiven.IDDuif"),
        {{QStringLiteral(":id"), idHok}});
    if (!r.ok()) return false;
    // One HousedPigeon is reused for every row. Each field is overwritten, so nothing carries over
    // from the row before, but a caller that keeps a pigeon must copy it, as HousedPigeons does.
    HousedPigeon p;
    while (r.next()) {
        // Columns are read by position in the SELECT's order: 0 IDDuif, 1 badge, 2 sex, 3 status,
        // 4 colour, 5 owner.
        p.IDDuif = qint32(r.integer(0));
        p.Ringcompleet = r.text(1);
        p.GeslachtKort = r.text(2);
        p.StatusKort = r.text(3);
        p.Kleur = r.text(4);
        p.owner = r.text(5);
        use(p);
    }
    return true;
}

QVector<HousedPigeon> HousedPigeons(Database& db, qint32 idHok)
{
    QVector<HousedPigeon> list;
    // The stream's result is not checked: a query that fails gives the same empty list as a
    // facility with no pigeons.
    EachHousedPigeon(db, idHok, [&](const HousedPigeon& p) { list.push_back(p); });
    return list;
}

}  // namespace avola

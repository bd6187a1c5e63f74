/*
 * Reads and writes release locations in the Losplaats table and its class table LosplaatsCodering
 * through the project's Database wrapper. fromRow turns any query row into a Location and keeps
 * missing coordinates as empty optionals. StoreLocation and CodeLocations do their work inside
 * db.transaction, where a false return from the lambda ends the whole change as failed.
 * CodeLocations reuses RegisterLocations and LocationDistance to choose which locations to recode.
 */
#include "races/core/LocationStore.h"

#include "data/core/Numbering.h"
#include "data/core/Values.h"
#include "races/core/LocationDistance.h"

namespace avola {

namespace {

std::optional<double> coordinate(const Row& r, const QString& column)
{
    // A NULL column stays empty instead of becoming 0, so hasPosition can tell a location at 0/0
    // from one without a position.
    if (r.isNull(column)) return std::nullopt;
    return r.number(column);
}

Location fromRow(const Row& r)
{
    Location l;
    l.IDLosplaats = qint32(r.integer(QStringLiteral("IDLosplaats")));
    l.Losplaats = r.text(QStringLiteral("Losplaats"));
    l.Land = r.text(QStringLiteral("Land"));
    l.Omschrijving = r.text(QStringLiteral("Omschrijving"));
    l.X = coordinate(r, QStringLiteral("X"));
    l.Y = coordinate(r, QStringLiteral("Y"));
    l.Codering = qint32(r.integer(QStringLiteral("Codering")));
    // Only the register query joins in the class name. The single-location query reads Losplaats
    // alone, and this check lets fromRow serve both.
    if (r.has(QStringLiteral("Coding"))) l.Coding = r.text(QStringLiteral("Coding"));
    return l;
}

QVariant storedCoordinate(const std::optional<double>& v)
{
    // An empty optional becomes a null QVariant typed as double, which binds as SQL NULL.
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

QVector<ListEntry> classes(Database& db, const QString& sql)
{
    QVector<ListEntry> list;
    for (const Row& r : db.rows(sql))
        list.push_back({qint32(r.integer(QStringLiteral("IDCode"))), r.text(QStringLiteral("Coding"))});
    return list;
}

// The inner join drops locations whose Codering has no class row, and the key filter leaves out
// key 0 and below. Ordering by ID after the name keeps locations with equal names in a fixed
// order.
const QString kRegisterList = QStringLiteral(
    "SELECT Losplaats.IDLosplaats, Losplaats.Land, Losplaats.Omschrijving, Losplaats.X, Losplaats.Y, "
    "Losplaats.Losplaats, Losplaats.Codering, LosplaatsCodering.Coding FROM Losplaats INNER JOIN LosplaatsCodering "
    "ON Losplaats.Codering = LosplaatsCodering.IDCode WHERE Losplaats.IDLosplaats > 0 "
    "ORDER BY Losplaats.Losplaats, Losplaats.IDLosplaats");

}  // namespace

QVector<Location> RegisterLocations(Database& db)
{
    QVector<Location> list;
    for (const Row& r : db.rows(kRegisterList)) list.push_back(fromRow(r));
    return list;
}

std::optional<Location> LoadLocation(Database& db, qint32 idLosplaats)
{
    const auto r = db.first(QStringLiteral("SELECT * FROM Losplaats WHERE IDLosplaats = :id"),
                            {{QStringLiteral(":id"), idLosplaats}});
    if (!r) return std::nullopt;
    return fromRow(*r);
}

qint32 StoreLocation(Database& db, const Location& location)
{
    qint32 key = location.IDLosplaats;
    // key is captured by reference, so a new key chosen inside the transaction is the one the
    // function returns.
    const bool done = db.transaction([&] {
        Params values = {{QStringLiteral(":naam"), NullToText(location.Losplaats)},
                         {QStringLiteral(":land"), NullToText(location.Land)},
                         {QStringLiteral(":omschrijving"), NullToText(location.Omschrijving)},
                         {QStringLiteral(":x"), storedCoordinate(location.X)},
                         {QStringLiteral(":y"), storedCoordinate(location.Y)},
                         {QStringLiteral(":codering"), location.Codering}};
        // An edited location that has gone meanwhile is added again rather than lost.
        const bool exists =
            key > 0 && db.first(QStringLiteral("SELECT IDLosplaats FROM Losplaats WHERE IDLosplaats = :id"),
                                {{QStringLiteral(":id"), key}})
                           .has_value();
        if (!exists) {
            key = NextIDLosplaats(db);
            // A key of 0 or less from NextIDLosplaats makes the transaction fail, and the function
            // then returns 0.
            if (key <= 0) return false;
            values.push_back({QStringLiteral(":id"), key});
            return db.exec(QStringLiteral("INSERT INTO Losplaats (IDLosplaats, Losplaats, Land, Omschrijving, X, Y, "
                                          "Codering) VALUES (:id, :naam, :land, :omschrijving, :x, :y, :codering)"),
                           values);
        }
        values.push_back({QStringLiteral(":id"), key});
        // Any count other than exactly one updated row counts as failure, so a row that disappears
        // between the check and the update also ends in 0.
        return db.execute(QStringLiteral("UPDATE Losplaats SET Losplaats = :naam, Land = :land, Omschrijving = "
                                         ":omschrijving, X = :x, Y = :y, Codering = :codering WHERE IDLosplaats = :id"),
                          values) == 1;
    });
    return done ? key : 0;
}

int RemoveLocation(Database& db, qint32 idLosplaats)
{
    // Returns whatever db.execute reports for the delete, unchanged.
    return db.execute(QStringLiteral("DELETE FROM Losplaats WHERE IDLosplaats = :id"),
                      {{QStringLiteral(":id"), idLosplaats}});
}

QVector<ListEntry> DistanceClassesByName(Database& db)
{
    return classes(db, QStringLiteral("SELECT IDCode, Coding FROM LosplaatsCodering ORDER BY Coding, IDCode"));
}

QVector<ListEntry> DistanceClasses(Database& db)
{
    return classes(db, QStringLiteral("SELECT IDCode, Coding FROM LosplaatsCodering ORDER BY IDCode"));
}

// For example, the range 100 to 200 contains 100000 and 199999 metres but not 200000. The products
// are computed in qint64, so large kilometre bounds cannot overflow.
bool KilometreRange::contains(qint32 metres) const
{
    // Whole metres against whole kilometres: exact at both bounds.
    return qint64(metres) >= first * 1000 && qint64(metres) < second * 1000;
}

int CodeLocations(Database& db, double loftX, double loftY, qint32 idCode, const KilometreRange& range)
{
    int coded = 0;
    const bool done = db.transaction([&] {
        for (const Location& l : RegisterLocations(db)) {
            // Locations without both coordinates are skipped. With the loft at 0/0,
            // LocationDistance returns 0 for every location, so only a range starting at 0 km
            // codes them.
            if (!l.hasPosition() || !range.contains(LocationDistance(loftX, loftY, *l.X, *l.Y))) continue;
            // Each location gets its own update. Any count other than 1 returns false, which fails
            // the transaction and makes the function return -1.
            if (db.execute(QStringLiteral("UPDATE Losplaats SET Codering = :code WHERE IDLosplaats = :id"),
                           {{QStringLiteral(":code"), idCode}, {QStringLiteral(":id"), l.IDLosplaats}}) != 1)
                return false;
            ++coded;
        }
        return true;
    });
    return done ? coded : -1;
}

}  // namespace avola

/*
 * Keeps the vaccination records, one Vaccinatie row per pigeon, with products and vaccine types as
 * lookup lists. RecordVaccination picks the pigeons with PigeonsToVaccinate and inserts them with
 * consecutive keys in one transaction. A batch is the set of rows that share a date, a product and
 * a type. The batch queries group on those keys through kBatchSelect and kBatchGroup, and
 * BatchBadges fetches a batch's badges for the declaration. The vaccination list is read in two
 * steps: VaccinationKeys gives the ordered keys and VaccinationRows their details.
 */
#include "health/core/VaccinationStore.h"

#include "data/core/Numbering.h"

namespace avola {

namespace {

// These are inner joins, so a row whose pigeon, product or type is missing does not appear in the
// list queries.
const QString kListFrom = QStringLiteral(
    " FROM ((Vaccinatie INNER JOIN Duiven ON Vaccinatie.IDDuif = Duiven.IDDuif) INNER JOIN Product ON "
    "Vaccinatie.IDProduct = Product.IDProduct) INNER JOIN VaccinatieType ON Vaccinatie.IDType = "
    "VaccinatieType.IDVaccin");

// Aantal counts rows, not distinct pigeons. A pigeon recorded twice in a batch counts twice here
// but is printed once by BatchBadges.
const QString kBatchSelect = QStringLiteral(
    "SELECT Vaccinatie.Datum, Product.Naam, Product.IDProduct, Vaccinatie.IDType, VaccinatieType.VaccinatieType, "
    "count(*) AS Aantal FROM (Vaccinatie INNER JOIN Product ON Vaccinatie.IDProduct = Product.IDProduct) INNER JOIN "
    "VaccinatieType ON Vaccinatie.IDType = VaccinatieType.IDVaccin");
// Every selected column besides the count is grouped, so each group is one date, product and type.
// The newest day comes first, then the product name, and the keys break ties.
const QString kBatchGroup = QStringLiteral(
    " GROUP BY Vaccinatie.Datum, Product.Naam, Product.IDProduct, Vaccinatie.IDType, VaccinatieType.VaccinatieType "
    "ORDER BY Vaccinatie.Datum DESC, Product.Naam, Product.IDProduct, Vaccinatie.IDType");

QVector<ListEntry> entries(const QVector<Row>& rows)
{
    QVector<ListEntry> list;
    list.reserve(rows.size());
    for (const Row& r : rows) list.push_back({qint32(r.integer(QStringLiteral("ID"))), r.text(QStringLiteral("Name"))});
    return list;
}

QVector<VaccinationBatch> batches(const QVector<Row>& rows)
{
    QVector<VaccinationBatch> list;
    list.reserve(rows.size());
    // The fields are filled by position: date, product key, type key, product name, type name,
    // count.
    for (const Row& r : rows)
        list.push_back({r.text(QStringLiteral("Datum")), qint32(r.integer(QStringLiteral("IDProduct"))),
                        qint32(r.integer(QStringLiteral("IDType"))), r.text(QStringLiteral("Naam")),
                        r.text(QStringLiteral("VaccinatieType")), int(r.integer(QStringLiteral("Aantal")))});
    return list;
}

}  // namespace

QVector<qint32> VaccinationKeys(Database& db, const QString& isoDate)
{
    QString sql = QStringLiteral("SELECT Vaccinatie.IDVaccinatie") + kListFrom;
    Params params;
    // An empty date lists every day.
    if (!isoDate.isEmpty()) {
        sql += QStringLiteral(" WHERE Vaccinatie.Datum = :datum");
        params.push_back({QStringLiteral(":datum"), isoDate});
    }
    // The oldest day comes first, then the type name and the badge. The key fixes the order of
    // equal badges.
    sql += QStringLiteral(
        " ORDER BY Vaccinatie.Datum, VaccinatieType.VaccinatieType, Duiven.Ringcompleet, Vaccinatie.IDVaccinatie");
    QVector<qint32> keys;
    if (auto q = db.select(sql, params))
        while (q->next()) keys << q->value(0).toInt();
    return keys;
}

QVector<Row> VaccinationRows(Database& db, const QVector<qint32>& keys)
{
    // No keys gives no rows, instead of a query with an empty IN list.
    if (keys.isEmpty()) return {};
    // One placeholder per key: the values are bound, only their names are written here.
    QStringList names;
    Params params;
    names.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        // For keys 7 and 9 the list reads ":k0, :k1", with 7 and 9 bound to those names.
        const QString name = QStringLiteral(":k%1").arg(i);
        names << name;
        params.push_back({name, keys[i]});
    }
    // The query has no ORDER BY, so the rows come in the database's order, not in the order of
    // VaccinationKeys.
    return db.rows(QStringLiteral("SELECT Vaccinatie.IDVaccinatie, Vaccinatie.Datum, Duiven.Ringcompleet, "
                                  "VaccinatieType.VaccinatieType, Product.Naam") +
                       kListFrom + QStringLiteral(" WHERE Vaccinatie.IDVaccinatie IN (") +
                       names.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   params);
}

QVector<ListEntry> VaccineTypes(Database& db)
{
    return entries(db.rows(QStringLiteral(
        "SELECT IDVaccin AS ID, VaccinatieType AS Name FROM VaccinatieType ORDER BY VaccinatieType, IDVaccin")));
}

QVector<ListEntry> VaccineProducts(Database& db)
{
    return entries(
        db.rows(QStringLiteral("SELECT IDProduct AS ID, Naam AS Name FROM Product ORDER BY Naam, IDProduct")));
}

qint32 AddProduct(Database& db, const QString& naam, qint32 idType)
{
    qint32 key = 0;
    const bool ok = db.transaction([&] {
        key = NextIDProduct(db);
        // A 0 from NextIDProduct counts as failure. The name is stored trimmed.
        return key != 0 && db.exec(QStringLiteral("INSERT INTO Product (IDProduct, Naam, IDtype) VALUES (:id, :naam, "
                                                  ":type)"),
                                   {{QStringLiteral(":id"), key},
                                    {QStringLiteral(":naam"), naam.trimmed()},
                                    {QStringLiteral(":type"), idType}});
    });
    // A refused insert also gives 0, even though key was already set.
    return ok ? key : 0;
}

QVector<qint32> PigeonsToVaccinate(Database& db, qint32 idHok)
{
    const QString base = QStringLiteral(
        "SELECT Duiven.IDDuif FROM Duiven INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus WHERE "
        "Status.Actief = -1");
    // With idHok 0, every active pigeon is taken, race-only ones included and in any housing. With
    // a facility, only its active pigeons that are not race-only are taken.
    const QVector<Row> rows =
        idHok == 0 ? db.rows(base + QStringLiteral(" ORDER BY Duiven.Ringcompleet, Duiven.IDDuif"))
                   : db.rows(base + QStringLiteral(" AND Duiven.EnkelSpeler = 0 AND Duiven.IDHok = :hok ORDER BY "
                                                   "Duiven.Ringcompleet, Duiven.IDDuif"),
                             {{QStringLiteral(":hok"), idHok}});
    QVector<qint32> keys;
    keys.reserve(rows.size());
    for (const Row& r : rows) keys << qint32(r.integer(QStringLiteral("IDDuif")));
    return keys;
}

int RecordVaccination(Database& db, const QString& isoDate, qint32 idProduct, qint32 idType, qint32 idHok)
{
    int written = 0;
    const bool ok = db.transaction([&] {
        const QVector<qint32> pigeons = PigeonsToVaccinate(db, idHok);
        // With no pigeon to vaccinate, the transaction succeeds with nothing written and no key
        // taken, so the call returns 0.
        if (pigeons.isEmpty()) return true;
        // A 0 from NextIDVaccinatie is taken as failure. Keys run on from it: four pigeons with
        // next 500 get 500 to 503.
        qint32 next = NextIDVaccinatie(db);
        if (next == 0) return false;
        for (qint32 duif : pigeons) {
            if (!db.exec(QStringLiteral("INSERT INTO Vaccinatie (IDVaccinatie, IDDuif, Datum, IDProduct, IDType) "
                                        "VALUES (:id, :duif, :datum, :product, :type)"),
                         {{QStringLiteral(":id"), next++},
                          {QStringLiteral(":duif"), duif},
                          {QStringLiteral(":datum"), isoDate},
                          {QStringLiteral(":product"), idProduct},
                          {QStringLiteral(":type"), idType}}))
                return false;
            ++written;
        }
        return true;
    });
    // The call returns -1 when the key lookup or any insert failed, whatever written had reached.
    return ok ? written : -1;
}

QVector<VaccinationBatch> VaccinationBatches(Database& db)
{
    return batches(db.rows(kBatchSelect + kBatchGroup));
}

std::optional<VaccinationBatch> FindVaccinationBatch(Database& db, const QString& isoDate, qint32 idProduct,
                                                     qint32 idType)
{
    const QVector<VaccinationBatch> found =
        batches(db.rows(kBatchSelect +
                            QStringLiteral(" WHERE Vaccinatie.Datum = :datum AND Vaccinatie.IDProduct = "
                                           ":product AND Vaccinatie.IDType = :type") +
                            kBatchGroup,
                        {{QStringLiteral(":datum"), isoDate},
                         {QStringLiteral(":product"), idProduct},
                         {QStringLiteral(":type"), idType}}));
    // The filter fixes the date, the product and the type, so every group found shares those keys,
    // and the first one is returned.
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

QVector<VaccinationBatch> VaccinationBatchesByProductName(Database& db, const QString& isoDate, const QString& naam,
                                                          qint32 idType)
{
    // Both sides are trimmed and upper-cased, so " ab " matches "AB". Products with the same name
    // give several batches, one per product key.
    QString sql =
        kBatchSelect + QStringLiteral(" WHERE Vaccinatie.Datum = :datum AND upper(trim(Product.Naam)) = :naam");
    Params params = {{QStringLiteral(":datum"), isoDate}, {QStringLiteral(":naam"), naam.trimmed().toUpper()}};
    // idType 0 leaves the type open.
    if (idType != 0) {
        sql += QStringLiteral(" AND Vaccinatie.IDType = :type");
        params.push_back({QStringLiteral(":type"), idType});
    }
    // The WHERE part goes before kBatchGroup's GROUP BY.
    return batches(db.rows(sql + kBatchGroup, params));
}

QStringList BatchBadges(Database& db, const VaccinationBatch& batch)
{
    // A pigeon recorded twice in the batch is still one pigeon on the declaration.
    QStringList badges;
    // The badges are ordered by badge and then key, the order in which the declaration prints
    // them. The batch is identified by its keys, not by its product name.
    for (const Row& r : db.rows(QStringLiteral("SELECT DISTINCT Duiven.IDDuif, Duiven.Ringcompleet FROM Vaccinatie "
                                               "INNER JOIN Duiven ON Vaccinatie.IDDuif = Duiven.IDDuif WHERE "
                                               "Vaccinatie.Datum = :datum AND Vaccinatie.IDProduct = :product AND "
                                               "Vaccinatie.IDType = :type ORDER BY Duiven.Ringcompleet, Duiven.IDDuif"),
                                {{QStringLiteral(":datum"), batch.Datum},
                                 {QStringLiteral(":product"), batch.IDProduct},
                                 {QStringLiteral(":type"), batch.IDType}}))
        badges << r.text(QStringLiteral("Ringcompleet"));
    return badges;
}

}  // namespace avola

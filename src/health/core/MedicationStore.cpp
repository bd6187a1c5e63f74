/*
 * Reads and writes the medication log. Listings take the entry columns from kColumns, add a Shown
 * column from the facility or the pigeon they join, and convert each row with fromRow. The pigeon
 * lists go through entries. StoreMedication turns a target into (pigeon, facility) pairs, takes
 * consecutive keys from NextIDMedicatie and inserts one row per pair inside a single transaction,
 * rounding the three measurements to two decimals.
 */
#include "health/core/MedicationStore.h"

#include "data/core/Numbering.h"
#include "data/core/Values.h"

namespace avola {

namespace {

// Ends with a comma so that each listing can append its own Shown column before its FROM part.
const QString kColumns = QStringLiteral(
    "SELECT Medicatie.IDMedicatie, Medicatie.Datum, Medicatie.Aard, Medicatie.Hoeveelheid, Medicatie.Medicatie, "
    "Medicatie.TempInt, Medicatie.TempExt, Medicatie.Luchtvochtigheid, Medicatie.EnkelDuif, Medicatie.IDDuif, "
    "Medicatie.IDhok, ");

// Datum is kept as the raw stored value; the other columns go through Row's typed readers.
Medication fromRow(const Row& r)
{
    Medication m;
    m.IDMedicatie = qint32(r.integer(QStringLiteral("IDMedicatie")));
    m.Datum = r.value(QStringLiteral("Datum"));
    m.Aard = r.text(QStringLiteral("Aard"));
    m.Medicatie = r.text(QStringLiteral("Medicatie"));
    m.Hoeveelheid = qint32(r.integer(QStringLiteral("Hoeveelheid")));
    m.TempInt = r.number(QStringLiteral("TempInt"));
    m.TempExt = r.number(QStringLiteral("TempExt"));
    m.Luchtvochtigheid = r.number(QStringLiteral("Luchtvochtigheid"));
    m.EnkelDuif = r.yes(QStringLiteral("EnkelDuif"));
    m.IDDuif = qint32(r.integer(QStringLiteral("IDDuif")));
    m.IDhok = qint32(r.integer(QStringLiteral("IDhok")));
    return m;
}

// Expects the query to name its columns ID and Name.
QVector<ListEntry> entries(const QVector<Row>& rows)
{
    QVector<ListEntry> list;
    list.reserve(rows.size());
    for (const Row& r : rows) list.push_back({qint32(r.integer(QStringLiteral("ID"))), r.text(QStringLiteral("Name"))});
    return list;
}

// The measurements are read to two decimals; anything finer is noise of the number's reading.
double twoDecimals(double v)
{
    // For example, 21.456 becomes 2145.6, which rounds to 2146 and is stored as 21.46.
    return qRound64(v * 100) / 100.0;
}

}  // namespace

QVector<MedicationLine> MedicationList(Database& db, MedicationListing listing, qint32 idFilter)
{
    // Facility entries have EnkelDuif 0 and single-pigeon entries a non-zero value
    // (StoreMedication writes -1), so the two listings never share a row. The inner joins leave
    // out entries whose facility or pigeon row is missing.
    const bool byHousing = listing == MedicationListing::ByHousing;
    // Every facility and every pigeon takes part in "all", whatever its key.
    QString sql = kColumns + (byHousing ? QStringLiteral("Hok.HokNummer AS Shown FROM Medicatie INNER JOIN Hok ON "
                                                         "Medicatie.IDhok = Hok.IDHok WHERE Medicatie.EnkelDuif = 0")
                                        : QStringLiteral("Duiven.Ringcompleet AS Shown FROM Medicatie INNER JOIN "
                                                         "Duiven ON Medicatie.IDDuif = Duiven.IDDuif WHERE "
                                                         "Medicatie.EnkelDuif <> 0"));
    Params params;
    // 0 means no filter, so no condition and no parameter are added.
    if (idFilter != 0) {
        sql += byHousing ? QStringLiteral(" AND Medicatie.IDhok = :id") : QStringLiteral(" AND Medicatie.IDDuif = :id");
        params.push_back({QStringLiteral(":id"), idFilter});
    }
    // The key breaks ties between entries of the same date, so the rows that StoreMedication wrote
    // together are listed in reverse key order.
    sql += QStringLiteral(" ORDER BY Medicatie.Datum DESC, Medicatie.IDMedicatie DESC");
    QVector<MedicationLine> lines;
    const QVector<Row> rows = db.rows(sql, params);
    lines.reserve(rows.size());
    for (const Row& r : rows) lines.push_back({fromRow(r), r.text(QStringLiteral("Shown"))});
    return lines;
}

QVector<ListEntry> TreatedPigeons(Database& db)
{
    // DISTINCT lists a pigeon with several entries only once. The key after the badge keeps
    // pigeons with equal badges in a fixed order.
    return entries(db.rows(
        QStringLiteral("SELECT DISTINCT Duiven.IDDuif AS ID, Duiven.Ringcompleet AS Name FROM Medicatie INNER JOIN "
                       "Duiven ON Medicatie.IDDuif = Duiven.IDDuif WHERE Medicatie.EnkelDuif <> 0 "
                       "ORDER BY Duiven.Ringcompleet, Duiven.IDDuif")));
}

// The OR lifts only the status condition. alsoIDDuif is still left out when it is race-only.
QVector<ListEntry> PigeonsForMedication(Database& db, qint32 alsoIDDuif)
{
    // Race-only pigeons are only guests of the races: they are not the centre's to treat.
    return entries(db.rows(
        QStringLiteral("SELECT Duiven.IDDuif AS ID, Duiven.Ringcompleet AS Name FROM Duiven INNER JOIN Status ON "
                       "Duiven.IDStatus = Status.IDStatus WHERE Duiven.EnkelSpeler = 0 AND (Status.Actief = -1 OR "
                       "Duiven.IDDuif = :also) ORDER BY Duiven.Ringcompleet, Duiven.IDDuif"),
        {{QStringLiteral(":also"), alsoIDDuif}}));
}

// Uses the same conditions as PigeonsForMedication but adds no extra pigeon. StoreMedication uses
// it to expand a facility into its pigeons.
QVector<qint32> ActivePigeonsInHousing(Database& db, qint32 idHok)
{
    QVector<qint32> keys;
    for (const Row& r : db.rows(QStringLiteral("SELECT Duiven.IDDuif FROM Duiven INNER JOIN Status ON Duiven.IDStatus "
                                               "= Status.IDStatus WHERE Status.Actief = -1 AND Duiven.EnkelSpeler = 0 "
                                               "AND Duiven.IDHok = :hok ORDER BY Duiven.Ringcompleet, Duiven.IDDuif"),
                                {{QStringLiteral(":hok"), idHok}}))
        keys << qint32(r.integer(QStringLiteral("IDDuif")));
    return keys;
}

int StoreMedication(Database& db, const Medication& entry, MedicationTarget target, qint32 id, qint32* firstKey)
{
    int written = 0;
    // The lambda's result decides the outcome. On false the call returns -1, whatever written has
    // counted so far.
    const bool ok = db.transaction([&] {
        QVector<std::pair<qint32, qint32>> rows;  // (IDDuif, IDhok) of each entry
        bool forOnePigeon = true;
        switch (target) {
            case MedicationTarget::Pigeon:
                rows.push_back({id, 0});
                break;
            case MedicationTarget::Housing:
                rows.push_back({0, id});
                forOnePigeon = false;
                break;
            // These rows keep forOnePigeon true, so each is stored with EnkelDuif -1 and the
            // facility in IDhok. They therefore show in the by-badge listing and in
            // TreatedPigeons, not in the by-housing listing.
            case MedicationTarget::PigeonsInHousing:
                for (qint32 duif : ActivePigeonsInHousing(db, id)) rows.push_back({duif, id});
                // A facility with no active pigeon ends the transaction successfully before any
                // key is taken, so the call returns 0.
                if (rows.isEmpty()) return true;
                break;
        }
        // A 0 from NextIDMedicatie is taken as failure. Keys run on consecutively from it: three
        // pigeons with next 120 get 120, 121 and 122.
        qint32 next = NextIDMedicatie(db);
        if (next == 0) return false;
        // firstKey is set before any insert, so it holds a key even when the call then returns -1.
        if (firstKey) *firstKey = next;
        for (const auto& [duif, hok] : rows) {
            if (!db.exec(QStringLiteral("INSERT INTO Medicatie (IDMedicatie, Datum, Aard, Hoeveelheid, Medicatie, "
                                        "TempInt, TempExt, Luchtvochtigheid, EnkelDuif, IDDuif, IDhok) VALUES (:id, "
                                        ":datum, :aard, :hoeveelheid, :medicatie, :tempint, :tempext, :vocht, :enkel, "
                                        ":duif, :hok)"),
                         {{QStringLiteral(":id"), next++},
                          {QStringLiteral(":datum"), entry.Datum},
                          {QStringLiteral(":aard"), NullToText(entry.Aard)},
                          {QStringLiteral(":hoeveelheid"), entry.Hoeveelheid},
                          {QStringLiteral(":medicatie"), NullToText(entry.Medicatie)},
                          {QStringLiteral(":tempint"), twoDecimals(entry.TempInt)},
                          {QStringLiteral(":tempext"), twoDecimals(entry.TempExt)},
                          {QStringLiteral(":vocht"), twoDecimals(entry.Luchtvochtigheid)},
                          {QStringLiteral(":enkel"), forOnePigeon ? -1 : 0},
                          {QStringLiteral(":duif"), duif},
                          {QStringLiteral(":hok"), hok}}))
                return false;
            ++written;
        }
        return true;
    });
    return ok ? written : -1;
}

int DeleteMedication(Database& db, qint32 idMedicatie)
{
    return db.execute(QStringLiteral("DELETE FROM Medicatie WHERE IDMedicatie = :id"),
                      {{QStringLiteral(":id"), idMedicatie}});
}

}  // namespace avola

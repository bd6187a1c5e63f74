/*
 * Writes each pigeon action to the database. Single-row changes go through updatePigeon, which
 * succeeds only when exactly one Duiven row changed. Actions that touch several rows or tables run
 * inside db.transaction, and their lambda returns false to abort. The outcome enums let callers
 * tell a refused action from a database failure, because the lambda sets the outcome before it
 * returns false. The transponder functions normalise the code first and match rows through
 * kCarriesCode.
 */
#include "pigeons/core/PigeonActionStore.h"

#include "data/core/Numbering.h"
#include "pigeons/core/TransponderRules.h"

namespace avola {

namespace {

const QString kId = QStringLiteral(":id");

// ISO dates (yyyy-MM-dd), the form the owner and condition dates are written in.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// One UPDATE of the pigeon that must find it.
bool updatePigeon(Database& db, const QString& sql, Params params, qint32 idDuif)
{
    // params is taken by value, so appending the key never changes the caller's list. A missing
    // pigeon (0 rows) counts as a failure, the same as an error.
    params.push_back({kId, idDuif});
    return db.execute(sql, params) == 1;
}

// Codes are compared as they are stored from now on, and as older rows may hold them.
const QString kCarriesCode = QStringLiteral("upper(trim(Duiven.ELCode)) = :code");

}  // namespace

bool SetPigeonHousing(Database& db, qint32 idDuif, qint32 idHok)
{
    return updatePigeon(db, QStringLiteral("UPDATE Duiven SET IDHok = :hok WHERE IDDuif = :id"),
                        {{QStringLiteral(":hok"), idHok}}, idDuif);
}

bool SetPigeonRemark(Database& db, qint32 idDuif, const QString& remark)
{
    const QString trimmed = remark.trimmed();
    // A null string is replaced by an empty one so the column receives '' rather than a null
    // value.
    return updatePigeon(db, QStringLiteral("UPDATE Duiven SET Opmerking = :remark WHERE IDDuif = :id"),
                        {{QStringLiteral(":remark"), trimmed.isNull() ? QString(QLatin1String("")) : trimmed}}, idDuif);
}

bool SetRaceBets(Database& db, qint32 idDuif, int inzetWedstrijd)
{
    return updatePigeon(db, QStringLiteral("UPDATE Duiven SET InzetWedstrijd = :inzet WHERE IDDuif = :id"),
                        {{QStringLiteral(":inzet"), inzetWedstrijd}}, idDuif);
}

OwnerChange ChangeOwner(Database& db, qint32 idDuif, qint32 idKlant, const QDate& day)
{
    // Stays Failed unless the lambda sets another outcome; a pigeon key that does not exist also
    // ends here.
    OwnerChange outcome = OwnerChange::Failed;
    const bool ok = db.transaction([&] {
        const auto pigeon =
            db.first(QStringLiteral("SELECT IDEigenaar FROM Duiven WHERE IDDuif = :id"), {{kId, idDuif}});
        if (!pigeon) return false;
        if (pigeon->integer(QStringLiteral("IDEigenaar")) == idKlant) {
            outcome = OwnerChange::SameOwner;
            // Returning false stops the transaction from writing anything, and outcome now tells
            // the caller why.
            return false;
        }
        const Params dayParams = {{QStringLiteral(":day"), iso(day)}, {kId, idDuif}};
        if (!updatePigeon(db, QStringLiteral("UPDATE Duiven SET IDEigenaar = :klant, Sinds = :day WHERE IDDuif = :id"),
                          {{QStringLiteral(":klant"), idKlant}, {QStringLiteral(":day"), iso(day)}}, idDuif))
            return false;
        // Only the open row ends today; closed rows keep their dates, so two changes on one day
        // leave a history that still reads in order.
        if (db.execute(QStringLiteral("UPDATE Eigenaar SET Verkoop = :day WHERE IDDuif = :id AND "
                                      "(Verkoop IS NULL OR Verkoop = '')"),
                       dayParams) < 0)
            return false;
        // The open row is closed before the new one is inserted: the new row also has Verkoop
        // NULL, so inserting it first would let that UPDATE close it at once. Zero closed rows is
        // accepted, for a pigeon without history.
        const qint32 key = NextIDEigenaar(db);
        // A key of 0 or less aborts the whole change, including the owner already written to
        // Duiven.
        if (key <= 0) return false;
        return db.exec(QStringLiteral("INSERT INTO Eigenaar (IDEigenaar, IDDuif, IDKlant, Datum, Verkoop) VALUES "
                                      "(:key, :id, :klant, :day, NULL)"),
                       {{QStringLiteral(":key"), key},
                        {kId, idDuif},
                        {QStringLiteral(":klant"), idKlant},
                        {QStringLiteral(":day"), iso(day)}});
    });
    if (ok) return OwnerChange::Changed;
    return outcome;
}

bool StoreCondition(Database& db, qint32 idDuif, const ConditionEntry& e)
{
    return db.transaction([&] {
        if (!updatePigeon(db,
                          QStringLiteral("UPDATE Duiven SET IDKleur = :kleur, IDGeslacht = :geslacht, "
                                         "IDStatus = :status WHERE IDDuif = :id"),
                          {{QStringLiteral(":kleur"), e.IDKleur},
                           {QStringLiteral(":geslacht"), e.IDGeslacht},
                           {QStringLiteral(":status"), e.IDStatus}},
                          idDuif))
            return false;
        // The Toestand key is taken inside the same transaction, after the pigeon update has
        // succeeded.
        const qint32 key = NextIDToestand(db);
        if (key <= 0) return false;
        // The stored total comes from ConditionTotal over the same five scores, so it matches the
        // scores written beside it.
        return db.exec(QStringLiteral("INSERT INTO Toestand (IDToestand, IDDuif, Datum, Keel, Ogen, Neus, Pluimage, "
                                      "Mest, Totaal) VALUES (:key, :id, :datum, :keel, :ogen, :neus, :pluimage, "
                                      ":mest, :totaal)"),
                       {{QStringLiteral(":key"), key},
                        {kId, idDuif},
                        {QStringLiteral(":datum"), iso(e.date)},
                        {QStringLiteral(":keel"), e.scores.keel},
                        {QStringLiteral(":ogen"), e.scores.ogen},
                        {QStringLiteral(":neus"), e.scores.neus},
                        {QStringLiteral(":pluimage"), e.scores.pluimage},
                        {QStringLiteral(":mest"), e.scores.mest},
                        {QStringLiteral(":totaal"), ConditionTotal(e.scores)}});
    });
}

bool MakeActive(Database& db, qint32 idDuif)
{
    return db.transaction([&] {
        // && stops at the first failure. The pigeon must match exactly one row, while the ForSale
        // and Verkoop updates may match none, for a pigeon that was never offered.
        return updatePigeon(db,
                            QStringLiteral("UPDATE Duiven SET IDStatus = :status, ReserveDuif = 0, Prijs = 0 "
                                           "WHERE IDDuif = :id"),
                            {{QStringLiteral(":status"), kStatusActive}}, idDuif) &&
               db.execute(QStringLiteral("UPDATE ForSale SET actived = 0 WHERE IDDuif = :id"), {{kId, idDuif}}) >= 0 &&
               db.execute(QStringLiteral("UPDATE Verkoop SET Actived = 0 WHERE IDDuif = :id"), {{kId, idDuif}}) >= 0;
    });
}

bool MakeReserve(Database& db, qint32 idDuif)
{
    // A single row, so no transaction is needed; Prijs and the Verkoop row are left as they are.
    return updatePigeon(db, QStringLiteral("UPDATE Duiven SET IDStatus = :status, ReserveDuif = -1 WHERE IDDuif = :id"),
                        {{QStringLiteral(":status"), kStatusReserve}}, idDuif);
}

bool HasSaleOffer(Database& db, qint32 idDuif)
{
    // Any Verkoop row counts, active or not.
    return db.first(QStringLiteral("SELECT IDDuif FROM Verkoop WHERE IDDuif = :id"), {{kId, idDuif}}).has_value();
}

bool OfferForSale(Database& db, qint32 idDuif, double price, bool writeOffer, const QDateTime& at)
{
    return db.transaction([&] {
        // Without writeOffer, or with a price of 0 or less, only the reserve status is committed.
        if (!MakeReserve(db, idDuif)) return false;
        if (!writeOffer || price <= 0) return true;
        const Params offer = {{kId, idDuif},
                              {QStringLiteral(":price"), price},
                              {QStringLiteral(":at"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
        if (!updatePigeon(db, QStringLiteral("UPDATE Duiven SET Prijs = :price WHERE IDDuif = :id"),
                          {{QStringLiteral(":price"), price}}, idDuif))
            return false;
        // An offer made inactive when the pigeon raced again is for sale once more.
        const int updated = db.execute(
            QStringLiteral("UPDATE Verkoop SET Price = :price, Date = :at, Actived = -1 WHERE IDDuif = :id"), offer);
        if (updated < 0) return false;
        // If one row was rewritten, the existing offer now carries the new price and time. If none
        // was, a first offer is inserted with the same parameters.
        if (updated == 1) return true;
        return db.exec(
            QStringLiteral("INSERT INTO Verkoop (IDDuif, Price, Date, Actived) VALUES (:id, :price, :at, -1)"), offer);
    });
}

QVector<TransponderCarrier> TransponderCarriers(Database& db, const QString& code)
{
    QVector<TransponderCarrier> carriers;
    const QString normalised = NormalisedTransponderCode(code);
    // A code that normalises to empty matches nobody, and no query runs.
    if (normalised.isEmpty()) return carriers;
    // The outer join keeps pigeons without an owner; their owner text trims to empty.
    for (const Row& r : db.rows(QStringLiteral("SELECT Duiven.IDDuif, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, "
                                               "Klanten.Naam, Klanten.Voornaam FROM Duiven LEFT OUTER JOIN Klanten "
                                               "ON Duiven.IDEigenaar = Klanten.IDklant WHERE ") +
                                    kCarriesCode + QStringLiteral(" ORDER BY Duiven.IDDuif"),
                                {{QStringLiteral(":code"), normalised}})) {
        TransponderCarrier c;
        c.IDDuif = qint32(r.integer(QStringLiteral("IDDuif")));
        c.LandCode = r.text(QStringLiteral("LandCode"));
        c.Jaar = r.text(QStringLiteral("Jaar"));
        c.RingCode = r.text(QStringLiteral("RingCode"));
        c.owner = (r.text(QStringLiteral("Naam")) + QLatin1Char(' ') + r.text(QStringLiteral("Voornaam"))).trimmed();
        carriers.push_back(c);
    }
    return carriers;
}

bool TransponderInUse(Database& db, const QString& code, qint32 exceptIDDuif)
{
    const QString normalised = NormalisedTransponderCode(code);
    if (normalised.isEmpty()) return false;
    return db
        .first(QStringLiteral("SELECT Duiven.IDDuif FROM Duiven WHERE ") + kCarriesCode +
                   QStringLiteral(" AND Duiven.IDDuif <> :id"),
               {{QStringLiteral(":code"), normalised}, {kId, exceptIDDuif}})
        .has_value();
}

TransponderStore AssignTransponderCode(Database& db, qint32 idDuif, const QString& code)
{
    const QString normalised = NormalisedTransponderCode(code);
    // An empty code is accepted and clears the pigeon's code. Any other code must pass
    // IsTransponderCode before the database is touched.
    if (!normalised.isEmpty() && !IsTransponderCode(normalised)) return TransponderStore::Invalid;
    TransponderStore outcome = TransponderStore::Failed;
    const bool ok = db.transaction([&] {
        // The check runs inside the transaction so that it and the write belong together. An empty
        // code is never in use, so clearing a code never reports InUse.
        if (TransponderInUse(db, normalised, idDuif)) {
            outcome = TransponderStore::InUse;
            return false;
        }
        return updatePigeon(db, QStringLiteral("UPDATE Duiven SET ELCode = :code WHERE IDDuif = :id"),
                            {{QStringLiteral(":code"), normalised.isNull() ? QString(QLatin1String("")) : normalised}},
                            idDuif);
    });
    return ok ? TransponderStore::Stored : outcome;
}

int ReuseTransponderCode(Database& db, const QString& code, qint32 statusKey)
{
    const QString normalised = NormalisedTransponderCode(code);
    // An empty code frees nothing and returns 0 without querying.
    if (normalised.isEmpty()) return 0;
    const Params byCode = {{QStringLiteral(":code"), normalised}};
    int freed = -1;
    const bool ok = db.transaction([&] {
        const QVariant carriers =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM Duiven WHERE ") + kCarriesCode, byCode);
        // A count that could not be read aborts before anything is written.
        if (!carriers.isValid()) return false;
        const int count = carriers.toInt();
        // The status first: once the code is cleared, the pigeons that carried it cannot be
        // found. A status the database refuses (0 rows) stops the whole reuse.
        if (statusKey >= 0 && count > 0 &&
            db.execute(QStringLiteral("UPDATE Duiven SET IDStatus = :status WHERE ") + kCarriesCode,
                       byCode + Params{{QStringLiteral(":status"), statusKey}}) != count)
            return false;
        // Every counted carrier must be freed. For example, a code on two pigeons with status key
        // 3 needs 2 rows for the status and 2 cleared, and returns 2; a status key below 0 skips
        // the status step.
        freed = db.execute(QStringLiteral("UPDATE Duiven SET ELCode = '' WHERE ") + kCarriesCode, byCode);
        return freed == count;
    });
    // Returns -1 whenever the transaction did not commit, even if freed was already set.
    return ok ? freed : -1;
}

}  // namespace avola

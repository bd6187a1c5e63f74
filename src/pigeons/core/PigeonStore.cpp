/*
 * Reads and writes pigeons in the Duiven register, together with the lists and histories that the
 * pigeon screens show. The browse functions work on the pigeons that are not race-only
 * (EnkelSpeler = 0) in badge order, with the key breaking ties. Each step is a keyset seek from
 * the current pigeon, so no position has to be kept. SavePigeon runs the field checks, stores the
 * badge in its stored spelling and then tests uniqueness and writes in one transaction. An update
 * is guarded by the row's Versie, so a row another user changed in the meantime is reported as
 * stale and is not overwritten.
 */
#include "pigeons/core/PigeonStore.h"

#include "app/core/Dates.h"
#include "data/core/Numbering.h"
#include "data/core/Values.h"

#include <QDate>

namespace avola {

namespace {

// Maps one SELECT * row of Duiven onto a Pigeon by column name, so the column order in the table
// does not matter.
Pigeon fromRow(const Row& r)
{
    Pigeon p;
    p.IDDuif = qint32(r.integer(QStringLiteral("IDDuif")));
    p.LandCode = r.text(QStringLiteral("LandCode"));
    p.Jaar = r.text(QStringLiteral("Jaar"));
    p.RingCode = r.text(QStringLiteral("RingCode"));
    p.Ringcompleet = r.text(QStringLiteral("Ringcompleet"));
    p.Naam = r.text(QStringLiteral("Naam"));
    p.Geboortedatum = r.value(QStringLiteral("Geboortedatum"));
    p.IDKleur = qint32(r.integer(QStringLiteral("IDKleur")));
    p.IDGeslacht = qint32(r.integer(QStringLiteral("IDGeslacht")));
    p.IDStatus = qint32(r.integer(QStringLiteral("IDStatus")));
    p.IDHok = qint32(r.integer(QStringLiteral("IDHok")));
    p.IDEigenaar = qint32(r.integer(QStringLiteral("IDEigenaar")));
    p.ELCode = r.text(QStringLiteral("ELCode"));
    p.Opmerking = r.text(QStringLiteral("Opmerking"));
    p.EnkelSpeler = r.yes(QStringLiteral("EnkelSpeler"));
    p.InzetWedstrijd = int(r.integer(QStringLiteral("InzetWedstrijd")));
    p.LaatsteWijziging = r.value(QStringLiteral("LaatsteWijziging"));
    p.Versie = qint32(r.integer(QStringLiteral("Versie")));
    return p;
}

// Expects the query to alias its columns as ID and Name; the three list functions below rely on
// this.
QVector<ListEntry> entries(Database& db, const QString& sql)
{
    QVector<ListEntry> list;
    for (const Row& r : db.rows(sql))
        list.push_back({qint32(r.integer(QStringLiteral("ID"))), r.text(QStringLiteral("Name"))});
    return list;
}

// An empty text stays '' in the row, never NULL.
QString stored(const QString& typed)
{
    // A NULL bound into the row-value comparisons below would match nothing, so a Next or Previous
    // step from a pigeon with a blank part would find no neighbour.
    return typed.isNull() ? QString(QLatin1String("")) : typed;
}

// The register's badge order; the key settles equal badges.
const QString kBrowseOrder = QStringLiteral("LandCode, Jaar, RingCode, IDDuif");

}  // namespace

QVector<qint32> PigeonBrowseKeys(Database& db)
{
    QVector<qint32> keys;
    // Loads every key at once; a failed select gives an empty list.
    auto q = db.select(QStringLiteral("SELECT IDDuif FROM Duiven WHERE EnkelSpeler = 0 ORDER BY ") + kBrowseOrder);
    if (!q) return keys;
    while (q->next()) keys.push_back(q->value(0).toInt());
    return keys;
}

qint32 PigeonBrowseSeek(Database& db, BrowseStep step, const Pigeon* from)
{
    // Each step is one seek through the register's index, where the pigeons that are not
    // race-only are one range in badge order, so it costs the same on a hundred or a million.
    // The key settles equal badges, so the order is total and a step never skips or repeats.
    QString where;
    Params params;
    const bool forward = step == BrowseStep::First || step == BrowseStep::Next;
    if (step == BrowseStep::Next || step == BrowseStep::Previous) {
        // Next and Previous need a pigeon to start from and return 0 without one.
        if (!from) return 0;
        where = forward ? QStringLiteral(" AND (LandCode, Jaar, RingCode, IDDuif) > (:land, :jaar, :ring, :id)")
                        : QStringLiteral(" AND (LandCode, Jaar, RingCode, IDDuif) < (:land, :jaar, :ring, :id)");
        params = {{QStringLiteral(":land"), stored(from->LandCode)},
                  {QStringLiteral(":jaar"), stored(from->Jaar)},
                  {QStringLiteral(":ring"), stored(from->RingCode)},
                  {QStringLiteral(":id"), from->IDDuif}};
    }
    // Previous and Last read in descending order so that LIMIT 1 takes the nearest row. For badges
    // B21-5 and B21-7, Previous from B21-7 keeps the rows below it in descending order, and B21-5
    // comes first.
    const QString order =
        forward ? kBrowseOrder : QStringLiteral("LandCode DESC, Jaar DESC, RingCode DESC, IDDuif DESC");
    return qint32(db.scalar(QStringLiteral("SELECT IDDuif FROM Duiven WHERE EnkelSpeler = 0") + where +
                                QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 1"),
                            params)
                      .toLongLong());
}

bool PigeonInRegister(Database& db, qint32 idDuif)
{
    return db
        .first(QStringLiteral("SELECT IDDuif FROM Duiven WHERE IDDuif = :id AND EnkelSpeler = 0"),
               {{QStringLiteral(":id"), idDuif}})
        .has_value();
}

int PigeonRegisterCount(Database& db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM Duiven WHERE EnkelSpeler = 0")).toInt();
}

int PigeonRegisterPosition(Database& db, const Pigeon& pigeon)
{
    // Counts the pigeons strictly before this one, so the first pigeon in badge order gets 0.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM Duiven WHERE EnkelSpeler = 0 AND (LandCode, Jaar, RingCode, "
                               "IDDuif) < (:land, :jaar, :ring, :id)"),
                {{QStringLiteral(":land"), stored(pigeon.LandCode)},
                 {QStringLiteral(":jaar"), stored(pigeon.Jaar)},
                 {QStringLiteral(":ring"), stored(pigeon.RingCode)},
                 {QStringLiteral(":id"), pigeon.IDDuif}})
        .toInt();
}

std::optional<Pigeon> LoadPigeon(Database& db, qint32 idDuif)
{
    // Unlike the browse functions, this has no EnkelSpeler filter, so race-only pigeons load too.
    const auto r =
        db.first(QStringLiteral("SELECT * FROM Duiven WHERE IDDuif = :id"), {{QStringLiteral(":id"), idDuif}});
    if (!r) return std::nullopt;
    return fromRow(*r);
}

QVector<ListEntry> ColourList(Database& db)
{
    // Ties on the name are broken by the key, so colours with the same name keep a fixed order.
    return entries(db, QStringLiteral("SELECT IDkleur AS ID, Kleur AS Name FROM Kleur ORDER BY Kleur, IDkleur"));
}

QVector<ListEntry> SexList(Database& db)
{
    return entries(db, QStringLiteral("SELECT IDGeslacht AS ID, Geslacht AS Name FROM Geslacht "
                                      "ORDER BY Geslacht, IDGeslacht"));
}

QVector<ListEntry> StatusList(Database& db)
{
    return entries(db, QStringLiteral("SELECT IDStatus AS ID, Status AS Name FROM Status ORDER BY Status, IDStatus"));
}

bool BadgeTaken(Database& db, const Badge& typed, qint32 exceptIDDuif)
{
    // Compares in the stored spelling, and exceptIDDuif leaves out the pigeon being edited;
    // SavePigeon passes 0 for a new pigeon.
    const Badge badge = StoredBadge(typed);
    return db
        .first(QStringLiteral("SELECT IDDuif FROM Duiven WHERE LandCode = :land AND RingCode = :ring AND Jaar = :jaar "
                              "AND IDDuif <> :id"),
               {{QStringLiteral(":land"), badge.land},
                {QStringLiteral(":ring"), badge.ring},
                {QStringLiteral(":jaar"), badge.jaar},
                {QStringLiteral(":id"), exceptIDDuif}})
        .has_value();
}

SaveOutcome SavePigeon(Database& db, Pigeon& pigeon, const QString& birthText, const std::optional<Badge>& remembered)
{
    SaveOutcome outcome;
    // The field checks run on the typed values before the database is touched; on failure nothing
    // is written.
    outcome.check = CheckPigeonFields(pigeon.badge(), birthText);
    if (!outcome.check.passed()) return outcome;

    // remembered is the badge the pigeon had when it was loaded; without one the pigeon is treated
    // as new and inserted.
    const bool isNew = !remembered.has_value();
    // All the work is done on a copy, and the caller's pigeon is replaced only after a successful
    // store.
    Pigeon row = pigeon;
    const Badge badge = StoredBadge(row.badge());
    row.LandCode = badge.land;
    row.Jaar = badge.jaar;
    row.RingCode = badge.ring;
    // Ringcompleet is composed from the stored parts, not the typed ones.
    row.Ringcompleet = ComposeRingcompleet(row.badge());
    row.Geboortedatum = StoredDate(ParseDisplayDate(birthText));
    // The check and the write are one change, so the badge cannot be taken in between.
    outcome.stored = db.transaction([&] {
        // The uniqueness test runs only for a new pigeon or a changed badge, because an unchanged
        // badge would otherwise find only this pigeon. SameBadge compares stored spellings, so a
        // change of letter case alone does not count as a change.
        if ((isNew || !SameBadge(*remembered, row.badge())) && BadgeTaken(db, row.badge(), isNew ? 0 : row.IDDuif)) {
            outcome.check = BadgeInUse();
            return false;
        }
        const Params values = {
            {QStringLiteral(":land"), stored(row.LandCode)},
            {QStringLiteral(":jaar"), stored(row.Jaar)},
            {QStringLiteral(":ring"), stored(row.RingCode)},
            {QStringLiteral(":compleet"), row.Ringcompleet},
            {QStringLiteral(":naam"), stored(row.Naam)},
            {QStringLiteral(":geboren"), row.Geboortedatum},
            {QStringLiteral(":kleur"), row.IDKleur},
            {QStringLiteral(":geslacht"), row.IDGeslacht},
            {QStringLiteral(":status"), row.IDStatus},
            {QStringLiteral(":hok"), row.IDHok},
            {QStringLiteral(":gewijzigd"), row.LaatsteWijziging},
        };
        if (isNew) {
            // The key is drawn inside the transaction; a key of 0 or less is a failure and nothing
            // is stored.
            row.IDDuif = NextIDDuif(db);
            row.Versie = 0;
            if (row.IDDuif <= 0) return false;
            Params insert = values;
            insert.push_back({QStringLiteral(":id"), row.IDDuif});
            // A new row's result is the result of the insert; Versie stays 0 in the copy.
            return db.exec(QStringLiteral("INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, Ringcompleet, Naam, "
                                          "Geboortedatum, IDKleur, IDGeslacht, IDStatus, IDHok, LaatsteWijziging) "
                                          "VALUES (:id, :land, :jaar, :ring, :compleet, :naam, :geboren, :kleur, "
                                          ":geslacht, :status, :hok, :gewijzigd)"),
                           insert);
        }
        Params update = values;
        update.push_back({QStringLiteral(":id"), row.IDDuif});
        update.push_back({QStringLiteral(":seen"), row.Versie});
        const int written =
            db.execute(QStringLiteral("UPDATE Duiven SET LandCode = :land, Jaar = :jaar, RingCode = :ring, "
                                      "Ringcompleet = :compleet, Naam = :naam, Geboortedatum = :geboren, "
                                      "IDKleur = :kleur, IDGeslacht = :geslacht, IDStatus = :status, IDHok = :hok, "
                                      "LaatsteWijziging = :gewijzigd WHERE IDDuif = :id AND Versie = :seen"),
                       update);
        if (written == 0)
            outcome.stale =
                WhyNotUpdated(db, QStringLiteral("Duiven"), QStringLiteral("IDDuif"), row.IDDuif, row.Versie);
        if (written != 1) return false;
        ++row.Versie;  // the database raised it
        return true;
    });
    // The register's own index refuses a badge or transponder code that is already carried
    // (whatever the check above could see): the same answer as the check.
    if (!outcome.stored && outcome.check.passed() && db.lastWasDuplicate()) outcome.check = BadgeInUse();
    if (outcome.stored) pigeon = row;
    return outcome;
}

int DeletePigeon(Database& db, qint32 idDuif)
{
    // Returns the number of rows deleted, which is 0 for an unknown key.
    return db.execute(QStringLiteral("DELETE FROM Duiven WHERE IDDuif = :id"), {{QStringLiteral(":id"), idDuif}});
}

QVector<Row> OwnerHistory(Database& db, qint32 idDuif)
{
    // Newest ownership first; on the same date, the order is by Verkoop and then the newest
    // IDEigenaar.
    return db.rows(
        QStringLiteral(
            "SELECT Eigenaar.Datum, Eigenaar.IDDuif, Eigenaar.IDEigenaar, Eigenaar.IDKlant, Eigenaar.Verkoop, "
            "Klanten.Naam, Klanten.KlantNummer, Klanten.Adres, Klanten.Gemeente, Klanten.Land, "
            "Klanten.Postcode, Klanten.Fax, Klanten.Telefoon, Klanten.Prive FROM Eigenaar INNER JOIN "
            "Klanten ON Eigenaar.IDKlant = Klanten.IDklant WHERE Eigenaar.IDDuif = :id "
            "ORDER BY Eigenaar.Datum DESC, Eigenaar.Verkoop, Eigenaar.IDEigenaar DESC"),
        {{QStringLiteral(":id"), idDuif}});
}

QVector<Row> ConditionHistory(Database& db, qint32 idDuif)
{
    return db.rows(QStringLiteral("SELECT Datum, IDDuif, IDToestand, Totaal, Keel, Mest, Neus, Ogen, Pluimage "
                                  "FROM Toestand WHERE IDDuif = :id ORDER BY Datum DESC, IDToestand DESC"),
                   {{QStringLiteral(":id"), idDuif}});
}

QVector<Row> RaceResults(Database& db, qint32 idDuif)
{
    // Only placed results (Plaats > 0) are listed, newest race first. The inner joins leave out
    // details whose race or release site is missing.
    return db.rows(
        QStringLiteral(
            "SELECT WedstrijdDetail.Getekend, WedstrijdDetail.Snelheid, WedstrijdDetail.Aankomst, "
            "WedstrijdDetail.Coefficient, WedstrijdDetail.Plaats, WedstrijdDetail.AvolaPlaats, "
            "WedstrijdDetail.AvolaPunten, WedstrijdDetail.IDDuif, WedstrijdDetail.IDWedstrijd, "
            "WedstrijdDetail.IDWedstrijdDetail, Losplaats.Losplaats, Wedstrijd.Datum, "
            "Wedstrijd.Deelnemers FROM (WedstrijdDetail INNER JOIN Wedstrijd ON "
            "WedstrijdDetail.IDWedstrijd = Wedstrijd.IDWedstrijd) INNER JOIN Losplaats ON "
            "Wedstrijd.IDLocation = Losplaats.IDLosplaats WHERE WedstrijdDetail.Plaats > 0 AND "
            "WedstrijdDetail.IDDuif = :id ORDER BY Wedstrijd.Datum DESC, WedstrijdDetail.IDWedstrijdDetail DESC"),
        {{QStringLiteral(":id"), idDuif}});
}

std::optional<Row> LatestCondition(Database& db, qint32 idDuif)
{
    return db.lastStored(QStringLiteral("Toestand"), QStringLiteral("IDToestand"), QStringLiteral("IDDuif = :id"),
                         {{QStringLiteral(":id"), idDuif}});
}

QString PictureFileName(Database& db, const Badge& typed)
{
    const Badge badge = StoredBadge(typed);
    // When several pictures share a badge, the one with the lowest IDFoto is used; no match gives
    // an empty text.
    const auto r = db.first(QStringLiteral("SELECT FotoFile FROM Foto WHERE Landcode = :land AND Ringcode = :ring AND "
                                           "Jaar = :jaar ORDER BY IDFoto"),
                            {{QStringLiteral(":land"), badge.land},
                             {QStringLiteral(":ring"), badge.ring},
                             {QStringLiteral(":jaar"), badge.jaar}});
    return r ? r->text(QStringLiteral("FotoFile")) : QString();
}

}  // namespace avola

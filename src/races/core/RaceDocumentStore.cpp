/*
 * Reads what the race documents print. Each loader binds a race, client or pigeon id, runs one
 * query through Database and copies the columns of the returned rows into a plain struct or
 * vector; no state is kept between calls. LoadRaceSummary groups one race with its entries into a
 * single row and counts prizes per 1, 2, 3, 4, 5, 10 and 100 through the SQL form of the prize
 * rule, so its counts match WinsPrize. The two classification readers share one column list and
 * one row converter and differ only in their WHERE and ORDER BY. The ranked readers leave out
 * place 0 and 999999 in SQL, just as WinsPrize does.
 */
#include "races/core/RaceDocumentStore.h"

#include "races/core/PrizeRule.h"

namespace avola {

namespace {

// Turns the fixed query texts and column names into QString as Latin-1; every text passed here is
// plain ASCII program text.
QString S(const char* s)
{
    return QString::fromLatin1(s);
}

// Keeps only the first ten characters, so a stored date with a time ("YYYY-MM-DDThh:mm:ss" or
// "YYYY-MM-DD hh:mm:ss") reads as its day; an unreadable text gives an invalid QDate, which
// DayText prints as empty.
QDate isoDate(const Row& r, const QString& column)
{
    return QDate::fromString(r.text(column).left(10), Qt::ISODate);
}

// A null column becomes nullopt rather than 0, so a release site without this value can be told
// apart from one whose value is 0.
std::optional<double> optionalNumber(const Row& r, const QString& column)
{
    if (r.isNull(column)) return std::nullopt;
    return r.number(column);
}

// Sums the 1-or-0 expression of WinsPrizeSql over the grouped race's entries; with d = 4 and 10
// participants, places 1 to 3 count, since (10 + 3) / 4 = 3. name is the alias LoadRaceSummary
// reads back, and both column names are fixed program text as WinsPrizeSql requires.
QString prizeCounter(int d, const char* name)
{
    return S("SUM(") + WinsPrizeSql(d, S("WedstrijdDetail.Plaats"), S("Wedstrijd.Deelnemers")) + S(") AS ") + S(name);
}

// The owner is joined on the left: a pigeon whose owner was removed still has its place.
const char* const kClassifiedColumns =
    "SELECT WedstrijdDetail.AvolaPlaats, WedstrijdDetail.Coefficient, WedstrijdDetail.Aankomst, "
    "WedstrijdDetail.Honderdsten, Duiven.Ringcompleet, Duiven.ReserveDuif, Klanten.Voornaam, Klanten.Naam "
    "FROM (WedstrijdDetail INNER JOIN Duiven ON WedstrijdDetail.IDDuif = Duiven.IDDuif) "
    "LEFT JOIN Klanten ON Duiven.IDEigenaar = Klanten.IDklant ";

// Honderdsten is kept as the raw variant so that a null stays null for ArrivalText; first and last
// names are trimmed here so the documents need not.
QVector<ClassifiedEntry> classified(Database& db, const QString& sql, const Params& params)
{
    QVector<ClassifiedEntry> list;
    for (const Row& r : db.rows(sql, params)) {
        ClassifiedEntry e;
        e.AvolaPlaats = qint32(r.integer(S("AvolaPlaats")));
        e.ReserveDuif = r.yes(S("ReserveDuif"));
        e.Ringcompleet = r.text(S("Ringcompleet"));
        e.Voornaam = r.text(S("Voornaam")).trimmed();
        e.Naam = r.text(S("Naam")).trimmed();
        e.Coefficient = r.number(S("Coefficient"));
        e.Aankomst = r.text(S("Aankomst"));
        e.Honderdsten = r.value(S("Honderdsten"));
        list.push_back(e);
    }
    return list;
}

}  // namespace

// The inner join with WedstrijdDetail yields no group, and so no row, for a race without entries.
// The GROUP BY repeats every selected column that is not an aggregate, and the gains are coalesced
// to 0 so that one missing gain does not make the sum null.
std::optional<RaceSummary> LoadRaceSummary(Database& db, qint32 idWedstrijd)
{
    // Names are joined on the left, so a race whose region or category was left empty still
    // has its summary; a race without entries has none.
    const QString sql =
        S("SELECT Wedstrijd.IDWedstrijd, Wedstrijd.Datum, Wedstrijd.Deelnemers, Wedstrijd.Inzet, "
          "Losplaats.Losplaats, Losplaats.X, Losplaats.Y, Regio.Regio, Regio.RegioKort, Kategorie.Kategorie, "
          "Kategorie.Lettercode, COUNT(WedstrijdDetail.IDDuif) AS Ingekorfd, "
          "SUM(COALESCE(WedstrijdDetail.Opbrengst, 0)) AS TotaalIn, ") +
        QStringList{prizeCounter(1, "TP"), prizeCounter(2, "P2"),   prizeCounter(3, "P3"),    prizeCounter(4, "P4"),
                    prizeCounter(5, "P5"), prizeCounter(10, "P10"), prizeCounter(100, "P100")}
            .join(S(", ")) +
        S(" FROM (((Wedstrijd INNER JOIN WedstrijdDetail ON WedstrijdDetail.IDWedstrijd = Wedstrijd.IDWedstrijd) "
          "LEFT JOIN Losplaats ON Wedstrijd.IDLocation = Losplaats.IDLosplaats) "
          "LEFT JOIN Regio ON Wedstrijd.IDRegio = Regio.IDRegio) "
          "LEFT JOIN Kategorie ON Wedstrijd.IDKategorie = Kategorie.IDKategorie "
          "WHERE Wedstrijd.IDWedstrijd = :race "
          "GROUP BY Wedstrijd.IDWedstrijd, Wedstrijd.Datum, Wedstrijd.Deelnemers, Wedstrijd.Inzet, "
          "Losplaats.Losplaats, Losplaats.X, Losplaats.Y, Regio.Regio, Regio.RegioKort, Kategorie.Kategorie, "
          "Kategorie.Lettercode");
    // One grouped row at most, since the WHERE fixes one race id; no row means a missing race or a
    // race without entries.
    const std::optional<Row> r = db.first(sql, {{S(":race"), idWedstrijd}});
    if (!r) return std::nullopt;
    RaceSummary s;
    s.IDWedstrijd = qint32(r->integer(S("IDWedstrijd")));
    s.Datum = isoDate(*r, S("Datum"));
    s.Losplaats = r->text(S("Losplaats"));
    s.X = optionalNumber(*r, S("X"));
    s.Y = optionalNumber(*r, S("Y"));
    s.Regio = r->text(S("Regio"));
    s.RegioKort = r->text(S("RegioKort"));
    s.Kategorie = r->text(S("Kategorie"));
    s.Lettercode = r->text(S("Lettercode"));
    s.Deelnemers = qint32(r->integer(S("Deelnemers")));
    s.Inzet = qint32(r->integer(S("Inzet")));
    s.Ingekorfd = qint32(r->integer(S("Ingekorfd")));
    s.TotaalIn = qint32(r->integer(S("TotaalIn")));
    s.TP = qint32(r->integer(S("TP")));
    s.P2 = qint32(r->integer(S("P2")));
    s.P3 = qint32(r->integer(S("P3")));
    s.P4 = qint32(r->integer(S("P4")));
    s.P5 = qint32(r->integer(S("P5")));
    s.P10 = qint32(r->integer(S("P10")));
    s.P100 = qint32(r->integer(S("P100")));
    return s;
}

// Ties on one place keep the order of the detail ids, so the list comes out the same on each call.
QVector<RankedEntry> RankedEntries(Database& db, qint32 idWedstrijd)
{
    QVector<RankedEntry> list;
    const QString sql = S(
        "SELECT WedstrijdDetail.Plaats, WedstrijdDetail.Getekend, WedstrijdDetail.Opbrengst, WedstrijdDetail.Snelheid, "
        "WedstrijdDetail.Coefficient, Duiven.LandCode, Duiven.RingCode FROM WedstrijdDetail INNER JOIN Duiven ON "
        "WedstrijdDetail.IDDuif = Duiven.IDDuif WHERE WedstrijdDetail.IDWedstrijd = :race AND WedstrijdDetail.Plaats "
        "> 0 AND WedstrijdDetail.Plaats <> 999999 ORDER BY WedstrijdDetail.Plaats, WedstrijdDetail.IDWedstrijdDetail");
    for (const Row& r : db.rows(sql, {{S(":race"), idWedstrijd}})) {
        RankedEntry e;
        e.Plaats = qint32(r.integer(S("Plaats")));
        e.Getekend = qint32(r.integer(S("Getekend")));
        e.Opbrengst = qint32(r.integer(S("Opbrengst")));
        e.Snelheid = r.number(S("Snelheid"));
        e.Coefficient = r.number(S("Coefficient"));
        e.LandCode = r.text(S("LandCode")).trimmed();
        e.RingCode = r.text(S("RingCode"));
        list.push_back(e);
    }
    return list;
}

// Unlike the summary, this query has no join with the entries, so a race without entries still has
// its heading; the left join keeps a race whose release site is missing.
std::optional<RaceResultHeading> LoadRaceResultHeading(Database& db, qint32 idWedstrijd)
{
    const std::optional<Row> r = db.first(
        S("SELECT Wedstrijd.Datum, Wedstrijd.LosTijd, Wedstrijd.Deelnemers, Losplaats.Losplaats FROM Wedstrijd LEFT "
          "JOIN Losplaats ON Wedstrijd.IDLocation = Losplaats.IDLosplaats WHERE Wedstrijd.IDWedstrijd = :race"),
        {{S(":race"), idWedstrijd}});
    if (!r) return std::nullopt;
    RaceResultHeading h;
    h.Losplaats = r->text(S("Losplaats"));
    h.Datum = isoDate(*r, S("Datum"));
    // The release time stays the stored text; the caller formats it.
    h.LosTijd = r->text(S("LosTijd"));
    h.Deelnemers = qint32(r->integer(S("Deelnemers")));
    return h;
}

// Only places from 1 to lastPlace are read: a lastPlace of 0 or less gives an empty list, and the
// "no place" 999999 is included only when lastPlace reaches it.
QVector<ClassifiedEntry> RaceClassification(Database& db, qint32 idWedstrijd, int lastPlace)
{
    return classified(
        db,
        S(kClassifiedColumns) + S("WHERE WedstrijdDetail.IDWedstrijd = :race AND WedstrijdDetail.AvolaPlaats > 0 AND "
                                  "WedstrijdDetail.AvolaPlaats <= :last ORDER BY WedstrijdDetail.AvolaPlaats, "
                                  "WedstrijdDetail.IDWedstrijdDetail"),
        {{S(":race"), idWedstrijd}, {S(":last"), lastPlace}});
}

// No place filter here: the client's unplaced entries are listed too, and a place of 0 sorts
// before the placed ones while 999999 sorts last.
QVector<ClassifiedEntry> ClientRaceEntries(Database& db, qint32 idWedstrijd, qint32 idKlant)
{
    return classified(
        db,
        S(kClassifiedColumns) + S("WHERE WedstrijdDetail.IDWedstrijd = :race AND Duiven.IDEigenaar = :client "
                                  "ORDER BY WedstrijdDetail.AvolaPlaats, WedstrijdDetail.IDWedstrijdDetail"),
        {{S(":race"), idWedstrijd}, {S(":client"), idKlant}});
}

std::optional<QString> LoadClientName(Database& db, qint32 idKlant)
{
    const std::optional<Row> r =
        db.first(S("SELECT Voornaam, Naam FROM Klanten WHERE IDklant = :client"), {{S(":client"), idKlant}});
    if (!r) return std::nullopt;
    // Each part is trimmed, then the whole, so an empty first name gives just the last name
    // without a leading space.
    return (r->text(S("Voornaam")).trimmed() + QLatin1Char(' ') + r->text(S("Naam")).trimmed()).trimmed();
}

std::optional<ResultsPigeon> LoadResultsPigeon(Database& db, qint32 idDuif)
{
    const std::optional<Row> r = db.first(S("SELECT LandCode, Jaar, RingCode, Naam FROM Duiven WHERE IDDuif = :pigeon"),
                                          {{S(":pigeon"), idDuif}});
    if (!r) return std::nullopt;
    // Country and year are trimmed; ring code and name are passed on as stored.
    return ResultsPigeon{r->text(S("LandCode")).trimmed(), r->text(S("Jaar")).trimmed(), r->text(S("RingCode")),
                         r->text(S("Naam"))};
}

// pedigreeOnly appends a fixed condition, never user text; any non-zero OPstamboom counts as
// marked. Results run by race date, then by detail id within one date.
QVector<PigeonResult> LoadPigeonResults(Database& db, qint32 idDuif, bool pedigreeOnly)
{
    QVector<PigeonResult> list;
    const QString sql =
        S("SELECT Wedstrijd.Datum, Wedstrijd.Deelnemers, Losplaats.Losplaats, Regio.RegioKort, Kategorie.Lettercode, "
          "WedstrijdDetail.Plaats, WedstrijdDetail.Getekend, WedstrijdDetail.Snelheid, WedstrijdDetail.Coefficient "
          "FROM (((WedstrijdDetail INNER JOIN Wedstrijd ON WedstrijdDetail.IDWedstrijd = Wedstrijd.IDWedstrijd) "
          "LEFT JOIN Losplaats ON Wedstrijd.IDLocation = Losplaats.IDLosplaats) "
          "LEFT JOIN Regio ON Wedstrijd.IDRegio = Regio.IDRegio) "
          "LEFT JOIN Kategorie ON Wedstrijd.IDKategorie = Kategorie.IDKategorie "
          "WHERE WedstrijdDetail.IDDuif = :pigeon AND WedstrijdDetail.Plaats > 0 AND WedstrijdDetail.Plaats <> "
          "999999") +
        (pedigreeOnly ? S(" AND WedstrijdDetail.OPstamboom <> 0") : QString()) +
        S(" ORDER BY Wedstrijd.Datum, WedstrijdDetail.IDWedstrijdDetail");
    for (const Row& r : db.rows(sql, {{S(":pigeon"), idDuif}})) {
        PigeonResult p;
        p.Datum = isoDate(r, S("Datum"));
        p.Losplaats = r.text(S("Losplaats"));
        p.RegioKort = r.text(S("RegioKort"));
        p.Lettercode = r.text(S("Lettercode"));
        p.Plaats = qint32(r.integer(S("Plaats")));
        p.Deelnemers = qint32(r.integer(S("Deelnemers")));
        p.Getekend = qint32(r.integer(S("Getekend")));
        p.Snelheid = r.number(S("Snelheid"));
        p.Coefficient = r.number(S("Coefficient"));
        list.push_back(p);
    }
    return list;
}

}  // namespace avola

/*
 * Reads and writes the race register through Database. RaceRegister joins each race with its
 * location, category, formula and region, and filters it with key ranges from FilterRange and the
 * Training pair from TrainingValues. LoadRace and StoreRace carry one Wedstrijd row to and from
 * the editor: StoreRace updates only while the Versie read still holds, and otherwise inserts
 * under the key from NextIDWedstrijd. For a copy, StoreRace calls CopyRaceEntries from inside its
 * own transaction callback, after the new race row exists. RaceEntries and RaceEntryCount read one
 * race's WedstrijdDetail rows, the list functions fill the editor's pickers, and RacesWithEntries
 * sums counts and prize counters per race for the report.
 */
#include "races/core/RaceStore.h"

#include "races/core/PrizeRule.h"

#include "data/core/Numbering.h"
#include "data/core/Values.h"

namespace avola {

namespace {

// Turns a Latin-1 literal into a QString; every column name, parameter name and statement in this
// file goes through it.
QString S(const char* s)
{
    return QLatin1String(s);
}

// A null column becomes nullopt, not 0, so a location without coordinates stays distinct from one
// placed at 0.
std::optional<double> optionalNumber(const Row& r, const QString& column)
{
    if (r.isNull(column)) return std::nullopt;
    return r.number(column);
}

// Reads the ID and Name columns of each row. The four list queries alias their own columns to
// these names, so this one reader serves all of them.
QVector<ListEntry> entries(Database& db, const QString& sql)
{
    QVector<ListEntry> list;
    for (const Row& r : db.rows(sql)) list.push_back({qint32(r.integer(S("ID"))), r.text(S("Name"))});
    return list;
}

// Reads columns by name, so the order of the SELECT does not matter here. Datum and LosTijd stay
// raw QVariants so that a null release time stays null, and key and count columns are narrowed to
// qint32.
RaceListRow listRow(const Row& r)
{
    RaceListRow w;
    w.IDWedstrijd = qint32(r.integer(S("IDWedstrijd")));
    w.Datum = r.value(S("Datum"));
    w.LosTijd = r.value(S("LosTijd"));
    w.Losplaats = r.text(S("Losplaats"));
    w.Land = r.text(S("Land"));
    w.Lettercode = r.text(S("Lettercode"));
    w.Kategorie = r.text(S("Kategorie"));
    w.RegioKort = r.text(S("RegioKort"));
    w.Regio = r.text(S("Regio"));
    w.Formule = r.text(S("Formule"));
    w.X = optionalNumber(r, S("X"));
    w.Y = optionalNumber(r, S("Y"));
    w.IDLocation = qint32(r.integer(S("IDLocation")));
    w.IDKategorie = qint32(r.integer(S("IDKategorie")));
    w.IDRegio = qint32(r.integer(S("IDRegio")));
    w.IDFormule = qint32(r.integer(S("IDFormule")));
    w.Codering = qint32(r.integer(S("Codering")));
    w.Deelnemers = qint32(r.integer(S("Deelnemers")));
    w.Inzet = qint32(r.integer(S("Inzet")));
    w.Snelheid1 = r.number(S("Snelheid1"));
    w.Training = r.yes(S("Training"));
    w.OpenWedstrijd = r.yes(S("OpenWedstrijd"));
    w.Geopend = r.yes(S("Geopend"));
    return w;
}

// The prize counter for a fraction d of the participants, by the centre's one prize rule.
QString prizeCounter(int d, const char* name)
{
    // Builds "SUM(<expr>) AS <name>", where expr is whatever WinsPrizeSql makes of the entry's
    // Plaats and the race's Deelnemers for fraction d. The alias is the column that
    // RacesWithEntries reads back (P2 … P100, TP).
    return QStringLiteral("SUM(%1) AS %2")
        .arg(WinsPrizeSql(d, QStringLiteral("WedstrijdDetail.Plaats"), QStringLiteral("Wedstrijd.Deelnemers")),
             QLatin1String(name));
}

}  // namespace

// Each filter ID becomes a BETWEEN range, so one statement covers every mix of chosen and "any"
// values. Training must equal one of the two values TrainingValues gives for the race type. The
// joins are inner, so a race whose location, category, formula or region row is missing is never
// listed.
QVector<RaceListRow> RaceRegister(Database& db, const RaceFilter& filter)
{
    const auto [locationLo, locationHi] = FilterRange(filter.location);
    const auto [regionLo, regionHi] = FilterRange(filter.region);
    const auto [categoryLo, categoryHi] = FilterRange(filter.category);
    const auto [a, b] = TrainingValues(filter.raceType);
    QVector<RaceListRow> list;
    auto q = db.select(
        S("SELECT Wedstrijd.Datum, Wedstrijd.Deelnemers, Wedstrijd.Geopend, Wedstrijd.IDFormule, "
          "Wedstrijd.IDKategorie, Wedstrijd.IDLocation, Wedstrijd.IDRegio, Wedstrijd.IDWedstrijd, Wedstrijd.LosTijd, "
          "Wedstrijd.OpenWedstrijd, Wedstrijd.Training, Regio.Regio, Regio.RegioKort, Losplaats.Losplaats, "
          "Losplaats.X, Losplaats.Y, Losplaats.Land, Losplaats.Codering, Kategorie.Kategorie, Kategorie.Lettercode, "
          "Formule.Formule, Wedstrijd.Inzet, Wedstrijd.Snelheid1 FROM (((Wedstrijd INNER JOIN Losplaats ON "
          "Wedstrijd.IDLocation = Losplaats.IDLosplaats) INNER JOIN Kategorie ON Wedstrijd.IDKategorie = "
          "Kategorie.IDKategorie) INNER JOIN Formule ON Wedstrijd.IDFormule = Formule.IDFormule) INNER JOIN Regio ON "
          "Wedstrijd.IDRegio = Regio.IDRegio WHERE Wedstrijd.IDLocation BETWEEN :locationLo AND :locationHi AND "
          "Wedstrijd.IDRegio BETWEEN :regionLo AND :regionHi AND Wedstrijd.IDKategorie BETWEEN :categoryLo AND "
          ":categoryHi AND (Wedstrijd.Training = :a OR Wedstrijd.Training = :b) "
          "ORDER BY Wedstrijd.Datum DESC, Wedstrijd.IDWedstrijd DESC"),
        {{S(":locationLo"), locationLo},
         {S(":locationHi"), locationHi},
         {S(":regionLo"), regionLo},
         {S(":regionHi"), regionHi},
         {S(":categoryLo"), categoryLo},
         {S(":categoryHi"), categoryHi},
         {S(":a"), a},
         {S(":b"), b}});
    // When the select fails the register comes back empty, which looks the same as a filter that
    // matches nothing.
    if (!q) return list;
    while (q->next()) list.push_back(listRow(Row(q->record())));
    return list;
}

// Columns are read by position, 0 to 12 in the SELECT's order, so adding or reordering a selected
// column means changing the indices below. Plaats sorts ascending, so the entries that
// CopyRaceEntries inserts with Plaats 0 come before the ranked ones.
QVector<RaceEntryRow> RaceEntries(Database& db, qint32 idWedstrijd)
{
    QVector<RaceEntryRow> list;
    // Read by position: a race may have thousands of entries.
    auto q = db.select(
        S("SELECT WedstrijdDetail.IDWedstrijdDetail, WedstrijdDetail.IDDuif, Duiven.Ringcompleet, Geslacht.Geslacht, "
          "WedstrijdDetail.Aankomst, WedstrijdDetail.Plaats, WedstrijdDetail.Getekend, WedstrijdDetail.AvolaPlaats, "
          "WedstrijdDetail.AvolaPunten, WedstrijdDetail.Opbrengst, WedstrijdDetail.Coefficient, "
          "WedstrijdDetail.Snelheid, WedstrijdDetail.OPstamboom FROM (WedstrijdDetail INNER JOIN Duiven ON "
          "WedstrijdDetail.IDDuif = Duiven.IDDuif) INNER JOIN Geslacht ON Duiven.IDGeslacht = Geslacht.IDGeslacht "
          "WHERE WedstrijdDetail.IDWedstrijd = :id ORDER BY WedstrijdDetail.Plaats ASC, "
          "WedstrijdDetail.IDWedstrijdDetail ASC"),
        {{S(":id"), idWedstrijd}});
    if (!q) return list;
    while (q->next()) {
        RaceEntryRow e;
        e.IDWedstrijdDetail = q->value(0).toInt();
        e.IDDuif = q->value(1).toInt();
        e.Ringcompleet = q->value(2).toString();
        e.Geslacht = q->value(3).toString();
        e.Aankomst = q->value(4).toString();
        e.Plaats = q->value(5).toInt();
        e.Getekend = q->value(6).toInt();
        // A null AvolaPlaats or AvolaPunten takes the same value a freshly copied entry starts
        // with (999999 and 2500), so a missing value and a new copy read alike.
        e.AvolaPlaats = q->value(7).isNull() ? NoAvolaPlace : q->value(7).toInt();
        e.AvolaPunten = q->value(8).isNull() ? NoAvolaPoints : q->value(8).toInt();
        e.Opbrengst = q->value(9).toInt();
        e.Coefficient = q->value(10).toDouble();
        e.Snelheid = q->value(11).toDouble();
        // Any nonzero integer counts as true.
        e.OPstamboom = q->value(12).toInt() != 0;
        list.push_back(e);
    }
    return list;
}

// count(IDDuif) counts the race's rows that have a pigeon; a race with no entries gives 0.
int RaceEntryCount(Database& db, qint32 idWedstrijd)
{
    return db
        .scalar(S("SELECT count(IDDuif) AS Totaal FROM WedstrijdDetail WHERE IDWedstrijd = :id"),
                {{S(":id"), idWedstrijd}})
        .toInt();
}

// Returns nullopt when there is no row with this key. Datum is parsed from its first ten
// characters as an ISO date, so a stored date-time text still yields the date, and anything else
// leaves Datum invalid. LosTijd stays empty when the column is null. Versie is kept so that
// StoreRace can refuse to write over a newer row.
std::optional<Race> LoadRace(Database& db, qint32 idWedstrijd)
{
    const auto r = db.first(S("SELECT * FROM Wedstrijd WHERE IDWedstrijd = :id"), {{S(":id"), idWedstrijd}});
    if (!r) return std::nullopt;
    Race race;
    race.IDWedstrijd = qint32(r->integer(S("IDWedstrijd")));
    race.Datum = QDate::fromString(r->text(S("Datum")).left(10), Qt::ISODate);
    race.Training = r->yes(S("Training"));
    race.IDLocation = qint32(r->integer(S("IDLocation")));
    race.IDKategorie = qint32(r->integer(S("IDKategorie")));
    race.IDRegio = qint32(r->integer(S("IDRegio")));
    race.IDFormule = qint32(r->integer(S("IDFormule")));
    race.Deelnemers = qint32(r->integer(S("Deelnemers")));
    race.Inzet = qint32(r->integer(S("Inzet")));
    if (!r->isNull(S("LosTijd"))) race.LosTijd = r->text(S("LosTijd"));
    race.Snelheid1 = r->number(S("Snelheid1"));
    race.Versie = qint32(r->integer(S("Versie")));
    return race;
}

// key starts as the race's own ID and is replaced by a new key on insert. stale is set to No
// first, so it only says something else when an update found no row to write.
qint32 StoreRace(Database& db, const Race& race, std::optional<qint32> copyEntriesOf, StaleRow* stale)
{
    qint32 key = race.IDWedstrijd;
    if (stale) *stale = StaleRow::No;
    const bool done = db.transaction([&] {
        // An invalid date and a missing release time are bound as null QString QVariants, so the
        // columns get NULL rather than empty text. Training is stored as -1 for true and 0 for
        // false.
        Params values = {
            {S(":datum"), race.Datum.isValid() ? QVariant(race.Datum.toString(Qt::ISODate))
                                               : QVariant(QMetaType(QMetaType::QString))},
            {S(":training"), race.Training ? -1 : 0},
            {S(":location"), race.IDLocation},
            {S(":kategorie"), race.IDKategorie},
            {S(":formule"), race.IDFormule},
            {S(":regio"), race.IDRegio},
            {S(":deelnemers"), race.Deelnemers},
            {S(":lostijd"), race.LosTijd ? QVariant(*race.LosTijd) : QVariant(QMetaType(QMetaType::QString))},
            {S(":snelheid"), race.Snelheid1},
            {S(":inzet"), race.Inzet},
        };
        // An edit goes over the row as it was read: a race changed or removed meanwhile on
        // another workstation is not written over, nor brought back as a new one.
        if (key > 0 && !copyEntriesOf) {
            // The update matches only while the row still carries the Versie read. When 0 rows are
            // written, WhyNotUpdated tells changed from removed. Any count other than 1 returns
            // false, which fails the transaction.
            values.push_back({S(":id"), key});
            values.push_back({S(":seen"), race.Versie});
            const int written = db.execute(
                S("UPDATE Wedstrijd SET Datum = :datum, Training = :training, IDLocation = :location, "
                  "IDKategorie = :kategorie, IDFormule = :formule, IDRegio = :regio, Deelnemers = :deelnemers, "
                  "LosTijd = :lostijd, Snelheid1 = :snelheid, Inzet = :inzet WHERE IDWedstrijd = :id AND "
                  "Versie = :seen"),
                values);
            if (written == 0 && stale) *stale = WhyNotUpdated(db, S("Wedstrijd"), S("IDWedstrijd"), key, race.Versie);
            return written == 1;
        }
        // A copy always takes a new key, even when race.IDWedstrijd is set, so the source race is
        // never overwritten. A key of 0 or below from NextIDWedstrijd aborts the store.
        key = NextIDWedstrijd(db);
        if (key <= 0) return false;
        values.push_back({S(":id"), key});
        if (!db.exec(S("INSERT INTO Wedstrijd (IDWedstrijd, Datum, Training, IDLocation, IDKategorie, IDFormule, "
                       "IDRegio, Deelnemers, LosTijd, Snelheid1, Inzet) VALUES (:id, :datum, :training, :location, "
                       ":kategorie, :formule, :regio, :deelnemers, :lostijd, :snelheid, :inzet)"),
                     values))
            return false;
        // CopyRaceEntries returns -1 on failure, which fails this callback. A source with no
        // entries returns 0, and the store still succeeds.
        return !copyEntriesOf || CopyRaceEntries(db, *copyEntriesOf, key) >= 0;
    });
    // On failure 0 is returned, even though key may already hold a newly drawn number.
    return done ? key : 0;
}

// The source is read in AvolaPunten, then Plaats, then key order, and the new keys are handed out
// in that order. An empty source ends the transaction successfully with 0 copied.
int CopyRaceEntries(Database& db, qint32 fromRace, qint32 toRace)
{
    int copied = 0;
    const bool done = db.transaction([&] {
        const QVector<Row> source =
            db.rows(S("SELECT IDDuif, Aankomst, Getekend, Plaats FROM WedstrijdDetail WHERE IDWedstrijd = :id "
                      "ORDER BY AvolaPunten ASC, Plaats ASC, IDWedstrijdDetail ASC"),
                    {{S(":id"), fromRace}});
        if (source.isEmpty()) return true;
        // New keys run consecutively from this single value (next, next+1, …), one per source row.
        qint32 next = NextIDWedstrijdDetail(db);
        if (next <= 0) return false;
        // One statement prepared for every entry: a race may have thousands.
        QSqlQuery insert(db.handle());
        // Plaats, Coefficient and Opbrengst are fixed at 0 in the statement. Only the pigeon,
        // arrival, marks, points and centre's place are bound per row.
        if (!insert.prepare(S("INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif, Plaats, Aankomst, "
                              "Coefficient, AvolaPunten, AvolaPlaats, Getekend, Opbrengst) VALUES (:id, :race, :duif, "
                              "0, :aankomst, 0, :punten, :plaats, :getekend, 0)"))) {
            db.setLastError(insert.lastError().text());
            return false;
        }
        for (const Row& r : source) {
            insert.bindValue(S(":id"), next++);
            insert.bindValue(S(":race"), toRace);
            insert.bindValue(S(":duif"), r.integer(S("IDDuif")));
            insert.bindValue(S(":aankomst"), NullToText(r.value(S("Aankomst"))));
            insert.bindValue(S(":punten"), NoAvolaPoints);
            // The source ranking becomes the new entry's centre's place through CopiedAvolaPlace,
            // while every new entry gets NoAvolaPoints.
            insert.bindValue(S(":plaats"), CopiedAvolaPlace(qint32(r.integer(S("Plaats")))));
            insert.bindValue(S(":getekend"), r.integer(S("Getekend")));
            if (!insert.exec()) {
                db.setLastError(insert.lastError().text());
                return false;
            }
            ++copied;
        }
        return true;
    });
    // copied counts only rows inserted by a transaction that succeeded; otherwise the result is
    // -1.
    return done ? copied : -1;
}

// Returns whatever execute reports for the delete, passed through unchanged to the caller.
int RemoveRace(Database& db, qint32 idWedstrijd)
{
    // The race's entries go with it in the same statement (declared in the schema).
    return db.execute(S("DELETE FROM Wedstrijd WHERE IDWedstrijd = :id"), {{S(":id"), idWedstrijd}});
}

QVector<ListEntry> RaceLocationList(Database& db)
{
    // IDLosplaats > 0 leaves out the keys of 0 and below. Sorting by name then key keeps locations
    // with equal names in a fixed order.
    return entries(db, S("SELECT IDLosplaats AS ID, Losplaats AS Name FROM Losplaats WHERE IDLosplaats > 0 "
                         "ORDER BY Losplaats, IDLosplaats"));
}

QVector<ListEntry> CategoryList(Database& db)
{
    return entries(db, S("SELECT IDKategorie AS ID, Kategorie AS Name FROM Kategorie ORDER BY Kategorie, IDKategorie"));
}

QVector<ListEntry> RegionList(Database& db)
{
    return entries(db, S("SELECT IDRegio AS ID, Regio AS Name FROM Regio ORDER BY Regio, IDRegio"));
}

QVector<ListEntry> FormulaList(Database& db)
{
    // Formulas are sorted by key only, unlike the other lists, which sort by name.
    return entries(db, S("SELECT IDFormule AS ID, Formule AS Name FROM Formule ORDER BY IDFormule"));
}

// Every join is inner, so a race appears only when it has entries (the Counted subquery) and its
// location has a LosplaatsCodering row. Counted groups WedstrijdDetail by race and joins Wedstrijd
// so that the prize counters can use Deelnemers. The counters are P2 to P100 for fractions 2 to
// 100, and TP for fraction 1.
QVector<PickableRace> RacesWithEntries(Database& db)
{
    QVector<PickableRace> list;
    // The entries are counted per race first (one pass over the race index), then joined with
    // the races' names.
    const QString sql =
        S("SELECT Wedstrijd.IDWedstrijd, Wedstrijd.Datum, Wedstrijd.Deelnemers, Losplaats.Losplaats, "
          "Kategorie.Lettercode, Regio.RegioKort, Counted.Ingekorfd, Counted.TotaalIn, Counted.P2, Counted.P3, "
          "Counted.P4, Counted.P5, Counted.P10, Counted.P100, Counted.TP FROM ((((Wedstrijd INNER JOIN Losplaats ON "
          "Wedstrijd.IDLocation = Losplaats.IDLosplaats) INNER JOIN LosplaatsCodering ON Losplaats.Codering = "
          "LosplaatsCodering.IDCode) INNER JOIN Kategorie ON Wedstrijd.IDKategorie = Kategorie.IDKategorie) INNER "
          "JOIN Regio ON Wedstrijd.IDRegio = Regio.IDRegio) INNER JOIN (SELECT WedstrijdDetail.IDWedstrijd, "
          "COUNT(WedstrijdDetail.IDDuif) AS Ingekorfd, SUM(WedstrijdDetail.Opbrengst) AS TotaalIn, ") +
        QStringList{prizeCounter(2, "P2"),   prizeCounter(3, "P3"),     prizeCounter(4, "P4"), prizeCounter(5, "P5"),
                    prizeCounter(10, "P10"), prizeCounter(100, "P100"), prizeCounter(1, "TP")}
            .join(S(", ")) +
        S(" FROM WedstrijdDetail INNER JOIN Wedstrijd ON WedstrijdDetail.IDWedstrijd = Wedstrijd.IDWedstrijd "
          "GROUP BY WedstrijdDetail.IDWedstrijd) Counted ON Counted.IDWedstrijd = Wedstrijd.IDWedstrijd "
          "ORDER BY Wedstrijd.Datum DESC, Wedstrijd.IDWedstrijd DESC");
    for (const Row& r : db.rows(sql)) {
        PickableRace p;
        p.IDWedstrijd = qint32(r.integer(S("IDWedstrijd")));
        p.Datum = r.value(S("Datum"));
        p.Losplaats = r.text(S("Losplaats"));
        p.Lettercode = r.text(S("Lettercode"));
        p.Regiokort = r.text(S("RegioKort"));
        p.Deelnemers = qint32(r.integer(S("Deelnemers")));
        p.Ingekorfd = qint32(r.integer(S("Ingekorfd")));
        p.TotaalIn = qint32(r.integer(S("TotaalIn")));
        p.P2 = qint32(r.integer(S("P2")));
        p.P3 = qint32(r.integer(S("P3")));
        p.P4 = qint32(r.integer(S("P4")));
        p.P5 = qint32(r.integer(S("P5")));
        p.P10 = qint32(r.integer(S("P10")));
        p.P100 = qint32(r.integer(S("P100")));
        p.TP = qint32(r.integer(S("TP")));
        // The year comes from the first ten characters of Datum. An unparsable date gives an
        // invalid QDate, whose year() is 0.
        p.Jaar = QDate::fromString(r.text(S("Datum")).left(10), Qt::ISODate).year();
        list.push_back(p);
    }
    return list;
}

}  // namespace avola

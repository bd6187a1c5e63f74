/*
 * Reads one race and its entries from the database and writes the entries back. LoadResultRace and
 * ResultSettingsOf supply what FiguresOf combines, and the entry computation in StoreRaceEntries
 * uses that result. LoadRaceEntries, EntryForPigeon and HousingBasket all build their rows through
 * newEntry, so each of their queries selects IDDuif, LandCode, Jaar, RingCode and Geslacht first,
 * in that order. ReadEntriesVersion takes a snapshot of keys and versions. StoreRaceEntries
 * compares that snapshot inside its transaction before it deletes and reinserts every entry of the
 * race.
 */
#include "races/core/EntryStore.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Texts.h"
#include "data/core/Numbering.h"
#include "data/core/Values.h"
#include "races/core/LocationDistance.h"

namespace avola {

namespace {

// Turns a Latin-1 literal into a QString; every statement and parameter name in the file goes
// through it.
QString S(const char* s)
{
    return QLatin1String(s);
}

// The pigeon's part of an entry, read by position: IDDuif, LandCode, Jaar, RingCode, Geslacht.
RaceEntry newEntry(const QSqlQuery& q)
{
    // Columns 0 to 4 are read by position, so a caller's own extra columns start at index 5.
    RaceEntry e;
    e.IDDuif = q.value(0).toInt();
    e.LandCode = q.value(1).toString();
    e.Jaar = q.value(2).toString();
    e.RingCode = q.value(3).toString();
    e.Geslacht = q.value(4).toString();
    return e;
}

}  // namespace

// Nothing when no race row has the key. The left joins let a race with no location keep its row,
// with X and Y left empty.
std::optional<ResultRace> LoadResultRace(Database& db, qint32 idWedstrijd)
{
    // Left joins: a race whose category or region row went missing still shows its entries.
    const auto r =
        db.first(S("SELECT Wedstrijd.IDWedstrijd, Wedstrijd.Datum, Wedstrijd.IDFormule, Wedstrijd.Deelnemers, "
                   "Losplaats.Losplaats, Losplaats.X, Losplaats.Y, Wedstrijd.LosTijd, Kategorie.Kategorie, Regio.Regio "
                   "FROM ((Wedstrijd LEFT JOIN Losplaats ON Losplaats.IDLosplaats = Wedstrijd.IDLocation) LEFT JOIN "
                   "Kategorie ON Kategorie.IDKategorie = Wedstrijd.IDKategorie) LEFT JOIN Regio ON Regio.IDRegio = "
                   "Wedstrijd.IDRegio WHERE Wedstrijd.IDWedstrijd = :id"),
                 {{S(":id"), idWedstrijd}});
    if (!r) return std::nullopt;
    ResultRace race;
    race.IDWedstrijd = qint32(r->integer(S("IDWedstrijd")));
    race.Datum = r->value(S("Datum"));
    race.IDFormule = int(r->integer(S("IDFormule")));
    race.Deelnemers = qint32(r->integer(S("Deelnemers")));
    race.Losplaats = r->text(S("Losplaats"));
    // X and Y stay empty, not 0, when the location has no coordinates; FiguresOf needs both to be
    // set before it measures a distance.
    if (!r->isNull(S("X"))) race.X = r->number(S("X"));
    if (!r->isNull(S("Y"))) race.Y = r->number(S("Y"));
    // Trimmed so that a release time made of spaces counts as empty.
    race.LosTijd = r->text(S("LosTijd")).trimmed();
    race.Kategorie = r->text(S("Kategorie"));
    race.Regio = r->text(S("Regio"));
    return race;
}

qint32 RaceParticipants(Database& db, qint32 idWedstrijd)
{
    // A null Deelnemers reads as 0 through toInt.
    return db.scalar(S("SELECT Deelnemers FROM Wedstrijd WHERE IDWedstrijd = :id"), {{S(":id"), idWedstrijd}}).toInt();
}

ResultSettings ResultSettingsOf(const ConfigRecord& config)
{
    ResultSettings s;
    s.loftX = double(config.LoftX);
    s.loftY = double(config.LoftY);
    // Any non-zero AutoSpeed means automatic speeds; only a SpeedUnit of exactly 1 means miles,
    // and any other value means not miles.
    s.autoSpeed = config.AutoSpeed != 0;
    s.miles = config.SpeedUnit == 1;
    s.metresPerMile = MetresPerMile(config);
    return s;
}

RaceFigures FiguresOf(const ResultRace& race, const ResultSettings& settings)
{
    RaceFigures f;
    f.participants = race.Deelnemers;
    f.formula = race.IDFormule;
    // When either coordinate is missing, for example X set and Y empty, the distance is 0 instead
    // of a measure from the loft.
    f.metres = race.X && race.Y ? LocationDistance(settings.loftX, settings.loftY, *race.X, *race.Y) : 0;
    f.release = race.LosTijd;
    f.autoSpeed = settings.autoSpeed;
    f.miles = settings.miles;
    f.metresPerMile = settings.metresPerMile;
    return f;
}

QVector<RaceEntry> LoadRaceEntries(Database& db, qint32 idWedstrijd)
{
    QVector<RaceEntry> list;
    // Read by position: a race may have thousands of entries. Every entry is read, even one
    // whose pigeon lost its sex row: what is not shown would be lost at the next save.
    auto q = db.select(
        S("SELECT WedstrijdDetail.IDDuif, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Geslacht.Geslacht, "
          "WedstrijdDetail.IDWedstrijdDetail, WedstrijdDetail.AvolaPlaats, WedstrijdDetail.Plaats, "
          "WedstrijdDetail.Coefficient, WedstrijdDetail.Aankomst, WedstrijdDetail.AvolaPunten, "
          "WedstrijdDetail.Snelheid, WedstrijdDetail.Getekend, WedstrijdDetail.Opbrengst, "
          "WedstrijdDetail.OPstamboom, WedstrijdDetail.Honderdsten FROM (WedstrijdDetail LEFT JOIN Duiven ON "
          "WedstrijdDetail.IDDuif = Duiven.IDDuif) LEFT JOIN Geslacht ON Duiven.IDGeslacht = Geslacht.IDGeslacht "
          "WHERE WedstrijdDetail.IDWedstrijd = :id ORDER BY WedstrijdDetail.AvolaPlaats, "
          "WedstrijdDetail.IDWedstrijdDetail"),
        {{S(":id"), idWedstrijd}});
    // A failed select gives the same empty list as a race without entries.
    if (!q) return list;
    while (q->next()) {
        RaceEntry e = newEntry(*q);
        e.IDWedstrijdDetail = q->value(5).toInt();
        // A null place becomes NoAvolaPlace instead of the 0 that toInt gives a null value; points
        // on the next line are handled the same way.
        e.AvolaPlaats = q->value(6).isNull() ? NoAvolaPlace : q->value(6).toInt();
        e.Plaats = q->value(7).toInt();
        e.Coefficient = q->value(8).toDouble();
        e.Aankomst = NullToText(q->value(9));
        e.AvolaPunten = q->value(10).isNull() ? NoAvolaPoints : q->value(10).toInt();
        e.Snelheid = q->value(11).toDouble();
        e.Getekend = q->value(12).toInt();
        e.Opbrengst = q->value(13).toInt();
        // Any non-zero value means shown on the pedigree; the store writes it back as -1 or 0.
        e.OPstamboom = q->value(14).toInt() != 0;
        // Kept as a QVariant so that a null survives to the insert, which writes it back as a
        // typed null.
        e.Honderdsten = q->value(15);
        list.push_back(e);
    }
    return list;
}

std::optional<RaceEntry> EntryForPigeon(Database& db, qint32 idDuif)
{
    // Unlike LoadRaceEntries, the inner join gives nothing for a pigeon that has no sex row.
    auto q = db.select(S("SELECT Duiven.IDDuif, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Geslacht.Geslacht "
                         "FROM Geslacht INNER JOIN Duiven ON Geslacht.IDGeslacht = Duiven.IDGeslacht "
                         "WHERE Duiven.IDDuif = :id"),
                       {{S(":id"), idDuif}});
    if (!q || !q->next()) return std::nullopt;
    return newEntry(*q);
}

QVector<RaceEntry> HousingBasket(Database& db, qint32 idHok)
{
    QVector<RaceEntry> list;
    // Inner joins drop pigeons without a status or sex row. Only status rows with Actief equal to
    // -1 qualify, the same true value the store writes for OPstamboom. The trailing IDDuif orders
    // pigeons with equal badges.
    auto q = db.select(
        S("SELECT Duiven.IDDuif, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Geslacht.Geslacht FROM (Duiven "
          "INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus) INNER JOIN Geslacht ON Duiven.IDGeslacht = "
          "Geslacht.IDGeslacht WHERE Duiven.IDHok = :hok AND Status.Actief = -1 "
          "ORDER BY Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Duiven.IDDuif"),
        {{S(":hok"), idHok}});
    if (!q) return list;
    while (q->next()) list.push_back(newEntry(*q));
    return list;
}

EntriesVersion ReadEntriesVersion(Database& db, qint32 idWedstrijd)
{
    EntriesVersion seen;
    // Ordered by key so that two snapshots compare element by element with != in StoreRaceEntries.
    auto q = db.select(S("SELECT IDWedstrijdDetail, Versie FROM WedstrijdDetail WHERE IDWedstrijd = :id "
                         "ORDER BY IDWedstrijdDetail"),
                       {{S(":id"), idWedstrijd}});
    if (!q) return seen;
    while (q->next()) seen.push_back({q->value(0).toInt(), q->value(1).toInt()});
    return seen;
}

StoreOutcome StoreRaceEntries(Database& db, qint32 idWedstrijd, QVector<RaceEntry>& entries,
                              const ResultSettings& settings, EntriesVersion* seen)
{
    StoreOutcome out;
    // Each return of false from the lambda leaves the race's entries as they were, so the checks
    // below may stop at any step.
    const bool done = db.transaction([&] {
        // The race as it is now: its participants may have changed since the screen opened.
        const auto race = LoadResultRace(db, idWedstrijd);
        if (!race) {
            // Stale is set only for a caller that passed seen; the error text is set either way.
            if (seen) out.stale = StaleRow::Deleted;
            out.error = Text(4430, "The race is no longer in the register.");
            return false;
        }
        // Inside the write: no other workstation can store entries between this look and the
        // replacement below.
        if (seen && ReadEntriesVersion(db, idWedstrijd) != *seen) {
            out.stale = StaleRow::Changed;
            return false;
        }
        // The order matters: entries are checked before anything is written, arrivals are put in
        // stored form before the computation reads them, and entries comes back changed in place
        // even if a later step fails.
        out.problems = ValidateEntries(entries, race->Deelnemers);
        if (!out.problems.isEmpty()) return false;
        NormaliseArrivals(entries);
        RecomputeEntries(entries, FiguresOf(*race, settings));

        // The stored entries get a version above every one the race's entries had: keys are
        // numbered anew, so only the versions tell a replaced set from the one read.
        const QVariant stamp = db.scalar(S("SELECT coalesce(max(Versie), -1) + 1 FROM WedstrijdDetail WHERE "
                                           "IDWedstrijd = :id"),
                                         {{S(":id"), idWedstrijd}});
        if (!stamp.isValid()) {
            out.error = db.lastError();
            return false;
        }
        if (db.execute(S("DELETE FROM WedstrijdDetail WHERE IDWedstrijd = :id"), {{S(":id"), idWedstrijd}}) < 0) {
            out.error = db.lastError();
            return false;
        }
        // An empty set only deletes the race's entries; seen is emptied to match a race that now
        // holds none.
        if (entries.isEmpty()) {
            if (seen) seen->clear();
            return true;
        }
        // Keys are numbered upward from here, one per entry: starting at 100, three entries get
        // 100, 101 and 102. A non-positive start counts as a failure.
        qint32 next = NextIDWedstrijdDetail(db);
        if (next <= 0) {
            out.error = db.lastError();
            return false;
        }
        // One statement prepared for every entry: a race may have thousands.
        QSqlQuery insert(db.handle());
        if (!insert.prepare(S("INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif, AvolaPlaats, "
                              "Plaats, Coefficient, Aankomst, AvolaPunten, Snelheid, Getekend, Opbrengst, OPstamboom, "
                              "Honderdsten, Versie) VALUES (:id, :race, :duif, :avolaPlaats, :plaats, :coefficient, "
                              ":aankomst, :punten, :snelheid, :getekend, :opbrengst, :stamboom, :honderdsten, "
                              ":versie)"))) {
            out.error = insert.lastError().text();
            return false;
        }
        for (int i = 0; i < entries.size(); ++i) {
            const RaceEntry& e = entries[i];
            insert.bindValue(S(":id"), next++);
            insert.bindValue(S(":versie"), stamp.toInt());
            insert.bindValue(S(":race"), idWedstrijd);
            insert.bindValue(S(":duif"), e.IDDuif);
            insert.bindValue(S(":avolaPlaats"), e.AvolaPlaats);
            insert.bindValue(S(":plaats"), e.Plaats);
            insert.bindValue(S(":coefficient"), e.Coefficient);
            insert.bindValue(S(":aankomst"), NullToText(e.Aankomst));  // no arrival is '', never NULL
            insert.bindValue(S(":punten"), e.AvolaPunten);
            insert.bindValue(S(":snelheid"), e.Snelheid.value_or(0.0));
            insert.bindValue(S(":getekend"), e.Getekend);
            insert.bindValue(S(":opbrengst"), e.Opbrengst);
            // Pedigree yes is written as -1 and no as 0, the values LoadRaceEntries reads back as
            // non-zero and zero.
            insert.bindValue(S(":stamboom"), e.OPstamboom ? -1 : 0);
            insert.bindValue(S(":honderdsten"),
                             e.Honderdsten.isNull() ? QVariant(QMetaType(QMetaType::Int)) : e.Honderdsten);
            if (!insert.exec()) {
                const QSqlError why = insert.lastError();
                // The only relation an entry can miss is its pigeon: the race was read above.
                if (why.nativeErrorCode() == QLatin1String("787") ||
                    why.databaseText().contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
                    out.problems.push_back({i, 2034, EntryField::Pigeon});
                else
                    out.error = why.text();
                return false;
            }
        }
        out.written = int(entries.size());
        // Re-read after the writes so that a second store from the same screen passes the
        // comparison above.
        if (seen) *seen = ReadEntriesVersion(db, idWedstrijd);
        return true;
    });
    out.stored = done;
    // Used when the transaction failed without the lambda recording a problem, an error or a stale
    // state.
    if (!done && out.problems.isEmpty() && out.error.isEmpty() && out.stale == StaleRow::No) out.error = db.lastError();
    // Nothing was kept, so no row counts as written.
    if (!done) out.written = 0;
    return out;
}

}  // namespace avola

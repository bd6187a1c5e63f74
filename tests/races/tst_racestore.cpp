// The stores of the races: release locations and their coding by distance, the race register
// with its filter, storing, copying and removing races, the race picker's list, and the rules
// the race editor checks before anything is stored.
#include "RaceFixture.h"
#include "races/core/LocationDistance.h"
#include "races/core/LocationStore.h"
#include "races/core/RaceRules.h"
#include "races/core/RaceStore.h"

#include <GeographicLib/Geodesic.hpp>

using namespace avola;
using namespace avola::test;

namespace {

// The point at a distance straight south of the loft.
std::pair<double, double> southOfLoft(double metres)
{
    // The loft is given with LoftY as latitude and LoftX as longitude; azimuth 180 points due
    // south.
    double lat = 0, lon = 0;
    GeographicLib::Geodesic::WGS84().Direct(LoftY, LoftX, 180.0, metres, lat, lon);
    // Returned as longitude and then latitude, the x, y order AddLocation takes.
    return {lon, lat};
}

int codering(Database& db, int id)
{
    // Reads the class a location has in the database, after CodeLocations has run.
    return db.scalar("SELECT Codering FROM Losplaats WHERE IDLosplaats = :id", {{":id", id}}).toInt();
}

QList<int> keys(const QVector<RaceListRow>& rows)
{
    QList<int> k;
    // Race keys in the order the register returns them, so a test can compare order as well as
    // content.
    for (const RaceListRow& r : rows) k << r.IDWedstrijd;
    return k;
}

}  // namespace

class TestRaceStore : public QObject {
    Q_OBJECT
    Database db{QStringLiteral("racestore")};
    int fileNo = 0;
    // NOYON and PAU are added in that order in each init, so on a fresh file they get keys 1 and
    // 2; the filter rows rely on this.
    int noyon = 0, pau = 0;

private slots:
    void init()
    {
        QVERIFY(OpenNewCentre(db, QStringLiteral("racestore%1.db").arg(++fileNo)));
        // Arguments are name, longitude, latitude and class: NOYON class 1, PAU class 4.
        noyon = AddLocation(db, "NOYON", 3.00, 49.58, 1);
        pau = AddLocation(db, "PAU", -0.37, 43.30, 4);
        QVERIFY(noyon > 0 && pau > 0);
    }
    void cleanup() { db.close(); }

    // --- locations ---------------------------------------------------------------------

    void locationsAreListedByNameWithTheirClass()
    {
        // Class 0 sorts first by name and is shown as "Not coded"; class 1 shows as "Speed" and
        // PAU's class 4 as "Marathon".
        AddLocation(db, "BOURGES", 2.40, 47.08, 0);
        const QVector<Location> list = RegisterLocations(db);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].Losplaats, QStringLiteral("BOURGES"));
        QCOMPARE(list[0].Coding, QStringLiteral("Not coded"));
        QCOMPARE(list[1].Losplaats, QStringLiteral("NOYON"));
        QCOMPARE(list[1].Coding, QStringLiteral("Speed"));
        QCOMPARE(list[2].Coding, QStringLiteral("Marathon"));
        QCOMPARE(*list[2].X, -0.37);
    }

    void aLocationKeepsSixDecimals()
    {
        Location l;
        l.Losplaats = "BEAUMONT";
        l.X = 4.237778;
        l.Y = 50.236944;
        l.Codering = 1;
        const qint32 id = StoreLocation(db, l);
        // Keys 1 and 2 belong to NOYON and PAU, so the new location gets 3.
        QCOMPARE(id, 3);
        const auto back = LoadLocation(db, id);
        QVERIFY(back);
        QCOMPARE(*back->X, 4.237778);
        QCOMPARE(*back->Y, 50.236944);
        // An unset description comes back as an empty string, not as null.
        QCOMPARE(back->Omschrijving, QString(""));
        // An edited location that has gone meanwhile is added again under a new key.
        QCOMPARE(RemoveLocation(db, id), 1);
        Location gone = *back;
        // The row still carries key 3, which no longer exists; the store inserts it again rather
        // than updating nothing, and three rows show it came back.
        QCOMPARE(StoreLocation(db, gone), 3);
        QCOMPARE(db.scalar("SELECT count(*) FROM Losplaats").toInt(), 3);
    }

    void aLocationARaceUsesIsNotRemoved()
    {
        AddRace(db, {.location = noyon});
        // 0 rows removed: a race still points at NOYON.
        QCOMPARE(RemoveLocation(db, noyon), 0);
        QCOMPARE(RemoveLocation(db, pau), 1);
        QCOMPARE(RegisterLocations(db).size(), 1);
    }

    void codingRanges_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<double>("metres");
        QTest::addColumn<bool>("coded");
        // Bounds are whole kilometres and distances are rounded to whole metres; the first bound
        // is inclusive and the second exclusive, so 100 to 300 takes 100000 m but not 99999 m or
        // 300000 m.
        QTest::newRow("exactly the first bound is in") << 100 << 300 << 100000.0 << true;
        QTest::newRow("a metre short of it is out") << 100 << 300 << 99999.0 << false;
        // 99999.6 m rounds to 100000 m, which is exactly the first bound.
        QTest::newRow("less than half a metre short rounds to the bound") << 100 << 300 << 99999.6 << true;
        QTest::newRow("a metre short of the second is in") << 100 << 300 << 299999.0 << true;
        QTest::newRow("exactly the second bound is out") << 100 << 300 << 300000.0 << false;
        QTest::newRow("equal bounds match nothing") << 100 << 100 << 100000.0 << false;
        // The range 0 to 1 km takes a point 400 m from the loft.
        QTest::newRow("from 0 takes the nearest") << 0 << 1 << 400.0 << true;
    }
    void codingRanges()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(double, metres);
        QFETCH(bool, coded);
        // Only the test location is left, so the count CodeLocations returns is 1 or 0.
        QCOMPARE(RemoveLocation(db, noyon), 1);
        QCOMPARE(RemoveLocation(db, pau), 1);
        const auto [x, y] = southOfLoft(metres);
        const int id = AddLocation(db, "TEST", x, y, 4);
        // Locations in range get class 2, and the return is the number changed; a location out of
        // range keeps the class 4 it was added with.
        QCOMPARE(CodeLocations(db, LoftX, LoftY, 2, {first, second}), coded ? 1 : 0);
        QCOMPARE(codering(db, id), coded ? 2 : 4);
    }

    void codingIsOneChange()
    {
        // A class that does not exist is refused by the database: no location keeps a new class.
        QCOMPARE(CodeLocations(db, LoftX, LoftY, 77, {0, 2000}), -1);
        QCOMPARE(codering(db, noyon), 1);
        QCOMPARE(codering(db, pau), 4);
        // 0 to 2000 km holds both locations (PAU is about 897 km away), so both get class 3.
        QCOMPARE(CodeLocations(db, LoftX, LoftY, 3, {0, 2000}), 2);
        QCOMPARE(codering(db, noyon), 3);
        QCOMPARE(codering(db, pau), 3);
    }

    // --- the register ------------------------------------------------------------------

    void filter_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("raceType");
        QTest::addColumn<QList<int>>("shown");
        // Races 1-4 as made below, newest first: 4 (training, NOYON), 3 (PAU), 2 (training, PAU), 1 (NOYON).
        QTest::newRow("all races") << -1 << -1 << -1 << int(AllRaces) << QList<int>{4, 3, 2, 1};
        QTest::newRow("only competition") << -1 << -1 << -1 << int(OnlyCompetition) << QList<int>{3, 1};
        QTest::newRow("only training") << -1 << -1 << -1 << int(OnlyTraining) << QList<int>{4, 2};
        // Location 2 is PAU, the second one added in init.
        QTest::newRow("one location") << 2 << -1 << -1 << int(AllRaces) << QList<int>{3, 2};
        QTest::newRow("one location, only training") << 2 << -1 << -1 << int(OnlyTraining) << QList<int>{2};
        QTest::newRow("one category") << -1 << 3 << -1 << int(AllRaces) << QList<int>{4, 2};
        QTest::newRow("one region") << -1 << -1 << 5 << int(AllRaces) << QList<int>{3};
        // NOYON has no race in region 5, so the combined filter shows nothing.
        QTest::newRow("nothing matches") << 1 << -1 << 5 << int(AllRaces) << QList<int>{};
    }
    void filter()
    {
        QFETCH(int, location);
        QFETCH(int, category);
        QFETCH(int, region);
        QFETCH(int, raceType);
        QFETCH(QList<int>, shown);
        // Added in date order, so the races get keys 1 to 4; the register lists them newest first.
        AddRace(db, {.datum = "2026-04-18", .location = noyon});
        AddRace(db, {.datum = "2026-05-02", .location = pau, .category = 3, .training = true});
        AddRace(db, {.datum = "2026-06-13", .location = pau, .region = 5});
        AddRace(db, {.datum = "2026-07-04", .location = noyon, .category = 3, .training = true});
        // The filter takes location, category, region and race type; -1 leaves that column
        // unfiltered, as the "all races" row shows.
        QCOMPARE(keys(RaceRegister(db, {location, category, region, raceType})), shown);
    }

    void theRegisterRowCarriesWhatThePanelShows()
    {
        // The release time is passed as a null string variant, and the register row must carry it
        // as null rather than as an empty time.
        AddRace(db, {.location = pau,
                     .category = 2,
                     .region = 1,
                     .formula = 3,
                     .lostijd = QVariant(QMetaType(QMetaType::QString)),
                     .open = true});
        const QVector<RaceListRow> rows = RaceRegister(db, {});
        QCOMPARE(rows.size(), 1);
        const RaceListRow& r = rows[0];
        QCOMPARE(r.Losplaats, QStringLiteral("PAU"));
        QCOMPARE(r.Lettercode, QStringLiteral("YL"));
        QCOMPARE(r.RegioKort, QStringLiteral("IN"));
        QVERIFY(r.Formule.startsWith(QStringLiteral("Place × 1000")));
        QVERIFY(r.LosTijd.isNull());
        QVERIFY(r.OpenWedstrijd);
        // The distance is in whole metres: PAU lies 896848 m from the loft.
        QCOMPARE(LocationDistance(LoftX, LoftY, *r.X, *r.Y), 896848);
    }

    // --- storing, copying, removing ------------------------------------------------------

    void aNewRaceAndAnEdit()
    {
        Race race;
        race.Datum = QDate(2026, 5, 9);
        race.IDLocation = noyon;
        race.IDKategorie = 1;
        race.IDRegio = 2;
        race.IDFormule = 1;
        race.Deelnemers = 2345;
        race.LosTijd = QStringLiteral("09:30");
        race.Snelheid1 = 1456.78;
        race.Inzet = 25;
        race.Training = true;
        // A race with key 0 is inserted and gets key 1 on a fresh file.
        const qint32 id = StoreRace(db, race);
        QCOMPARE(id, 1);
        const auto row = db.first("SELECT * FROM Wedstrijd WHERE IDWedstrijd = 1");
        // The date is stored as ISO text, a true Training as -1, and an unset OpenWedstrijd as 0.
        QCOMPARE(row->text("Datum"), QStringLiteral("2026-05-09"));
        QCOMPARE(row->text("LosTijd"), QStringLiteral("09:30"));
        QCOMPARE(row->integer("Training"), -1);
        QCOMPARE(row->number("Snelheid1"), 1456.78);
        QCOMPARE(row->integer("OpenWedstrijd"), 0);

        // With the key set, the next store updates the row and returns the same key.
        race.IDWedstrijd = id;
        // An empty optional release time is stored as NULL.
        race.LosTijd.reset();
        race.Deelnemers = 3000;
        QCOMPARE(StoreRace(db, race), id);
        QVERIFY(db.first("SELECT * FROM Wedstrijd WHERE IDWedstrijd = 1")->isNull("LosTijd"));
        QCOMPARE(LoadRace(db, id)->Deelnemers, 3000);
        QCOMPARE(db.scalar("SELECT count(*) FROM Wedstrijd").toInt(), 1);

        // Removed meanwhile (on another workstation): not brought back, and the save says so.
        QCOMPARE(RemoveRace(db, id), 1);
        StaleRow stale = StaleRow::No;
        // No source to copy from; the fourth argument reports why nothing was stored. The row is
        // gone, so the save returns 0 with stale set to Deleted and does not insert it again.
        QCOMPARE(StoreRace(db, race, std::nullopt, &stale), 0);
        QCOMPARE(stale, StaleRow::Deleted);
        QCOMPARE(db.scalar("SELECT count(*) FROM Wedstrijd").toInt(), 0);
    }

    void copyingARaceCopiesItsEntries()
    {
        const int hok = AddHousing(db, "R1");
        const int a = AddPigeon(db, {.ring = "1001", .hok = hok});
        const int b = AddPigeon(db, {.ring = "1002", .hok = hok});
        const int c = AddPigeon(db, {.ring = "1003", .hok = hok});
        const int source = AddRace(db, {.location = noyon});
        // c ranked 3rd with 9 points, a ranked 12th with 144 points, b unranked.
        AddEntry(db, source, a,
                 {.plaats = 12,
                  .aankomst = "10:41:07",
                  .getekend = 2,
                  .avolaPunten = 144,
                  .avolaPlaats = 2,
                  .opbrengst = 40,
                  .coefficient = 1.2});
        AddEntry(db, source, b, {.getekend = 1});
        AddEntry(db, source, c,
                 {.plaats = 3,
                  .aankomst = "10:39:58",
                  .avolaPunten = 9,
                  .avolaPlaats = 1,
                  .opbrengst = 100,
                  .coefficient = 0.3});
        // Key cleared so the store inserts a new race; the category is changed to show that the
        // copy takes the edited values.
        Race copy = *LoadRace(db, source);
        copy.IDWedstrijd = 0;
        copy.IDKategorie = 2;
        // Passing the source key makes the store copy that race's entries into the new one.
        const qint32 id = StoreRace(db, copy, source);
        QCOMPARE(id, source + 1);
        const QVector<Row> rows =
            db.rows("SELECT * FROM WedstrijdDetail WHERE IDWedstrijd = :id ORDER BY IDWedstrijdDetail", {{":id", id}});
        QCOMPARE(rows.size(), 3);
        // In the order of the source's points, then ranking; new keys after the source's.
        const int expectedPigeon[] = {c, a, b};
        // AvolaPlaats takes the source's ranking; the unranked b (ranking 0) gets 999999.
        const int expectedAvolaPlaats[] = {3, 12, 999999};
        const char* expectedArrival[] = {"10:39:58", "10:41:07", ""};
        const int expectedMarks[] = {0, 2, 1};
        for (int i = 0; i < 3; ++i) {
            const Row& r = rows[i];
            // The source's entries hold keys 1 to 3, so the copies get 4, 5 and 6.
            QCOMPARE(r.integer("IDWedstrijdDetail"), 4 + i);
            QCOMPARE(r.integer("IDDuif"), expectedPigeon[i]);
            // Results are reset in each copy: ranking, coefficient and yield 0, points 2500, while
            // arrival and marks come over from the source.
            QCOMPARE(r.integer("Plaats"), 0);
            QCOMPARE(r.number("Coefficient"), 0.0);
            QCOMPARE(r.integer("Opbrengst"), 0);
            QCOMPARE(r.integer("AvolaPunten"), 2500);
            QCOMPARE(r.integer("AvolaPlaats"), expectedAvolaPlaats[i]);
            // b had no arrival; its copy holds an empty string, not null.
            QCOMPARE(r.value("Aankomst"), QVariant(QString::fromLatin1(expectedArrival[i])));
            QCOMPARE(r.integer("Getekend"), expectedMarks[i]);
        }
        // The copy keeps date and location; the source is untouched.
        QCOMPARE(LoadRace(db, id)->Datum, LoadRace(db, source)->Datum);
        QCOMPARE(LoadRace(db, id)->IDLocation, noyon);
        QCOMPARE(RaceEntryCount(db, source), 3);
        // Detail 3 is c's source entry, still ranked 3rd.
        QCOMPARE(db.scalar("SELECT Plaats FROM WedstrijdDetail WHERE IDWedstrijdDetail = 3").toInt(), 3);
    }

    void aCopyIsAllOrNothing()
    {
        const int hok = AddHousing(db, "R1");
        const int a = AddPigeon(db, {.ring = "1001", .hok = hok});
        const int b = AddPigeon(db, {.ring = "1002", .hok = hok});
        const int source = AddRace(db, {.location = noyon});
        AddEntry(db, source, a, {.plaats = 1, .avolaPunten = 1});
        AddEntry(db, source, b, {.plaats = 2, .avolaPunten = 4});
        // The second entry cannot be written into another race.
        QVERIFY(test::RefuseWrites(db, "refuse", "WedstrijdDetail", "INSERT",
                                   QStringLiteral("NEW.IDDuif = %1 AND NEW.IDWedstrijd <> %2").arg(b).arg(source),
                                   "refused"));
        Race copy = *LoadRace(db, source);
        copy.IDWedstrijd = 0;
        // A failed copy returns 0, and the trigger's message is readable from lastError.
        QCOMPARE(StoreRace(db, copy, source), 0);
        QVERIFY(db.lastError().contains("refused"));
        // Still one race and two entries: the new race and the entry copied before the refusal are
        // undone.
        QCOMPARE(db.scalar("SELECT count(*) FROM Wedstrijd").toInt(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM WedstrijdDetail").toInt(), 2);
        // Drops the trigger again so later work on this file is not refused.
        QVERIFY(test::AllowWrites(db, "refuse", "WedstrijdDetail"));
    }

    void removingARaceTakesItsEntries()
    {
        const int hok = AddHousing(db, "R1");
        const int a = AddPigeon(db, {.ring = "1001", .hok = hok});
        const int race = AddRace(db, {.location = noyon});
        const int other = AddRace(db, {.location = pau});
        AddEntry(db, race, a);
        AddEntry(db, other, a);
        QCOMPARE(RaceEntryCount(db, race), 1);
        // Only this race's entry goes with it; the same pigeon's entry in the other race stays,
        // and a second removal finds nothing.
        QCOMPARE(RemoveRace(db, race), 1);
        QCOMPARE(RaceEntryCount(db, race), 0);
        QCOMPARE(RaceEntryCount(db, other), 1);
        QCOMPARE(RemoveRace(db, race), 0);
    }

    void entriesOfARaceByRanking()
    {
        const int hok = AddHousing(db, "R1");
        const int race = AddRace(db, {.location = noyon});
        AddEntry(db, race, AddPigeon(db, {.ring = "1001", .hok = hok}), {.plaats = 7});
        AddEntry(db, race, AddPigeon(db, {.ring = "1002", .hok = hok}), {});
        AddEntry(db, race, AddPigeon(db, {.ring = "1003", .hok = hok}), {.plaats = 2});
        QStringList shown;
        for (const RaceEntryRow& e : RaceEntries(db, race)) shown << e.Ringcompleet + "/" + QString::number(e.Plaats);
        // Unranked entries (ranking 0) come first, then by ranking up: 0, 2, 7.
        QCOMPARE(shown, QStringList({"BE23-1002/0", "BE23-1003/2", "BE23-1001/7"}));
    }

    void thePickerListsRacesWithEntriesAndTheirPrizes()
    {
        const int hok = AddHousing(db, "R1");
        // A race with no entries is not listed by RacesWithEntries.
        AddRace(db, {.datum = "2026-04-18", .location = noyon});  // no entries: not listed
        const int race = AddRace(db, {.datum = "2026-05-02", .location = pau, .deelnemers = 1001});
        // Prizes go to the first 101 places of 1001 (one in ten, rounded up), one in a hundred to 11.
        const int places[] = {0, 1, 11, 12, 101, 102, 400, 501, 1001};
        int ring = 1000;
        for (int p : places)
            AddEntry(db, race, AddPigeon(db, {.ring = QString::number(++ring), .hok = hok}),
                     {.plaats = p, .opbrengst = 5});
        const QVector<PickableRace> list = RacesWithEntries(db);
        QCOMPARE(list.size(), 1);
        const PickableRace& r = list[0];
        QCOMPARE(r.IDWedstrijd, race);
        // 9 entries; 9 × 5 of yield makes 45.
        QCOMPARE(r.Ingekorfd, 9);
        QCOMPARE(r.TotaalIn, 45);
        // Counted by ranking, not by yield: every entry has yield 5.
        QCOMPARE(r.P100, 2);  // 1, 11
        QCOMPARE(r.P10, 4);   // 1, 11, 12, 101
        QCOMPARE(r.P2, 7);    // up to 501
        // All places but 0 count, 1001 included.
        QCOMPARE(r.TP, 8);    // every ranked one
        // The year is taken from the race date.
        QCOMPARE(r.Jaar, 2026);
    }

    // --- the editor's rules ------------------------------------------------------------

    void releaseTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariant>("stored");
        // An invalid QVariant stands for "no release time stored".
        const QVariant none;
        // Four bare digits get a colon: "0930" becomes "09:30". Three digits or non-digits are
        // left as typed, so "930" and "9:3:" fail, and "2400" becomes "24:00", which is past the
        // last hour.
        QTest::newRow("four digits") << "0930" << true << QVariant("09:30");
        QTest::newRow("as typed") << "09:30" << true << QVariant("09:30");
        // A one-digit hour is padded to two: "9:30" is stored as "09:30".
        QTest::newRow("one-digit hour is not garbled") << "9:30" << true << QVariant("09:30");
        QTest::newRow("with seconds") << "6:45:30" << true << QVariant("06:45:30");
        QTest::newRow("blank is no release time") << "   " << true << none;
        QTest::newRow("three digits") << "930" << false << none;
        QTest::newRow("four digits past midnight") << "2400" << false << none;
        QTest::newRow("minutes past 59") << "09:60" << false << none;
        QTest::newRow("a separator the time does not know") << "09-30" << false << none;
        QTest::newRow("four characters, not digits") << "9:3:" << false << none;
    }
    void releaseTime()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QVariant, stored);
        // The four-digit rule is applied before reading, as the editor does.
        const ReleaseTime r = ReadReleaseTime(ApplyFourDigitRule(typed));
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.stored ? QVariant(*r.stored) : QVariant(), stored);
    }

    void raceChecksInOrder_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("participants");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("bet");
        QTest::addColumn<int>("message");
        // Dates are typed day/month/year, the speed has a decimal comma, and location 1 is NOYON;
        // 0 as message means every check passed.
        QTest::newRow("all good") << "02/05/2026"
                                  << "09:30" << 1 << "1200"
                                  << "1234,56"
                                  << "10" << 0;
        // The date is checked first: every other field is bad too, but the impossible date is what
        // gets reported.
        QTest::newRow("an impossible date first") << "31/02/2026"
                                                  << "930" << 0 << "x"
                                                  << "x"
                                                  << "x" << 2031;
        QTest::newRow("an empty date") << ""
                                       << "" << 1 << "0"
                                       << ""
                                       << "0" << 2031;
        // With the date good, "930" fails as the time before the location 0 is looked at.
        QTest::newRow("then the time") << "02/05/2026"
                                       << "930" << 0 << "x"
                                       << "x"
                                       << "x" << 2030;
        // Location 0 is the first fault once date and an empty time pass.
        QTest::newRow("then the location") << "02/05/2026"
                                           << "" << 0 << "x"
                                           << ""
                                           << "0" << 4204;
        QTest::newRow("a ranking text where a number belongs") << "02/05/2026"
                                                               << "" << 1 << "12a"
                                                               << ""
                                                               << "0" << 4205;
        // Ten digits are refused even though they would fit an integer.
        QTest::newRow("participants beyond nine digits") << "02/05/2026"
                                                         << "" << 1 << "1234567890"
                                                         << ""
                                                         << "0" << 4205;
        QTest::newRow("speed with letters") << "02/05/2026"
                                            << "" << 1 << "10"
                                            << "12.3x"
                                            << "0" << 4206;
        // More than two decimals are refused for the speed.
        QTest::newRow("speed with three decimals") << "02/05/2026"
                                                   << "" << 1 << "10"
                                                   << "1.234"
                                                   << "0" << 4206;
        QTest::newRow("bet with a sign") << "02/05/2026"
                                         << "" << 1 << "10"
                                         << ""
                                         << "-5" << 4207;
    }
    void raceChecksInOrder()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(int, location);
        QFETCH(QString, participants);
        QFETCH(QString, speed);
        QFETCH(QString, bet);
        QFETCH(int, message);
        RaceValues values;
        // The values are compared only when the check passes; on a failure their content is not
        // tested.
        const RaceCheck check = CheckRaceInput({date, time, participants, speed, bet, location}, &values);
        QCOMPARE(check.message, message);
        if (message == 0) {
            QCOMPARE(values.date, QDate(2026, 5, 2));
            // "09:30" typed as is comes back the same, as the release time the race will store.
            QCOMPARE(values.releaseTime.value_or(QString()), QStringLiteral("09:30"));
            QCOMPARE(values.participants, 1200);
            // The decimal comma is read as a decimal point: "1234,56" gives 1234.56.
            QCOMPARE(values.speed, 1234.56);
            QCOMPARE(values.bet, 10);
        }
    }
};

AVOLA_TEST_MAIN(TestRaceStore)
#include "tst_racestore.moc"

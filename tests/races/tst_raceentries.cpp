// A race's entries in the database: read by the centre's place, basketed by housing (active
// pigeons only, in badge order), stored all at once after every check or not at all, and read
// from the organiser's result file, by the program's own import and by `avola results import`.
#include "RaceFixture.h"
#include "app/shell/ResultsCommand.h"
#include "data/core/Integrity.h"
#include "races/core/EntryStore.h"
#include "races/core/LocationDistance.h"
#include "races/core/ResultsImport.h"

#include <QTextStream>

using namespace avola;
using namespace avola::test;

namespace {

// Fixture: each instance opens a fresh centre database and fills it with one release location, one
// race from it, two housings and seven pigeons, then keeps the ids of everything it made so that
// the tests can refer to them.
struct Centre {
    Database db{"entries"};
    // Row ids set by the constructor; they stay 0 only if the constructor has not run.
    int noyon = 0, race = 0, loft = 0, other = 0;
    // Pigeon ids, one per case the tests need. p100, p102 and nl7 are plain active pigeons of the
    // race loft. raceOnly carries the race-only flag, sold has status 2, reserve has status 6, and
    // elsewhere lives in the other housing.
    int p100 = 0, reserve = 0, p102 = 0, nl7 = 0, raceOnly = 0, sold = 0, elsewhere = 0;
    // Passed to every store and import. The constructor sets the loft's coordinates, which give
    // the distance to the release, and turns on automatic speeds.
    ResultSettings settings;

    Centre()
    {
        // The static counter gives each Centre its own file, such as entries1.db then entries2.db,
        // so no test sees rows left by another. qFatal stops the whole run if the database cannot
        // be opened.
        static int n = 0;
        if (!OpenNewCentre(db, QString("entries%1.db").arg(++n))) qFatal("no database");
        noyon = AddLocation(db, "NOYON", 3.00, 49.58);
        RaceSpec r;
        r.location = noyon;
        r.formula = 1;
        // The 100 participants bound the rankings, so 101 is refused. They are also the divisor of
        // the coefficient: with formula 1, ranking 5 gives 5 x 1000 / 100 = 50.
        r.deelnemers = 100;
        // The release time that speeds are counted from when entries are stored.
        r.lostijd = QString("07:30");
        race = AddRace(db, r);
        loft = AddHousing(db, "RACE", "RACE LOFT");
        other = AddHousing(db, "OTHER");
        // Added out of badge order, so that the order read is the badge's.
        p102 = AddPigeon(db, {.ring = "102", .hok = loft});
        // The only pigeon given a country and year. The others get none here and read back as
        // BE23, as the expected badges show.
        nl7 = AddPigeon(db, {.land = "NL", .jaar = "22", .ring = "7", .hok = loft});
        p100 = AddPigeon(db, {.ring = "100", .hok = loft});
        // Race-only pigeons still go into the basket.
        raceOnly = AddPigeon(db, {.land = "BE", .jaar = "24", .ring = "5001", .hok = loft, .raceOnly = true});
        // Status 2 is the one status here that the basket leaves out.
        sold = AddPigeon(db, {.ring = "101", .hok = loft, .status = 2});
        reserve = AddPigeon(db, {.ring = "099", .hok = loft, .status = 6});  // a reserve flies too
        // In the other housing, so a basket of the race loft never holds it.
        elsewhere = AddPigeon(db, {.ring = "200", .hok = other});
        // LoftX/LoftY come from the fixture; the storing test takes the distance from them to
        // NOYON to check the speed.
        settings.loftX = LoftX;
        settings.loftY = LoftY;
        settings.autoSpeed = true;
    }
    ~Centre() { db.close(); }
    // Runs a one-value query and reads it as an int, such as a row count.
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    // Reads one column of this race's entry for one pigeon, as text. The column name is spliced
    // into the SQL, so only fixed column names are passed to it.
    QString stored(int duif, const char* column)
    {
        return db
            .scalar(QString("SELECT %1 FROM WedstrijdDetail WHERE IDWedstrijd = :w AND IDDuif = :d").arg(column),
                    {{":w", race}, {":d", duif}})
            .toString();
    }
    // Keeps the order of the entries, so comparisons check the order as well as the badges.
    QStringList badges(const QVector<RaceEntry>& entries)
    {
        QStringList list;
        for (const RaceEntry& e : entries) list << e.badge();
        return list;
    }
    // Imports against the race's entries as they are stored now, the same start the program's own
    // import gets.
    ImportOutcome import(const QByteArray& file)
    {
        return ImportRaceResults(db, race, file, LoadRaceEntries(db, race), settings);
    }
};

// Flattens the problems to their texts, so a whole list can be compared in one step.
QStringList texts(const QVector<LineProblem>& problems)
{
    QStringList list;
    for (const LineProblem& p : problems) list << p.text();
    return list;
}

}  // namespace

class TestRaceEntries : public QObject {
    Q_OBJECT
private slots:
    void housingBasketTakesActivePigeonsInBadgeOrder()
    {
        Centre c;
        // Race-only and reserve pigeons fly; the sold one does not; another housing's neither.
        QCOMPARE(c.badges(HousingBasket(c.db, c.loft)),
                 (QStringList{"BE23-099", "BE23-100", "BE23-102", "BE24-5001", "NL22-7"}));
        // An unknown housing id gives an empty basket, not an error.
        QVERIFY(HousingBasket(c.db, 999).isEmpty());
    }

    // p102 holds centre place 3 and p100 place 9. nl7, entered with no place, comes after both.
    void entriesAreReadByTheCentresPlace()
    {
        Centre c;
        AddEntry(c.db, c.race, c.p100, {.plaats = 9, .aankomst = "09:00:00", .avolaPlaats = 2});
        AddEntry(c.db, c.race, c.p102, {.plaats = 3, .avolaPlaats = 1});
        AddEntry(c.db, c.race, c.nl7);
        const QVector<RaceEntry> entries = LoadRaceEntries(c.db, c.race);
        QCOMPARE(c.badges(entries), (QStringList{"BE23-102", "BE23-100", "NL22-7"}));
        // entries[1] is p100, the only entry given an arrival.
        QCOMPARE(entries[1].Aankomst, QString("09:00:00"));
        QCOMPARE(entries[2].Aankomst, QString());  // NULL arrival: empty
        // The pigeon's sex comes back with the entry, as text.
        QCOMPARE(entries[0].Geslacht, QString("Male"));
    }

    void storingComputesAndReplacesEveryEntry()
    {
        Centre c;
        AddEntry(c.db, c.race, c.p100, {.plaats = 9, .avolaPlaats = 2});
        // Runs before loading, so the loaded p100 entry carries hundredths 42 and the arrival
        // 09:00:00.
        c.db.exec("UPDATE WedstrijdDetail SET Honderdsten = 42, Aankomst = '09:00:00'");
        QVector<RaceEntry> entries = LoadRaceEntries(c.db, c.race);
        entries[0].Plaats = 20;  // same arrival: its hundredths stay
        // Two pigeons that have no entry yet are appended, so the store must insert them as well
        // as update p100.
        entries << *EntryForPigeon(c.db, c.nl7) << *EntryForPigeon(c.db, c.p102);
        entries[1].Plaats = 5;
        // Typed as six digits, the way the grid takes them; the store writes 08:59:59.
        entries[1].Aankomst = "085959";
        const StoreOutcome out = StoreRaceEntries(c.db, c.race, entries, c.settings);
        QVERIFY2(out.stored, qPrintable(out.error));
        // All three entries are written, not only the changed ones.
        QCOMPARE(out.written, 3);
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 3);
        QCOMPARE(c.stored(c.nl7, "Aankomst"), QString("08:59:59"));
        // nl7's ranking 5 beats p100's 20, so nl7 has centre place 1 and p100 place 2. Points are
        // the place squared: 1 and 4.
        QCOMPARE(c.stored(c.nl7, "AvolaPlaats"), QString("1"));
        QCOMPARE(c.stored(c.nl7, "AvolaPunten"), QString("1"));
        QCOMPARE(c.stored(c.nl7, "Coefficient"), QString("50"));  // 5 x 1000 / 100
        QCOMPARE(c.stored(c.p100, "AvolaPlaats"), QString("2"));
        QCOMPARE(c.stored(c.p100, "AvolaPunten"), QString("4"));
        // p100's arrival is unchanged, so its hundredths are kept.
        QCOMPARE(c.stored(c.p100, "Honderdsten"), QString("42"));
        // p102 has ranking 0: it gets the no-place value 999999, pedigree 0, speed 0 and, with no
        // arrival, an empty text.
        QCOMPARE(c.stored(c.p102, "AvolaPlaats"), QString("999999"));
        QCOMPARE(c.stored(c.p102, "OPstamboom"), QString("0"));
        QCOMPARE(c.stored(c.p102, "Snelheid"), QString("0"));
        QCOMPARE(c.stored(c.p102, "Aankomst"), QString(""));
        QCOMPARE(CheckIntegrity(c.db), QStringList());  // no arrival is '', never NULL
        // From 07:30 to 08:59:59 (5,399 s).
        const qint32 metres = LocationDistance(LoftX, LoftY, 3.00, 49.58);
        // The speed is metres per minute, rounded to two decimals: metres / 5399 s x 60.
        QCOMPARE(c.stored(c.nl7, "Snelheid").toDouble(), RoundTo(metres / 5399.0 * 60, 2));
        // A ranked entry is on the pedigree, stored as -1.
        QCOMPARE(c.stored(c.nl7, "OPstamboom"), QString("-1"));
    }

    // Each row spoils the second entry in one way. Ranking 4 repeats p100's 4, 101 is above the
    // 100 participants, and "0745" has only four digits.
    void problemsLeaveTheStoredEntriesAlone_data()
    {
        QTest::addColumn<int>("plaats");
        QTest::addColumn<QString>("aankomst");
        QTest::addColumn<int>("message");
        QTest::newRow("double ranking") << 4 << "" << 2032;
        QTest::newRow("above the participants") << 101 << "" << 2033;
        QTest::newRow("not a time") << 0 << "0745" << 2037;
    }
    // A refused store writes nothing: both rows stay and p102 keeps its place 0.
    void problemsLeaveTheStoredEntriesAlone()
    {
        QFETCH(int, plaats);
        QFETCH(QString, aankomst);
        QFETCH(int, message);
        Centre c;
        AddEntry(c.db, c.race, c.p100, {.plaats = 4, .avolaPunten = 1, .avolaPlaats = 1});
        AddEntry(c.db, c.race, c.p102);
        QVector<RaceEntry> entries = LoadRaceEntries(c.db, c.race);
        entries[1].Plaats = plaats;
        entries[1].Aankomst = aankomst;
        const StoreOutcome out = StoreRaceEntries(c.db, c.race, entries, c.settings);
        QVERIFY(!out.stored);
        QCOMPARE(out.problems.size(), 1);
        // Rows are indexes into the list passed in: p100 (place 4) loads first, so p102 is row 1.
        QCOMPARE(out.problems[0].row, 1);
        QCOMPARE(out.problems[0].message, message);
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 2);
        QCOMPARE(c.stored(c.p102, "Plaats"), QString("0"));
    }

    // The pigeon is deleted between building the entries and storing them.
    void aPigeonRemovedMeanwhileRollsBack()
    {
        Centre c;
        AddEntry(c.db, c.race, c.p100, {.plaats = 4});
        QVector<RaceEntry> entries = LoadRaceEntries(c.db, c.race);
        entries << *EntryForPigeon(c.db, c.elsewhere);
        QVERIFY(c.db.exec("DELETE FROM Duiven WHERE IDDuif = :id", {{":id", c.elsewhere}}));
        const StoreOutcome out = StoreRaceEntries(c.db, c.race, entries, c.settings);
        QVERIFY(!out.stored);
        QCOMPARE(out.problems.size(), 1);
        QCOMPARE(out.problems[0].row, 1);
        // 2034 is the code given for the removed pigeon's entry, at its index 1.
        QCOMPARE(out.problems[0].message, 2034);
        // The delete ran before the refused insert: it is undone with it.
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 1);
        QCOMPARE(c.stored(c.p100, "Plaats"), QString("4"));
        // Once the pigeon is gone, no entry can be made for it.
        QVERIFY(!EntryForPigeon(c.db, c.elsewhere));
    }

    // A race that no longer exists is reported in the error text, not as a row problem, and
    // nothing is inserted.
    void aRaceRemovedMeanwhileIsReported()
    {
        Centre c;
        QVector<RaceEntry> entries{*EntryForPigeon(c.db, c.p100)};
        QVERIFY(c.db.exec("DELETE FROM Wedstrijd"));
        const StoreOutcome out = StoreRaceEntries(c.db, c.race, entries, c.settings);
        QVERIFY(!out.stored);
        QVERIFY(!out.error.isEmpty());
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 0);
    }

    // Storing an empty list succeeds and deletes every entry of the race.
    void noEntriesRemovesThemAll()
    {
        Centre c;
        AddEntry(c.db, c.race, c.p100);
        QVector<RaceEntry> none;
        QVERIFY(StoreRaceEntries(c.db, c.race, none, c.settings).stored);
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 0);
    }

    void badgesAsWritten_data()
    {
        QTest::addColumn<QString>("written");
        // parts is country/year/number joined by slashes, or empty when the text is not read as a
        // badge.
        QTest::addColumn<QString>("parts");  // country/year/number, empty: not a badge
        QTest::newRow("as shown") << "BE23-100"
                                  << "BE/23/100";
        QTest::newRow("lower case and spaces") << " be 23 - 100 "
                                               << "BE/23/100";
        QTest::newRow("tab inside") << "nl22-\t7"
                                    << "NL/22/7";
        QTest::newRow("one-letter country") << "B02-1234"
                                            << "B/02/1234";
        // The country may be left out; it then reads as empty.
        QTest::newRow("no country") << "02-1234"
                                    << "/02/1234";
        // Only the first dash splits year from number; later dashes stay in the number.
        QTest::newRow("a dash in the number") << "BE23-12-34"
                                              << "BE/23/12-34";
        QTest::newRow("no dash") << "BE231234"
                                 << "";
        QTest::newRow("no year") << "B-1234"
                                 << "";
        // The country has one or two letters; three are refused.
        QTest::newRow("country too long") << "BEL23-1234"
                                          << "";
        QTest::newRow("no number") << "BE23-"
                                   << "";
    }
    void badgesAsWritten()
    {
        QFETCH(QString, written);
        QFETCH(QString, parts);
        const auto badge = ReadBadge(written);
        // ReadBadge returns an optional, so a refusal compares as an empty string.
        QCOMPARE(badge ? badge->land + "/" + badge->jaar + "/" + badge->ring : QString(), parts);
    }

    void aGoodFileIsStored()
    {
        Centre c;
        // p100 already holds marks 2 and gain 5. The file has no such columns, so the import must
        // keep them.
        AddEntry(c.db, c.race, c.p100, {.getekend = 2, .opbrengst = 5});
        AddEntry(c.db, c.race, c.p102, {.plaats = 50, .aankomst = "10:00:00"});
        // The file mixes cases: a lower-case badge, a quoted six-digit arrival, a blank line that
        // is skipped, spaces around the dash, a CRLF ending, and a ranking 0 with no arrival.
        const ImportOutcome out = c.import(
            "badge,ranking,arrival\n"
            "be23-100,7,\"085959\"\n"
            "\n"
            "NL22 - 7,3,8:40:00\r\n"
            "BE24-5001,0,\n");
        QVERIFY2(out.stored, qPrintable(texts(out.problems).join("\n") + out.error));
        // Three pigeons are listed. nl7 and raceOnly had no entry, so 2 are newly basketed. Four
        // entries are written: the three listed plus p102, which is not listed and is kept.
        QCOMPARE(out.listed, 3);
        QCOMPARE(out.basketed, 2);
        QCOMPARE(out.written, 4);
        QCOMPARE(c.stored(c.p100, "Plaats"), QString("7"));
        QCOMPARE(c.stored(c.p100, "Aankomst"), QString("08:59:59"));
        QCOMPARE(c.stored(c.p100, "Getekend"), QString("2"));  // no marks column: kept
        QCOMPARE(c.stored(c.p100, "Opbrengst"), QString("5"));
        // An arrival already written as H:MM:SS is stored as it stands.
        QCOMPARE(c.stored(c.nl7, "Aankomst"), QString("8:40:00"));
        // Centre places are taken over every entry: nl7's 3 gives 1, p100's 7 gives 2 and p102's
        // 50 gives 3.
        QCOMPARE(c.stored(c.nl7, "AvolaPlaats"), QString("1"));
        QCOMPARE(c.stored(c.raceOnly, "Plaats"), QString("0"));
        // An entry the file does not list keeps its result.
        QCOMPARE(c.stored(c.p102, "Plaats"), QString("50"));
        QCOMPARE(c.stored(c.p102, "AvolaPlaats"), QString("3"));
    }

    // The BOM, semicolons, capitalised header names, quoted fields and the optional Marks and Gain
    // columns are all accepted.
    void aSemicolonFileWithABom()
    {
        Centre c;
        const QByteArray file =
            QByteArray("\xEF\xBB\xBF") + QString(
                                             "Badge;Ranking;Arrival;Marks;Gain\r\nBE23-100;1;07:59:00;1;125\r\n"
                                             "\"BE23-102\";2;\"08:00:00\";;\r\n")
                                             .toUtf8();
        const ImportOutcome out = c.import(file);
        QVERIFY2(out.stored, qPrintable(texts(out.problems).join("\n") + out.error));
        QCOMPARE(out.written, 2);
        QCOMPARE(c.stored(c.p100, "Getekend"), QString("1"));
        QCOMPARE(c.stored(c.p100, "Opbrengst"), QString("125"));
        // An empty gain field stores 0.
        QCOMPARE(c.stored(c.p102, "Opbrengst"), QString("0"));
    }

    void aFileWithOneBadLineWritesNothing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown badge") << "BE23-999,4,08:00:00"
                                       << "Line 3: unknown badge BE23-999";
        QTest::newRow("double ranking") << "BE23-102,1,08:00:00"
                                        << "Line 3: the ranking 1 is listed twice (also on line 2)";
        QTest::newRow("above the participants")
            << "BE23-102,101,08:00:00"
            << "Line 3: the ranking 101 is greater than the 100 participants of the race";
        QTest::newRow("a bad time") << "BE23-102,4,0800"
                                    << "Line 3: the arrival 0800 is not a valid time (HH:MM:SS)";
        QTest::newRow("a ranking that is no number") << "BE23-102,4th,08:00:00"
                                                     << "Line 3: the ranking 4th is not a whole number";
        // Badges match whatever their case, and the message quotes the badge as written.
        QTest::newRow("the same pigeon twice") << "be23-100,4,08:00:00"
                                               << "Line 3: the pigeon be23-100 is listed twice (also on line 2)";
        QTest::newRow("an open quote") << "\"BE23-102,4,08:00:00"
                                       << "Line 3: a quoted field is not closed";
        QTest::newRow("no badge") << ",4,08:00:00"
                                  << "Line 3: the badge is missing";
        QTest::newRow("not written as a badge")
            << "BE231234,4,08:00:00"
            << "Line 3: BE231234 is not a badge as the pigeon screen writes it (such as BE20-1234567)";
    }
    // A single bad line refuses the whole file: the one stored entry, p102 at place 9, stays as it
    // was.
    void aFileWithOneBadLineWritesNothing()
    {
        QFETCH(QString, line);
        QFETCH(QString, problem);
        Centre c;
        AddEntry(c.db, c.race, c.p102, {.plaats = 9});
        const ImportOutcome out =
            c.import(QString("badge,ranking,arrival\nBE23-100,1,07:59:00\n" + line + "\nNL22-7,2,08:01:00\n").toUtf8());
        QVERIFY(!out.stored);
        QCOMPARE(texts(out.problems), QStringList{problem});
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 1);
        QCOMPARE(c.stored(c.p102, "Plaats"), QString("9"));
    }

    // p102 is not listed, so it keeps ranking 9. The file's 9 for p100 would then be a second 9,
    // and the file is refused.
    void aRankingHeldByAnEntryNotListed()
    {
        Centre c;
        AddEntry(c.db, c.race, c.p102, {.plaats = 9});
        const ImportOutcome out = c.import("badge,ranking,arrival\nBE23-100,9,07:59:00\n");
        QVERIFY(!out.stored);
        QCOMPARE(
            texts(out.problems),
            QStringList{"Line 2: the ranking 9 is held by BE23-102, entered in the race and not listed in the file"});
    }

    void filesThatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << QByteArray() << "The file holds no header line and no results.";
        QTest::newRow("no header columns")
            << QByteArray("ring,place,time\nBE23-100,1,07:59:00\n")
            << "Line 1: the header line must name the columns badge, ranking and arrival";
        QTest::newRow("only a header") << QByteArray("badge;ranking;arrival\n") << "The file lists no pigeons.";
        // The bytes 0xFF 0xFE can never form valid UTF-8.
        QTest::newRow("not UTF-8") << QByteArray("badge,ranking,arrival\n\xff\xfe,1,07:00:00\n")
                                   << "The file is not UTF-8 text.";
    }
    void filesThatCannotBeRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        Centre c;
        const ImportOutcome out = c.import(file);
        QVERIFY(!out.stored);
        QCOMPARE(texts(out.problems), QStringList{problem});
    }

    // The callback answers true when it is called with done 0. The import then ends as cancelled
    // and nothing is written.
    void theImportCanBeStopped()
    {
        Centre c;
        const ImportOutcome out = ImportRaceResults(c.db, c.race, "badge,ranking,arrival\nBE23-100,1,07:59:00\n", {},
                                                    c.settings, [](int done, int) { return done == 0; });
        QVERIFY(out.cancelled);
        QVERIFY(!out.stored);
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 0);
    }

    void theCommand()
    {
        Centre c;
        const QString path = c.db.path();
        const QString good = TempPath("results-good.csv"), bad = TempPath("results-bad.csv");
        QFile g(good), b(bad);
        QVERIFY(g.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
        g.write("badge;ranking;arrival\nBE23-100;1;07:59:00\nNL22-7;2;08:00:00\n");
        b.write("badge;ranking;arrival\nBE23-100;1;07:59:00\nBE23-999;2;08:00:00\n");
        g.close();
        b.close();
        // Runs the command with its output and error streams writing into the two strings, and
        // returns the exit code.
        const auto run = [&](const QStringList& args, QString* out, QString* err) {
            QTextStream o(out), e(err);
            return RunResultsCommand(args, o, e);
        };
        QString out, err;
        const QString race = QString::number(c.race);
        // A bad file ends with exit code 1, its problems go to the error stream, and no entry is
        // written.
        QCOMPARE(run({"import", "--race", race, "--file", bad, "--database", path}, &out, &err), 1);
        QVERIFY2(err.contains("Line 3: unknown badge BE23-999"), qPrintable(err));
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 0);
        out.clear();
        // Options may also be written as --name=value, and in any order.
        QCOMPARE(run({"import", "--file=" + good, "--race=" + race, "--database", path}, &out, &err), 0);
        // The race had no entries, so both listed pigeons are newly basketed.
        QCOMPARE(out, QString("2 results read: 2 entries written, of which 2 pigeons newly basketed.\n"));
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 2);
        err.clear();
        // A race id that does not exist ends with 1 and names the id.
        QCOMPARE(run({"import", "--race", "999", "--file", good, "--database", path}, &out, &err), 1);
        QVERIFY2(err.contains("There is no race 999"), qPrintable(err));
        // Exit code 2 comes from an import with no --race and from this export call.
        QCOMPARE(run({"import", "--file", good, "--database", path}, &out, &err), 2);
        QCOMPARE(run({"export", "--race", race}, &out, &err), 2);
        // A file that does not exist ends with 1.
        QCOMPARE(run({"import", "--race", race, "--file", TempPath("missing.csv"), "--database", path}, &out, &err), 1);
    }
};

AVOLA_TEST_MAIN(TestRaceEntries)
#include "tst_raceentries.moc"

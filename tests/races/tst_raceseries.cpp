// Race-only pigeons: the series checks in their order, badge numbers longer than any integer,
// series in either direction, badges already present, and the housing cleared except for the
// pigeons that have raced.
#include "RaceFixture.h"
#include "races/core/BadgeSeries.h"
#include "races/core/RacePigeonStore.h"

using namespace avola;
using namespace avola::test;

class TestRaceSeries : public QObject {
    Q_OBJECT
    Database db{QStringLiteral("series")};
    // fileNo is raised before each open, so every test function gets its own file (series1.db,
    // series2.db and so on) and never sees pigeons stored by an earlier test.
    int fileNo = 0;
    // Key of the housing "RACE LOFT", created anew in each init; the series tests store their
    // pigeons here, and it must be above 0 for them to mean anything.
    int loft = 0;

private slots:
    void init()
    {
        QVERIFY(OpenNewCentre(db, QStringLiteral("series%1.db").arg(++fileNo)));
        loft = AddHousing(db, "RACE LOFT");
        QVERIFY(loft > 0);
    }
    // Closing after each test lets the next init open a fresh file on the same named connection.
    void cleanup() { db.close(); }

    // Each row holds the typed start, stop and year (country is always "BE" in checksInOrder) and
    // the expected message and field, where 0 and 0 mean the series passes. The rows pin the order
    // of the checks: an empty start wins over a one-digit year, a one-digit year wins over a
    // two-digit start, and a short or empty stop is reported against the start.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("field");
        // Fields are kept as ints so the column can be compared with int(check.field) in
        // checksInOrder.
        const int start = int(SeriesField::Start), stop = int(SeriesField::Stop), year = int(SeriesField::Year);
        QTest::newRow("a series") << "001"
                                  << "100"
                                  << "26" << 0 << 0;
        QTest::newRow("reversed") << "050"
                                  << "040"
                                  << "26" << 0 << 0;
        QTest::newRow("one badge") << "1234567"
                                   << "1234567"
                                   << "26" << 0 << 0;
        // Both bounds are larger than an unsigned 64-bit integer can hold, yet the 50 badges from
        // ...950 to ...999 pass as a series.
        QTest::newRow("twenty digits") << "99999999999999999950"
                                       << "99999999999999999999"
                                       << "26" << 0 << 0;
        // With start empty, the one-digit year "2" is not reported: the start check comes first.
        QTest::newRow("no start, then nothing else matters") << ""
                                                             << ""
                                                             << "2" << 2055 << start;
        QTest::newRow("blank start") << "   "
                                     << "123"
                                     << "26" << 2055 << start;
        // Start "12" is too short, but the year "6" is reported first; with year "26" the same
        // start gives 2057 (next row).
        QTest::newRow("a one-digit year") << "12"
                                          << ""
                                          << "6" << 2056 << year;
        QTest::newRow("year with a letter") << "123"
                                            << "124"
                                            << "2X" << 4209 << year;
        QTest::newRow("start of two digits") << "12"
                                             << ""
                                             << "26" << 2057 << start;
        QTest::newRow("start with a letter") << "12A"
                                             << "124"
                                             << "26" << 4208 << start;
        // A stop of fewer digits than the start gets the same message as an empty stop, and both
        // are reported on the start field.
        QTest::newRow("stop shorter") << "001"
                                      << "99"
                                      << "26" << 2058 << start;
        QTest::newRow("stop left empty") << "001"
                                         << ""
                                         << "26" << 2058 << start;
        QTest::newRow("stop with a letter") << "001"
                                            << "0X1"
                                            << "26" << 4208 << stop;
        // 001 to 101 counts 101 badges, one more than the 001 to 100 series that passes; the size
        // check is reported on the stop and does not depend on direction.
        QTest::newRow("101 badges") << "001"
                                    << "101"
                                    << "26" << 2059 << stop;
        QTest::newRow("101 badges reversed") << "101"
                                             << "001"
                                             << "26" << 2059 << stop;
        // The true count does not fit an integer; the check must still report it as too long.
        QTest::newRow("20 digits far apart") << "00000000000000000001"
                                             << "99999999999999999999"
                                             << "26" << 2059 << stop;
    }
    void checksInOrder()
    {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(QString, year);
        QFETCH(int, message);
        QFETCH(int, field);
        const SeriesCheck check = CheckSeries({"BE", start, stop, year});
        QCOMPARE(check.message, message);
        QCOMPARE(int(check.field), field);
        // A passing check has no text, and a failing one always has some.
        QVERIFY(check.passed() == check.text().isEmpty());
    }

    void digitStrings()
    {
        // The number is stepped as text and keeps its width: "0099" carries into "0100" without
        // losing the leading zeros.
        QCOMPARE(NextDigits("0099"), QStringLiteral("0100"));
        QCOMPARE(NextDigits("99999999999999999998"), QStringLiteral("99999999999999999999"));
        // Both ends are counted, so 001 to 100 is 100 badges, and the order of the bounds does not
        // change the count.
        QCOMPARE(SeriesLength("001", "100"), 100);
        QCOMPARE(SeriesLength("100", "001"), 100);
        // 18446744073709551615 is 2^64 − 1; the series crosses it and still counts 100.
        QCOMPARE(SeriesLength("18446744073709551615", "18446744073709551714"), 100);  // past 2^64
        // The real count, 99999999999999999999, fits no qint64; the length is expected to come
        // back as just one past MaxSeriesBadges.
        QCOMPARE(SeriesLength("00000000000000000001", "99999999999999999999"), qint64(MaxSeriesBadges) + 1);
        // A reversed series is listed from the lower bound up, at the width of the bounds.
        QCOMPARE(SeriesNumbers("050", "040"),
                 QStringList({"040", "041", "042", "043", "044", "045", "046", "047", "048", "049", "050"}));
        // Stepping past 18446744073709551615 carries in the text, as beyond a 64-bit integer there
        // is no number to step.
        const QStringList long_ = SeriesNumbers("18446744073709551614", "18446744073709551617");
        QCOMPARE(long_, QStringList({"18446744073709551614", "18446744073709551615", "18446744073709551616",
                                     "18446744073709551617"}));
    }

    void aSeriesOfAHundred()
    {
        // Country and year are given in lower case and with spaces; the stored pigeons show "BE"
        // and "26".
        const SeriesOutcome done = AddRaceSeries(db, "be ", " 26", SeriesNumbers("001", "100"), loft);
        QVERIFY(done.ok);
        QCOMPARE(done.added, 100);
        QCOMPARE(done.present, 0);
        // The list comes back in badge order: first 001, last 100.
        const QVector<RacePigeon> list = RacePigeons(db);
        QCOMPARE(list.size(), 100);
        QCOMPARE(list.first().RingCode, QStringLiteral("001"));
        QCOMPARE(list.last().RingCode, QStringLiteral("100"));
        QCOMPARE(list.first().LandCode, QStringLiteral("BE"));
        QCOMPARE(list.first().Jaar, QStringLiteral("26"));
        QCOMPARE(list.first().HokNummer, QStringLiteral("RACE LOFT"));
        // Stored as every race-only pigeon is: colour 0, status 1, sex 3, today.
        const auto r = db.first("SELECT * FROM Duiven WHERE RingCode = '050'");
        // The complete ring is built from country, year, a dash and the badge: BE, 26, -, 050.
        QCOMPARE(r->text("Ringcompleet"), QStringLiteral("BE26-050"));
        QCOMPARE(r->integer("EnkelSpeler"), -1);
        QCOMPARE(r->integer("IDKleur"), 0);
        QCOMPARE(r->integer("IDStatus"), 1);
        QCOMPARE(r->integer("IDGeslacht"), 3);
        QCOMPARE(r->integer("IDEigenaar"), 0);
        QCOMPARE(r->text("LaatsteWijziging"), QDate::currentDate().toString(Qt::ISODate));
    }

    void onlyTheMissingBadgesOfAnOverlap()
    {
        // Same year and badge number under another country: it must not count as already present
        // in a BE series.
        AddPigeon(db, {.land = "NL", .jaar = "26", .ring = "0007"});  // another country: not the same badge
        AddPigeon(db, {.land = "BE", .jaar = "26", .ring = "0005"});  // a registered pigeon
        QVERIFY(AddRaceSeries(db, "BE", "26", SeriesNumbers("0001", "0004"), loft).ok);
        // 0003 to 0008 overlaps the first series at 0003 and 0004 and the registered 0005, so only
        // 0006, 0007 and 0008 are new.
        const SeriesOutcome done = AddRaceSeries(db, "BE", "26", SeriesNumbers("0003", "0008"), loft);
        QVERIFY(done.ok);
        QCOMPARE(done.added, 3);    // 0006, 0007, 0008
        QCOMPARE(done.present, 3);  // 0003, 0004 (series), 0005 (registered)
        // The registered pigeon is not stored a second time as a race-only pigeon.
        QCOMPARE(db.scalar("SELECT count(*) FROM Duiven WHERE LandCode = 'BE' AND RingCode = '0005'").toInt(), 1);
        // 4 from the first series and 3 from the second; neither the NL pigeon nor the registered
        // BE one is in the race-only list.
        QCOMPARE(RacePigeons(db).size(), 7);
    }

    void twentyDigitBadges()
    {
        // Given high to low; the series runs from ...614 to ...699, 86 badges in all.
        const SeriesOutcome done =
            AddRaceSeries(db, "DV", "26", SeriesNumbers("18446744073709551699", "18446744073709551614"), loft);
        QVERIFY(done.ok);
        QCOMPARE(done.added, 86);
        // All badges have the same width, so the text min and max are also the numeric ones.
        QCOMPARE(db.scalar("SELECT min(RingCode) FROM Duiven").toString(), QStringLiteral("18446744073709551614"));
        QCOMPARE(db.scalar("SELECT max(RingCode) FROM Duiven").toString(), QStringLiteral("18446744073709551699"));
    }

    void aSeriesIsAllOrNothing()
    {
        // A refusal on the way (here a housing that does not exist) leaves no pigeon behind.
        const SeriesOutcome done = AddRaceSeries(db, "BE", "26", SeriesNumbers("001", "010"), loft + 99);
        // The housing key loft + 99 does not exist, so the series is refused.
        QVERIFY(!done.ok);
        QCOMPARE(done.added, 0);
        // No pigeons at all: badges written before the refusal are undone with it.
        QCOMPARE(db.scalar("SELECT count(*) FROM Duiven").toInt(), 0);
    }

    void removingAndClearing()
    {
        // A second housing, to show that clearing loft leaves the pigeons of other housings alone.
        const int other = AddHousing(db, "OTHER");
        QVERIFY(AddRaceSeries(db, "BE", "26", SeriesNumbers("001", "005"), loft).ok);
        QVERIFY(AddRaceSeries(db, "BE", "26", SeriesNumbers("101", "102"), other).ok);
        // A registered pigeon in the same loft; it is not race-only, so clearing must not touch
        // it.
        const int registered = AddPigeon(db, {.ring = "9999", .hok = loft});
        const int location = AddLocation(db, "NOYON", 3.00, 49.58);
        const int race = AddRace(db, {.location = location});
        const int raced = db.scalar("SELECT IDDuif FROM Duiven WHERE RingCode = '002'").toInt();
        // A ranking of 4 gives badge 002 a result, which keeps it from being removed.
        AddEntry(db, race, raced, {.plaats = 4});

        // 0 means no row was removed.
        QCOMPARE(RemoveRacePigeon(db, raced), 0);       // has a result
        QCOMPARE(RemoveRacePigeon(db, registered), 0);  // not a race-only pigeon
        // Loft holds 001 to 005 and the registered 9999: four race-only pigeons go, 002 is kept
        // for its result, and the registered pigeon counts as neither.
        const ClearOutcome cleared = ClearRaceHousing(db, loft);
        QVERIFY(cleared.ok);
        QCOMPARE(cleared.removed, 4);
        QCOMPARE(cleared.kept, 1);
        QStringList left;
        for (const RacePigeon& p : RacePigeons(db)) left << p.RingCode;
        // Left are 002 (it raced) and 101 and 102 from the other housing.
        QCOMPARE(left, QStringList({"002", "101", "102"}));
        QCOMPARE(db.scalar("SELECT count(*) FROM Duiven WHERE IDDuif = :id", {{":id", registered}}).toInt(), 1);
        // The last race-only pigeon, 102, has no result and is removed: one row.
        QCOMPARE(RemoveRacePigeon(db, RacePigeons(db).last().IDDuif), 1);
    }
};

AVOLA_TEST_MAIN(TestRaceSeries)
#include "tst_raceseries.moc"

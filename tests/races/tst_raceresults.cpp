// The computations of a race's results as tables: the speed with its next-day and 3000 m/min
// rules and miles, the coefficient per formula, the centre's places and points, arrival times
// as typed, the checks before a race's entries are stored, and the grid's typing rules.
#include "TestMain.h"
#include "races/core/EntryCells.h"
#include "races/core/RaceResults.h"

using namespace avola;

namespace {

// Builds an entry with only a ranking and an arrival set.
RaceEntry entry(qint32 plaats, const QString& aankomst = QString())
{
    RaceEntry e;
    e.Plaats = plaats;
    e.Aankomst = aankomst;
    return e;
}

}  // namespace

class TestRaceResults : public QObject {
    Q_OBJECT
private slots:
    void raceSpeed_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<int>("metres");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<int>("metresPerMile");
        QTest::addColumn<QVariant>("speed");  // invalid: no speed
        // 23:50 to 00:10 is 20 minutes past midnight: 24000 m / 20 = 1200 m/min.
        QTest::newRow("past midnight") << "23:50:00"
                                       << "00:10:00" << 24000 << false << 1609 << QVariant(1200.0);
        // A release without seconds is accepted: 180000 m in 120 min gives 1500.
        QTest::newRow("same day") << "07:30"
                                  << "09:30:00" << 180000 << false << 1609 << QVariant(1500.0);
        QTest::newRow("H:MM:SS arrival") << "07:30:00"
                                         << "9:30:00" << 180000 << false << 1609 << QVariant(1500.0);
        // 10:00 -> 09:00 is taken as 23 hours of flight.
        QTest::newRow("arrival before release") << "10:00:00"
                                                << "09:00:00" << 138000 << false << 1609 << QVariant(100.0);
        // An arrival equal to the release counts as a full day: 86400 m / 1440 min = 60.
        QTest::newRow("arrival at the release") << "10:00:00"
                                                << "10:00:00" << 86400 << false << 1609 << QVariant(60.0);
        // 60 km in 20 minutes is exactly 3000 m/min: still the same day.
        QTest::newRow("3000 m/min, the bound") << "08:00:00"
                                               << "08:20:00" << 60000 << false << 1609 << QVariant(3000.0);
        // One metre more is too fast for a pigeon: the arrival is the next day's.
        QTest::newRow("above 3000 m/min")
            << "08:00:00"
            << "08:20:00" << 60001 << false << 1609 << QVariant(60001.0 / (87600.0) * 60.0);
        // In miles the metres-per-minute speed is divided by the mile in kilometres: 1500 / 1.609.
        QTest::newRow("miles") << "07:30:00"
                               << "09:30:00" << 180000 << true << 1609 << QVariant(1500.0 / 1.609);
        QTest::newRow("miles of 1852 m") << "07:30:00"
                                         << "09:30:00" << 180000 << true << 1852 << QVariant(1500.0 / 1.852);
        QTest::newRow("mile of 0 counts 1609 m") << "07:30:00"
                                                 << "09:30:00" << 180000 << true << 0 << QVariant(1500.0 / 1.609);
        // With no release time, no arrival, or an arrival that is not a time, there is no speed at
        // all. A distance of 0 gives a speed of 0.
        QTest::newRow("no release time") << ""
                                         << "09:30:00" << 180000 << false << 1609 << QVariant();
        QTest::newRow("no arrival") << "07:30"
                                    << "" << 180000 << false << 1609 << QVariant();
        QTest::newRow("arrival not a time") << "07:30"
                                            << "25:00:00" << 180000 << false << 1609 << QVariant();
        QTest::newRow("distance 0") << "07:30"
                                    << "09:30:00" << 0 << false << 1609 << QVariant(0.0);
    }
    void raceSpeed()
    {
        QFETCH(QString, release);
        QFETCH(QString, arrival);
        QFETCH(int, metres);
        QFETCH(bool, miles);
        QFETCH(int, metresPerMile);
        QFETCH(QVariant, speed);
        const auto got = RaceSpeed(release, arrival, metres, miles, metresPerMile);
        QCOMPARE(got.has_value(), speed.isValid());
        // Compared within 1e-9, since the speeds are divisions.
        if (got) QVERIFY2(qAbs(*got - speed.toDouble()) < 1e-9, qPrintable(QString::number(*got, 'f', 6)));
    }

    void coefficient_data()
    {
        QTest::addColumn<int>("formula");
        QTest::addColumn<int>("ranking");
        QTest::addColumn<int>("participants");
        QTest::addColumn<int>("metres");
        QTest::addColumn<QVariant>("coefficient");
        // Formula 0 is ranking x 100 / participants: 25 x 100 / 1000 = 2.5. Formula 1 uses 1000:
        // 25.
        QTest::newRow("formula 0") << 0 << 25 << 1000 << 500000 << QVariant(2.5);
        QTest::newRow("formula 1") << 1 << 25 << 1000 << 500000 << QVariant(25.0);
        // Per kilometre: 25 x 100 / (1000 x 500 km).
        QTest::newRow("formula 2 in km") << 2 << 25 << 1000 << 500000 << QVariant(0.005);
        // Formula 3 uses 1000 per kilometre: 25 x 1000 / (1000 x 500) = 0.05.
        QTest::newRow("formula 3 in km") << 3 << 25 << 1000 << 500000 << QVariant(0.05);
        // Results are rounded to four decimals: 100 / 3 gives 33.3333.
        QTest::newRow("four decimals") << 0 << 1 << 3 << 0 << QVariant(33.3333);
        // 29999 x 1000 / (30000 x 1100 km) = 0.90906..., which rounds to 0.9091.
        QTest::newRow("formula 3, wide values") << 3 << 29999 << 30000 << 1100000 << QVariant(0.9091);
        // No participants, no ranking, or no distance for formulas 2 and 3 give 0. Only an unknown
        // formula gives no value.
        QTest::newRow("no participants") << 1 << 25 << 0 << 500000 << QVariant(0.0);
        QTest::newRow("no ranking") << 1 << 0 << 1000 << 500000 << QVariant(0.0);
        QTest::newRow("formula 2, distance 0") << 2 << 25 << 1000 << 0 << QVariant(0.0);
        QTest::newRow("formula 3, distance 0") << 3 << 25 << 1000 << 0 << QVariant(0.0);
        QTest::newRow("formula 0 needs no distance") << 0 << 25 << 1000 << 0 << QVariant(2.5);
        QTest::newRow("unknown formula") << 7 << 25 << 1000 << 500000 << QVariant();
    }
    void coefficient()
    {
        QFETCH(int, formula);
        QFETCH(int, ranking);
        QFETCH(int, participants);
        QFETCH(int, metres);
        QFETCH(QVariant, coefficient);
        const auto got = Coefficient(formula, ranking, participants, metres);
        QCOMPARE(got.has_value(), coefficient.isValid());
        if (got) QCOMPARE(*got, coefficient.toDouble());
    }

    void placesAndPoints_data()
    {
        QTest::addColumn<QVector<qint32>>("rankings");
        QTest::addColumn<QVector<qint32>>("places");
        QTest::addColumn<QVector<qint32>>("points");
        QTest::newRow("grid order is not the race order")
            << QVector<qint32>{12, 3, 7} << QVector<qint32>{3, 1, 2} << QVector<qint32>{9, 1, 4};
        QTest::newRow("unranked between ranked")
            << QVector<qint32>{5, 0, 2, 0, 9} << QVector<qint32>{2, 999999, 1, 999999, 3}
            << QVector<qint32>{4, 2500, 1, 2500, 9};
        QTest::newRow("nobody ranked") << QVector<qint32>{0, 0} << QVector<qint32>{999999, 999999}
                                       << QVector<qint32>{2500, 2500};
        QTest::newRow("empty race") << QVector<qint32>{} << QVector<qint32>{} << QVector<qint32>{};
    }
    void placesAndPoints()
    {
        QFETCH(QVector<qint32>, rankings);
        QFETCH(QVector<qint32>, places);
        QFETCH(QVector<qint32>, points);
        QCOMPARE(AvolaPlaces(rankings), places);
        QVector<qint32> got;
        for (qint32 p : places) got << AvolaPoints(p);
        QCOMPARE(got, points);
    }

    // 50 squared is 2500, and every place beyond it, including the no-place value, also gets 2500.
    void pointsPastFifty()
    {
        // 60 ranked pigeons in reverse race order: the 50th place has 2500 points, the 51st too.
        QVector<qint32> rankings;
        // Rankings 600 down to 10, so the first row takes place 60 and the last place 1.
        for (int r = 60; r >= 1; --r) rankings << r * 10;
        const QVector<qint32> places = AvolaPlaces(rankings);
        QCOMPARE(places.first(), 60);
        QCOMPARE(places.last(), 1);
        QCOMPARE(AvolaPoints(1), 1);
        QCOMPARE(AvolaPoints(2), 4);
        QCOMPARE(AvolaPoints(3), 9);
        QCOMPARE(AvolaPoints(50), 2500);
        QCOMPARE(AvolaPoints(51), 2500);
        QCOMPARE(AvolaPoints(NoAvolaPlace), 2500);
    }

    void recompute()
    {
        // Formula 1 with 400 participants: ranking 40 gives 40 x 1000 / 400 = 100 and ranking 10
        // gives 25. 180000 m over the 120 min after the 07:30 release gives 1500.
        QVector<RaceEntry> entries{entry(40, "09:30:00"), entry(0, "09:50:00"), entry(10, "09:20:00"), entry(0)};
        entries[1].Coefficient = 3;
        entries[3].Snelheid = 1234;
        RaceFigures f;
        f.participants = 400;
        f.formula = 1;
        f.metres = 180000;
        f.release = "07:30";
        f.autoSpeed = true;
        RecomputeEntries(entries, f);
        QCOMPARE(entries[0].AvolaPlaats, 2);
        QCOMPARE(entries[0].AvolaPunten, 4);
        QCOMPARE(entries[0].Coefficient, 100.0);
        QCOMPARE(entries[0].Snelheid.value(), 1500.0);
        QVERIFY(entries[0].OPstamboom);
        QCOMPARE(entries[1].AvolaPlaats, NoAvolaPlace);
        QCOMPARE(entries[1].AvolaPunten, 2500);
        // An unranked entry's coefficient is set to 0 over the 3 it held.
        QCOMPARE(entries[1].Coefficient, 0.0);
        QVERIFY(!entries[1].OPstamboom);                 // an unranked result is never on the pedigree
        QCOMPARE(entries[1].Snelheid.value(), 1285.71);  // 180 km in 140 min, two decimals
        QCOMPARE(entries[2].AvolaPlaats, 1);
        QCOMPARE(entries[2].Coefficient, 25.0);
        QVERIFY(!entries[3].Snelheid.has_value());  // no arrival: no speed

        // Without automatic speeds the typed speed stays; an unknown formula keeps the coefficient.
        entries[3].Snelheid = 1234;
        // With automatic speeds off the typed 1234 survives, and formula 9, being unknown, leaves
        // the coefficient 7 in place.
        f.autoSpeed = false;
        f.formula = 9;
        entries[0].Coefficient = 7;
        RecomputeEntries(entries, f);
        QCOMPARE(entries[3].Snelheid.value(), 1234.0);
        QCOMPARE(entries[0].Coefficient, 7.0);
        // Without a release time the speeds are empty.
        f.autoSpeed = true;
        // With no release time, even automatic speeds become empty.
        f.release.clear();
        RecomputeEntries(entries, f);
        QVERIFY(!entries[0].Snelheid.has_value());
    }

    void arrival_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        // Six digits become HH:MM:SS and five become H:MM:SS. Text already written as a time is
        // kept, and empty is accepted.
        QTest::newRow("six digits") << "074512" << true << "07:45:12";
        QTest::newRow("five digits") << "74512" << true << "7:45:12";
        QTest::newRow("already stored") << "07:45:12" << true << "07:45:12";
        QTest::newRow("H:MM:SS stored") << "7:45:12" << true << "7:45:12";
        QTest::newRow("empty") << "" << true << "";
        // A refused text comes back unchanged with ok false. Hours above 23 and minutes or seconds
        // above 59 are refused.
        QTest::newRow("four digits") << "0745" << false << "0745";
        QTest::newRow("seven digits") << "0745123" << false << "0745123";
        QTest::newRow("hour 24") << "240000" << false << "240000";
        QTest::newRow("minute 60") << "076000" << false << "076000";
        QTest::newRow("second 60") << "074560" << false << "074560";
        QTest::newRow("last second of the day") << "235959" << true << "23:59:59";
    }
    void arrival()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        const ArrivalTime a = ParseArrival(typed);
        QCOMPARE(a.ok, ok);
        QCOMPARE(a.text, text);
    }

    void validation_data()
    {
        QTest::addColumn<QVector<qint32>>("rankings");
        QTest::addColumn<QStringList>("arrivals");
        QTest::addColumn<int>("participants");
        // Each problem is written as its row index then its code; rows count from 0.
        QTest::addColumn<QStringList>("problems");  // "row:message"
        QTest::newRow("all good") << QVector<qint32>{1, 0, 2} << QStringList{"074512", "", "07:50:00"} << 10
                                  << QStringList{};
        QTest::newRow("the second of a double ranking")
            << QVector<qint32>{3, 5, 3} << QStringList{"", "", ""} << 10 << QStringList{"2:2032"};
        QTest::newRow("above the participants")
            << QVector<qint32>{3, 11} << QStringList{"", ""} << 10 << QStringList{"1:2033"};
        // With 0 participants, even ranking 1 is above them.
        QTest::newRow("no participants, no ranking")
            << QVector<qint32>{1} << QStringList{""} << 0 << QStringList{"0:2033"};
        // Every problem is listed, in row order: row 1's bad time (2037), then row 2, which
        // repeats row 0's 4 (2032).
        QTest::newRow("every row, not only one")
            << QVector<qint32>{4, 0, 4} << QStringList{"", "0745", "12:00:00"} << 10 << QStringList{"1:2037", "2:2032"};
    }
    void validation()
    {
        QFETCH(QVector<qint32>, rankings);
        QFETCH(QStringList, arrivals);
        QFETCH(int, participants);
        QFETCH(QStringList, problems);
        QVector<RaceEntry> entries;
        for (int i = 0; i < rankings.size(); ++i) entries << entry(rankings[i], arrivals[i]);
        QStringList got;
        for (const EntryProblem& p : ValidateEntries(entries, participants))
            got << QString("%1:%2").arg(p.row).arg(p.message);
        QCOMPARE(got, problems);
    }

    void typing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("autoSpeed");
        // after is the cell's new text, or invalid when the key is refused.
        QTest::addColumn<QVariant>("after");  // invalid: refused
        QTest::newRow("digit replaces") << int(ColRanking) << "0"
                                        << "7" << true << true << QVariant("7");
        QTest::newRow("digit appends") << int(ColRanking) << "7"
                                       << "3" << false << true << QVariant("73");
        QTest::newRow("letter refused") << int(ColRanking) << "7"
                                        << "a" << false << true << QVariant();
        // The ranking takes at most five digits unless the key replaces the whole cell, as with
        // the gain below.
        QTest::newRow("sixth digit refused") << int(ColRanking) << "12345"
                                             << "6" << false << true << QVariant();
        QTest::newRow("replace ignores the length") << int(ColGain) << "12345"
                                                    << "6" << true << true << QVariant("6");
        // The arrival takes up to eight digits and refuses a colon.
        QTest::newRow("arrival takes eight") << int(ColArrival) << "0745123"
                                             << "4" << false << true << QVariant("07451234");
        QTest::newRow("arrival: no colon") << int(ColArrival) << "07"
                                           << ":" << false << true << QVariant();
        // While speeds are computed, the speed cell refuses typing.
        QTest::newRow("speed with auto speed") << int(ColSpeed) << ""
                                               << "1" << true << true << QVariant();
        // A point becomes the given decimal separator. Only one separator is allowed, and seven
        // characters at most.
        QTest::newRow("speed: point is the separator") << int(ColSpeed) << "1234"
                                                       << "." << false << false << QVariant("1234,");
        QTest::newRow("speed: one separator") << int(ColSpeed) << "12,5"
                                              << "," << false << false << QVariant();
        QTest::newRow("speed: seven characters") << int(ColSpeed) << "1234,56"
                                                 << "7" << false << false << QVariant();
        QTest::newRow("marks") << int(ColMarks) << ""
                               << "2" << false << true << QVariant("2");
        // Points and the pedigree flag are never typed.
        QTest::newRow("computed column") << int(ColPoints) << "2500"
                                         << "1" << true << true << QVariant();
        QTest::newRow("pedigree is not typed") << int(ColPedigree) << "Y"
                                               << "N" << true << true << QVariant();
    }
    void typing()
    {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QString, typed);
        QFETCH(bool, replace);
        QFETCH(bool, autoSpeed);
        QFETCH(QVariant, after);
        // Only the first character is typed, and ',' is the decimal separator.
        const auto got = TypeIntoEntryCell(column, cell, typed.at(0), replace, autoSpeed, ',');
        QCOMPARE(got.has_value(), after.isValid());
        if (got) QCOMPARE(*got, after.toString());
    }

    void nextCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("autoSpeed");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColumn");
        // The cursor moves from ranking to arrival, then to speed only when speeds are typed.
        // Marks, gain and pedigree follow, and after pedigree it goes to the next row's ranking.
        QTest::newRow("ranking") << 0 << int(ColRanking) << true << 0 << int(ColArrival);
        QTest::newRow("arrival, auto speed") << 0 << int(ColArrival) << true << 0 << int(ColMarks);
        QTest::newRow("arrival, typed speed") << 0 << int(ColArrival) << false << 0 << int(ColSpeed);
        QTest::newRow("speed") << 0 << int(ColSpeed) << false << 0 << int(ColMarks);
        QTest::newRow("marks") << 1 << int(ColMarks) << true << 1 << int(ColGain);
        QTest::newRow("gain") << 1 << int(ColGain) << true << 1 << int(ColPedigree);
        QTest::newRow("pedigree") << 1 << int(ColPedigree) << true << 2 << int(ColRanking);
        // On the last row, pedigree wraps to that same row's ranking.
        QTest::newRow("pedigree, last row") << 2 << int(ColPedigree) << true << 2 << int(ColRanking);
        QTest::newRow("badge") << 1 << int(ColBadge) << true << 1 << int(ColRanking);
    }
    void nextCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, autoSpeed);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        // The grid has three rows.
        const CellPosition next = NextEntryCell(row, column, 3, autoSpeed);
        QCOMPARE(next.row, toRow);
        QCOMPARE(next.column, toColumn);
    }

    void rankingCell_data()
    {
        QTest::addColumn<int>("ranking");
        QTest::addColumn<int>("message");
        QTest::newRow("free") << 4 << 0;
        QTest::newRow("held by another row") << 7 << 2035;
        QTest::newRow("its own") << 3 << 0;
        QTest::newRow("the participants") << 10 << 0;
        QTest::newRow("above the participants") << 11 << 2036;
        QTest::newRow("none") << 0 << 0;
    }
    void rankingCell()
    {
        QFETCH(int, ranking);
        QFETCH(int, message);
        // Row 1 holds ranking 3 among {7, 3, 0}, with 10 participants. 7 is held by row 0 (2035),
        // 11 is above the participants (2036), and its own 3, 10 and 0 are accepted.
        QCOMPARE(CheckRankingCell({7, 3, 0}, 1, ranking, 10), message);
    }

    void shownNumbers()
    {
        // Two decimals, with the other character of the pair as thousands separator. 999.999
        // rounds up to 1.000,00.
        QCOMPARE(SpeedText(1234.5, ','), QString("1.234,50"));
        QCOMPARE(SpeedText(1234567.891, '.'), QString("1,234,567.89"));
        QCOMPARE(SpeedText(999.999, ','), QString("1.000,00"));
        QCOMPARE(CoefficientText(2.5, ','), QString("2,5000"));
        // Thousands separators are read back, and a leading or trailing decimal separator is
        // accepted. Empty text or a letter gives no value.
        QCOMPARE(ShownNumber("1.234,56", ',').value(), 1234.56);
        QCOMPARE(ShownNumber("1234,", ',').value(), 1234.0);
        QCOMPARE(ShownNumber(",5", ',').value(), 0.5);
        QVERIFY(!ShownNumber("", ',').has_value());
        QVERIFY(!ShownNumber("12a", ',').has_value());
        // Indexes 0 and 3 give 'Y', 1 gives 'J' and 2 gives 'O'.
        QCOMPARE(PedigreeYesLetter(0), QChar('Y'));
        QCOMPARE(PedigreeYesLetter(1), QChar('J'));
        QCOMPARE(PedigreeYesLetter(2), QChar('O'));
        QCOMPARE(PedigreeYesLetter(3), QChar('Y'));
    }
};

AVOLA_TEST_MAIN(TestRaceResults)
#include "tst_raceresults.moc"

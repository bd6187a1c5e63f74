// The distance from the loft and what the screens make of it: the geodesic in whole metres
// against reference values of an independent implementation (GeographicLib for Python), the
// flight-time clock, miles, and coordinates as typed and shown.
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "races/core/Coordinates.h"
#include "races/core/LocationDistance.h"

using namespace avola;

class TestDistance : public QObject {
    Q_OBJECT
private slots:
    void locationDistance_data()
    {
        QTest::addColumn<double>("loftX");
        QTest::addColumn<double>("loftY");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Rows give the loft first and then the place, each as longitude and latitude. The
        // expected metres are the reference distance rounded to the nearest metre: 3.07 gives 3,
        // 155,608.60 gives 155,609.
        QTest::addColumn<int>("metres");
        // Reference: geographiclib.geodesic.Geodesic.WGS84.Inverse(lat1, lon1, lat2, lon2)["s12"].
        QTest::newRow("a few metres (3.07 m)") << 4.24 << 50.73 << 4.24003 << 50.73002 << 3;
        QTest::newRow("less than half a metre rounds to 0") << 4.24 << 50.73 << 4.240001 << 50.730001 << 0;
        QTest::newRow("training site (15,938.20 m)") << 4.24 << 50.73 << 4.328728 << 50.598290 << 15938;
        QTest::newRow("speed (155,608.60 m)") << 4.24 << 50.73 << 3.00 << 49.58 << 155609;
        QTest::newRow("west of Greenwich (896,848.49 m)") << 4.24 << 50.73 << -0.37 << 43.30 << 896848;
        QTest::newRow("marathon (1,050,331.97 m)") << 4.24 << 50.73 << 2.17 << 41.39 << 1050332;
        QTest::newRow("beyond 1,200 km (1,302,389.12 m)") << 4.24 << 50.73 << -0.376389 << 39.469907 << 1302389;
        QTest::newRow("across the antimeridian (24,045.27 m)") << 179.9 << -16.5 << -179.9 << -16.6 << 24045;
        QTest::newRow("southern hemisphere (53,010.02 m)") << -58.38 << -34.60 << -57.95 << -34.92 << 53010;
        QTest::newRow("the loft itself") << 4.24 << 50.73 << 4.24 << 50.73 << 0;
        // A loft at exactly 0/0 counts as not placed, and the distance is 0.
        QTest::newRow("loft at 0/0 is not placed") << 0.0 << 0.0 << 3.00 << 49.58 << 0;
        // Only both coordinates at zero mean unplaced: a loft on the equator at longitude 0.5
        // gives the 110,574 m of one degree of latitude there.
        QTest::newRow("loft on the equator is placed") << 0.5 << 0.0 << 0.5 << 1.0 << 110574;
        // A latitude beyond 90 gives 0 rather than a distance.
        QTest::newRow("a latitude off the globe") << 4.24 << 50.73 << 3.00 << 95.0 << 0;
        // A longitude beyond 180 gives 0 rather than a distance.
        QTest::newRow("a longitude off the globe") << 4.24 << 50.73 << 181.0 << 49.58 << 0;
    }
    void locationDistance()
    {
        QFETCH(double, loftX);
        QFETCH(double, loftY);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, metres);
        QCOMPARE(LocationDistance(loftX, loftY, x, y), metres);
        // The same either way round.
        if (!(loftX == 0 && loftY == 0) && !(x == 0 && y == 0)) QCOMPARE(LocationDistance(x, y, loftX, loftY), metres);
    }

    // The loft of the configuration record is kept in single precision (the file's layout):
    // 50.73 becomes 50.72999954..., about 5 cm, which moves the distance by less than a metre.
    void theLoftOfTheConfigurationRecord()
    {
        ConfigRecord config;
        // A default configuration has no loft, so any place is 0 metres away.
        QVERIFY(!LoftIsPlaced(config));
        QCOMPARE(DistanceFromLoft(config, 3.00, 49.58), 0);
        config.LoftX = 4.24f;
        config.LoftY = 50.73f;
        QVERIFY(LoftIsPlaced(config));
        QCOMPARE(DistanceFromLoft(config, 3.00, 49.58), 155609);  // reference 155,608.55 m
    }

    void milesCountAMileOf1609WhenNoneIsSet()
    {
        ConfigRecord config;
        // A configuration without miles set gives 1609 m to the mile, while a set value of 1760 is
        // taken as it is.
        QCOMPARE(MetresPerMile(config), 1609.0);
        config.MetresPerMile = 1760;
        QCOMPARE(MetresPerMile(config), 1760.0);
        // 160,900 m divided by 1609 is exactly 100, shown with two decimals and the given
        // separator as "100,00". 155,609 divided by 1609 is 96.7116, shown as "96.71".
        QCOMPARE(MilesText(160900, MetresPerMile(ConfigRecord{}), QLatin1Char(',')), QStringLiteral("100,00"));
        QCOMPARE(MilesText(155609, 1609, QLatin1Char('.')), QStringLiteral("96.71"));
    }

    // Minutes are metres divided by speed: 155,000 at 1000 is 155 min, or 02 h 35 min. 28,400 at
    // 800 is 35.5, rounded up to 36. 1,152,000 at 800 is 1440 min, which wraps to 00 h. 1,050,332
    // at 700 is 1500.47, rounded to 1500 min, 25 h, shown as 01 h 00 min.
    void flightTime_data()
    {
        QTest::addColumn<int>("metres");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2 h 35 min") << 155000 << 1000 << "02 h 35 min";
        QTest::newRow("rounded up from 35.5 min") << 28400 << 800 << "00 h 36 min";
        QTest::newRow("rounded down from 35.4 min") << 28320 << 800 << "00 h 35 min";
        QTest::newRow("just under a day") << 1151200 << 800 << "23 h 59 min";
        QTest::newRow("a day wraps to 00 h") << 1152000 << 800 << "00 h 00 min";
        QTest::newRow("beyond a day wraps on") << 1050332 << 700 << "01 h 00 min";
        QTest::newRow("the loft itself") << 0 << 1700 << "00 h 00 min";
    }
    void flightTime()
    {
        QFETCH(int, metres);
        QFETCH(int, speed);
        QFETCH(QString, shown);
        QCOMPARE(FlightTimeText(metres, speed), shown);
    }

    // The separator passed is the decimal one, and thousands are grouped with the other mark: a
    // comma gives "1.000", a point gives "1,000".
    void groupedMetres_data()
    {
        QTest::addColumn<int>("metres");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("point");
        QTest::newRow("0") << 0 << "0"
                           << "0";
        QTest::newRow("999") << 999 << "999"
                             << "999";
        QTest::newRow("1000") << 1000 << "1.000"
                              << "1,000";
        QTest::newRow("1,050,332") << 1050332 << "1.050.332"
                                   << "1,050,332";
    }
    void groupedMetres()
    {
        QFETCH(int, metres);
        QFETCH(QString, comma);
        QFETCH(QString, point);
        QCOMPARE(GroupedMetresText(metres, QLatin1Char(',')), comma);
        QCOMPARE(GroupedMetresText(metres, QLatin1Char('.')), point);
    }

    // Either mark is taken as the decimal separator, and values are rounded to six decimals.
    // "0.0000004" rounds to 0 and counts as Zero, as does empty text, while letters, a second
    // separator or a lone or inner sign are NotANumber. Bounds are inclusive: ±90 for Y, ±180 for
    // X.
    void readCoordinate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<int>("problem");
        QTest::addColumn<double>("value");
        const int none = int(CoordinateProblem::None), nan = int(CoordinateProblem::NotANumber),
                  zero = int(CoordinateProblem::Zero), range = int(CoordinateProblem::OutOfRange);
        QTest::newRow("point") << "4.236742" << false << none << 4.236742;
        QTest::newRow("comma") << "4,236742" << false << none << 4.236742;
        QTest::newRow("west") << "-0,37" << false << none << -0.37;
        QTest::newRow("a plus sign") << "+50.5" << true << none << 50.5;
        QTest::newRow("blanks around") << "  50.73 " << true << none << 50.73;
        QTest::newRow("no whole part") << ",5" << true << none << 0.5;
        QTest::newRow("seven decimals round to six") << "50.7346116" << true << none << 50.734612;
        QTest::newRow("zero with two decimals, comma") << "0,00" << false << zero << 0.0;
        QTest::newRow("zero with two decimals, point") << "0.00" << true << zero << 0.0;
        QTest::newRow("minus zero") << "-0.000000" << true << zero << 0.0;
        QTest::newRow("below a tenth of a metre is zero") << "0.0000004" << false << zero << 0.0;
        QTest::newRow("empty") << "" << false << zero << 0.0;
        QTest::newRow("letters") << "4.2E" << false << nan << 0.0;
        QTest::newRow("two separators") << "4.2.3" << false << nan << 0.0;
        QTest::newRow("a sign alone") << "-" << false << nan << 0.0;
        QTest::newRow("a sign inside") << "4-2" << false << nan << 0.0;
        QTest::newRow("latitude 90") << "90" << true << none << 90.0;
        QTest::newRow("latitude beyond 90") << "90.000001" << true << range << 90.000001;
        QTest::newRow("latitude below -90") << "-91" << true << range << -91.0;
        QTest::newRow("longitude -180") << "-180" << false << none << -180.0;
        QTest::newRow("longitude beyond 180") << "180,5" << false << range << 180.5;
        QTest::newRow("a longitude of 120 is no latitude") << "120" << true << range << 120.0;
    }
    void readCoordinate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, latitude);
        QFETCH(int, problem);
        QFETCH(double, value);
        const CoordinateReading r = ReadCoordinate(typed, latitude ? CoordinateAxis::Y : CoordinateAxis::X);
        QCOMPARE(int(r.problem), problem);
        // The value is compared only when a number was read; for Zero and NotANumber the expected
        // 0.0 is not checked.
        if (problem == int(CoordinateProblem::None) || problem == int(CoordinateProblem::OutOfRange))
            QCOMPARE(r.value, value);
    }

    // At least two decimals and at most six are shown, with trailing zeros beyond two dropped. The
    // single-precision 50.73 is 50.7299995..., which rounds to 50.730000 at six decimals and so
    // shows as "50,73".
    void coordinateText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two decimals at least") << 4.0 << "4,00";
        QTest::newRow("as typed") << 4.24 << "4,24";
        QTest::newRow("six decimals") << 50.734611 << "50,734611";
        QTest::newRow("west") << -0.37 << "-0,37";
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("a single-precision value shows six decimals") << double(50.73f) << "50,73";
    }
    void coordinateText()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(CoordinateText(value, QLatin1Char(',')), shown);
        // The shown text is read back as the value rounded to six decimals. "0,00" reads as the
        // Zero problem with value 0, hence the separate zero case.
        QCOMPARE(ReadCoordinate(shown, CoordinateAxis::X).value, value == 0 ? 0.0 : std::round(value * 1e6) / 1e6);
    }
};

AVOLA_TEST_MAIN(TestDistance)
#include "tst_distance.moc"

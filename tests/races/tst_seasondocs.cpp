// The season documents: the year report (block geometry, statistics and money, rankings that
// do not fit, blocks per page, the filters and the year's bounds) and the speed table (release
// time typing, the checks in order, arrival times to the second, every speed exactly once, the
// page break), each from a small register of its own, their dialogs, and once as a real PDF
// from the command line.
#include "MessageWatcher.h"
#include "PdfText.h"
#include "RaceFixture.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/ReportCommand.h"
#include "printing/core/RecordingSurface.h"
#include "races/core/LocationDistance.h"
#include "races/core/SpeedTable.h"
#include "races/core/YearReport.h"
#include "races/screens/SeasonDialogs.h"

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QTextStream>

using namespace avola;

namespace {

// Absolute tolerance, 0.01 by default, for comparing printed positions.
bool near(double a, double b, double tolerance = 0.01)
{
    return qAbs(a - b) < tolerance;
}

// The text printed with the alignment at x on the line at y of a page, or empty.
QString textAt(const RecordingSurface& s, double x, double y, int align, int page = 1)
{
    // The alignment must match exactly, and the anchor x and the line y within 0.01. The first
    // match on the page wins.
    for (const PrintedItem& t : s.texts(page))
        if (t.align == align && near(t.anchorX, x) && near(t.y, y)) return t.text;
    return {};
}

ConfigRecord loft()
{
    ConfigRecord c;
    // Only the loft position is set. Distances in the report are measured from it.
    c.LoftX = float(test::LoftX);
    c.LoftY = float(test::LoftY);
    return c;
}

// Builds an in-memory race for the PrintYearReport overload that takes a list instead of the
// database. The date is fixed, with 500 participants and 10 basketed.
YearRace yearRace(int id, const QString& location = "NOYON")
{
    YearRace r;
    r.summary.IDWedstrijd = id;
    r.summary.Datum = QDate(2025, 5, 1);
    r.summary.Losplaats = location;
    r.summary.Deelnemers = 500;
    r.summary.Ingekorfd = 10;
    return r;
}

int RunReport(const QStringList& args, QString& err)
{
    QString out;
    // Standard output is discarded and errors are collected in err.
    QTextStream o(&out), e(&err);
    const int code = RunReportCommand(args, o, e);
    // QTextStream buffers, so flushing puts the whole error text in err before the caller reads
    // it.
    e.flush();
    return code;
}

// A release time and the loft position. The other fields keep their defaults, which the
// speed-table tests treat as 800 to 2000 by 50.
SpeedTableRequest validRequest()
{
    SpeedTableRequest r;
    r.release = "07:30:00";
    r.x = test::LoftX;
    r.y = test::LoftY;
    return r;
}

// Names the sites SITE 01, SITE 02, ..., zero-padded to two digits, with keys from 1. x steps by
// 0.01 from 2.0 and y stays 48.0, so site 1 sits at (2.0, 48.0).
QVector<SpeedTableLocation> locations(int count)
{
    QVector<SpeedTableLocation> list;
    for (int i = 0; i < count; ++i)
        list.push_back({i + 1, QString("SITE %1").arg(i + 1, 2, 10, QChar('0')), 2.0 + i * 0.01, 48.0});
    return list;
}

}  // namespace

// One database serves every slot. initTestCase fills it, and filtersAndTheYear adds its races on
// its first row, so later tests see everything added before them.
class TestSeasonDocs : public QObject {
    Q_OBJECT
    Session session;
    // Declared after session so the reference binds to a constructed object.
    Database& db = session.db();
    int noyon = 0, orleans = 0, orly = 0;
    int blockRace = 0;

    int pigeon()
    {
        // Each call takes the next ring from 101 up, keeping rings unique across the whole run.
        static int ring = 100;
        return test::AddPigeon(db, {.ring = QString::number(++ring)});
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(test::OpenNewCentre(db, "seasondocs.db"), qPrintable(db.lastError()));
        session.config() = loft();
        noyon = test::AddLocation(db, "NOYON", 2.999, 49.581, 1);
        orleans = test::AddLocation(db, "ORLEANS", 1.90, 47.90, 2);
        orly = test::AddLocation(db, "ORLY", 2.36, 48.72, 2);
        QVERIFY(noyon && orleans && orly && test::AddHousing(db, "A01") == 1);

        // The Part's example race: 20 participants, the centre ranked 3, 4, 7 and 12; a stake of
        // 150 and gains of 125.
        blockRace =
            test::AddRace(db, {.datum = "2025-06-14", .location = noyon, .category = 1, .region = 2, .deelnemers = 20});
        // The stake is set directly in SQL. The gains of 50, 40, 25 and 10 make 125, so the return
        // is (125 - 150) / 150, about -16.7%, printed as -17%.
        QVERIFY(db.exec("UPDATE Wedstrijd SET Inzet = 150 WHERE IDWedstrijd = :r", {{":r", blockRace}}));
        const int gains[] = {50, 40, 25, 10};
        const int places[] = {3, 4, 7, 12};
        for (int i = 0; i < 4; ++i)
            QVERIFY(test::AddEntry(db, blockRace, pigeon(), {.plaats = places[i], .opbrengst = gains[i]}));
        // The fifth pigeon makes five basketed: "#Pigeons" reads 5, and the percentages below are
        // out of 5.
        QVERIFY(test::AddEntry(db, blockRace, pigeon()));  // basketed, not ranked
    }

    // --- Year report ----------------------------------------------------------------------

    void blockGeometryAndStatistics()
    {
        RecordingSurface s;
        QString error;
        YearReportOptions o{.year = 2025, .prizes = true, .financial = true, .filter = {}};
        o.filter.IDRegio = 2;  // only the example race
        // Region 2 holds only the example race, so exactly one block is printed.
        QVERIFY2(PrintYearReport(s, db, o, loft(), 0, error), qPrintable(error));
        const double w = s.scaleWidth(), y = yearreport::FirstBlockY;
        QCOMPARE(s.pageCount(), 1);

        const QList<PrintedItem> boxes = s.ofKind(PrintedItem::Kind::Box);
        QCOMPARE(boxes.size(), 1);
        // With prizes and money the box runs from 14 in from each edge and is 16 tall.
        QVERIFY(near(boxes[0].x, 14) && near(boxes[0].y, y) && near(boxes[0].x2, w - 14) && near(boxes[0].y2, y + 16));
        int columnLines = 0;
        for (const PrintedItem& l : s.ofKind(PrintedItem::Kind::Line))
            if (near(l.x, l.x2) && near(l.y, y + 4) && near(l.y2, y + 16)) ++columnLines;
        QCOMPARE(columnLines, 6);

        // The header line has the date at the left edge, the stake in brackets on the right, the
        // distance in whole km at 90 and the participants at 125.
        QCOMPARE(textAt(s, 15, y + 0.1, 0), QString("14/06/2025"));
        QCOMPARE(textAt(s, w - 15, y + 0.1, 1), QString("(150)"));
        const qint32 metres = DistanceFromLoft(loft(), 2.999, 49.581);
        // The expected km come from the same distance function, rounded, so the test checks
        // placement and rounding rather than the geometry.
        QCOMPARE(textAt(s, 90, y + 0.1, 1), QString("%1 km").arg(qRound(metres / 1000.0)));
        QCOMPARE(textAt(s, 125, y + 0.1, 0).left(3), QString("20 "));

        const struct {
            double x, dy;
            QString expected;
        } cells[] = {{w - 91, 4.1, "#Pigeons"}, {w - 76, 4.1, "5 "},     {w - 46, 4.1, "Return"},
                     {w - 31, 4.1, "125 "},     {w - 16, 4.1, "(-17%)"}, {w - 91, 8.1, "# P3"},
                     {w - 76, 8.1, "3"},        {w - 61, 8.1, "(60%)"},  {w - 46, 8.1, "# P5"},
                     {w - 31, 8.1, "2"},        {w - 16, 8.1, "(40%)"},  {w - 91, 12.1, "# P4"},
                     {w - 76, 12.1, "2"},       {w - 61, 12.1, "(40%)"}, {w - 46, 12.1, "# P10"},
                     {w - 31, 12.1, "0"},       {w - 16, 12.1, "(0%)"}};
        // Rows sit at y+4.1, 8.1 and 12.1, in columns 15 apart from w-91. Of places 3, 4, 7 and 12
        // in 20, three count for P3, two for P4 and P5 and none for P10. Each share is of the five
        // basketed pigeons, e.g. 3 of 5 is 60%.
        for (const auto& c : cells) QCOMPARE(textAt(s, c.x, y + c.dy, 1), c.expected);
        QCOMPARE(textAt(s, 15, y + 4.1, 0), QString("3, 4, 7, 12"));

        // The footer names the year and the filters.
        const double h = s.scaleHeight();
        // The footer sits 29 from the bottom, and the year is also printed at the top right.
        QCOMPARE(textAt(s, 40, h - 29, 1), QString("Year :"));
        QCOMPARE(textAt(s, 42, h - 29, 0), QString("2025"));
        QCOMPARE(textAt(s, w - 15, 5, 1), QString("2025"));
    }

    void withoutPrizesOrMoney()
    {
        RecordingSurface s;
        QString error;
        YearReportOptions o{.year = 2025, .prizes = false, .financial = false, .filter = {}};
        o.filter.IDRegio = 2;
        QVERIFY(PrintYearReport(s, db, o, loft(), 0, error));
        const double w = s.scaleWidth(), y = yearreport::FirstBlockY;
        // Without prizes or money the block shrinks to 8 tall and only the pigeon-count row
        // remains.
        QVERIFY(near(s.ofKind(PrintedItem::Kind::Box)[0].y2, y + 8));
        QVERIFY(!s.findText("Return") && !s.findText("# P3") && !s.findText("(150)"));
        QCOMPARE(textAt(s, w - 76, y + 4.1, 1), QString("5 "));
    }

    void returnOfABetOfNothing()
    {
        // No stake is set, only income of 40. The return column must still print, as 0%.
        YearRace r = yearRace(1);
        r.summary.TotaalIn = 40;
        RecordingSurface s;
        const YearReportOptions o{.year = 2025, .prizes = false, .financial = true, .filter = {}};
        // This overload returns how many races it printed.
        QCOMPARE(PrintYearReport(s, {r}, {}, o, loft(), 0), 1);
        QCOMPARE(textAt(s, s.scaleWidth() - 16, yearreport::FirstBlockY + 4.1, 1), QString("(0%)"));
    }

    void blocksPerPage_data()
    {
        QTest::addColumn<bool>("prizes");
        QTest::addColumn<int>("races");
        QTest::addColumn<QList<int>>("perPage");
        // A4: without prizes a block and its gap take 12 mm, with prizes 20 mm.
        QTest::newRow("without prizes") << false << 25 << QList<int>{18, 7};
        // 25 races at 11 blocks a page give 11, 11 and 3; without prizes, 18 a page give 18 and 7.
        QTest::newRow("with prizes") << true << 25 << QList<int>{11, 11, 3};
        QTest::newRow("one page exactly") << false << 18 << QList<int>{18};
    }
    void blocksPerPage()
    {
        QFETCH(bool, prizes);
        QFETCH(int, races);
        QFETCH(QList<int>, perPage);
        QVector<YearRace> list;
        for (int i = 0; i < races; ++i) list << yearRace(i + 1);
        RecordingSurface s;
        const YearReportOptions o{.year = 2025, .prizes = prizes, .financial = false, .filter = {}};
        QCOMPARE(PrintYearReport(s, list, {}, o, loft(), 0), races);
        QCOMPARE(s.pageCount(), int(perPage.size()));
        for (int p = 1; p <= s.pageCount(); ++p) {
            const QList<PrintedItem> boxes = s.ofKind(PrintedItem::Kind::Box, p);
            QCOMPARE(int(boxes.size()), perPage[p - 1]);
            QVERIFY(near(boxes.first().y, yearreport::FirstBlockY));
            QVERIFY(s.findText(QString("Page : %1").arg(p), p));
            // Each page's last block must end more than 1 above the footer line at height minus
            // 29.
            QVERIFY2(boxes.last().y2 < s.scaleHeight() - 29 - 1, "the last block stays above the footer");
        }
    }

    void rankingsThatDoNotFit_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("a few on one line") << 4 << 1 << false;
        QTest::newRow("many on one line") << 200 << 1 << true;
        QTest::newRow("many on three lines") << 200 << 3 << true;
        // 30 places overflow one line but fit within three, so nothing is cut.
        QTest::newRow("just over one line, three allowed") << 30 << 3 << false;
    }
    void rankingsThatDoNotFit()
    {
        QFETCH(int, places);
        QFETCH(int, maxLines);
        QFETCH(bool, cut);
        RecordingSurface s;
        // A fixed font keeps the measured widths, and so the line breaks, the same on every run.
        s.setFont({"Tahoma", 8, false, false, false});
        QVector<int> list;
        for (int i = 1; i <= places; ++i) list << i * 3;
        // The room for rankings runs from RankingsX to RankingsLimit short of the right edge.
        const double width = s.scaleWidth() - yearreport::RankingsLimit - yearreport::RankingsX;
        const QStringList lines = RankingLines(s, list, width, maxLines);
        QVERIFY(lines.size() <= maxLines);
        for (const QString& l : lines) QVERIFY2(s.textWidth(l) <= width, qPrintable(l));
        QCOMPARE(lines.last().endsWith(QChar(0x2026)), cut);
        // The places shown are the first ones, in order, none twice.
        QString joined = lines.join(' ');
        joined.remove(QChar(0x2026)).replace(',', ' ');
        const QStringList shown = joined.split(' ', Qt::SkipEmptyParts);
        // After removing the ellipsis and commas, the numbers must be the start of the list in
        // order, so none is skipped or repeated. With no cut they must be all of it.
        for (int i = 0; i < shown.size(); ++i) QCOMPARE(shown[i].toInt(), list[i]);
        if (!cut) QCOMPARE(int(shown.size()), places);
    }

    void longLocationStopsBeforeTheDistance()
    {
        YearRace r = yearRace(1, "SAINT-PIERRE-DES-CORPS-ET-VILLENEUVE-SUR-LOIRE");
        r.summary.X = -8.0;  // far away: a four-digit distance
        // These coordinates are far enough from the loft for a four-digit km value, the widest
        // case for the name to collide with.
        r.summary.Y = 37.0;
        RecordingSurface s;
        const YearReportOptions o{.year = 2025, .prizes = false, .financial = false, .filter = {}};
        PrintYearReport(s, {r}, {}, o, loft(), 0);
        const PrintedItem* name = s.findTextContaining("SAINT-PIERRE");
        const PrintedItem* km = s.findTextContaining(" km");
        QVERIFY(name && km);
        // The name must end before the km text begins.
        QVERIFY2(name->right() < km->x, qPrintable(QString("%1 / %2").arg(name->right()).arg(km->x)));
    }

    void filtersAndTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("distance");
        QTest::addColumn<QStringList>("dates");  // printed, in order
        // Within 2024 the newest race prints first. The races on 2023-12-31 and 2025-01-01 sit
        // just outside the year's bounds.
        QTest::newRow("all of 2024, newest first")
            << 2024 << -1 << -1 << -1 << QStringList{"31/12/2024", "20/07/2024", "01/01/2024"};
        QTest::newRow("category 3") << 2024 << 3 << -1 << -1 << QStringList{"20/07/2024"};
        QTest::newRow("region 5") << 2024 << -1 << 5 << -1 << QStringList{"31/12/2024", "01/01/2024"};
        // ORLEANS and ORLY are class 2, giving 20 July and 1 January. "All three" leaves only the
        // ORLEANS race with category 1 and region 5.
        QTest::newRow("distance class 2") << 2024 << -1 << -1 << 2 << QStringList{"20/07/2024", "01/01/2024"};
        QTest::newRow("all three") << 2024 << 1 << 5 << 2 << QStringList{"01/01/2024"};
        QTest::newRow("none passes") << 2024 << 4 << -1 << -1 << QStringList{};
        QTest::newRow("a year without races") << 2023 << -1 << -1 << -1 << QStringList{};
    }
    void filtersAndTheYear()
    {
        QFETCH(int, year);
        QFETCH(int, category);
        QFETCH(int, region);
        QFETCH(int, distance);
        QFETCH(QStringList, dates);
        static bool made = false;
        // The races are added on the first row only. The shared database keeps them for the rows
        // after.
        if (!made) {
            made = true;
            const struct {
                const char* datum;
                int location, category, region;
            } races[] = {{"2024-01-01", orleans, 1, 5},
                         {"2024-07-20", orly, 3, 6},
                         {"2024-12-31", noyon, 1, 5},
                         {"2025-01-01", orleans, 1, 5},
                         {"2023-12-31", orleans, 1, 5}};
            for (const auto& r : races) {
                const int id = test::AddRace(
                    db, {.datum = r.datum, .location = r.location, .category = r.category, .region = r.region});
                // 2023's race has no entries, so that year has nothing to print.
                if (QString(r.datum) != "2023-12-31") QVERIFY(test::AddEntry(db, id, pigeon(), {.plaats = 1}));
            }
        }
        RecordingSurface s;
        QString error;
        YearReportOptions o{.year = year, .prizes = false, .financial = false, .filter = {}};
        o.filter.IDKategorie = category;
        o.filter.IDRegio = region;
        // -1 in any of the three filters means no restriction.
        o.filter.IDCode = distance;
        const bool printed = PrintYearReport(s, db, o, loft(), 0, error);
        QCOMPARE(printed, !dates.isEmpty());
        QStringList seen;
        for (const PrintedItem& t : s.texts())
            if (near(t.x, 15) && t.font.bold && t.text.count('/') == 2) seen << t.text;
        QCOMPARE(seen, dates);
        if (!printed) {
            QVERIFY2(error.contains("nothing to print"), qPrintable(error));
            // A refused report names the reason and starts no page.
            QCOMPARE(s.pageCount(), 0);
        }
    }

    // --- Speed table ----------------------------------------------------------------------

    void releaseTimeTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Digits only are split from the right into seconds, minutes and hours: "730" becomes
        // 7:30:00 and "73015" becomes 7:30:15. A leading zero is kept, two digits stay as typed
        // and empty stays empty.
        QTest::newRow("730") << "730"
                             << "7:30:00";
        QTest::newRow("930") << "930"
                             << "9:30:00";
        QTest::newRow("0730") << "0730"
                              << "07:30:00";
        QTest::newRow("73015") << "73015"
                               << "7:30:15";
        QTest::newRow("with separators") << "07:30:15"
                                         << "07:30:15";
        QTest::newRow("two digits stay as typed") << "12"
                                                  << "12";
        QTest::newRow("empty") << ""
                               << "";
    }
    void releaseTimeTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(NormaliseReleaseTime(typed), shown);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        using F = SpeedTableField;
        QTest::newRow("valid") << 800 << 2000 << 50 << "7:30:00" << 0 << 0 << int(F::None) << "";
        // Only the first failing check is reported. A "to" of 0 below 800 gives the range message
        // rather than the zero one. Interval 19 with hours 24 gives the interval message, so the
        // interval is checked before the hours.
        QTest::newRow("to below from, before the zero check")
            << 800 << 0 << 50 << "" << 0 << 0 << int(F::From) << "The starting speed is too high!";
        QTest::newRow("from 0") << 0 << 2000 << 50 << "" << 0 << 0 << int(F::From) << "The speed cannot be 0 !";
        QTest::newRow("interval 19") << 800 << 2000 << 19 << "" << 24 << 0 << int(F::Interval)
                                     << "The minimum interval is 20 mpm !";
        QTest::newRow("interval 20") << 800 << 2000 << 20 << "" << 0 << 0 << int(F::None) << "";
        // 25:00:00 is refused while "930" passes, because typed digits are normalised before the
        // time is checked.
        QTest::newRow("no time") << 800 << 2000 << 50 << "25:00:00" << 0 << 0 << int(F::ReleaseTime)
                                 << "Enter a valid time or leave blank !";
        QTest::newRow("930 is a time") << 800 << 2000 << 50 << "930" << 0 << 0 << int(F::None) << "";
        QTest::newRow("hours 24") << 800 << 2000 << 50 << "" << 24 << 0 << int(F::Hours)
                                  << "Enter a valid number of hours (0 - 23) !";
        QTest::newRow("hours 23") << 800 << 2000 << 50 << "" << 23 << 59 << int(F::None) << "";
        QTest::newRow("minutes 60") << 800 << 2000 << 50 << "" << 0 << 60 << int(F::Minutes)
                                    << "Enter a valid number of minutes (0 - 59) !";
    }
    void checksInOrder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, interval);
        QFETCH(QString, release);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, field);
        QFETCH(QString, message);
        SpeedTableRequest r = validRequest();
        r.from = from;
        r.to = to;
        r.interval = interval;
        r.release = release;
        r.hours = hours;
        r.minutes = minutes;
        // field names the input at fault; the dialog test shows focus moving to it.
        const SpeedTableCheck c = CheckSpeedTable(r);
        QCOMPARE(int(c.field), field);
        QCOMPARE(c.message, message);
    }

    void arrivalTimes_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("windowHours");
        QTest::addColumn<int>("metres");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("arrival");
        // 123456 m at 800 m/min take 154.32 min, or 9259 whole seconds (2:34:19). Added to
        // 07:30:00 that gives 10:04:19. An 8-hour window adds 28800 s, and from 20:00:00 the sum
        // passes midnight and wraps to 06:34:19.
        QTest::newRow("123,456 m at 800") << "07:30:00" << 0 << 123456 << 800 << "10:04:19";
        QTest::newRow("an 8-hour window") << "07:30:00" << 8 << 123456 << 800 << "18:04:19";
        QTest::newRow("wrapping past midnight") << "20:00:00" << 8 << 123456 << 800 << "06:34:19";
        // 100250 / 1500 min is exactly 4010 s, or 1:06:50. The row checks that a result just under
        // a whole second in floating point is not cut to 4009.
        QTest::newRow("whole seconds, no rounding down by float") << "00:00:00" << 0 << 100250 << 1500 << "01:06:50";
        // With no release time the arrival is counted from midnight: 60000 m at 1000 m/min is one
        // hour.
        QTest::newRow("no release time: midnight") << "" << 0 << 60000 << 1000 << "01:00:00";
    }
    void arrivalTimes()
    {
        QFETCH(QString, release);
        QFETCH(int, windowHours);
        QFETCH(int, metres);
        QFETCH(int, speed);
        QFETCH(QString, arrival);
        const QTime t = TableReleaseTime(release).value();
        // Converts the release to seconds since midnight, as ArrivalSeconds takes it.
        const int r = t.hour() * 3600 + t.minute() * 60 + t.second();
        QCOMPARE(ClockText(ArrivalSeconds(r, windowHours * 3600, metres, speed)), arrival);
    }

    void everySpeedExactlyOnce()
    {
        // 800-2000 by 50 on A4 landscape: 25 speeds, 12 columns a page.
        RecordingSurface s;
        SpeedTableRequest r = validRequest();
        QString error;
        QVERIFY2(PrintSpeedTable(s, locations(1), r, 0, '.', error), qPrintable(error));
        const double w = s.scaleWidth();
        QCOMPARE(ColumnsPerPage(w), 12);
        QHash<int, int> printed;
        for (const PrintedItem& t : s.texts())
            if (near(t.y, speedtable::HeadsY) && t.anchorX >= speedtable::FirstColumnX - 0.01) {
                ++printed[t.text.toInt()];
                QVERIFY(t.anchorX <= w - speedtable::RightMargin + 0.01);
            }
        const QVector<int> speeds = TableSpeeds(800, 2000, 50);
        // (2000 - 800) / 50 + 1 = 25 speeds; at 12 a page they make three pages.
        QCOMPARE(int(speeds.size()), 25);
        QCOMPARE(int(printed.size()), 25);
        for (int v : speeds) QCOMPARE(printed.value(v), 1);
        QCOMPARE(s.pageCount(), 3);  // 12 + 12 + 1
        QVERIFY(s.findText("1400"));

        // The row of the one location: its arrival at each speed of the first group.
        const qint32 metres = LocationDistance(r.x, r.y, 2.0, 48.0);
        const int release = 7 * 3600 + 30 * 60;
        // Columns sit 15 apart; column k holds the arrival at 800 + 50k for the single site.
        for (int k = 0; k < 12; ++k)
            QCOMPARE(textAt(s, speedtable::FirstColumnX + 15 * k, speedtable::FirstRowY, 1),
                     ClockText(ArrivalSeconds(release, 0, metres, 800 + 50 * k)));
        // The distance is shown in km with three decimals.
        QCOMPARE(textAt(s, speedtable::DistanceX, speedtable::FirstRowY, 1), QString::number(metres / 1000.0, 'f', 3));
    }

    void pageBreakAfter42Rows()
    {
        RecordingSurface s;
        QString error;
        SpeedTableRequest r = validRequest();
        // 1000 to 1200 by 50 is five speeds, one page wide, so only the row count breaks pages.
        r.from = 1000;
        r.to = 1200;  // one group
        QVERIFY(PrintSpeedTable(s, locations(50), r, 0, '.', error));
        const auto rows = [&](int page) {
            QList<double> ys;
            for (const PrintedItem& t : s.texts(page))
                if (t.text.startsWith("SITE")) ys << t.y;
            return ys;
        };
        QCOMPARE(s.pageCount(), 2);
        // 50 sites split 42 and 8. The second page restarts at the first row and repeats the
        // headings.
        QCOMPARE(rows(1).size(), 42);
        QCOMPARE(rows(2).size(), 8);
        QVERIFY(near(rows(2).first(), speedtable::FirstRowY));
        QVERIFY(s.findText("mpm", 2) && s.findText("SPEED TABLE", 2));
        QVERIFY(s.findText("RELEASE TIME : 07:30:00", 1));
    }

    void tooNarrowOrNothingToPrint()
    {
        RecordingSurface narrow(210, 115);  // 115 mm across in landscape
        // A 115-wide page is refused as too narrow, and no page is started.
        QString error;
        QVERIFY(!PrintSpeedTable(narrow, locations(3), validRequest(), 0, '.', error));
        QVERIFY2(error.contains("too narrow"), qPrintable(error));
        QCOMPARE(narrow.pageCount(), 0);

        RecordingSurface s;
        SpeedTableRequest r = validRequest();
        r.prefix = "ZZ";
        // No location starts with ZZ. The error quotes the prefix.
        QVERIFY(!PrintSpeedTable(s, db, r, 0, '.', error));
        QVERIFY2(error.contains("\"ZZ\"") && error.contains("nothing to print"), qPrintable(error));
        QCOMPARE(s.pageCount(), 0);
    }

    void locationPrefix_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << "" << QStringList{"NOYON", "ORLEANS", "ORLY"};
        QTest::newRow("OR") << "OR" << QStringList{"ORLEANS", "ORLY"};
        // Matching is a case-insensitive prefix, in name order.
        QTest::newRow("letter case ignored") << "orl" << QStringList{"ORLEANS", "ORLY"};
        // As SQL LIKE wildcards, "_R" would match ORLEANS and ORLY and "%" every name. These rows
        // expect no match, so both characters count as letters.
        QTest::newRow("underscore is a letter") << "_R" << QStringList{};
        QTest::newRow("percent is a letter") << "%" << QStringList{};
    }
    void locationPrefix()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, names);
        QStringList found;
        for (const SpeedTableLocation& l : SpeedTableLocations(db, prefix)) found << l.Losplaats;
        QCOMPARE(found, names);
    }

    // --- The dialogs ----------------------------------------------------------------------

    void yearDialogBounds()
    {
        frmKiesJaar d(session);
        const int now = QDate::currentDate().year();
        // The dialog opens on the current year and cannot step past it.
        QCOMPARE(d.year(), now);
        d.stepYear(1);
        QCOMPARE(d.year(), now);
        // Steps five more times than needed to reach 1900, to show it stops there.
        for (int i = 0; i < now - 1900 + 5; ++i) d.stepYear(-1);
        QCOMPARE(d.year(), 1900);
    }

    void speedDialogChecks()
    {
        frmSnelheid d(session);
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const auto set = [&](const char* name, const QString& text) { d.findChild<MaskedEdit*>(name)->setText(text); };
        set("txtReleaseTime", "930");
        set("txtInterval", "19");
        test::MessageWatcher watcher(Qt::Key_Return);
        // The check fails on the interval with one message. The release time is still rewritten to
        // 9:30:00, and focus lands on the interval field.
        QVERIFY(!d.check());
        QCOMPARE(watcher.last(), QString("The minimum interval is 20 mpm !"));
        QCOMPARE(d.findChild<MaskedEdit*>("txtReleaseTime")->text(), QString("9:30:00"));
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.findChild<MaskedEdit*>("txtInterval")));
        set("txtInterval", "20");
        QVERIFY(d.check());
        // Once the check passes, the request carries the corrected interval.
        QCOMPARE(d.request().interval, 20);
    }

    // --- Real PDFs from the command line ---------------------------------------------------

    void realPdfs()
    {
        const struct {
            QStringList args;
            QString word;
        } runs[] = {
            {{"year-report", "--year", "2025", "--prizes", "--financial"}, "(-17%)"},
            {{"speed-table", "--from", "800", "--to", "2000", "--interval", "50", "--release", "0730", "--location",
              "ORL", "--x", "4.24", "--y", "50.73"},
             "SPEED"},
        };
        int n = 0;
        for (const auto& run : runs) {
            const QString file = test::TempPath(QString("season%1.pdf").arg(++n));
            QString err;
            // Each run writes a PDF and must exit with 0. The year report's -17% comes from the
            // example race; the speed table's heading reads SPEED.
            QCOMPARE(RunReport(run.args + QStringList{"--database", db.path(), "--pdf", file}, err), 0);
            const test::PdfText pdf = test::ReadPdfText(file);
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            QVERIFY2(pdf.find(run.word, 1), qPrintable(run.word + " in " + pdf.texts().join(' ')));
        }
        const test::PdfText table = test::ReadPdfText(test::TempPath("season2.pdf"));
        // The second file is the speed table. Its release typed as 0730 is printed as 07:30:00.
        QVERIFY(table.find("07:30:00", 1));

        const struct {
            QStringList args;
            QString says;
        } refused[] = {
            {{"speed-table", "--from", "800", "--to", "2000", "--interval", "19"}, "minimum interval"},
            {{"speed-table", "--from", "800", "--to", "2000", "--interval", "50", "--location", "Q", "--x", "4.24",
              "--y", "50.73"},
             "nothing to print"},
            {{"year-report", "--year", "1999"}, "nothing to print"},
            {{"year-report", "--year", "2025", "--region", "99"}, "--region"},
        };
        for (const auto& run : refused) {
            QString err;
            const QString file = test::TempPath("refused.pdf");
            // Each refusal exits with 1, names its reason on the error stream and leaves no PDF
            // behind.
            QCOMPARE(RunReport(run.args + QStringList{"--database", db.path(), "--pdf", file}, err), 1);
            QVERIFY2(err.contains(run.says), qPrintable(err));
            QVERIFY(!QFile::exists(file));
        }
    }
};

AVOLA_TEST_MAIN(TestSeasonDocs)
#include "tst_seasondocs.moc"

// The race documents: the race report (summary, prize counts, marked lines, money, ranked
// entries and their page breaks), the race result list (the 130-place cut, the client's
// section and where it starts), the individual results sheet (letterhead, date order, page
// break), each read from a small register of its own and once as a real PDF from the command line.
#include "PdfText.h"
#include "RaceFixture.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/shell/ReportCommand.h"
#include "printing/core/RecordingSurface.h"
#include "races/core/IndividualResults.h"
#include "races/core/RaceDocumentFormats.h"
#include "races/core/RaceReport.h"
#include "races/core/RaceResultList.h"

#include <QDate>
#include <QTextStream>

using namespace avola;

namespace {

// Compares printed coordinates, which pass through floating-point arithmetic, with an absolute
// tolerance. The comparison is strict, so a difference exactly equal to the tolerance fails. The
// PDF checks widen the tolerance to 0.3 because words read back from a PDF land less exactly.
bool near(double a, double b, double tolerance = 0.01)
{
    return qAbs(a - b) < tolerance;
}

// The text printed right-aligned at x on the line at y of a page, or empty.
QString textEndingAt(const RecordingSurface& s, double x, double y, int page = 1)
{
    // Matches on anchorX, the point the right-aligned text ends at, not on x, where it starts.
    // Align 1 is the right-aligned case, and the first match on the page wins.
    for (const PrintedItem& t : s.texts(page))
        if (t.align == 1 && near(t.anchorX, x) && near(t.y, y)) return t.text;
    return {};
}

// Builds an in-memory ranked entry that never touches the database. The ring is 1000 plus the
// place, so place 33 gets ring "1033" and prints as "BE 1033". The page-break checks search for
// that text.
RankedEntry ranked(int plaats, double snelheid = 1234.5, int getekend = 0, double coefficient = 0)
{
    RankedEntry e;
    e.Plaats = plaats;
    e.Snelheid = snelheid;
    e.Getekend = getekend;
    e.Coefficient = coefficient;
    e.LandCode = "BE";
    e.RingCode = QString::number(1000 + plaats);
    return e;
}

// The full ring is "BE24-" followed by 5000 plus the place, so place 68 becomes "BE24-5068". The
// result list page-break check looks that ring up by text.
ClassifiedEntry classified(int place)
{
    ClassifiedEntry e;
    e.AvolaPlaats = place;
    e.Ringcompleet = QString("BE24-%1").arg(5000 + place);
    e.Voornaam = "Jan";
    e.Naam = "Peeters";
    e.Coefficient = 0.5;
    e.Aankomst = "12:00:00";
    return e;
}

// Places run from 1 to count in order, as the result list expects them; a count of 0 gives an
// empty list.
QVector<ClassifiedEntry> classification(int count)
{
    QVector<ClassifiedEntry> list;
    for (int i = 1; i <= count; ++i) list << classified(i);
    return list;
}

// Runs the command-line entry point in-process. Normal output is discarded, and only the error
// text and exit code reach the caller. The error stream is flushed so that err holds every message
// before the caller inspects it.
int RunReport(const QStringList& args, QString& err)
{
    QString out;
    QTextStream o(&out), e(&err);
    const int code = RunReportCommand(args, o, e);
    e.flush();
    return code;
}

}  // namespace

// All slots share one centre database, opened once in initTestCase. Each slot adds its own races
// and pigeons, so rows from earlier slots stay in the tables. That is why every query here is
// narrowed to the race or pigeon the slot created.
class TestRaceDocuments : public QObject {
    Q_OBJECT
    Database db{"racedocs"};
    // Ids of the race location and the default client, set in initTestCase and reused by every
    // slot that writes to the database.
    int location = 0;
    int owner = 0;

    // Adds a pigeon owned by eigenaar and returns its id. An owner of 0 leaves the pigeon without
    // a client; the result list must still show such a pigeon. A reserve pigeon gets ReserveDuif =
    // -1, which the result list prints as an "R" mark.
    int pigeon(const QString& ring, int eigenaar, bool reserve = false)
    {
        const int id = test::AddPigeon(db, {.ring = ring, .owner = eigenaar});
        if (reserve) db.exec("UPDATE Duiven SET ReserveDuif = -1 WHERE IDDuif = :id", {{":id", id}});
        return id;
    }

private slots:
    // Opens a fresh centre file and adds the release location, the client and one housing. The
    // housing is expected to receive id 1, which confirms the database started empty.
    void initTestCase()
    {
        QVERIFY2(test::OpenNewCentre(db, "racedocs.db"), qPrintable(db.lastError()));
        location = test::AddLocation(db, "Orleans", 1.90, 47.90);
        owner = test::AddClient(db, "Peeters", "Jan");
        QVERIFY(location && owner && test::AddHousing(db, "A01") == 1);
    }

    // Each row pairs a formatter's output with the exact string the documents print.
    void formats_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hundredths in two digits") << ArrivalText("14:03:27", 5) << "14:03:27,05";
        QTest::newRow("no hundredths, no comma") << ArrivalText("14:03:27", QVariant()) << "14:03:27";
        // A hundredths value of 0 is treated like a missing one, so no ",00" is added.
        QTest::newRow("the column's 0 is no hundredths") << ArrivalText("14:03:27", 0) << "14:03:27";
        QTest::newRow("no arrival at all") << ArrivalText("", 7) << "";
        QTest::newRow("no place") << PlaceText(NoClassifiedPlace) << "-";
        QTest::newRow("a place") << PlaceText(130) << "130";
        QTest::newRow("speed 0 is a dash") << FixedOrDash(0, 2, '.') << "-";
        // 0.004 rounds to "0.00" at two decimals, which prints as a dash just like an exact 0.
        QTest::newRow("rounds to 0: a dash") << FixedOrDash(0.004, 2, '.') << "-";
        QTest::newRow("comma separator") << FixedOrDash(1234.567, 2, ',') << "1234,57";
        // -0.001 rounds to zero and must print "0.00", never "-0.00".
        QTest::newRow("no minus zero") << FixedText(-0.001, 2, '.') << "0.00";
        // 7 of 9 is 77.8 %, which rounds to 78.
        QTest::newRow("percent rounded") << PercentText(7, 9) << "(78%)";
        // A zero total gives 0 % instead of a division by zero.
        QTest::newRow("percent of nothing") << PercentText(0, 0) << "(0%)";
    }
    void formats()
    {
        QFETCH(QString, printed);
        QFETCH(QString, expected);
        QCOMPARE(printed, expected);
    }

    // --- The race report ---------------------------------------------------------------

    void prizeCountsOfOneRace()
    {
        // With 1001 participants, each fraction rounds up to a last winning place. By 2 that is
        // 501, by 3 it is 334, by 4 it is 251, by 5 it is 201, by 10 it is 101 and by 100 it is
        // 11. The places chosen sit on both sides of those limits. Place 0 is the one unranked
        // entry.
        const int race = test::AddRace(db, {.location = location, .deelnemers = 1001});
        int n = 0;
        for (int place : {1, 11, 12, 101, 102, 201, 334, 335, 0})
            QVERIFY(test::AddEntry(db, race, pigeon(QString("P%1").arg(++n), owner), {.plaats = place}));
        const std::optional<RaceSummary> summary = LoadRaceSummary(db, race);
        QVERIFY(summary);
        // Nine entries were basketed, and the eight with a place count as ranked. Every percentage
        // on the report is taken of the nine: 7/9 gives 78 %, 6/9 gives 67 %, 4/9 gives 44 % and
        // 2/9 gives 22 %.
        QCOMPARE(summary->Ingekorfd, 9);
        QCOMPARE(summary->TP, 8);
        QCOMPARE(summary->P2, 8);  // down to 501
        QCOMPARE(summary->P3, 7);  // down to 334
        QCOMPARE(summary->P4, 6);  // down to 251
        QCOMPARE(summary->P5, 6);  // down to 201
        QCOMPARE(summary->P10, 4);
        QCOMPARE(summary->P100, 2);

        RecordingSurface s;
        // Print quality -4 is handed through to the surface and checked at the end of this slot.
        // The decimal separator '.' sets how amounts and speeds print.
        PrintRaceReport(s, *summary, RankedEntries(db, race), ConfigRecord{}, -4, '.');
        using namespace racereport;
        const struct {
            double y;
            QString label, count, percent;
        } lines[] = {{54, "Prizes by 3  :", "7", "(78%)"},
                     {58, "Prizes by 4  :", "6", "(67%)"},
                     {62, "Prizes by 5  :", "6", "(67%)"},
                     {66, "Prizes by 10  :", "4", "(44%)"},
                     {70, "Prizes by 100 :", "2", "(22%)"}};
        for (const auto& l : lines) {
            QCOMPARE(textEndingAt(s, SubLabelX, l.y), l.label);
            QCOMPARE(textEndingAt(s, ValueX, l.y), l.count);
            QCOMPARE(textEndingAt(s, SecondValueX, l.y), l.percent);
        }
        // The header block shows the participant count at y 20 and the number of basketed entries
        // at y 50.
        QCOMPARE(textEndingAt(s, ValueX, 20), QString("1001"));
        QCOMPARE(textEndingAt(s, ValueX, 50), QString("9"));
        QCOMPARE(s.printQuality(), -4);
        // The ranked list leaves the unranked entry out and lists by place.
        QList<int> places;
        // The place column is read as the right-aligned texts at ColumnX[0] below the first column
        // heads. Their order on the page is the print order.
        for (const PrintedItem& t : s.texts())
            if (t.align == 1 && near(t.anchorX, ColumnX[0]) && t.y > FirstHeadsY) places << t.text.toInt();
        QCOMPARE(places, QList<int>({1, 11, 12, 101, 102, 201, 334, 335}));
    }

    void moneyAndMissingValues()
    {
        const int race = test::AddRace(db, {.location = location, .deelnemers = 50});
        // The stake is 150 and the three gains add up to 40 + 25 + 60 = 125. The money lines
        // therefore print 150.00 at y 110, 125.00 at y 114 and 125 - 150 = -25.00 at y 120.
        QVERIFY(db.exec("UPDATE Wedstrijd SET Inzet = 150 WHERE IDWedstrijd = :id", {{":id", race}}));
        int n = 0;
        for (int gain : {40, 25, 60}) {
            ++n;
            QVERIFY(test::AddEntry(db, race, pigeon(QString("M%1").arg(n), owner), {.plaats = n, .opbrengst = gain}));
        }
        // AddEntry returns the WedstrijdDetail id, so the gain of this one entry can be set to
        // NULL afterwards.
        const int unpaid = test::AddEntry(db, race, pigeon("M4", owner), {.plaats = 4});
        QVERIFY(
            db.exec("UPDATE WedstrijdDetail SET Opbrengst = NULL WHERE IDWedstrijdDetail = :id", {{":id", unpaid}}));
        RecordingSurface s;
        QString error;
        QVERIFY2(PrintRaceReport(s, db, race, ConfigRecord{}, 0, '.', error), qPrintable(error));
        using namespace racereport;
        QCOMPARE(textEndingAt(s, ValueX, 110), QString("150.00"));
        QCOMPARE(textEndingAt(s, ValueX, 114), QString("125.00"));
        QCOMPARE(textEndingAt(s, ValueX, 120), QString("-25.00"));
        // The entry without a gain prints "-" in its amount column.
        QCOMPARE(textEndingAt(s, ColumnX[5], FirstHeadsY + FirstRowBelow + 3 * RowStep), QString("-"));

        // With the machine's comma.
        RecordingSurface comma;
        // The same report with ',' as the separator changes only how the amounts print.
        QVERIFY(PrintRaceReport(comma, db, race, ConfigRecord{}, 0, ',', error));
        QCOMPARE(textEndingAt(comma, ValueX, 120), QString("-25,00"));

        // A race whose participants were never filled in counts no prize.
        QVERIFY(db.exec("UPDATE Wedstrijd SET Deelnemers = NULL WHERE IDWedstrijd = :id", {{":id", race}}));
        QCOMPARE(LoadRaceSummary(db, race)->TP, 0);
    }

    void emptyRaceGivesAMessage()
    {
        // This race has no entries. Printing must fail with a message and leave the surface at 0
        // pages. An unknown race id 9999 is refused the same way.
        const int race = test::AddRace(db, {.location = location});
        RecordingSurface s;
        QString error;
        QVERIFY(!PrintRaceReport(s, db, race, ConfigRecord{}, 0, '.', error));
        QVERIFY2(error.contains("no entries"), qPrintable(error));
        QCOMPARE(s.pageCount(), 0);
        QVERIFY(!PrintRaceReport(s, db, 9999, ConfigRecord{}, 0, '.', error));
    }

    void markedLines_data()
    {
        // Marks are listed by place, so the entry at place p gets mark marks[p-1] and coefficient
        // p/10. The three lines cover marks 1 to 2, 1 to 3 and 1 to 4. Each mark counts once, at
        // its best-ranked entry.
        QTest::addColumn<QList<int>>("marks");  // the marks of places 1, 2, 3 ...
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<double>>("sums");
        // Coefficient of place p is p / 10.
        QTest::newRow("marks 1-4 in order")
            << QList<int>{1, 2, 3, 4} << QList<int>{2, 3, 4} << QList<double>{0.3, 0.6, 1.0};
        QTest::newRow("no mark 1, mark 2 alone")
            << QList<int>{0, 2} << QList<int>{1, 1, 1} << QList<double>{0.2, 0.2, 0.2};
        // Mark 1 appears first at place 2, so it adds 0.2 and place 3 is skipped. Mark 2 at place
        // 4 adds 0.4. Every line therefore counts 2 marks with a sum of 0.6.
        QTest::newRow("a mark counts once, best ranked")
            << QList<int>{0, 1, 1, 2} << QList<int>{2, 2, 2} << QList<double>{0.6, 0.6, 0.6};
        // Mark 4 at place 3 (coefficient 0.3) falls only within the third line's range of marks 1
        // to 4.
        QTest::newRow("only mark 4") << QList<int>{0, 0, 4} << QList<int>{0, 0, 1} << QList<double>{0, 0, 0.3};
        QTest::newRow("none") << QList<int>{0, 0} << QList<int>{0, 0, 0} << QList<double>{0, 0, 0};
    }
    void markedLines()
    {
        QFETCH(QList<int>, marks);
        QFETCH(QList<int>, counts);
        QFETCH(QList<double>, sums);
        QVector<RankedEntry> list;
        // Speed is fixed at 1000. Only the mark and the coefficient vary between entries.
        for (int i = 0; i < marks.size(); ++i) list << ranked(i + 1, 1000, marks[i], (i + 1) / 10.0);
        const MarkedLines lines = CountMarkedLines(list);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lines.count[i], counts[i]);
            QVERIFY2(near(lines.coefficient[i], sums[i], 1e-9), qPrintable(QString::number(lines.coefficient[i])));
        }
        // As printed: the count at 125 mm, the sum with four decimals at 150 mm.
        RecordingSurface s;
        // An empty summary is enough here because the marked lines come from the ranked list
        // alone.
        PrintRaceReport(s, RaceSummary{}, list, ConfigRecord{}, 0, '.');
        for (int i = 0; i < 3; ++i) {
            // The three marked lines are printed 4 mm apart, starting at y 80.
            QCOMPARE(textEndingAt(s, racereport::ValueX, 80 + 4 * i), QString::number(counts[i]));
            QCOMPARE(textEndingAt(s, racereport::SecondValueX, 80 + 4 * i), FixedText(sums[i], 4, '.'));
        }
    }

    void speedsAndHeader()
    {
        // A summary built in memory with a release point and a loft position in the config. These
        // let the header compute a distance without a database.
        RaceSummary race;
        race.Datum = QDate(2026, 5, 2);
        race.Losplaats = "Orleans";
        race.X = 1.90;
        race.Y = 47.90;
        race.Regio = "Centre";
        race.Kategorie = "Old birds";
        ConfigRecord config;
        config.LoftX = float(test::LoftX);
        config.LoftY = float(test::LoftY);
        RecordingSurface s;
        // Place 3 has speed 1412.345 and place 9 has speed 0, so both the rounding and the dash
        // case of the speed lines are exercised.
        PrintRaceReport(s, race, {ranked(3, 1412.345), ranked(9, 0)}, config, 0, '.');
        using namespace racereport;
        // The speed line at y 30 shows the first entry's speed rounded to two decimals. The line
        // at y 34 shows a dash for the other entry, whose speed is 0.
        QCOMPARE(textEndingAt(s, ValueX, 30), QString("1412.35"));
        QCOMPARE(textEndingAt(s, ValueX, 34), QString("-"));  // a speed of 0
        // The second ranked row's speed column also prints 0 as a dash.
        QCOMPARE(textEndingAt(s, ColumnX[3], FirstHeadsY + FirstRowBelow + RowStep), QString("-"));
        const PrintedItem* date = s.findText("02/05/2026");
        // The race date prints as dd/MM/yyyy, left-aligned at x 15 on the header line, in bold
        // Tahoma 10.
        QVERIFY(date && near(date->x, 15) && near(date->y, HeaderY) && date->font == (FontSpec{"Tahoma", 10, true}));
        const PrintedItem* km = s.findTextContaining(" km");
        // The distance text starts at x 90. The length check only requires digits followed by "
        // km", at least six characters such as "360 km".
        QVERIFY(km && near(km->x, 90));
        QVERIFY2(km->text.size() >= 6, qPrintable(km->text));  // some 360 km from Halle
        QCOMPARE(textEndingAt(s, 200, HeaderY), QString("Old birds"));
        // The page number is anchored at x 105. The print date uses today's date, so the expected
        // text is built at run time.
        QVERIFY(s.findText("Page : 1") && near(s.findText("Page : 1")->anchorX, 105));
        QVERIFY(s.findText("Date : " + QDate::currentDate().toString("dd/MM/yyyy")));
        // Without ranked entries the speeds stay empty.
        RecordingSurface none;
        // An empty ranked list leaves the speed lines unprinted instead of printing dashes.
        PrintRaceReport(none, race, {}, config, 0, '.');
        QCOMPARE(textEndingAt(none, ValueX, 30), QString());
    }

    void reportPageBreaks_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("onLastPage");
        // Page 1 holds 32 ranked rows below the summary, and each later page holds 63. So 95 rows
        // fill two pages exactly, and row 96 opens a third page.
        QTest::newRow("page 1 full") << 32 << 1 << 32;
        QTest::newRow("one more") << 33 << 2 << 1;
        QTest::newRow("page 2 full") << 95 << 2 << 63;
        QTest::newRow("third page") << 96 << 3 << 1;
    }
    void reportPageBreaks()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QFETCH(int, onLastPage);
        QVector<RankedEntry> list;
        for (int i = 1; i <= rows; ++i) list << ranked(i);
        RecordingSurface s;
        PrintRaceReport(s, RaceSummary{}, list, ConfigRecord{}, 0, '.');
        using namespace racereport;
        QCOMPARE(s.pageCount(), pages);
        int onPage = 0;
        double lowest = 0;
        // Ranked rows are found by their ring text, which begins with the country code "BE" and a
        // space. The deepest y on the last page must stay above the bottom margin.
        for (const PrintedItem& t : s.texts(pages))
            if (t.text.startsWith("BE ")) {
                ++onPage;
                lowest = qMax(lowest, t.y);
            }
        QCOMPARE(onPage, onLastPage);
        QVERIFY(lowest <= s.scaleHeight() - BottomSpace);
        for (int p = 2; p <= pages; ++p) {
            // Continuation pages repeat the column heads at NextHeadsY and carry their own page
            // number, but not the summary block.
            QVERIFY(s.findText("Rank", p) && near(s.findText("Rank", p)->y, NextHeadsY));
            QVERIFY(!s.findText("Pigeons in race", p));
            QVERIFY(s.findText(QString("Page : %1").arg(p), p));
        }
        if (pages > 1) {
            // Row 33, with ring 1033, is the first row on page 2, placed one row below the
            // repeated heads.
            const PrintedItem* first = s.findText(QString("BE %1").arg(1000 + 33), 2);
            QVERIFY(first && near(first->y, NextHeadsY + FirstRowBelow));
        }
    }

    // --- The race result list ------------------------------------------------------------

    void classificationCutAndClientSection()
    {
        // The other client's 135 pigeons arrive at the same time and take places 1 to 135. Place
        // 2's pigeon has no owner.
        const int race = test::AddRace(db, {.location = location, .deelnemers = 2500, .lostijd = QString("07:15")});
        const int other = test::AddClient(db, "Claes", "Marie");
        for (int place = 1; place <= 135; ++place)
            test::AddEntry(db, race, pigeon(QString("C%1").arg(place), place == 2 ? 0 : other),
                           {.aankomst = "11:02:03", .avolaPlaats = place});
        // The client's pigeons: one classified, one beyond 130, one without a place.
        const int mine =
            test::AddEntry(db, race, pigeon("J1", owner, true), {.aankomst = "10:59:58", .avolaPlaats = 7});
        // A hundredths value of 5 prints as ",05" after the arrival time.
        QVERIFY(db.exec("UPDATE WedstrijdDetail SET Honderdsten = 5 WHERE IDWedstrijdDetail = :id", {{":id", mine}}));
        test::AddEntry(db, race, pigeon("J2", owner), {.aankomst = "11:30:00", .avolaPlaats = 140});
        test::AddEntry(db, race, pigeon("J3", owner), {.avolaPlaats = NoClassifiedPlace});

        // The cut at LastPlace keeps places up to 130. The 130 places plus the client's J1, which
        // shares place 7, give 131 rows. C131 to C135, J2 at 140 and the unplaced J3 are left out.
        const QVector<ClassifiedEntry> list = RaceClassification(db, race, resultlist::LastPlace);
        QCOMPARE(list.size(), 131);  // places 1-130, place 7 twice
        QCOMPARE(list.last().AvolaPlaats, 130);
        QCOMPARE(list[1].Naam, QString());  // the pigeon without an owner is kept
        QCOMPARE(list[1].Ringcompleet, QString("BE23-C2"));

        RecordingSurface s;
        QString error;
        // The printed list follows the same cut, so C130 appears and C131 does not.
        QVERIFY2(PrintRaceResultList(s, db, race, owner, 0, '.', error), qPrintable(error));
        QVERIFY(!s.findText("BE23-C131"));
        QVERIFY(s.findText("BE23-C130"));
        // J2 lies beyond the cut, so it can appear only in the client's own section.
        const QList<PrintedItem> badges = s.findTexts("BE23-J2");
        QCOMPARE(badges.size(), 1);  // in the client's section only
        const PrintedItem* heading = s.findText("YOUR RESULTS");
        QVERIFY(heading);
        QVERIFY(heading->font == (FontSpec{"Tahoma", 12, true, false, true}));
        // The section goes on over a page break with the page furniture: heading on page 2, J2 on page 3.
        QCOMPARE(heading->page, 2);
        QVERIFY(near(heading->y, 40 + 63 * 3.5 + 5));
        QCOMPARE(badges[0].page, 3);
        // The section's rows use a 9-point font, and the first row on a new page starts at
        // FirstRowY.
        QVERIFY(near(badges[0].y, resultlist::FirstRowY) && badges[0].font.size == 9);
        QVERIFY(s.findText("Arrival", 3));
        // The reserve pigeon, the hundredths in two digits, "no place" as a dash.
        const QList<PrintedItem> j1 = s.findTexts("BE23-J1");
        // J1 prints twice: once in the list at place 7 and once in the client's section. Both
        // copies carry the hundredths.
        QCOMPARE(j1.size(), 2);
        QCOMPARE(textEndingAt(s, 200, j1[0].y, j1[0].page), QString("10:59:58,05"));
        QCOMPARE(textEndingAt(s, 200, j1[1].y, j1[1].page), QString("10:59:58,05"));
        const PrintedItem* j3 = s.findText("BE23-J3");
        QVERIFY(j3);
        // The unplaced J3 prints a dash in the place column and nothing in the arrival column.
        QCOMPARE(textEndingAt(s, resultlist::PlaceX, j3->y, j3->page), QString("-"));
        QCOMPARE(textEndingAt(s, 200, j3->y, j3->page), QString());
        QCOMPARE(textEndingAt(s, 200, s.findText("BE23-C1")->y), QString("11:02:03"));  // no comma without hundredths
        bool reserveMarked = false;
        // The reserve mark is an "R" anchored at MarkX on the same line as J1's first appearance.
        for (const PrintedItem& t : s.texts(j1[0].page))
            if (t.text == "R" && near(t.y, j1[0].y) && near(t.anchorX, resultlist::MarkX)) reserveMarked = true;
        QVERIFY(reserveMarked);
        // The participant count prints with a thousands separator, as "2,500", in the heading.
        QVERIFY(s.findText("PIGEONS :   2,500"));
        QVERIFY(s.findText("TIME :   07:15"));
        QVERIFY(s.findText("RACE RESULT :   Orleans"));

        // A client without a pigeon in the race: the list and the heading alone.
        const int nobody = test::AddClient(db, "Wouters", "Els");
        // A client with no pigeon in this race still gets the "YOUR RESULTS" heading, followed by
        // no rows.
        RecordingSurface alone;
        QVERIFY(PrintRaceResultList(alone, db, race, nobody, 0, '.', error));
        QVERIFY(alone.findText("YOUR RESULTS"));
        QVERIFY(!alone.findText("BE23-J2"));
        // Without a client, no section.
        RecordingSurface noClient;
        // A client id of 0 means no client, so the section is left out entirely.
        QVERIFY(PrintRaceResultList(noClient, db, race, 0, 0, '.', error));
        QVERIFY(!noClient.findText("YOUR RESULTS"));

        // An unknown client and a race without classified pigeons give a message, never a blank page.
        RecordingSurface refused;
        // An unknown client and a race with only unclassified entries both fail with a message.
        // The same surface stays at 0 pages after both calls.
        QVERIFY(!PrintRaceResultList(refused, db, race, 9999, 0, '.', error));
        QVERIFY2(error.contains("no client"), qPrintable(error));
        const int empty = test::AddRace(db, {.location = location});
        test::AddEntry(db, empty, pigeon("E1", owner), {.avolaPlaats = NoClassifiedPlace});
        QVERIFY(!PrintRaceResultList(refused, db, empty, 0, 0, '.', error));
        QVERIFY2(error.contains("classified"), qPrintable(error));
        QCOMPARE(refused.pageCount(), 0);
    }

    void clientSectionPlacement_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("y");
        // The list's rows are 3.5 mm apart from 40 mm; the section needs 30 mm above the bottom.
        QTest::newRow("fits below the list") << 63 << 1 << 40 + 63 * 3.5 + 5;
        QTest::newRow("moves to the next page") << 64 << 2 << 40.0;
        // 68 rows fill page 1 completely, so the section opens page 2 at 40 mm.
        QTest::newRow("after a full first page") << 68 << 2 << 40.0;
        // Row 69 takes page 2 at 40 mm, and the heading follows at 40 + 3.5 + 5 = 48.5 mm.
        QTest::newRow("on the second page") << 69 << 2 << 40 + 3.5 + 5;
    }
    void clientSectionPlacement()
    {
        QFETCH(int, rows);
        QFETCH(int, page);
        QFETCH(double, y);
        RecordingSurface s;
        // The in-memory overload takes the heading data, the cut list, the client id and the
        // client's own entries. Client 1 with one entry makes sure the section is printed.
        PrintRaceResultList(s, RaceResultHeading{}, classification(rows), 1, {classified(7)}, 0, '.');
        const PrintedItem* heading = s.findText("YOUR RESULTS");
        QVERIFY(heading);
        QCOMPARE(heading->page, page);
        QVERIFY2(near(heading->y, y), qPrintable(QString::number(heading->y)));
        QVERIFY(s.findText("Arrival", page));  // the continuation page has its furniture
        QVERIFY(s.findText(QString("Page : %1").arg(page), page));
    }

    void resultListPageBreak()
    {
        RecordingSurface s;
        // 69 rows give two pages. Row 68 is the last on page 1, at 40 + 67 × 3.5 = 274.5 mm, and
        // row 69 starts page 2 at 40 mm.
        PrintRaceResultList(s, RaceResultHeading{}, classification(69), 0, {}, 0, '.');
        QCOMPARE(s.pageCount(), 2);
        QVERIFY(near(s.findText("BE24-5068", 1)->y, 40 + 67 * 3.5));
        QVERIFY(near(s.findText("BE24-5069", 2)->y, 40));
    }

    // --- The individual results sheet ---------------------------------------------------

    void letterhead_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<double>("contactY");
        // With a company name, that name takes y 10 and the contact moves down to y 14. Without
        // one, the contact starts at y 10.
        QTest::newRow("with a company name") << "Avola Centre" << 14.0;
        QTest::newRow("without") << "" << 10.0;
    }
    void letterhead()
    {
        QFETCH(QString, company);
        QFETCH(double, contactY);
        ConfigRecord config;
        config.CompanyName = company;
        config.ContactName = "Jan Peeters";
        // The empty address entries take no space. "1500 Halle", "Tel …" and the BTW line follow
        // the contact at +8, +12 and +16 mm, even though empty entries sit between them in the
        // list.
        config.AddressLine = {"Kerkstraat 1", "1500 Halle", "", "Tel 02 356 00 00", "", "", "BTW BE0123"};
        RecordingSurface s;
        PrintLetterhead(s, config, true);
        const QStringList expected =
            (company.isEmpty() ? QStringList() : QStringList{company}) +
            QStringList{"Jan Peeters", "Kerkstraat 1", "1500 Halle", "Tel 02 356 00 00", "BTW BE0123"};
        QStringList printed;
        // Only non-empty texts are compared, so blank lines the surface may record do not count.
        for (const PrintedItem& t : s.texts())
            if (!t.text.isEmpty()) printed << t.text;
        QCOMPARE(printed, expected);
        const PrintedItem* contact = s.findText("Jan Peeters");
        QVERIFY(near(contact->y, contactY) && near(contact->x, 11));
        QVERIFY(contact->font == (FontSpec{"Arial", 10, true}));
        QVERIFY(near(s.findText("1500 Halle")->y, contactY + 8));
        QVERIFY(near(s.findText("Tel 02 356 00 00")->y, contactY + 12));
        QVERIFY(near(s.findText("BTW BE0123")->y, contactY + 16));
        if (!company.isEmpty()) QVERIFY(near(s.findText(company)->y, 10));

        RecordingSurface off;
        // With printing turned off, the letterhead puts nothing on the surface, not even a page.
        PrintLetterhead(off, config, false);
        QCOMPARE(off.pageCount(), 0);
    }

    void pigeonResultsInDateOrder()
    {
        // One pigeon, "Blauwe", is entered in three races added out of date order. The race
        // without a place must not appear on the sheet. The April entry is marked for the pedigree
        // with OPstamboom = -1.
        const int duif = pigeon("R1", owner);
        db.exec("UPDATE Duiven SET Naam = 'Blauwe' WHERE IDDuif = :id", {{":id", duif}});
        const int later = test::AddRace(db, {.datum = "2026-07-04", .location = location, .deelnemers = 300});
        const int earlier = test::AddRace(db, {.datum = "2026-04-18", .location = location, .deelnemers = 120});
        const int unranked = test::AddRace(db, {.datum = "2026-05-01", .location = location});
        test::AddEntry(db, later, duif, {.plaats = 12, .getekend = 2, .coefficient = 4.0});
        const int pedigree = test::AddEntry(db, earlier, duif, {.plaats = 3, .coefficient = 2.5});
        test::AddEntry(db, unranked, duif, {});
        db.exec("UPDATE WedstrijdDetail SET OPstamboom = -1 WHERE IDWedstrijdDetail = :id", {{":id", pedigree}});

        // Without the pedigree filter, the two ranked results come back sorted by date, so April
        // comes first. With the filter, only the marked April entry remains.
        const QVector<PigeonResult> all = LoadPigeonResults(db, duif, false);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].Datum, QDate(2026, 4, 18));
        QCOMPARE(LoadPigeonResults(db, duif, true).size(), 1);

        ConfigRecord config;
        config.ContactName = "Jan Peeters";
        RecordingSurface s;
        QString error;
        QVERIFY2(PrintIndividualResults(s, db, duif, false, config, 0, '.', error), qPrintable(error));
        using namespace resultsheet;
        // The badge, name and title are right-aligned at 195 mm. The badge joins the country and
        // year with the ring, as in "BE23 R1".
        QCOMPARE(textEndingAt(s, 195, BadgeY), QString("BE23 R1"));
        QCOMPARE(textEndingAt(s, 195, NameY), QString("Blauwe"));
        QCOMPARE(textEndingAt(s, 195, TitleY), QString("INDIVIDUAL RACE RESULTS"));
        QCOMPARE(s.findText("18/04/2026")->y, FirstRowY);
        QVERIFY(near(s.findText("04/07/2026")->y, FirstRowY + RowStep));
        // The second row is the July race, showing place 12, 300 participants and mark 2 in their
        // columns.
        QCOMPARE(textEndingAt(s, ColumnX[2], FirstRowY + RowStep), QString("12"));
        QCOMPARE(textEndingAt(s, ColumnX[3], FirstRowY + RowStep), QString("300"));
        QCOMPARE(textEndingAt(s, ColumnX[6], FirstRowY + RowStep), QString("2"));
        QCOMPARE(textEndingAt(s, ColumnX[7], FirstRowY), QString("1500.00"));
        // The coefficient 2.5 prints with four decimals at the right edge of the first row.
        QCOMPARE(textEndingAt(s, 195, FirstRowY), QString("2.5000"));

        // A pigeon whose only entry is unranked is refused with a message, and so is an unknown
        // pigeon id. Neither call adds a page.
        const int none = pigeon("R2", owner);
        test::AddEntry(db, unranked, none, {});
        RecordingSurface empty;
        QVERIFY(!PrintIndividualResults(empty, db, none, false, config, 0, '.', error));
        QVERIFY2(error.contains("no ranked result"), qPrintable(error));
        QVERIFY(!PrintIndividualResults(empty, db, 99999, false, config, 0, '.', error));
        QCOMPARE(empty.pageCount(), 0);
    }

    void resultsSheetPageBreak_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // A page holds 57 result rows, so the 58th row starts a second page.
        QTest::newRow("one full page") << 57 << 1;
        QTest::newRow("one row more") << 58 << 2;
    }
    void resultsSheetPageBreak()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QVector<PigeonResult> results;
        for (int i = 0; i < rows; ++i) {
            PigeonResult r;
            r.Datum = QDate(2020, 1, 1).addDays(i);
            r.Losplaats = "Orleans";
            r.Plaats = i + 1;
            results << r;
        }
        ConfigRecord config;
        config.CompanyName = "Avola Centre";
        RecordingSurface s;
        PrintIndividualResults(s, ResultsPigeon{"BE", "23", "R1", "Blauwe"}, results, config, 0, '.');
        QCOMPARE(s.pageCount(), pages);
        QVERIFY(s.findText("Avola Centre", 1));
        if (pages == 2) {
            // The letterhead appears only on page 1. Page 2 repeats the column heads, the title
            // and the page number, and puts row 58 (day 57 after 2020-01-01) at FirstRowY.
            QVERIFY(!s.findText("Avola Centre", 2));  // the letterhead only on the first page
            QVERIFY(s.findText("Race Location", 2));
            QVERIFY(s.findText("INDIVIDUAL RACE RESULTS", 2));
            QVERIFY(s.findText("Page : 2", 2));
            QVERIFY(
                near(s.findText(QDate(2020, 1, 1).addDays(57).toString("dd/MM/yyyy"), 2)->y, resultsheet::FirstRowY));
        }
    }

    // --- Each document as a real PDF, from the command line --------------------------------

    void realPdfs()
    {
        // A single entry with place 1 and result-list place 1. The hundredths value of 7 is set
        // for every entry of the race, so the arrival prints "12:34:56,07".
        const int race = test::AddRace(db, {.location = location, .deelnemers = 40});
        const int duif = pigeon("PDF1", owner);
        QVERIFY(test::AddEntry(db, race, duif, {.plaats = 1, .aankomst = "12:34:56", .avolaPlaats = 1}));
        QVERIFY(db.exec("UPDATE WedstrijdDetail SET Honderdsten = 7 WHERE IDWedstrijd = :r", {{":r", race}}));
        // Each run lists the command's arguments and a word expected on page 1. It also gives the
        // right edge the word should reach in the PDF, matching the right-aligned x of the
        // recorded layout; 0 skips that check.
        const struct {
            QStringList args;
            QString word;
            double xMax;
        } runs[] = {
            {{"race-report", "--race", QString::number(race)}, "Pigeons", 0},
            {{"race-results", "--race", QString::number(race), "--client", QString::number(owner)}, "12:34:56,07", 200},
            {{"pigeon-results", "--pigeon", QString::number(duif)}, "RESULTS", 195},
        };
        int n = 0;
        for (const auto& run : runs) {
            const QString file = test::TempPath(QString("racedoc%1.pdf").arg(++n));
            QString err;
            // The database path and the PDF target are appended to each command, and a successful
            // run exits with 0.
            QCOMPARE(RunReport(run.args + QStringList{"--database", db.path(), "--pdf", file}, err), 0);
            const test::PdfText pdf = test::ReadPdfText(file);
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            const test::PdfWord* word = pdf.find(run.word, 1);
            QVERIFY2(word, qPrintable(run.word + " in " + pdf.texts().join(' ')));
            if (run.xMax > 0) QVERIFY2(near(word->xMax, run.xMax, 0.3), qPrintable(QString::number(word->xMax)));
        }
        // The first PDF is read again to check the left-aligned "Pigeons" at x 15. The ring prints
        // as two separate words, "BE" and "PDF1".
        const test::PdfText report = test::ReadPdfText(test::TempPath("racedoc1.pdf"));
        const test::PdfWord* pigeons = report.find("Pigeons", 1);
        QVERIFY(pigeons && near(pigeons->xMin, 15, 0.3));
        QVERIFY(report.find("BE", 1) && report.find("PDF1", 1));

        QString err;
        // Client 777 does not exist, so the command exits with 1, writes "no client" to the error
        // stream and creates no PDF file.
        QCOMPARE(RunReport({"race-results", "--race", QString::number(race), "--client", "777", "--database", db.path(),
                            "--pdf", test::TempPath("refused.pdf")},
                           err),
                 1);
        QVERIFY2(err.contains("no client"), qPrintable(err));
        QVERIFY(!QFile::exists(test::TempPath("refused.pdf")));
    }
};

AVOLA_TEST_MAIN(TestRaceDocuments)
#include "tst_racedocuments.moc"

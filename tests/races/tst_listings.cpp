// The pigeon and race-result listings: the one aggregate query (a pigeon without entries keeps
// its row, prizes by the shared rule, the range filters), the race listing's filters and its
// time-of-day sort, the print run's columns, page breaks and copies on the recording surface,
// and both listings once from the command line as a real PDF with their CSV.
#include "PdfText.h"
#include "RaceFixture.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/shell/ReportCommand.h"
#include "printing/core/RecordingSurface.h"
#include "races/core/Listings.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace avola;

namespace {

// Checks the listing queries, cell formatting, printing and CSV export against one small database
// built in initTestCase. It holds three pigeons, one of them without entries, three races with 10,
// 9 and 100 entrants, and four entries, one of them unranked and one with speed zero. Query tests
// read rows and format cells by catalogue field number with a chosen decimal separator. Print
// tests feed synthetic rows to a recording surface and check page counts, positions and alignment.
// The last test runs the report command as a user would. near compares printed positions within
// 0.01 by default.
bool near(double a, double b, double tolerance = 0.01)
{
    return qAbs(a - b) < tolerance;
}

int RunReport(const QStringList& args, QString& err)
{
    // Standard output is collected and discarded. Flushing e moves its buffered text into err,
    // where the caller looks for error messages.
    QString out;
    QTextStream o(&out), e(&err);
    const int code = RunReportCommand(args, o, e);
    e.flush();
    return code;
}

// Linear search by ring. It returns a pointer into rows, valid only while that vector lives, or
// null when no row matches.
const PigeonListingRow* rowOf(const QVector<PigeonListingRow>& rows, const QString& ring)
{
    for (const PigeonListingRow& r : rows)
        if (r.RingCode == ring) return &r;
    return nullptr;
}

// Rows that exist only in the test: row r holds "r<row>c<field>".
ListingRows syntheticRows(int count)
{
    ListingRows rows;
    // queryHadRecords marks the rows as coming from a query that found records;
    // copiesAndEmptyListings clears it to test the case of no records.
    rows.count = count;
    rows.queryHadRecords = true;
    rows.cell = [](int r, int f) { return QString("r%1c%2").arg(r).arg(f); };
    return rows;
}

}  // namespace

class TestListings : public QObject {
    Q_OBJECT
    Database db{"listings"};
    // Record ids from initTestCase; second is reused for the speed update below.
    int raced = 0, idle = 0, second = 0;

private slots:
    void initTestCase()
    {
        // Built once; every test after it reads this same database.
        QVERIFY2(test::OpenNewCentre(db, "listings.db"), qPrintable(db.lastError()));
        QVERIFY(test::AddHousing(db, "A01") == 1);
        const int location = test::AddLocation(db, "Orleans", 1.90, 47.90);
        // raced enters all three races, idle none, and second only the first race.
        raced = test::AddPigeon(db, {.ring = "1000001", .naam = "Raced"});
        idle = test::AddPigeon(db, {.ring = "1000002", .naam = "Idle"});
        second = test::AddPigeon(db, {.land = "NL", .ring = "2000001", .sex = 2});
        const int ten = test::AddRace(db, {.datum = "2026-05-02", .location = location, .deelnemers = 10});
        const int nine = test::AddRace(db, {.datum = "2026-06-06", .location = location, .deelnemers = 9});
        // The entrant counts 10, 9 and 100 feed the per 3 and per 4 prize rule traced in
        // statisticsOfARacedPigeon.
        const int later = test::AddRace(db, {.datum = "2026-07-04", .location = location, .deelnemers = 100});
        QVERIFY(test::AddEntry(
            db, ten, raced, {.plaats = 4, .aankomst = "10:00:00", .getekend = 1, .opbrengst = 25, .coefficient = 0.4}));
        QVERIFY(
            test::AddEntry(db, nine, raced,
                           {.plaats = 3, .aankomst = "9:05:00", .getekend = 2, .opbrengst = 5, .coefficient = 0.3333}));
        // Place 0 is an unranked entry. It counts as an entry, wins no prize and is left out of
        // the race listing by default.
        QVERIFY(test::AddEntry(db, later, raced, {.plaats = 0, .getekend = 1}));
        QVERIFY(test::AddEntry(db, ten, second, {.plaats = 1, .aankomst = "11:30:00", .getekend = 1}));
        // Speed is forced to zero so raceCells can check that it prints as '-'.
        QVERIFY(db.exec("UPDATE WedstrijdDetail SET Snelheid = 0 WHERE IDDuif = :d", {{":d", second}}));
    }

    // --- The pigeon listing ------------------------------------------------------------------

    void pigeonWithoutEntriesKeepsItsRow()
    {
        bool any = false;
        // any reports whether the query found records at all.
        const auto rows = PigeonListingRows(db, DefaultListingLayout(ListingKind::Pigeons), &any);
        QVERIFY(any);
        // Three rows: idle is kept even though it has no entries.
        QCOMPARE(int(rows.size()), 3);
        const PigeonListingRow* r = rowOf(rows, "1000002");
        QVERIFY(r);
        const QStringList cells = {PigeonListingCell(*r, 9, '.'), PigeonListingCell(*r, 10, '.'),
                                   PigeonListingCell(*r, 16, '.'), PigeonListingCell(*r, 17, '.'),
                                   PigeonListingCell(*r, 18, '.')};
        // For idle, the counts and sums read 0, field 17 gives 0.0000 in four decimals, and field
        // 18 is empty.
        QCOMPARE(cells, QStringList({"0", "0", "0", "0.0000", ""}));
    }

    void statisticsOfARacedPigeon()
    {
        const auto rows = PigeonListingRows(db, DefaultListingLayout(ListingKind::Pigeons));
        const PigeonListingRow* r = rowOf(rows, "1000001");
        QVERIFY(r);
        // RE counts all three entries, including the unranked one.
        QCOMPARE(r->RE, 3);
        QCOMPARE(r->BR, 3);
        // With ',' as separator, the June entry's coefficient 0.3333 prints as 0,3333.
        QCOMPARE(PigeonListingCell(*r, 17, ','), QString("0,3333"));
        // Prize money 25 + 5 = 30 from the two ranked entries.
        QVERIFY(r->TPM && *r->TPM == 30);
        // Per 3: place 4 of 10 wins (ceil(10/3) = 4), place 3 of 9 wins (ceil(9/3) = 3).
        QCOMPARE(r->P3, 2);
        // Per 4: place 4 of 10 loses (ceil(10/4) = 3), place 3 of 9 wins (ceil(9/4) = 3).
        QCOMPARE(r->P4, 1);
        QCOMPARE(r->TP, 2);  // the unranked entry wins nothing
    }

    void pigeonFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rings");
        // Each row holds a filter index, a value and the rings expected in badge order. Entries
        // from 1 drops idle, prizes from 2 keeps only raced with TP 2, and money up to 10 drops
        // raced with its 30.
        QTest::newRow("race entries from 1") << 8 << "1" << QStringList{"1000001", "2000001"};
        QTest::newRow("prizes from 2") << 2 << "2" << QStringList{"1000001"};
        QTest::newRow("prize money to 10") << 5 << "10" << QStringList{"1000002", "2000001"};
        QTest::newRow("country NL") << 0 << "NL" << QStringList{"2000001"};
        QTest::newRow("badge begins 10") << 1 << "10" << QStringList{"1000001", "1000002"};
        // A value with quotes must match no badge rather than widen the query, so the list is
        // empty.
        QTest::newRow("badge hostile text") << 1 << "1' OR '1'='1" << QStringList{};
    }
    void pigeonFilters()
    {
        QFETCH(int, filter);
        QFETCH(QString, value);
        QFETCH(QStringList, rings);
        ListingLayout l = DefaultListingLayout(ListingKind::Pigeons);
        l.filters[size_t(filter)] = value;
        // Sorts ascending by field 1 so the expected order is fixed.
        l.sortCodes = {SortCode(PigeonListingCatalogue().fields[1].defaultCode, false)};
        QStringList listed;
        for (const PigeonListingRow& r : PigeonListingRows(db, l)) listed << r.RingCode;
        QCOMPARE(listed, rings);
    }

    void pigeonChoiceAndSort()
    {
        ListingLayout l = DefaultListingLayout(ListingKind::Pigeons);
        // second has sex 2 and is left out; raced, with 2 prizes, comes before idle, with none.
        l.choices[0] = 1;                                                                 // males
        l.sortCodes = {SortCode(PigeonListingCatalogue().fields[10].defaultCode, true)};  // most prizes first
        QStringList listed;
        for (const PigeonListingRow& r : PigeonListingRows(db, l)) listed << r.RingCode;
        QCOMPARE(listed, QStringList({"1000001", "1000002"}));
    }

    // --- The race-result listing ---------------------------------------------------------------

    void raceListingSortsArrivalsAsTimes()
    {
        ListingLayout l = DefaultListingLayout(ListingKind::RaceResults);
        l.sortCodes = {SortCode(RaceListingCatalogue().fields[0].defaultCode, false)};
        QStringList arrivals;
        for (const RaceListingRow& r : RaceListingRows(db, l)) arrivals << RaceListingCell(r, 0, '.');
        // As text, 9:05:00 would follow 10:00:00 because '9' > '1', so this order shows they are
        // sorted as times.
        QCOMPARE(arrivals, QStringList({"9:05:00", "10:00:00", "11:30:00"}));  // place 0 is left out
    }

    void raceFilters_data()
    {
        QTest::addColumn<QStringList>("filters");  // index=value
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("problem");
        // Defaults give the three ranked entries, and 2=0 adds the unranked one. June keeps only
        // the race of 6 June, and a reversed period gives no rows and no problem. Marked 2 and NL
        // each match one entry, and 31 February is reported instead of queried.
        QTest::newRow("defaults") << QStringList{} << 3 << "";
        QTest::newRow("unranked too") << QStringList{"2=0"} << 4 << "";
        QTest::newRow("period of June") << QStringList{"0=01/06/2026", "1=30/06/2026"} << 1 << "";
        QTest::newRow("period reversed") << QStringList{"0=01/07/2026", "1=01/05/2026"} << 0 << "";
        QTest::newRow("marked 2") << QStringList{"4=2"} << 1 << "";
        QTest::newRow("country NL") << QStringList{"8=NL"} << 1 << "";
        QTest::newRow("not a date") << QStringList{"0=31/02/2026"} << 0 << "Enter a valid date or leave blank !";
    }
    void raceFilters()
    {
        QFETCH(QStringList, filters);
        QFETCH(int, rows);
        QFETCH(QString, problem);
        ListingLayout l = DefaultListingLayout(ListingKind::RaceResults);
        // Each entry is index=value, split at the first '='.
        for (const QString& f : filters) l.filters[size_t(f.section('=', 0, 0).toInt())] = f.section('=', 1);
        QCOMPARE(RaceListingPeriodProblem(l), problem);
        // Rows are queried only when the period is valid.
        if (problem.isEmpty()) QCOMPARE(int(RaceListingRows(db, l).size()), rows);
    }

    void raceCells()
    {
        ListingLayout l = DefaultListingLayout(ListingKind::RaceResults);
        l.filters[8] = "NL";
        const auto rows = RaceListingRows(db, l);
        QCOMPARE(int(rows.size()), 1);
        // With filter 8 set to NL only second's entry remains, and its zero speed prints as '-'.
        QCOMPARE(RaceListingCell(rows[0], 15, '.'), QString("-"));  // speed 0
        QCOMPARE(RaceListingCell(rows[0], 14, '.'), QString("NL 2000001"));
        QCOMPARE(RaceListingCell(rows[0], 4, '.'), QString("02/05/2026"));
        // Fields 17 to 21 also print '-' for this entry.
        for (int points = 17; points <= 21; ++points) QCOMPARE(RaceListingCell(rows[0], points, '.'), QString("-"));
    }

    // --- The print run -------------------------------------------------------------------------

    void columnsAndPageBreaks()
    {
        ListingPrintJob job;
        job.catalogue = &PigeonListingCatalogue();
        job.layout.fieldCodes = {1025, 202008, 100008};  // badge left, sex centred, country right
        job.layout.filters[kTitleFilter] = "TITLE";
        job.pageLabel = "Page : ";
        job.dateLabel = "Date : ";
        RecordingSurface s;
        // PrintListing returns the number of rows printed, here all 60.
        QCOMPARE(PrintListing(s, job, syntheticRows(60), ConfigRecord{}), 60);
        // Rows every 4 mm from 45 until a row passes 297 - 40: 54 rows on the first page.
        QCOMPARE(s.pageCount(), 2);
        const PrintedItem* last = s.findText("r53c1", 1);
        // Row 53 lands at 45 + 53 × 4 = 257, exactly 297 − 40, the last row on page 1; row 54
        // starts page 2 at 45.
        QVERIFY(last && near(last->y, 45 + 53 * 4));
        QVERIFY(s.findText("r54c1", 2) && near(s.findText("r54c1", 2)->y, 45));
        const PrintedItem* badge = s.findText("r0c1", 1);
        const PrintedItem* sex = s.findText("r0c2", 1);
        const PrintedItem* country = s.findText("r0c0", 1);
        QVERIFY(badge && sex && country);
        // Columns follow fieldCodes order from 10: badge 10 to 35, sex 35 to 43, country from 43.
        // A left text anchors at its start, a centred one at 35 + 8 / 2, and a right one at its
        // end less 1, 43 + 8 − 1.
        QVERIFY(badge->align == 0 && near(badge->anchorX, 10));
        QVERIFY(sex->align == 2 && near(sex->anchorX, 35 + 4));
        QVERIFY(country->align == 1 && near(country->anchorX, 43 + 8 - 1));
        // The second page repeats the column header and the title and shows page number 2.
        QVERIFY(s.findText("BADGE", 2) && s.findText("TITLE", 2) && s.findText("2", 2));
    }

    void copiesAndEmptyListings()
    {
        ListingPrintJob job;
        job.catalogue = &PigeonListingCatalogue();
        job.layout.fieldCodes = {1025};
        // Three copies of two rows that fit on one page give three pages, each with r0c1.
        job.layout.filters[kCopiesFilter] = "3";
        RecordingSurface copies;
        PrintListing(copies, job, syntheticRows(2), ConfigRecord{});
        QCOMPARE(copies.pageCount(), 3);
        QCOMPARE(int(copies.findTexts("r0c1").size()), 3);

        RecordingSurface nothing;
        ListingRows none = syntheticRows(0);
        // When the query found no records, nothing is printed at all.
        none.queryHadRecords = false;
        PrintListing(nothing, job, none, ConfigRecord{});
        QCOMPARE(nothing.pageCount(), 0);

        RecordingSurface frameOnly;
        PrintListing(frameOnly, job, syntheticRows(0), ConfigRecord{});
        QCOMPARE(frameOnly.pageCount(), 3);  // all failed the filters: the frames, no rows
        QVERIFY(frameOnly.findText("BADGE", 1));
    }

    void csvHasAHeaderRow()
    {
        ListingPrintJob job;
        job.catalogue = &PigeonListingCatalogue();
        job.layout.fieldCodes = {1025, 19025};
        ListingRows rows;
        rows.count = 1;
        rows.queryHadRecords = true;
        // Field 1 gives the badge; the other field gives a name containing a comma and quotes.
        rows.cell = [](int, int f) { return f == 1 ? QString("1000001") : QString("Blue, \"the\" fast"); };
        // The header comes from the catalogue names, with CR LF line ends. The name is quoted and
        // its inner quotes doubled.
        QCOMPARE(ListingCsv(job, rows), QByteArray("BADGE,NAME\r\n1000001,\"Blue, \"\"the\"\" fast\"\r\n"));
    }

    // --- From the command line, with the shipped templates -------------------------------------

    void shippedTemplatesFromTheCommandLine()
    {
        const QString folder = ListingTemplateFolder(0);
        QVERIFY(QFile::exists(QDir(folder).filePath("PIGEONS BY HOUSING.WBP")));
        QVERIFY(QFile::exists(QDir(folder).filePath("SEASON RESULTS.WBR")));
        QCOMPARE(InstallShippedTemplates(folder, 0), 0);  // never twice

        const QString pdf = test::TempPath("pigeons.pdf"), csv = test::TempPath("pigeons.csv");
        QString err;
        // The template is named in lower case and still finds PIGEONS BY HOUSING.WBP.
        QCOMPARE(RunReport({"pigeon-listing", "--template", "pigeons by housing", "--csv", csv, "--database", db.path(),
                            "--pdf", pdf},
                           err),
                 0);
        const test::PdfText text = test::ReadPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        // idle's badge appears on page 1, so the pigeon without entries is printed too.
        QVERIFY2(text.find("1000002", 1), qPrintable(text.texts(1).join(' ')));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QVERIFY(lines.value(0).startsWith("HOUSING,CTRY,BADGE,SEX,COLOR,STATUS,NAME"));
        QCOMPARE(int(lines.size()), 5);  // header, three pigeons, the empty piece after the last CR LF

        QCOMPARE(RunReport({"race-listing", "--template", "SEASON RESULTS", "--database", db.path(), "--pdf",
                            test::TempPath("season.pdf")},
                           err),
                 0);
        QVERIFY(test::ReadPdfText(test::TempPath("season.pdf")).find("Orleans", 1));

        // A name with ../ finds no template: exit code 1 and an error naming the problem.
        QCOMPARE(RunReport({"pigeon-listing", "--template", "../nothing", "--database", db.path(), "--pdf",
                            test::TempPath("none.pdf")},
                           err),
                 1);
        QVERIFY2(err.contains("no template"), qPrintable(err));
    }
};

AVOLA_TEST_MAIN(TestListings)
#include "tst_listings.moc"

// The housing list: which pigeons a facility lists, the printed list on the recording surface
// (header, footer, columns, row spacing, the colour fitted to its column, page breaks), the
// same list as a real PDF, and avola report housing-list.
#include "PdfText.h"
#include "PigeonFixture.h"
#include "TestMain.h"
#include "app/shell/ReportCommand.h"
#include "pigeons/core/HousingListReport.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/core/RecordingSurface.h"

#include <QDate>
#include <QTextStream>

using namespace avola;
using namespace avola::housinglist;

namespace {

// Builds a housed pigeon whose badge is "BE23-" followed by 1000 + n, so n = 2 gives "BE23-1002".
// Sex "M", status "A" and the owner are fixed, so rows differ only in badge and colour.
HousedPigeon pigeon(int n, const QString& colour = "Blue")
{
    return {n, QString("BE23-%1").arg(1000 + n), "M", "A", colour, "Peeters Jan"};
}

// Numbers the pigeons 0 to count - 1, so the badges run from BE23-1000 to BE23-(999 + count).
// pageBreaks relies on this to name the 60th row BE23-1059.
QVector<HousedPigeon> pigeons(int count)
{
    QVector<HousedPigeon> list;
    for (int i = 0; i < count; ++i) list << pigeon(i);
    return list;
}

// The facility passed to every print. Its code and name appear together in the header as "A01 -
// LOFT".
const Housing kLoft{7, "A01", "LOFT", "1"};

bool near(double a, double b)
{
    // Layout positions are doubles computed by the report, so exact equality would fail on
    // rounding. A 0.01 tolerance still catches any real shift.
    return qAbs(a - b) < 0.01;
}

}  // namespace

// One database is shared by every slot and opened once in initTestCase. Tests that add rows create
// their own facilities, so each query only sees its own pigeons.
class TestHousingList : public QObject {
    Q_OBJECT
    Database db{"housing"};

private slots:
    // Every slot that touches db needs this to succeed. On failure the database's last error is
    // reported.
    void initTestCase() { QVERIFY2(test::OpenNewCentre(db, "housing.db"), qPrintable(db.lastError())); }

    // Seven pigeons go into one facility but only three may be listed. These are status 1, reserve
    // 6 and breeding 5, each with an owner. The sold pigeon, the race-only pigeon, the ownerless
    // pigeon and the one in another facility must all be left out.
    void onlyActiveRegisteredPigeonsWithAnOwner()
    {
        const int hok = test::AddHousing(db, "B02", "YOUNG");
        const int other = test::AddHousing(db, "B03");
        const int owner = test::AddClient(db, "Peeters", "Jan");
        test::AddPigeon(db, {.ring = "300", .hok = hok, .owner = owner, .status = 1});
        test::AddPigeon(db, {.ring = "100", .hok = hok, .owner = owner, .status = 6});  // reserve: active
        test::AddPigeon(db, {.ring = "200", .hok = hok, .owner = owner, .status = 5});  // breeding: active
        test::AddPigeon(db, {.ring = "400", .hok = hok, .owner = owner, .status = 2});  // sold
        test::AddPigeon(db, {.ring = "500", .hok = hok, .owner = owner, .raceOnly = true});
        test::AddPigeon(db, {.ring = "600", .hok = hok, .owner = 0});  // no owner
        test::AddPigeon(db, {.ring = "700", .hok = other, .owner = owner});
        const QVector<HousedPigeon> list = HousedPigeons(db, hok);
        QStringList badges;
        for (const HousedPigeon& p : list) badges << p.Ringcompleet;
        // The rings were inserted as 300, 100, 200, yet the list comes back ordered by ring
        // number, not by insertion.
        QCOMPARE(badges, QStringList({"BE23-100", "BE23-200", "BE23-300"}));
        QCOMPARE(list[0].owner, QString("Peeters Jan"));
        // list[0] is ring 100, whose status 6 is shown in short form as "R".
        QCOMPARE(list[0].StatusKort, QString("R"));
        QCOMPARE(list[0].GeslachtKort, QString("M"));
        QCOMPARE(list[0].Kleur, QString("Blue"));
        // A facility with no pigeons yields an empty list rather than an error.
        QVERIFY(HousedPigeons(db, test::AddHousing(db, "EMPTY")).isEmpty());
    }

    // Prints two pigeons and checks the header, the column heads, the footer, the two rules and
    // one full row. All of these are checked against the report's own layout constants.
    void pageLayout()
    {
        RecordingSurface s;
        // The print quality -4 must reach the surface unchanged.
        PrintHousingList(s, kLoft, {pigeon(1), pigeon(2)}, -4);
        QCOMPARE(s.pageCount(), 1);
        QCOMPARE(s.printQuality(), -4);
        QCOMPARE(s.orientation(), int(Portrait));

        const PrintedItem* title = s.findText("PIGEONS BY HOUSING");
        QVERIFY(title);
        // right() is the text's right edge, so the title is right-aligned to the 200 margin
        // whatever its width.
        QVERIFY(near(title->right(), 200));
        QVERIFY(near(title->y, TitleY));
        QCOMPARE(title->font, (FontSpec{"Tahoma", 14, true}));
        const PrintedItem* facility = s.findText("A01 - LOFT");
        QVERIFY(facility);
        QVERIFY(near(facility->right(), 200));
        QVERIFY(near(facility->y, FacilityY));
        QVERIFY(facility->font.bold);

        const QStringList heads = {"Badge", "Sexe", "Status", "Color", "Owner"};
        for (int i = 0; i < heads.size(); ++i) {
            const PrintedItem* head = s.findText(heads[i]);
            QVERIFY2(head, qPrintable(heads[i]));
            QCOMPARE(head->x, HeadX[i]);
            QCOMPARE(head->y, HeadsY);
            QCOMPARE(head->font, (FontSpec{"Tahoma", 9, true}));
        }

        // The footer sits on one line at y 287: the page number left-aligned at x 15 and today's
        // date right-aligned at 200.
        const PrintedItem* page = s.findText("Page : 1");
        QVERIFY(page);
        QCOMPARE(page->x, 15.0);
        QVERIFY(near(page->y, 287));
        QCOMPARE(page->font, (FontSpec{"Tahoma", 8}));
        const PrintedItem* date = s.findText(QDate::currentDate().toString("dd/MM/yyyy"));
        QVERIFY(date);
        QVERIFY(near(date->right(), 200));
        QVERIFY(near(date->y, 287));

        const QList<PrintedItem> lines = s.ofKind(PrintedItem::Kind::Line);
        // Exactly two rules are drawn. One runs under the column heads from 15 to 200, and the
        // footer rule sits at y 286, just above the footer text.
        QCOMPARE(lines.size(), 2);
        QVERIFY(near(lines[0].x, 15) && near(lines[0].y, HeadRuleY) && near(lines[0].x2, 200) &&
                near(lines[0].y2, HeadRuleY));
        QVERIFY(near(lines[1].x, 15) && near(lines[1].y, 286) && near(lines[1].x2, 200));

        // The rows: 4 mm apart from 42 mm, five columns, 8 pt.
        const QStringList row = {"BE23-1002", "M", "A", "Blue", "Peeters Jan"};
        const QList<PrintedItem> badges = s.findTexts("BE23-1002");
        // The badge appears only once, so the row is not drawn twice.
        QCOMPARE(badges.size(), 1);
        QVERIFY(near(badges[0].y, FirstRowY + RowStep));
        // pigeon(1) takes the first row and pigeon(2) the row one RowStep below, so rows keep the
        // order they were given in.
        QVERIFY(near(s.findText("BE23-1001")->y, FirstRowY));
        const QList<PrintedItem> texts = s.texts();
        // Finds the second row's badge in the recorded texts. The four texts after it must be the
        // rest of that row in column order, which holds only if a row's cells are drawn left to
        // right in sequence.
        int start = 0;
        while (start < texts.size() && texts[start].text != "BE23-1002") ++start;
        for (int i = 0; i < row.size(); ++i) {
            QCOMPARE(texts[start + i].text, row[i]);
            QCOMPARE(texts[start + i].x, RowX[i]);
            QVERIFY(near(texts[start + i].y, FirstRowY + RowStep));
            QCOMPARE(texts[start + i].font, (FontSpec{"Tahoma", 8}));
        }
    }

    // A colour far wider than its column must be cut to a prefix. The prefix has to fit within
    // ColourWidth and still start at the colour column.
    void colourIsFittedToItsColumn()
    {
        const QString colour = "Blue chequer pied with white flights and a dark tail bar";
        RecordingSurface s;
        PrintHousingList(s, kLoft, {pigeon(1, colour)});
        const PrintedItem* printed = s.findTextContaining("Blue chequer");
        QVERIFY(printed);
        QVERIFY(printed->text.size() < colour.size());
        QVERIFY(colour.startsWith(printed->text));
        QVERIFY2(printed->width <= ColourWidth, qPrintable(QString::number(printed->width)));
        // One more character would not have fitted.
        QVERIFY(MeasureText(printed->font, colour.left(printed->text.size() + 1)).width() > ColourWidth);
        QCOMPARE(printed->x, RowX[3]);
    }

    // A page holds 59 rows. With 60 pigeons the 60th spills onto page 2 alone, 118 fills two pages
    // exactly, and 119 starts a third.
    void pageBreaks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("onLastPage");
        QTest::newRow("one") << 1 << 1 << 1;
        QTest::newRow("a full page") << 59 << 1 << 59;
        QTest::newRow("one row more") << 60 << 2 << 1;
        QTest::newRow("two full pages") << 118 << 2 << 59;
        QTest::newRow("third page") << 119 << 3 << 1;
    }
    // Counts badge texts on the last page only, then checks that the lowest row stays above the
    // bottom space reserved for the footer.
    void pageBreaks()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(int, onLastPage);
        RecordingSurface s;
        PrintHousingList(s, kLoft, pigeons(count));
        QCOMPARE(s.pageCount(), pages);
        int rows = 0;
        double lowest = 0;
        for (const PrintedItem& t : s.texts(pages))
            if (t.text.startsWith("BE23-")) {
                ++rows;
                lowest = qMax(lowest, t.y);
            }
        QCOMPARE(rows, onLastPage);
        QVERIFY(lowest <= s.scaleHeight() - BottomSpace);
        // Every page has its header and footer.
        for (int p = 1; p <= pages; ++p) {
            QVERIFY(s.findText("PIGEONS BY HOUSING", p));
            QVERIFY(s.findText("A01 - LOFT", p));
            QVERIFY(s.findText("Owner", p));
            QVERIFY(s.findText(QString("Page : %1").arg(p), p));
        }
        // The 60th pigeon, BE23-1059, must open page 2 at FirstRowY. This shows the row position
        // restarts under the repeated header.
        if (pages > 1) QVERIFY(near(s.findText(QString("BE23-%1").arg(1000 + 59), 2)->y, FirstRowY));
    }

    // Sends 61 pigeons through the real Qt PDF surface and reads the text back. The 0.3 tolerance
    // allows for where the PDF reader places word boxes.
    void realPdf()
    {
        const QString file = test::TempPath("housing.pdf");
        auto surface = QtPrintSurface::toPdfFile(file, "Housing list");
        PrintHousingList(*surface, kLoft, pigeons(61));
        QVERIFY(surface->endDocument());
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageWidths.size(), 2);
        const test::PdfWord* housing = pdf.find("HOUSING", 1);
        QVERIFY(housing);
        QVERIFY2(qAbs(housing->xMax - 200) < 0.3, qPrintable(QString::number(housing->xMax)));
        const test::PdfWord* first = pdf.find("BE23-1000", 1);
        QVERIFY(first);
        QVERIFY2(qAbs(first->xMin - 15) < 0.3, qPrintable(QString::number(first->xMin)));
        const test::PdfWord* second = pdf.find("BE23-1001", 1);
        QVERIFY(second);
        // The measured gap is compared directly with RowStep, so the words' coordinates are
        // expected in the same unit as the layout.
        QVERIFY2(qAbs(second->yMin - first->yMin - RowStep) < 0.05, qPrintable(QString::number(second->yMin)));
        const test::PdfWord* owner = pdf.find("Peeters", 1);
        QVERIFY(owner && qAbs(owner->xMin - 125) < 0.3);
        QVERIFY(pdf.find("BE23-1059", 2));
        // The footer's page number is found as the separate word "2".
        QVERIFY(pdf.find("2", 2));  // "Page : 2"
        // BE23-1059 appears only on page 2, so the 60th row was moved, not duplicated.
        QVERIFY(!pdf.find("BE23-1059", 1));
    }

    // Runs the housing-list command on the shared database file with a PDF target. It must exit 0,
    // and the NL pigeon's badge must carry its own country code.
    void commandLine()
    {
        const int hok = test::AddHousing(db, "C01", "RACE");
        const int owner = test::AddClient(db, "Claes", "Marie");
        test::AddPigeon(db, {.land = "NL", .ring = "4242", .hok = hok, .owner = owner});
        const QString file = test::TempPath("housing-cli.pdf");
        QString out, err;
        QTextStream o(&out), e(&err);
        const int code = RunReportCommand(
            {"housing-list", "--housing", QString::number(hok), "--database", db.path(), "--pdf", file}, o, e);
        // QTextStream buffers, so err is only filled after the flush.
        e.flush();
        QVERIFY2(code == 0, qPrintable(err));
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QVERIFY(pdf.find("NL23-4242"));
        QVERIFY(pdf.find("C01"));
        QVERIFY(pdf.find("Claes"));
    }

    // An unknown or non-numeric facility exits with 1, while a missing --housing option exits with
    // 2. Each case must print the listed message.
    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such facility") << QStringList({"--housing", "999"}) << 1 << "no housing facility";
        QTest::newRow("not a number") << QStringList({"--housing", "A01"}) << 1 << "whole number";
        QTest::newRow("no facility given") << QStringList() << 2 << "--housing ID is required";
    }
    void commandLineRefusals()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString file = test::TempPath("refused.pdf");
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(RunReportCommand(
                     QStringList{"housing-list"} + options + QStringList{"--database", db.path(), "--pdf", file}, o, e),
                 code);
        e.flush();
        QVERIFY2(err.contains(message), qPrintable(err));
        // A refused command must leave no PDF behind.
        QVERIFY(!QFileInfo::exists(file));
    }
};

AVOLA_TEST_MAIN(TestHousingList)
#include "tst_housinglist.moc"

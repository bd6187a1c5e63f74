// The declaration of vaccination: the form on the recording surface (title by vaccine type, the
// grid's cells, row numbers and boxes for two printable widths, the filled-in values, the stars
// in the empty cells of the last form, one form per 80 pigeons), once as a real PDF read back,
// and avola report vaccination-certificate with its refusals.
#include "HealthFixture.h"
#include "PdfText.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/shell/ReportCommand.h"
#include "health/core/VaccinationCertificate.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/core/RecordingSurface.h"

#include <QTextStream>

using namespace avola;
using namespace avola::certificate;

namespace {

// Passes when the absolute difference is strictly below the tolerance. The default of 0.01 absorbs
// floating-point rounding in layout positions, and realPdf passes wider tolerances for positions
// read back from a PDF.
bool near(double a, double b, double tolerance = 0.01)
{
    return qAbs(a - b) < tolerance;
}

QString badge(int n)
{
    // Gives "BE24-" followed by 6000000 + n, so badge(0) is "BE24-6000000" and badge(80) is
    // "BE24-6000080". Every badge is distinct and shares the prefix that badgesOn looks for.
    return QString("BE24-%1").arg(6000000 + n);
}

CertificateContent content(int pigeons, int type = 1, const QString& typeName = "Paramyxo")
{
    // A fixed batch: the date, the product, the vaccine type and its name, then the n badges
    // appended in pigeon order. filledInValues finds that date in exactly four places on a form.
    CertificateContent c{"12/04/2024", "COLUMBAVAC PMV", type, typeName, {}};
    for (int i = 0; i < pigeons; ++i) c.badges << badge(i);
    return c;
}

ConfigRecord centre()
{
    // One company name and two address lines. filledInValues expects them both joined ("Kerkstraat
    // 12 1500 Halle") and printed separately.
    ConfigRecord r;
    r.CompanyName = "Duivencentrum De Zwaluw";
    r.AddressLine[0] = "Kerkstraat 12";
    r.AddressLine[1] = "1500 Halle";
    return r;
}

// The text of an empty cell. starCells and gridGeometry match it by exact equality, so any other
// number of asterisks would not be counted.
const QString kStars(23, '*');

int starCells(const RecordingSurface& s, int page)
{
    int n = 0;
    // Counts exact star cells on the given page only; a page with no items gives 0.
    for (const PrintedItem& t : s.texts(page))
        if (t.text == kStars) ++n;
    return n;
}

QList<PrintedItem> badgesOn(const RecordingSurface& s, int page)
{
    QList<PrintedItem> found;
    // Collects items by the "BE24-" prefix, so every badge on the page is counted and no other
    // form text is.
    for (const PrintedItem& t : s.texts(page))
        if (t.text.startsWith("BE24-")) found << t;
    return found;
}

}  // namespace

class TestCertificate : public QObject {
    Q_OBJECT
private slots:
    // The rows follow pages = ceil(pigeons / 80), badges on the last page = pigeons − 80 × (pages
    // − 1), and stars = 80 minus that count. For example, 175 pigeons gives 3 pages and 175 − 160
    // = 15 badges on page 3, leaving 80 − 15 = 65 starred cells. A full last page has no stars.
    void formsPerEightyPigeons_data()
    {
        QTest::addColumn<int>("pigeons");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("onLastPage");
        QTest::addColumn<int>("stars");
        QTest::newRow("one pigeon") << 1 << 1 << 1 << 79;
        QTest::newRow("exactly one form") << 80 << 1 << 80 << 0;
        QTest::newRow("one more") << 81 << 2 << 1 << 79;
        QTest::newRow("two full forms") << 160 << 2 << 80 << 0;
        QTest::newRow("third form") << 175 << 3 << 15 << 65;
    }
    void formsPerEightyPigeons()
    {
        QFETCH(int, pigeons);
        QFETCH(int, pages);
        QFETCH(int, onLastPage);
        QFETCH(int, stars);
        RecordingSurface s;
        PrintVaccinationCertificate(s, centre(), content(pigeons));
        QCOMPARE(s.pageCount(), pages);
        QCOMPARE(badgesOn(s, pages).size(), onLastPage);
        QCOMPARE(starCells(s, pages), stars);
        // Every page before the last is full: PigeonsPerPage badges and not one star.
        for (int p = 1; p < pages; ++p) {
            QCOMPARE(starCells(s, p), 0);
            QCOMPARE(badgesOn(s, p).size(), PigeonsPerPage);
        }
        // Every form is whole, numbered 1 to 80 again.
        for (int p = 1; p <= pages; ++p) {
            QVERIFY(s.findText("Verklaring van vaccinatie van duiven tegen", p));
            // Row numbers restart on each form, so the "80" of the last row appears on every page,
            // including a page with a single pigeon.
            QVERIFY(s.findText("80", p));
            QVERIFY(s.findText("Duivencentrum De Zwaluw", p));
            QCOMPARE(s.ofKind(PrintedItem::Kind::Box, p).size(), Columns);
        }
        // The batch date is printed four times per form (see filledInValues), so the total count
        // grows with the number of pages.
        QCOMPARE(s.findTexts("12/04/2024").size(), 4 * pages);
        // The next form goes on with the next pigeon in its first cell.
        if (pages > 1) {
            // badge(PigeonsPerPage) is the first pigeon that does not fit on form 1. It has to
            // open form 2 in cell (0, 0), and its x position is worked out from the surface's own
            // scaleWidth.
            const PrintedItem* next = s.findText(badge(PigeonsPerPage), 2);
            QVERIFY(next);
            QVERIFY(near(next->x, CellX(0, s.scaleWidth())));
            QVERIFY(near(next->y, CellY(0)));
        }
    }

    void nothingForNoPigeon()
    {
        RecordingSurface s;
        // With zero pigeons no page is started at all, rather than a blank form being printed.
        PrintVaccinationCertificate(s, centre(), content(0));
        QCOMPARE(s.pageCount(), 0);
    }

    void gridGeometry_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("column");
        // There are four columns per form, matching the four boxes checked below. The row comments
        // give the quarter each expected column width is taken from.
        QTest::newRow("196.9 mm printable") << 196.9 << 42.75;  // 171 / 4
        QTest::newRow("200 mm printable") << 200.0 << 43.75;    // 175 / 4
    }
    void gridGeometry()
    {
        QFETCH(double, width);
        QFETCH(double, column);
        QCOMPARE(ColumnWidth(width), column);
        // A surface with the given printable width and a height of 287, so the layout is checked
        // against that width rather than the default one.
        RecordingSurface s(width, 287);
        PrintVaccinationCertificate(s, centre(), content(30));

        // Pigeon n in column n div 20, row n mod 20.
        const struct {
            int n, col, row;
        } cells[] = {{0, 0, 0}, {19, 0, 19}, {20, 1, 0}, {29, 1, 9}};
        for (const auto& c : cells) {
            const PrintedItem* t = s.findText(badge(c.n));
            QVERIFY2(t, qPrintable(badge(c.n)));
            QVERIFY2(near(t->x, 22 + c.col * column), qPrintable(QString::number(t->x)));
            QVERIFY(near(t->y, 76 + c.row * 5));
            QCOMPARE(t->font, (FontSpec{"Arial", 9, true}));
        }
        // The first empty cell (pigeon 30: column 1, row 10) and the last one are starred.
        QList<PrintedItem> stars;
        // The stars are collected in print order. 30 pigeons leave 80 − 30 = 50 empty cells. The
        // first star is cell 30 (column 1, row 10) and the last is cell 79 (column 3, row 19).
        // Stars sit 0.2 lower than a badge in the same row (76.2 against 76).
        for (const PrintedItem& t : s.texts())
            if (t.text == kStars) stars << t;
        QCOMPARE(stars.size(), 50);
        QVERIFY(near(stars.first().x, 22 + column) && near(stars.first().y, 76.2 + 10 * 5));
        QVERIFY(near(stars.last().x, 22 + 3 * column) && near(stars.last().y, 76.2 + 19 * 5));

        // Row numbers right-aligned left of each box: 1-20, 21-40, 41-60, 61-80.
        const struct {
            int number, col, row;
        } numbers[] = {{1, 0, 1}, {20, 0, 20}, {21, 1, 1}, {55, 2, 15}, {80, 3, 20}};
        for (const auto& n : numbers) {
            const PrintedItem* t = s.findText(QString::number(n.number));
            QVERIFY2(t, qPrintable(QString::number(n.number)));
            QCOMPARE(t->align, 1);
            QVERIFY2(near(t->anchorX, 20 + n.col * column), qPrintable(QString::number(t->anchorX)));
            QVERIFY(near(t->right(), 20 + n.col * column));
            QVERIFY(near(t->y, n.row * 5 + 71));
        }

        // Four boxes 2 units wide from y 75 to 175; the last one ends at the right margin.
        const QList<PrintedItem> boxes = s.ofKind(PrintedItem::Kind::Box);
        QCOMPARE(boxes.size(), 4);
        for (int k = 0; k < 4; ++k) {
            QVERIFY2(near(boxes[k].x, 21 + k * column), qPrintable(QString::number(boxes[k].x)));
            QVERIFY(near(boxes[k].x2, k == 3 ? width - 10 : 15 + (k + 1) * column));
            QVERIFY(near(boxes[k].y, 75) && near(boxes[k].y2, 175));
            QCOMPARE(boxes[k].lineWidth, 2);
        }
        // Twenty grid lines at y 80 ... 175 and the separator at 202, 5 units wide.
        QList<PrintedItem> gridLines, separators;
        // Lines are told apart only by width: width 5 goes with the separators and every other
        // width is a grid line. The single separator and the 20 grid lines depend on that split.
        for (const PrintedItem& l : s.ofKind(PrintedItem::Kind::Line)) (l.lineWidth == 5 ? separators : gridLines) << l;
        QCOMPARE(gridLines.size(), 20);
        for (int i = 0; i < 20; ++i) {
            // Grid line i sits at y = 80 + 5i, running from 80 to 175, so the last one meets the
            // bottom of the boxes. Each spans x 15 to width − 10, the same margins the boxes use.
            QVERIFY(near(gridLines[i].y, 80 + i * 5) && near(gridLines[i].y2, 80 + i * 5));
            QVERIFY(near(gridLines[i].x, 15) && near(gridLines[i].x2, width - 10));
            QCOMPARE(gridLines[i].lineWidth, 2);
        }
        QCOMPARE(separators.size(), 1);
        QVERIFY(near(separators[0].y, 202) && near(separators[0].x, 15) && near(separators[0].x2, width - 10));

        // The hints end at the right margin.
        const PrintedItem* hint = s.findText("(aantal stuks)");
        QVERIFY(hint);
        QVERIFY(near(hint->right(), width - 10));
        QVERIFY(near(hint->y, 45));
        // The title is centred on half the width.
        const PrintedItem* title = s.findText("Verklaring van vaccinatie van duiven tegen");
        // The title's middle has to land on half the printable width, for example 100 at width
        // 200.
        QVERIFY(near(title->x + title->width / 2, width / 2));
    }

    void filledInValues()
    {
        // A default surface; the filled-in positions below are fixed and do not depend on the
        // column width.
        RecordingSurface s;
        PrintVaccinationCertificate(s, centre(), content(3));
        const struct {
            const char* text;
            double x, y;
        } expected[] = {{"Duivencentrum De Zwaluw", 50, 34.5},
                        {"Kerkstraat 12 1500 Halle", 30, 39.5},
                        {"Kerkstraat 12", 15, 54.5},
                        {"1500 Halle", 20, 59.5},
                        {"COLUMBAVAC PMV", 30, 229.5}};
        for (const auto& e : expected) {
            const PrintedItem* t = s.findText(e.text);
            QVERIFY2(t, e.text);
            QVERIFY2(near(t->x, e.x) && near(t->y, e.y), e.text);
            QCOMPARE(t->font, (FontSpec{"Arial", 9, true}));
        }
        const QList<PrintedItem> dates = s.findTexts("12/04/2024");
        QCOMPARE(dates.size(), 4);
        // The four dates are found in print order and compared with these places one by one.
        const double places[][2] = {{110, 179.5}, {40, 194.5}, {140, 219.5}, {30, 249.5}};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(near(dates[i].x, places[i][0]) && near(dates[i].y, places[i][1]));
            QVERIFY(dates[i].font.bold);
        }
        // The blanks the owner completes by hand stay empty: only the dots are printed.
        const PrintedItem* count = s.findTextContaining("verklaart dat hij eigenaar/houder is van in totaal");
        QVERIFY(count);
        QVERIFY(count->text.endsWith(QString(93, '.')));
        QCOMPARE(count->font, (FontSpec{"Arial", 9}));
    }

    void titleByVaccineType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("decree");
        // Types 1 and 4 share the Newcastle title line and print the decree texts. Types 2 and 3
        // print the type name from the content as the second title line, with no decree.
        const QString newcastle = "de ziekte van Newcastle (paramyxovirusinfectie)";
        QTest::newRow("paramyxo") << 1 << "Paramyxo" << newcastle << true;
        QTest::newRow("paramyxo and pox") << 4 << "Paramyxo and pox" << newcastle << true;
        QTest::newRow("pox") << 2 << "Pigeon pox"
                             << "Pigeon pox" << false;
        QTest::newRow("paratyphoid") << 3 << "Paratyphoid"
                                     << "Paratyphoid" << false;
    }
    void titleByVaccineType()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, second);
        QFETCH(bool, decree);
        RecordingSurface s;
        PrintVaccinationCertificate(s, centre(), content(2, type, name));
        // The second title line sits at y 12, in bold Arial 14, with align 2 at anchor x 105.
        const PrintedItem* title = s.findText(second);
        QVERIFY(title);
        QVERIFY(near(title->y, 12));
        QCOMPARE(title->font, (FontSpec{"Arial", 14, true}));
        QCOMPARE(title->align, 2);
        QVERIFY(near(title->anchorX, 105));
        QCOMPARE(bool(s.findTextContaining("Koninklijk Besluit van 28 november 1994")), decree);
        QCOMPARE(bool(s.findTextContaining("diergeneeskundige politie")), decree);
        // The vaccination line starts with the disease against which the pigeons were vaccinated
        // and ends in blank dots: 54 with the decree texts, 108 without. The decree version
        // capitalises Paramyxovirusinfectie, unlike the title line.
        const PrintedItem* vet = s.findTextContaining(" heeft gevaccineerd op ");
        QVERIFY(vet);
        QVERIFY(vet->text.startsWith(decree ? QString("tegen de ziekte van Newcastle (Paramyxovirusinfectie)")
                                            : "tegen " + name + " heeft"));
        QVERIFY(vet->text.endsWith(QString(decree ? 54 : 108, '.')));
    }

    void realPdf()
    {
        // Prints through the Qt PDF surface. The width is read from the surface before printing so
        // that ColumnWidth matches the layout actually used.
        const QString file = test::TempPath("certificate.pdf");
        auto surface = QtPrintSurface::toPdfFile(file, "Vaccination certificate");
        const double width = surface->scaleWidth();
        PrintVaccinationCertificate(*surface, centre(), content(81));
        // The document has to be closed before the file can be read back as text.
        QVERIFY(surface->endDocument());
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        // 81 pigeons need exactly two forms.
        QCOMPARE(pdf.pageWidths.size(), 2);
        const double column = ColumnWidth(width);
        const test::PdfWord* first = pdf.find(badge(0), 1);
        const test::PdfWord* twentieth = pdf.find(badge(19), 1);
        const test::PdfWord* last = pdf.find(badge(79), 1);
        QVERIFY(first && twentieth && last);
        // Absolute x positions allow 0.3 units. Offsets between words extracted the same way allow
        // only 0.05, for example twentieth − first = 19 rows × 5 = 95.
        QVERIFY2(near(first->xMin, 22, 0.3), qPrintable(QString::number(first->xMin)));
        QVERIFY2(near(twentieth->yMin - first->yMin, 19 * 5, 0.05), qPrintable(QString::number(twentieth->yMin)));
        QVERIFY2(near(last->xMin, 22 + 3 * column, 0.3), qPrintable(QString::number(last->xMin)));
        QVERIFY(near(last->yMin, twentieth->yMin, 0.05));
        // Pigeon 80 must open page 2 at the first badge's position and must not appear on page 1.
        // Only page 2 has empty cells, and the product name appears on page 2 because every form
        // is complete.
        const test::PdfWord* next = pdf.find(badge(80), 2);
        QVERIFY(next);
        QVERIFY(near(next->xMin, first->xMin, 0.05) && near(next->yMin, first->yMin, 0.05));
        QVERIFY(!pdf.find(badge(80), 1));
        QVERIFY(pdf.find(kStars, 2));
        QVERIFY(!pdf.find(kStars, 1));
        QVERIFY(pdf.find("COLUMBAVAC", 2));
        // The hint is found by its last word as extracted; its right edge has to reach the margin.
        const test::PdfWord* hint = pdf.find("stuks)", 1);
        QVERIFY(hint);
        QVERIFY2(near(hint->xMax, width - 10, 0.3), qPrintable(QString::number(hint->xMax)));
    }

    void commandLine()
    {
        Database db("certificate-cli");
        QVERIFY(test::OpenNewCentre(db, "certificate-cli.db"));
        const int loft = test::AddHousing(db, "A01", "LOFT");
        const int pmv = test::AddProduct(db, "COLUMBAVAC PMV", 1);
        const int a = test::AddPigeon(db, {.jaar = "24", .ring = "6000001", .hok = loft});
        const int b = test::AddPigeon(db, {.jaar = "24", .ring = "6000002", .hok = loft});
        QVERIFY(test::AddVaccination(db, a, "2024-04-12", pmv, 1));
        QVERIFY(test::AddVaccination(db, b, "2024-04-12", pmv, 1));
        // The same product on the same date now matches two vaccine types, so the command cannot
        // pick one batch without --type.
        QVERIFY(test::AddVaccination(db, b, "2024-04-12", pmv, 4));  // the same product against another type
        const QString path = db.path();
        db.close();

        // Deletes the PDF first so a file from an earlier run cannot pass. The database and PDF
        // options follow the given ones, and the error stream is flushed into *err before the exit
        // code is returned.
        const auto run = [&](const QStringList& options, QString* err) {
            const QString file = test::TempPath("certificate-cli.pdf");
            QFile::remove(file);
            QString out;
            QTextStream o(&out), e(err);
            const int code = RunReportCommand(
                QStringList{"vaccination-certificate"} + options + QStringList{"--database", path, "--pdf", file}, o,
                e);
            e.flush();
            return code;
        };
        QString err;
        // The product is matched in lower case here. Because two types fit, the command exits with
        // 1 and lists the types to choose from.
        QCOMPARE(run({"--date", "2024-04-12", "--product", "columbavac pmv"}, &err), 1);
        QVERIFY2(err.contains("choose one with --type: 1 (Paramyxovirus (Newcastle disease)), 4 ("), qPrintable(err));
        err.clear();
        // With --type 1 the batch is the two type-1 vaccinations, so both pigeons and the
        // Newcastle title reach the PDF.
        QCOMPARE(run({"--product", "COLUMBAVAC PMV", "--type", "1", "--date", "2024-04-12"}, &err), 0);
        const test::PdfText pdf = test::ReadPdfText(test::TempPath("certificate-cli.pdf"));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QVERIFY(pdf.find("BE24-6000001"));
        QVERIFY(pdf.find("BE24-6000002"));
        QVERIFY(pdf.find("12/04/2024"));
        QVERIFY(pdf.find("(paramyxovirusinfectie)"));
    }

    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // A bad value exits with 1; a missing --product exits with 2. The date must be written as
        // YYYY-MM-DD, so the form's own dd/MM/yyyy text is refused.
        QTest::newRow("not a date") << QStringList({"--date", "12/04/2024", "--product", "X"}) << 1
                                    << "--date must be a date written YYYY-MM-DD";
        QTest::newRow("no such batch") << QStringList({"--date", "2024-04-13", "--product", "COLUMBAVAC PMV"}) << 1
                                       << "There is no vaccination of 2024-04-13";
        QTest::newRow("type not a number")
            << QStringList({"--date", "2024-04-12", "--product", "X", "--type", "pox"}) << 1 << "whole number";
        QTest::newRow("no product") << QStringList({"--date", "2024-04-12"}) << 2 << "--product NAME is required";
    }
    void commandLineRefusals()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, message);
        // An empty centre: no vaccinations and no products, so any date and product combination
        // finds nothing.
        Database db("certificate-refusals");
        QVERIFY(test::OpenNewCentre(db, "certificate-refusals.db"));
        const QString path = db.path();
        db.close();
        const QString file = test::TempPath("refused.pdf");
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(RunReportCommand(
                     QStringList{"vaccination-certificate"} + options + QStringList{"--database", path, "--pdf", file},
                     o, e),
                 code);
        e.flush();
        QVERIFY2(err.contains(message), qPrintable(err));
        // A refused command leaves no PDF behind.
        QVERIFY(!QFileInfo::exists(file));
    }
};

AVOLA_TEST_MAIN(TestCertificate)
#include "tst_certificate.moc"

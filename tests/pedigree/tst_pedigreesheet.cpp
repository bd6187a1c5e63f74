// The printed pedigree sheet: its fixed geometry on the recording surface (title, the pigeon's
// badge, the father's box and text lines, a generation-4 box, a bracket, the sex symbols, the
// lines each generation shows, the bottom-text frame), pictures matched on the whole badge,
// the colours and the address block; once as a real PDF read back; avola report pedigree.
#include "PdfText.h"
#include "PedigreeFixture.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/shell/ReportCommand.h"
#include "pedigree/core/AncestorTexts.h"
#include "pedigree/core/PedigreeSheet.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/core/RecordingSurface.h"

#include <QDir>
#include <QImage>
#include <QTextStream>

using namespace avola;
using namespace avola::pedigreesheet;
using test::B;

namespace {

bool near(double a, double b, double tolerance = 0.01)
{
    return qAbs(a - b) < tolerance;
}

QString n(double v)
{
    return QString::number(v, 'f', 3);
}

// The slot's badge in the fixture: BE, a year by generation, a number by slot.
Badge ancestor(int slot)
{
    return B("BE", QString::number(20 - 2 * SlotInfo(slot).generation), QString::number(3000 + slot));
}

AncestorTextLines lines(const QString& prefix, int count)
{
    AncestorTextLines l;
    for (int i = 0; i < count; ++i) l[size_t(i)] = QString("%1 line %2").arg(prefix).arg(i + 1);
    return l;
}

const QString kLongText =
    "This pigeon comes from the best line of the loft and its brothers and sisters won prizes from Noyon to "
    "Barcelona. " +
    QString("Every youngster of this couple is raced on the middle distance first. ").repeated(30) + "LASTWORD";

}  // namespace

class TestPedigreeSheet : public QObject {
    Q_OBJECT
    Database db{"sheet"};
    int pigeon = 0, bare = 0;
    QString pictures;
    ConfigRecord config;

private slots:
    void initTestCase()
    {
        QVERIFY2(test::OpenNewCentre(db, "sheet.db"), qPrintable(db.lastError()));
        QVERIFY(test::AddHousing(db, "A01"));
        pigeon = test::AddPigeon(db, {.land = "BE", .jaar = "22", .ring = "1007", .sex = 2, .colour = 2});
        bare = test::AddPigeon(db, {.land = "NL", .jaar = "23", .ring = "77", .sex = 1, .colour = 1});
        QVERIFY(
            db.exec("UPDATE Duiven SET StamboomTekst = :t WHERE IDDuif = :id", {{":t", kLongText}, {":id", pigeon}}));
        for (int i = 0; i < kPairCount; ++i) {
            const int p = test::AddPair(db, ancestor(2 * i), ancestor(2 * i + 1));
            QVERIFY(test::SetPointers(db, pigeon, {{PairCode(i), p}}));
        }
        QVERIFY(StoreAncestorText(db, B("BE", "22", "1007"), lines("Own", 8)) > 0);
        QVERIFY(StoreAncestorText(db, ancestor(0), lines("Father", 8)) > 0);
        QVERIFY(StoreAncestorText(db, ancestor(3), lines("Grandmother", 8)) > 0);
        QVERIFY(StoreAncestorText(db, ancestor(9), lines("Gen3", 5)) > 0);
        QVERIFY(StoreAncestorText(db, ancestor(23), lines("Gen4", 3)) > 0);

        // Pictures: the pigeon's, the father's, and one of the mother's namesake (another year).
        pictures = test::TempPath("pictures") + "/";
        QDir().mkpath(pictures);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        int idFoto = 0;
        for (const auto& [badge, file] : {std::pair{B("BE", "22", "1007"), QString("00000001.png")},
                                          std::pair{ancestor(0), QString("00000002.png")},
                                          std::pair{B("BE", "17", ancestor(1).ring), QString("00000003.png")}}) {
            QVERIFY(image.save(pictures + file));
            QVERIFY(
                db.exec("INSERT INTO Foto (IDFoto, Landcode, Jaar, RingCode, FotoFile) VALUES (:id, :l, :j, :r, :f)",
                        {{":id", ++idFoto}, {":l", badge.land}, {":j", badge.jaar}, {":r", badge.ring}, {":f", file}}));
        }
        config.CompanyName = "AVOLA CENTRE HALLE";
        config.AddressLine[0] = "Kerkstraat 1";
        config.HeaderFontName = "Arial";
        config.HeaderFontSize = 10;
        config.PedigreeColours = {BgrOf(Qt::blue), BgrOf(Qt::red), BgrOf(QColor(200, 220, 255)),
                                  BgrOf(QColor(255, 200, 220))};
    }

    void titleAndThePigeon()
    {
        RecordingSurface s;
        QString error;
        // Prints with pictures on, the address block off and quality -3, so the check below shows
        // the quality reaches the surface unchanged.
        QVERIFY(PrintPedigreeSheet(s, db, pigeon, config, pictures, true, false, -3, error));
        QCOMPARE(s.pageCount(), 1);
        QCOMPARE(s.printQuality(), -3);
        QCOMPARE(s.orientation(), int(Portrait));
        const PrintedItem* title = s.findText("PEDIGREE");
        QVERIFY(title);
        QCOMPARE(title->align, 2);
        // Align 2 with an anchor of 105 centres the title on the middle of the 210-wide page.
        QVERIFY(near(title->anchorX, 105));
        QVERIFY(near(title->y, TitleY));
        QCOMPARE(title->font, (FontSpec{"Arial", 12}));

        const PrintedItem* badge = s.findText("BE22 1007");
        QVERIFY(badge);
        QVERIFY(near(badge->anchorX, 105) && near(badge->y, 20));
        QCOMPARE(badge->font, (FontSpec{"Tahoma", 11, true}));
        QVERIFY(near(s.findText("Female")->y, 25));
        QVERIFY(near(s.findText("Blue chequer")->y, 30));
        QVERIFY(near(s.findText("Own line 1")->y, 34));
        QCOMPARE(s.findText("Own line 1")->font, (FontSpec{"Arial", 10}));
        QVERIFY(near(s.findText("Own line 5")->y, 50));
        QVERIFY(!s.findText("Own line 6"));
        QVERIFY(!s.findTextContaining("AVOLA CENTRE"));  // no address block asked
    }

    void fatherAndGenerations()
    {
        RecordingSurface s;
        // This overload takes an already loaded sheet and resolved colours; its result is not
        // checked here.
        PrintPedigreeSheet(s, *LoadPedigreeSheet(db, pigeon, pictures), EffectivePedigreeColours(config), config, true,
                           false, 0);
        const PrintedItem* father = s.findText(SheetBadgeText(ancestor(0)));
        QVERIFY(father);
        // The father's badge is anchored at 30, the middle of his 10 to 50 box, and sits at 74,
        // above the box's top edge at 80.
        QVERIFY2(near(father->anchorX, 30) && near(father->y, 74), qPrintable(n(father->anchorX) + " " + n(father->y)));
        QCOMPARE(father->font, (FontSpec{"Arial", 11, true}));
        for (int i = 1; i <= 8; ++i) {
            const PrintedItem* line = s.findText(QString("Father line %1").arg(i));
            QVERIFY2(line && near(line->y, 122 + (i - 1) * 3.5), qPrintable(QString::number(i)));
            QVERIFY(near(line->anchorX, 30));
            QCOMPARE(line->font, (FontSpec{"Arial", 8}));
        }
        // Generation 2: eight lines from the badge + 4; generation 3: three; generation 4: one.
        QVERIFY(near(s.findText(SheetBadgeText(ancestor(3)))->y, 103));
        QVERIFY(near(s.findText("Grandmother line 8")->y, 103 + 4 + 7 * 3.5));
        QCOMPARE(s.findText("Grandmother line 1")->font, (FontSpec{"Arial", 7}));
        QVERIFY(near(s.findText("Gen3 line 3")->y, 123 + 4 + 2 * 3.5));
        QVERIFY(near(s.findText("Gen3 line 3")->anchorX, 121));
        QVERIFY(!s.findText("Gen3 line 4"));
        const PrintedItem* gen4 = s.findText(SheetBadgeText(ancestor(23)));
        // The generation-4 badge prints inside its own box (161 to 168 high), not above it as in
        // the earlier generations.
        QVERIFY(gen4 && near(gen4->y, 161.5) && near(gen4->anchorX, 165));
        QCOMPARE(gen4->font, (FontSpec{"Arial", 8, true}));
        // The single generation-4 line sits 3 below that badge: 161.5 + 3 = 164.5.
        QVERIFY(near(s.findText("Gen4 line 1")->y, 164.5));
        QVERIFY(!s.findText("Gen4 line 2"));
    }

    void boxesBracketsAndSymbols()
    {
        RecordingSurface s;
        PrintPedigreeSheet(s, *LoadPedigreeSheet(db, pigeon, pictures), EffectivePedigreeColours(config), config, true,
                           false, 0);
        const QList<PrintedItem> boxes = s.ofKind(PrintedItem::Kind::Box);
        // Each slot gets exactly one box, whether or not it holds a pigeon.
        QCOMPARE(boxes.size(), kSlotCount);
        // Looks a box up by its top-left corner; it returns null when no box starts there.
        const auto boxAt = [&](double x, double y) -> const PrintedItem* {
            for (const PrintedItem& b : boxes)
                if (near(b.x, x) && near(b.y, y)) return &b;
            return nullptr;
        };
        // The father's box frames his picture: outlined, not filled.
        const PrintedItem* father = boxAt(10, 80);
        QVERIFY(father);
        // The father's box is 40 by 40, the square his picture is inset into in
        // picturesMatchTheWholeBadge.
        QVERIFY(near(father->x2, 50) && near(father->y2, 120));
        QCOMPARE(father->lineWidth, BoxLineWidth);
        QCOMPARE(father->colour, QColor(Qt::blue));
        QCOMPARE(father->fillStyle, int(FillTransparent));
        // The box at 10,170 takes the second outline colour, red, where the father's takes the
        // first, blue.
        QCOMPARE(boxAt(10, 170)->colour, QColor(Qt::red));
        // Slot 23 (45_2): a filled hen's box of generation 4.
        const PrintedItem* gen4 = boxAt(146, 161);
        QVERIFY(gen4);
        QVERIFY(near(gen4->x2, 186) && near(gen4->y2, 168));
        QCOMPARE(gen4->fillStyle, int(FillSolid));
        QCOMPARE(gen4->fillColour, QColor(255, 200, 220));
        QCOMPARE(gen4->colour, QColor(Qt::red));
        // The box at 56,62 is filled with the third configured colour, while the hen's box above
        // uses the fourth.
        QCOMPARE(boxAt(56, 62)->fillColour, QColor(200, 220, 255));

        // The father's bracket: out of his box at mid-height, up and down to his parents' boxes.
        const QList<PrintedItem> lines = s.ofKind(PrintedItem::Kind::Line);
        // Matches a line by its start and end points, its width and black colour, so the direction
        // it was drawn in matters.
        const auto hasLine = [&](double x1, double y1, double x2, double y2, int width) {
            for (const PrintedItem& l : lines)
                if (near(l.x, x1) && near(l.y, y1) && near(l.x2, x2) && near(l.y2, y2) && l.lineWidth == width &&
                    l.colour == QColor(Qt::black))
                    return true;
            return false;
        };
        // The bracket leaves the father's box at mid-height, (80 + 120) / 2 = 100, steps 3 right,
        // runs from 80 to 120 and turns right to 56 at each end.
        QVERIFY(hasLine(50, 100, 53, 100, 3));
        QVERIFY(hasLine(53, 80, 53, 120, 3));
        QVERIFY(hasLine(53, 80, 56, 80, 3));
        QVERIFY(hasLine(53, 120, 56, 120, 3));
        // Slot 13's bracket into 28 and 29 (2 mm out of generation 3).
        QVERIFY(hasLine(141, 220, 143, 220, 3));
        QVERIFY(hasLine(143, 215.5, 143, 224.5, 3));

        const QList<PrintedItem> circles = s.ofKind(PrintedItem::Kind::Circle);
        // There is one sex symbol per slot. Generation 4 uses a smaller circle (radius 0.96
        // against 1.2) and a thinner pen (5 against 6).
        QCOMPARE(circles.size(), kSlotCount);
        QVERIFY(near(circles[0].x, 11) && near(circles[0].y, 76) && near(circles[0].radius, 1.2));
        QCOMPARE(circles[0].lineWidth, 6);
        QVERIFY(near(circles[29].x, 148) && near(circles[29].y, 223) && near(circles[29].radius, 0.96));
        QCOMPARE(circles[29].lineWidth, 5);
        // The cock's arrow runs from the circle's centre 1.8 up and to the right, that is 1.5
        // times the 1.2 radius.
        QVERIFY(hasLine(11, 76, 12.8, 74.2, 6));  // the cock's arrow
        QVERIFY(hasLine(11, 165, 11, 168, 6));    // the hen's cross
        // After drawing, the surface is left with pen width 1 and a transparent fill, so later
        // output starts from that state.
        QCOMPARE(s.lineWidth(), 1);
        QCOMPARE(s.fillStyle(), int(FillTransparent));
    }

    void bottomTextStaysInItsFrame()
    {
        RecordingSurface s;
        PrintPedigreeSheet(s, *LoadPedigreeSheet(db, pigeon, pictures), EffectivePedigreeColours(config), config, true,
                           false, 0);
        double lowest = 0;
        int words = 0;
        // Only the bottom text uses Tahoma 9, so this loop picks out just its words.
        for (const PrintedItem& t : s.texts())
            if (t.font == FontSpec{"Tahoma", 9}) {
                ++words;
                // Every word must lie between BottomLeft and the page width less
                // BottomRightFromEdge, with a 0.01 margin for rounding.
                QVERIFY2(t.x >= BottomLeft - 0.01 && t.right() <= 210 - BottomRightFromEdge + 0.01, qPrintable(t.text));
                QVERIFY(t.y >= BottomTop - 0.01);
                lowest = qMax(lowest, t.y);
            }
        QVERIFY(words > 50);
        // The text flow stops once a line has passed the frame's bottom, so the last line starts
        // at most one line below it.
        const double line = MeasureText(FontSpec{"Tahoma", 9}, "Wy").height();
        QVERIFY2(lowest > 297 - BottomFromEdge - line, qPrintable(n(lowest)));
        QVERIFY2(lowest <= 297 - BottomFromEdge + line, qPrintable(n(lowest)));
        // Words are printed as separate items that keep their trailing space, hence "This " and
        // not "This".
        QVERIFY(s.findText("This "));
        QVERIFY(!s.findTextContaining("LASTWORD"));  // what does not fit is left out
    }

    void picturesMatchTheWholeBadge()
    {
        RecordingSurface s;
        PrintPedigreeSheet(s, *LoadPedigreeSheet(db, pigeon, pictures), EffectivePedigreeColours(config), config, true,
                           false, 0);
        const QList<PrintedItem> drawn = s.ofKind(PrintedItem::Kind::Picture);
        // Only the pigeon's and the father's pictures print. The third picture shares the mother's
        // ring but carries another year, so it matches no slot.
        QCOMPARE(drawn.size(), 2);  // the mother's namesake of another year prints nothing
        // The pigeon's own picture sits top right: x = 210 − 49.9 = 160.1, inset 0.1 into a
        // 40-wide square, so it is 39.8 across.
        QVERIFY(near(drawn[0].x, 210 - 49.9) && near(drawn[0].y, 10.1) && near(drawn[0].width, 39.8) &&
                near(drawn[0].height, 39.8));
        QVERIFY(drawn[0].file.endsWith("00000001.png"));
        // The father's picture is inset 0.1 into his box at 10,80.
        QVERIFY(near(drawn[1].x, 10.1) && near(drawn[1].y, 80.1));
        QVERIFY(drawn[1].file.endsWith("00000002.png"));

        RecordingSurface without;
        // With the pictures flag false, no picture items are drawn at all.
        PrintPedigreeSheet(without, *LoadPedigreeSheet(db, pigeon, pictures), EffectivePedigreeColours(config), config,
                           false, false, 0);
        QVERIFY(without.ofKind(PrintedItem::Kind::Picture).isEmpty());
    }

    // A pigeon without any pedigree prints the whole frame with empty boxes.
    void emptyPedigreeAndAddressBlock()
    {
        RecordingSurface s;
        QString error;
        // The bare pigeon prints with the address block switched on.
        QVERIFY(PrintPedigreeSheet(s, db, bare, config, pictures, true, true, 0, error));
        QCOMPARE(s.ofKind(PrintedItem::Kind::Box).size(), kSlotCount);
        // Each empty slot still writes a single space, so the count of " " texts equals the slot
        // count.
        QCOMPARE(s.findTexts(" ").size(), kSlotCount);
        QVERIFY(s.findText("NL23 77"));
        const PrintedItem* company = s.findText("AVOLA CENTRE HALLE");
        // The address block starts at 15,15 in bold, and the next address line follows 4 lower at
        // 19.
        QVERIFY(company && near(company->x, 15) && near(company->y, 15) && company->font.bold);
        QVERIFY(near(s.findText("Kerkstraat 1")->y, 19));

        RecordingSurface none;
        // An unknown pigeon key makes the call return false with the key in the error message, and
        // no page is started.
        QVERIFY(!PrintPedigreeSheet(none, db, 999999, config, pictures, true, true, 0, error));
        QVERIFY(error.contains("999999"));
        QCOMPARE(none.pageCount(), 0);
    }

    void aRecordWithoutColoursPrintsReadableBoxes()
    {
        RecordingSurface s;
        QString error;
        // An empty ConfigRecord has no pedigree colours, so the sheet falls back to
        // DefaultPedigreeColours.
        QVERIFY(PrintPedigreeSheet(s, db, pigeon, ConfigRecord(), pictures, false, false, 0, error));
        const PrintedItem box = s.ofKind(PrintedItem::Kind::Box).at(2);
        QCOMPARE(box.fillColour, ColourFromBgr(DefaultPedigreeColours()[MaleFill]));
        // On Qt's 0 to 255 lightness scale, a value above 200 keeps the default fill pale enough
        // for text printed over it.
        QVERIFY(box.fillColour.lightness() > 200);
    }

    void realPdf()
    {
        const QString file = test::TempPath("pedigree.pdf");
        auto surface = QtPrintSurface::toPdfFile(file, "Pedigree");
        QString error;
        // The PDF only becomes readable after endDocument, and only then is it parsed back into
        // words with their extents.
        QVERIFY(PrintPedigreeSheet(*surface, db, pigeon, config, pictures, true, true, 0, error));
        QVERIFY(surface->endDocument());
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageWidths.size(), 1);
        const test::PdfWord* title = pdf.find("PEDIGREE");
        QVERIFY(title);
        // Text positions read back from the PDF are less exact, so a 0.3 tolerance is used.
        QVERIFY2(near((title->xMin + title->xMax) / 2, 105, 0.3), qPrintable(n(title->xMin)));
        // The father's badge, two words centred on 30 mm, above his box.
        const QString badge = SheetBadgeText(ancestor(0));
        // The badge text splits at its space into two words. The second part is looked up
        // directly; the first is matched on the same text line (yMin within 0.1) so that a
        // different word with the same text elsewhere on the page is not picked.
        const test::PdfWord* second = pdf.find(badge.section(' ', 1, 1));
        QVERIFY(second);
        const test::PdfWord* first = nullptr;
        for (const test::PdfWord& w : pdf.words)
            if (w.text == badge.section(' ', 0, 0) && near(w.yMin, second->yMin, 0.1)) first = &w;
        QVERIFY(first);
        // The midpoint of the two words together must fall on 30, the middle of the father's box.
        QVERIFY2(near((first->xMin + second->xMax) / 2, 30, 0.3), qPrintable(n(first->xMin) + " " + n(second->xMax)));
        // The badge lies between 70 and 80, above the box's top edge at 80.
        QVERIFY(first->yMax < 80 && first->yMin > 70);
        const test::PdfWord* gen4 = pdf.find(ancestor(23).ring);
        QVERIFY(gen4 && gen4->yMin > 161 && gen4->yMax < 168);
        // The address block was requested, so the company name must appear.
        QVERIFY(pdf.find("CENTRE"));
    }

    void commandLine()
    {
        const QString file = test::TempPath("pedigree-cli.pdf");
        QString out, err;
        QTextStream o(&out), e(&err);
        const int code = RunReportCommand({"pedigree", "--no-pictures", "--pigeon", QString::number(pigeon),
                                           "--no-address", "--database", db.path(), "--pdf", file},
                                          o, e);
        // QTextStream buffers its output, so it is flushed before err is read.
        e.flush();
        QVERIFY2(code == 0, qPrintable(err));
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        // With --no-pictures and --no-address, the PDF must still hold the pigeon's badge and the
        // father's text lines.
        QVERIFY(pdf.find("BE22"));
        QVERIFY(pdf.find("Father"));
    }

    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Exit code 1 marks a pigeon that is unknown or not a number; code 2 marks a malformed
        // command line.
        QTest::newRow("no such pigeon") << QStringList({"--pigeon", "999999"}) << 1 << "999999";
        QTest::newRow("not a number") << QStringList({"--pigeon", "BE22"}) << 1 << "whole number";
        QTest::newRow("no pigeon given") << QStringList({"--no-pictures"}) << 2 << "--pigeon ID is required";
        QTest::newRow("a switch with a value")
            << QStringList({"--pigeon", "1", "--no-address=yes"}) << 2 << "--no-address takes no value";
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
                     QStringList{"pedigree"} + options + QStringList{"--database", db.path(), "--pdf", file}, o, e),
                 code);
        e.flush();
        QVERIFY2(err.contains(message), qPrintable(err));
        // A refused command must leave no PDF file behind.
        QVERIFY(!QFileInfo::exists(file));
    }
};

AVOLA_TEST_MAIN(TestPedigreeSheet)
#include "tst_pedigreesheet.moc"

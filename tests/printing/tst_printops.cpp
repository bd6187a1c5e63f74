// The drawing operations every report relies on, checked on the recording surface: texts at
// their millimetres with their alignment, fitted texts, flowing paragraphs, the address block
// and the number reader for typed lengths.
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "printing/core/PrintText.h"
#include "printing/core/RecordingSurface.h"

using namespace avola;

namespace {
constexpr double eps = 1e-6;
const QString arial = QStringLiteral("Arial");
}  // namespace

class TestPrintOps : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs an alignment code with the x passed to PrintText and names the edge of the
    // recorded text that must land on that x. Code 1 takes x as the right margin, so its right
    // edge must sit at 200. Code 2 centres on x: a 60 mm wide text at x 105 starts at 75. Code 5
    // is none of 0, 1 or 2, and the text is expected at x 0 whatever x was passed, here 80.
    void printTextAlignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("edge");  // which edge of the text lands on x
        QTest::newRow("0 starts at x") << 0 << 15.0 << "left";
        QTest::newRow("1 ends at the right margin") << 1 << 200.0 << "right";
        QTest::newRow("2 centred on x") << 2 << 105.0 << "centre";
        QTest::newRow("other value: at the left edge") << 5 << 80.0 << "page edge";
    }
    void printTextAlignment()
    {
        QFETCH(int, align);
        QFETCH(double, x);
        QFETCH(QString, edge);
        RecordingSurface s;
        // After the text come three flags, then the size, the font name, the alignment code and
        // the line-end flag; the font checks below show the first two flags as bold and underline
        // and the third as italic.
        PrintText(s, x, 40, "Race result list", true, true, false, 12, "Tahoma", align, false, Qt::blue);
        const PrintedItem* t = s.findText("Race result list");
        QVERIFY(t);
        QVERIFY(t->width > 20);
        QCOMPARE(t->y, 40.0);
        // Only the branch whose edge name matches the row runs. A right or centre alignment is
        // derived from the measured width, so those positions are compared within eps rather than
        // exactly.
        if (edge == "left") QVERIFY(qAbs(t->x - x) < eps);
        if (edge == "right") QVERIFY2(qAbs(t->right() - x) < eps, qPrintable(QString::number(t->right())));
        if (edge == "centre") QVERIFY(qAbs(t->x + t->width / 2 - x) < eps);
        if (edge == "page edge") QCOMPARE(t->x, 0.0);
        QCOMPARE(t->font.name, QString("Tahoma"));
        QCOMPARE(t->font.size, 12.0);
        QVERIFY(t->font.bold && t->font.underline && !t->font.italic);
        // The call passes no background option, yet the recorded text must be transparent.
        QVERIFY(t->transparent);
        QCOMPARE(t->colour, QColor(Qt::blue));
        // A fresh RecordingSurface is on page 1 before anything is drawn, as pagesAndShapes also
        // checks.
        QCOMPARE(t->page, 1);
    }

    // The last flag of PrintText decides where the surface's current position goes after the text.
    // The next output is placed from that position.
    void printTextEndLine()
    {
        RecordingSurface s;
        PrintText(s, 30, 50, "Speed", false, false, false, 9, arial, 0, false);
        const PrintedItem first = *s.findText("Speed");
        // Without a line end the position stays behind the text, on the same line.
        QVERIFY(qAbs(s.currentX() - first.right()) < eps);
        QCOMPARE(s.currentY(), 50.0);
        s.print(" 1234.56", false);
        const PrintedItem* next = s.findText(" 1234.56");
        QVERIFY(next && qAbs(next->x - first.right()) < eps && next->y == 50.0);
        // With a line end: the left edge of the next line.
        PrintText(s, 30, 60, "Coefficient", false, false, false, 9, arial, 0, true);
        const PrintedItem* c = s.findText("Coefficient");
        QCOMPARE(s.currentX(), 0.0);
        // After a line end, y moves down by exactly the height of the text just printed. For
        // example, a 4 mm tall text at y 60 leaves the current y at 64.
        QVERIFY(qAbs(s.currentY() - (60 + c->height)) < eps);
    }

    // FitText returns the text unchanged when it already fits. A width narrower than one
    // character, or zero, gives an empty string rather than a partial letter, and empty text stays
    // empty.
    void fitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("already narrow enough") << "Brussel" << 40.0 << "Brussel";
        QTest::newRow("width smaller than one character") << "Brussel" << 0.5 << "";
        QTest::newRow("zero width") << "Brussel" << 0.0 << "";
        QTest::newRow("empty text") << "" << 10.0 << "";
    }
    void fitText()
    {
        QFETCH(QString, text);
        QFETCH(double, maxWidth);
        QFETCH(QString, expected);
        RecordingSurface s;
        // The argument order is font name, size, three flags and the text. The second flag comes
        // back as bold on the surface.
        QCOMPARE(FitText(s, "Tahoma", 9, false, true, false, text, maxWidth), expected);
        // The font stays set on the surface.
        QCOMPARE(s.font().name, QString("Tahoma"));
        QVERIFY(s.font().bold);
        QCOMPARE(s.font().size, 9.0);
    }

    // The column is made 0.01 mm wider than the first 18 characters. FitText must keep exactly
    // those 18, because adding one more would overflow. The cut adds nothing to mark it.
    void fitTextCutsToTheColumn()
    {
        RecordingSurface s;
        const QString name = "Vanderstraeten-Verhoeven Marc";
        // The surface is set to the same plain Arial 9 that FitText is given, so textWidth
        // measures the strings as FitText does.
        s.setFont({"Arial", 9, false, false, false});
        const double column = s.textWidth("Vanderstraeten-Ver") + 0.01;
        const QString fitted = FitText(s, "Arial", 9, false, false, false, name, column);
        QCOMPARE(fitted, QString("Vanderstraeten-Ver"));
        QVERIFY(s.textWidth(fitted) <= column);
        QVERIFY(s.textWidth(name.left(fitted.size() + 1)) > column);
    }

    // With the page turned to landscape, the right edge moves from 200 to 287 mm, which is 87 mm
    // further out. The left edge stays at 15 mm.
    void addressBlock_data()
    {
        QTest::addColumn<bool>("leftSide");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<double>("edge");  // x of the left edge (left side) or the right edge
        QTest::newRow("left side") << true << int(Portrait) << 15.0;
        QTest::newRow("right side, portrait") << false << int(Portrait) << 200.0;
        QTest::newRow("right side, landscape") << false << int(Landscape) << 287.0;
    }
    void addressBlock()
    {
        QFETCH(bool, leftSide);
        QFETCH(int, orientation);
        QFETCH(double, edge);
        ConfigRecord c;
        c.CompanyName = "Duivencentrum De Vlucht";  // line 1
        c.ContactName = "   ";                      // blank: takes no room
        c.AddressLine[2] = "Kerkstraat 12";         // line 5
        c.HeaderFontName = "Tahoma";
        c.HeaderFontSize = 11;
        RecordingSurface s;
        s.setOrientation(orientation);
        PrintAddressBlock(s, c, leftSide);
        const auto texts = s.texts();
        // textStrings lists the recorded texts in the order they were drawn. That order is what
        // lets texts[0] and texts[1] be checked as the company and the street.
        QCOMPARE(s.textStrings(), (QStringList{"Duivencentrum De Vlucht", "Kerkstraat 12"}));
        QCOMPARE(texts[0].y, 15.0);
        QCOMPARE(texts[1].y, 19.0);
        for (const PrintedItem& t : texts) {
            QCOMPARE(t.font.name, QString("Tahoma"));
            QCOMPARE(t.font.size, 11.0);
            QVERIFY(t.font.bold && !t.font.italic && !t.font.underline);
            QCOMPARE(t.colour, QColor(Qt::black));
            // The block records the same alignment codes as PrintText: 0 for the left side and 1
            // for the right side.
            QCOMPARE(t.align, leftSide ? 0 : 1);
            // The left side is checked by the left edge of each text and the right side by its
            // right edge. On failure the right edge is shown.
            QVERIFY2(qAbs((leftSide ? t.x : t.right()) - edge) < eps, qPrintable(QString::number(t.right())));
        }
    }

    // A record with no text in any line draws nothing, not even empty texts.
    void addressBlockOfAnEmptyRecordPrintsNothing()
    {
        RecordingSurface s;
        PrintAddressBlock(s, ConfigRecord{}, true);
        QVERIFY(s.texts().isEmpty());
    }

    // A record with no header font (a new centre's) still prints its lines, at 10 pt.
    void addressBlockWithoutHeaderFont()
    {
        ConfigRecord c;
        c.CompanyName = "Centrum";
        RecordingSurface s;
        PrintAddressBlock(s, c, true);
        const PrintedItem* t = s.findText("Centrum");
        QVERIFY(t);
        QVERIFY(t->width > 5);
        // The recorded height must equal the height MeasureText gives for "Centrum" in Arial 10
        // bold.
        QVERIFY(qAbs(t->height - MeasureText({"Arial", 10, true, false, false}, "Centrum").height()) < eps);
    }

    void wrappedWordWiderThanTheFrame()
    {
        RecordingSurface s;
        // A word without spaces that is wider than the frame cannot wrap at a space. It is cut
        // into pieces, and each piece starts its own line.
        const FrameMM frame{10, 20, 40, 20};  // Top, Left, Right, Bottom: 20 mm wide, 10 mm high
        const QString word = "Vaccinatiecertificaatnummeroverzichtslijstaanvulling";
        // lastY is an out value: the -1 is overwritten with the y of the last line drawn.
        double lastY = -1;
        const QString rest = PrintWrapped(s, word, 12, arial, false, false, false, frame, lastY, Qt::black);
        const auto pieces = s.texts();
        QVERIFY(pieces.size() >= 2);
        QString printed;
        for (int i = 0; i < pieces.size(); ++i) {
            const PrintedItem& p = pieces[i];
            printed += p.text;
            QVERIFY2(p.width < 20, qPrintable(p.text));  // cut narrower than the frame
            QCOMPARE(p.x, 20.0);                         // every piece starts a line
            // Line i sits i line heights under the frame top of 10. The looser tolerance allows
            // for the sums of heights.
            QVERIFY(qAbs(p.y - (10 + i * p.height)) < 1e-4);
        }
        // The word is cut, not lost: what was printed and what came back make the whole.
        QVERIFY(!rest.isEmpty());
        QCOMPARE(printed + rest, word);
        // It stopped once a line was below the frame's bottom.
        QCOMPARE(lastY, pieces.back().y);
        // The piece that starts below the bottom of 20 is still drawn, and printing stops only
        // after it. The piece before it still started within the frame.
        QVERIFY(lastY > frame.Bottom);
        QVERIFY(pieces[pieces.size() - 2].y <= frame.Bottom);
    }

    void wrappedParagraph()
    {
        RecordingSurface s;
        // The frame is 65 mm wide (15 to 80) and 100 mm high from y 100, so the whole sentence
        // fits and nothing comes back.
        const FrameMM frame{100, 15, 80, 200};
        const QString text = "The pigeon was bred in the centre's own loft and flew its first race from Quievrain.";
        double lastY = 0;
        QCOMPARE(PrintWrapped(s, text, 10, "Tahoma", false, false, false, frame, lastY, Qt::black), QString());
        const auto words = s.texts();
        // Each word is recorded as its own text with its trailing space, so joining them gives the
        // sentence back.
        QCOMPARE(s.textStrings().join(QString()), text);
        QCOMPARE(words.first().x, 15.0);
        QCOMPARE(words.first().y, 100.0);
        int lines = 1;
        for (int i = 0; i < words.size(); ++i) {
            QVERIFY(words[i].right() <= 80 + eps);
            // A new line shows as a larger y than the word before it, and every such word must
            // start at the frame's left edge of 15.
            if (i > 0 && words[i].y > words[i - 1].y) {
                ++lines;
                QCOMPARE(words[i].x, 15.0);
            }
        }
        QVERIFY(lines >= 2);
        // lastY ends at the y of the last word drawn.
        QCOMPARE(lastY, words.back().y);
    }

    void wrappedLineBreaks()
    {
        RecordingSurface s;
        // A CR LF pair forces a new line. Trailing empty lines draw nothing and leave no text to
        // return.
        const FrameMM frame{50, 15, 150, 100};
        double lastY = 0;
        QCOMPARE(
            PrintWrapped(s, "Sire\r\nDam of the pair\r\n\r\n", 9, arial, false, false, false, frame, lastY, Qt::black),
            QString());
        // "Sire" has no trailing space because a line break follows it. The other words keep the
        // space that followed them.
        QCOMPARE(s.textStrings(), (QStringList{"Sire", "Dam ", "of ", "the ", "pair"}));
        const PrintedItem* sire = s.findText("Sire");
        const PrintedItem* dam = s.findText("Dam ");
        QCOMPARE(sire->y, 50.0);
        QCOMPARE(dam->x, 15.0);
        QVERIFY(qAbs(dam->y - (50 + sire->height)) < 1e-4);
    }

    void wrappedEmptyText()
    {
        RecordingSurface s;
        double lastY = 0;
        QCOMPARE(PrintWrapped(s, "\r\n", 9, arial, false, false, false, FrameMM{40, 15, 100, 80}, lastY, Qt::black),
                 QString());
        QVERIFY(s.texts().isEmpty());
        // Nothing is drawn, yet lastY is set to the frame top of 40 rather than staying at 0.
        QCOMPARE(lastY, 40.0);
    }

    // A frame narrower than one letter still moves on: a letter a line until the bottom.
    void wrappedFrameNarrowerThanALetter()
    {
        RecordingSurface s;
        double lastY = 0;
        // The frame is 1 mm wide (x 10 to 11) and runs from y 10 to 20. Each W is drawn alone even
        // though it overflows, which prevents the loop from standing still.
        const QString rest = PrintWrapped(s, "WWWWWWWWWWWWWWWWWWWW", 10, arial, false, false, false,
                                          FrameMM{10, 10, 11, 20}, lastY, Qt::black);
        QVERIFY(!s.texts().isEmpty());
        for (const PrintedItem& t : s.texts()) QCOMPARE(t.text, QString("W"));
        // Every W is either drawn or returned: drawn plus returned always makes the 20 letters.
        QCOMPARE(rest.size() + s.texts().size(), 20);
        QVERIFY(lastY > 20);
    }

    // The separator names the decimal character. Under a comma, the point acts as a thousands
    // mark, so "1.234,5" reads 1234.5. Anything unreadable gives 0: null, empty, the separator
    // alone, letters, a comma when the point is the separator, and "12;5" under ';'. Surrounding
    // spaces are ignored, and a value that is already a number passes through.
    void textToNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<double>("expected");
        QTest::newRow("null") << QVariant() << QChar(',') << 0.0;
        QTest::newRow("empty") << QVariant("") << QChar(',') << 0.0;
        QTest::newRow("the comma alone") << QVariant(",") << QChar(',') << 0.0;
        QTest::newRow("the point alone") << QVariant(".") << QChar('.') << 0.0;
        QTest::newRow("comma decimal") << QVariant("12,5") << QChar(',') << 12.5;
        QTest::newRow("comma with thousands") << QVariant("1.234,5") << QChar(',') << 1234.5;
        QTest::newRow("point decimal") << QVariant("99.1") << QChar('.') << 99.1;
        QTest::newRow("spaces around") << QVariant(" 7 ") << QChar('.') << 7.0;
        QTest::newRow("negative") << QVariant("-2,25") << QChar(',') << -2.25;
        QTest::newRow("not a number") << QVariant("abc") << QChar(',') << 0.0;
        QTest::newRow("comma under a point separator") << QVariant("12,5") << QChar('.') << 0.0;
        QTest::newRow("another separator") << QVariant("12;5") << QChar(';') << 0.0;
        QTest::newRow("a number value") << QVariant(38.1) << QChar('.') << 38.1;
    }
    void textToNumber()
    {
        QFETCH(QVariant, value);
        QFETCH(QChar, separator);
        QFETCH(double, expected);
        // QCOMPARE on doubles compares fuzzily, so 99.1 and 38.1 need not match bit for bit.
        QCOMPARE(TextToNumber(value, separator), expected);
    }

    void pagesAndShapes()
    {
        RecordingSurface s;
        QCOMPARE(s.page(), 1);
        // The page count stays 0 until endDocument, even while page 1 is being drawn on.
        QCOMPARE(s.pageCount(), 0);
        s.setLineWidth(3);
        s.line(15, 15, 200, 15);
        // Drawing a line moves the current position to the line's end point.
        QCOMPARE(s.currentX(), 200.0);
        s.setFillStyle(FillSolid);
        s.setFillColour(Qt::yellow);
        // The fill style and fill colour set beforehand apply to the box. The colour argument is
        // recorded as the box's own colour, separate from the fill colour.
        s.box(10, 62, 50, 102, Qt::red);
        s.newPage();
        QCOMPARE(s.page(), 2);
        s.circle(11, 76, 1.2);
        PrintText(s, 15, 20, "Page 2", false, false, false, 8, arial, 0, false);
        // No file of that name is created by this test, so picture reports failure and records
        // nothing.
        QVERIFY(!s.picture(test::TempPath("missing.jpg"), 10, 80, 40, 40));
        QVERIFY(s.endDocument());
        QCOMPARE(s.pageCount(), 2);

        const auto lines = s.ofKind(PrintedItem::Kind::Line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].lineWidth, 3);
        // The second argument of ofKind limits the result to one page, so the box is found on page
        // 1 and the circle on page 2.
        const auto boxes = s.ofKind(PrintedItem::Kind::Box, 1);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].fillColour, QColor(Qt::yellow));
        QCOMPARE(boxes[0].fillStyle, int(FillSolid));
        QCOMPARE(boxes[0].colour, QColor(Qt::red));
        QCOMPARE(s.ofKind(PrintedItem::Kind::Circle, 2).size(), 1);
        QCOMPARE(s.ofKind(PrintedItem::Kind::Circle, 2)[0].radius, 1.2);
        QCOMPARE(s.findText("Page 2")->page, 2);
        QVERIFY(s.ofKind(PrintedItem::Kind::Picture).isEmpty());
    }

    // Colours as the configuration record keeps them: 0x00BBGGRR.
    void coloursFromTheRecord()
    {
        QCOMPARE(ColourFromBgr(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(ColourFromBgr(0xFF0000), QColor(0, 0, 255));
        // The low byte is red: 0x80FF40 gives red 0x40, green 0xFF and blue 0x80.
        QCOMPARE(ColourFromBgr(0x80FF40), QColor(0x40, 0xFF, 0x80));
        QCOMPARE(ColourFromBgr(0), QColor(Qt::black));
    }

    void pictureFillsItsRectangle()
    {
        const QString file = test::TempPath("pigeon.png");
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QVERIFY(img.save(file));
        RecordingSurface s;
        QVERIFY(s.picture(file, 15, 70, 145, 145));
        const auto pics = s.ofKind(PrintedItem::Kind::Picture);
        QCOMPARE(pics.size(), 1);
        QCOMPARE(pics[0].file, file);
        // The picture is recorded at the 145 by 145 rectangle asked for, not in the 30 by 20
        // proportions of the image file.
        QCOMPARE(pics[0].width, 145.0);
        QCOMPARE(pics[0].height, 145.0);
    }
};

AVOLA_TEST_MAIN(TestPrintOps)
#include "tst_printops.moc"

// The printed picture page: the letterhead, the picture as a square and the badge, sex and
// colour beneath it on the recording surface; once as a real PDF read back; and
// avola report picture from the command line.
#include "../pigeons/PigeonFixture.h"
#include "PdfText.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Settings.h"
#include "app/shell/ReportCommand.h"
#include "pictures/core/DemoPictures.h"
#include "pictures/core/PictureFiles.h"
#include "pictures/core/PictureReport.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/core/RecordingSurface.h"

#include <QDir>
#include <QTextStream>

using namespace avola;
using namespace avola::picturepage;

namespace {

bool near(double a, double b, double within = 0.01)
{
    // Positions are doubles, so they are compared within a tolerance (default 0.01) instead of
    // exactly.
    return qAbs(a - b) < within;
}

ConfigRecord letterhead()
{
    ConfigRecord r;
    r.CompanyName = "Duivencentrum De Vlucht";
    r.AddressLine[0] = "Kerkstraat 12";
    return r;
}

}  // namespace

class TestPictureReport : public QObject {
    Q_OBJECT
    Database db{"picturereport"};
    QString m_folder;
    QString m_file;
    // The badge stored here is the same one the demo picture below is drawn for.
    const PicturePigeon m_pigeon{7, "Peeters Jan", "Male", "Blue", "2023-04-01", {"BE", "23", "1234567"}};

private slots:
    void initTestCase()
    {
        QVERIFY2(test::OpenNewCentre(db, "picturereport.db"), qPrintable(db.lastError()));
        m_folder = test::TempPath("FOTO");
        QDir().mkpath(m_folder);
        m_file = QDir(m_folder).filePath("00000001.jpg");
        // A demo picture drawn for the badge is saved as a JPG and shared by every test in this
        // class.
        QVERIFY(DrawDemoPigeon({"BE", "23", "1234567"}, 1).save(m_file, "JPG"));
    }

    void pageLayout()
    {
        RecordingSurface s;
        // Quality -3 and colour mode 2 are passed in, and the checks below show both reach the
        // surface unchanged.
        QVERIFY(PrintPicturePage(s, letterhead(), m_file, m_pigeon.badge, &m_pigeon, -3, 2));
        QCOMPARE(s.pageCount(), 1);
        QCOMPARE(s.orientation(), int(Portrait));
        QCOMPARE(s.printQuality(), -3);
        QCOMPARE(s.colourMode(), 2);
        // The layout follows the surface's width w. The picture is a square of side w −
        // SideMargin, and each text line sits a fixed offset below w.
        const double w = s.scaleWidth();

        const PrintedItem* company = s.findText("Duivencentrum De Vlucht");
        QVERIFY(company);
        QCOMPARE(company->x, 15.0);
        QVERIFY(near(company->y, 15));
        QVERIFY(s.findText("Kerkstraat 12"));

        const QList<PrintedItem> pictures = s.ofKind(PrintedItem::Kind::Picture);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures[0].x, PictureX);
        QCOMPARE(pictures[0].y, PictureY);
        QVERIFY(near(pictures[0].width, w - SideMargin));
        QVERIFY(near(pictures[0].height, w - SideMargin));

        const struct {
            QString text;
            double y;
        } lines[] = {{"BE  23-1234567", w + BadgeBelow}, {"Male", w + SexBelow}, {"Blue", w + ColourBelow}};
        for (const auto& line : lines) {
            const PrintedItem* t = s.findText(line.text);
            QVERIFY2(t, qPrintable(line.text));
            // Each line is centred: its left edge plus half its width must equal half the page
            // width.
            QVERIFY(near(t->x + t->width / 2, w / 2));
            QVERIFY(near(t->y, line.y));
            QCOMPARE(t->font, (FontSpec{"Eurostile", 14, true}));
        }
    }

    void aBadgeWithoutAPigeonPrintsOnlyTheBadge()
    {
        RecordingSurface s;
        // With a null pigeon only the badge prints; the sex and colour lines are left out.
        QVERIFY(PrintPicturePage(s, letterhead(), m_file, {"NL", "99", "A"}, nullptr));
        QVERIFY(s.findText("NL  99-A"));
        QVERIFY(!s.findText("Male"));
    }

    void anUnreadableFilePrintsNothing()
    {
        RecordingSurface s;
        // A missing file makes the call return false before anything is drawn, the letterhead
        // included.
        QVERIFY(!PrintPicturePage(s, letterhead(), QDir(m_folder).filePath("missing.jpg"), m_pigeon.badge, &m_pigeon));
        QVERIFY(!s.hasOutput());
    }

    void realPdf()
    {
        const QString pdf = test::TempPath("picture.pdf");
        auto surface = QtPrintSurface::toPdfFile(pdf, "Picture");
        QVERIFY(PrintPicturePage(*surface, letterhead(), m_file, m_pigeon.badge, &m_pigeon));
        QVERIFY(surface->endDocument());
        const test::PdfText text = test::ReadPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.pageWidths.size(), 1);
        const test::PdfWord* badge = text.find("23-1234567");
        QVERIFY(badge);
        // On the PDF page w is 210, so the badge is looked for near 210 + BadgeBelow, with a loose
        // 1.5 tolerance for text read back.
        QVERIFY2(near(badge->yMin, 210 + BadgeBelow, 1.5), qPrintable(QString::number(badge->yMin)));
        const test::PdfWord* colour = text.find("Blue");
        QVERIFY(colour);
        QVERIFY2(near((colour->xMin + colour->xMax) / 2, 105, 0.3), qPrintable(QString::number(colour->xMin)));
        QVERIFY(text.find("Duivencentrum"));
    }

    void commandLine()
    {
        // Points the Foto setting at the test folder before the command runs.
        SettingsStore::setText("Database", "Foto", m_folder);
        const int hok = test::AddHousing(db, "A1");
        const int owner = test::AddClient(db, "Claes", "Marie");
        const int duif = test::AddPigeon(db, {.land = "NL", .jaar = "22", .ring = "4242", .hok = hok, .owner = owner});
        // This pigeon gets no picture attached, so the command must refuse it with "has no
        // picture".
        const int bare = test::AddPigeon(db, {.ring = "999", .hok = hok, .owner = owner});
        QVERIFY(duif && bare);
        PictureStore store(db);
        const qint32 id = store.add({"NL", "22", "4242"});
        // Attaches the demo file to the NL 22 4242 picture row, which matches the pigeon duif.
        QVERIFY(AttachPicture(store, *store.load(id), m_file, m_folder));

        const QString pdf = test::TempPath("picture-cli.pdf");
        QString out, err;
        QTextStream o(&out), e(&err);
        const int code = RunReportCommand(
            {"picture", "--pigeon", QString::number(duif), "--database", db.path(), "--pdf", pdf}, o, e);
        e.flush();
        QVERIFY2(code == 0, qPrintable(err));
        const test::PdfText text = test::ReadPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QVERIFY(text.find("22-4242"));

        const struct {
            QStringList options;
            QString message;
        } refusals[] = {{{"--pigeon", QString::number(bare)}, "has no picture"},
                        {{"--pigeon", "99999"}, "no pigeon with the key 99999"},
                        {{"--pigeon", "BE23"}, "whole number"}};
        for (const auto& r : refusals) {
            QString out2, err2;
            QTextStream o2(&out2), e2(&err2);
            // Each refusal exits with code 1, names its reason on err and writes no PDF.
            QCOMPARE(RunReportCommand(QStringList{"picture"} + r.options +
                                          QStringList{"--database", db.path(), "--pdf", test::TempPath("no.pdf")},
                                      o2, e2),
                     1);
            e2.flush();
            QVERIFY2(err2.contains(r.message), qPrintable(err2));
            QVERIFY(!QFile::exists(test::TempPath("no.pdf")));
        }
    }
};

AVOLA_TEST_MAIN(TestPictureReport)
#include "tst_picturereport.moc"

// What reaches paper: a real PDF written through Qt's printing and read back with pdftotext
// has every text where the recording surface says it is, the report fonts resolve to their
// metric look-alikes, and a document printed on a real CUPS queue comes out.
#include "PdfText.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "printing/core/PrintText.h"
#include "printing/core/Printers.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/core/RecordingSurface.h"
#include "printing/core/ReportFonts.h"

#include <pwd.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFontInfo>
#include <QPrinterInfo>

using namespace avola;

namespace {

// Single words, so that each is one word of pdftotext.
void drawSample(PrintSurface& s)
{
    ConfigRecord c;
    c.CompanyName = "Duivencentrum";
    c.AddressLine[2] = "Kerkstraat";
    c.HeaderFontName = "Tahoma";
    c.HeaderFontSize = 10;
    PrintAddressBlock(s, c, true);
    PrintText(s, 200, 15, "Rechts", false, true, false, 10, "Arial", 1, false);
    PrintText(s, 105, 40, "PEDIGREE", false, false, false, 12, "Arial", 2, false);
    PrintText(s, 15, 60, "Mono", false, false, false, 9, "Courier New", 0, false);
    s.setCurrentX(s.currentX() + 10);
    s.print("Continued", false);  // at the current position, on the same line
    PrintText(s, 15, 70, "Eurostile", false, true, false, 14, "Eurostile", 0, false);
    PrintText(s, 15, 80, "Tahoma", false, false, true, 8, "Tahoma", 0, true);
    PrintText(s, 15, 90, "Unknown", false, false, false, 10, "NoSuchFontAtAll", 0, false);
    PrintText(s, 100, 90, QString(QChar(214)), false, true, false, 11, "Symbol", 0, false);
    s.line(15, 95, 195, 95);
    s.newPage();
    PrintText(s, 105, 287, "Page2", false, false, false, 8, "Arial", 2, false);
}

QString homeOfThisUser()
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath();
}

}  // namespace

class TestPdfOutput : public QObject {
    Q_OBJECT
private slots:
    void reportFontsResolve_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("Tahoma") << "Tahoma"
                                << "Tahoma";
        QTest::newRow("tahoma, any case") << "tahoma"
                                          << "Tahoma";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
        QTest::newRow("Symbol") << "Symbol"
                                << "DejaVu Sans";
        QTest::newRow("Eurostile") << "Eurostile"
                                   << "Liberation Sans";
        QTest::newRow("no name") << ""
                                 << "Liberation Sans";
    }
    void reportFontsResolve()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(QFontInfo(ReportQFont({name, 10, false, false, false})).family(), family);
    }

    // Arial and Courier New widths, from their own tables: the look-alikes must match them
    // (within the printer's pixel, 1/1200 inch, to which each letter's advance is rounded).
    void widthsAreThoseOfTheReportFonts()
    {
        const double pixel = 25.4 / 1200;
        // Arial: H 722, e 556, l 222, l 222, o 556 thousandths of an em; 10 pt.
        const double arial = MeasureText({"Arial", 10, false, false, false}, "Hello").width();
        QVERIFY2(qAbs(arial - 22.78 * 25.4 / 72) < 5 * pixel, qPrintable(QString::number(arial)));
        // Courier New: every character 600 thousandths of an em.
        const double courier = MeasureText({"Courier New", 10, false, false, false}, "ABCDE").width();
        QVERIFY2(qAbs(courier - 30 * 25.4 / 72) < 5 * pixel, qPrintable(QString::number(courier)));
        // Tahoma comes from its look-alike, much narrower than the general fallback.
        const double tahoma = MeasureText({"Tahoma", 10, false, false, false}, "Duivencentrum De Vlucht").width();
        const double dejavu = MeasureText({"DejaVu Sans", 10, false, false, false}, "Duivencentrum De Vlucht").width();
        QVERIFY2(tahoma < dejavu * 0.93, qPrintable(QString("%1 vs %2").arg(tahoma).arg(dejavu)));
    }

    void fontListOffersTheReportFontsFirst()
    {
        RecordingSurface s;
        const QStringList names = s.fontNames();
        QCOMPARE(names.mid(0, 5), (QStringList{"Tahoma", "Arial", "Courier New", "Eurostile", "Symbol"}));
        QVERIFY(names.contains("Liberation Sans"));
        QCOMPARE(names.count("Tahoma"), 1);
    }

    void symbolTick()
    {
        QCOMPARE(DisplayText("Symbol", QString(QChar(214))), QString(QChar(0x221A)));
        QCOMPARE(DisplayText("Arial", QString(QChar(214))), QString(QChar(214)));
        QVERIFY(QFontMetricsF(ReportQFont({"Symbol", 11, true, false, false})).inFont(QChar(0x221A)));
    }

    void pdfMatchesTheRecording()
    {
        const QString file = test::TempPath("sample.pdf");
        RecordingSurface rec;
        drawSample(rec);
        QVERIFY(rec.endDocument());
        auto pdf = QtPrintSurface::toPdfFile(file, "Sample");
        QCOMPARE(pdf->scaleWidth(), 210.0);
        QCOMPARE(pdf->scaleHeight(), 297.0);
        drawSample(*pdf);
        QVERIFY(pdf->endDocument());
        QCOMPARE(pdf->outputFile(), file);

        const test::PdfText read = test::ReadPdfText(file);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.pageWidths.size(), 2);
        QVERIFY(qAbs(read.pageWidths[0] - 210) < 0.2 && qAbs(read.pageHeights[0] - 297) < 0.2);
        const auto texts = rec.texts();
        QCOMPARE(texts.size(), 11);
        for (const PrintedItem& t : texts) {
            const QString shown = DisplayText(t.font.name, t.text);
            const test::PdfWord* w = read.find(shown, t.page);
            QVERIFY2(w, qPrintable("not in the PDF: " + shown + " / " + read.texts().join(' ')));
            const QString where = QString("%1: PDF %2,%3-%4 recorded %5,%6-%7")
                                      .arg(shown)
                                      .arg(w->xMin)
                                      .arg(w->yMin)
                                      .arg(w->xMax)
                                      .arg(t.x)
                                      .arg(t.y)
                                      .arg(t.right());
            QVERIFY2(qAbs(w->xMin - t.x) < 0.05, qPrintable(where));
            // A slanted face is drawn by slanting the upright one; pdftotext then reads its top
            // a little higher, though the line stands where it should.
            QVERIFY2(qAbs(w->yMin - t.y) < (t.font.italic ? 0.12 : 0.05), qPrintable(where));
            QVERIFY2(qAbs(w->xMax - t.right()) < 0.1, qPrintable(where));
        }
        // The points the layouts name: 15 mm, 19 mm, the right margin, the centre.
        QVERIFY(qAbs(read.find("Duivencentrum")->yMin - 15) < 0.05);
        QVERIFY(qAbs(read.find("Kerkstraat")->yMin - 19) < 0.05);
        QVERIFY(qAbs(read.find("Rechts")->xMax - 200) < 0.1);
        const test::PdfWord* title = read.find("PEDIGREE");
        QVERIFY(qAbs((title->xMin + title->xMax) / 2 - 105) < 0.1);
    }

    void landscapePage()
    {
        const QString file = test::TempPath("landscape.pdf");
        auto pdf = QtPrintSurface::toPdfFile(file, "Listing");
        pdf->setOrientation(Landscape);
        QCOMPARE(pdf->scaleWidth(), 297.0);
        QCOMPARE(pdf->scaleHeight(), 210.0);
        PrintText(*pdf, pdf->scaleWidth() - 10, pdf->scaleHeight() - 10, "Footer", false, false, false, 8, "Tahoma", 1,
                  false);
        QVERIFY(pdf->endDocument());
        const test::PdfText read = test::ReadPdfText(file);
        QVERIFY(qAbs(read.pageWidths.value(0) - 297) < 0.2);
        QVERIFY(qAbs(read.find("Footer")->xMax - 287) < 0.1);
        QVERIFY(qAbs(read.find("Footer")->yMin - 200) < 0.05);
    }

    void unwritablePdfFails()
    {
        auto pdf = QtPrintSurface::toPdfFile(test::TempPath("no-such-folder/out.pdf"), "Sample");
        PrintText(*pdf, 15, 15, "Lost", false, false, false, 10, "Arial", 0, false);
        QVERIFY(!pdf->endDocument());
        QVERIFY2(pdf->errorString().contains("out.pdf"), qPrintable(pdf->errorString()));
        QCOMPARE(PrintedFile(*pdf), QString());
    }

    // A printer removed after it was selected: the run fails, it never falls back to another.
    void removedPrinterPrintsNothing()
    {
        auto surface = QtPrintSurface::toPrinter("Removed_Queue", "Race report");
        PrintText(*surface, 15, 15, "Lost", false, false, false, 10, "Arial", 0, false);
        QVERIFY(!surface->endDocument());
        QVERIFY2(surface->errorString().contains("[Removed_Queue]"), qPrintable(surface->errorString()));
    }

    void abortedPdfLeavesNoFile()
    {
        const QString file = test::TempPath("aborted.pdf");
        auto pdf = QtPrintSurface::toPdfFile(file, "Sample");
        PrintText(*pdf, 15, 15, "Half", false, false, false, 10, "Arial", 0, false);
        pdf->abortDocument();
        QVERIFY(!QFileInfo::exists(file));
    }

    // One run through a real CUPS queue (cups-pdf, named "PDF"), chosen by its device name.
    void cupsQueue()
    {
        if (qEnvironmentVariableIsEmpty("AVOLA_TEST_CUPS"))
            QSKIP(
                "AVOLA_TEST_CUPS is not set: no CUPS scheduler with the \"PDF\" queue (scripts/services.sh starts "
                "one)");
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains("PDF"),
                 qPrintable("CUPS lists: " + QPrinterInfo::availablePrinterNames().join(", ")));
        Session s;
        QVERIFY(!SelectPrinter(s, "pdf"));
        QVERIFY(SelectPrinter(s, "PDF"));
        const QString token = QString("avolacups%1").arg(QDateTime::currentMSecsSinceEpoch());
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        auto surface = OpenPrintTarget(s, token);
        QVERIFY(surface);
        surface->setPrintQuality(-4);
        PrintText(*surface, 15, 40, "Kampioen", false, true, false, 12, "Arial", 0, false);
        PrintText(*surface, 195, 60, "Quievrain", false, false, false, 10, "Tahoma", 1, false);
        QVERIFY(surface->endDocument());
        QCOMPARE(PrintedFile(*surface), QString());  // a printer, not a file of ours

        // cups-pdf writes into the job owner's ~/PDF; the job's own title names the file.
        const QDir out(homeOfThisUser() + "/PDF");
        QString produced;
        for (int i = 0; i < 600 && produced.isEmpty(); ++i) {
            const auto files = out.entryInfoList({"*.pdf"}, QDir::Files, QDir::Time);
            for (const QFileInfo& f : files)
                if (f.fileName().contains(token) && f.lastModified() >= started && f.size() > 0)
                    produced = f.filePath();
            if (produced.isEmpty()) QTest::qWait(100);
        }
        QVERIFY2(!produced.isEmpty(), qPrintable("no PDF from the queue in " + out.path()));
        QTest::qWait(200);  // cups-pdf may still be closing the file
        const test::PdfText read = test::ReadPdfText(produced);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        const test::PdfWord* kampioen = read.find("Kampioen");
        QVERIFY2(kampioen, qPrintable(read.texts().join(' ')));
        QVERIFY(read.find("Quievrain"));
        // Millimetres count from the corner of the printer's printable area.
        const QMarginsF margins = QPrinter(QPrinterInfo::printerInfo("PDF"), QPrinter::HighResolution)
                                      .pageLayout()
                                      .margins(QPageLayout::Millimeter);
        QVERIFY2(qAbs(kampioen->xMin - (15 + margins.left())) < 0.5, qPrintable(QString::number(kampioen->xMin)));
        QVERIFY2(qAbs(kampioen->yMin - (40 + margins.top())) < 1.5, qPrintable(QString::number(kampioen->yMin)));
        QFile::remove(produced);
    }
};

AVOLA_TEST_MAIN(TestPdfOutput)
#include "tst_pdfoutput.moc"

// The print preview: the print question's third answer, the same writer drawn onto the
// printer Qt's preview hands over, and printing from the preview, all from the keyboard.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "PdfText.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MessageBox.h"
#include "pigeons/core/HousingListReport.h"
#include "printing/core/Printers.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/screens/PrintRun.h"
#include "printing/screens/frmPrintPreview.h"

#include <QDir>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>

using namespace avola;

namespace {

// The test's init removes this folder before every test, so the count covers only files written by
// the current test.
int pdfCount()
{
    return int(QDir(PdfFolder()).entryList({"*.pdf"}).size());
}

// The housing list of a facility with n pigeons: a real document that runs over pages.
DocumentWriter housingList(int n)
{
    QVector<HousedPigeon> pigeons;
    // The pigeons are numbered 1 to n with rings BE-23-1001 upward. A count of 0 gives a list with
    // no pigeons.
    for (int i = 1; i <= n; ++i)
        pigeons.push_back({i, QString("BE-23-%1").arg(1000 + i), "M", "A", "Blue", QString("Owner %1").arg(i)});
    const Housing facility{1, "A01", "Loft", "1"};
    // The lambda captures the facility and pigeons by value, so it outlives this function and can
    // be run several times: once by the preview, once into a file. It never sets the error and
    // always reports success.
    return [facility, pigeons](PrintSurface& s, int quality, QString&) {
        PrintHousingList(s, facility, pigeons, quality);
        return true;
    };
}

PrintRun housingRun(int n)
{
    PrintRun run;
    run.printer = LogicalPrinter::Lijst;
    run.document = "the housing list";
    run.documentName = "Housing list";
    // RunPrint shows this text when the list printer's device cannot be found, as
    // missingPrinterIsTold checks.
    run.missingPrinter = "The listing printer is not available on the system !";
    run.write = housingList(n);
    return run;
}

// The writer goes straight into a PDF file at quality 0, and the result is read back as words with
// positions. This is the reference that the preview is compared against.
test::PdfText writtenPdf(const DocumentWriter& write, const QString& name)
{
    const QString file = test::TempPath(name);
    auto surface = QtPrintSurface::toPdfFile(file, name);
    QString error;
    write(*surface, 0, error);
    surface->endDocument();
    return test::ReadPdfText(file);
}

}  // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT
    Session session;

private slots:
    // With the list printer pointed at the PDF printer, a print run leaves a file in PdfFolder,
    // which pdfCount can see.
    void initTestCase() { session.printer(LogicalPrinter::Lijst).DeviceName = kAvolaPdfPrinter; }
    void init() { QDir(PdfFolder()).removeRecursively(); }

    void previewShowsTheWritersPages_data()
    {
        QTest::addColumn<int>("pigeons");
        QTest::newRow("one page") << 5;
        // 150 pigeons run over three pages, as previewThenPrint also expects.
        QTest::newRow("three pages") << 150;
    }
    void previewShowsTheWritersPages()
    {
        QFETCH(int, pigeons);
        frmPrintPreview preview(session, kAvolaPdfPrinter, housingList(pigeons), 0);
        QVERIFY(preview.drawn());
        const test::PdfText pdf = writtenPdf(housingList(pigeons), "paper.pdf");
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        // The preview must hold as many pages as the same writer produces on paper, and it opens
        // on the first page.
        QCOMPARE(preview.pageCount(), int(pdf.pageWidths.size()));
        QCOMPARE(preview.currentPage(), 1);
    }

    // What the preview asks its printer to draw, caught in a PDF: the same words at the same
    // places as the document written straight into a file.
    void previewDrawsWhatPaperGets()
    {
        frmPrintPreview preview(session, kAvolaPdfPrinter, housingList(70), 0);
        QPrinter printer(QPrinter::HighResolution);
        // The printer is set up like the PDF printer and its output goes to a file. Emitting
        // paintRequested by hand makes the preview draw onto it, capturing exactly what it would
        // send.
        QtPrintSurface::setUpLike(printer, kAvolaPdfPrinter);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(test::TempPath("preview.pdf"));
        emit preview.view()->paintRequested(&printer);
        QVERIFY(preview.drawn());
        const test::PdfText previewed = test::ReadPdfText(test::TempPath("preview.pdf"));
        const test::PdfText paper = writtenPdf(housingList(70), "paper2.pdf");
        QVERIFY2(previewed.error.isEmpty(), qPrintable(previewed.error));
        // 70 pigeons fill two pages.
        QCOMPARE(previewed.pageWidths.size(), 2);
        QCOMPARE(previewed.words.size(), paper.words.size());
        for (int i = 0; i < paper.words.size(); ++i) {
            QCOMPARE(previewed.words[i].text, paper.words[i].text);
            QCOMPARE(previewed.words[i].page, paper.words[i].page);
            QVERIFY(qAbs(previewed.words[i].xMin - paper.words[i].xMin) < 0.1);
            QVERIFY(qAbs(previewed.words[i].yMin - paper.words[i].yMin) < 0.1);
        }
    }

    void questionOffersThePreview_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("preview");
        // Only the MsgPreview flag adds the "cmdVoorbeeld" button. The ampersand in its text makes
        // P its key, so pressing P answers AnswerPreview.
        QTest::newRow("print question") << int(MsgYesNo | MsgQuestion | MsgPreview) << true;
        QTest::newRow("plain question") << int(MsgYesNo | MsgQuestion) << false;
    }
    void questionOffersThePreview()
    {
        QFETCH(int, code);
        QFETCH(bool, preview);
        MessageBoxDialog box("Print the housing list on [PDF] ?", code, ManagementTitle(), {});
        auto* button = box.findChild<QPushButton*>("cmdVoorbeeld");
        QCOMPARE(button != nullptr, preview);
        if (!preview) return;
        QCOMPARE(button->text(), QString("&Preview"));
        box.show();
        QTest::keyClick(&box, Qt::Key_P);
        QCOMPARE(box.pressed(), int(AnswerPreview));
    }

    // From the question to paper through the preview, from the keyboard.
    void previewThenPrint_data()
    {
        QTest::addColumn<int>("answer");  // the key pressed in the question
        QTest::addColumn<int>("key");     // the key pressed in the preview (0: none opens)
        QTest::addColumn<bool>("printed");
        // J answers yes and N answers no. Inside the preview, F5 prints and Escape closes without
        // printing.
        QTest::newRow("preview, then print") << int(Qt::Key_P) << int(Qt::Key_F5) << true;
        QTest::newRow("preview, then close") << int(Qt::Key_P) << int(Qt::Key_Escape) << false;
        QTest::newRow("yes prints at once") << int(Qt::Key_J) << 0 << true;
        QTest::newRow("no prints nothing") << int(Qt::Key_N) << 0 << false;
    }
    void previewThenPrint()
    {
        QFETCH(int, answer);
        QFETCH(int, key);
        QFETCH(bool, printed);
        test::MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(Qt::Key(answer));
        int pages = 0, pageAfterPgDn = 0;
        // When a key is given, the handler runs on the next preview that opens. It records the
        // page count, pages down once, then presses the row's key, which decides whether printing
        // happens.
        if (key)
            test::OnNextDialog<frmPrintPreview>([&pages, &pageAfterPgDn, key](frmPrintPreview* d) {
                pages = d->pageCount();
                QTest::keyClick(d, Qt::Key_PageDown);
                pageAfterPgDn = d->currentPage();
                QTest::keyClick(d, Qt::Key(key));
            });
        QCOMPARE(RunPrint(session, housingRun(150), nullptr), printed);
        // A run that prints leaves exactly one PDF, and a run that does not print leaves none.
        QCOMPARE(pdfCount(), printed ? 1 : 0);
        if (key) {
            QCOMPARE(pages, 3);
            QCOMPARE(pageAfterPgDn, 2);
        }
        // The question names the device by its display name rather than by the placeholder.
        QCOMPARE(watcher.texts().first(), QString("Print the housing list on [Avola PDF] ?"));
        if (printed) QVERIFY(watcher.last().startsWith("The document was saved as a PDF file:"));
    }

    // A document with nothing to show is told; no empty preview opens.
    void previewOfNothingIsTold()
    {
        test::MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(Qt::Key_P);
        PrintRun run = housingRun(0);
        run.write = [](PrintSurface&, int, QString& error) {
            error = "The race has no entries";
            return false;
        };
        QVERIFY(!RunPrint(session, run, nullptr));
        // Two messages appear, the question and then the writer's error, and no preview opens.
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(watcher.last(), QString("The race has no entries"));
        QCOMPARE(pdfCount(), 0);
    }

    void missingPrinterIsTold()
    {
        session.printer(LogicalPrinter::Lijst).DeviceName = "Gone";
        test::MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(Qt::Key_P);
        QVERIFY(!RunPrint(session, housingRun(3), nullptr));
        // The device is restored before any check, because a failing QCOMPARE returns at once and
        // would otherwise leave the session broken for later tests.
        session.printer(LogicalPrinter::Lijst).DeviceName = kAvolaPdfPrinter;
        QCOMPARE(watcher.last(), QString("The listing printer is not available on the system !"));
        QCOMPARE(pdfCount(), 0);
    }
};

AVOLA_TEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"

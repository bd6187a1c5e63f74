// The three logical printers as the settings keep them, the choice of a physical printer by
// its exact device name, and the PDF printer that writes each document into a folder.
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/AppPaths.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/shell/StartSteps.h"
#include "printing/core/PrintText.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/screens/PrintOutcome.h"

#include <QDir>

using namespace avola;

namespace {
const QString printers = QStringLiteral("Printers");

// Removes every key the three logical printers keep, as well as the PDF folder and the language.
// Through init, each test therefore starts from the defaults with nothing stored.
void clearPrinterKeys()
{
    for (const char* key :
         {"Foto", "Lijst", "Document", "KopieFoto", "KopieLijst", "KopieDocument", "ResolutieFoto", "ResolutieLijst",
          "ResolutieDocument", "KleurFoto", "KleurLijst", "KleurDocument", "PdfFolder"})
        SettingsStore::remove(printers, QLatin1String(key));
    SettingsStore::remove("Systeem", "Taal");
}
}  // namespace

class TestPrinters : public QObject {
    Q_OBJECT
private slots:
    void init() { clearPrinterKeys(); }
    // Sets the shared text catalogue back to language 0. This keeps the English default (No
    // Printer), which storedSettingsAreRead expects, after a test has used another language.
    void cleanup() { TextCatalog::instance().setLanguage(0); }

    void defaultsWithoutAnyKey_data()
    {
        QTest::addColumn<int>("taal");
        QTest::addColumn<QString>("noPrinter");
        QTest::newRow("English") << 0 << "(No Printer)";
        QTest::newRow("Dutch") << 1 << "(Geen printer)";
        QTest::newRow("French") << 2 << "(Pas d'imprimante)";
        QTest::newRow("German") << 3 << "(Kein Drucker)";
    }
    // With no key stored, each printer gets the translated no-printer text, one copy, resolution
    // 0, and colour only for Foto. That name never matches an installed printer, so selecting it
    // fails and the target stays empty.
    void defaultsWithoutAnyKey()
    {
        QFETCH(int, taal);
        QFETCH(QString, noPrinter);
        Session s;
        s.setLanguage(taal);
        LoadPrinterSettings(s);
        for (LogicalPrinter p : {LogicalPrinter::Foto, LogicalPrinter::Lijst, LogicalPrinter::Document}) {
            const PrinterSetting& ps = s.printer(p);
            QCOMPARE(ps.DeviceName, noPrinter);
            QCOMPARE(ps.Copies, 1);
            QCOMPARE(ps.Resolution, 0);
            QCOMPARE(ps.Colour, p == LogicalPrinter::Foto);
            // Every print then finds its printer missing.
            QVERIFY(!SelectPrinter(s, ps.DeviceName));
        }
        QCOMPARE(s.printTarget(), QString());
    }

    // The start sequence reads the printers after the language, so the default name is in
    // the user's language.
    void startSequenceNamesTheMissingPrinterInTheUsersLanguage()
    {
        // Taal is stored as text, and 1 gives Dutch, as in the rows of defaultsWithoutAnyKey.
        SettingsStore::setText("Systeem", "Taal", "1");
        Session s;
        LoadSessionParameters(s);
        QCOMPARE(s.printer(LogicalPrinter::Lijst).DeviceName, QString("(Geen printer)"));
    }

    // Only some keys are set, and each missing one keeps its default. Document's name is in
    // English because the language is 0. The unreadable copies value "many" falls back to 1.
    // KleurFoto set to False overrides Foto's default of colour.
    void storedSettingsAreRead()
    {
        SettingsStore::setText(printers, "Foto", "Avola PDF");
        SettingsStore::setText(printers, "Lijst", "Laser_Kantoor");
        SettingsStore::setText(printers, "KopieFoto", "3");
        SettingsStore::setText(printers, "ResolutieLijst", "2");
        SettingsStore::setText(printers, "ResolutieDocument", "1");
        SettingsStore::setText(printers, "KleurFoto", "False");
        SettingsStore::setText(printers, "KleurDocument", "True");
        SettingsStore::setText(printers, "KopieDocument", "many");  // unreadable: the default
        Session s;
        LoadPrinterSettings(s);
        const PrinterSetting& foto = s.printer(LogicalPrinter::Foto);
        const PrinterSetting& lijst = s.printer(LogicalPrinter::Lijst);
        const PrinterSetting& doc = s.printer(LogicalPrinter::Document);
        QCOMPARE(foto.DeviceName, QString("Avola PDF"));
        QCOMPARE(foto.Copies, 3);
        QCOMPARE(foto.Colour, false);
        QCOMPARE(lijst.DeviceName, QString("Laser_Kantoor"));
        QCOMPARE(lijst.Resolution, 2);
        QCOMPARE(lijst.Colour, false);
        QCOMPARE(doc.DeviceName, QString("(No Printer)"));
        QCOMPARE(doc.Resolution, 1);
        QCOMPARE(doc.Colour, true);
        QCOMPARE(doc.Copies, 1);
    }

    // A resolution from 0 to 3 gives a quality of resolution − 4, from −4 for 0 to −1 for 3. Any
    // other value gives 0. The overload that takes a PrinterSetting reads its Resolution the same
    // way.
    void printQuality_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("quality");
        QTest::newRow("0 high") << 0 << -4;
        QTest::newRow("1 medium") << 1 << -3;
        QTest::newRow("2 low") << 2 << -2;
        QTest::newRow("3 draft") << 3 << -1;
        QTest::newRow("4 outside the table: the printer's own") << 4 << 0;
        QTest::newRow("-1 outside the table") << -1 << 0;
    }
    void printQuality()
    {
        QFETCH(int, resolution);
        QFETCH(int, quality);
        QCOMPARE(PrintQuality(resolution), quality);
        PrinterSetting p;
        p.Resolution = resolution;
        QCOMPARE(PrintQuality(p), quality);
    }

    void selectPrinterRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matched");
        QTest::addColumn<QString>("target");
        QTest::newRow("exact name") << "Laser_Kantoor" << true << "Laser_Kantoor";
        QTest::newRow("letter case differs") << "laser_kantoor" << false << "before";
        QTest::newRow("a blank more") << "Laser_Kantoor " << false << "before";
        QTest::newRow("(No Printer)") << "(No Printer)" << false << "before";
        QTest::newRow("empty name") << "" << false << "before";
        QTest::newRow("listed twice") << "PDF" << true << "PDF";
        QTest::newRow("our PDF printer") << "Avola PDF" << true << "Avola PDF";
    }
    // The name must equal an installed one exactly, so letter case and a trailing blank both
    // count. An empty name or the no-printer text never matches, a name listed twice still does,
    // and a failure leaves current at its earlier value.
    void selectPrinterRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, matched);
        QFETCH(QString, target);
        const QStringList installed{"PDF", "Laser_Kantoor", "PDF", "Avola PDF"};
        QString current = "before";
        QCOMPARE(SelectPrinter(installed, name, current), matched);
        QCOMPARE(current, target);
    }

    // InstalledPrinters lists Avola PDF exactly once, as the last entry. A session selects it only
    // by its exact spelling.
    void avolaPdfIsAlwaysInstalled()
    {
        const QStringList installed = InstalledPrinters();
        QCOMPARE(installed.count("Avola PDF"), 1);
        QCOMPARE(installed.back(), QString("Avola PDF"));
        Session s;
        QVERIFY(!SelectPrinter(s, "avola pdf"));
        QCOMPARE(s.printTarget(), QString());
        QVERIFY(SelectPrinter(s, "Avola PDF"));
        QCOMPARE(s.printTarget(), QString("Avola PDF"));
        // A failed selection leaves the target as it was.
        QVERIFY(!SelectPrinter(s, "Removed_Printer"));
        QCOMPARE(s.printTarget(), QString("Avola PDF"));
    }

    void noTargetNoSurface()
    {
        Session s;
        // A new session has no target, so OpenPrintTarget returns no surface.
        QVERIFY(!OpenPrintTarget(s, "Race report"));
    }

    // Without a PdfFolder key, documents go to Documents in the data folder. A stored folder
    // replaces it.
    void pdfPrinterWritesIntoItsFolder_data()
    {
        QTest::addColumn<QString>("folderSetting");
        QTest::addColumn<QString>("folder");
        QTest::newRow("default: Documents in the data folder") << "" << dataPath("Documents");
        QTest::newRow("the folder of the setting") << test::TempPath("printed") << test::TempPath("printed");
    }
    void pdfPrinterWritesIntoItsFolder()
    {
        QFETCH(QString, folderSetting);
        QFETCH(QString, folder);
        if (!folderSetting.isEmpty()) SettingsStore::setText(printers, "PdfFolder", folderSetting);
        QCOMPARE(PdfFolder(), folder);
        Session s;
        QVERIFY(SelectPrinter(s, "Avola PDF"));
        QStringList files;
        for (int run = 0; run < 2; ++run) {
            // The title becomes the file name with its colon turned into an underscore. A blank
            // and more text follow, which keep each run's file apart, as the two runs of this loop
            // check.
            auto surface = OpenPrintTarget(s, "Race report: Quievrain");
            QVERIFY(surface);
            PrintText(*surface, 15, 15, "Quievrain", false, true, false, 10, "Arial", 0, false);
            QVERIFY(surface->endDocument());
            const QString file = PrintedFile(*surface);
            QVERIFY(QFileInfo::exists(file));
            QCOMPARE(QFileInfo(file).absolutePath(), QDir(folder).absolutePath());
            QVERIFY2(QFileInfo(file).fileName().startsWith("Race report_ Quievrain "), qPrintable(file));
            QVERIFY(file.endsWith(".pdf"));
            // The message for the user gives the path with the platform's own separators.
            QVERIFY(SavedDocumentMessage(file).contains(QDir::toNativeSeparators(file)));
            files << file;
        }
        // Each document is a file of its own.
        QVERIFY(files[0] != files[1]);
        for (const QString& f : files) QFile::remove(f);
    }

    // Ending a document on which nothing was drawn still succeeds. No file is written, and
    // PrintedFile returns an empty path.
    void nothingDrawnWritesNoFile()
    {
        const QString folder = test::TempPath("empty-run");
        SettingsStore::setText(printers, "PdfFolder", folder);
        Session s;
        QVERIFY(SelectPrinter(s, "Avola PDF"));
        auto surface = OpenPrintTarget(s, "Year report");
        QVERIFY(surface->endDocument());
        QCOMPARE(PrintedFile(*surface), QString());
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    // The screens end a print run through FinishPrint: the user hears where the PDF went, or
    // why the document was not printed.
    void finishPrintTellsTheUser()
    {
        SettingsStore::setText(printers, "PdfFolder", test::TempPath("told"));
        Session s;
        QVERIFY(SelectPrinter(s, "Avola PDF"));
        auto surface = OpenPrintTarget(s, "Housing list");
        PrintText(*surface, 15, 15, "Hok 1", false, false, false, 10, "Arial", 0, false);
        test::MessageWatcher watcher(Qt::Key_Return);
        // The watcher counts the messages that FinishPrint shows. A PDF that was written gives
        // exactly one message, which names its path and carries code 64.
        QVERIFY(FinishPrint(*surface));
        QCOMPARE(watcher.count(), 1);
        QVERIFY2(watcher.last().contains(QDir::toNativeSeparators(PrintedFile(*surface))), qPrintable(watcher.last()));
        QCOMPARE(watcher.codes().value(0), 64);

        // Writing into nowhere fails. The watcher is cleared first so the counts below cover only
        // this run, whose one message reports the failure with code 48.
        auto broken = QtPrintSurface::toPdfFile(test::TempPath("nowhere/x.pdf"), "Housing list");
        PrintText(*broken, 15, 15, "Hok 1", false, false, false, 10, "Arial", 0, false);
        watcher.clear();
        QVERIFY(!FinishPrint(*broken));
        QCOMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().startsWith("The PDF file cannot be written:"));
        QCOMPARE(watcher.codes().value(0), 48);
    }
};

AVOLA_TEST_MAIN(TestPrinters)
#include "tst_printers.moc"

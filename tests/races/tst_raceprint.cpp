// The print menu and its dialogs driven from the keyboard, and the race documents printed
// from the screens: the race picker then the race report, the result list for a client, the
// results sheet; each printer missing, each document with nothing to print, told in a message.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "RaceFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintDialogs.h"
#include "races/screens/RaceDialogs.h"
#include "races/screens/RaceDocumentPrint.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace avola;

namespace {

// Counts the PDF files in the PDF folder. init() empties that folder before each test, so the
// count covers only the current test.
int pdfCount()
{
    return int(QDir(PdfFolder()).entryList({"*.pdf"}).size());
}

}  // namespace

// One session is shared by all the test functions. initTestCase fills its database once, and each
// test then sets the printers it needs.
class TestRacePrint : public QObject {
    Q_OBJECT
    Session session;
    int race = 0, emptyRace = 0, duif = 0, owner = 0;

private slots:
    void initTestCase()
    {
        Database& db = session.db();
        QVERIFY2(test::OpenNewCentre(db, "raceprint.db"), qPrintable(db.lastError()));
        const int location = test::AddLocation(db, "Orleans", 1.9, 47.9);
        test::AddHousing(db, "A01");
        owner = test::AddClient(db, "Peeters", "Jan");
        // Only this race gets an entry and 30 participants; emptyRace has no entries.
        race = test::AddRace(db, {.location = location, .deelnemers = 30});
        emptyRace = test::AddRace(db, {.location = location});
        // Owned by the client, so the client's result list has a line to print.
        duif = test::AddPigeon(db, {.ring = "77", .owner = owner});
        QVERIFY(test::AddEntry(db, race, duif, {.plaats = 2, .aankomst = "11:00:00", .avolaPlaats = 1}));
    }

    // Runs before every test function.
    void init() { QDir(PdfFolder()).removeRecursively(); }

    void printMenuKeys_data()
    {
        QTest::addColumn<int>("key");
        // value is what the dialog leaves in the session's exchange; -1 means the dialog was
        // cancelled.
        QTest::addColumn<int>("value");  // -1: nothing chosen
        // Key 4 gives 3 and key 0 gives 9, so the choice is the key's digit less one, with 0
        // standing for the last.
        QTest::newRow("4 race report") << int(Qt::Key_4) << 3;
        QTest::newRow("0 selective status") << int(Qt::Key_0) << 9;
        // Key 3 is choice 2, which is disabled whatever the availability. Key 5 is choice 4, which
        // the test marks unavailable.
        QTest::newRow("3 client listing does nothing") << int(Qt::Key_3) << -1;
        QTest::newRow("5 not built yet") << int(Qt::Key_5) << -1;
    }
    void printMenuKeys()
    {
        QFETCH(int, key);
        QFETCH(int, value);
        std::array<bool, 10> available{};
        available.fill(true);
        available[4] = false;
        frmKiesAfdruk menu(session, available, nullptr);
        QVERIFY(!menu.choiceButton(2)->isEnabled());
        QVERIFY(!menu.choiceButton(4)->isEnabled());
        QCOMPARE(menu.choiceButton(3)->text(), QString("Race Report [4]"));
        // The exchange is reset first, so a value left by an earlier row cannot pass the check.
        session.exchange().Value = -1;
        test::OnNextDialog<frmKiesAfdruk>([key](frmKiesAfdruk* d) {
            QTest::keyClick(d, Qt::Key(key));
            // A key the dialog ignores leaves it open; Escape then closes it as cancelled.
            if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
        });
        menu.exec();
        QCOMPARE(session.dialogResult(), value < 0 ? DialogCancelled : DialogConfirmed);
        if (value >= 0) QCOMPARE(session.exchange().Value.toInt(), value);
    }

    void headerChoice_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("withHeader");
        QTest::newRow("F1 header") << int(Qt::Key_F1) << true << true;
        QTest::newRow("F2 no header") << int(Qt::Key_F2) << true << false;
        QTest::newRow("F3 custom is disabled") << int(Qt::Key_F3) << false << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << true;
    }
    void headerChoice()
    {
        QFETCH(int, key);
        QFETCH(bool, confirmed);
        QFETCH(bool, withHeader);
        test::OnNextDialog<frmHoofding>([key](frmHoofding* d) {
            QTest::keyClick(d, Qt::Key(key));
            if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
        });
        // Starts true, so only a confirmed F2 turns it to false; cancelling leaves it as it was.
        bool header = true;
        QCOMPARE(ChooseHeader(session, nullptr, header), confirmed);
        QCOMPARE(header, withHeader);
    }

    void copies_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("copies");
        QTest::newRow("3") << "3" << 3;
        // 0 and an empty field both give one copy, and the field keeps only two digits.
        QTest::newRow("0 is one copy") << "0" << 1;
        QTest::newRow("empty is one copy") << "" << 1;
        QTest::newRow("at most two digits") << "123" << 12;
    }
    void copies()
    {
        QFETCH(QString, typed);
        QFETCH(int, copies);
        test::OnNextDialog<frmKopies>([typed](frmKopies* d) {
            QCOMPARE(d->copiesField()->text(), QString("1"));
            QTest::keyClick(d->copiesField(), Qt::Key_Backspace);  // the preset is selected
            QTest::keyClicks(d->copiesField(), typed);
            QTest::keyClick(d->copiesField(), Qt::Key_Return);
        });
        QCOMPARE(AskCopies(session, nullptr), copies);
        test::OnNextDialog<frmKopies>([](frmKopies* d) { QTest::keyClick(d, Qt::Key_Escape); });
        // Escape gives 0 copies.
        QCOMPARE(AskCopies(session, nullptr), 0);
    }

    void pigeonPrintChoice()
    {
        test::OnNextDialog<frmPrintDuiven>([](frmPrintDuiven* d) {
            QVERIFY(!d->choiceButton(0)->isEnabled());
            QTest::keyClick(d, Qt::Key_1);  // the dossier: nothing
            QVERIFY(d->isVisible());
            QTest::keyClick(d, Qt::Key_3);
        });
        // Choice 0 is unavailable and key 1 does nothing. Key 3 returns 2, the key's digit less
        // one.
        QCOMPARE(ChoosePigeonPrint(session, nullptr, {false, true, true, true}), 2);
    }

    void raceReportFromTheMenu()
    {
        session.printer(LogicalPrinter::Lijst).DeviceName = kAvolaPdfPrinter;
        // Messages are answered with Return unless a queued answer is given; J answers the print
        // question.
        test::MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(Qt::Key_J);  // the print question
        // Return in the race picker takes the race already selected.
        test::OnNextDialog<frmKiesWedstrijd>([](frmKiesWedstrijd* d) { QTest::keyClick(d, Qt::Key_Return); });
        PrintRaceReportFromMenu(session, nullptr);
        QCOMPARE(pdfCount(), 1);
        QCOMPARE(watcher.texts().first(), QString("Print the race report on [Avola PDF] ?"));
        QVERIFY2(watcher.last().startsWith("The document was saved as a PDF file:"), qPrintable(watcher.last()));
    }

    void nothingIsPrintedSilently_data()
    {
        QTest::addColumn<int>("document");  // 0 report, 1 result list, 2 results sheet
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QString>("documentPrinter");
        // what picks the empty race for the report, and key 999 for the other two documents.
        QTest::addColumn<int>("what");  // 0 the race, 1 the empty race / unknown key
        QTest::addColumn<QString>("message");
        const QString pdf = kAvolaPdfPrinter;
        QTest::newRow("report, no listing printer")
            << 0 << "(No Printer)" << pdf << 0 << "The listing printer is not available on the system !";
        QTest::newRow("report of an empty race") << 0 << pdf << pdf << 1 << "The race has no entries";
        QTest::newRow("result list, no document printer")
            << 1 << pdf << "Gone" << 0 << "The document printer [Gone] is not available on the system !";
        QTest::newRow("result list, unknown client") << 1 << pdf << pdf << 1 << "There is no client with the key 999.";
        QTest::newRow("results sheet, no listing printer")
            << 2 << "(No Printer)" << pdf << 0 << "The listing printer is not available on the system !";
        QTest::newRow("results sheet, unknown pigeon")
            << 2 << pdf << pdf << 1 << "There is no pigeon with the key 999.";
    }
    // Each case must end unprinted with exactly two messages: the print question with preview,
    // then an exclamation that gives the reason. No PDF may be made.
    void nothingIsPrintedSilently()
    {
        QFETCH(int, document);
        QFETCH(QString, listing);
        QFETCH(QString, documentPrinter);
        QFETCH(int, what);
        QFETCH(QString, message);
        session.printer(LogicalPrinter::Lijst).DeviceName = listing;
        session.printer(LogicalPrinter::Document).DeviceName = documentPrinter;
        test::MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(Qt::Key_J);  // the print question
        bool printed = false;
        if (document == 0) printed = PrintRaceReportOnListingPrinter(session, what ? emptyRace : race);
        if (document == 1) printed = PrintRaceResultListOnDocumentPrinter(session, race, what ? 999 : owner);
        if (document == 2) printed = PrintPigeonResultsOnListingPrinter(session, what ? 999 : duif);
        QVERIFY(!printed);
        // The first message is the print question and the second the refusal.
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(watcher.codes().first(), int(MsgYesNo | MsgQuestion | MsgPreview));
        QVERIFY2(watcher.last().startsWith(message), qPrintable(watcher.last()));
        QCOMPARE(watcher.codes().last() & MsgExclamation, int(MsgExclamation));
        QCOMPARE(pdfCount(), 0);
    }

    // Both printers are PDF. The queued answers cover, in order, the first document's question and
    // its saved-file notice, then the second question. The last notice is answered by the default
    // Return.
    void documentsGoOut()
    {
        session.printer(LogicalPrinter::Lijst).DeviceName = kAvolaPdfPrinter;
        session.printer(LogicalPrinter::Document).DeviceName = kAvolaPdfPrinter;
        test::MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(Qt::Key_J);
        watcher.answer(Qt::Key_Return);  // the saved file
        watcher.answer(Qt::Key_J);
        QVERIFY(PrintRaceResultListOnDocumentPrinter(session, race, owner));
        QVERIFY(PrintPigeonResultsOnListingPrinter(session, duif));
        QCOMPARE(pdfCount(), 2);
    }
};

AVOLA_TEST_MAIN(TestRacePrint)
#include "tst_raceprint.moc"

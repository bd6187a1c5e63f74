// The label screen as the staff use it, from the keyboard: the list with its preview, taking a
// client off the list, the start label (refused beyond the sheet), the label data (refused
// without a column or a row), the filter, the formats, and printing the list and a page on the
// document printer, or being told it is missing.
#include "DialogDriver.h"
#include "MailingFixture.h"
#include "MessageWatcher.h"
#include "PdfText.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/MainMenuRoutes.h"
#include "mailing/screens/LabelScreens.h"
#include "pigeons/screens/GridModel.h"
#include "printing/core/Printers.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace avola;

namespace {

// Each test function builds its own centre: a session, a main frame shown at 1024 x 700, and a
// fresh database file numbered by a static counter. It holds five owners differing in province,
// e-mail, fax and country, plus one contact, and keeps their keys for checks.
struct Centre {
    Session session;
    MainFrame frame{session};
    int aerts = 0, bosmans = 0, claes = 0, dubois = 0, vries = 0;

    Centre()
    {
        // Closing the frame or a dialog then does not end the application.
        QApplication::setQuitOnLastWindowClosed(false);
        static int n = 0;
        if (!test::OpenNewCentre(session.db(), QString("labelscreens%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        aerts = test::AddOwner(db, {.naam = "AERTS", .voornaam = "An", .provincie = "Antwerpen"});
        bosmans = test::AddOwner(db, {.naam = "BOSMANS", .voornaam = "Bert", .email = "b@example.com"});
        claes = test::AddOwner(db, {.naam = "CLAES", .voornaam = "Carl", .fax = "02/123 45 67"});
        dubois = test::AddOwner(db, {.naam = "DUBOIS", .voornaam = "Denise", .land = "Belgique"});
        vries = test::AddOwner(db, {.naam = "DE VRIES", .land = "Nederland"});
        test::AddOwner(db, {.naam = "CONTACT", .kontakt = 1});
        db.execute("UPDATE Klanten SET Vlag = 0");  // left so by an earlier session
        // The same keys forgetSheets clears, so every centre starts from the default sheet
        // geometry.
        for (const char* stem : {"Top", "Left", "Horizontal", "Vertical", "Width", "Height", "H", "V"})
            for (int f = 0; f < 3; ++f) SettingsStore::remove("Etiket", QString(stem) + QString::number(f));
        // A comma as decimal separator, which the captions and fields below expect ("70,0", "4,7
        // mm").
        session.setDecimalSeparator(',');
        frame.resize(1024, 700);
        frame.show();
        activate();
    }
    ~Centre() { session.db().close(); }
    // Waits until the frame is the active window, so key clicks reach it. It is called again after
    // a mouse click or a closed dialog, before the next key.
    void activate()
    {
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    // Opens the labels screen and gives its grid the focus, so Key_Down and the function keys
    // reach the screen.
    frmMailing* open()
    {
        ShowMailingLabels(session, frame);
        auto* s = qobject_cast<frmMailing*>(frame.currentScreen());
        s->grid()->setFocus();
        return s;
    }
};

// The clients' names in the order the screen lists them.
QStringList names(const frmMailing* s)
{
    QStringList out;
    for (const LabelAddress& a : s->clients()) out << a.Naam;
    return out;
}

}  // namespace

class TestLabelScreens : public QObject {
    Q_OBJECT
private slots:
    void opensWithEveryClient()
    {
        Centre c;
        frmMailing* s = c.open();
        QCOMPARE(s->headerTitle(), QString("MAILING LABELS"));
        QCOMPARE(c.frame.headerTitle(), QString("MAILING LABELS"));
        // Listed by name, with the contact left out.
        QCOMPARE(names(s), QStringList({"AERTS", "BOSMANS", "CLAES", "DE VRIES", "DUBOIS"}));
        QCOMPARE(s->grid()->model()->headerData(2, Qt::Horizontal).toString(), QString("Country"));
        // The preview holds name with first name, street, postcode with town, the province when
        // there is one, and the country. BOSMANS has no province, so his preview has four lines.
        QCOMPARE(s->preview(), QString("AERTS An\nKerkstraat 1\n1500 Halle\nAntwerpen\nBelgië"));
        QCOMPARE(s->lblPreview->text(), s->preview());
        QCOMPARE(s->optFormat[0]->text(), QString("99,1mm x 38,1mm (16 labels)"));
        QCOMPARE(s->optFormat[2]->text(), QString("70,0mm x 42,0mm (21 labels)"));
        QVERIFY(s->optFormat[0]->isChecked());
        QCOMPARE(s->start(), 0);
        QCOMPARE(s->lblTop->text(), QString("0,0 mm"));
        QVERIFY(s->cmdPrint->isEnabled() && s->cmdPrintPage->isEnabled() && s->cmdUnselect->isEnabled());
        QTest::keyClick(s->grid(), Qt::Key_Down);
        QCOMPARE(s->preview(), QString("BOSMANS Bert\nKerkstraat 2\n1500 Halle\nBelgië"));
    }

    void unselectMovesToTheClientBefore()
    {
        Centre c;
        frmMailing* s = c.open();
        SelectRow(s->grid(), 2);  // CLAES
        // F4 takes the current client off the list, and the client before it becomes current.
        QTest::keyClick(s, Qt::Key_F4);
        QCOMPARE(names(s), QStringList({"AERTS", "BOSMANS", "DE VRIES", "DUBOIS"}));
        QCOMPARE(s->current()->Naam, QString("BOSMANS"));
        // The unselect is kept on the Klanten row as Vlag 0.
        QCOMPARE(c.session.db().scalar("SELECT Vlag FROM Klanten WHERE IDklant = :id", {{":id", c.claes}}).toInt(), 0);
        SelectRow(s->grid(), 0);  // the first: the next one becomes current
        QTest::keyClick(s, Qt::Key_F4);
        QCOMPARE(s->current()->Naam, QString("BOSMANS"));
        // Two more F4 presses remove BOSMANS and then DE VRIES.
        for (int i = 0; i < 2; ++i) QTest::keyClick(s, Qt::Key_F4);
        QCOMPARE(names(s), QStringList({"DUBOIS"}));
        QTest::keyClick(s, Qt::Key_F4);
        // With an empty list there is no current client, the preview is empty, and the print and
        // unselect buttons are disabled.
        QVERIFY(s->clients().isEmpty());
        QVERIFY(!s->current());
        QCOMPARE(s->preview(), QString());
        QVERIFY(!s->cmdPrint->isEnabled() && !s->cmdPrintPage->isEnabled() && !s->cmdUnselect->isEnabled());
        // Opening the screen again puts everyone back.
        s->closeScreen();
        QCOMPARE(c.open()->clients().size(), 5);
    }

    void startLabel()
    {
        Centre c;
        frmMailing* s = c.open();
        // Answers each message box with Return and records its text and code.
        test::MessageWatcher watcher(Qt::Key_Return);
        bool stayed = false;
        test::OnNextDialog<frmStartLabel>([&](frmStartLabel* d) {
            QCOMPARE(d->txtLabel->text(), QString("0"));
            // Format 0 has positions 0 to 15, so 16 is refused with a message, and the dialog
            // stays open for a new value.
            QTest::keyClicks(d->txtLabel, "16");
            QTest::keyClick(d->txtLabel, Qt::Key_Return);
            stayed = d->isVisible();
            d->txtLabel->selectAll();
            QTest::keyClicks(d->txtLabel, "12");
            QTest::keyClick(d->txtLabel, Qt::Key_Return);
        });
        QTest::keyClick(s, Qt::Key_F2);
        QVERIFY(stayed);
        QCOMPARE(watcher.texts(), QStringList({"Invalid label number (maximum = 15) ..."}));
        QCOMPARE(watcher.codes(), QList<int>({48}));
        QCOMPARE(s->start(), 12);
        QCOMPARE(s->map()->start(), 12);
        QCOMPARE(s->lblStart->text(), QString("Start label: 12"));
        // A smaller sheet: position 12 is not on it, so the start goes back to 0.
        s->optFormat[1]->click();
        // Format 1 only has positions 0 to 7.
        QCOMPARE(s->sheet().Format, 1);
        QCOMPARE(s->start(), 0);
        // A click on the map.
        s->optFormat[2]->click();
        // Clicking a cell of the map makes that position the start.
        QTest::mouseClick(s->map(), Qt::LeftButton, {}, s->map()->cellRect(19).center());
        QCOMPARE(s->start(), 19);
        // Escape leaves it as it was.
        c.activate();
        test::OnNextDialog<frmStartLabel>([](frmStartLabel* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QTest::keyClick(s, Qt::Key_F2);
        QCOMPARE(s->start(), 19);
    }

    void labelData()
    {
        Centre c;
        frmMailing* s = c.open();
        // Format 2 (3 columns by 7 rows of 70 x 42 mm) is the sheet edited here.
        s->optFormat[2]->click();
        c.activate();
        test::MessageWatcher watcher(Qt::Key_Return);
        QStringList focus;
        test::OnNextDialog<frmLabeldata>([&](frmLabeldata* d) {
            QCOMPARE(d->txtWidth->text(), QString("70,0"));
            QCOMPARE(d->txtColumns->text(), QString("3"));
            // A zero column count is refused with a message, and the focus goes back to that
            // field; zero rows are handled the same way.
            d->txtColumns->setText("0");
            QTest::keyClick(d, Qt::Key_F10);
            focus << d->focusWidget()->objectName();
            d->txtColumns->setText("2");
            d->txtRows->setText("0");
            QTest::keyClick(d, Qt::Key_F10);
            focus << d->focusWidget()->objectName();
            d->txtRows->setText("5");
            d->txtTop->setText("12,9");
            d->txtLeft->setFocus();
            d->txtLeft->selectAll();
            QTest::keyClicks(d->txtLeft, "4.7");  // the full stop becomes the separator
            d->txtHorizontal->setText("2,5");
            d->txtWidth->setText("99,1");
            // With valid values, 2 columns by 5 rows makes 10 labels, and the width 99,1 changes
            // the format's caption.
            QTest::keyClick(d, Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F3);
        QCOMPARE(watcher.texts(), QStringList({"The number of horizontal labels must exceed 0 !",
                                               "The number of vertical labels must exceed 0 !"}));
        QCOMPARE(focus, QStringList({"txtColumns", "txtRows"}));
        QCOMPARE(s->sheet().Columns, 2);
        QCOMPARE(s->sheet().Rows, 5);
        QCOMPARE(s->sheet().Left, 4.7);
        // Kept per format in the settings, written with the comma separator.
        QCOMPARE(SettingsStore::text("Etiket", "Left2"), QString("4,7"));
        QCOMPARE(SettingsStore::text("Etiket", "V2"), QString("5"));
        QCOMPARE(s->optFormat[2]->text(), QString("99,1mm x 42,0mm (10 labels)"));
        QCOMPARE(s->lblLeft->text(), QString("4,7 mm"));
        QCOMPARE(s->lblHorizontal->text(), QString("2,5 mm"));
        // Cancel stores nothing.
        c.activate();
        test::OnNextDialog<frmLabeldata>([](frmLabeldata* d) {
            d->txtRows->setText("9");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(s, Qt::Key_F3);
        QCOMPARE(SettingsStore::text("Etiket", "V2"), QString("5"));
        QCOMPARE(s->sheet().Rows, 5);
    }

    void filter()
    {
        Centre c;
        frmMailing* s = c.open();
        test::OnNextDialog<frmFilterMailing>([](frmFilterMailing* d) {
            // Typed letters come out in capitals, and Return moves on to the first of the other
            // choices.
            QTest::keyClicks(d->txtCountry, "bel");
            QCOMPARE(d->txtCountry->text(), QString("BEL"));
            QTest::keyClick(d->txtCountry, Qt::Key_Return);
            QVERIFY(d->optOther[0]->hasFocus() || d->optOther[0]->isChecked());
            // The third choice leaves out the client with an e-mail address (BOSMANS), and BEL
            // leaves out DE VRIES, so AERTS, CLAES and DUBOIS remain.
            d->optOther[2]->setChecked(true);
            QTest::keyClick(d, Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F7);
        QCOMPARE(s->filter().country, QString("BEL"));
        QCOMPARE(s->filter().other, 2);
        QCOMPARE(names(s), QStringList({"AERTS", "CLAES", "DUBOIS"}));
        QCOMPARE(s->lblFilter->text(), QString("Country: BEL - 3 clients"));
        // The choices are shown again; a cancelled filter changes nothing.
        c.activate();
        test::OnNextDialog<frmFilterMailing>([](frmFilterMailing* d) {
            QCOMPARE(d->txtCountry->text(), QString("BEL"));
            QVERIFY(d->optOther[2]->isChecked());
            d->txtCountry->setText("NED");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(s, Qt::Key_F7);
        QCOMPARE(names(s), QStringList({"AERTS", "CLAES", "DUBOIS"}));
    }

    void printTheList_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("answer");  // to the question
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("files");
        // Format 2 from position 19 with five clients needs 2 sheets, hence the number in the
        // question.
        const QString question =
            "Load 2 label sheets on the document printer [Avola PDF] and press [OK] to start printing ...";
        // "Avola PDF" saves the labels as a PDF in PdfFolder. Escape at the question prints
        // nothing, and an unknown printer is reported before any question is asked.
        QTest::newRow("printed") << "Avola PDF" << int(Qt::Key_Return)
                                 << QStringList({question, "The document was saved as a PDF file:"}) << 1;
        QTest::newRow("cancelled at the question")
            << "Avola PDF" << int(Qt::Key_Escape) << QStringList({question}) << 0;
        QTest::newRow("no document printer") << "Gone" << int(Qt::Key_Return)
                                             << QStringList({"The document printer [Gone] is not available on the "
                                                             "system !"})
                                             << 0;
    }
    void printTheList()
    {
        QFETCH(QString, printer);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, files);
        Centre c;
        c.session.printer(LogicalPrinter::Document).DeviceName = printer;
        // Emptied so the PDF count below covers this run only.
        QDir(PdfFolder()).removeRecursively();
        frmMailing* s = c.open();
        s->optFormat[2]->click();
        QVERIFY(s->setStart(19));
        test::MessageWatcher watcher{Qt::Key(answer)};
        // The copies dialog offers 1, and Return accepts it.
        test::OnNextDialog<LabelCopiesDialog>([](LabelCopiesDialog* d) {
            QCOMPARE(d->txtCopies->text(), QString("1"));
            QTest::keyClick(d->txtCopies, Qt::Key_Return);
        });
        QTest::keyClick(s, Qt::Key_F5);
        QCOMPARE(watcher.count(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(watcher.texts()[i].startsWith(messages[i]), qPrintable(watcher.texts()[i]));
        const QStringList pdfs = QDir(PdfFolder()).entryList({"*.pdf"});
        QCOMPARE(pdfs.size(), files);
        if (files) {
            const test::PdfText pdf = test::ReadPdfText(QDir(PdfFolder()).filePath(pdfs.first()));
            QCOMPARE(pdf.pageWidths.size(), 2);
            // Positions 19 and 20 of page 1 hold AERTS and BOSMANS; CLAES starts page 2.
            QVERIFY(pdf.find("AERTS", 1) && pdf.find("BOSMANS", 1) && pdf.find("CLAES", 2));
        }
    }

    void printAPageOfOneClient()
    {
        Centre c;
        c.session.printer(LogicalPrinter::Document).DeviceName = kAvolaPdfPrinter;
        QDir(PdfFolder()).removeRecursively();
        frmMailing* s = c.open();
        // DE VRIES; F6 prints whole pages of the current client.
        SelectRow(s->grid(), 3);  // DE VRIES
        QVERIFY(s->setStart(5));
        test::MessageWatcher watcher(Qt::Key_Return);
        test::OnNextDialog<LabelCopiesDialog>([](LabelCopiesDialog* d) {
            // The copies entered become the number of sheets named in the question.
            QTest::keyClicks(d->txtCopies, "3");
            QTest::keyClick(d->txtCopies, Qt::Key_Return);
        });
        QTest::keyClick(s, Qt::Key_F6);
        QCOMPARE(
            watcher.texts().first(),
            QString("Load 3 label sheets on the document printer [Avola PDF] and press [OK] to start printing ..."));
        const QStringList pdfs = QDir(PdfFolder()).entryList({"*.pdf"});
        QCOMPARE(pdfs.size(), 1);
        const test::PdfText pdf = test::ReadPdfText(QDir(PdfFolder()).filePath(pdfs.first()));
        QCOMPARE(pdf.pageWidths.size(), 3);
        for (int page = 1; page <= 3; ++page) {
            int count = 0;
            // Each page holds positions 5 to 15 of format 0, eleven labels. The word "VRIES" is
            // counted because the PDF text splits each name line into words.
            for (const test::PdfWord& w : pdf.words)
                if (w.page == page && w.text == "VRIES") ++count;
            QCOMPARE(count, 11);
        }
    }

    void copiesCancelledPrintsNothing()
    {
        Centre c;
        c.session.printer(LogicalPrinter::Document).DeviceName = kAvolaPdfPrinter;
        QDir(PdfFolder()).removeRecursively();
        frmMailing* s = c.open();
        test::MessageWatcher watcher(Qt::Key_Return);
        // Escape on the copies dialog ends the print before any question, so there is no message
        // and no PDF.
        test::OnNextDialog<LabelCopiesDialog>([](LabelCopiesDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QTest::keyClick(s, Qt::Key_F5);
        QCOMPARE(watcher.count(), 0);
        QVERIFY(QDir(PdfFolder()).entryList({"*.pdf"}).isEmpty());
    }

    void theScreenFits()
    {
        Centre c;
        frmMailing* s = c.open();
        // The screen's minimum size must stay within 1024 x 650.
        QVERIFY(s->minimumSizeHint().width() <= 1024);
        QVERIFY(s->minimumSizeHint().height() <= 650);
        QVERIFY(s->cmdClose->isVisible());
        // F12 closes the screen, leaving the frame with none open.
        QTest::keyClick(s, Qt::Key_F12);
        QCOMPARE(c.frame.screenCount(), 0);
    }

    void printMenuOpensTheLabels()
    {
        Centre c;
        // Choice 6 of the print menu opens the labels screen; choices 7 to 9 only need to be set.
        const QVector<MenuChoice> choices = PrintMenuChoices(c.session, c.frame);
        QVERIFY(choices[6]);
        choices[6]();
        QVERIFY(qobject_cast<frmMailing*>(c.frame.currentScreen()));
        QVERIFY(choices[7] && choices[8] && choices[9]);
    }
};

AVOLA_TEST_MAIN(TestLabelScreens)
#include "tst_labelscreens.moc"

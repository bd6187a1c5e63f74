// The listing designer on the screen: the field buttons from the keyboard with their codes and
// the width summary, the print refused when the columns do not fit, a template saved under a
// hostile title refused, a template saved and loaded again, and a damaged one leaving the
// layout as it was.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "RaceFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "printing/core/Printers.h"
#include "printing/screens/TemplateDialogs.h"
#include "races/screens/ListingDesigner.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace avola;

namespace {

// Builds a fresh centre for each test: a new numbered database with one housing, a comma as
// decimal separator and the listing printer set to the PDF printer, then a shown main frame.
// open() puts a designer on that frame and fixes its page widths. The tests drive the designer as
// a user would, through named buttons, function keys and dialogs. Each dialog is answered by a
// callback registered before the click that opens it. A watcher created before the key that raises
// a message counts the messages, and the tests read back design codes, width labels and the saved
// layout.
struct Centre {
    Session session;
    MainFrame frame{session};

    Centre()
    {
        // Keeps the application running when a test's frame is closed or destroyed, so the next
        // test can build its own.
        QApplication::setQuitOnLastWindowClosed(false);
        // Counts centres across the run so each test opens its own file, designer1.db,
        // designer2.db and so on, rather than reusing one.
        static int n = 0;
        if (!test::OpenNewCentre(session.db(), QString("designer%1.db").arg(++n))) qFatal("no database");
        test::AddHousing(session.db(), "A01");
        session.setDecimalSeparator(',');
        session.printer(LogicalPrinter::Lijst) = {QLatin1String(kAvolaPdfPrinter), 1, 0, false};
        frame.resize(1024, 700);
        frame.show();
    }
    // The database is closed here, before frame and then session are destroyed in reverse
    // declaration order.
    ~Centre() { session.db().close(); }

    ListingDesigner* open(ListingKind kind)
    {
        // Both show functions put the designer on the frame. The cast gives null if the current
        // screen is something else, which each test checks with QVERIFY.
        if (kind == ListingKind::Pigeons)
            ShowPigeonListingDesigner(session, frame);
        else
            ShowRaceListingDesigner(session, frame);
        auto* d = qobject_cast<ListingDesigner*>(frame.currentScreen());
        // Fixes the paper widths so the labels are predictable: 210 upright and 297 once landscape
        // is chosen, as fieldButtonsAndWidths reads back.
        if (d) d->setPageWidths(210, 297);
        return d;
    }
};

QString label(ListingDesigner* d, const char* name)
{
    return d->findChild<QLabel*>(QLatin1String(name))->text();
}

void click(ListingDesigner* d, const char* name)
{
    d->findChild<QPushButton*>(QLatin1String(name))->click();
}

}  // namespace

class TestListingDesigner : public QObject {
    Q_OBJECT

private slots:
    void fieldButtonsAndWidths()
    {
        Centre c;
        ListingDesigner* d = c.open(ListingKind::Pigeons);
        QVERIFY(d);
        QCOMPARE(d->objectName(), QString("frmDuifAfdruk"));
        QVERIFY(!d->findChild<QPushButton*>("cmdRemoveField")->isEnabled());
        // Adding Badge leaves Sex (Short) at row 1, so the same row index selects the next field.
        d->availableList()->setCurrentRow(1);  // Badge, 25 mm
        click(d, "cmdAddField");
        d->availableList()->setCurrentRow(1);  // Sex (Short), 8 mm
        // Sorting descending on a field that is not yet listed also lists it, which is why
        // fieldCodes gains a second code.
        click(d, "cmdSortDescending");
        QCOMPARE(d->design().fieldCodes(), (QVector<int>{1025, 202008}));
        QCOMPARE(d->design().sortCodes(), QVector<int>{102008});
        QCOMPARE(d->sortList()->item(0)->text(), QString("[Z->A] Sex (Short)"));
        QCOMPARE(label(d, "lblUsedWidth"), QString("53"));
        // Available width is total minus used: 210 − 53 = 157 upright, and 297 − 53 = 244 after
        // landscape.
        QCOMPARE(label(d, "lblAvailableWidth"), QString("157"));
        d->findChild<QRadioButton*>("optLandscape")->setChecked(true);
        QCOMPARE(label(d, "lblTotalWidth"), QString("297"));
        QCOMPARE(label(d, "lblAvailableWidth"), QString("244"));

        // Change Width: the number dialog, then Change Alignment: left.
        d->listedList()->setCurrentRow(1);
        // Registered before the click that opens the modal number dialog; it replaces the value
        // with 12 and confirms with Return.
        test::OnNextDialog<QDialog>([](QDialog* dialog) {
            auto* field = dialog->findChild<MaskedEdit*>("txtValue");
            field->selectAll();
            QTest::keyClicks(field, "12");
            QTest::keyClick(field, Qt::Key_Return);
        });
        click(d, "cmdChangeWidth");
        // Key 1 chooses left in the alignment dialog. The test then expects the column's code to
        // go from 202008 to 2012, with its width now 12.
        test::OnNextDialog<frmKiesUitlijnen>([](frmKiesUitlijnen* dialog) { QTest::keyClick(dialog, Qt::Key_1); });
        click(d, "cmdChangeAlignment");
        QCOMPARE(d->design().fieldCodes(), (QVector<int>{1025, 2012}));
        QCOMPARE(label(d, "lblFieldWidth"), QString("12"));
    }

    void printRefusedWhenTheColumnsDoNotFit()
    {
        Centre c;
        ListingDesigner* d = c.open(ListingKind::RaceResults);
        QVERIFY(d);
        // Each click adds the selected field again, until the columns exceed the page and
        // availableWidth drops below zero.
        for (int i = 0; i < 12; ++i) click(d, "cmdAddField");  // 233 mm of columns
        QVERIFY(d->availableWidth() < 0);
        // Created before F5 so it counts the refusal; QTRY_COMPARE polls until the message has
        // been seen.
        test::MessageWatcher watcher(Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_F5);
        QTRY_COMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().startsWith("There is not enough room on the paper"));
    }

    void hostileTitleRefused()
    {
        Centre c;
        ListingDesigner* d = c.open(ListingKind::Pigeons);
        // As a file name, a title holding ../ would point above the template folder. F2 must
        // refuse it and write nothing there.
        d->filterField(kTitleFilter)->setText("../x");
        test::MessageWatcher watcher(Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_F2);
        QTRY_COMPARE(watcher.count(), 1);
        QVERIFY2(watcher.last().contains("cannot be the name of a template"), qPrintable(watcher.last()));
        QVERIFY(!QFile::exists(QDir(TemplateFolder()).filePath("../x.WBP")));
    }

    void savedAndLoadedAgain()
    {
        Centre c;
        ListingDesigner* d = c.open(ListingKind::Pigeons);
        click(d, "cmdAddField");
        click(d, "cmdAddField");
        d->filterField(kTitleFilter)->setText("MY LIST");
        // Sets the fourth choice list to its second entry, the A01 housing added in Centre, so the
        // saved choices differ from the defaults.
        d->choiceList(3)->setCurrentIndex(1);  // housing A01
        test::MessageWatcher watcher(Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_F2);
        QTRY_COMPARE(watcher.count(), 1);
        // Taken after the save, so the later checks compare against what was written.
        const ListingLayout saved = d->layout();
        QVERIFY(QFile::exists(QDir(TemplateFolder()).filePath("MY LIST.WBP")));

        // A damaged template beside it: refused, the layout stays.
        QFile damaged(QDir(TemplateFolder()).filePath("AAA DAMAGED.WBP"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("1\r\n999999\r\n");
        damaged.close();
        test::OnNextDialog<frmKiesTemplate>([](frmKiesTemplate* dialog) {
            QCOMPARE(dialog->list()->currentItem()->text(), QString("AAA DAMAGED.WBP"));
            QTest::keyClick(dialog, Qt::Key_F10);
        });
        // F3 opens the template dialog and F10 loads the damaged file. The refusal is the second
        // message counted, and the layout must still equal saved.
        QTest::keyClick(d, Qt::Key_F3);
        QTRY_COMPARE(watcher.count(), 2);
        QVERIFY(d->layout() == saved);

        // Back to nothing listed, then the template loaded again.
        d->showLayout(DefaultListingLayout(ListingKind::Pigeons));
        test::OnNextDialog<frmKiesTemplate>([](frmKiesTemplate* dialog) {
            const auto found = dialog->list()->findItems("MY LIST.WBP", Qt::MatchExactly);
            QCOMPARE(int(found.size()), 1);
            dialog->list()->setCurrentItem(found.first());
            QTest::keyClick(dialog, Qt::Key_F10);
        });
        QTest::keyClick(d, Qt::Key_F3);
        // QTRY_VERIFY waits until the load has replaced the fields; the choices and the title must
        // come back too.
        QTRY_VERIFY(d->layout().fieldCodes == saved.fieldCodes);
        QVERIFY(d->layout().choices == saved.choices);
        QCOMPARE(d->layout().title(), QString("MY LIST"));
    }
};

AVOLA_TEST_MAIN(TestListingDesigner)
#include "tst_listingdesigner.moc"

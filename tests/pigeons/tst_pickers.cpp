// The register's small dialogs, driven by their keys: the quick find (its filter of at most ten
// digits, race-only pigeons included), the badge search (sortable heads, an empty register,
// the rows read a page at a time as the grid scrolls either way, translated captions), the
// quick edit, the number entry, the housing chooser with its options, the refused remove and
// the edit dialog, the apply choice, and the housing list screen with its print run.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "PigeonFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "pigeons/screens/BadgeSearchModel.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/HousingListScreen.h"
#include "pigeons/screens/PigeonPickers.h"
#include "printing/core/Printers.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

using namespace avola;

namespace {

// Test fixture. Each instance opens its own new database and adds two housing facilities: A01 has
// department LOFT and floor "1", and B01 is left empty. It also adds one client and `count`
// pigeons in A01 owned by that client. `pigeons` keeps the new keys in the order they were added,
// which the tests treat as the register's own order.
struct Register {
    Session session;
    int loft = 0, empty = 0, owner = 0;
    QList<int> pigeons;

    explicit Register(int count = 0)
    {
        // Without this, closing a dialog that is the last open window would end the application's
        // event loop partway through a test.
        QApplication::setQuitOnLastWindowClosed(false);
        // The counter gives each fixture a file of its own (pickers1.db, pickers2.db, ...), so one
        // test's rows never show up in the next. Failing to open the database stops the whole run.
        static int n = 0;
        if (!test::OpenNewCentre(session.db(), QString("pickers%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        loft = test::AddHousing(db, "A01", "LOFT", "1");
        empty = test::AddHousing(db, "B01", "EMPTY");
        owner = test::AddClient(db, "Peeters", "Jan");
        // Rings count up from 1000. With count 1000 they run from 1000 to 1999, so the last
        // pigeon's badge is "1999", which the paging test checks.
        for (int i = 0; i < count; ++i)
            pigeons << test::AddPigeon(db, {.ring = QString::number(1000 + i), .hok = loft, .owner = owner});
    }
    // Closing the database when the fixture goes out of scope lets the next test open a fresh
    // file.
    ~Register() { session.db().close(); }
};

// Finds a descendant widget of type T by its object name. The name must match the one the dialog
// gives the widget.
template <class T>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

}  // namespace

class TestPickers : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test. It puts the text catalogue back to language 0, so a caption test in
    // another language does not change the texts later tests compare.
    void cleanup() { TextCatalog::instance().setLanguage(0); }

    // Adds three pigeons with no housing or owner, one of them race-only, to check the typed
    // filter, its ten-digit limit and the keys that confirm.
    void quickFindFilterAndItsKeys()
    {
        Register r;
        Database& db = r.session.db();
        // Ring "17" ends in the typed 7, "2000007" ends in 7 and "70" does not. The expected list
        // after typing 7 keeps the first two and drops "70".
        const int seven = test::AddPigeon(db, {.jaar = "22", .ring = "17"});
        test::AddPigeon(db, {.jaar = "23", .ring = "2000007", .raceOnly = true});
        test::AddPigeon(db, {.jaar = "23", .ring = "70"});
        QuickFindDialog d(r.session);
        d.show();
        // Before any filter all three pigeons are listed, the race-only one included.
        QCOMPARE(d.shownTexts().size(), 3);
        QTest::keyClick(d.list(), Qt::Key_7);
        QCOMPARE(d.filter(), QString("7"));
        QCOMPARE(d.shownTexts(), QStringList({"BE22 17", "BE23 2000007"}));
        QCOMPARE(d.selectedKey(), seven);   // the first entry is selected
        QTest::keyClicks(d.list(), "a -");  // other characters are dropped
        QCOMPARE(d.filter(), QString("7"));
        // "7" plus ten more digits would make eleven. The limit of ten keeps "7123456789" and
        // drops the final 0.
        QTest::keyClicks(d.list(), "1234567890");  // the eleventh digit is ignored
        QCOMPARE(d.filter(), QString("7123456789"));
        QCOMPARE(child<QLabel>(&d, "txtFilter")->text(), QString("7123456789"));
        // No ring matches that filter, so the list is empty and nothing is selected.
        QVERIFY(d.shownTexts().isEmpty());
        QTest::keyClick(d.list(), Qt::Key_Return);  // nothing selected: nothing happens
        QVERIFY(d.isVisible());
        // Nine backspaces remove the nine digits typed after the first, which leaves "7" and its
        // two matches again.
        for (int i = 0; i < 9; ++i) QTest::keyClick(d.list(), Qt::Key_Backspace);
        QCOMPARE(d.filter(), QString("7"));
        // Down moves from the first match to the second, the race-only pigeon. Return then
        // confirms it and closes the dialog.
        QTest::keyClick(d.list(), Qt::Key_Down);
        QTest::keyClick(d.list(), Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(r.session.dialogResult(), qint16(DialogConfirmed));
        // Expecting `seven + 1` relies on the race-only pigeon getting the key right after the one
        // added just before it.
        QCOMPARE(r.session.exchange().Value.toInt(), seven + 1);  // the race-only pigeon, second listed
    }

    // Its keys are shown like every dialog's, and F10 selects as Enter does.
    void quickFindShowsItsKeys()
    {
        // Two pigeons make sure a row is selected when the dialog opens, so F10 has something to
        // return.
        Register r(2);
        QuickFindDialog d(r.session);
        d.show();
        QStringList captions;
        // Rows of the key table that have no button are skipped, so only the shown captions are
        // compared.
        for (const KeyAction& row : d.keyTable())
            if (row.button) captions << row.button->text();
        QCOMPARE(captions, QStringList({"Select [F10]", "Cancel [ESC]"}));
        // The key is read before F10, so the test checks that F10 returns the row that was
        // selected, just as Enter does.
        const qint32 first = d.selectedKey();
        QTest::keyClick(d.list(), Qt::Key_F10);
        QVERIFY(!d.isVisible());
        QCOMPARE(r.session.dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(r.session.exchange().Value.toInt(), first);
    }

    void quickFindEscapeCancels()
    {
        // Escape closes the dialog with the cancelled result and leaves the exchange value alone.
        Register r(2);
        QuickFindDialog d(r.session);
        d.show();
        QTest::keyClick(d.list(), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(r.session.dialogResult(), qint16(DialogCancelled));
    }

    void badgeSearchOnAnEmptyRegister()
    {
        // No pigeons at all. The exchange value is preset to 42, so the test can tell whether a
        // confirm key wrote anything.
        Register r;
        r.session.exchange().Value = 42;
        SearchBadgeDialog d(r.session);
        d.show();
        QCOMPARE(d.model()->rowCount(), 0);
        // Neither F10 nor Enter does anything without a row: the dialog stays open and 42 is
        // unchanged. Only Escape closes it.
        QTest::keyClick(d.grid(), Qt::Key_F10);
        QTest::keyClick(d.grid(), Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(r.session.exchange().Value.toInt(), 42);
        QTest::keyClick(d.grid(), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(r.session.dialogResult(), qint16(DialogCancelled));
    }

    // Two pigeons: BE "500" ARTHUR sex 1, and NL "100" ZWARTE sex 2. After sorting by badge, NL
    // comes first. Sortable columns reorder the rows: country and name put BE first, and sex 1
    // comes before sex 2. Year and Status do not sort, so NL stays on top. Badge is already the
    // current order, so NL stays on top there as well.
    void badgeSearchHeadsSort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("byKey");  // Ctrl and the column's place instead of a click on its head
        QTest::addColumn<QString>("first");
        QTest::newRow("CTRY") << 0 << false << "BE";
        QTest::newRow("CTRY by Ctrl+1") << 0 << true << "BE";
        QTest::newRow("Year keeps the order") << 1 << false << "NL";
        QTest::newRow("Ctrl+2 keeps the order") << 1 << true << "NL";
        QTest::newRow("Badge") << 2 << false << "NL";
        QTest::newRow("Name") << 3 << false << "BE";
        QTest::newRow("Name by Ctrl+4") << 3 << true << "BE";
        QTest::newRow("Sex: males first, as the sex list") << 4 << false << "BE";
        QTest::newRow("Status keeps the order") << 5 << false << "NL";
    }
    void badgeSearchHeadsSort()
    {
        QFETCH(int, column);
        QFETCH(bool, byKey);
        QFETCH(QString, first);
        Register r;
        test::AddPigeon(r.session.db(), {.ring = "500", .naam = "ARTHUR", .sex = 1});
        test::AddPigeon(r.session.db(), {.land = "NL", .ring = "100", .naam = "ZWARTE", .sex = 2});
        SearchBadgeDialog d(r.session);
        d.show();
        d.sortByColumn(2);  // badge order first: NL before BE
        if (byKey) {
            // Key_1 plus the column's place gives the shortcut. Column 0 gets Ctrl+1 and column 3
            // gets Ctrl+4, matching the numbers shown in the sortable heads' captions.
            QTest::keyClick(d.grid(), Qt::Key(Qt::Key_1 + column), Qt::ControlModifier);
        } else {
            // A real click on the column head.
            QHeaderView* heads = d.grid()->horizontalHeader();
            // The point is the middle of the section, in the header viewport's coordinates, so the
            // click lands on that column's head and not on a border between two sections.
            const QPoint at(heads->sectionViewportPosition(column) + heads->sectionSize(column) / 2,
                            heads->height() / 2);
            QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, at);
        }
        // After any sort the first row is current, and a click or shortcut on a head never
        // confirms the dialog.
        QCOMPARE(d.model()->index(0, 0).data().toString(), first);
        QCOMPARE(CurrentRow(d.grid()), 0);
        QVERIFY(d.isVisible());
    }

    // Every column in view at once: the name takes what the others leave.
    void badgeSearchNeedsNoHorizontalScrolling()
    {
        Register r;
        SearchBadgeDialog d(r.session);
        d.show();
        // The test waits until the window is shown, so the header and the viewport have their real
        // widths before they are compared.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QHeaderView* heads = d.grid()->horizontalHeader();
        QVERIFY(heads->length() <= d.grid()->viewport()->width());
        QVERIFY(!d.grid()->horizontalScrollBar()->isVisible());
    }

    void badgeSearchReturnsTheCurrentRow_data()
    {
        // A key of 0 selects the double-click path instead of a key press.
        QTest::addColumn<int>("key");  // 0: double click
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("F10") << int(Qt::Key_F10);
        QTest::newRow("double click") << 0;
    }
    void badgeSearchReturnsTheCurrentRow()
    {
        QFETCH(int, key);
        Register r(3);
        SearchBadgeDialog d(r.session);
        d.show();
        // Row 1 holds the second pigeon added, ring 1001, so the confirmed value must be
        // `r.pigeons[1]`.
        SelectRow(d.grid(), 1);
        if (key)
            QTest::keyClick(d.grid(), Qt::Key(key));
        else {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // The double click lands on the Badge cell of row 1. The single click at the same
            // point comes first, so the double click hits a row that is already current.
            const QRect cell = d.grid()->visualRect(d.model()->index(1, 2));
            QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(d.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QVERIFY(!d.isVisible());
        QCOMPARE(r.session.dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(r.session.exchange().Value.toInt(), r.pigeons[1]);
    }

    void badgeSearchReadsRowsAPageAtATime()
    {
        // A thousand pigeons are far more than one page, so reading every row at open would be
        // noticed.
        Register r(1000);
        SearchBadgeDialog d(r.session);
        d.resize(700, 500);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Opening the dialog reads exactly one page.
        QCOMPARE(d.model()->fetchedRows(), int(BadgeSearchModel::PageSize));
        // Ctrl+End seeks the last page instead of reading the rows between.
        QTest::keyClick(d.grid(), Qt::Key_End, Qt::ControlModifier);
        // After Ctrl+End the current row is the last pigeon added, with badge 1999.
        QCOMPARE(d.model()->keyAt(CurrentRow(d.grid())), r.pigeons.last());
        QCOMPARE(d.model()->index(CurrentRow(d.grid()), 2).data().toString(), QString("1999"));
        // At most two pages are held after the jump: the first page and the last. This shows that
        // the rows in between were skipped.
        QVERIFY(d.model()->fetchedRows() <= 2 * BadgeSearchModel::PageSize);
        QTest::keyClick(d.grid(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(CurrentRow(d.grid()), 0);
        QCOMPARE(d.model()->keyAt(0), r.pigeons.first());
        // Ctrl+Home goes back to row 0 and the first pigeon, and the model reports it holds the
        // start of the list.
        QVERIFY(d.model()->atStart());
    }

    // Scrolling through the whole list from the keyboard reads the pages it moves into, either way.
    void badgeSearchScrollsThroughTheWholeList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("fromTheEnd");
        QTest::newRow("Down from the top") << int(Qt::Key_Down) << false;
        QTest::newRow("Up from the bottom") << int(Qt::Key_Up) << true;
        QTest::newRow("Page Down from the top") << int(Qt::Key_PageDown) << false;
        QTest::newRow("Page Up from the bottom") << int(Qt::Key_PageUp) << true;
    }
    void badgeSearchScrollsThroughTheWholeList()
    {
        QFETCH(int, key);
        QFETCH(bool, fromTheEnd);
        Register r(300);  // a little over two pages
        SearchBadgeDialog d(r.session);
        d.resize(700, 500);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (fromTheEnd) QTest::keyClick(d.grid(), Qt::Key_End, Qt::ControlModifier);
        // The pigeons passed, as places in the register's order: each key moves on, none goes back.
        QVector<int> places{int(r.pigeons.indexOf(d.model()->keyAt(CurrentRow(d.grid()))))};
        const int goal = fromTheEnd ? 0 : int(r.pigeons.size()) - 1;
        // Besides stopping at the goal, the loop stops after as many key presses as there are
        // pigeons. A grid that never reaches the goal then fails instead of looping forever.
        while (places.last() != goal && places.size() <= r.pigeons.size()) {
            QTest::keyClick(d.grid(), Qt::Key(key));
            places << int(r.pigeons.indexOf(d.model()->keyAt(CurrentRow(d.grid()))));
            // Moving from place 41 to 42 gives +1. Page keys jump further, so for them only the
            // direction is checked, while the arrow keys must move exactly one row.
            const int moved = places.last() - places[places.size() - 2];
            QVERIFY2(fromTheEnd ? moved < 0 : moved > 0, qPrintable(QString("stuck at %1").arg(places.last())));
            if (key == Qt::Key_Up || key == Qt::Key_Down) QCOMPARE(qAbs(moved), 1);
        }
        QCOMPARE(places.last(), goal);
        // Walking down must end with the model holding the end of the list, and walking up with it
        // holding the start.
        QCOMPARE(fromTheEnd ? d.model()->atStart() : d.model()->atEnd(), true);
        // What the grid holds is still one run of the list without gaps.
        for (int row = 1; row < d.model()->rowCount(); ++row)
            QCOMPARE(r.pigeons.indexOf(d.model()->keyAt(row)), r.pigeons.indexOf(d.model()->keyAt(row - 1)) + 1);
    }

    // `taal` is the language index that the session gets before the dialog is built.
    void badgeSearchCaptionsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("taal");
        QTest::addColumn<QStringList>("captions");
        // The heads that sort the list show their key.
        QTest::newRow("English") << 0
                                 << QStringList({"CTRY [Ctrl+1]", " Year", "Badge [Ctrl+3]", "Name [Ctrl+4]",
                                                 "Sex [Ctrl+5]", " Status"});
        QTest::newRow("Dutch") << 1
                               << QStringList({"LAND [Ctrl+1]", " Jaar", "Ring [Ctrl+3]", "Naam [Ctrl+4]",
                                               "Geslacht [Ctrl+5]", " Status"});
        QTest::newRow("French") << 2
                                << QStringList({"PAYS [Ctrl+1]", QString::fromUtf8(" Année"), "Bague [Ctrl+3]",
                                                "Nom [Ctrl+4]", "Sexe [Ctrl+5]", " Statut"});
    }
    void badgeSearchCaptionsFollowTheLanguage()
    {
        QFETCH(int, taal);
        QFETCH(QStringList, captions);
        Register r;
        // The language is set before the dialog is built, since the model's header captions are
        // read without ever showing the dialog.
        r.session.setLanguage(taal);
        SearchBadgeDialog d(r.session);
        QStringList shown;
        for (int i = 0; i < d.model()->columnCount(); ++i) shown << d.model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(shown, captions);
    }

    void quickEditValidatesAndRecomposes()
    {
        Register r(2);
        // A third housing, C01 RACE, is the new facility chosen in the quick edit.
        const int other = test::AddHousing(r.session.db(), "C01", "RACE");
        // The watcher answers every message box with Return and records its text.
        test::MessageWatcher watcher(Qt::Key_Return);
        // The dialog edits the pigeon named by the exchange key: the first pigeon, ring 1000.
        r.session.exchange().Key = r.pigeons[0];
        {
            QuickEditPigeonDialog d(r.session);
            QVERIFY(d.loaded());
            d.show();
            // Ring 1001 belongs to the second pigeon. F10 is refused with the duplicate message
            // and the dialog stays open.
            child<MaskedEdit>(&d, "txtRing")->setText("1001");  // the other pigeon's badge
            QTest::keyClick(&d, Qt::Key_F10);
            QCOMPARE(watcher.texts(), QStringList{"There is already a pigeon with this badge in the database !"});
            QVERIFY(d.isVisible());
            child<MaskedEdit>(&d, "txtRing")->setText("4242");
            auto* hok = child<QComboBox>(&d, "cboHok");
            hok->setCurrentIndex(hok->findText("C01 - RACE"));
            QTest::keyClick(&d, Qt::Key_F10);
            QVERIFY(!d.isVisible());
            QCOMPARE(r.session.dialogResult(), qint16(DialogConfirmed));
        }
        const auto p = LoadPigeon(r.session.db(), r.pigeons[0]);
        // The full ring is rebuilt from its parts when stored: country BE, year 23 and the new
        // number give "BE23-4242".
        QCOMPARE(p->Ringcompleet, QString("BE23-4242"));
        QCOMPARE(p->IDHok, other);
        // The last-change date becomes today's date, in ISO form.
        QCOMPARE(p->LaatsteWijziging.toString(), QDate::currentDate().toString(Qt::ISODate));
    }

    void quickEditOfAMissingPigeonCancelsAtOnce()
    {
        Register r;
        // Key 99 matches no pigeon. The result is preset to confirmed, so the change to cancelled
        // can only come from `QuickEditPigeon`, which returns false without opening a dialog.
        r.session.exchange().Key = 99;
        r.session.dialogResult() = DialogConfirmed;
        QVERIFY(!QuickEditPigeon(r.session, nullptr));
        QCOMPARE(r.session.dialogResult(), qint16(DialogCancelled));
    }

    void enterNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        // The field takes at most three digits and drops anything else. Empty gives 0, "12345"
        // keeps "123", and "4x2" becomes "42".
        QTest::newRow("empty gives 0") << "" << 0;
        QTest::newRow("three digits") << "125" << 125;
        QTest::newRow("no more than three") << "12345" << 123;
        QTest::newRow("digits only") << "4x2" << 42;
    }
    void enterNumber()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        Register r;
        r.session.exchange().Message = "Enter the new width for the selected field...";
        // The exchange key preloads the field ("15"), and the field is cleared before each row's
        // text is typed. Return in the field confirms.
        r.session.exchange().Key = 15;
        EnterNumberDialog d(r.session);
        d.show();
        QCOMPARE(child<QLabel>(&d, "lblPrompt")->text(), r.session.exchange().Message);
        auto* field = child<MaskedEdit>(&d, "txtValue");
        QCOMPARE(field->text(), QString("15"));
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(r.session.dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(r.session.exchange().Value.toInt(), value);
    }

    void chooserOptions_data()
    {
        // `options` is a bit set: 1 shows New and 2 shows Remove. The value 255 has both bits set
        // and 0 has neither.
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("newShown");
        QTest::addColumn<bool>("removeShown");
        QTest::newRow("0") << 0 << false << false;
        QTest::newRow("1 New") << 1 << true << false;
        QTest::newRow("2 Remove") << 2 << false << true;
        QTest::newRow("255") << 255 << true << true;
    }
    void chooserOptions()
    {
        QFETCH(int, options);
        QFETCH(bool, newShown);
        QFETCH(bool, removeShown);
        Register r;
        r.session.exchange().Options = options;
        ChooseHousingDialog d(r.session);
        d.show();
        QCOMPARE(child<QPushButton>(&d, "cmdNew")->isVisible(), newShown);
        QCOMPARE(child<QPushButton>(&d, "cmdNew")->isEnabled(), newShown);
        QCOMPARE(child<QPushButton>(&d, "cmdRemove")->isVisible(), removeShown);
        // A01 sorts before B01, so the loft is current when the dialog opens. Down moves to B01,
        // which F10 returns.
        QCOMPARE(d.currentKey(), r.loft);  // opens on the first facility by number
        QTest::keyClick(d.grid(), Qt::Key_Down);
        QTest::keyClick(d.grid(), Qt::Key_F10);
        QCOMPARE(r.session.dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(r.session.exchange().Value.toInt(), r.empty);
    }

    void chooserWithoutFacilities()
    {
        // A database with no housing facilities, used without the fixture. Even with every option
        // set, Remove, Select and Edit stay disabled, and F10 leaves the dialog open.
        Session s;
        QVERIFY(test::OpenNewCentre(s.db(), "nohok.db"));
        s.exchange().Options = 255;
        ChooseHousingDialog d(s);
        d.show();
        for (const char* name : {"cmdRemove", "cmdSelect", "cmdEdit"})
            QVERIFY2(!child<QPushButton>(&d, name)->isEnabled(), name);
        QTest::keyClick(d.grid(), Qt::Key_F10);
        QVERIFY(d.isVisible());
    }

    void facilityWithPigeonsCannotBeRemoved()
    {
        Register r(1);
        // Option 2 shows only Remove, which F4 triggers.
        r.session.exchange().Options = 2;
        test::MessageWatcher watcher(Qt::Key_Return);
        ChooseHousingDialog d(r.session);
        d.show();
        // The next message, the delete question, is answered with J. The refusal that follows
        // falls back to Return.
        watcher.answer(Qt::Key_J);
        QTest::keyClick(d.grid(), Qt::Key_F4);
        QCOMPARE(watcher.texts(),
                 QStringList({"Delete housing facility [A01] ?",
                              "Unable to remove selected housing facility !\n\nProbable cause : There are probably "
                              "still some pigeons housed in the facility ..."}));
        QCOMPARE(watcher.codes(), QList<int>({36, 48}));
        // The loft still holds the fixture's pigeon, so the refused delete leaves its row in
        // place.
        QVERIFY(LoadHousing(r.session.db(), r.loft));
        // The empty one goes; the list starts again from the first.
        QTest::keyClick(d.grid(), Qt::Key_Down);
        QCOMPARE(d.currentKey(), r.empty);
        watcher.clear();
        watcher.answer(Qt::Key_J);
        QTest::keyClick(d.grid(), Qt::Key_F4);
        // The empty facility is deleted after the question alone, with no refusal after it.
        QCOMPARE(watcher.count(), 1);
        QVERIFY(!LoadHousing(r.session.db(), r.empty));
        // One facility is left, and the grid goes back to the first one, the loft.
        QCOMPARE(d.grid()->model()->rowCount(), 1);
        QCOMPARE(d.currentKey(), r.loft);
    }

    void newFacilityWithBlankDepartmentIsStored()
    {
        Register r;
        // Option 1 shows New. F2 opens the edit dialog, which the registered handler fills and
        // confirms.
        r.session.exchange().Options = 1;
        ChooseHousingDialog d(r.session);
        d.show();
        test::OnNextDialog<EditHousingDialog>([](EditHousingDialog* e) {
            // "a00" is typed into an empty facility with no department or floor. It is stored as
            // "A00", upper case, and it sorts before A01.
            QTest::keyClicks(child<MaskedEdit>(e, "txtHokNummer"), "a00");
            QTest::keyClick(child<MaskedEdit>(e, "txtHokNummer"), Qt::Key_F10);
        });
        QTest::keyClick(d.grid(), Qt::Key_F2);
        // The stored facility's key comes back through the exchange value, and the chooser moves
        // to it.
        const qint32 stored = r.session.exchange().Value.toInt();
        QCOMPARE(d.currentKey(), stored);  // positioned on the new facility (first by number)
        const auto h = LoadHousing(r.session.db(), stored);
        QVERIFY(h);
        QCOMPARE(h->HokNummer, QString("A00"));
        QCOMPARE(h->Afdeling, QString(""));
        QCOMPARE(h->Verdieping, QString(""));
        // Blank department and floor are written as empty strings, never NULL. The count covers
        // the whole table, the fixture's own facilities included.
        QCOMPARE(r.session.db().scalar("SELECT count(*) FROM Hok WHERE Afdeling IS NULL").toInt(), 0);
    }

    void editDialogChecksOnlyForAnEmptyNumber_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<bool>("stored");
        // Only an empty number is refused. Two spaces pass the check but are stored trimmed, so
        // the expected number is `nummer.trimmed()`, which is "" for that row.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces pass") << "  " << true;
        QTest::newRow("a number") << "Z9" << true;
    }
    void editDialogChecksOnlyForAnEmptyNumber()
    {
        QFETCH(QString, nummer);
        QFETCH(bool, stored);
        Register r;
        test::MessageWatcher watcher(Qt::Key_Return);
        // The dialog edits the existing loft, so its department and floor are loaded first. After
        // storing, the exchange value holds the loft's key.
        r.session.exchange().Key = r.loft;
        EditHousingDialog e(r.session);
        e.show();
        QCOMPARE(child<MaskedEdit>(&e, "txtAfdeling")->text(), QString("LOFT"));
        QCOMPARE(child<MaskedEdit>(&e, "txtVerdieping")->text(), QString("1"));
        child<MaskedEdit>(&e, "txtHokNummer")->setText(nummer);
        QTest::keyClick(&e, Qt::Key_F10);
        QCOMPARE(e.isVisible(), !stored);
        QCOMPARE(watcher.texts(),
                 stored ? QStringList() : QStringList{"U need to supply at least a name for the housing facility !"});
        QCOMPARE(LoadHousing(r.session.db(), r.loft)->HokNummer, stored ? nummer.trimmed() : QString("A01"));
        if (stored) QCOMPARE(r.session.exchange().Value.toInt(), r.loft);
    }

    void applyChoice_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("choice");
        // Choice is preset to 7. Digit 1 gives choice 0 and digit 2 gives choice 1, both with
        // result 0. Escape gives result -1 and leaves 7 in place.
        QTest::newRow("1") << int(Qt::Key_1) << 0 << 0;
        QTest::newRow("2") << int(Qt::Key_2) << 0 << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << -1 << 7;
    }
    void applyChoice()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(int, choice);
        Register r;
        r.session.exchange().Choice = 7;
        ChooseApplyDialog d(r.session);
        d.show();
        QTest::keyClick(&d, Qt::Key(key));
        QCOMPARE(int(r.session.dialogResult()), result);
        QCOMPARE(r.session.exchange().Choice, choice);
    }

    void housingListScreen()
    {
        Register r(3);
        // A fourth pigeon in the loft has status 4. The count of 3 shows it is left out.
        test::AddPigeon(r.session.db(), {.ring = "9", .hok = r.loft, .owner = r.owner, .status = 4});  // deceased
        MainFrame frame(r.session);
        frame.show();
        // The housing list opens as a screen inside the frame, becoming its current screen.
        ShowHousingList(r.session, frame);
        auto* s = qobject_cast<HousingListScreen*>(frame.currentScreen());
        QCOMPARE(frame.headerTitle(), QString("PIGEONS BY HOUSING"));
        // The facilities take the keys at once: Down moves to the next one without a Tab first.
        QCOMPARE(frame.focusWidget(), child<QWidget>(s, "lstHok"));
        QCOMPARE(s->currentFacility()->IDHok, r.loft);
        QCOMPARE(child<QLabel>(s, "lblAantal")->text(), QString("3"));
        QCOMPARE(child<QLabel>(s, "lblAfdeling")->text(), QString("LOFT"));
        // Column 4 of the pigeon grid shows the owner as name then first name.
        QCOMPARE(child<QTableView>(s, "grdDuiven")->model()->index(0, 4).data().toString(), QString("Peeters Jan"));
        QVERIFY(child<QPushButton>(s, "cmdPrint")->isEnabled());
        // Selecting the empty facility sets the count to 0 and disables printing.
        s->selectFacility(r.empty);
        QCOMPARE(child<QLabel>(s, "lblAantal")->text(), QString("0"));
        QVERIFY(!child<QPushButton>(s, "cmdPrint")->isEnabled());
        // F12 closes the screen and leaves the frame with no screens.
        QTest::keyClick(s, Qt::Key_F12);
        QCOMPARE(frame.screenCount(), 0);
    }

    void housingListPrintsOnTheListingPrinter_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("printed");
        const QString question = "Print the housing list on [Avola PDF] ?";
        // Answering J to the question prints to the PDF printer given here, and a "saved" message
        // follows. Answering N prints nothing. A printer name not installed on the system gets the
        // "not available" message after the question, and nothing is written.
        QTest::newRow("yes") << "Avola PDF" << int(Qt::Key_J)
                             << QStringList({question, "The document was saved as a PDF file:"}) << true;
        QTest::newRow("no") << "Avola PDF" << int(Qt::Key_N) << QStringList({question}) << false;
        QTest::newRow("printer not installed") << "Gone" << int(Qt::Key_J)
                                               << QStringList({"Print the housing list on [Gone] ?",
                                                               "The listing printer is not available on the system !"})
                                               << false;
    }
    void housingListPrintsOnTheListingPrinter()
    {
        QFETCH(QString, printer);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, printed);
        Register r(2);
        // The listing printer's device is set before the screen opens, and its name appears in the
        // question.
        r.session.printer(LogicalPrinter::Lijst).DeviceName = printer;
        // The PDF folder is emptied first, so the file count reflects only this print run.
        QDir(PdfFolder()).removeRecursively();
        MainFrame frame(r.session);
        frame.show();
        ShowHousingList(r.session, frame);
        test::MessageWatcher watcher(Qt::Key_Return);
        // Only the first message, the question, gets the row's answer. Any later message is closed
        // with Return.
        watcher.answer(Qt::Key(answer));
        QTest::keyClick(frame.currentScreen(), Qt::Key_F5);
        QCOMPARE(watcher.count(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(watcher.texts()[i].startsWith(messages[i]), qPrintable(watcher.texts()[i]));
        const QStringList files = QDir(PdfFolder()).entryList({"*.pdf"});
        QCOMPARE(files.size(), printed ? 1 : 0);
    }
};

AVOLA_TEST_MAIN(TestPickers)
#include "tst_pickers.moc"

// The breeding screens driven from the keyboard: the screen from the main menu, a new box with
// its couple and dates (31/02 refused where it was typed), cancelling, modifying the couple,
// closing a box and the keys that stay open, youngsters typed into their dialog, Make Pedigree
// through the housing chooser, and removing a box.
#include "BreedingFixture.h"
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/MainMenu.h"
#include "breeding/screens/BoxPanel.h"
#include "breeding/screens/BreedingDialogs.h"
#include "breeding/screens/frmKweek.h"
#include "pedigree/core/AncestryStore.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/HousingDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace avola;
using namespace avola::test;

namespace {

// The control that has the focus, as the user's keys reach it. Offscreen, no window is active
// after a message box or dialog closes: the top modal dialog (else the frame) is activated.
QWidget* focusTarget()
{
    // A modal dialog opened by the test comes first, so that keys typed inside an OnNextDialog
    // handler reach that dialog.
    QWidget* window = QApplication::activeModalWidget();
    // The frame is only looked for when no dialog is modal and nothing has the focus. The last
    // visible MainFrame found is the one used.
    if (!window && !QApplication::focusWidget())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MainFrame*>(w) && w->isVisible()) window = w;
    if (window && QApplication::activeWindow() != window) {
        window->activateWindow();
        // A failed wait is only reported, and the keys are still sent.
        if (!QTest::qWaitForWindowActive(window)) qWarning("no active window");
    }
    // Pending events are run so that the activation and its focus change take effect before the
    // focus is read.
    QApplication::processEvents();
    // The window remembers its own focus widget. If the application's focus differs, that widget
    // is given the focus again so the keys land where the window last had them.
    if (window && window->focusWidget() && QApplication::focusWidget() != window->focusWidget())
        window->focusWidget()->setFocus(Qt::OtherFocusReason);
    // This can be null, and focused() then returns an empty name.
    return QApplication::focusWidget();
}

QString focused()
{
    QWidget* w = focusTarget();
    return w ? w->objectName() : QString();
}

// Return moves the screens on to the next field, as the tests show. With enter set to false, the
// focus stays put, for example before F10 or before Shift+Return.
void typeIn(const QString& text, bool enter = true)
{
    QTest::keyClicks(focusTarget(), text);
    // The target is looked up again because the typed text may have moved the focus.
    if (enter) QTest::keyClick(focusTarget(), Qt::Key_Return);
}

void key(Qt::Key k)
{
    QTest::keyClick(focusTarget(), k);
}

// One centre per test: a session, the main frame, a new database with one breeding housing, and
// four pigeons there. cockA (BE 21-100, KOBE) and cockB (BE 22-110, ZORRO) are the cocks, henA (NL
// 22-200, MIRA) and henB (NL 23-210, no name) the hens.
struct Centre {
    Session session;
    MainFrame frame{session};
    int hok = 0;
    int cockA = 0, cockB = 0, henA = 0, henB = 0;

    Centre()
    {
        // F12 closes screens during a test, so the application must not quit when a window closes.
        QApplication::setQuitOnLastWindowClosed(false);
        // The static counter gives each centre its own database file within one run, so no test
        // reads rows written by another.
        static int n = 0;
        if (!OpenNewCentre(session.db(), QString("breedingscreens%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        hok = AddHousing(db, "K01", "KWEEK");
        cockA = AddPigeon(db, {.land = "BE", .jaar = "21", .ring = "100", .hok = hok, .naam = "KOBE"});
        cockB = AddPigeon(db, {.land = "BE", .jaar = "22", .ring = "110", .hok = hok, .naam = "ZORRO"});
        // Only the hens are given a sex of 2. The cocks keep AddPigeon's default.
        henA = AddPigeon(db, {.land = "NL", .jaar = "22", .ring = "200", .hok = hok, .naam = "MIRA", .sex = 2});
        henB = AddPigeon(db, {.land = "NL", .jaar = "23", .ring = "210", .hok = hok, .sex = 2});
        session.setDecimalSeparator(',');
        // The frame size is what insideFrame measures buttons against.
        frame.resize(1024, 700);
        frame.show();
        activate();
    }
    ~Centre() { session.db().close(); }
    void activate()
    {
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    frmKweek* open()
    {
        // The screen is shown and the frame reactivated. The result is null when the current
        // screen is not a frmKweek.
        ShowBreeding(session, frame);
        activate();
        return qobject_cast<frmKweek*>(frame.currentScreen());
    }
    QPushButton* button(const char* name) const
    {
        return frame.currentScreen()->findChild<QPushButton*>(QLatin1String(name));
    }
    // The keys whose buttons are visible and enabled, in table order.
    QStringList openKeys() const
    {
        // Rows without a button are skipped. The keys come back as captions such as "[F6]", in the
        // order of the screen's key table.
        QStringList keys;
        for (const KeyAction& row : frame.currentScreen()->keyTable())
            if (row.button && row.button->isVisible() && row.button->isEnabled()) keys << KeyCaption(row.key);
        return keys;
    }
    int count(const QString& sql) { return session.db().scalar(sql).toInt(); }
};

bool insideFrame(QWidget* w, const MainFrame& frame)
{
    // The widget's top-left corner is mapped into frame coordinates, and its whole rectangle must
    // fit inside the frame, not just overlap it.
    const QRect r(w->mapTo(&frame, QPoint(0, 0)), w->size());
    return w->isVisible() && frame.rect().contains(r);
}

}  // namespace

class TestBreedingScreens : public QObject {
    Q_OBJECT
private slots:
    // The text catalogue is a single shared instance. Resetting it to language 0 after each test
    // keeps captionsInDutch from turning later tests into Dutch.
    void cleanup() { TextCatalog::instance().setLanguage(0); }

    void theMainMenuOpensAnEmptyLoft()
    {
        Centre c;
        ShowMainMenu(c.session, c.frame);
        c.activate();
        // F6 on the main menu opens the breeding screen.
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F6);
        auto* s = qobject_cast<frmKweek*>(c.frame.currentScreen());
        QVERIFY(s);
        QCOMPARE(c.frame.headerTitle(), QString("BREEDING"));
        QCOMPARE(c.frame.windowTitle(), QString("Avola Pigeon Management / BREEDING"));
        // Without a box only a new box and closing are possible, and the panel is empty.
        QCOMPARE(c.openKeys(), QStringList({"[F6]", "[F12]"}));
        // With no box, the panel shows the words "Male" and "Female" instead of badges.
        QCOMPARE(s->panel()->maleText(), QString("Male"));
        QCOMPARE(s->panel()->femaleText(), QString("Female"));
        QVERIFY(s->panel()->description()->isReadOnly());
        for (QPushButton* b : s->findChildren<QPushButton*>())
            if (b->isVisible()) QVERIFY2(insideFrame(b, c.frame), qPrintable(b->objectName()));
        c.activate();
        key(Qt::Key_F12);
        // After F12 closes the breeding screen, only one screen is left.
        QCOMPARE(c.frame.screenCount(), 1);
        QCOMPARE(c.frame.windowTitle(), QString("Avola Pigeon Management"));
    }

    void aNewBoxTypedFromTheKeyboard()
    {
        Centre c;
        frmKweek* s = c.open();
        QStringList couple;
        // The handler runs when F6 opens the couple dialog. The dialog starts on the first cock
        // and hen, and Down moves to ZORRO. F10 is sent to the hen list, so it confirms from there
        // too.
        OnNextDialog<frmKoppel>([&](frmKoppel* d) {
            couple << d->maleName() << d->femaleName();
            QCOMPARE(focused(), QString("lstMan"));
            key(Qt::Key_Down);  // the second cock
            QTest::keyClick(d->females(), Qt::Key_F10);
        });
        key(Qt::Key_F6);
        QCOMPARE(couple, QStringList({"KOBE", "MIRA"}));
        QVERIFY(s->isEditing());
        // While a box is edited, only saving and Escape are open.
        QCOMPARE(c.openKeys(), QStringList({"[F10]", "[ESC]"}));
        QCOMPARE(s->panel()->maleText(), QString("BE 22-110"));
        QCOMPARE(s->panel()->femaleText(), QString("NL 22-200"));
        QCOMPARE(focused(), QString("txtOmschrijving"));
        // Lower-case letters are typed, and the stored description (checked below) comes back as
        // "BOX A-01".
        typeIn("box a-01");  // upper case by its mask
        QCOMPARE(focused(), QString("txtKweekBegin"));
        typeIn("01/03/2025");
        // An empty line leaves the end date blank and moves on to the first egg of round 1.
        typeIn("");  // no end date
        QCOMPARE(focused(), QString("txtEersteEi1"));
        typeIn("10/03/2025");
        typeIn("12/03/2025");
        typeIn("31/02/2025", false);  // the first hatching
        // The watcher records every message box and answers it with Return.
        MessageWatcher watcher(Qt::Key_Return);
        key(Qt::Key_F10);
        QCOMPARE(watcher.texts(), QStringList({"Supply a valid date or leave blank !"}));
        // The focus goes to the hatching field that held 31/02, and no box row is written.
        QCOMPARE(focused(), QString("txtUit1"));
        QCOMPARE(c.count("SELECT count(*) FROM Bakken"), 0);
        typeIn("28/03/2025");
        QCOMPARE(focused(), QString("txtEersteEi2"));
        // Round 2 and round 3 each have a first egg, a second egg and a hatching field. Those 3 ×
        // 2 = 6 fields are passed to reach the remark.
        for (int i = 0; i < 6; ++i) key(Qt::Key_Return);  // the rounds 2 and 3 stay empty
        QCOMPARE(focused(), QString("txtOpmerking"));
        typeIn("Calm couple.", false);
        // Shift+Return starts a new line in the remark, which is stored with "\n" between the two
        // sentences.
        QTest::keyClick(focusTarget(), Qt::Key_Return, Qt::ShiftModifier);
        typeIn("Good feeders.", false);
        key(Qt::Key_F10);
        QVERIFY(!s->isEditing());
        // The earlier date message is still the only one, so this save raised none.
        QCOMPARE(watcher.count(), 1);
        // The first box in an empty table gets key 1.
        const auto box = LoadBox(c.session.db(), 1);
        QVERIFY(box);
        QCOMPARE(box->Omschrijving, QString("BOX A-01"));
        QCOMPARE(box->male.ring, QString("110"));
        QCOMPARE(box->dates[Hatched1].toString(), QString("2025-03-28"));
        QVERIFY(box->dates[BreedingEnd].isNull());
        QCOMPARE(box->Opmerking, QString("Calm couple.\nGood feeders."));
        // The new box's key is left in the session's exchange value.
        QCOMPARE(c.session.exchange().Value.toInt(), 1);
        QCOMPARE(s->box()->IDBak, 1);
        // An open box with no youngsters gives F2, F6, F7, F8 and F9, as in ButtonsFor, plus F12.
        QCOMPARE(c.openKeys(), QStringList({"[F2]", "[F6]", "[F7]", "[F8]", "[F9]", "[F12]"}));
        QCOMPARE(focused(), QString("grdBakken"));

        // A box without a description is refused with the focus on it.
        OnNextDialog<frmKoppel>([](frmKoppel* d) { QTest::keyClick(d, Qt::Key_F10); });
        key(Qt::Key_F6);
        QVERIFY(s->panel()->description()->text().isEmpty());
        key(Qt::Key_F10);
        QCOMPARE(watcher.last(), QString("You need to supply a description for the breeding box !"));
        QCOMPARE(focused(), QString("txtOmschrijving"));
        // Cancelling returns to the box shown before and stores nothing.
        key(Qt::Key_Escape);
        QVERIFY(!s->isEditing());
        QCOMPARE(s->box()->IDBak, 1);
        QCOMPARE(s->panel()->description()->text(), QString("BOX A-01"));
        QCOMPARE(c.count("SELECT count(*) FROM Bakken"), 1);
        QCOMPARE(c.session.dialogResult(), qint16(DialogCancelled));
    }

    void modifyingTheCouplePreselectsIt()
    {
        Centre c;
        // The stored couple is ZORRO and henB, the second cock and the second hen, so both lists
        // open on row 1.
        AddBox(c.session.db(),
               {.omschrijving = "BOX A-01", .male = B("BE", "22", "110"), .female = B("NL", "23", "210")});
        frmKweek* s = c.open();
        QStringList shown;
        // In the modify chooser, F2 changes the couple and F1 (used below) edits only the box
        // data.
        OnNextDialog<frmKweekWijzig>([](frmKweekWijzig* d) { QTest::keyClick(d, Qt::Key_F2); });
        OnNextDialog<frmKoppel>([&](frmKoppel* d) {
            shown << d->maleName() << QString::number(CurrentRow(d->males()))
                  << QString::number(CurrentRow(d->females()));
            QTest::keyClick(d->males(), Qt::Key_Up);  // KOBE
            QTest::keyClick(d->males(), Qt::Key_F10);
        });
        // Up moves to KOBE. After F10, the panel shows KOBE's badge, while the hen stays as it was
        // stored.
        key(Qt::Key_F7);
        QCOMPARE(shown, QStringList({"ZORRO", "1", "1"}));
        QVERIFY(s->isEditing());
        QCOMPARE(s->panel()->maleText(), QString("BE 21-100"));
        key(Qt::Key_F10);
        QCOMPARE(LoadBox(c.session.db(), 1)->male.ring, QString("100"));
        QCOMPARE(LoadBox(c.session.db(), 1)->female.ring, QString("210"));

        // A cock no longer active is announced, and the first one offered.
        QVERIFY(c.session.db().execute("UPDATE Duiven SET IDStatus = 2 WHERE IDDuif = :id", {{":id", c.cockA}}) == 1);
        MessageWatcher watcher(Qt::Key_Return);
        shown.clear();
        OnNextDialog<frmKweekWijzig>([](frmKweekWijzig* d) { QTest::keyClick(d, Qt::Key_F2); });
        OnNextDialog<frmKoppel>([&](frmKoppel* d) {
            shown << d->maleName();
            // Escape in the couple dialog cancels the whole change, so the screen does not enter
            // edit mode.
            QTest::keyClick(d->males(), Qt::Key_Escape);
        });
        key(Qt::Key_F7);
        QCOMPARE(watcher.texts(),
                 QStringList({"The male pigeon is no longer an active pigeon or is removed from the database !"}));
        QCOMPARE(shown, QStringList({"ZORRO"}));
        QVERIFY(!s->isEditing());  // cancelled: nothing changes

        // Only the box data: straight into edit mode with the couple kept.
        OnNextDialog<frmKweekWijzig>([](frmKweekWijzig* d) { QTest::keyClick(d, Qt::Key_F1); });
        key(Qt::Key_F7);
        QVERIFY(s->isEditing());
        QCOMPARE(s->panel()->maleText(), QString("BE 21-100"));
        key(Qt::Key_Escape);
    }

    // A hen gone from the active pigeons is announced and the first hen offered; with no active
    // hen at all no couple can be confirmed, and nothing is started.
    void aCoupleNeedsAnActiveCockAndHen()
    {
        Centre c;
        Database& db = c.session.db();
        // The box holds KOBE and MIRA, and MIRA is then made inactive.
        AddBox(db, {.omschrijving = "BOX A-01", .male = B("BE", "21", "100"), .female = B("NL", "22", "200")});
        QCOMPARE(db.execute("UPDATE Duiven SET IDStatus = 2 WHERE IDDuif = :id", {{":id", c.henA}}), 1);
        frmKweek* s = c.open();
        MessageWatcher watcher(Qt::Key_Return);
        QStringList shown;
        OnNextDialog<frmKweekWijzig>([](frmKweekWijzig* d) { QTest::keyClick(d, Qt::Key_F2); });
        OnNextDialog<frmKoppel>([&](frmKoppel* d) {
            // Only henB remains in the hen list, and the list opens on it.
            shown << d->maleName() << QString::number(d->females()->model()->rowCount())
                  << d->females()->model()->index(CurrentRow(d->females()), 0).data().toString();
            QTest::keyClick(d->males(), Qt::Key_Escape);
        });
        key(Qt::Key_F7);
        QCOMPARE(watcher.texts(),
                 QStringList({"The female pigeon is no longer an active pigeon or is removed from the database !"}));
        QCOMPARE(shown, QStringList({"KOBE", "1", "NL 23-210"}));
        QVERIFY(!s->isEditing());

        // This takes every hen out of the active pigeons.
        QVERIFY(db.execute("UPDATE Duiven SET IDStatus = 2 WHERE IDGeslacht = 2", {}) > 0);
        bool enabled = true, stillOpen = false;
        OnNextDialog<frmKoppel>([&](frmKoppel* d) {
            // With no hen to pick, the confirm button is disabled, F10 leaves the dialog open, and
            // Escape starts nothing.
            enabled = d->findChild<QPushButton*>("cmdUpdate")->isEnabled();
            QTest::keyClick(d->males(), Qt::Key_F10);
            stillOpen = d->isVisible();
            QTest::keyClick(d->males(), Qt::Key_Escape);
        });
        key(Qt::Key_F6);
        QVERIFY(!enabled);
        QVERIFY(stillOpen);
        QVERIFY(!s->isEditing());
        QCOMPARE(focused(), QString("grdBakken"));
        QCOMPARE(c.count("SELECT count(*) FROM Bakken"), 1);
        // The new-box attempt raises no message of its own.
        QCOMPARE(watcher.count(), 1);
    }

    // Youngsters typed into their dialog, then the box closed: only removing it and making
    // pigeons of its youngsters stay open.
    void youngstersAndClosingABox()
    {
        Centre c;
        // The box is open by default, so F2 can add youngsters.
        AddBox(c.session.db(), {.omschrijving = "BOX A-01"});
        frmKweek* s = c.open();
        OnNextDialog<frmKweekDuif>([&](frmKweekDuif* d) {
            QCOMPARE(focused(), QString("txtLand"));
            // A new youngster starts with today's date of birth and round 1.
            QCOMPARE(d->txtGeboorteDatum()->text(), QDate::currentDate().toString("dd/MM/yyyy"));
            QCOMPARE(d->txtRonde()->text(), QString("1"));
            typeIn("be");
            typeIn("25");
            typeIn("8000001");
            // Three typed lines fill country, year and number. Two Returns then move from the
            // colour box to the date of birth.
            QCOMPARE(focused(), QString("cboKleur"));
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(focused(), QString("txtGeboorteDatum"));
            typeIn("02/04/2025");
            typeIn("2", false);
            key(Qt::Key_F10);
        });
        key(Qt::Key_F2);
        QCOMPARE(s->youngsters().size(), 1);
        // The country was typed as "be" and is stored as "BE".
        QCOMPARE(s->youngsters()[0].youngster.badge.land, QString("BE"));
        QCOMPARE(s->youngsters()[0].youngster.Ronde, 2);
        QCOMPARE(focused(), QString("grdKweek"));

        // The same badge again is refused with the focus on the number.
        MessageWatcher watcher(Qt::Key_Return);
        OnNextDialog<frmKweekDuif>([&](frmKweekDuif* d) {
            // The texts are set directly. Only F10 goes through the keys.
            d->txtLand()->setText("BE");
            d->txtJaar()->setText("25");
            d->txtRing()->setText("8000001");
            key(Qt::Key_F10);
            // The duplicate is refused with the dialog still open and the focus on the number.
            QCOMPARE(focused(), QString("txtRing"));
            QVERIFY(d->isVisible());
            d->txtRonde()->setText("");
            d->txtRing()->setText("8000002");
            // An empty round is shown as 0 and refused. After setting it to 1, the third F10 saves
            // a second youngster.
            key(Qt::Key_F10);  // the empty round reads as 0
            QCOMPARE(focused(), QString("txtRonde"));
            QCOMPARE(d->txtRonde()->text(), QString("0"));
            d->txtRonde()->setText("1");
            key(Qt::Key_F10);
        });
        key(Qt::Key_F2);
        QCOMPARE(watcher.texts(),
                 QStringList({"There is already breeding data for the pigeon with the selected badge !",
                              "The round cannot be 0 !"}));
        QCOMPARE(s->youngsters().size(), 2);
        // Youngsters add F3, F4 and F11 to the keys of an open box.
        QCOMPARE(c.openKeys(), QStringList({"[F2]", "[F3]", "[F4]", "[F6]", "[F7]", "[F8]", "[F9]", "[F11]", "[F12]"}));

        // Editing the selected youngster: its values come back into the dialog.
        OnNextDialog<frmKweekDuif>([&](frmKweekDuif* d) {
            // F3 opens the first youngster, and its number is already in the dialog.
            QCOMPARE(d->txtRing()->text(), s->youngsters()[0].youngster.badge.ring);
            key(Qt::Key_Escape);
        });
        key(Qt::Key_F3);

        // The next question is answered with the J key, which closes the box.
        watcher.answer(Qt::Key_J);
        key(Qt::Key_F9);
        QCOMPARE(watcher.last(),
                 QString("Do you want to close the breeding box ?\n\nAfter you have closed the breeding "
                         "box no more changes can be made to it !"));
        QVERIFY(!s->box()->BakOpen);
        // A closed box with youngsters keeps F6, F8 and F11, as in ButtonsFor, plus F12.
        QCOMPARE(c.openKeys(), QStringList({"[F6]", "[F8]", "[F11]", "[F12]"}));
        // A disabled key does nothing.
        key(Qt::Key_F2);
        key(Qt::Key_F4);
        QCOMPARE(s->youngsters().size(), 2);
    }

    void makePedigreeThroughTheHousingChooser()
    {
        Centre c;
        Database& db = c.session.db();
        // The pair of BE 19-10 and BE 19-11 is given to KOBE through pointer 11. The closed box,
        // KOBE and MIRA, has one youngster, and a second housing K02 is added.
        const int parents = AddPair(db, B("BE", "19", "10"), B("BE", "19", "11"));
        QVERIFY(SetPointers(db, c.cockA, {{11, parents}}));
        const int box = AddBox(db, {.male = B("BE", "21", "100"), .female = B("NL", "22", "200"), .open = false});
        const int y = AddYoungster(db, box, B("BE", "25", "8000001"));
        const int other = AddHousing(db, "K02", "JONGEN");
        frmKweek* s = c.open();
        MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(Qt::Key_J);
        OnNextDialog<ChooseHousingDialog>([](ChooseHousingDialog* d) {
            // Down moves to the second housing, so the new pigeon goes to K02.
            QTest::keyClick(d->grid(), Qt::Key_Down);
            QTest::keyClick(d->grid(), Qt::Key_F10);
        });
        key(Qt::Key_F11);
        QCOMPARE(watcher.texts(), QStringList({"Do you want to create a pedigree for the selected pigeon ?",
                                               "The pigeon BE25-8000001 is now in the register, with the pedigree "
                                               "of its parents."}));
        const auto made = db.first("SELECT * FROM Duiven WHERE RingCode = '8000001'");
        QVERIFY(made);
        QCOMPARE(made->integer("IDHok"), other);
        // The new pigeon points to the pair of the box's couple. Pointer 21 carries the pair
        // placed under KOBE.
        QCOMPARE(made->integer("IDOuders"), FindPair(db, B("BE", "21", "100"), B("NL", "22", "200")));
        QCOMPARE(made->integer("IDGraad21"), parents);
        // The breeding row remains beside the new pigeon.
        QCOMPARE(s->youngsters()[0].youngster.IDKweek, y);
        QCOMPARE(focused(), QString("grdKweek"));

        // A second time: refused before any housing is asked for.
        watcher.clear();
        watcher.answer(Qt::Key_J);
        key(Qt::Key_F11);
        QCOMPARE(watcher.texts(), QStringList({"Do you want to create a pedigree for the selected pigeon ?",
                                               "There is already a pigeon with this badge in the database !"}));
        // There are five pigeons: the centre's four and the one just made.
        QCOMPARE(c.count("SELECT count(*) FROM Duiven"), 5);

        // Answering No does nothing.
        watcher.clear();
        watcher.answer(Qt::Key_N);
        key(Qt::Key_F11);
        // With No, only the question appears.
        QCOMPARE(watcher.count(), 1);
    }

    void removingABox()
    {
        Centre c;
        Database& db = c.session.db();
        const int a = AddBox(db, {.omschrijving = "BOX A-01"});
        AddBox(db, {.omschrijving = "BOX B-01"});
        // Box A gets youngsters with the numbers 8000001 to 8000003.
        for (int i = 1; i <= 3; ++i) AddYoungster(db, a, B("BE", "25", QString::number(8000000 + i)));
        frmKweek* s = c.open();
        // The grid lists boxes by description in descending order, so B-01 comes first.
        QCOMPARE(s->box()->Omschrijving, QString("BOX B-01"));  // by description, descending
        QCOMPARE(focused(), QString("grdBakken"));
        key(Qt::Key_Down);
        QCOMPARE(s->box()->IDBak, a);
        QCOMPARE(s->youngsters().size(), 3);
        MessageWatcher watcher(Qt::Key_Return);
        // No keeps the box and its three youngsters.
        watcher.answer(Qt::Key_N);
        key(Qt::Key_F8);
        QCOMPARE(c.count("SELECT count(*) FROM Kweek"), 3);
        watcher.answer(Qt::Key_J);
        key(Qt::Key_F8);
        QCOMPARE(watcher.last(), QString("Remove breeding box ?\n\nThe breeding records of the youngsters in this box "
                                         "are removed with it; pigeons already made from them stay in the register."));
        // Yes removes the box along with its youngsters' rows, and the other box is shown.
        QCOMPARE(c.count("SELECT count(*) FROM Kweek"), 0);
        QCOMPARE(s->boxes().size(), 1);
        QCOMPARE(s->box()->Omschrijving, QString("BOX B-01"));
        QCOMPARE(focused(), QString("grdBakken"));
    }

    void captionsInDutch()
    {
        Centre c;
        // Language 1 gives the Dutch captions. The grid headers start with a space, and the button
        // text ends with its key.
        c.session.setLanguage(1);
        AddBox(c.session.db(), {});
        frmKweek* s = c.open();
        QCOMPARE(c.frame.headerTitle(), QString("KWEEK"));
        QCOMPARE(s->youngsterGrid()->model()->headerData(2, Qt::Horizontal).toString(), QString(" Ring"));
        QCOMPARE(s->boxGrid()->model()->headerData(0, Qt::Horizontal).toString(), QString(" Kweekbak"));
        QCOMPARE(c.button("cmdstamboom")->text(), QString("Stamboom maken [F11]"));
    }
};

AVOLA_TEST_MAIN(TestBreedingScreens)
#include "tst_breedingscreens.moc"

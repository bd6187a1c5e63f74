// The race screens driven from the keyboard: the races menu from the main menu, the release
// locations with their panels, editor and coding, the race register with its editor, copy,
// filter and removal, and the race-only pigeons with a series and a cleared housing.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "RaceFixture.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/shell/MainMenu.h"
#include "pigeons/screens/HousingDialogs.h"
#include "races/screens/LocationDialogs.h"
#include "races/screens/RaceDialogs.h"
#include "races/screens/RacePigeons.h"
#include "races/screens/frmLocatie.h"
#include "races/screens/frmRace.h"
#include "races/screens/frmWedstrijdMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
    // The top modal dialog wins. Only when there is none and nothing has the focus is the visible
    // MainFrame taken instead. If some control already has the focus and no dialog is modal, no
    // window is activated and that control is returned as it is.
    QWidget* window = QApplication::activeModalWidget();
    if (!window && !QApplication::focusWidget())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MainFrame*>(w) && w->isVisible()) window = w;
    // Activation only happens when the chosen window is not already active. A window that never
    // becomes active only gives a warning, so the test goes on and fails later on a focus or key
    // check instead.
    if (window && QApplication::activeWindow() != window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) qWarning("no active window");
    }
    // The control the window gave the focus to, once the window's activation has passed it on.
    QApplication::processEvents();
    // After activation the application's focus can still differ from the control the window
    // remembers. Moving it explicitly makes the next key reach the field the dialog meant to have
    // it. The result may be null when no window is found.
    if (window && window->focusWidget() && QApplication::focusWidget() != window->focusWidget())
        window->focusWidget()->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget();
}

// Returns the object name of the focused control, or an empty string when nothing has the focus.
// The tests compare the focus by control names such as "txtX".
QString avolaFocused()
{
    QWidget* w = focusTarget();
    return w ? w->objectName() : QString();
}

// Types text into the field that has the focus, then Enter.
void typeIn(const QString& text, bool enter = true)
{
    // The focus is looked up again before Enter. Enter therefore goes to whatever control holds
    // the focus after the text is typed, not to a pointer kept from before.
    QTest::keyClicks(focusTarget(), text);
    if (enter) QTest::keyClick(focusTarget(), Qt::Key_Return);
}

void key(Qt::Key k)
{
    QTest::keyClick(focusTarget(), k);
}

// The session is declared before the frame, so it is built first and destroyed last. The frame is
// constructed from it. The four ints hold the record ids returned by the Add helpers, so tests can
// refer to the two locations, the housing and the client.
struct Centre {
    Session session;
    MainFrame frame{session};
    int noyon = 0, pau = 0, loft = 0, owner = 0;

    Centre()
    {
        // This keeps the application running when a dialog or the frame closes between steps and
        // between test slots.
        QApplication::setQuitOnLastWindowClosed(false);
        // The static counter gives each Centre its own database file (screens1.db, screens2.db,
        // ...). This keeps tests from sharing data. If the database cannot be opened, qFatal ends
        // the whole run.
        static int n = 0;
        if (!OpenNewCentre(session.db(), QString("screens%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        noyon = AddLocation(db, "NOYON", 3.00, 49.58, 1);
        pau = AddLocation(db, "PAU", -0.37, 43.30, 4);
        loft = AddHousing(db, "RACE", "RACE LOFT");
        owner = AddClient(db, "Peeters", "Jan");
        // The loft coordinates are stored as float. The PAU distance checked in theLocationPanels
        // is computed from these narrowed values.
        session.config().LoftX = float(LoftX);
        session.config().LoftY = float(LoftY);
        // The comma separator is why expected texts read "96,71" and "-0,37". It is also why the
        // point typed in "4.237778" shows back as "4,237778".
        session.setDecimalSeparator(',');
        // This size is the area insideFrame checks the buttons against.
        frame.resize(1024, 700);
        frame.show();
        // The frame is activated at once, so the first key a test sends reaches an active window.
        activate();
    }
    // The destructor body runs before the members are destroyed. The database is therefore closed
    // while the frame and session still exist.
    ~Centre() { session.db().close(); }
    // After a modal dialog no window is active offscreen, and focus questions need one.
    void activate()
    {
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    template <class T = QWidget>
    T* child(const char* name) const
    {
        // The search covers only the screen currently shown in the frame. After a screen change,
        // the same name finds the new screen's control. findChild returns nullptr when no match
        // exists.
        return frame.currentScreen()->findChild<T*>(QLatin1String(name));
    }
    QString focused() const { return avolaFocused(); }
    int count(const char* sql) { return session.db().scalar(QLatin1String(sql)).toInt(); }
};

// Whether the whole button lies inside the frame (the screen fits 1024 x 700).
bool insideFrame(QWidget* button, const MainFrame& frame)
{
    // The button's origin is mapped into the frame's coordinates and given the button's size. A
    // hidden button fails, and so does one that a layout pushes partly past the frame's edge.
    const QRect r(button->mapTo(&frame, QPoint(0, 0)), button->size());
    return button->isVisible() && frame.rect().contains(r);
}

}  // namespace

class TestRaceScreens : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test slot. A language switched by a test that fails early
    // therefore does not carry into the next test.
    void cleanup() { TextCatalog::instance().setLanguage(0); }

    // Each handler is set up before the key that opens its dialog. The flags it fills are checked
    // only after that key has returned.
    void theRacesMenuOpensItsScreens()
    {
        Centre c;
        ShowMainMenu(c.session, c.frame);
        bool resultsEnabled = false;
        OnNextDialog<frmWedstrijdMenu>([&](frmWedstrijdMenu* m) {
            // Whether choice 3 is enabled is recorded before F3 picks the locations choice and
            // closes the menu.
            resultsEnabled = m->choiceButton(3)->isEnabled();
            QTest::keyClick(m, Qt::Key_F3);
        });
        // F5 on the main menu screen opens the races menu.
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F5);
        QVERIFY(resultsEnabled);
        QVERIFY(qobject_cast<frmLocatie*>(c.frame.currentScreen()));
        QCOMPARE(c.frame.headerTitle(), QString("RACE LOCATIONS"));
        // F12 leaves the locations screen, so the next F5 reaches the main menu again.
        c.activate();
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F12);

        OnNextDialog<frmWedstrijdMenu>([](frmWedstrijdMenu* m) { QTest::keyClick(m, Qt::Key_F2); });
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F5);
        QVERIFY(qobject_cast<frmRace*>(c.frame.currentScreen()));
        QCOMPARE(c.frame.headerTitle(), QString("RACES"));
        c.activate();
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F12);

        bool listed = false;
        // This menu choice opens a dialog rather than a screen. The listed flag confirms that the
        // dialog appeared and was closed with F12 on its grid.
        OnNextDialog<frmWedstrijdMenu>([](frmWedstrijdMenu* m) { QTest::keyClick(m, Qt::Key_F4); });
        OnNextDialog<RacePigeonsDialog>([&](RacePigeonsDialog* d) {
            listed = true;
            QTest::keyClick(d->grid(), Qt::Key_F12);
        });
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F5);
        QVERIFY(listed);

        // Escape leaves the menu without opening anything.
        OnNextDialog<frmWedstrijdMenu>([](frmWedstrijdMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F5);
        // After Escape only the main menu screen remains.
        QCOMPARE(c.frame.screenCount(), 1);
    }

    void theLocationPanels()
    {
        Centre c;
        ShowRaceLocations(c.session, c.frame);
        auto* s = qobject_cast<frmLocatie*>(c.frame.currentScreen());
        QCOMPARE(s->locations().size(), 2);
        QCOMPARE(s->current()->Losplaats, QString("NOYON"));
        // The distance is measured from the fixture's loft to NOYON at 3.00 / 49.58.
        QCOMPARE(s->distanceText(), QString("155609 meters"));
        // 155609 / 1609 ≈ 96.712, shown with two decimals and the comma separator.
        QCOMPARE(s->milesText(), QString("96,71 miles"));  // an empty record's mile counts 1609 m
        QCOMPARE(s->countryText(), QString("FRANCE"));
        QCOMPARE(s->descriptionText(), QString("Site of NOYON"));
        QCOMPARE(s->flightTimeText(1), QString("02 h 36 min"));  // 1000 m/min: 155.6 min
        // 155609 / 1700 ≈ 91.5 min, which shows as 1 h 32 min. Like the 155.6 min case, the
        // minutes are rounded.
        QCOMPARE(s->flightTimeText(9), QString("01 h 32 min"));  // 1700 m/min
        // The loft hint stays hidden while a loft position is configured.
        QVERIFY(c.child<QLabel>("lblLoftHint")->isHidden());
        // Row 1, column 1 is PAU's X coordinate, shown with the comma separator.
        QCOMPARE(s->grid()->model()->index(1, 1).data().toString(), QString("-0,37"));
        // The panels follow the grid's current row, so moving down switches every panel to PAU.
        key(Qt::Key_Down);
        QCOMPARE(s->distanceText(), QString("896848 meters"));  // from the single-precision loft
        // 896848 m in 18 h 41 min (about 1121 min) matches 800 m/min for speed index 0.
        QCOMPARE(s->flightTimeText(0), QString("18 h 41 min"));
        QVERIFY(insideFrame(c.child<QPushButton>("cmdClose"), c.frame));
        QVERIFY(insideFrame(c.child<QPushButton>("cmdCoding"), c.frame));

        // Without a loft every distance is 0, and the screen says why.
        c.session.config().LoftX = 0;
        c.session.config().LoftY = 0;
        // The screen reloads with the loft cleared, and NOYON is selected again by its id.
        s->reload(c.noyon);
        QCOMPARE(s->distanceText(), QString("0 meters"));
        QVERIFY(!c.child<QLabel>("lblLoftHint")->isHidden());
    }

    void aNewLocationTypedWithItsChecks()
    {
        Centre c;
        ShowRaceLocations(c.session, c.frame);
        auto* s = qobject_cast<frmLocatie*>(c.frame.currentScreen());
        // Every message box is answered with Return unless an answer is queued. Its texts and
        // codes are recorded in the order they appear.
        MessageWatcher watcher(Qt::Key_Return);
        QStringList focus;
        OnNextDialog<frmEditLocatie>([&](frmEditLocatie* d) {
            QCOMPARE(d->windowTitle(), QString("New Location"));
            QCOMPARE(c.focused(), QString("txtLosplaats"));
            // The values are typed in lower case but stored in upper case, as the later checks on
            // Losplaats and Land show. Each Enter moves the focus to the next field.
            typeIn("beaumont");
            typeIn("belgique");
            QCOMPARE(c.focused(), QString("txtX"));
            // No Enter is pressed here, so the value is only checked when F10 tries to save. After
            // a rejected save, the focus stays on the faulty field.
            typeIn("0.00", false);
            key(Qt::Key_F10);  // X is zero
            focus << c.focused();
            // X is stored as 4.237778, so this text replaces the rejected "0.00" rather than being
            // appended to it. The same holds for "-95" and the latitude.
            typeIn("4.237778");  // the point becomes the machine's comma
            typeIn("-95", false);
            key(Qt::Key_F10);  // no latitude
            focus << c.focused();
            typeIn("50.236944");
            QCOMPARE(c.focused(), QString("cboCodering"));
            key(Qt::Key_Down);  // from "Not coded" to "Speed"
            key(Qt::Key_Return);
            // Enter in the description adds a line break, as the stored "\n" shows. The second
            // line is therefore typed without Enter, and F10 saves.
            typeIn("Behind the church");
            typeIn("Lorries park on the square", false);
            key(Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F2);
        c.activate();
        QCOMPARE(watcher.texts(), QStringList({"The X-Coordinate cannot be zero !",
                                               "The Y-Coordinate (latitude) must lie between -90 and 90 degrees !"}));
        QCOMPARE(watcher.codes(), QList<int>({48, 48}));
        QCOMPARE(focus, QStringList({"txtX", "txtY"}));
        QCOMPARE(s->locations().size(), 3);
        QCOMPARE(s->current()->Losplaats, QString("BEAUMONT"));
        QCOMPARE(s->current()->Land, QString("BELGIQUE"));
        QCOMPARE(*s->current()->X, 4.237778);
        QCOMPARE(*s->current()->Y, 50.236944);
        QCOMPARE(s->current()->Codering, 1);
        QCOMPARE(s->current()->Omschrijving, QString("Behind the church\nLorries park on the square"));
        // This distance comes from the loft to the new point at 4.237778 / 50.236944.
        QCOMPARE(s->distanceText(), QString("54847 meters"));
        // After the new location is saved, the focus returns to the locations grid.
        QCOMPARE(c.focused(), QString("grdLocatie"));

        // Edit keeps the location current and shows its six decimals; Escape changes nothing.
        QString shownX;
        OnNextDialog<frmEditLocatie>([&](frmEditLocatie* d) {
            shownX = d->findChild<QLineEdit*>("txtX")->text();
            typeIn("x");
            // The typed "x" is discarded with the dialog, so the record and the row count stay
            // unchanged.
            key(Qt::Key_Escape);
        });
        QTest::keyClick(s, Qt::Key_F3);
        QCOMPARE(shownX, QString("4,237778"));
        QCOMPARE(s->current()->Losplaats, QString("BEAUMONT"));
        QCOMPARE(c.count("SELECT count(*) FROM Losplaats"), 3);
    }

    void removingLocations()
    {
        Centre c;
        // A race that refers to NOYON makes its removal refuse with the "still in use" message.
        AddRace(c.session.db(), {.location = c.noyon});
        ShowRaceLocations(c.session, c.frame);
        auto* s = qobject_cast<frmLocatie*>(c.frame.currentScreen());
        MessageWatcher watcher(Qt::Key_Return);
        // The queued answers are used in order: J confirms NOYON, Return closes the refusal, and N
        // declines PAU.
        watcher.answer(Qt::Key_J);  // NOYON: Yes, then refused
        watcher.answer(Qt::Key_Return);
        watcher.answer(Qt::Key_N);  // PAU: No
        QTest::keyClick(s, Qt::Key_F4);
        QCOMPARE(watcher.texts(), QStringList({"Remove selected location from the list ?",
                                               "Unable to remove the selected location !\n\nThe location is still in "
                                               "use ..."}));
        QCOMPARE(watcher.codes(), QList<int>({36, 48}));
        QCOMPARE(s->locations().size(), 2);
        key(Qt::Key_Down);
        QTest::keyClick(s, Qt::Key_F4);
        QCOMPARE(s->locations().size(), 2);
        QCOMPARE(s->current()->Losplaats, QString("PAU"));  // No: nothing happens

        // The only location gone: question marks, and no keys that need a row.
        QVERIFY(c.session.db().exec("DELETE FROM Wedstrijd"));
        QVERIFY(c.session.db().exec("DELETE FROM Losplaats WHERE IDLosplaats = :id", {{":id", c.pau}}));
        s->reload(0);
        // J confirms removing NOYON, which leaves the list empty.
        watcher.answer(Qt::Key_J);
        QTest::keyClick(s, Qt::Key_F4);
        QVERIFY(s->locations().isEmpty());
        QCOMPARE(s->distanceText(), QString(" ? "));
        QCOMPARE(s->milesText(), QString(" ? "));
        // Each of the ten speed indices, 0 to 9, shows the question mark once no location is
        // selected.
        for (int i = 0; i < 10; ++i) QCOMPARE(s->flightTimeText(i), QString(" ? "));
        for (const char* name : {"cmdEdit", "cmdDelete", "cmdCoding"})
            QVERIFY2(!c.child<QPushButton>(name)->isEnabled(), name);
        QVERIFY(c.child<QPushButton>("cmdNew")->isEnabled());
    }

    void codingByDistance()
    {
        Centre c;
        ShowRaceLocations(c.session, c.frame);
        auto* s = qobject_cast<frmLocatie*>(c.frame.currentScreen());
        MessageWatcher watcher(Qt::Key_Return);
        QStringList focus;
        OnNextDialog<frmCoding>([&](frmCoding*) {
            QCOMPARE(c.focused(), QString("cboCode"));
            key(Qt::Key_Down);
            key(Qt::Key_Down);  // 0 Not coded, 1 Speed, 2 Middle distance
            key(Qt::Key_Return);
            // A first distance of 300 against a second of 100 is refused, and the focus goes back
            // to txtMin.
            typeIn("300");
            typeIn("100", false);
            key(Qt::Key_F10);
            focus << c.focused();
            // The range 100 to 900 covers both NOYON at 155.6 km and PAU at 896.8 km, so both get
            // the chosen coding.
            typeIn("100");
            typeIn("900", false);
            key(Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F8);
        QCOMPARE(watcher.texts(), QStringList({"First distance must be shorter than the second !"}));
        QCOMPARE(focus, QStringList({"txtMin"}));
        QCOMPARE(s->locations()[0].Coding, QString("Middle distance"));  // NOYON, 155.6 km
        QCOMPARE(s->locations()[1].Coding, QString("Middle distance"));  // PAU, 896.8 km
    }

    void aNewRaceFromTheKeyboard()
    {
        Centre c;
        int opened = 0, openedFor = 0;
        RaceRegisterHooks hooks;
        // This hook replaces the opening of the participants screen. It counts the calls and
        // records the race id the session holds at that moment.
        hooks.openParticipants = [&](Session& session, MainFrame&) {
            ++opened;
            openedFor = session.race().RaceID;
        };
        ShowRaceRegister(c.session, c.frame, hooks);
        auto* s = qobject_cast<frmRace*>(c.frame.currentScreen());
        QVERIFY(s->races().isEmpty());
        for (const char* name : {"cmdEdit", "cmdRemove", "cmdDeelnemers"})
            QVERIFY2(!c.child<QPushButton>(name)->isEnabled(), name);
        MessageWatcher watcher(Qt::Key_Return);
        // The flags start with the opposite of the expected result. A dialog that never opens
        // therefore fails the check instead of passing it.
        bool copyShown = true;
        QStringList focus;
        OnNextDialog<frmKopieWedstrijd>([&](frmKopieWedstrijd* d) {
            // With no races in the register, the copy choice is hidden. F1 then starts a new race.
            copyShown = d->findChild<QPushButton*>("cmdCopy")->isVisible();
            QTest::keyClick(d, Qt::Key_F1);
        });
        OnNextDialog<frmEditRace>([&](frmEditRace*) {
            QCOMPARE(c.focused(), QString("txtDatum"));
            // The date field opens filled with today's date in dd/MM/yyyy.
            QCOMPARE(focusTarget()->property("text").toString(), QDate::currentDate().toString("dd/MM/yyyy"));
            // 31/02 is not a real date, so F10 refuses it and keeps the focus on txtDatum.
            typeIn("31/02/2026", false);
            key(Qt::Key_F10);
            focus << c.focused();
            typeIn("02/05/2026");
            // Space ticks the Local Race box, which is stored as Training, as the later check on
            // r.Training shows.
            key(Qt::Key_Space);  // Local Race
            key(Qt::Key_Return);
            key(Qt::Key_Down);  // PAU
            // The four Returns move past the fields that keep their defaults and reach the
            // participants field.
            for (int i = 0; i < 4; ++i) key(Qt::Key_Return);
            typeIn("1250");
            // "930" is refused as a time, while "0930" is accepted and stored as 09:30.
            typeIn("930", false);
            key(Qt::Key_F10);
            focus << c.focused();
            typeIn("0930");
            // The point typed here is accepted, and the speed is stored as 1234.5.
            typeIn("1234.5");
            typeIn("10", false);
            key(Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F2);
        c.activate();
        QVERIFY(!copyShown);
        QCOMPARE(watcher.texts(),
                 QStringList({"A valid date must be entered !", "Leave blank or enter a valid time !"}));
        QCOMPARE(focus, QStringList({"txtDatum", "txtLosTijd"}));
        QCOMPARE(s->races().size(), 1);
        const RaceListRow r = *s->current();
        QCOMPARE(r.Datum.toString(), QString("2026-05-02"));
        QCOMPARE(r.Losplaats, QString("PAU"));
        QVERIFY(r.Training);
        QCOMPARE(r.Deelnemers, 1250);
        QCOMPARE(r.LosTijd.toString(), QString("09:30"));
        QCOMPARE(r.Snelheid1, 1234.5);
        QCOMPARE(r.Inzet, 10);
        // The entries screen opened for the new race.
        QCOMPARE(opened, 1);
        // The hook ran once, for the race that was just saved.
        QCOMPARE(openedFor, r.IDWedstrijd);
        // Here the distance is grouped with a point ("896.848 meters"), whereas the location panel
        // shows the same metres ungrouped.
        QCOMPARE(s->information("lblDistance"), QString("896.848 meters"));
        QCOMPARE(s->information("lblX"), QString("-0,37"));
        QCOMPARE(s->information("lblLocal"), QString("0"));
        // Column 5 reads "Yes" for a race saved with Training set.
        QCOMPARE(s->grid()->model()->index(0, 5).data().toString(), QString("Yes"));
        QVERIFY(insideFrame(c.child<QPushButton>("cmdClose"), c.frame));
    }

    void copyingARaceWithItsEntries()
    {
        Centre c;
        Database& db = c.session.db();
        // The race gets category 1, so the copy can be checked to have picked a different one.
        const int race = AddRace(db, {.datum = "2026-05-02", .location = c.pau, .category = 1});
        AddEntry(db, race, AddPigeon(db, {.ring = "1001", .hok = c.loft}), {.plaats = 5, .avolaPunten = 1});
        AddEntry(db, race, AddPigeon(db, {.ring = "1002", .hok = c.loft}), {});
        // With miles as the unit, 896848 / 1609 ≈ 557.39, shown with the comma separator.
        c.session.config().SpeedUnit = 1;  // miles
        ShowRaceRegister(c.session, c.frame);
        auto* s = qobject_cast<frmRace*>(c.frame.currentScreen());
        QCOMPARE(s->information("lblDistance"), QString("557,39 miles"));
        QCOMPARE(s->entries().size(), 2);
        QString copyCaption;
        bool dateEnabled = true, locationEnabled = true, categoryEnabled = false;
        OnNextDialog<frmKopieWedstrijd>([&](frmKopieWedstrijd* d) {
            // The caption names the current race by its date and location.
            copyCaption = d->findChild<QPushButton*>("cmdCopy")->text();
            QTest::keyClick(d, Qt::Key_F2);
        });
        OnNextDialog<frmEditRace>([&](frmEditRace* d) {
            dateEnabled = d->findChild<QLineEdit*>("txtDatum")->isEnabled();
            locationEnabled = d->findChild<QComboBox*>("cboLocation")->isEnabled();
            categoryEnabled = d->findChild<QComboBox*>("cboCategory")->isEnabled();
            // Date and location are disabled in a copy, so the focus starts on chkTraining. Return
            // moves on, Down changes the category, and F10 saves.
            QCOMPARE(c.focused(), QString("chkTraining"));
            key(Qt::Key_Return);
            key(Qt::Key_Down);  // the next category by name
            key(Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F2);
        c.activate();
        QCOMPARE(copyCaption, QString("Copy Race [02/05/2026   PAU]  [F2]"));
        QVERIFY(!dateEnabled && !locationEnabled && categoryEnabled);
        QCOMPARE(s->races().size(), 2);
        const RaceListRow copy = *s->current();
        // The copy takes the next id after the original race.
        QCOMPARE(copy.IDWedstrijd, race + 1);
        QCOMPARE(copy.Datum.toString(), QString("2026-05-02"));
        QCOMPARE(copy.IDLocation, c.pau);
        QVERIFY(copy.IDKategorie != 1);
        QCOMPARE(s->entries().size(), 2);
        QCOMPARE(s->information("lblLocal"), QString("2"));
        // Of the four entry rows now stored, exactly one has AvolaPlaats 5 with Plaats 0.
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail WHERE AvolaPlaats = 5 AND Plaats = 0"), 1);
    }

    void theFilterAndANewRaceItHides()
    {
        Centre c;
        Database& db = c.session.db();
        AddRace(db, {.datum = "2026-04-18", .location = c.noyon});
        const int training = AddRace(db, {.datum = "2026-05-02", .location = c.pau, .training = true});
        AddRace(db, {.datum = "2026-06-13", .location = c.pau});
        // A filter left over from an earlier session is set, to show that opening the register
        // resets it.
        c.session.filters().RaceType = {OnlyTraining, "left from before"};
        ShowRaceRegister(c.session, c.frame);
        auto* s = qobject_cast<frmRace*>(c.frame.currentScreen());
        QCOMPARE(s->races().size(), 3);  // the register opens without a filter
        QCOMPARE(c.session.filters().RaceType.ID, int(AllRaces));
        QCOMPARE(c.child<QLabel>("lblFilter")->text(), QString("Filter : All Races"));
        OnNextDialog<frmFilterWedstrijd>([&](frmFilterWedstrijd*) {
            QCOMPARE(c.focused(), QString("cboLocation"));
            // The three Returns pass the location and the following fields, and the two Downs
            // reach Only Training.
            for (int i = 0; i < 3; ++i) key(Qt::Key_Return);
            key(Qt::Key_Down);
            key(Qt::Key_Down);  // Only Training
            key(Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F7);
        c.activate();
        QCOMPARE(s->races().size(), 1);
        QCOMPARE(s->current()->IDWedstrijd, training);
        QCOMPARE(c.session.filters().RaceType.Text, QString("Only Training"));
        QCOMPARE(c.child<QLabel>("lblFilter")->text(), QString("Filter : Only Training"));

        // A new competition race shows although the filter would hide it.
        OnNextDialog<frmKopieWedstrijd>([](frmKopieWedstrijd* d) { QTest::keyClick(d, Qt::Key_F1); });
        // F10 accepts every default: today's date, and no Training. The new race is a competition
        // race that the Only Training filter would hide.
        OnNextDialog<frmEditRace>([](frmEditRace*) { key(Qt::Key_F10); });
        QTest::keyClick(s, Qt::Key_F2);
        c.activate();
        // The screen shows all races after the save, yet the filter itself keeps OnlyTraining, as
        // the last check proves.
        QVERIFY(s->showsAll());
        QCOMPARE(s->races().size(), 4);
        QCOMPARE(s->current()->Datum.toString(), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(s->filter().raceType, int(OnlyTraining));
    }

    void removingARaceSaysWhatGoesWithIt()
    {
        Centre c;
        Database& db = c.session.db();
        AddRace(db, {.datum = "2026-04-18", .location = c.noyon});
        const int race = AddRace(db, {.datum = "2026-05-02", .location = c.pau});
        for (int i = 0; i < 3; ++i)
            AddEntry(db, race, AddPigeon(db, {.ring = QString::number(1001 + i), .hok = c.loft}), {.plaats = 3 - i});
        ShowRaceRegister(c.session, c.frame);
        auto* s = qobject_cast<frmRace*>(c.frame.currentScreen());
        QCOMPARE(s->current()->IDWedstrijd, race);

        // "-" and "+" walk the entries, staying at the ends.
        s->entriesGrid()->setFocus();
        // Starting on row 0, "-" moves down. Three presses reach row 2, the last row. Four "+"
        // presses from there stop at row 0.
        QTest::keyClicks(s->entriesGrid(), "---");
        QCOMPARE(s->entriesGrid()->currentIndex().row(), 2);
        QTest::keyClicks(s->entriesGrid(), "++++");
        QCOMPARE(s->entriesGrid()->currentIndex().row(), 0);

        MessageWatcher watcher(Qt::Key_Return);
        // N declines the removal, so both races remain.
        watcher.answer(Qt::Key_N);
        QTest::keyClick(s, Qt::Key_F4);
        // The question counts the 3 entries of the race that will be removed.
        QCOMPARE(watcher.last(), QString("Remove the selected race permanently from the database ?\n\nThe 3 entries "
                                         "of the centre's pigeons in this race are removed with it."));
        QCOMPARE(s->races().size(), 2);
        watcher.answer(Qt::Key_J);
        QTest::keyClick(s, Qt::Key_F4);
        // Confirming with J removes the race and all of its entry rows.
        QCOMPARE(s->races().size(), 1);
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 0);
        QCOMPARE(s->current()->Losplaats, QString("NOYON"));  // the last row
    }

    void aSeriesAndAClearedHousing()
    {
        Centre c;
        // OTHER is added after the race loft. The chooser's first row, which receives the series,
        // is this housing.
        const int other = AddHousing(c.session.db(), "OTHER", "RESERVE");
        // The dialog is opened directly on the frame, without going through the races menu.
        RacePigeonsDialog d(c.session, &c.frame);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY(d.pigeons().isEmpty());
        QVERIFY(!d.findChild<QPushButton*>("cmdRemove")->isEnabled());
        MessageWatcher watcher(Qt::Key_Return);
        QString stopAfterStart;
        OnNextDialog<AddSeriesDialog>([&](AddSeriesDialog*) {
            typeIn("be");
            typeIn("050");
            // The stop field is read right after Enter on the start field, so it shows what the
            // start filled in.
            stopAfterStart = focusTarget()->property("text").toString();
            // The stop typed is below the start, and the series still spans 040 to 050, which is
            // 11 badges with 040 first.
            typeIn("040");
            // A one-digit year is refused when F10 is pressed. "26" is then typed without Enter.
            typeIn("6", false);
            key(Qt::Key_F10);  // a one-digit year
            typeIn("26", false);
            // The chooser handler is set up before the F10 that opens it. F10 on its grid accepts
            // the first housing.
            OnNextDialog<ChooseHousingDialog>([](ChooseHousingDialog* h) { QTest::keyClick(h->grid(), Qt::Key_F10); });
            key(Qt::Key_F10);
        });
        QTest::keyClick(d.grid(), Qt::Key_F2);
        QCOMPARE(stopAfterStart, QString("050"));  // a series of one badge unless another stop is typed
        QCOMPARE(watcher.texts(), QStringList({"You need to fill in the year of the badge with two digits !",
                                               "11 added, 0 already present."}));
        QCOMPARE(watcher.codes(), QList<int>({48, 64}));
        QCOMPARE(d.pigeons().size(), 11);
        QCOMPARE(d.pigeons().first().RingCode, QString("040"));
        QCOMPARE(d.pigeons().first().LandCode, QString("BE"));
        QCOMPARE(d.pigeons().first().HokNummer, QString("OTHER"));  // the first facility by number

        // Clear Housing: the chooser without New and Remove, the question, the summary.
        watcher.clear();
        bool newShown = true;
        c.session.exchange().Options = 3;
        // The chooser is shown here without its New button. F10 picks the first housing, OTHER,
        // which holds the 11 pigeons.
        OnNextDialog<ChooseHousingDialog>([&](ChooseHousingDialog* h) {
            newShown = h->findChild<QPushButton*>("cmdNew")->isVisible();
            QTest::keyClick(h->grid(), Qt::Key_F10);
        });
        // J answers the question, and Return closes the summary that follows.
        watcher.answer(Qt::Key_J);
        QTest::keyClick(d.grid(), Qt::Key_F6);
        QVERIFY(!newShown);
        QCOMPARE(watcher.texts(), QStringList({"Clear all race pigeons from the selected housing ?",
                                               "11 removed, 0 kept (still in use)."}));
        QVERIFY(d.pigeons().isEmpty());
        // The id of OTHER is not checked directly. Q_UNUSED keeps the compiler from warning about
        // it.
        Q_UNUSED(other);
        // The dialog was shown without exec, so it is closed directly before the Centre is
        // destroyed.
        d.reject();
    }

    void inDutch()
    {
        Centre c;
        // Language 1 switches the screens' texts, headers and units to Dutch.
        c.session.setLanguage(1);
        ShowRaceLocations(c.session, c.frame);
        QCOMPARE(c.frame.headerTitle(), QString("LOSPLAATSEN"));
        auto* s = qobject_cast<frmLocatie*>(c.frame.currentScreen());
        QCOMPARE(s->grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("Losplaats"));
        // The unit becomes "meter", and the number stays the same as in English.
        QCOMPARE(s->distanceText(), QString("155609 meter"));
        QCOMPARE(c.child<QPushButton>("cmdCoding")->text(), QString("Afstandscodering [F8]"));
        c.activate();
        // F12 closes the locations screen before the register is shown.
        QTest::keyClick(s, Qt::Key_F12);
        ShowRaceRegister(c.session, c.frame);
        QCOMPARE(c.frame.headerTitle(), QString("WEDSTRIJDEN"));
        QCOMPARE(c.child<QPushButton>("cmdNew")->text(), QString("Nieuwe/kopie wedstrijd [F2]"));
        // The language is reset here as well as in cleanup, so the session that closes leaves
        // English behind.
        c.session.setLanguage(0);
    }
};

AVOLA_TEST_MAIN(TestRaceScreens)
#include "tst_racescreens.moc"

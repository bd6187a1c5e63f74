// The pigeon screen as the staff use it, from the keyboard: browsing in badge order without
// race-only pigeons, what it shows of the current pigeon, the save checks in their order, a new
// pigeon after its housing, the keys of edit mode, the refused delete, and the quick find and
// badge search that move the screen.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "PigeonFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/MainMenu.h"
#include "pigeons/screens/BadgeSearchModel.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/HousingListScreen.h"
#include "pigeons/screens/PigeonPickers.h"
#include "pigeons/screens/PigeonScreen.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>

using namespace avola;

namespace {

// A fresh centre for each test: a new database with two housings, two clients and four pigeons,
// one of them race-only, plus an owner history and two condition checks for the first pigeon,
// shown in an active frame. The int fields keep the keys the helpers return, so tests compare the
// screen's current key against them.
struct Centre {
    Session session;
    MainFrame frame{session};
    int loft = 0, young = 0, peeters = 0, claes = 0;
    // These are named by badge order (BE22-1007, BE23-2000, NL21-55), not by insertion order.
    // raceOnly (BE23-2000007) is one the browse screen must skip.
    int first = 0, second = 0, third = 0, raceOnly = 0;

    Centre()
    {
        // Modal dialogs and message boxes open and close all through these tests, and closing one
        // must not end the application.
        QApplication::setQuitOnLastWindowClosed(false);
        // The counter gives every fixture its own file (screen1.db, screen2.db, ...), so no test
        // reuses the rows of the one before. qFatal stops the whole run, because no test means
        // anything without a database.
        static int n = 0;
        if (!test::OpenNewCentre(session.db(), QString("screen%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        loft = test::AddHousing(db, "A01", "LOFT", "1");
        young = test::AddHousing(db, "A02", "YOUNG", "2");
        peeters = test::AddClient(db, "Peeters", "Jan");
        claes = test::AddClient(db, "Claes", "Marie");
        // second is inserted before first, so key order and badge order differ, and the browse
        // test can tell a sort by badge from a sort by key. Of the pigeons added here, only second
        // gets a name, which the badge search test relies on.
        second = test::AddPigeon(db, {.jaar = "23", .ring = "2000", .hok = young, .owner = claes, .naam = "KAATJE"});
        // showsTheCurrentPigeon expects these bits to light the Speed and Avola marks and leave
        // Half-fond and Fond unlit.
        first = test::AddPigeon(db, {.jaar = "22", .ring = "1007", .hok = loft, .owner = peeters, .inzet = 1 | 128});
        raceOnly = test::AddPigeon(db, {.jaar = "23", .ring = "2000007", .hok = loft, .raceOnly = true});
        third = test::AddPigeon(db, {.land = "NL", .jaar = "21", .ring = "55", .hok = loft});
        // Claes owned it until 2023-01-10 and Peeters from that day with no end, so the owners
        // grid, newest first, puts Peeters on row 0 and shows Claes's end date on row 1.
        test::AddOwner(db, first, claes, "2022-03-01", "2023-01-10");
        test::AddOwner(db, first, peeters, "2023-01-10");
        // The checks are stored in the opposite order to their dates. The General panel shows the
        // one stored last (01/06/2023, 6,5), while the history grid sorts newest date first
        // (01/02/2024).
        test::AddCondition(db, first, "2024-02-01", 8);
        test::AddCondition(db, first, "2023-06-01", 6.5);  // stored last
        // Every decimal the screen shows (6,5, 32,5, 40,0) depends on this separator.
        session.setDecimalSeparator(',');
        frame.resize(1200, 900);
        frame.show();
        // Focus checks such as focused() need the frame to be the active window from the start.
        activate();
    }
    // After a modal dialog no window is active offscreen, and focus questions need one.
    void activate()
    {
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    ~Centre() { session.db().close(); }

    // Returns null when the frame's current screen is not a PigeonScreen, so a test that expects
    // one fails on the first use of the pointer.
    PigeonScreen* open()
    {
        ShowPigeonScreen(session, frame);
        return qobject_cast<PigeonScreen*>(frame.currentScreen());
    }
    // Searches only the current screen, by objectName. It gives null when no child of that name
    // and type exists.
    template <class T = QWidget>
    T* child(const char* name) const
    {
        return frame.currentScreen()->findChild<T*>(QLatin1String(name));
    }
    // Tries a label first, then a line edit. "?" comes back when neither matches, so a renamed
    // widget fails the comparison instead of crashing.
    QString text(const char* name) const
    {
        if (auto* l = child<QLabel>(name)) return l->text();
        if (auto* e = child<QLineEdit>(name)) return e->text();
        return "?";
    }
    // Gives an empty name when nothing has focus, for example while no window is active after a
    // dialog.
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; }
};

void press(QWidget* w, Qt::Key key)
{
    QTest::keyClick(w, key);
}

}  // namespace

// Each slot builds its own Centre, so one test's moves, saves and deletes never reach another
// test.
class TestPigeonScreen : public QObject {
    Q_OBJECT
private slots:
    // F2 from the main menu must open the pigeon register. F12 followed by F8 must end on the
    // housing list with its own header title.
    void mainMenuOpensTheRegisterScreens()
    {
        Centre c;
        ShowMainMenu(c.session, c.frame);
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F2);
        QVERIFY(qobject_cast<PigeonScreen*>(c.frame.currentScreen()));
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F12);
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F8);
        QVERIFY(qobject_cast<HousingListScreen*>(c.frame.currentScreen()));
        QCOMPARE(c.frame.headerTitle(), QString("PIGEONS BY HOUSING"));
    }

    // The count of 3 leaves out the race-only pigeon. PageUp on the first pigeon and PageDown past
    // the last both stay put: from first, four PageDowns give second, third, third, third.
    void browsesInBadgeOrderWithoutRaceOnlyPigeons()
    {
        Centre c;
        PigeonScreen* s = c.open();
        QCOMPARE(s->count(), 3);
        QCOMPARE(s->currentKey(), c.first);
        QCOMPARE(c.text("txtRing"), QString("1007"));
        press(s, Qt::Key_PageUp);  // stays on the first
        QCOMPARE(s->currentKey(), c.first);
        QList<int> seen{s->currentKey()};
        for (int i = 0; i < 4; ++i) {
            press(s, Qt::Key_PageDown);
            seen << s->currentKey();
        }
        QCOMPARE(seen, QList<int>({c.first, c.second, c.third, c.third, c.third}));  // stays on the last
        QVERIFY(!seen.contains(c.raceOnly));
    }

    void showsTheCurrentPigeon()
    {
        Centre c;
        // A 40x30 blue PNG named 7.png goes into a temporary picture folder. The Foto row links it
        // to BE22-1007 by land, year and ring.
        const QString pictures = test::TempPath("pictures") + "/";
        QDir().mkpath(pictures);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(pictures + "7.png"));
        // Set before open() so that the screen looks in this folder when it loads the first
        // pigeon.
        c.session.settings().PicturePath = pictures;
        QVERIFY(c.session.db().exec(
            "INSERT INTO Foto (IDFoto, Landcode, Jaar, RingCode, FotoFile) VALUES (1, 'BE', '22', '1007', '7.png')"));
        PigeonScreen* s = c.open();

        QCOMPARE(c.text("txtLand") + c.text("txtJaar") + "-" + c.text("txtRing"), QString("BE22-1007"));
        QCOMPARE(c.child<QComboBox>("cboKleur")->currentText(), QString("Blue"));
        QCOMPARE(c.child<QComboBox>("cboGeslacht")->currentText(), QString("Male"));
        QCOMPARE(c.text("lblELCode"), QString("EL1007"));
        // The bet marks are checked through a "betSet" property rather than their look.
        QCOMPARE(c.child("lblSpeed")->property("betSet").toBool(), true);
        QCOMPARE(c.child("lblHalfFond")->property("betSet").toBool(), false);
        QCOMPARE(c.child("lblFond")->property("betSet").toBool(), false);
        QCOMPARE(c.child("lblAvola")->property("betSet").toBool(), true);
        // General: remarks, housing and the condition stored last.
        QCOMPARE(s->panels()->currentPanel(), PigeonPanels::General);
        QCOMPARE(c.text("lblOpmerking"), QString("Remark of 1007"));
        QCOMPARE(c.text("lblHokNummer"), QString("A01"));
        QCOMPARE(c.text("lblAfdeling"), QString("LOFT"));
        QCOMPARE(c.text("lblLaatsteDatum"), QString("01/06/2023"));
        QCOMPARE(c.text("lblKeel"), QString("6,5"));
        QCOMPARE(c.text("lblTotaal"), QString("32,5"));
        // Owners newest first, with the address of the selected one.
        press(s, Qt::Key_3);
        QCOMPARE(s->panels()->currentPanel(), PigeonPanels::Owners);
        QAbstractItemModel* owners = s->panels()->ownersGrid()->model();
        QCOMPARE(owners->rowCount(), 2);
        QCOMPARE(owners->index(0, 0).data().toString(), QString("Peeters"));
        QCOMPARE(owners->index(0, 1).data().toString(), QString("10/01/2023"));
        QCOMPARE(owners->index(1, 2).data().toString(), QString("10/01/2023"));
        // The expected address contains Peeters's key, so the match proves the address belongs to
        // the selected owner (row 0), not to Claes.
        QCOMPARE(c.text("lblAdres"), QString("Kerkstraat %1").arg(c.peeters));
        // Condition history, newest date first.
        press(s, Qt::Key_5);
        QAbstractItemModel* checks = s->panels()->conditionGrid()->model();
        QCOMPARE(checks->rowCount(), 2);
        QCOMPARE(checks->index(0, 0).data().toString(), QString("01/02/2024"));
        QCOMPARE(checks->index(0, 6).data().toString(), QString("40,0"));
        // The picture from the picture folder, and none for a pigeon without one.
        press(s, Qt::Key_4);
        QCOMPARE(s->panels()->currentPanel(), PigeonPanels::Picture);
        QVERIFY(s->panels()->showsPicture());
        // Moving to the second pigeon refreshes everything: it has no Foto row, so no picture
        // shows, and its bet marks are cleared.
        press(s, Qt::Key_PageDown);
        QVERIFY(!s->panels()->showsPicture());
        QCOMPARE(c.child("lblSpeed")->property("betSet").toBool(), false);
        press(s, Qt::Key_1);
        QCOMPARE(s->panels()->currentPanel(), PigeonPanels::General);
    }

    // In browse mode: Pedigree and Print are visible but disabled, Save is hidden, and Edit and
    // Action can be used.
    void buttonsOfScreensToComeAreShownDisabled()
    {
        Centre c;
        c.open();
        for (const char* name : {"cmdPedigree", "cmdPrint"}) {
            auto* b = c.child<QPushButton>(name);
            QVERIFY(b->isVisible());
            QVERIFY(!b->isEnabled());
        }
        QVERIFY(!c.child<QPushButton>("cmdSave")->isVisible());
        QVERIFY(c.child<QPushButton>("cmdEdit")->isEnabled());
        QVERIFY(c.child<QPushButton>("cmdAction")->isEnabled());
    }

    // Built without Centre, so the database has no pigeons at all. F3 must then stay in browse
    // mode, while New stays enabled so the first pigeon can be added.
    void emptyRegisterDisablesThePigeonButtons()
    {
        Session session;
        MainFrame frame(session);
        QVERIFY(test::OpenNewCentre(session.db(), "empty.db"));
        frame.show();
        ShowPigeonScreen(session, frame);
        auto* s = qobject_cast<PigeonScreen*>(frame.currentScreen());
        QCOMPARE(s->count(), 0);
        for (const char* name : {"cmdAction", "cmdEdit", "cmdDelete", "cmdGeneral", "cmdOwners", "cmdPicture"})
            QVERIFY2(!s->findChild<QPushButton*>(name)->isEnabled(), name);
        QTest::keyClick(s, Qt::Key_F3);
        QCOMPARE(s->mode(), PigeonScreen::Mode::Browse);
        QVERIFY(s->findChild<QPushButton*>("cmdNew")->isEnabled());
    }

    void saveChecksInTheirOrder()
    {
        Centre c;
        PigeonScreen* s = c.open();
        // The watcher records each message the screen shows, with its text and code. Return is the
        // key it is given to close them.
        test::MessageWatcher watcher(Qt::Key_Return);
        press(s, Qt::Key_F3);
        QCOMPARE(s->mode(), PigeonScreen::Mode::Edit);
        QCOMPARE(c.focused(), QString("txtLand"));
        // Entering edit mode stamps the last-change label with today's date before anything is
        // saved.
        QCOMPARE(c.text("lblLaatsteWijziging"), QDate::currentDate().toString("dd/MM/yyyy"));
        QVERIFY(s->panels()->editing());
        // Three faults at once: an empty ring, a one-digit year and 31/02, which is not a date.
        // Save must report them one at a time, in that order.
        c.child<QLineEdit>("txtRing")->setText("");
        c.child<QLineEdit>("txtJaar")->setText("2");
        c.child<QLineEdit>("txtGeboortedatum")->setText("31/02/2020");

        const QStringList expected = {"U need to fill in the badge number !",
                                      "U need to fill in the year of the badge with two digits !",
                                      "U need to fill in a valid date of birth or leave blanc !",
                                      "There is already a pigeon with this badge in the database !"};
        const QStringList focus = {"txtRing", "txtJaar", "txtGeboortedatum", "txtRing"};
        // Each fix clears only the fault just reported, so the next F10 reaches the next check.
        // The second fix turns the badge into BE23-2000, which already belongs to the second
        // pigeon, and that triggers the duplicate check.
        const std::function<void()> fixes[] = {
            [&] { c.child<QLineEdit>("txtRing")->setText("2000"); },
            [&] { c.child<QLineEdit>("txtJaar")->setText("23"); },  // now BE23-2000, taken
            [&] { c.child<QLineEdit>("txtGeboortedatum")->setText(""); },
            [&] { c.child<QLineEdit>("txtRing")->setText("2001"); },
        };
        for (int i = 0; i < 4; ++i) {
            // F10 goes to whichever field has focus, as a user would press it. After the modal
            // message no window is active, hence activate() before the focus check.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
            c.activate();
            QCOMPARE(watcher.count(), i + 1);
            QCOMPARE(watcher.last(), expected[i]);
            // All four refusals carry the same code, 48.
            QCOMPARE(watcher.codes().last(), 48);
            // Focus goes back to the field at fault. For the duplicate badge that is the ring
            // field again.
            QCOMPARE(c.focused(), focus[i]);
            QCOMPARE(s->mode(), PigeonScreen::Mode::Edit);
            fixes[i]();
        }
        // With every fault fixed, the fifth F10 saves without a new message and returns to browse
        // mode with focus on General.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QCOMPARE(watcher.count(), 4);
        QCOMPARE(s->mode(), PigeonScreen::Mode::Browse);
        QCOMPARE(c.focused(), QString("cmdGeneral"));
        // Re-read and positioned on the pigeon in its new place: BE23-2001 after BE23-2000.
        QCOMPARE(s->currentKey(), c.first);
        QCOMPARE(s->position(), 1);
        const auto row = c.session.db().first("SELECT * FROM Duiven WHERE IDDuif = :id", {{":id", c.first}});
        QCOMPARE(row->text("Ringcompleet"), QString("BE23-2001"));
        // The stored date is in ISO form, while the screen shows dd/MM/yyyy.
        QCOMPARE(row->text("LaatsteWijziging"), QDate::currentDate().toString(Qt::ISODate));
    }

    // In edit mode keys go to the fields: digits and letters are typed, PageDown does not move the
    // screen, and F4 does nothing. Escape drops the edit.
    void editModeKeysBelongToTheFields()
    {
        Centre c;
        PigeonScreen* s = c.open();
        press(s, Qt::Key_F3);
        auto* naam = c.child<MaskedEdit>("txtNaam");
        naam->setFocus();
        // The field upper-cases what is typed, so "as1" becomes "AS1". The digit 1 does not switch
        // panels.
        QTest::keyClicks(naam, "as1");  // digits and letters are typed, not panel or search keys
        QCOMPARE(naam->text(), QString("AS1"));
        QCOMPARE(s->panels()->currentPanel(), PigeonPanels::General);
        QTest::keyClick(naam, Qt::Key_PageDown);
        QCOMPARE(s->currentKey(), c.first);
        QTest::keyClick(naam, Qt::Key_F4);  // hidden: nothing
        QCOMPARE(s->mode(), PigeonScreen::Mode::Edit);
        QTest::keyClick(naam, Qt::Key_Escape);
        QCOMPARE(s->mode(), PigeonScreen::Mode::Browse);
        // After Escape neither the screen nor the database keeps the typed name.
        QCOMPARE(c.text("txtNaam"), QString(""));
        QCOMPARE(c.session.db().scalar("SELECT Naam FROM Duiven WHERE IDDuif = :id", {{":id", c.first}}).toString(),
                 QString(""));
    }

    void newPigeonAsksForItsHousingFirst()
    {
        Centre c;
        PigeonScreen* s = c.open();
        // Cleared first, so reading 255 afterwards shows that the new-pigeon path set Options
        // before opening the dialog.
        c.session.exchange().Options = 0;
        bool newShown = false, removeShown = false;
        // Registered before F2, because the housing dialog is modal and the key press only returns
        // once it closes. Down then F10 picks the second housing row, which the later IDHok check
        // shows is YOUNG.
        test::OnNextDialog<ChooseHousingDialog>([&](ChooseHousingDialog* d) {
            newShown = d->findChild<QPushButton*>("cmdNew")->isVisible();
            removeShown = d->findChild<QPushButton*>("cmdRemove")->isVisible();
            QTest::keyClick(d->grid(), Qt::Key_Down);
            QTest::keyClick(d->grid(), Qt::Key_F10);
        });
        press(s, Qt::Key_F2);
        c.activate();
        QCOMPARE(c.session.exchange().Options, 255);
        QVERIFY(newShown && removeShown);
        QCOMPARE(s->mode(), PigeonScreen::Mode::New);
        QCOMPARE(c.focused(), QString("txtLand"));
        // The lists start on their first entries by display text.
        QCOMPARE(c.child<QComboBox>("cboKleur")->currentText(), QString("Black"));
        QCOMPARE(c.child<QComboBox>("cboStatus")->currentText(), QString("Active"));
        // Return moves from land to year to ring. "nl" typed in lower case is stored as NL.
        QTest::keyClicks(QApplication::focusWidget(), "nl");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "24");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "3333");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QCOMPARE(s->mode(), PigeonScreen::Mode::Browse);
        QCOMPARE(s->count(), 4);
        QVERIFY(s->current());
        QCOMPARE(s->current()->Ringcompleet, QString("NL24-3333"));
        QCOMPARE(s->current()->IDHok, c.young);
        QCOMPARE(s->current()->IDKleur, 5);
        // NL24-3333 sorts after NL21-55, so it is last of four, at zero-based position 3.
        QCOMPARE(s->position(), 3);
    }

    // Escape in the housing dialog cancels the whole new pigeon. The screen stays in browse mode
    // on the pigeon it showed.
    void cancelledHousingMeansNoNewPigeon()
    {
        Centre c;
        PigeonScreen* s = c.open();
        test::OnNextDialog<ChooseHousingDialog>(
            [](ChooseHousingDialog* d) { QTest::keyClick(d->grid(), Qt::Key_Escape); });
        press(s, Qt::Key_F2);
        QCOMPARE(s->mode(), PigeonScreen::Mode::Browse);
        QCOMPARE(s->currentKey(), c.first);
    }

    void deleteIsRefusedForAPigeonWithHistory()
    {
        Centre c;
        // The second pigeon in badge order has a history too: a refused delete must leave the
        // screen on it, not on the first pigeon (a second F4 would aim at another bird).
        test::AddCondition(c.session.db(), c.second, "2024-03-01", 7);
        PigeonScreen* s = c.open();
        press(s, Qt::Key_PageDown);
        QCOMPARE(s->currentKey(), c.second);
        test::MessageWatcher watcher(Qt::Key_Return);
        // J answers the confirmation question, so the delete is really tried and the refusal comes
        // from the stored history.
        watcher.answer(Qt::Key_J);
        press(s, Qt::Key_F4);
        // The whole badge, year included.
        QCOMPARE(watcher.texts(), QStringList({"Delete pigeon [BE23-2000] from the database ?",
                                               "Unable to delete the selected pigeon !\n\nThere is probably still "
                                               "data present for the pigeon ..."}));
        // The question and the refusal carry different codes, 36 and 48.
        QCOMPARE(watcher.codes(), QList<int>({36, 48}));
        QCOMPARE(s->count(), 3);
        QCOMPARE(s->currentKey(), c.second);
        QCOMPARE(s->position(), 1);

        // Without history it goes, and the screen shows the pigeon that takes its place.
        press(s, Qt::Key_PageDown);
        QCOMPARE(s->currentKey(), c.third);
        // Starting from an empty record means the texts below hold only this delete's messages.
        watcher.clear();
        watcher.answer(Qt::Key_J);
        press(s, Qt::Key_F4);
        QCOMPARE(watcher.texts(), QStringList({"Delete pigeon [NL21-55] from the database ?"}));
        QCOMPARE(s->count(), 2);
        // The deleted pigeon was last in badge order, so the screen falls back to the one before
        // it rather than staying past the end.
        QCOMPARE(s->currentKey(), c.second);  // the last one went: its neighbour before it
        QVERIFY(!LoadPigeon(c.session.db(), c.third));
    }

    // Each row gives the digits typed into the quick find list, the first entry it then shows (the
    // one Enter picks), whether the screen moves, and the message it shows when it cannot.
    void quickFindMovesOnlyToAPigeonTheScreenShows_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("chosen");  // the first listed, which Enter returns
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("message");  // what the screen says when it cannot show it
        QTest::newRow("registered pigeon") << "55"
                                           << "NL21 55" << true << "";
        QTest::newRow("race-only pigeon") << "0007"
                                          << "BE23 2000007" << false
                                          << "The pigeon [BE23-2000007] is a race-only pigeon.\n\nRace-only pigeons "
                                             "are kept with their series, under Races [F5].";
    }
    void quickFindMovesOnlyToAPigeonTheScreenShows()
    {
        QFETCH(QString, digits);
        QFETCH(QString, chosen);
        QFETCH(bool, moves);
        QFETCH(QString, message);
        Centre c;
        PigeonScreen* s = c.open();
        QString listed;
        test::OnNextDialog<QuickFindDialog>([&](QuickFindDialog* d) {
            QTest::keyClicks(d->list(), digits);
            // value(0) gives an empty string when the list shows nothing, so the comparison fails
            // instead of indexing past the end.
            listed = d->shownTexts().value(0);
            QTest::keyClick(d->list(), Qt::Key_Return);
        });
        test::MessageWatcher watcher(Qt::Key_Return);
        press(s, Qt::Key_F8);
        QCOMPARE(listed, chosen);
        QCOMPARE(s->currentKey(), moves ? c.third : c.first);
        // No message is expected when the move succeeds.
        QCOMPARE(watcher.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void badgeSearchMovesTheScreen()
    {
        Centre c;
        PigeonScreen* s = c.open();
        test::OnNextDialog<SearchBadgeDialog>([](SearchBadgeDialog* d) {
            d->sortByColumn(3);  // " Name": the nameless ones first, KAATJE last
            // The last row is KAATJE only because of the sort by name. Enter on it must move the
            // screen to the second pigeon.
            SelectRow(d->grid(), d->model()->rowCount() - 1);
            QTest::keyClick(d->grid(), Qt::Key_Return);
        });
        // S in browse mode opens the badge search.
        press(s, Qt::Key_S);
        QCOMPARE(s->currentKey(), c.second);
    }
};

AVOLA_TEST_MAIN(TestPigeonScreen)
#include "tst_pigeonscreen.moc"

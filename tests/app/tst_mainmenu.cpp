// The main menu: its buttons and keys, the areas that are not built yet, the exit question,
// the build and system lines, the menu dialogs' dispatch and the null correction behind the
// logo.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/CorrectNulls.h"
#include "app/core/Session.h"
#include "app/core/SystemInfo.h"
#include "app/screens/MainFrame.h"
#include "app/shell/MainMenu.h"
#include "printing/screens/PrintDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <optional>

using namespace avola;

namespace {

// The five tables with the columns the correction mends, and one it leaves alone.
void createNullTables(Database& db)
{
    // Counting the nulls in listed columns: Afstamming has 4 (its Ringduiver null is not counted),
    // Stamtekst 2, Klanten 1, Duiven 1 and Hok 2, which makes the 10 that the tests expect.
    const char* tables[] = {
        "CREATE TABLE Afstamming (IDAfstamming INTEGER PRIMARY KEY, Landduiver TEXT, landduivin TEXT, "
        "Jaarduiver TEXT, jaarduivin TEXT, Ringduiver TEXT)",
        "CREATE TABLE Stamtekst (IDStamtekst INTEGER PRIMARY KEY, landcode TEXT, Jaar TEXT)",
        "CREATE TABLE Klanten (IDklant INTEGER PRIMARY KEY, Voornaam TEXT, Naam TEXT)",
        "CREATE TABLE Duiven (IDDuif INTEGER PRIMARY KEY, landcode TEXT)",
        "CREATE TABLE Hok (IDHok INTEGER PRIMARY KEY, Afdeling TEXT, Verdieping TEXT, HokNummer TEXT)",
    };
    // A failing QVERIFY2 only returns from this helper; the calling test goes on and fails at its
    // own checks.
    for (const char* sql : tables) QVERIFY2(db.exec(QLatin1String(sql)), qPrintable(db.lastError()));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Afstamming VALUES (1, NULL, 'NL', NULL, '21', NULL)")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Afstamming VALUES (2, 'BE', NULL, '20', NULL, '1234')")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Stamtekst VALUES (1, NULL, NULL)")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Klanten VALUES (1, NULL, 'Peeters')")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (1, NULL), (2, 'BE')")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Hok VALUES (1, 'A', NULL, NULL)")));
}

// The count comes from the same column list that CorrectNulls mends, so a change to that list
// changes the expected totals.
int nullsLeft(Database& db)
{
    int count = 0;
    for (const NullColumns& t : CorrectNullsColumns())
        for (const QString& c : t.columns)
            count += db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(t.table, c)).toInt();
    return count;
}

// The session is declared before the frame because the frame is built from it; members are
// constructed in declaration order and destroyed in reverse.
struct MenuFixture {
    Session session;
    MainFrame frame{session};
    MainMenu* menu = nullptr;

    // Without routes, the running program's.
    explicit MenuFixture(std::optional<MainMenuRoutes> routes = std::nullopt)
    {
        // Without this, hiding the frame in the exit test would end the test program's event loop.
        QApplication::setQuitOnLastWindowClosed(false);
        session.db().open(test::TempPath(QStringLiteral("menu.db")), OpenMode::CreateIfMissing);
        // Tests that pass their own routes can watch what a button or key starts; the others get
        // the running program's routes.
        menu = new MainMenu(session, frame, routes ? *routes : DefaultMainMenuRoutes(session, frame));
        frame.pushScreen(menu);
        frame.show();
    }
    // Every fixture reuses the same file name, so the database is closed and its file removed
    // before the next test opens one.
    ~MenuFixture()
    {
        session.db().close();
        QFile::remove(test::TempPath(QStringLiteral("menu.db")));
    }
    // Buttons are found by object name; a wrong name gives a null pointer.
    QPushButton* button(const char* name) const { return menu->findChild<QPushButton*>(QLatin1String(name)); }
};

}  // namespace

class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("enabled");  // whether the area is built
        // A doubled ampersand is how Qt shows a single literal ampersand instead of marking a
        // shortcut letter.
        QTest::newRow("F1") << "cmdClients"
                            << "Clients && Contacts [F1]" << int(Qt::Key_F1) << true;
        QTest::newRow("F2") << "cmdPigeons"
                            << "Pigeon Management [F2]" << int(Qt::Key_F2) << true;
        QTest::newRow("F3") << "cmdPictures"
                            << "Picture Control Center [F3]" << int(Qt::Key_F3) << true;
        QTest::newRow("F4") << "cmdHealth"
                            << "Health && Medication [F4]" << int(Qt::Key_F4) << true;
        QTest::newRow("F5") << "cmdRaces"
                            << "Races [F5]" << int(Qt::Key_F5) << true;
        QTest::newRow("F6") << "cmdBreeding"
                            << "Breeding Program [F6]" << int(Qt::Key_F6) << true;
        QTest::newRow("F7") << "cmdTools"
                            << "Tools [F7]" << int(Qt::Key_F7) << true;
        QTest::newRow("F8") << "cmdHousing"
                            << "Housing List [F8]" << int(Qt::Key_F8) << true;
        QTest::newRow("F9") << "cmdVaccinations"
                            << "Vaccinations [F9]" << int(Qt::Key_F9) << true;
        QTest::newRow("F10") << "cmdPrint"
                             << "Print Menu [F10]" << int(Qt::Key_F10) << true;
        QTest::newRow("F11") << "cmdConfiguration"
                             << "System Configuration [F11]" << int(Qt::Key_F11) << true;
        QTest::newRow("F12") << "cmdExit"
                             << "Exit Program [F12]" << int(Qt::Key_F12) << true;
    }
    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, key);
        QFETCH(bool, enabled);
        Session s;
        MainFrame frame(s);
        ShowMainMenu(s, frame);
        frame.show();
        auto* b = frame.currentScreen()->findChild<QPushButton*>(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QVERIFY(b->isVisible());
        QCOMPARE(b->isEnabled(), enabled);
        bool inTable = false;
        // The key table must pair this key with this same button, not just contain the key.
        for (const KeyAction& row : frame.currentScreen()->keyTable()) inTable |= row.key == key && row.button == b;
        QVERIFY(inTable);
    }

    void theMenuHidesTheHeaderAndShowsBuildAndSystem()
    {
        MenuFixture f;
        QVERIFY(!f.frame.headerVisible());
        QCOMPARE(f.menu->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("PIGEON MANAGEMENT"));
        QCOMPARE(f.menu->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("4.0"));
        QCOMPARE(f.menu->findChild<QLabel*>(QStringLiteral("lblBuild"))->text(), QStringLiteral("Build : 4.0"));
        const QString os = f.menu->findChild<QLabel*>(QStringLiteral("lblOS"))->text();
        // When no system name can be found, the line reads "OS : Unidentified".
        QCOMPARE(os, QStringLiteral("OS : ") +
                         (OperatingSystemName().isEmpty() ? QStringLiteral("Unidentified") : OperatingSystemName()));
        QVERIFY(!f.menu->findChild<QLabel*>(QStringLiteral("imgLogo"))->pixmap().isNull());
        QVERIFY(!f.menu->findChild<QLabel*>(QStringLiteral("imgPicture"))->pixmap().isNull());
    }

    void operatingSystem_data()
    {
        QTest::addColumn<QString>("osRelease");
        QTest::addColumn<QString>("shown");
        // PRETTY_NAME wins when present; otherwise NAME and VERSION are joined by one space,
        // quotes of either kind are stripped, comment lines are skipped and escaped quotes are
        // unescaped.
        QTest::newRow("pretty name") << "NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n"
                                        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                     << "Debian GNU/Linux 12 (bookworm)";
        QTest::newRow("name and version") << "# comment\nNAME=Fedora\nVERSION='39 (Workstation)'\n"
                                          << "Fedora 39 (Workstation)";
        QTest::newRow("name alone") << "NAME=\"Alpine Linux\"\n"
                                    << "Alpine Linux";
        QTest::newRow("escaped quote") << "PRETTY_NAME=\"The \\\"best\\\" one\"\n"
                                       << "The \"best\" one";
        // Without NAME or PRETTY_NAME the result is empty, even if a VERSION is given.
        QTest::newRow("version alone is no name") << "VERSION=12\n"
                                                  << "";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void operatingSystem()
    {
        QFETCH(QString, osRelease);
        QFETCH(QString, shown);
        QCOMPARE(OperatingSystemFromOsRelease(osRelease), shown);
    }

    // A built area: its button is enabled and its key opens it, with the hourglass.
    void aBuiltAreaOpensByKeyAndButton()
    {
        int opened = 0;
        bool busy = false;
        MainMenuRoutes routes;
        routes.clients = [&] {
            ++opened;
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        };
        MenuFixture f(routes);
        QVERIFY(f.button("cmdClients")->isEnabled());
        QTest::keyClick(f.menu, Qt::Key_F1);
        QCOMPARE(opened, 1);
        QVERIFY(busy);
        QVERIFY(!QApplication::overrideCursor());
        f.button("cmdClients")->click();
        QCOMPARE(opened, 2);
        // F1 with Shift does not match the key table's plain F1, so nothing opens.
        QTest::keyClick(f.menu, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(opened, 2);
        // Disabled again (as a screen may do), the key does nothing.
        f.button("cmdClients")->setEnabled(false);
        // The key goes through the button's enabled state, so disabling the button also turns off
        // its key.
        QTest::keyClick(f.menu, Qt::Key_F1);
        QCOMPARE(opened, 2);
    }

    void printMenuOpensWithTheRaceReport()
    {
        MenuFixture f;
        bool checked = false;
        // The handler runs on the next frmKiesAfdruk dialog that opens; it records the state of
        // two choice buttons and then closes the dialog with Escape.
        test::OnNextDialog<frmKiesAfdruk>([&checked](frmKiesAfdruk* d) {
            checked = d->choiceButton(3)->isEnabled() && !d->choiceButton(2)->isEnabled();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(f.menu, Qt::Key_F10);
        // QTRY_VERIFY keeps the event loop running until the dialog has been shown and handled.
        QTRY_VERIFY(checked);
        // Cancelling the print menu leaves the main menu as the current screen.
        QCOMPARE(f.frame.currentScreen(), f.menu);
    }

    void picturesAndConfigurationOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("F3") << int(Qt::Key_F3) << "PICTURE CONTROL CENTER";
        QTest::newRow("F11") << int(Qt::Key_F11) << "SYSTEM CONFIGURATION";
    }
    void picturesAndConfigurationOpen()
    {
        QFETCH(int, key);
        QFETCH(QString, title);
        MenuFixture f;
        // The watcher is in place in case a message box opens while the area is being built.
        test::MessageWatcher watcher;
        f.frame.activateWindow();
        QTest::keyClick(f.menu, Qt::Key(key));
        // The area is opened as a second screen above the menu; QTRY_COMPARE waits until it has
        // been pushed.
        QTRY_COMPARE(f.frame.screenCount(), 2);
        QCOMPARE(f.frame.headerTitle(), title);
    }

    void exitAsksFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("F12") << int(Qt::Key_F12);
    }
    void exitAsksFirst()
    {
        QFETCH(int, key);
        MenuFixture f;
        test::MessageWatcher watcher;
        // On the first pass the answer is No: the database stays open and the frame stays shown.
        watcher.answer(Qt::Key_Escape);  // the box's own Escape is No, and not the menu's Escape again
        QTest::keyClick(f.menu, Qt::Key(key));
        QCOMPARE(watcher.texts(), QStringList{"Exit Manager ?"});
        // 36 is the message-box code this question is expected to use.
        QCOMPARE(watcher.codes(), QList<int>{36});
        QVERIFY(f.session.db().isOpen());
        QVERIFY(f.frame.isVisible());

        // On the second pass the answer is J: the database is closed and the frame is hidden.
        watcher.answer(Qt::Key_J);
        QTest::keyClick(f.menu, Qt::Key(key));
        // Two questions in all: one per pass, and none more when the frame closes.
        QCOMPARE(watcher.count(), 2);  // the frame's own question is not asked again
        QVERIFY(!f.session.db().isOpen());
        QVERIFY(!f.frame.isVisible());
    }

    void menuDispatch_data()
    {
        QTest::addColumn<int>("dialogResult");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("ran");
        // RunMenu runs the choice at the index the dialog left in the exchange's Value, and
        // returns true only when an action actually ran.
        QTest::newRow("choice 0") << 0 << 0 << QStringList{"0"};
        QTest::newRow("choice 3") << 0 << 3 << QStringList{"3"};
        // Index 2 holds an empty action, so it is accepted but does nothing and RunMenu returns
        // false.
        QTest::newRow("a choice without action") << 0 << 2 << QStringList{};
        // A dialog result of -1 counts as cancelled, whatever Value holds.
        QTest::newRow("cancelled") << -1 << 0 << QStringList{};
        // A Value past the end of the table runs nothing and is not an error.
        QTest::newRow("outside the table") << 0 << 7 << QStringList{};
    }
    void menuDispatch()
    {
        QFETCH(int, dialogResult);
        QFETCH(int, value);
        QFETCH(QStringList, ran);
        Session s;
        QStringList log;
        // Four entries with index 2 left empty, so each row can tell a run, an empty choice and an
        // index outside the table apart.
        const QVector<MenuChoice> choices = {[&] { log << "0"; }, [&] { log << "1"; }, {}, [&] { log << "3"; }};
        // The menu dialog as the race and print menus leave it.
        const auto menuDialog = [&] {
            // The fake dialog does only what a real menu dialog leaves behind: the chosen number
            // and the result code.
            s.exchange().Value = value;
            s.dialogResult() = qint16(dialogResult);
        };
        QCOMPARE(RunMenu(s, menuDialog, choices), !ran.isEmpty());
        QCOMPARE(log, ran);
    }

    void theMenuDialogsChoices()
    {
        Session s;
        MainFrame frame(s);
        QCOMPARE(RaceMenuChoices(s, frame).size(), 4);
        const auto print = PrintMenuChoices(s, frame);
        // The print menu has ten choices, and choice 2 has no action.
        QCOMPARE(print.size(), 10);
        QVERIFY(!print[2]);  // "Client Listing [3]" does nothing
        s.exchange().Value = 2;
        // A confirmed pick of the empty choice 2 still gives false, because nothing ran.
        QVERIFY(!RunMenu(
            s, [&] { s.dialogResult() = DialogConfirmed; }, print));
        // A menu closed without a word counts as cancelled.
        QVERIFY(!RunMenu(s, [] {}, {[] {}, [] {}, [] {}}));
    }

    void correctNulls()
    {
        Session s;
        QVERIFY(s.db().open(test::TempPath(QStringLiteral("nulls.db")), OpenMode::CreateIfMissing));
        createNullTables(s.db());
        QCOMPARE(nullsLeft(s.db()), 10);
        // The correction replaces each listed null with an empty string; values that are already
        // there stay.
        QVERIFY(CorrectNulls(s.db()));
        QCOMPARE(nullsLeft(s.db()), 0);
        const auto pedigree = s.db().first(QStringLiteral("SELECT * FROM Afstamming WHERE IDAfstamming = 1"));
        QCOMPARE(pedigree->text(QStringLiteral("landduivin")), QStringLiteral("NL"));
        // The null has become an empty string, not the text of another column.
        QCOMPARE(pedigree->value(QStringLiteral("Landduiver")), QVariant(QString()));
        QVERIFY(pedigree->isNull(QStringLiteral("Ringduiver")));  // not on the list: left alone
        // A column that already had a value, here Naam, is left as it was.
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT Naam FROM Klanten")).toString(), QStringLiteral("Peeters"));
        s.db().close();
        QFile::remove(test::TempPath(QStringLiteral("nulls.db")));
    }

    void correctNullsIsAllOrNothing()
    {
        Session s;
        QVERIFY(s.db().open(test::TempPath(QStringLiteral("partial.db")), OpenMode::CreateIfMissing));
        createNullTables(s.db());
        // Four tables come before Hok in the list, so the correction fails only when it reaches
        // the last one.
        QVERIFY(s.db().exec(QStringLiteral("DROP TABLE Hok")));  // the last table is missing
        QVERIFY(!CorrectNulls(s.db()));
        QVERIFY(!s.db().lastError().isEmpty());
        // 8 is the 10 of the full set less Hok's 2; none of the earlier tables may have been
        // changed.
        QCOMPARE(nullsLeft(s.db()), 8);  // the four tables before it are untouched
        s.db().close();
        QFile::remove(test::TempPath(QStringLiteral("partial.db")));
    }

    void doubleClickOnTheLogoAsksFirst()
    {
        MenuFixture f;
        // The tables go into the fixture's own open database, the one the logo's correction uses.
        createNullTables(f.session.db());
        auto* logo = f.menu->findChild<QLabel*>(QStringLiteral("imgLogo"));
        test::MessageWatcher watcher;
        // N declines: no change, the ten nulls remain.
        watcher.answer(Qt::Key_N);
        QTest::mouseDClick(logo, Qt::LeftButton);
        QCOMPARE(watcher.texts(), QStringList{"Correct Nulls ?"});
        QCOMPARE(watcher.codes(), QList<int>{36});
        QCOMPARE(nullsLeft(f.session.db()), 10);
        // J accepts, and every listed null is corrected.
        watcher.answer(Qt::Key_J);
        QTest::mouseDClick(logo, Qt::LeftButton);
        QCOMPARE(watcher.count(), 2);  // no message on success
        QCOMPARE(nullsLeft(f.session.db()), 0);
    }

    void aFailedCorrectionIsReported()
    {
        // An empty database: none of the tables exists.
        MenuFixture f;  // an empty database: none of the tables exists
        auto* logo = f.menu->findChild<QLabel*>(QStringLiteral("imgLogo"));
        test::MessageWatcher watcher;
        watcher.answer(Qt::Key_J);
        QTest::mouseDClick(logo, Qt::LeftButton);
        // Two boxes: the question, then a report of the failure.
        QCOMPARE(watcher.count(), 2);
        // The failure text starts with a fixed phrase; whatever follows it is not checked.
        QVERIFY(watcher.last().startsWith(QStringLiteral("The nulls could not be corrected !")));
        // The failure box uses code 48, unlike the question's 36.
        QCOMPARE(watcher.codes().last(), 48);
    }
};

AVOLA_TEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"

// The client register, its picker, the database choice and the account dialog, driven from
// the keyboard as the staff use them.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "clients/core/ClientStore.h"
#include "clients/core/InternetAccounts.h"
#include "clients/screens/ClientForm.h"
#include "clients/screens/frmInternet.h"
#include "clients/screens/frmKiesKlant.h"
#include "clients/screens/frmKlantDatabase.h"
#include "clients/screens/frmKlanten.h"
#include "data/core/Schema.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace avola;

// Drives the client screens inside a real MainFrame on a fresh temporary database for each test,
// sending keys to the focused widget as a user would.
class TestClientScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Session> s;
    // The frame is built from *s, so cleanup destroys it before the session.
    std::unique_ptr<MainFrame> frame;
    // Numbers the database files k1.db, k2.db and so on, so that no test reuses another test's
    // file.
    int fileNo = 0;

    // Saves a client straight through ClientStore, not through the screens. It returns the IDklant
    // that save fills in, or -1 when the save fails. kontakt chooses between the clients and the
    // contacts database.
    int add(const QString& naam, const QString& voornaam, int kontakt = ClientsDatabase)
    {
        Client c;
        c.Naam = naam;
        c.Voornaam = voornaam;
        c.Kontakt = kontakt;
        ClientStore store(s->db());
        return store.save(c, true) ? c.IDklant : -1;
    }
    // Returns nullptr when the frame never becomes active, so callers QVERIFY the result before
    // they use it.
    frmKlanten* open()
    {
        auto* screen = new frmKlanten(*s, *frame);
        frame->pushScreen(screen);
        frame->show();
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame.get())) return nullptr;
        return screen;
    }
    // Reads the name the form currently shows, which tells which record the screen is on.
    QString shownName(frmKlanten* screen) { return screen->form()->txtNaam()->text(); }
    // Keys go where the user's keys would: the frame's focused control. After a modal box
    // closes offscreen no window is active, so the frame is activated again first.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        // If nothing has focus, the key goes to the frame itself.
        QTest::keyClick(frame->focusWidget() ? frame->focusWidget() : frame.get(), k, m);
    }

private slots:
    // Each test starts with a new session and a new schema. Klanten is emptied so that only the
    // rows the test adds exist. DBInternet names this same file, so no separate internet database
    // is used.
    void init()
    {
        s = std::make_unique<Session>();
        const QString path = test::TempPath(QStringLiteral("k%1.db").arg(++fileNo));
        QVERIFY(s->db().open(path, OpenMode::CreateIfMissing));
        QVERIFY(CreateSchema(s->db(), 0));
        QVERIFY(s->db().exec(QStringLiteral("DELETE FROM Klanten")));
        SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("DBInternet"), path);
        frame = std::make_unique<MainFrame>(*s);
    }
    void cleanup()
    {
        frame.reset();
        s.reset();
    }

    // The register opens on the first client by name, JANSSENS before PEETERS. PageUp on the first
    // record and PageDown on the last leave the screen where it is.
    void browsesByNameAndStopsAtTheEnds()
    {
        add(QStringLiteral("PEETERS"), QStringLiteral("Jan"));
        add(QStringLiteral("JANSSENS"), QStringLiteral("Piet"));
        auto* screen = open();
        QVERIFY(screen);
        QCOMPARE(frame->headerTitle(), QStringLiteral("CLIENT INFORMATION"));
        QCOMPARE(shownName(screen), QStringLiteral("JANSSENS"));
        key(Qt::Key_PageUp);
        QCOMPARE(shownName(screen), QStringLiteral("JANSSENS"));
        key(Qt::Key_PageDown);
        QCOMPARE(shownName(screen), QStringLiteral("PEETERS"));
        key(Qt::Key_PageDown);
        QCOMPARE(shownName(screen), QStringLiteral("PEETERS"));
        // In the clients database the transfer button stays disabled.
        QVERIFY(!screen->findChild<QPushButton*>(QStringLiteral("cmdTransfer"))->isEnabled());
    }

    // With no clients the edit button is disabled, so F2 is the only way in and it starts a new
    // client with focus on the first name.
    void newClientFromTheKeyboard()
    {
        auto* screen = open();
        QVERIFY(!screen->findChild<QPushButton*>(QStringLiteral("cmdEdit"))->isEnabled());
        key(Qt::Key_F2);
        QVERIFY(screen->isEditing());
        QCOMPARE(frame->focusWidget(), screen->form()->txtVoornaam());
        QTest::keyClicks(frame->focusWidget(), QStringLiteral("Anna"));
        // Return moves focus to the next field, the last name, and the lower-case dumon is stored
        // upper case.
        key(Qt::Key_Return);
        QTest::keyClicks(frame->focusWidget(), QStringLiteral("dumon"));
        screen->form()->txtKredietKaart()->setText(QStringLiteral("4111111111111111"));
        key(Qt::Key_F10);
        QVERIFY(!screen->isEditing());
        const auto c = ClientStore(s->db()).load(screen->currentId());
        QVERIFY(c);
        QCOMPARE(c->Naam, QStringLiteral("DUMON"));
        // D from DUMON, A from Anna, and counter 0 because no number is taken yet.
        QCOMPARE(c->KlantNummer, QStringLiteral("DA000000"));
        QCOMPARE(c->KredietKaart, QStringLiteral("4111-1111-1111-1111"));
        // No representative was chosen, so the first one in representatives() is stored.
        QCOMPARE(c->TussenPersoon, ClientStore(s->db()).representatives().value(0).IDVT);
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("lblKlantNummer"))->text(), QStringLiteral("DA000000"));
    }

    // Editing a client writes back a representative or channel that the lists do not hold,
    // rather than clearing it.
    void editingKeepsWhatTheListsDoNotHold()
    {
        const int a = add(QStringLiteral("ADAMS"), QStringLiteral("Jan"));
        add(QStringLiteral("BAETENS"), QStringLiteral("Piet"));
        auto* screen = open();
        QVERIFY(screen);
        // A representative who came after the screen read its list, and a channel of a newer program.
        QVERIFY(s->db().exec(QStringLiteral("INSERT INTO Vertegenwoordiger (IDVT, Naam) VALUES (9, 'LATER')")));
        QVERIFY(s->db().exec(QStringLiteral("UPDATE Klanten SET TussenPersoon = 9, Info = 7 WHERE IDklant = :id"),
                             {{":id", a}}));
        // Moving away and back reloads client a from the database, so the screen picks up the
        // changed row.
        key(Qt::Key_PageDown);
        key(Qt::Key_PageUp);
        QCOMPARE(screen->currentId(), a);
        // The unlisted representative still shows, with its key 9 in the combo text.
        QVERIFY(screen->form()->cboTussenPersoon()->currentText().contains(QStringLiteral("9")));
        key(Qt::Key_F3);
        QVERIFY(screen->isEditing());
        // Saving without touching a field must write back 9 and 7 unchanged.
        key(Qt::Key_F10);
        QVERIFY(!screen->isEditing());
        const auto c = ClientStore(s->db()).load(a);
        QCOMPARE(c->TussenPersoon, 9);
        QCOMPARE(c->Info, 7);
    }

    // Each row gives the fields to enter, the refusal text expected, and the objectName of the
    // widget that should hold focus afterwards.
    void savingIsRefused_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no last name") << "  "
                                      << ""
                                      << "The name of the client is mandatory !"
                                      << "txtNaam";
        // 31/02/1970 is well formed but names no real day, so the date check refuses it rather
        // than the input mask.
        QTest::newRow("31 February") << "WOUTERS"
                                     << "31/02/1970"
                                     << "Invalid date of birth entered !"
                                     << "txtGeboorteDatum";
    }
    void savingIsRefused()
    {
        QFETCH(QString, naam);
        QFETCH(QString, dob);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto* screen = open();
        key(Qt::Key_F2);
        screen->form()->txtNaam()->setText(naam);
        screen->form()->txtGeboorteDatum()->setText(dob);
        // The watcher closes the refusal box with Return and keeps its text for the comparison.
        test::MessageWatcher watcher(Qt::Key_Return);
        key(Qt::Key_F10);
        QCOMPARE(watcher.last(), message);
        // After a refusal the edit stays open, focus moves to the offending field, and no client
        // has been written.
        QVERIFY(screen->isEditing());
        QVERIFY(frame->focusWidget());
        QCOMPARE(frame->focusWidget()->objectName(), focus);
        QCOMPARE(ClientStore(s->db()).keys(ClientsDatabase).size(), 0);
        key(Qt::Key_Escape);
        QVERIFY(!screen->isEditing());
    }

    // Another workstation changed the client while it was being edited here: the save is refused
    // and the user reloads it (what was typed is gone) or goes back to what they typed.
    void aClientChangedElsewhereIsReloadedOrKept_data()
    {
        // answer is the key pressed in the conflict box: J reloads the stored client and N keeps
        // the typed edit.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("shown");
        QTest::newRow("reload") << int(Qt::Key_J) << false << "OTHER";
        QTest::newRow("keep editing") << int(Qt::Key_N) << true << "TYPED";
    }
    void aClientChangedElsewhereIsReloadedOrKept()
    {
        QFETCH(int, answer);
        QFETCH(bool, editing);
        QFETCH(QString, shown);
        const int id = add(QStringLiteral("ADAMS"), QStringLiteral("Jan"));
        auto* screen = open();
        QVERIFY(screen);
        key(Qt::Key_F3);
        QVERIFY(screen->isEditing());
        screen->form()->txtNaam()->setText(QStringLiteral("TYPED"));
        // A second connection to the same file changes the name while the screen is editing.
        Database other(QStringLiteral("otherWorkstation"));
        QVERIFY(other.open(s->db().path()));
        // execute returns the number of rows changed, so exactly one row must be hit.
        QCOMPARE(other.execute(QStringLiteral("UPDATE Klanten SET Naam = 'OTHER' WHERE IDklant = :id"), {{":id", id}}),
                 1);

        test::MessageWatcher watcher;
        watcher.answer(Qt::Key(answer));
        key(Qt::Key_F10);
        // Exactly one box appears whatever the answer. The refused save leaves OTHER in the
        // database in both cases.
        QCOMPARE(watcher.count(), 1);
        QVERIFY2(watcher.last().contains(QStringLiteral("changed on another workstation")), qPrintable(watcher.last()));
        QVERIFY(watcher.last().contains(QStringLiteral("what you typed is lost")));
        QCOMPARE(screen->isEditing(), editing);
        QCOMPARE(shownName(screen), shown);
        QCOMPARE(ClientStore(s->db()).load(id)->Naam, QStringLiteral("OTHER"));
        // After N the screen still holds its stale copy, so F10 meets the same conflict again.
        if (editing) {
            // Still the same edit: a second try is refused the same way, and Escape leaves it.
            watcher.answer(Qt::Key_N);
            key(Qt::Key_F10);
            QCOMPARE(watcher.count(), 2);
            QVERIFY(screen->isEditing());
            key(Qt::Key_Escape);
            QVERIFY(!screen->isEditing());
            QCOMPARE(shownName(screen), QStringLiteral("OTHER"));
        } else {
            // The reloaded client is stored over as usual.
            key(Qt::Key_F3);
            screen->form()->txtNaam()->setText(QStringLiteral("THIRD"));
            key(Qt::Key_F10);
            QCOMPARE(watcher.count(), 1);
            QCOMPARE(ClientStore(s->db()).load(id)->Naam, QStringLiteral("THIRD"));
        }
    }

    void contactDatabaseAndTransfer()
    {
        const int contact = add(QStringLiteral("VERMEULEN"), QStringLiteral("Karel"), ContactsDatabase);
        auto* screen = open();
        // The handler is registered before F11 so that it can press F2 in the database dialog as
        // it opens. F2 there chooses the contacts database.
        test::OnNextDialog<frmKlantDatabase>([](frmKlantDatabase* d) { QTest::keyClick(d, Qt::Key_F2); });
        key(Qt::Key_F11);
        QCOMPARE(frame->headerTitle(), QStringLiteral("CONTACT INFORMATION"));
        QCOMPARE(screen->currentId(), contact);
        QVERIFY(screen->findChild<QPushButton*>(QStringLiteral("cmdTransfer"))->isEnabled());
        test::MessageWatcher watcher(Qt::Key_J);
        key(Qt::Key_F9);
        QCOMPARE(watcher.last(), QStringLiteral("Transfer contact to client database ?"));
        // The transfer moved the only contact out of the list, so no current record is left.
        QCOMPARE(screen->currentId(), 0);  // no contacts left
        // VK comes from VERMEULEN Karel, with counter 0.
        QCOMPARE(ClientStore(s->db()).load(contact)->KlantNummer, QStringLiteral("VK000000"));
    }

    // The picker's search text is upper-cased and capped at ten characters. The current row is the
    // first name that starts with it, or the last row when none does.
    void pickerTypeAhead()
    {
        add(QStringLiteral("PAUWELS"), QStringLiteral("Rik"));
        add(QStringLiteral("PEETERS"), QStringLiteral("Jan"));
        add(QStringLiteral("ZEGERS"), QStringLiteral("Tom"));
        frmKiesKlant picker(*s);
        picker.show();
        QWidget* grid = picker.grid();
        QTest::keyClick(grid, Qt::Key_P);
        QCOMPARE(picker.searchText(), QStringLiteral("P"));
        QTest::keyClick(grid, Qt::Key_E);
        QCOMPARE(picker.searchText(), QStringLiteral("PE"));
        QCOMPARE(ClientStore(s->db()).load(picker.currentId())->Naam, QStringLiteral("PEETERS"));
        // Nine x's after PE would make eleven characters, but the text stops at ten.
        QTest::keyClicks(grid, QStringLiteral("xxxxxxxxx"));  // to eleven characters
        QCOMPARE(picker.searchText(), QStringLiteral("PEXXXXXXXX"));
        QCOMPARE(ClientStore(s->db()).load(picker.currentId())->Naam, QStringLiteral("ZEGERS"));  // none: the last
        // Period takes one character off the search text, so ten becomes nine.
        QTest::keyClick(grid, Qt::Key_Period);
        QCOMPARE(picker.searchText(), QStringLiteral("PEXXXXXXX"));
        // Nine backspaces empty the text, and an empty search selects the first row, PAUWELS.
        for (int i = 0; i < 9; ++i) QTest::keyClick(grid, Qt::Key_Backspace);
        QCOMPARE(ClientStore(s->db()).load(picker.currentId())->Naam, QStringLiteral("PAUWELS"));
        QTest::keyClick(grid, Qt::Key_Z);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(s->dialogResult(), qint16(DialogConfirmed));
        // Return confirms the pick and passes last name then first name through the session's
        // exchange.
        QCOMPARE(s->exchange().SecondValue.toString(), QStringLiteral("ZEGERS Tom"));
    }

    // Without the InternetAccess setting the dialog saves nothing. With it, F10 stores a hashed
    // password and sets the client number to the login.
    void accountNeedsInternetAccess()
    {
        const int id = add(QStringLiteral("PEETERS"), QStringLiteral("Jan"));
        // The dialog takes the client to edit from exchange().Key.
        s->exchange().Key = id;
        {
            frmInternet dialog(*s);
            dialog.show();
            QVERIFY(!dialog.updateButton()->isEnabled());
            dialog.txtLogin()->setText(QStringLiteral("peeters"));
            dialog.txtPassword()->setText(QStringLiteral("GEHEIM"));
            QTest::keyClick(dialog.txtLogin(), Qt::Key_F10);
            QVERIFY(dialog.isVisible());  // F10 does nothing
        }
        SettingsStore::setBoolean(QStringLiteral("Systeem"), QStringLiteral("InternetAccess"), true);
        frmInternet dialog(*s);
        dialog.show();
        QVERIFY(dialog.updateButton()->isEnabled());
        dialog.txtLogin()->setText(QStringLiteral("peeters"));
        dialog.txtPassword()->setFocus();
        // The password is typed in lower case but verified upper case, because the field
        // upper-cases keystrokes.
        QTest::keyClicks(dialog.txtPassword(), QStringLiteral("geheim"));
        QTest::keyClick(dialog.txtLogin(), Qt::Key_F10);
        QCOMPARE(s->dialogResult(), qint16(DialogConfirmed));
        const QString hash =
            s->db().scalar(QStringLiteral("SELECT Password FROM Login WHERE IDklant = :id"), {{":id", id}}).toString();
        QVERIFY(VerifyPassword(hash, QStringLiteral("GEHEIM")));
        QCOMPARE(ClientStore(s->db()).load(id)->KlantNummer, QStringLiteral("peeters"));
        // Opened again, the login shows and the password does not.
        frmInternet again(*s);
        QCOMPARE(again.txtLogin()->text(), QStringLiteral("peeters"));
        QCOMPARE(again.txtPassword()->text(), QString());
        // The setting is removed so that it does not linger for later tests.
        SettingsStore::remove(QStringLiteral("Systeem"), QStringLiteral("InternetAccess"));
    }
};

AVOLA_TEST_MAIN(TestClientScreens)
#include "tst_clientscreens.moc"

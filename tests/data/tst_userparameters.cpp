// The user parameters screen and the five editors, driven from the keyboard: the lists and
// their keys, the protected and fixed rows, the delete sequence, new and edited rows with the
// cursor on them, the checks on the system language, and the display columns that follow only
// when the screen closes.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "data/core/ReferenceLists.h"
#include "data/core/Schema.h"
#include "data/screens/ReferenceEditor.h"
#include "data/screens/ReferenceListModel.h"
#include "data/screens/UserParameters.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace avola;

// Keyboard tests for the user parameters screen and its five reference editors, run against a
// fresh database for each test. init builds a session, a numbered database file with the schema,
// one loft and one pigeon that uses colour 5 and status 2, then the main frame. open() puts the
// screen into that frame, and key() sends function keys to the grid of the list now shown.
// MessageWatcher records the texts and codes of message boxes and answers them with queued keys,
// OnNextDialog scripts the next editor to open, and EditorGuard shuts any editor that should not
// have opened. The declared metatype lets ReferenceList values serve as data-driven test columns.
Q_DECLARE_METATYPE(avola::ReferenceList)

namespace {

// Notes (and closes) any editor that opens while it lives: for actions that must open none.
class EditorGuard : public QObject {
public:
    // A timer polls every 10 ms while the guard lives; when the active modal widget is a reference
    // editor it sets opened and rejects it, so the key press that opened it returns instead of
    // blocking the test.
    EditorGuard()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // qobject_cast gives null for any other modal widget, such as a message box, so those
            // are left to the MessageWatcher.
            if (auto* e = qobject_cast<ReferenceEditor*>(QApplication::activeModalWidget())) {
                opened = true;
                e->reject();
            }
        });
        // The timer is a member, so the polling stops when the guard is destroyed at the end of
        // the test's scope.
        m_timer.start(10);
    }
    // Stays false unless an editor was seen at least once.
    bool opened = false;

private:
    QTimer m_timer;
};

// Maps each list to the function key that shows it: F5 colours, F6 statuses, F7 regions, F8
// distance codes; Category leaves the switch and gets F9, as would any value the switch does not
// name.
Qt::Key listKey(ReferenceList list)
{
    switch (list) {
        case ReferenceList::Colour:
            return Qt::Key_F5;
        case ReferenceList::Status:
            return Qt::Key_F6;
        case ReferenceList::Region:
            return Qt::Key_F7;
        case ReferenceList::DistanceCode:
            return Qt::Key_F8;
        case ReferenceList::Category:
            break;
    }
    return Qt::Key_F9;
}

}  // namespace

class TestUserParameters : public QObject {
    Q_OBJECT
    std::unique_ptr<Session> s;
    // Built from *s in init and destroyed before it in cleanup, because the frame works on that
    // session.
    std::unique_ptr<MainFrame> frame;
    // Raised by each init, so every test opens its own file: up1.db, up2.db and so on.
    int fileNo = 0;

    // Returns null when the frame's current screen is not a UserParametersScreen;
    // opensOnTheColours checks this with QVERIFY, the other tests use the pointer directly.
    UserParametersScreen* open()
    {
        ShowUserParameters(*s, *frame);
        frame->show();
        return qobject_cast<UserParametersScreen*>(frame->currentScreen());
    }
    // A key as the user types it into the screen (on the list that has the focus).
    void key(UserParametersScreen* screen, Qt::Key k)
    {
        frame->activateWindow();
        // The key goes to the grid of the shown list, because that is the widget the user's keys
        // reach.
        QTest::keyClick(screen->grid(screen->shownList()), k);
    }
    void selectKey(UserParametersScreen* screen, int key)
    {
        const ReferenceList list = screen->shownList();
        // rowOfKey turns a database key into a model row, so tests name rows by key rather than
        // position; the check after it fails at once if the cursor did not land on that key.
        screen->grid(list)->setCurrentIndex(screen->model(list)->index(screen->model(list)->rowOfKey(key), 0));
        QCOMPARE(screen->currentKey(), key);
    }
    // Returns the first column of the first result row as text; count() below builds "SELECT
    // count(*) FROM <table>" and converts that text to an int.
    QString scalar(const QString& sql) { return s->db().scalar(sql).toString(); }
    int count(const QString& table) { return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

private slots:
    void init()
    {
        s = std::make_unique<Session>();
        // CreateIfMissing with a new file name per test means no rows carry over from an earlier
        // test.
        QVERIFY(s->db().open(test::TempPath(QStringLiteral("up%1.db").arg(++fileNo)), OpenMode::CreateIfMissing));
        QVERIFY(CreateSchema(s->db(), 0));
        // Loft 1 exists so the pigeon below can point at it.
        QVERIFY(s->db().exec("INSERT INTO Hok (IDHok, HokNummer) VALUES (1, 'A01')"));
        // A black pigeon with status "Sold".
        QVERIFY(
            s->db().exec("INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok) "
                         "VALUES (1, '6012345', 1, 5, 2, 1)"));
        // The frame is created after the data, so the screen reads the rows inserted above.
        frame = std::make_unique<MainFrame>(*s);
    }
    void cleanup()
    {
        // The frame goes first because it was built on the session.
        frame.reset();
        s.reset();
        // The text catalog is a shared instance that outlives the session, so it is put back to
        // language 0 so that later tests start in English.
        TextCatalog::instance().setLanguage(0);
    }

    // The screen starts on colours with the focus on their grid; columns run NL, FR, EN, D, so row
    // 1 shows "Blauw" in column 0 and "Blue" in column 2.
    void opensOnTheColours()
    {
        auto* screen = open();
        QVERIFY(screen);
        QCOMPARE(frame->headerTitle(), QStringLiteral("USER PARAMETERS"));
        QCOMPARE(screen->shownList(), ReferenceList::Colour);
        QCOMPARE(screen->findChild<QLabel*>("lblPanel")->text(), QStringLiteral(" COLOR"));
        // All five lists are filled at once.
        for (ReferenceList list : ReferenceListsShown()) QVERIFY(screen->model(list)->rowCount() > 0);
        auto* model = screen->model(ReferenceList::Colour);
        QStringList heads;
        for (int c = 0; c < model->columnCount(); ++c) heads << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(heads, QStringList({"NL", "FR", "EN", "D"}));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Blauw"));
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("Blue"));
        QCOMPARE(frame->focusWidget(), screen->grid(ReferenceList::Colour));
    }

    void listKeysShowTheirLists_data()
    {
        QTest::addColumn<ReferenceList>("list");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("heads");
        // Statuses, regions and categories carry an abbreviation column after each name; colours
        // and distance codes have names only.
        const QStringList withBrief = {"NL", "Abbr. NL", "FR", "Abbr. FR", "EN", "Abbr. EN", "D", "Abbr. D"};
        QTest::newRow("F6 statuses") << ReferenceList::Status << " STATUS" << withBrief;
        QTest::newRow("F7 regions") << ReferenceList::Region << " REGION" << withBrief;
        QTest::newRow("F8 distance codes")
            << ReferenceList::DistanceCode << " DISTANCE CODES" << QStringList({"NL", "FR", "EN", "D"});
        QTest::newRow("F9 categories") << ReferenceList::Category << " CATEGORY" << withBrief;
        QTest::newRow("F5 colours") << ReferenceList::Colour << " COLOR" << QStringList({"NL", "FR", "EN", "D"});
    }
    void listKeysShowTheirLists()
    {
        QFETCH(ReferenceList, list);
        QFETCH(QString, title);
        QFETCH(QStringList, heads);
        auto* screen = open();
        // Colours are shown on opening, so without this step F5 would change nothing and the check
        // would pass regardless.
        if (list == ReferenceList::Colour) key(screen, Qt::Key_F9);
        key(screen, listKey(list));
        QCOMPARE(screen->shownList(), list);
        QCOMPARE(screen->findChild<QLabel*>("lblPanel")->text(), title);
        QVERIFY(screen->grid(list)->isVisible());
        auto* model = screen->model(list);
        QStringList shown;
        for (int c = 0; c < model->columnCount(); ++c) shown << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, heads);
    }

    void titlesFollowTheLanguage()
    {
        // Language 2 gives the French titles; the Region header in column 1 becomes "Abr. NL".
        s->setLanguage(2);
        auto* screen = open();
        QCOMPARE(frame->headerTitle(), QString::fromUtf8("PARAMÈTRES UTILISATEUR"));
        key(screen, Qt::Key_F7);
        QCOMPARE(screen->findChild<QLabel*>("lblPanel")->text(), QString::fromUtf8(" RÉGION"));
        QCOMPARE(screen->model(ReferenceList::Region)->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Abr. NL"));
    }

    // Without rows there is nothing to edit or delete: the buttons and their keys are off.
    void editAndDeleteNeedRows()
    {
        // With both tables emptied, the colour list opened first has no rows.
        QVERIFY(s->db().exec("DELETE FROM Duiven"));
        QVERIFY(s->db().exec("DELETE FROM Kleur"));
        auto* screen = open();
        QVERIFY(!screen->findChild<QPushButton*>("cmdEdit")->isEnabled());
        QVERIFY(!screen->findChild<QPushButton*>("cmdDelete")->isEnabled());
        test::MessageWatcher watcher;
        EditorGuard guard;
        // F3 and F4 with nothing to act on must give neither a message nor an editor.
        key(screen, Qt::Key_F3);
        key(screen, Qt::Key_F4);
        QCOMPARE(watcher.count(), 0);
        QVERIFY(!guard.opened);
        // Statuses still have rows, so switching to them turns both buttons back on.
        key(screen, Qt::Key_F6);
        QVERIFY(screen->findChild<QPushButton*>("cmdEdit")->isEnabled());
        QVERIFY(screen->findChild<QPushButton*>("cmdDelete")->isEnabled());
    }

    void keyZeroRowsCannotBeEdited_data()
    {
        QTest::addColumn<ReferenceList>("list");
        QTest::addColumn<QString>("message");
        QTest::newRow("status") << ReferenceList::Status << "The selected status cann't be modifed or deleted !";
        QTest::newRow("region") << ReferenceList::Region << "The selected region cann't be modifed or deleted !";
        QTest::newRow("distance code") << ReferenceList::DistanceCode
                                       << "The selected distance code cann't be modifed or deleted !";
        QTest::newRow("category") << ReferenceList::Category << "The selected category cann't be modifed or deleted !";
        QTest::newRow("colour") << ReferenceList::Colour << "The selected color cann't be modifed or deleted !";
    }
    // Every list has a row with key 0, and F3 on it gives one message, answered with Return,
    // instead of opening an editor; row count and cursor stay unchanged.
    void keyZeroRowsCannotBeEdited()
    {
        QFETCH(ReferenceList, list);
        QFETCH(QString, message);
        auto* screen = open();
        key(screen, listKey(list));
        selectKey(screen, 0);
        const int rows = screen->model(list)->rowCount();
        test::MessageWatcher watcher(Qt::Key_Return);
        EditorGuard guard;
        key(screen, Qt::Key_F3);
        QCOMPARE(watcher.texts(), QStringList{message});
        QCOMPARE(watcher.codes(), QList<int>{48});
        QVERIFY(!guard.opened);
        QCOMPARE(screen->model(list)->rowCount(), rows);
        QCOMPARE(screen->currentKey(), 0);
    }

    // The fixed-row refusal comes before any question.
    void fixedRowsAreRefusedBeforeTheQuestion_data()
    {
        QTest::addColumn<ReferenceList>("list");
        // Fixed keys differ by list: status 1, distance code 2, key 0 for the others.
        QTest::addColumn<int>("rowKey");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 1")
            << ReferenceList::Status << 1
            << "This status cannot be removed from the database !\n\nThe status is a fixed status ...";
        QTest::newRow("region 0") << ReferenceList::Region << 0
                                  << "The selected region cann't be removed from the database !\n\n"
                                     "The region is a fixed region ...";
        QTest::newRow("distance code 2") << ReferenceList::DistanceCode << 2
                                         << "This distance code cann't be removed from the database !\n\n"
                                            "The distance code is a fixed code ...";
        QTest::newRow("category 0") << ReferenceList::Category << 0
                                    << "This category cann't be removed from the database !\n\n"
                                       "The category is a fixed category ...";
        QTest::newRow("colour 0")
            << ReferenceList::Colour << 0
            << "This color cann't be removed from the database !\n\nThe color is a fixed color ...";
    }
    void fixedRowsAreRefusedBeforeTheQuestion()
    {
        QFETCH(ReferenceList, list);
        QFETCH(int, rowKey);
        QFETCH(QString, message);
        auto* screen = open();
        key(screen, listKey(list));
        selectKey(screen, rowKey);
        const int rows = screen->model(list)->rowCount();
        // Because Key_J would confirm a delete question, a question asked before the refusal would
        // remove the row and the row-count check below would fail.
        test::MessageWatcher watcher(Qt::Key_J);  // would say Yes to a question
        key(screen, Qt::Key_F4);
        QCOMPARE(watcher.texts(), QStringList{message});
        QCOMPARE(watcher.codes(), QList<int>{48});
        QCOMPARE(screen->model(list)->rowCount(), rows);
        // The row must still be in the database, not only in the model.
        QVERIFY(ReferenceStore(s->db(), list).load(rowKey));
        QCOMPARE(frame->focusWidget(), screen->grid(list));
    }

    // Colour 5 belongs to the pigeon from init: F4 first asks, J answers yes, then the in-use
    // refusal comes and Return closes it. Kleur keeps its 12 rows and the cursor stays on 5.
    void aColourInUseStays()
    {
        auto* screen = open();
        selectKey(screen, 5);
        test::MessageWatcher watcher;
        watcher.answer(Qt::Key_J);
        watcher.answer(Qt::Key_Return);
        key(screen, Qt::Key_F4);
        QCOMPARE(watcher.texts(),
                 QStringList({"Warning !\nA color that is in use cann't be removed from the database !\n\n"
                              "Do you want to remove the color ?",
                              "Unable to remove selected color !\n\nThe color is still in use ..."}));
        // One code for each of the two messages, in the order they were shown.
        QCOMPARE(watcher.codes(), QList<int>({36, 48}));
        QCOMPARE(count("Kleur"), 12);
        QCOMPARE(screen->currentKey(), 5);
        QCOMPARE(frame->focusWidget(), screen->grid(ReferenceList::Colour));
    }

    // Status 2 is the pigeon's status, so it follows the same ask-then-refuse path as the colour,
    // and Status keeps its 7 rows.
    void aStatusInUseStays()
    {
        auto* screen = open();
        key(screen, Qt::Key_F6);
        selectKey(screen, 2);
        test::MessageWatcher watcher;
        watcher.answer(Qt::Key_J);
        watcher.answer(Qt::Key_Return);
        key(screen, Qt::Key_F4);
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(watcher.last(),
                 QStringLiteral("Unable to remove selected status !\n\nThe status is still in use ..."));
        QCOMPARE(count("Status"), 7);
    }

    void deletingAnUnusedRow_data()
    {
        QTest::addColumn<Qt::Key>("answer");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("cursorKey");
        // Yes drops colour 6, so 12 becomes 11 and the cursor moves on to key 7; No leaves 12 rows
        // with the cursor still on 6.
        QTest::newRow("Yes removes it") << Qt::Key_J << 11 << 7;
        QTest::newRow("No keeps it") << Qt::Key_N << 12 << 6;
    }
    // Colour 6 is used by no pigeon, so only the question appears, which is why the watcher counts
    // exactly one message.
    void deletingAnUnusedRow()
    {
        QFETCH(Qt::Key, answer);
        QFETCH(int, colours);
        QFETCH(int, cursorKey);
        auto* screen = open();
        selectKey(screen, 6);
        test::MessageWatcher watcher;
        watcher.answer(answer);
        key(screen, Qt::Key_F4);
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(count("Kleur"), colours);
        QCOMPARE(screen->model(ReferenceList::Colour)->rowCount(), colours);
        QCOMPARE(screen->currentKey(), cursorKey);
        QCOMPARE(frame->focusWidget(), screen->grid(ReferenceList::Colour));
    }

    // New: the editor adds the row with the next key and the cursor lands on it.
    void newRowGetsTheNextKeyAndTheCursor()
    {
        auto* screen = open();
        key(screen, Qt::Key_F7);
        selectKey(screen, 3);
        // The script is registered before F2, because the editor runs modally and the key press
        // does not return until it closes.
        test::OnNextDialog<EditRegion>([](EditRegion* e) {
            QCOMPARE(e->nameField(0)->text(), QString());
            QCOMPARE(QApplication::focusWidget(), e->nameField(0));
            QTest::keyClicks(e->nameField(0), "Coastal");
            QTest::keyClick(e->nameField(0), Qt::Key_Return);
            // Return in a name field moves the focus on to the abbreviation of the same language.
            QCOMPARE(QApplication::focusWidget(), e->briefField(0));
            QTest::keyClicks(e->briefField(0), "c o");
            QTest::keyClick(e, Qt::Key_F10);
        });
        // F2 opens an empty region editor; the new row gets key 8, the region list grows from 8 to
        // 9 rows, and the key comes back to the screen through the session's exchange value.
        key(screen, Qt::Key_F2);
        QCOMPARE(s->dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(s->exchange().Value.toInt(), 8);
        QCOMPARE(screen->model(ReferenceList::Region)->rowCount(), 9);
        QCOMPARE(screen->currentKey(), 8);
        const auto row = ReferenceStore(s->db(), ReferenceList::Region).load(8);
        QVERIFY(row);
        QCOMPARE(row->names, QStringList({"Coastal", "", "", ""}));
        // The abbreviation typed as "c o" is stored as "CO"; languages left blank are stored as
        // empty strings.
        QCOMPARE(row->briefs, QStringList({"CO", "", "", ""}));
    }

    void cancelledNewKeepsTheCursor()
    {
        auto* screen = open();
        selectKey(screen, 4);
        // Escape after typing closes the editor without saving, so Kleur keeps 12 rows and the
        // cursor stays on key 4.
        test::OnNextDialog<EditColour>([](EditColour* e) {
            QTest::keyClicks(e->nameField(0), "Purple");
            QTest::keyClick(e, Qt::Key_Escape);
        });
        key(screen, Qt::Key_F2);
        QCOMPARE(s->dialogResult(), qint16(DialogCancelled));
        QCOMPARE(count("Kleur"), 12);
        QCOMPARE(screen->currentKey(), 4);
    }

    // An edited English name shows where pigeons are listed (the display column) only once the
    // user parameters close.
    void anEditedColourShowsAfterClosing()
    {
        auto* screen = open();
        // Kleur.Kleur is the display column that pigeon lists read; it holds the English name here
        // because the session language is 0.
        const QString pigeonColour = QStringLiteral(
            "SELECT Kleur.Kleur FROM Duiven INNER JOIN Kleur ON Duiven.IDKleur = Kleur.IDkleur "
            "WHERE Duiven.IDDuif = 1");
        QCOMPARE(scalar(pigeonColour), QStringLiteral("Black"));
        selectKey(screen, 5);
        test::OnNextDialog<EditColour>([](EditColour* e) {
            // Field index follows the language: 0 English, 1 Dutch, 2 French, 3 German.
            QCOMPARE(e->nameField(0)->text(), QStringLiteral("Black"));
            QCOMPARE(e->nameField(1)->text(), QStringLiteral("Zwart"));
            QCOMPARE(e->nameField(3)->text(), QStringLiteral("Schwarz"));
            e->nameField(0)->setFocus();
            QTest::keyClicks(e->nameField(0), "Jet black");
            QTest::keyClick(e, Qt::Key_F10);
        });
        key(screen, Qt::Key_F3);
        QCOMPARE(screen->currentKey(), 5);
        // The grid shows the new English name at once (row 5, column 2 is EN), while the display
        // column keeps the old name until F12 closes the screen.
        QCOMPARE(screen->model(ReferenceList::Colour)->index(5, 2).data().toString(), QStringLiteral("Jet black"));
        QCOMPARE(scalar(pigeonColour), QStringLiteral("Black"));
        QCOMPARE(frame->screenCount(), 1);
        key(screen, Qt::Key_F12);
        QCOMPARE(frame->screenCount(), 0);
        QCOMPARE(scalar(pigeonColour), QStringLiteral("Jet black"));
    }

    // Closing copies the language of the session.
    void closingCopiesTheSessionLanguage()
    {
        // Closing fills the display columns from session language 1 (Dutch): colour 5 becomes
        // "Zwart", status 3's short form "M", and even Geslacht, which is none of the five lists,
        // gets "Duivin".
        s->setLanguage(1);
        auto* screen = open();
        key(screen, Qt::Key_F12);
        QCOMPARE(scalar("SELECT Kleur FROM Kleur WHERE IDkleur = 5"), QStringLiteral("Zwart"));
        QCOMPARE(scalar("SELECT StatusKort FROM Status WHERE IDStatus = 3"), QStringLiteral("M"));
        QCOMPARE(scalar("SELECT Geslacht FROM Geslacht WHERE IDGeslacht = 2"), QStringLiteral("Duivin"));
    }

    void editorLoadsTheRow()
    {
        // The editor reads the exchange key while it is constructed, so the key must be set first.
        s->exchange().Key = 5;
        EditStatus editor(*s);
        QCOMPARE(editor.nameField(1)->text(), QStringLiteral("Kweek"));
        QCOMPARE(editor.briefField(3)->text(), QStringLiteral("Z"));
        QVERIFY(editor.actiefBox()->isChecked());
        // Key 77 has no row, so all fields start empty and the Actief box unchecked.
        s->exchange().Key = 77;  // not found: starts empty and saves as new
        EditStatus missing(*s);
        QCOMPARE(missing.nameField(0)->text(), QString());
        QVERIFY(!missing.actiefBox()->isChecked());
        s->exchange().Key = 1;
        EditColour colour(*s);
        // Colours have neither abbreviations nor an Actief box, so both accessors return null.
        QVERIFY(!colour.briefField(0));
        QVERIFY(!colour.actiefBox());
    }

    void editorFields_data()
    {
        QTest::addColumn<ReferenceList>("list");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("briefLength");  // 0: no abbreviations
        QTest::addColumn<QString>("nameTag");
        QTest::newRow("colour") << ReferenceList::Colour << 40 << 0 << "";
        QTest::newRow("status") << ReferenceList::Status << 40 << 1 << "";
        QTest::newRow("region") << ReferenceList::Region << 50 << 2 << "";
        QTest::newRow("category") << ReferenceList::Category << 50 << 2 << "";
        QTest::newRow("distance code") << ReferenceList::DistanceCode << 20 << 0 << "/> ";
    }
    // Key 0 is loaded into each editor type; briefLength 0 means briefField returns null for every
    // language, and only statuses have an Actief box.
    void editorFields()
    {
        QFETCH(ReferenceList, list);
        QFETCH(int, nameLength);
        QFETCH(int, briefLength);
        QFETCH(QString, nameTag);
        s->exchange().Key = 0;
        ReferenceEditor editor(*s, list);
        // Captions and object names follow the field index order EN, NL, FR, D.
        const QStringList captions = {"EN ", "NL ", "FR ", " D "};
        const QStringList codes = {"EN", "NL", "FR", "D"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(editor.findChild<QLabel*>("lbl" + codes[i])->text(), captions[i]);
            QCOMPARE(editor.nameField(i)->maxLength(), nameLength);
            QCOMPARE(editor.nameField(i)->tag(), nameTag);
            if (briefLength == 0) {
                QVERIFY(!editor.briefField(i));
            } else {
                QCOMPARE(editor.briefField(i)->maxLength(), briefLength);
                QCOMPARE(editor.briefField(i)->tag(), QStringLiteral("/> /NS "));
            }
        }
        QCOMPARE(editor.findChild<QPushButton*>("cmdUpdate")->text(), QStringLiteral("Update [F10]"));
        QCOMPARE(editor.findChild<QPushButton*>("cmdCancel")->text(), QStringLiteral("Cancel [ESC]"));
        QCOMPARE(editor.actiefBox() != nullptr, list == ReferenceList::Status);
    }

    // The field of the system language (index = Taal) must be given: the abbreviation first,
    // then the name; the message names it and the focus goes back to it; nothing is written.
    void theSystemLanguageIsRequired_data()
    {
        QTest::addColumn<ReferenceList>("list");
        QTest::addColumn<int>("taal");
        QTest::addColumn<bool>("blankBrief");
        QTest::addColumn<bool>("blankName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("region, French abbreviation blank")
            << ReferenceList::Region << 2 << true << false
            << QString::fromUtf8("Vous devez indiquer une abréviation pour la région dans la langue du système !")
            << "txtKortFR";
        QTest::newRow("status, both blank: the abbreviation first")
            << ReferenceList::Status << 0 << true << true
            << "U need to supply a abbreviation for the status in the system language !"
            << "txtKortEN";
        QTest::newRow("status name") << ReferenceList::Status << 0 << false << true
                                     << "U need to supply a status in the system language !"
                                     << "txtEN";
        QTest::newRow("region name") << ReferenceList::Region << 0 << false << true
                                     << "U need to supply a region in the system language !"
                                     << "txtEN";
        QTest::newRow("category abbreviation") << ReferenceList::Category << 0 << true << false
                                               << "U need to supply a abbreviation in the system language !"
                                               << "txtKortEN";
        QTest::newRow("category name, Dutch")
            << ReferenceList::Category << 1 << false << true << "U moet een categorie in de systeemtaal opgeven !"
            << "txtNL";
        QTest::newRow("colour, German") << ReferenceList::Colour << 3 << false << true
                                        << "Sie müssen die Farbe in der Systemsprache angeben ..."
                                        << "txtD";
        QTest::newRow("distance code") << ReferenceList::DistanceCode << 0 << false << true
                                       << "U need to supply the distance code in the system language ..."
                                       << "txtEN";
    }
    // Presetting the exchange value to -5 shows whether a save took place: any save writes the new
    // key there, so -5 at the end proves nothing was stored.
    void theSystemLanguageIsRequired()
    {
        QFETCH(ReferenceList, list);
        QFETCH(int, taal);
        QFETCH(bool, blankBrief);
        QFETCH(bool, blankName);
        QFETCH(QString, message);
        QFETCH(QString, field);
        s->setLanguage(taal);
        const ReferenceListInfo& info = ReferenceListOf(list);
        const int rows = count(info.table);
        s->exchange().Key = 0;
        // The marker value is set before the editor is built, so anything the editor writes to it
        // afterwards changes the -5.
        s->exchange().Value = -5;
        ReferenceEditor editor(*s, list);
        for (int i = 0; i < 4; ++i) {
            // A name of two spaces must count as blank, so the check trims it; every other
            // language gets text so only the system language can fail.
            editor.nameField(i)->setText(i == taal && blankName ? "  " : "Name");
            if (editor.briefField(i)) editor.briefField(i)->setText(i == taal && blankBrief ? "" : "N");
        }
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        test::MessageWatcher watcher(Qt::Key_Return);
        // F10 is sent from the English field regardless of the system language; the editor must
        // move the focus to the failing field itself.
        QTest::keyClick(editor.nameField(0), Qt::Key_F10);
        QCOMPARE(watcher.texts(), QStringList{message});
        QCOMPARE(watcher.codes(), QList<int>{48});
        // After a refusal the editor stays open so the user can fill in the field.
        QVERIFY(editor.isVisible());
        QVERIFY(editor.focusWidget());
        QCOMPARE(editor.focusWidget()->objectName(), field);
        QCOMPARE(count(info.table), rows);
        QCOMPARE(s->exchange().Value.toInt(), -5);
    }

    // Only the system language is required: the others may stay empty.
    void savesWithOnlyTheSystemLanguage()
    {
        s->setLanguage(2);
        s->exchange().Key = 0;
        EditStatus editor(*s);
        editor.nameField(2)->setText("Prêté");
        editor.briefField(2)->setText("T");
        editor.actiefBox()->setChecked(true);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTest::keyClick(editor.nameField(2), Qt::Key_F10);
        QCOMPARE(s->dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(s->exchange().Value.toInt(), 7);
        QVERIFY(!editor.isVisible());
        // In SQLite a NULL in a || chain makes the whole result NULL, so the empty segment shows
        // StatusEN stored as an empty string; Actief reads -1 when checked and Vast 0 for a new
        // row.
        QCOMPARE(scalar("SELECT StatusFR || '/' || StatusKortFR || '/' || StatusEN || '/' || Actief || '/' || Vast "
                        "FROM Status WHERE IDStatus = 7"),
                 QString::fromUtf8("Prêté/T//-1/0"));
    }
};

AVOLA_TEST_MAIN(TestUserParameters)
#include "tst_userparameters.moc"

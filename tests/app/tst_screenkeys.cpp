// The key rules every screen and dialog shares: F-keys on release without modifiers and only
// for a visible, enabled button; Escape on press; Enter to the next field; digit and letter
// keys of pop-up menus; and the DialogResult a modal dialog leaves behind.
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "app/screens/ModalDialog.h"
#include "app/screens/Screen.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace avola;

namespace {

// A control that takes every key it gets: a screen key it sees was not handled first.
class KeyEater : public QWidget {
public:
    // StrongFocus lets the Tab chain stop on this control as well as setFocus, which
    // enterMovesToTheNextField relies on when keypad Enter moves past the second field.
    explicit KeyEater(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    // Each press is stored as its key code and each release as the negated code, so one list keeps
    // both order and direction: a click of F3 leaves {Key_F3, -Key_F3}.
    QList<int> seen;

protected:
    // Neither handler calls the base class, so keys end here and never go on to the parent.
    void keyPressEvent(QKeyEvent* e) override { seen << e->key(); }
    void keyReleaseEvent(QKeyEvent* e) override { seen << -e->key(); }
};

// Two masked fields, a key eater and five buttons whose clicks write their object names to log. A
// test can then read the keys the screen handled from log and the keys that reached the control
// from eater->seen.
class ProbeScreen : public Screen {
public:
    ProbeScreen(Session& s, MainFrame& f) : Screen(s, f)
    {
        setObjectName(QStringLiteral("frmProbe"));
        auto* layout = new QVBoxLayout(this);
        // The first field carries the "/N " mask, which enterMovesToTheNextField expects to turn
        // an empty text into "0" when the field is left; the second field has no mask.
        txtFirst = new MaskedEdit(s, QStringLiteral("/N "), this);
        txtSecond = new MaskedEdit(s, QString(), this);
        eater = new KeyEater(this);
        layout->addWidget(txtFirst);
        layout->addWidget(txtSecond);
        layout->addWidget(eater);
        // Each button's click appends its object name to log, so an expected action in the data
        // rows is simply a button name such as "cmdNew".
        auto button = [&](const char* caption, const char* name) {
            auto* b = new QPushButton(QLatin1String(caption), this);
            b->setObjectName(QLatin1String(name));
            connect(b, &QPushButton::clicked, this, [this, name] { log << QLatin1String(name); });
            layout->addWidget(b);
            return b;
        };
        auto* cmdNew = button("New [F2]", "cmdNew");
        auto* cmdDelete = button("Delete [F4]", "cmdDelete");
        auto* cmdPrint = button("Print [F5]", "cmdPrint");
        auto* cmdSave = button("Save  [F10]", "cmdSave");
        auto* cmdClose = button("Close [F12]", "cmdClose");
        // Delete is disabled and Print is hidden, so the F4 and F5 rows check that a key bound to
        // an unavailable button runs nothing and is still kept from the control.
        cmdDelete->setEnabled(false);
        cmdPrint->hide();
        // A row with a button presses that button, and a row with nullptr runs its callback. A
        // fourth value names the modifiers the row needs, which is how only Ctrl+1 matches the
        // last row. F12 and Escape both lead to cmdClose but act on release and on press
        // respectively.
        setKeyTable({
            {Qt::Key_F2, cmdNew},
            {Qt::Key_F4, cmdDelete},
            {Qt::Key_F5, cmdPrint},
            {Qt::Key_F10, cmdSave},
            {Qt::Key_F12, cmdClose},
            {Qt::Key_Escape, cmdClose},
            {Qt::Key_F7, nullptr, [this] { log << QStringLiteral("tools"); }},
            {Qt::Key_PageDown, nullptr, [this] { log << QStringLiteral("next"); }},
            {Qt::Key_1, nullptr, [this] { log << QStringLiteral("sort"); }, Qt::ControlModifier},
        });
    }
    // With focusOnActivation left null, nothing is changed here, so the frame's own choice
    // applies: either the focus is restored or it goes to the first field.
    void activated() override
    {
        if (focusOnActivation) focusOnActivation->setFocus();
    }
    // A screen that commits the current field before moving on.
    void enterPressed(QWidget* field) override
    {
        log << QStringLiteral("commit");
        Screen::enterPressed(field);
    }

    MaskedEdit* txtFirst;
    MaskedEdit* txtSecond;
    KeyEater* eater;
    QWidget* focusOnActivation = nullptr;  // where the screen puts the focus when it comes on top
    // Button names and callback tags, in the order they ran.
    QStringList log;
};

// A pop-up menu of buttons: the chosen index goes back in Exchange.Value.
class ProbeMenu : public ModalDialog {
public:
    // Three buttons keyed 1, 2 and A. A click stores the button's index (0, 1 or 2) in
    // exchange().Value and then accepts the dialog. For example, key A selects index 2.
    explicit ProbeMenu(Session& s, QWidget* parent = nullptr) : ModalDialog(s, parent)
    {
        auto* layout = new QVBoxLayout(this);
        const char* captions[] = {"Change Housing [1]", "Change Owner [2]", "Activate [A]"};
        KeyTable table;
        // The keys match the bracketed captions above by position, so keys[i] and captions[i]
        // describe the same button.
        const int keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_A};
        for (int i = 0; i < 3; ++i) {
            auto* b = new QPushButton(QLatin1String(captions[i]), this);
            layout->addWidget(b);
            // Value is set before accept(), so the choice is already stored when the dialog result
            // is set and the dialog closes.
            connect(b, &QPushButton::clicked, this, [this, i] {
                session().exchange().Value = i;
                accept();
            });
            table.push_back({keys[i], b});
            buttons << b;
        }
        // The middle button ("Change Owner [2]") is disabled, so the "2 on a disabled button" row
        // expects the dialog to stay open with Value untouched.
        buttons[1]->setEnabled(false);
        setKeyTable(table);
    }
    QList<QPushButton*> buttons;
};

}  // namespace

class TestScreenKeys : public QObject {
    Q_OBJECT
private slots:
    // "how" picks a full click, a press alone or a release alone. "actions" is the expected log
    // and "control" is what eater->seen must hold afterwards. With modifiers, keyClick presses the
    // modifier keys first and releases them last, so a key the screen leaves alone shows up whole,
    // for example {Shift, F2, -F2, -Shift}.
    void screenKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("how");  // click, press or release
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QList<int>>("control");  // what the control under the focus saw
        // An empty control list means the screen swallowed the key. The F2 press row shows that
        // even a press that runs nothing is kept from the control when the release is the
        // screen's.
        const QList<int> none;
        QTest::newRow("F2 click runs New") << int(Qt::Key_F2) << 0 << "click" << QStringList{"cmdNew"} << none;
        QTest::newRow("F2 press alone does nothing") << int(Qt::Key_F2) << 0 << "press" << QStringList{} << none;
        QTest::newRow("F2 acts on release") << int(Qt::Key_F2) << 0 << "release" << QStringList{"cmdNew"} << none;
        QTest::newRow("F10 runs Save") << int(Qt::Key_F10) << 0 << "click" << QStringList{"cmdSave"} << none;
        QTest::newRow("F12 runs Close") << int(Qt::Key_F12) << 0 << "click" << QStringList{"cmdClose"} << none;
        QTest::newRow("F7 runs its action") << int(Qt::Key_F7) << 0 << "click" << QStringList{"tools"} << none;
        QTest::newRow("Shift+F2 is not the screen's")
            << int(Qt::Key_F2) << int(Qt::ShiftModifier) << "click" << QStringList{}
            << QList<int>{Qt::Key_Shift, Qt::Key_F2, -Qt::Key_F2, -Qt::Key_Shift};
        QTest::newRow("Ctrl+F10 is not the screen's")
            << int(Qt::Key_F10) << int(Qt::ControlModifier) << "click" << QStringList{}
            << QList<int>{Qt::Key_Control, Qt::Key_F10, -Qt::Key_F10, -Qt::Key_Control};
        QTest::newRow("Alt+F12 is not the screen's")
            << int(Qt::Key_F12) << int(Qt::AltModifier) << "click" << QStringList{}
            << QList<int>{Qt::Key_Alt, Qt::Key_F12, -Qt::Key_F12, -Qt::Key_Alt};
        QTest::newRow("F4 with Delete disabled") << int(Qt::Key_F4) << 0 << "click" << QStringList{} << none;
        QTest::newRow("F5 with Print hidden") << int(Qt::Key_F5) << 0 << "click" << QStringList{} << none;
        QTest::newRow("F3 is not in the table")
            << int(Qt::Key_F3) << 0 << "click" << QStringList{} << QList<int>{Qt::Key_F3, -Qt::Key_F3};
        // Escape runs Close on the press. Its release is not taken, so the release row below sees
        // -Escape reach the control.
        QTest::newRow("Escape acts on press") << int(Qt::Key_Escape) << 0 << "press" << QStringList{"cmdClose"} << none;
        QTest::newRow("Escape release does nothing")
            << int(Qt::Key_Escape) << 0 << "release" << QStringList{} << QList<int>{-Qt::Key_Escape};
        QTest::newRow("Page Down acts on press")
            << int(Qt::Key_PageDown) << 0 << "press" << QStringList{"next"} << none;
        // Unlike Escape, a lone Page Down release is swallowed too: nothing runs and the control
        // sees nothing.
        QTest::newRow("Page Down release does nothing")
            << int(Qt::Key_PageDown) << 0 << "release" << QStringList{} << none;
        QTest::newRow("Ctrl+Page Down is not the screen's")
            << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << "click" << QStringList{}
            << QList<int>{Qt::Key_Control, Qt::Key_PageDown, -Qt::Key_PageDown, -Qt::Key_Control};
        QTest::newRow("Page Up is not in the table")
            << int(Qt::Key_PageUp) << 0 << "click" << QStringList{} << QList<int>{Qt::Key_PageUp, -Qt::Key_PageUp};
        QTest::newRow("letters go to the control")
            << int(Qt::Key_A) << 0 << "click" << QStringList{} << QList<int>{Qt::Key_A, -Qt::Key_A};
        // Only the modifier keys reach the control; both the press and the release of 1 are taken
        // by the table row.
        QTest::newRow("Ctrl+1 runs its row in any control")
            << int(Qt::Key_1) << int(Qt::ControlModifier) << "click" << QStringList{"sort"}
            << QList<int>{Qt::Key_Control, -Qt::Key_Control};
        QTest::newRow("1 alone goes to the control")
            << int(Qt::Key_1) << 0 << "click" << QStringList{} << QList<int>{Qt::Key_1, -Qt::Key_1};
        QTest::newRow("Ctrl+2 is not in the table")
            << int(Qt::Key_2) << int(Qt::ControlModifier) << "click" << QStringList{}
            << QList<int>{Qt::Key_Control, Qt::Key_2, -Qt::Key_2, -Qt::Key_Control};
        // Adding Alt to Ctrl means the row needing only Ctrl no longer matches, so the modifiers
        // must match exactly and every key goes through to the control.
        QTest::newRow("Ctrl+Alt+1 is not the screen's")
            << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::AltModifier) << "click" << QStringList{}
            << QList<int>{Qt::Key_Control, Qt::Key_Alt, Qt::Key_1, -Qt::Key_1, -Qt::Key_Alt, -Qt::Key_Control};
    }
    // Each row gets a fresh session, frame and screen. The test waits for the window to be active
    // so that the synthetic keys reach the focused eater.
    void screenKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, how);
        QFETCH(QStringList, actions);
        QFETCH(QList<int>, control);
        Session s;
        MainFrame frame(s);
        auto* screen = new ProbeScreen(s, frame);
        frame.pushScreen(screen);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // Any key the screen does not take ends up in eater->seen, which is how the control column
        // is checked.
        screen->eater->setFocus();
        const auto mods = Qt::KeyboardModifiers(modifiers);
        if (how == QLatin1String("click"))
            QTest::keyClick(screen->eater, Qt::Key(key), mods);
        else if (how == QLatin1String("press"))
            QTest::keyPress(screen->eater, Qt::Key(key), mods);
        else
            QTest::keyRelease(screen->eater, Qt::Key(key), mods);
        QCOMPARE(screen->log, actions);
        QCOMPARE(screen->eater->seen, control);
    }

    // The first Escape press runs Close. The second press is marked as auto-repeat and must
    // neither run Close again nor reach the control.
    void autoRepeatedEscapeClosesOnce()
    {
        Session s;
        MainFrame frame(s);
        auto* screen = new ProbeScreen(s, frame);
        frame.pushScreen(screen);
        frame.show();
        QTest::keyPress(screen->eater, Qt::Key_Escape);
        // The last constructor argument marks the event as auto-repeated.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(screen->eater, &repeat);
        QCOMPARE(screen->log, QStringList{"cmdClose"});
        QVERIFY(screen->eater->seen.isEmpty());
    }

    // Return in the first field logs "commit" and moves the focus to the second field. Keypad
    // Enter then moves on to the eater through the Tab chain.
    void enterMovesToTheNextField()
    {
        Session s;
        MainFrame frame(s);
        auto* screen = new ProbeScreen(s, frame);
        frame.pushScreen(screen);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        screen->txtFirst->setFocus();
        QTest::keyClick(screen->txtFirst, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->txtSecond);
        QCOMPARE(screen->log, QStringList{"commit"});
        // The field that was left is normalised ("/N ": empty becomes 0), the next one selected.
        QCOMPARE(screen->txtFirst->text(), QStringLiteral("0"));
        screen->txtSecond->setText(QStringLiteral("Gent"));
        // Keypad Enter arrives as Key_Enter with KeypadModifier and is expected to act like
        // Return.
        QTest::keyClick(screen->txtSecond, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), screen->eater);
        QVERIFY(screen->eater->seen.isEmpty());  // the Tab moved the focus, nobody typed it
        // Back in the second field, its whole text is expected to be selected.
        screen->txtSecond->setFocus();
        QCOMPARE(screen->txtSecond->selectedText(), QStringLiteral("Gent"));
    }

    // Enter on a focused button presses it: buttons are no stops on the way to the next field.
    void enterPressesAFocusedButton()
    {
        Session s;
        MainFrame frame(s);
        auto* screen = new ProbeScreen(s, frame);
        frame.pushScreen(screen);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        auto* save = screen->findChild<QPushButton*>(QStringLiteral("cmdSave"));
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(screen->log, QStringList{"cmdSave"});
        QCOMPARE(QApplication::focusWidget(), save);
    }

    // When a screen comes on top: where the screen puts the focus wins; otherwise it goes back
    // where it was when the screen was covered, or to the screen's first field.
    void focusLandsWhereTheScreenWantsIt()
    {
        Session s;
        MainFrame frame(s);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        auto* below = new ProbeScreen(s, frame);
        frame.pushScreen(below);
        // Nothing named a field and nothing was focused before, so the focus goes to the first
        // field.
        QCOMPARE(QApplication::focusWidget(), below->txtFirst);  // no choice: the first field

        // This is the focus the frame must give back when the screen above is closed.
        below->txtSecond->setFocus();
        auto* above = new ProbeScreen(s, frame);
        above->focusOnActivation = above->eater;
        frame.pushScreen(above);
        QCOMPARE(QApplication::focusWidget(), above->eater);  // the screen's own choice

        // below->focusOnActivation is still null, so the frame restores the field that had the
        // focus when the screen was covered.
        above->closeScreen();
        QCOMPARE(QApplication::focusWidget(), below->txtSecond);  // back where it was

        // Now below names the eater. Pushing and closing another screen shows that activated()
        // runs on return and that its choice beats the restored focus.
        below->focusOnActivation = below->eater;
        auto* again = new ProbeScreen(s, frame);
        frame.pushScreen(again);
        again->closeScreen();
        QCOMPARE(QApplication::focusWidget(), below->eater);  // the screen's choice wins on return too
    }

    // A message box opened by a screen has its own keys: its Escape is not the screen's.
    void messageBoxKeysAreNotTheScreens()
    {
        Session s;
        MainFrame frame(s);
        auto* screen = new ProbeScreen(s, frame);
        frame.pushScreen(screen);
        frame.show();
        test::MessageWatcher watcher(Qt::Key_Escape);
        QCOMPARE(ShowMessage(QStringLiteral("Delete ?"), MsgYesNo | MsgQuestion, ManagementTitle()), int(AnswerNo));
        QVERIFY(screen->log.isEmpty());
    }

    // A dialogResult of -1 is the DialogCancelled the test starts from, so rows that leave the
    // menu open expect it unchanged. The value 0 comes from accept(), which
    // dialogResultOnEveryWayOut ties to DialogConfirmed.
    void menuDialogKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("dialogResult");
        QTest::addColumn<int>("value");  // Exchange.Value afterwards (-5: untouched)
        QTest::addColumn<bool>("open");
        QTest::newRow("1 chooses the first") << int(Qt::Key_1) << 0 << 0 << 0 << false;
        // A keypad 1 carries KeypadModifier and still counts as the choice, unlike Ctrl+1.
        QTest::newRow("keypad 1 as well") << int(Qt::Key_1) << int(Qt::KeypadModifier) << 0 << 0 << false;
        QTest::newRow("a chooses [A]") << int(Qt::Key_A) << 0 << 0 << 2 << false;
        QTest::newRow("2 on a disabled button") << int(Qt::Key_2) << 0 << -1 << -5 << true;
        QTest::newRow("Ctrl+1 is no choice") << int(Qt::Key_1) << int(Qt::ControlModifier) << -1 << -5 << true;
        QTest::newRow("3 is not on the menu") << int(Qt::Key_3) << 0 << -1 << -5 << true;
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << 0 << -1 << -5 << false;
        // Return neither chooses nor closes: the menu stays open with the result and Value
        // unchanged.
        QTest::newRow("Enter moves on") << int(Qt::Key_Return) << 0 << -1 << -5 << true;
    }
    void menuDialogKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, dialogResult);
        QFETCH(int, value);
        QFETCH(bool, open);
        Session s;
        // Presetting both values makes any change by the key visible: -5 can only stay if no
        // button ran.
        s.exchange().Value = -5;
        s.dialogResult() = DialogCancelled;
        ProbeMenu menu(s);
        menu.show();
        // The key goes to the menu itself with no focus set inside it.
        QTest::keyClick(&menu, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(s.dialogResult()), dialogResult);
        QCOMPARE(s.exchange().Value.toInt(), value);
        QCOMPARE(menu.isVisible(), open);
    }

    // The same dialog is shown again before each way out, so every step starts from the result the
    // previous one left behind.
    void dialogResultOnEveryWayOut()
    {
        Session s;
        ProbeMenu menu(s);
        menu.show();
        menu.buttons[0]->click();
        QCOMPARE(int(s.dialogResult()), int(DialogConfirmed));
        menu.show();
        // close() returning true means closing is allowed, and the result it leaves is
        // DialogCancelled.
        QVERIFY(menu.close());  // the window's close button
        QCOMPARE(int(s.dialogResult()), int(DialogCancelled));
        menu.show();
        menu.accept();
        QCOMPARE(int(s.dialogResult()), int(DialogConfirmed));
        menu.show();
        menu.reject();
        QCOMPARE(int(s.dialogResult()), int(DialogCancelled));
    }

    void dialogOpensCentredOverTheFrame()
    {
        Session s;
        MainFrame frame(s);
        frame.setGeometry(100, 80, 900, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        ProbeMenu menu(s, &frame);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Both centres come from the frame geometry, window decorations included. A Manhattan
        // distance of up to 2 pixels allows for rounding.
        const QPoint offset = menu.frameGeometry().center() - frame.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
    }

    // A caption is the key name in brackets, with Escape written as ESC.
    void keyCaptions()
    {
        QCOMPARE(KeyCaption(Qt::Key_F10), QStringLiteral("[F10]"));
        QCOMPARE(KeyCaption(Qt::Key_Escape), QStringLiteral("[ESC]"));
        QCOMPARE(KeyCaption(Qt::Key_7), QStringLiteral("[7]"));
        QCOMPARE(KeyCaption(Qt::Key_S), QStringLiteral("[S]"));
    }
};

AVOLA_TEST_MAIN(TestScreenKeys)
#include "tst_screenkeys.moc"

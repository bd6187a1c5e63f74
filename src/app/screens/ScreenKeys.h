// The keyboard rules every screen and dialog shares, implemented once. A screen (Screen.h)
// or a modal dialog (ModalDialog.h) only declares its key table:
//
//     setKeyTable({
//         {Qt::Key_F2, cmdNew},                      // "New [F2]"
//         {Qt::Key_F10, cmdSave},                    // "Save  [F10]"
//         {Qt::Key_F12, cmdClose},                   // "Close [F12]"
//         {Qt::Key_Escape, cmdClose},                // Escape runs the Close button too
//         {Qt::Key_1, cmdHousing},                   // "Change Housing [1]" in a pop-up menu
//         {Qt::Key_F7, nullptr, [this] { ... }},     // an action without a button
//         {Qt::Key_1, nullptr, [this] { ... }, Qt::ControlModifier},  // Ctrl+1, e.g. a sort order
//     });
//
// The rules, the same everywhere:
// - Keys reach the screen before its controls, so a field never swallows a screen's key.
// - F1-F12 act on key release and only without Shift, Ctrl or Alt. A row with a button acts
//   only while that button is visible and enabled (so disabling a button disables its key);
//   its action is the button's click unless the row gives another. The press of a key in the
//   table is swallowed as well, so a control never acts on it (F4 would open a drop-down).
// - Escape acts on key press (the screen's Cancel or Close). A dialog without an Escape row
//   cancels. Auto-repeated presses of Escape are ignored: holding it closes one screen.
// - Digits and letters ("[1]", "[A]") act on key press, compared with the typed character
//   (either case, keypad digits too), without Ctrl or Alt. Only pop-up menus declare them:
//   on a screen with edit fields they would take the typed characters.
// - Page Up and Page Down (browsing to the previous and next record) act on key press and
//   repeat while held, only without Shift, Ctrl or Alt; usually they have no button.
// - Digits and letters with Ctrl ("[Ctrl+1]") act on key press in any control, fields included;
//   a row says so with Qt::ControlModifier. Grids use them to re-sort from the keyboard.
// - Enter (Return or the keypad's Enter) on key press is swallowed. On a focused push button it
//   presses that button; anywhere else it moves the focus to the next field in tab order
//   (SendTab). A screen that must first commit the current field (a grid, the pedigree editor)
//   overrides enterPressed() and then calls the base version.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace avola {

// One row of a key table.
struct KeyAction {
    int key = 0;                        // Qt::Key_F1 ... Qt::Key_F12, Qt::Key_Escape, Qt::Key_0 ... Qt::Key_Z
    QAbstractButton* button = nullptr;  // the button whose caption shows the key, or none
    std::function<void()> action = {};  // what the key runs; empty: click the button
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;  // Qt::ControlModifier for "[Ctrl+1]"
};
using KeyTable = QVector<KeyAction>;

// The key as a caption shows it: "[F10]", "[ESC]", "[1]", "[A]", "[Ctrl+1]".
QString KeyCaption(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Moves the focus on to the next control in tab order, as a Tab key typed into the control
// that has the focus would (a grid moves to its next cell). from: the control with the focus;
// by default the application's focus widget.
void SendTab(QWidget* from = nullptr);

// Applies a key table to one screen or dialog (the host). It watches the application's key
// events and takes those meant for the host or any control inside it, before the control.
class KeyDispatcher : public QObject {
    Q_OBJECT
public:
    // enter runs for Enter with the control that has the focus; escapeFallback runs for an
    // Escape the table does not list (empty: the key goes on to the control).
    KeyDispatcher(QWidget* host, std::function<void(QWidget*)> enter, std::function<void()> escapeFallback = {});

    // Replaces the table. A row whose button does not show its key in the caption is reported
    // as a warning: the caption is how the user learns the key.
    void setTable(KeyTable table);
    const KeyTable& table() const { return m_table; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handle(QKeyEvent* event, QWidget* receiver);
    const KeyAction* find(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    const KeyAction* findTyped(const QString& typed) const;
    void run(const KeyAction& row);

    QWidget* m_host;
    std::function<void(QWidget*)> m_enter;
    std::function<void()> m_escapeFallback;
    KeyTable m_table;
};

}  // namespace avola

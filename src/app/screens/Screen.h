// A full-size screen of the main frame (the client register, the pigeon screen ...).
// Screens sit on the frame's stack: opening one from another keeps the first beneath it,
// and closing the top one activates the one below again.
//
// Keys: a screen declares its key table once, in its constructor, and the shared rules of
// ScreenKeys.h do the rest (F-keys on release, only for a visible and enabled button;
// Escape on press; Enter to the next field):
//
//     setKeyTable({{Qt::Key_F2, cmdNew}, {Qt::Key_F10, cmdSave},
//                  {Qt::Key_F12, cmdClose}, {Qt::Key_Escape, cmdClose}});
//
// Fields are MaskedEdit (MaskedEdit.h); modal dialogs opened over a screen derive from
// ModalDialog (ModalDialog.h), which follows the same key rules.
//
// Layout: a screen must fit a frame of 1024 x 700 in every language. It puts its fields and
// grids in a content widget and its buttons in a ButtonRow, and lays them out with
// LayOutScreen(this, content, buttons) (ScreenLayout.h): the content scrolls when the frame is
// too small, the buttons stay in view. Every caption goes through Text(n, english).
//
// Focus: when the screen comes on top the frame puts the focus back where it was (or on the
// first field); a screen that wants it elsewhere sets it in activated(), which runs after.
#pragma once

#include "app/screens/ScreenKeys.h"

#include <QString>
#include <QWidget>

namespace avola {

class Session;
class MainFrame;

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(Session& session, MainFrame& frame, QWidget* parent = nullptr);

    // The caption of the frame's header bar while this screen is on top; empty hides the bar.
    virtual QString headerTitle() const { return QString(); }
    // Runs each time the screen comes on top: when opened, and when the screen above closes.
    virtual void activated() {}
    // Closes this screen (it must be the top one) and returns to the one below.
    void closeScreen();

    Session& session() const { return m_session; }
    MainFrame& frame() const { return m_frame; }
    const KeyTable& keyTable() const { return m_keys->table(); }

protected:
    // Declares which key runs which button (see ScreenKeys.h).
    void setKeyTable(KeyTable table) { m_keys->setTable(std::move(table)); }
    // Enter in any control of the screen: moves on to the next field. A screen that commits
    // the current field first (a grid) overrides this and then calls Screen::enterPressed.
    virtual void enterPressed(QWidget* field) { SendTab(field); }

private:
    Session& m_session;
    MainFrame& m_frame;
    KeyDispatcher* m_keys;
};

}  // namespace avola

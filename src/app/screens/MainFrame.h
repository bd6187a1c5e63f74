// The main frame "Avola Pigeon Management": fills the desktop work area, shows one screen
// at a time under a header bar, and asks before the program ends.
//
// The frame never grows past the work area: a screen that needs more room than there is gets
// scroll bars instead of pushing the window off the screen (a screen lays out its own content
// with LayOutScreen, ScreenLayout.h, so that its button row stays in view). When a screen comes
// on top, the focus goes where it was when the screen was last covered (or where the screen
// put it while it was built, or to its first field); the screen's own activated() runs after
// that, so a screen that chooses its focus there always wins.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QVector>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace avola {

class Session;
class Screen;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(Session& session, QWidget* parent = nullptr);

    Session& session() const { return m_session; }

    // Puts a screen on top of the stack (the frame owns it) and activates it.
    void pushScreen(Screen* screen);
    // Removes a screen from the stack and activates the one that comes on top.
    void closeScreen(Screen* screen);
    Screen* currentScreen() const;
    int screenCount() const { return int(m_screens.size()); }

    void setHeaderTitle(const QString& title);
    QString headerTitle() const;
    bool headerVisible() const;

    // Moves the frame to the desktop work area: the whole window, border included, fills it.
    void fitWorkArea();
    // Ends the program without the frame's own question (the main menu has asked already).
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A screen on the stack, in the scroll area that holds it, with the control that had the
    // focus when it was last covered.
    struct Entry {
        Screen* screen = nullptr;
        QScrollArea* holder = nullptr;
        QPointer<QWidget> focus;
    };

    void activateTop();
    void focusTop(const Entry& top);

    Session& m_session;
    QLabel* m_header = nullptr;
    QStackedWidget* m_stack = nullptr;
    QVector<Entry> m_screens;
    bool m_exitConfirmed = false;
    bool m_fitted = false;
};

}  // namespace avola

// The main frame "Avola Pigeon Management": fills the desktop work area, shows one screen
// at a time under a header bar, and asks before the program ends.
#pragma once

#include <QMainWindow>
#include <QVector>

class QLabel;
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

    // Moves the frame to the desktop work area.
    void fitWorkArea();
    // Ends the program without the frame's own question (the main menu has asked already).
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void activateTop();

    Session& m_session;
    QLabel* m_header = nullptr;
    QStackedWidget* m_stack = nullptr;
    QVector<Screen*> m_screens;
    bool m_exitConfirmed = false;
};

}  // namespace avola

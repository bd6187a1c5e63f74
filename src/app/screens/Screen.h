// A full-size screen of the main frame (the client register, the pigeon screen ...).
// Screens sit on the frame's stack: opening one from another keeps the first beneath it,
// and closing the top one activates the one below again.
#pragma once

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

private:
    Session& m_session;
    MainFrame& m_frame;
};

}  // namespace avola

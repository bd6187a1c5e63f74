// Every screen and dialog of the program, each opened as the program opens it, for the tests
// that look at all of them at once: do they fit 1024 x 700 in every language, does the focus
// land in them, is every text translated. A new screen or dialog adds one line to the list in
// ScreenCatalogue.cpp.
#pragma once

#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace avola {
class Session;
class MainFrame;
}  // namespace avola

namespace avola::test {

struct ScreenEntry {
    QString name;
    // Opens it over the frame: a full screen is pushed on the frame (and returned), a dialog is
    // made with the frame as its parent and returned without being shown. The session's database
    // is open; the entry may set Exchange as the caller would.
    std::function<QWidget*(Session&, MainFrame&)> open;
    // Brings it into another state worth looking at (editing, a second set of buttons); optional.
    std::function<void(QWidget*)> then = {};
};

const QVector<ScreenEntry>& AllScreens();

}  // namespace avola::test

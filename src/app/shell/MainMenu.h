// The main menu, the home screen: the title block with the build and the operating system,
// the centre's two pictures, a contact block and twelve buttons, one per area, each on its
// function key. F7 does nothing; Escape and F12 ask before the program ends. A double click
// on the logo runs the null correction after a question.
#pragma once

#include "app/screens/Screen.h"
#include "app/shell/MainMenuRoutes.h"

class QLabel;
class QPushButton;

namespace avola {

class MainMenu : public Screen {
    Q_OBJECT
public:
    MainMenu(Session& session, MainFrame& frame, MainMenuRoutes routes);

    // "Exit Manager ?": on Yes the database is closed and the program ends.
    void exitProgram();
    // "Correct Nulls ?": on Yes the null columns are mended.
    void correctNulls();

    // The texts shown beside the pictures.
    static QString buildText();
    static QString operatingSystemText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(int key, const QString& caption, const char* name, const MenuOpener& open, bool busy);

    MainMenuRoutes m_routes;
    QLabel* m_logo = nullptr;
    KeyTable m_table;
};

// Puts the main menu of the running program on the frame.
void ShowMainMenu(Session& session, MainFrame& frame);

}  // namespace avola

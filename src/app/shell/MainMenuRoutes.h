// Where the main menu leads: one opener per area button, and the choices of the two menu
// dialogs it opens (the races menu and the print menu). An area whose screen is not built
// yet has no opener, and its button stays visible but disabled; enabling it is one line in
// DefaultMainMenuRoutes.
#pragma once

#include <QVector>
#include <functional>

namespace avola {

class Session;
class MainFrame;

// What one button of the main menu runs; empty leaves the button disabled.
using MenuOpener = std::function<void()>;

struct MainMenuRoutes {
    MenuOpener clients;        // F1 the client register
    MenuOpener pigeons;        // F2 the pigeon screen
    MenuOpener pictures;       // F3 the picture register
    MenuOpener health;         // F4 the medication screen
    MenuOpener races;          // F5 the races menu, then its choice
    MenuOpener breeding;       // F6 the breeding boxes
    MenuOpener tools;          // F7 the tools menu: backup, restore, database check
    MenuOpener housing;        // F8 the housing list
    MenuOpener vaccinations;   // F9 the vaccination register
    MenuOpener print;          // F10 the print menu, then its choice
    MenuOpener configuration;  // F11 the system configuration
};

// The routes of the running program.
MainMenuRoutes DefaultMainMenuRoutes(Session& session, MainFrame& frame);

// One choice of a menu dialog (the value it returns in Exchange.Value); empty: no action.
using MenuChoice = std::function<void()>;

// Runs the choice a menu dialog has just returned: nothing when the dialog was cancelled
// (DialogResult -1), when the value is outside the table, or when that choice has no action.
// True when an action ran.
bool RunMenuChoice(Session& session, const QVector<MenuChoice>& choices);

// Shows a menu dialog modally, then runs its choice (see RunMenuChoice).
bool RunMenu(Session& session, const std::function<void()>& showMenu, const QVector<MenuChoice>& choices);

// The races menu's choices: 0 the race register, 1 the release locations, 2 the race-pigeon
// series, 3 the results browser.
QVector<MenuChoice> RaceMenuChoices(Session& session, MainFrame& frame);

// The print menu's choices 0-9: pigeon listing, race result listing, client listing (no
// action), race report, year report, speed table, labels, mail status, document status,
// selective status.
QVector<MenuChoice> PrintMenuChoices(Session& session, MainFrame& frame);

}  // namespace avola

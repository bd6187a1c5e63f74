// The screen the program shows when it has started.
#pragma once

namespace avola {

class Session;
class MainFrame;
class Screen;

Screen* CreateHomeScreen(Session& session, MainFrame& frame);

}  // namespace avola

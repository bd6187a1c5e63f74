// The start steps shared by the desktop program and the command line.
#pragma once

namespace avola {

class Session;

// Printer settings, ReadSettings, ReadConfigRecord, the language base and the calendar
// lists, in that order. Each step that fails falls back to its defaults; none stops the start.
void LoadSessionParameters(Session& session);

}  // namespace avola

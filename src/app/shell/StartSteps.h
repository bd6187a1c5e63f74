// The start steps shared by the desktop program and the command line.
#pragma once

namespace avola {

class Session;

// ReadSettings, ReadConfigRecord, the language base, the printer settings, the calendar lists
// and the report fonts, in that order. Each step that fails falls back to its defaults; none
// stops the start.
void LoadSessionParameters(Session& session);

}  // namespace avola

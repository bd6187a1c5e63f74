// The start steps shared by the desktop program and the command line.
#pragma once

namespace avola {

class Session;

// ReadSettings, ReadConfigRecord, the language base, the printer settings, the calendar lists
// and the report fonts, in that order. Each step that fails falls back to its defaults; none
// stops the start.
void LoadSessionParameters(Session& session);

// Once the database is open: the reference lists (colours, sexes, statuses ...) are brought into
// the language the program starts in, when their last copy was made in another. A failure is
// reported and the start goes on with the lists as they are. True when the lists are in Taal.
bool FollowLanguageAtStart(Session& session);

}  // namespace avola

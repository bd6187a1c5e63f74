#include "app/shell/StartSteps.h"

#include "app/core/CalendarLists.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"

namespace avola {

void LoadSessionParameters(Session& session)
{
    // The three logical printers come with the print services.
    session.settings() = ReadSettings();
    session.config() = ReadConfigRecord();
    session.setLanguage(session.settings().Taal);
    session.calendar() = BuildCalendarLists();
}

}  // namespace avola

#include "app/shell/StartSteps.h"

#include "app/core/CalendarLists.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/screens/MessageBox.h"
#include "data/core/LanguageCopy.h"
#include "data/screens/ReferenceTexts.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/ReportFonts.h"

namespace avola {

void LoadSessionParameters(Session& session)
{
    session.settings() = ReadSettings();
    session.config() = ReadConfigRecord();
    session.setLanguage(session.settings().Taal);
    // The printers are read once the language is known: a printer never assigned is named
    // "(No Printer)" in the user's language. Nothing before this step prints.
    LoadPrinterSettings(session);
    session.calendar() = BuildCalendarLists();
    LoadReportFonts();
}

bool FollowLanguageAtStart(Session& session)
{
    if (FollowLanguage(session.db(), session.settings().Taal)) return true;
    ShowMessage(DatabaseRefusedMessage(session.db().lastError()), MsgExclamation, ManagementTitle());
    return false;
}

}  // namespace avola

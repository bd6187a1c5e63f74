#include "app/shell/StartSteps.h"

#include "app/core/CalendarLists.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "data/core/Database.h"
#include "data/core/LanguageCopy.h"
#include "data/screens/ReferenceTexts.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/ReportFonts.h"

#include <QFileInfo>

namespace avola {

bool LoadSessionParameters(Session& session)
{
    session.settings() = ReadSettings();
    // Settings that cannot be read stop the start before anything is read by them or written.
    if (!session.settings().usable()) return false;
    session.config() = ReadConfigRecord();
    session.setLanguage(session.settings().Taal);
    // The printers are read once the language is known: a printer never assigned is named
    // "(No Printer)" in the user's language. Nothing before this step prints.
    LoadPrinterSettings(session);
    session.calendar() = BuildCalendarLists();
    LoadReportFonts();
    return true;
}

QString SettingsProblemMessage(const SettingsRecord& settings)
{
    const QString what = settings.File.state == SettingsFileState::Unreadable
                             ? Text(3101, "The settings file cannot be read:")
                             : Text(3102, "The settings file is damaged:");
    return what + QStringLiteral("\n") + settings.FileName + QStringLiteral("\n(") + settings.File.detail +
           QStringLiteral(")\n\n") +
           Text(3103,
                "Nothing was changed. Repair or remove the file and start the program again; without the file "
                "the program starts as on a new machine.");
}

bool FollowLanguageAtStart(Session& session)
{
    if (FollowLanguage(session.db(), session.settings().Taal)) return true;
    ShowMessage(DatabaseRefusedMessage(session.db().lastError()), MsgExclamation, ManagementTitle());
    return false;
}

QString CommandLineCentre(const QString& given)
{
    if (IsServerAddress(given)) return given.trimmed();
    return QFileInfo(given).absoluteFilePath();
}

}  // namespace avola

#include "app/shell/DesktopStart.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "app/core/Startup.h"
#include "app/core/Texts.h"
#include "app/screens/LoadingNotice.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "app/shell/MainMenu.h"
#include "app/shell/StartSteps.h"
#include "backup/screens/BackupRuns.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QScreen>

namespace avola {

namespace {

// A database named in the settings that cannot be opened is never replaced by an empty one:
// the user picks another file or leaves.
bool openDatabaseOrChoose(Session& session, MainFrame& frame)
{
    // An upgrade changes the file for good: the whole centre is archived first.
    if (!BackUpBeforeUpgrade(session, &frame)) return false;
    QString reason;
    const OpenOutcome outcome = OpenDatabase(session, &reason);
    if (outcome == OpenOutcome::CreatedNew)
        ShowMessage(Text(3100, "A new centre was created in:") + QStringLiteral("\n") + session.settings().DatabasePath,
                    MsgOk | MsgInformation, ManagementTitle());
    if (outcome != OpenOutcome::Failed) return true;
    QString path = session.settings().DatabasePath;
    for (;;) {
        const QString question = Text(2900, "The database file cannot be opened:") + QStringLiteral("\n") + path +
                                 QStringLiteral("\n(") + reason + QStringLiteral(")\n\n") +
                                 Text(2901, "Do you want to choose another database file ?");
        if (ShowMessage(question, MsgYesNo | MsgExclamation, ManagementTitle()) != AnswerYes) return false;
        // An existing centre, or the name of a new file for a new centre.
        QFileDialog dialog(&frame, Text(2902, "Choose the database file"), QFileInfo(path).absolutePath(),
                           Text(2903, "Avola databases") + QStringLiteral(" (*.db *.sqlite);;*"));
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) continue;
        path = dialog.selectedFiles().first();
        if (!QFileInfo::exists(path)) {
            if (ShowMessage(
                    Text(3114, "The file does not exist. Create a new centre in it ?") + QStringLiteral("\n") + path,
                    MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes)
                continue;
            if (CreateNewCentre(session, path, &reason)) {
                ShowMessage(Text(3100, "A new centre was created in:") + QStringLiteral("\n") + path,
                            MsgOk | MsgInformation, ManagementTitle());
                return true;
            }
            continue;
        }
        if (OpenOtherDatabase(session, path, &reason)) return true;
    }
}

}  // namespace

QString DamagedConfigRecordMessage()
{
    return Text(4058, "The configuration record could not be read completely:") + QStringLiteral("\n") +
           QDir::toNativeSeparators(configRecordPath()) + QStringLiteral("\n\n") +
           Text(4075,
                "The letterhead and the loft's position may be wrong. Open the System Configuration [F11] to "
                "check them and start from defaults.");
}

int RunDesktop()
{
    Session session;
    // 1. The decimal separator of the regional settings.
    session.setDecimalSeparator(Session::localeDecimalSeparator());
    // 2. The frame over the work area.
    MainFrame frame(session);
    frame.fitWorkArea();
    frame.show();
    // 3. The loading notice.
    QScreen* screen = frame.screen() ? frame.screen() : QGuiApplication::primaryScreen();
    LoadingNotice notice(&frame);
    notice.showCentred(screen->availableGeometry());
    // 4. The screen must be large enough for the screens' layout.
    if (!ScreenLargeEnough(screen->geometry().width(), screen->geometry().height())) {
        ShowMessage(Text(2245, "This program requires a screen resolution of 1024 x 728 or higher !"), MsgExclamation,
                    ManagementTitle());
        return 0;
    }
    // 5-9. Settings, configuration record, language, printers, calendar lists, report fonts.
    // Settings that exist but cannot be read stop the program before it writes anything.
    if (!LoadSessionParameters(session)) {
        ShowMessage(SettingsProblemMessage(session.settings()), MsgOk | MsgExclamation, ManagementTitle());
        return 1;
    }
    // 10. The database.
    if (!openDatabaseOrChoose(session, frame)) return 0;
    // The reference lists in the language of this start.
    FollowLanguageAtStart(session);
    // 11. The main menu.
    ShowMainMenu(session, frame);
    notice.close();
    // A damaged record would otherwise print its letterhead, whatever it now holds, unnoticed.
    if (!session.config().ReadComplete) ShowMessage(DamagedConfigRecordMessage(), MsgExclamation, ManagementTitle());
    TellLastBackupFailure(&frame);
    const int rc = QApplication::exec();
    // The day's backup is made on the way out, whichever way the window was closed.
    RunClosingBackup(session, nullptr);
    return rc;
}

}  // namespace avola

#include "app/shell/MainMenuRoutes.h"

#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/shell/PrintRoutes.h"
#include "backup/screens/frmTools.h"
#include "breeding/screens/frmKweek.h"
#include "clients/screens/frmKlanten.h"
#include "config/screens/SystemConfigurationScreen.h"
#include "health/screens/MedicationScreens.h"
#include "health/screens/VaccinationScreens.h"
#include "mailing/screens/LabelScreens.h"
#include "mailing/screens/StatusLetterScreens.h"
#include "pedigree/screens/FrmPedigreeInstelling.h"
#include "pedigree/screens/frmPedigree.h"
#include "pictures/screens/PictureScreen.h"
#include "pigeons/screens/HousingListScreen.h"
#include "pigeons/screens/OwnerPigeonsScreen.h"
#include "pigeons/screens/PigeonScreen.h"
#include "printing/screens/PrintDialogs.h"
#include "races/screens/ListingDesigner.h"
#include "races/screens/RaceDocumentPrint.h"
#include "races/screens/RacePigeons.h"
#include "races/screens/SeasonDialogs.h"
#include "races/screens/frmEditDeelnemers.h"
#include "races/screens/frmLocatie.h"
#include "races/screens/frmRace.h"
#include "races/screens/frmWedstrijd.h"
#include "races/screens/frmWedstrijdMenu.h"

namespace avola {

namespace {

// The two menu dialogs, shown modally over the frame; empty until they are built, and
// until then their buttons stay disabled.
// frmWedstrijdMenu: a choice whose screen is not built yet stays visible and disabled.
const std::function<void(Session&, MainFrame&)> kShowRacesMenu = [](Session& session, MainFrame& frame) {
    const QVector<MenuChoice> choices = RaceMenuChoices(session, frame);
    ShowRacesMenu(session, &frame, {bool(choices[0]), bool(choices[1]), bool(choices[2]), bool(choices[3])});
};
// frmKiesAfdruk: a choice whose document does not exist yet stays visible and disabled.
const std::function<void(Session&, MainFrame&)> kShowPrintMenu = [](Session& session, MainFrame& frame) {
    const QVector<MenuChoice> choices = PrintMenuChoices(session, frame);
    std::array<bool, 10> available{};
    for (int i = 0; i < 10; ++i) available[size_t(i)] = bool(choices[i]);
    ShowPrintMenu(session, &frame, available);
};
// The pedigree colours dialog the system configuration's "Pedigree [F4]" opens.
const PedigreeColoursOpener kPedigreeColours = [](Session& session, QWidget* parent) {
    ShowPedigreeColours(session, parent);
};

MenuOpener menuRoute(const std::function<void(Session&, MainFrame&)>& show, Session& session, MainFrame& frame,
                     QVector<MenuChoice> (*choices)(Session&, MainFrame&))
{
    if (!show) return {};
    return [&session, &frame, show, choices] {
        RunMenu(
            session, [&] { show(session, frame); }, choices(session, frame));
    };
}

// The screens of other areas the pigeon actions open.
PigeonActionLinks pigeonActionLinks(Session& session)
{
    PigeonActionLinks links;
    links.editMedication = [&session](QWidget* parent, qint32 idDuif) {
        EditMedicationForPigeon(session, parent, idDuif);
    };
    return links;
}

}  // namespace

MainMenuRoutes DefaultMainMenuRoutes(Session& session, MainFrame& frame)
{
    MainMenuRoutes routes;
    // Each area enables its button here when its screen exists, for example:
    //   routes.clients = [&] { frame.pushScreen(new frmKlanten(session, frame)); };
    routes.clients = [&session, &frame] {
        frame.pushScreen(new frmKlanten(
            session, frame, [&session, &frame](int idKlant) { ShowOwnerPigeons(session, frame, idKlant); }));
    };
    routes.pigeons = [&session, &frame] {
        ShowPigeonScreen(session, frame, pigeonActionLinks(session));
        if (auto* pigeons = qobject_cast<PigeonScreen*>(frame.currentScreen())) {
            pigeons->setPedigreeOpener([&session, &frame](qint32) { ShowPedigreeEditor(session, frame); });
            pigeons->setPrintOpener([&session, &frame](qint32 id) { PrintPigeonChoice(session, frame, id); });
        }
    };
    routes.housing = [&session, &frame] { ShowHousingList(session, frame); };
    routes.breeding = [&session, &frame] { ShowBreeding(session, frame); };
    routes.pictures = [&session, &frame] { ShowPictureScreen(session, frame); };
    routes.configuration = [&session, &frame] { ShowSystemConfiguration(session, frame, kPedigreeColours); };
    routes.health = [&session, &frame] { ShowMedication(session, frame); };
    routes.vaccinations = [&session, &frame] { ShowVaccinations(session, frame); };
    routes.tools = [&session, &frame] { RunToolsMenu(session, &frame); };
    routes.races = menuRoute(kShowRacesMenu, session, frame, RaceMenuChoices);
    routes.print = menuRoute(kShowPrintMenu, session, frame, PrintMenuChoices);
    return routes;
}

bool RunMenuChoice(Session& session, const QVector<MenuChoice>& choices)
{
    if (session.dialogResult() != DialogConfirmed) return false;
    bool ok = false;
    const int choice = session.exchange().Value.toInt(&ok);
    if (!ok || choice < 0 || choice >= choices.size() || !choices[choice]) return false;
    choices[choice]();
    return true;
}

bool RunMenu(Session& session, const std::function<void()>& showMenu, const QVector<MenuChoice>& choices)
{
    // A menu that closes without setting DialogResult counts as cancelled.
    session.dialogResult() = DialogCancelled;
    showMenu();
    return RunMenuChoice(session, choices);
}

QVector<MenuChoice> RaceMenuChoices(Session& session, MainFrame& frame)
{
    // What the race register opens elsewhere; each stays disabled while empty.
    RaceRegisterHooks register_;
    // The entries screen (frmEditDeelnemers) of the race RaceContext.RaceID names.
    register_.openParticipants = ShowRaceParticipants;
    register_.printResultList = [](Session& s, qint32 race, qint32 client) {
        PrintRaceResultListOnDocumentPrinter(s, race, client);
    };
    return {
        [&session, &frame, register_] { ShowRaceRegister(session, frame, register_); },  // 0 "Race Entry [F2]"
        [&session, &frame] { ShowRaceLocations(session, frame); },                       // 1 "Race Location [F3]"
        [&session, &frame] { ShowRacePigeons(session, &frame); },                        // 2 "Race Pigeons [F4]"
        [&session, &frame] {  // 3 "Race Results [F5]": the results browser
            ResultsBrowserHooks results;
            results.printListing = [](Session& s, MainFrame& f, const BrowserListingPreset& p) {
                ShowRaceListingDesigner(s, f, DesignerPresetOf(p));
            };
            ShowResultsBrowser(session, frame, results);
        },
    };
}

QVector<MenuChoice> PrintMenuChoices(Session& session, MainFrame& frame)
{
    // Choices 0, 1 and 3 first select the listing printer and show message 2015 when it
    // is not available.
    return {
        // 0 "Pigeon Listing [1]" and 1 "Race Result Listing [2]": the two listing designers
        [&session, &frame] { ShowPigeonListingDesigner(session, frame); },
        [&session, &frame] { ShowRaceListingDesigner(session, frame); },
        {},  // 2 "Client Listing [3]": no action, ever
        // 3 "Race Report [4]": the race picker, then the race report
        [&session, &frame] { PrintRaceReportFromMenu(session, &frame); },
        [&session, &frame] { ShowYearReportDialog(session, &frame); },        // 4 "Year Report Races [5]"
        [&session, &frame] { ShowSpeedTableDialog(session, &frame); },        // 5 "Speed Table Races [6]"
        [&session, &frame] { ShowMailingLabels(session, frame); },            // 6 "Labels [7]"
        [&session, &frame] { MailStatusLetters(session, &frame); },           // 7 "Mail Status [8]"
        [&session, &frame] { PrintStatusLetters(session, &frame); },          // 8 "Document Status [9]"
        [&session, &frame] { PrintSelectiveStatusLetter(session, &frame); },  // 9 "Selective Status [0]"
    };
}

}  // namespace avola

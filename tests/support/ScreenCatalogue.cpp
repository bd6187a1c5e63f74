/*
 * Builds one static table of named entries, each with a factory that takes a Session and a
 * MainFrame. A factory either pushes a full screen on the frame and returns the frame's current
 * screen, or constructs a modal dialog parented to the frame. An optional action can then run on
 * the returned widget. Many factories first write values into the session's exchange or race
 * record, always before the constructor call, so the values are in place when the object is built.
 * The screen and dialog templates cover the plain cases, and press builds an action that clicks a
 * named button.
 */
#include "ScreenCatalogue.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "app/shell/MainMenu.h"
#include "backup/screens/frmTools.h"
#include "breeding/screens/BreedingDialogs.h"
#include "breeding/screens/frmKweek.h"
#include "clients/screens/frmInternet.h"
#include "clients/screens/frmKiesKlant.h"
#include "clients/screens/frmKlantDatabase.h"
#include "clients/screens/frmKlanten.h"
#include "config/screens/SystemConfigurationScreen.h"
#include "config/screens/TerminalSettingsDialog.h"
#include "data/screens/ReferenceEditor.h"
#include "data/screens/UserParameters.h"
#include "health/screens/MedicationScreens.h"
#include "health/screens/VaccinationScreens.h"
#include "mailing/screens/LabelScreens.h"
#include "mailing/screens/StatusLetterScreens.h"
#include "pedigree/core/AncestryStore.h"
#include "pedigree/screens/FrmPedigreeInstelling.h"
#include "pedigree/screens/frmPedigree.h"
#include "pedigree/screens/frmStamtekst.h"
#include "pedigree/screens/frmtekst.h"
#include "pictures/screens/PictureDialogs.h"
#include "pictures/screens/PictureScreen.h"
#include "pigeons/core/HousingListReport.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/HousingListScreen.h"
#include "pigeons/screens/OwnerPigeonsScreen.h"
#include "pigeons/screens/PigeonActionDialogs.h"
#include "pigeons/screens/PigeonPickers.h"
#include "pigeons/screens/PigeonScreen.h"
#include "printing/core/ListingLayout.h"
#include "printing/screens/PrintDialogs.h"
#include "printing/screens/TemplateDialogs.h"
#include "printing/core/Printers.h"
#include "printing/screens/frmPrintPreview.h"
#include "races/screens/ListingDesigner.h"
#include "races/screens/LocationDialogs.h"
#include "races/screens/RaceDialogs.h"
#include "races/screens/RacePigeons.h"
#include "races/screens/SeasonDialogs.h"
#include "races/screens/frmEditDeelnemers.h"
#include "races/screens/frmLocatie.h"
#include "races/screens/frmRace.h"
#include "races/screens/frmWedstrijd.h"
#include "races/screens/frmWedstrijdFilter.h"
#include "races/screens/frmWedstrijdMenu.h"

#include <QPushButton>

namespace avola::test {

namespace {

// A full screen, as the main menu or another screen pushes it.
template <class ScreenClass>
std::function<QWidget*(Session&, MainFrame&)> screen()
{
    // The lambda captures nothing. Each call makes a new screen and hands it to pushScreen. It
    // returns what the frame reports as current after the push, not the pointer from new.
    return [](Session& s, MainFrame& f) -> QWidget* {
        f.pushScreen(new ScreenClass(s, f));
        return f.currentScreen();
    };
}

// A modal dialog over the frame.
template <class Dialog>
std::function<QWidget*(Session&, MainFrame&)> dialog()
{
    // Only constructs the dialog with the frame as parent; the caller gets the pointer and decides
    // how to open it.
    return [](Session& s, MainFrame& f) -> QWidget* { return new Dialog(s, &f); };
}

// The first pigeon that is not race-only, for the dialogs that edit one.
int firstPigeon(Session& s)
{
    // Used by the factories that set the exchange key to a pigeon before constructing their
    // dialog; the result is the lowest IDDuif with EnkelSpeler = 0, read at call time.
    return s.db().scalar(QStringLiteral("SELECT min(IDDuif) FROM Duiven WHERE EnkelSpeler = 0")).toInt();
}

// Clicks a button of the screen by its name, as its key would.
std::function<void(QWidget*)> press(const char* button)
{
    // The name is captured as a raw const char* by value, so it must outlive the lambda. The
    // string literals every caller here passes do.
    return [button](QWidget* w) {
        // A missing or disabled button is skipped without error, so the action then leaves the
        // screen as it was instead of failing.
        if (auto* b = w->findChild<QPushButton*>(QLatin1String(button)); b && b->isEnabled()) b->click();
    };
}

}  // namespace

// Entries given only a name and a factory leave the action at its default. The pigeon-screen and
// client-register entries differ only by that action.
const QVector<ScreenEntry>& AllScreens()
{
    // A function-local static is initialised once by C++, even under concurrent first calls. The
    // lambdas inside capture nothing, so they stay valid for the life of the program.
    static const QVector<ScreenEntry> screens = {
        // The main menu and the application frame.
        {QStringLiteral("main menu"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // ShowMainMenu puts the screen on the frame itself, so, as with every Show… entry
             // below, the factory returns the frame's current screen.
             ShowMainMenu(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("message box"),
         [](Session&, MainFrame& f) -> QWidget* {
             // The message is two translated parts joined around a fixed badge string. The
             // callback is a lambda that does nothing.
             return new MessageBoxDialog(
                 Text(2003, "Delete pigeon [") + QStringLiteral("BE23-6000123") + Text(1128, "] from the database ?"),
                 MsgYesNo | MsgQuestion, ManagementTitle(), [](QWidget*) {}, &f);
         }},
        {QStringLiteral("message box OK/Cancel"),
         [](Session&, MainFrame& f) -> QWidget* {
             // Differs from the entry above in its buttons and in passing an empty callback ({})
             // instead of a no-op lambda.
             return new MessageBoxDialog(Text(2015, "The listing printer is not available on the system !"),
                                         MsgOkCancel, ManagementTitle(), {}, &f);
         }},

        // Clients.
        {QStringLiteral("client register"), screen<frmKlanten>()},
        {QStringLiteral("client register, editing"), screen<frmKlanten>(), press("cmdEdit")},
        {QStringLiteral("client picker"), dialog<frmKiesKlant>()},
        {QStringLiteral("client database choice"), dialog<frmKlantDatabase>()},
        {QStringLiteral("internet account"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // The exchange key is written before construction, so the lowest IDklant is already
             // set when frmInternet is built.
             s.exchange().Key = s.db().scalar(QStringLiteral("SELECT min(IDklant) FROM Klanten")).toInt();
             return new frmInternet(s, &f);
         }},

        // The pigeon register.
        {QStringLiteral("pigeon screen"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowPigeonScreen(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("pigeon screen, editing"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // This builds the same screen as the plain pigeon-screen entry. The action below
             // casts the returned widget to PigeonScreen, which holds only because
             // ShowPigeonScreen makes that screen current.
             ShowPigeonScreen(s, f);
             return f.currentScreen();
         },
         [](QWidget* w) { static_cast<PigeonScreen*>(w)->editPigeon(); }},
        {QStringLiteral("pigeon screen, owners"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // Like the editing entry, this relies on currentScreen being the PigeonScreen just
             // pushed. Its action opens the Owners panel instead.
             ShowPigeonScreen(s, f);
             return f.currentScreen();
         },
         [](QWidget* w) { static_cast<PigeonScreen*>(w)->openPanel(PigeonPanels::Owners); }},
        {QStringLiteral("quick find"), dialog<QuickFindDialog>()},
        {QStringLiteral("badge search"), dialog<SearchBadgeDialog>()},
        {QStringLiteral("quick edit of a pigeon"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // Key is set to the first pigeon that is not race-only before the dialog is
             // constructed.
             s.exchange().Key = firstPigeon(s);
             return new QuickEditPigeonDialog(s, &f);
         }},
        {QStringLiteral("number entry"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // Both Message and Key are written before construction; the caption comes from the
             // translated text table.
             s.exchange().Message = Text(3281, "Client Number");
             s.exchange().Key = 12;
             return new EnterNumberDialog(s, &f);
         }},
        {QStringLiteral("housing chooser"),
         [](Session& s, MainFrame& f) -> QWidget* {
             s.exchange().Options = 255;
             return new ChooseHousingDialog(s, &f);
         }},
        {QStringLiteral("housing editor"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // Key is reset explicitly, because the session's exchange could still hold a value an
             // earlier factory wrote on the same session.
             s.exchange().Key = 0;
             return new EditHousingDialog(s, &f);
         }},
        {QStringLiteral("apply choice"), dialog<ChooseApplyDialog>()},
        {QStringLiteral("housing list"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowHousingList(s, f);
             return f.currentScreen();
         }},

        // Reference lists.
        {QStringLiteral("user parameters"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowUserParameters(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("colour editor"), dialog<EditColour>()},
        {QStringLiteral("status editor"), dialog<EditStatus>()},
        {QStringLiteral("region editor"), dialog<EditRegion>()},
        {QStringLiteral("category editor"), dialog<EditCategory>()},
        {QStringLiteral("distance code editor"), dialog<EditDistanceCode>()},

        // Health.
        {QStringLiteral("medication"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowMedication(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("medication entry"), dialog<frmEditMedicatie>()},
        {QStringLiteral("vaccinations"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowVaccinations(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("vaccination entry"), dialog<frmAddVaccinatie>()},
        {QStringLiteral("vaccine product"), dialog<frmAddProduct>()},
        {QStringLiteral("vaccination filter"), dialog<frmFilterVaccinatie>()},
        {QStringLiteral("vaccination batch picker"), dialog<frmKiesVaccinatie>()},

        // Races.
        {QStringLiteral("races menu"),
         [](Session& s, MainFrame& f) -> QWidget* {
             return new frmWedstrijdMenu(s, {true, true, true, true}, &f);
         }},
        {QStringLiteral("release locations"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowRaceLocations(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("release location editor"),
         [](Session& s, MainFrame& f) -> QWidget* {
             s.exchange().IsNew = true;
             return new frmEditLocatie(s, &f);
         }},
        {QStringLiteral("distance coding"), dialog<frmCoding>()},
        {QStringLiteral("race register"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowRaceRegister(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("race editor"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // Both flags are set because the race record lives in the session and may still carry
             // values from earlier use of it.
             s.race().IsNew = true;
             s.race().IsCopy = false;
             return new frmEditRace(s, &f);
         }},
        {QStringLiteral("new or copy race"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // As the race register offers it with a race current: the copy's caption is long.
             return new frmKopieWedstrijd(s, Text(1147, "Copy Race [") + QStringLiteral("12/05/2026   Noyon]  [F2]"),
                                          &f);
         }},
        {QStringLiteral("race filter"), dialog<frmFilterWedstrijd>()},
        {QStringLiteral("race picker"), dialog<frmKiesWedstrijd>()},
        {QStringLiteral("results browser"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // With its printout wired, so that Print shows as it will.
             ShowResultsBrowser(s, f, {[](Session&, MainFrame&, const BrowserListingPreset&) {}});
             // The browser pushes itself onto the frame, so the current screen is returned as for
             // the other Show… entries.
             return f.currentScreen();
         }},
        {QStringLiteral("results filter"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // The filter edits the browser's own choices, which must outlive the dialog.
             static ResultsFilter filter;
             // The filter is reset to the default on every call, so each new dialog starts from
             // DefaultResultsFilter even after an earlier one changed it.
             filter = DefaultResultsFilter();
             return new frmWedstrijdFilter(s, filter, &f);
         }},
        {QStringLiteral("race-only pigeons"), dialog<RacePigeonsDialog>()},
        {QStringLiteral("race-only series"), dialog<AddSeriesDialog>()},

        // Pedigree.
        {QStringLiteral("pedigree editor"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // The first pigeon's, or an empty pigeon's when the register is empty.
             const auto pigeon = LoadPedigreeHeader(s.db(), firstPigeon(s));
             // frmPedigree is pushed directly instead of through screen<>, because it takes the
             // header as a third constructor argument.
             f.pushScreen(new frmPedigree(s, f, pigeon.value_or(PedigreeHeader{})));
             return f.currentScreen();
         }},
        {QStringLiteral("pedigree colours"), dialog<FrmPedigreeInstelling>()},
        {QStringLiteral("pedigree text"), dialog<frmtekst>()},
        {QStringLiteral("ancestor text"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // A reference, so the four fields below land in the session's own exchange record and
             // not in a copy.
             Exchange& x = s.exchange();
             x.IsNew = true;
             x.Country = QStringLiteral("BE");
             x.Year = QStringLiteral("21");
             x.Badge = QStringLiteral("6000123");
             return new frmStamtekst(s, &f);
         }},

        // Pigeon actions and the owner's pigeon list.
        {QStringLiteral("action menu"),
         [](Session& s, MainFrame& f) -> QWidget* { return new ChooseActionDialog(s, QVector<bool>(10, true), &f); }},
        {QStringLiteral("condition update"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // As with the quick edit, the key names the first pigeon that is not race-only and is
             // set before construction.
             s.exchange().Key = firstPigeon(s);
             return new UpdateConditionDialog(s, &f);
         }},
        {QStringLiteral("remark"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // Key is assigned a QString here, where the other entries assign ints.
             s.exchange().Key = QStringLiteral("Good on the long distance");
             return new EditRemarkDialog(s, &f);
         }},
        {QStringLiteral("race parameters"),
         [](Session& s, MainFrame& f) -> QWidget* {
             s.exchange().Key = 5;
             return new RaceParametersDialog(s, &f);
         }},
        {QStringLiteral("activation"), dialog<ChooseActivationDialog>()},
        {QStringLiteral("sale price"), dialog<EnterSalePriceDialog>()},
        {QStringLiteral("owner's pigeons"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // The owner is the lowest client id, read at call time, so the screen follows
             // whatever clients the test database holds.
             ShowOwnerPigeons(s, f, s.db().scalar(QStringLiteral("SELECT min(IDklant) FROM Klanten")).toInt());
             return f.currentScreen();
         }},

        // Race entries.
        {QStringLiteral("race entries"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // The highest race id in WedstrijdDetail goes into the session's race record before
             // the screen is constructed.
             s.race().RaceID = s.db().scalar(QStringLiteral("SELECT max(IDWedstrijd) FROM WedstrijdDetail")).toInt();
             // Pushed as the register does; an empty centre shows the screen without a race.
             f.pushScreen(new frmEditDeelnemers(s, f));
             // The screen is pushed first, then taken back from the frame, the same as in the
             // screen<> template.
             return f.currentScreen();
         }},

        // Configuration and pictures.
        {QStringLiteral("system configuration"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowSystemConfiguration(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("terminal settings"), dialog<TerminalSettingsDialog>()},
        {QStringLiteral("pictures"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowPictureScreen(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("picture badge"), dialog<frmPicturebadge>()},
        {QStringLiteral("picture menu"), dialog<frmFotoMenu>()},

        // Breeding.
        {QStringLiteral("breeding"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowBreeding(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("breeding couple"), dialog<frmKoppel>()},
        {QStringLiteral("youngster"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // IsNew is set on the exchange before the youngster dialog is built, as the
             // ancestor-text entry does.
             s.exchange().IsNew = true;
             return new frmKweekDuif(s, &f);
         }},
        {QStringLiteral("breeding box change"), dialog<frmKweekWijzig>()},

        // Printing, labels and letters.
        {QStringLiteral("print menu"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // The {} value-initialises all ten flags to false, and fill then sets every one to
             // true.
             std::array<bool, 10> all{};
             all.fill(true);
             return new frmKiesAfdruk(s, all, &f);
         }},
        {QStringLiteral("year report"), dialog<frmKiesJaar>()},
        {QStringLiteral("speed table parameters"), dialog<frmSnelheid>()},
        {QStringLiteral("sheet header"), dialog<frmHoofding>()},
        {QStringLiteral("pigeon print choice"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // Unlike the print menu, the four flags are spelled out in a braced array.
             return new frmPrintDuiven(s, std::array<bool, 4>{true, true, true, true}, &f);
         }},
        {QStringLiteral("copies"), dialog<frmKopies>()},
        {QStringLiteral("pigeon listing designer"), screen<frmDuifAfdruk>()},
        {QStringLiteral("race-result listing designer"), screen<frmWedstrijdAfdruk>()},
        {QStringLiteral("template chooser"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // The folder is fetched from TemplateFolder() each time the factory runs.
             return new frmKiesTemplate(s, TemplateFolder(), QStringLiteral("WBP"), &f);
         }},
        {QStringLiteral("alignment chooser"), dialog<frmKiesUitlijnen>()},
        {QStringLiteral("print preview"),
         [](Session& s, MainFrame& f) -> QWidget* {
             // A fixed facility plus 80 pigeons made up in the loop below give the preview rows to
             // show.
             const Housing facility{1, QStringLiteral("A01"), QStringLiteral("Loft"), QString()};
             QVector<HousedPigeon> pigeons;
             // Each pigeon takes i + 1 as its number and 1000 + i in its badge. For example, i = 0
             // gives 1 and "BE23-1000", and i = 79 gives 80 and "BE23-1079".
             for (int i = 0; i < 80; ++i)
                 pigeons.push_back({i + 1, QStringLiteral("BE23-%1").arg(1000 + i), QStringLiteral("M"),
                                    QStringLiteral("A"), QStringLiteral("Blue"), QStringLiteral("Peeters Jan")});
             // The writer captures facility and pigeons by value, so it stays valid after this
             // factory returns and the preview can run it later.
             const DocumentWriter write = [facility, pigeons](PrintSurface& surface, int quality, QString&) {
                 PrintHousingList(surface, facility, pigeons, quality);
                 // It always reports success and leaves the error string untouched.
                 return true;
             };
             // The writer is handed over with the PDF printer's name and 0 for the next argument,
             // as they stand.
             return new frmPrintPreview(s, QLatin1String(kAvolaPdfPrinter), write, 0, &f);
         }},
        {QStringLiteral("address labels"),
         [](Session& s, MainFrame& f) -> QWidget* {
             ShowMailingLabels(s, f);
             return f.currentScreen();
         }},
        {QStringLiteral("letter settings"), dialog<frmLetterSettings>()},

        // Tools.
        {QStringLiteral("tools"), dialog<frmTools>()},
        {QStringLiteral("restore"), dialog<frmRestore>()},

        // New screens and dialogs: one line each, here.
    };
    // Callers get a const reference to the one table, and nothing here adds entries at run time.
    return screens;
}

}  // namespace avola::test

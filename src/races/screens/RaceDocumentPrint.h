// The print runs of the race documents from the screens: the race report after the race
// picker on the listing printer, the race result list of a race for one client on the
// document printer, and a pigeon's individual results sheet on the listing printer. A missing
// printer, an empty race or an unknown client is always told; nothing is printed silently.
// Each asks the print question first, with the preview beside Yes and No.
#pragma once

#include "printing/screens/PrintRun.h"

#include <QtGlobal>
#include <functional>

class QWidget;

namespace avola {

class PrintSurface;

// Print menu "Race Report [4]": the race picker, then the report of the race chosen.
void PrintRaceReportFromMenu(Session& session, QWidget* parent);
// The race report of one race on the listing printer. True when it went out.
bool PrintRaceReportOnListingPrinter(Session& session, qint32 idWedstrijd, QWidget* parent = nullptr);
// The race result list on the document printer, with the client's section when idKlant > 0.
bool PrintRaceResultListOnDocumentPrinter(Session& session, qint32 idWedstrijd, qint32 idKlant,
                                          QWidget* parent = nullptr);
// The individual results sheet of the pigeon on the listing printer, as a print run of its own
// or a part of another (the pigeon's dossier).
PrintRun PigeonResultsRun(Session& session, qint32 idDuif, bool pedigreeOnly = false);
bool PrintPigeonResultsOnListingPrinter(Session& session, qint32 idDuif, bool pedigreeOnly = false,
                                        QWidget* parent = nullptr);

}  // namespace avola

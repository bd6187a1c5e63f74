// The print runs of the race documents from the screens: the race report after the race
// picker on the listing printer, the race result list of a race for one client on the
// document printer, and a pigeon's individual results sheet on the listing printer. A missing
// printer, an empty race or an unknown client is always told; nothing is printed silently.
#pragma once

#include "app/core/Session.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace avola {

class PrintSurface;

// One document on a logical printer: the printer is selected (or the missing message shown), the
// writer draws in the printer's quality, and a writer that has nothing to print says why
// instead of sending a blank job. True when it went out.
bool PrintDocumentOn(Session& session, LogicalPrinter which, const QString& documentName, const QString& missing,
                     const std::function<bool(PrintSurface&, int quality, QString& error)>& write,
                     QWidget* parent = nullptr);

// Print menu "Race Report [4]": the race picker, then the report of the race chosen.
void PrintRaceReportFromMenu(Session& session, QWidget* parent);
// The race report of one race on the listing printer. True when it went out.
bool PrintRaceReportOnListingPrinter(Session& session, qint32 idWedstrijd, QWidget* parent = nullptr);
// The race result list on the document printer, with the client's section when idKlant > 0.
bool PrintRaceResultListOnDocumentPrinter(Session& session, qint32 idWedstrijd, qint32 idKlant,
                                          QWidget* parent = nullptr);
// The individual results sheet of the pigeon on the listing printer.
bool PrintPigeonResultsOnListingPrinter(Session& session, qint32 idDuif, bool pedigreeOnly = false,
                                        QWidget* parent = nullptr);

}  // namespace avola

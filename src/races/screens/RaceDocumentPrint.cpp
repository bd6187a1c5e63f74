#include "races/screens/RaceDocumentPrint.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintRun.h"
#include "races/core/IndividualResults.h"
#include "races/core/RaceReport.h"
#include "races/core/RaceResultList.h"
#include "races/screens/RaceDialogs.h"

namespace avola {

namespace {

QString listingPrinterMissing()
{
    return Text(2015, "The listing printer is not available on the system !");
}

}  // namespace

void PrintRaceReportFromMenu(Session& session, QWidget* parent)
{
    if (!ChooseRace(session, parent)) return;
    PrintRaceReportOnListingPrinter(session, session.exchange().Value.toInt(), parent);
}

bool PrintRaceReportOnListingPrinter(Session& session, qint32 idWedstrijd, QWidget* parent)
{
    PrintRun run;
    run.printer = LogicalPrinter::Lijst;
    run.document = Text(4752, "the race report");
    run.documentName = QStringLiteral("Race report");
    run.missingPrinter = listingPrinterMissing();
    run.write = [&session, idWedstrijd](PrintSurface& s, int quality, QString& error) {
        return PrintRaceReport(s, session.db(), idWedstrijd, session.config(), quality, session.decimalSeparator(),
                               error);
    };
    return RunPrint(session, run, parent);
}

bool PrintRaceResultListOnDocumentPrinter(Session& session, qint32 idWedstrijd, qint32 idKlant, QWidget* parent)
{
    PrintRun run;
    run.printer = LogicalPrinter::Document;
    run.document = Text(4753, "the race result list");
    run.documentName = QStringLiteral("Race result list");
    run.missingPrinter = Text(2047, "The document printer [") + session.printer(LogicalPrinter::Document).DeviceName +
                         Text(2048, "] is not available on the system !");
    run.write = [&session, idWedstrijd, idKlant](PrintSurface& s, int quality, QString& error) {
        return PrintRaceResultList(s, session.db(), idWedstrijd, idKlant, quality, session.decimalSeparator(), error);
    };
    return RunPrint(session, run, parent);
}

PrintRun PigeonResultsRun(Session& session, qint32 idDuif, bool pedigreeOnly)
{
    PrintRun run;
    run.printer = LogicalPrinter::Lijst;
    run.document = Text(4754, "the results sheet");
    run.documentName = QStringLiteral("Race results");
    run.missingPrinter = listingPrinterMissing();
    run.write = [&session, idDuif, pedigreeOnly](PrintSurface& s, int quality, QString& error) {
        return PrintIndividualResults(s, session.db(), idDuif, pedigreeOnly, session.config(), quality,
                                      session.decimalSeparator(), error);
    };
    return run;
}

bool PrintPigeonResultsOnListingPrinter(Session& session, qint32 idDuif, bool pedigreeOnly, QWidget* parent)
{
    return RunPrint(session, PigeonResultsRun(session, idDuif, pedigreeOnly), parent);
}

}  // namespace avola

/*
 * Sends the pigeon register's print choice to the dossier, the pedigree or the results printing.
 * The index returned by the dialog picks the route, and the combined choice prints the results
 * only when the pedigree's print reports success.
 */
#include "app/shell/PrintRoutes.h"

#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/shell/PigeonDossier.h"
#include "pedigree/screens/PedigreePrint.h"
#include "printing/screens/PrintDialogs.h"
#include "races/screens/RaceDocumentPrint.h"

namespace avola {

void PrintPigeonChoice(Session& session, MainFrame& frame, qint32 idDuif)
{
    // Any index other than 0 to 3 prints nothing.
    switch (ChoosePigeonPrint(session, &frame, {true, true, true, true})) {
        case 0:
            PrintPigeonDossier(session, idDuif, &frame);
            break;
        case 1:
            PrintPedigree(session, idDuif, &frame);
            break;
        case 2:
            PrintPigeonResultsOnListingPrinter(session, idDuif, false, &frame);
            break;
        case 3:
            // The results follow the pedigree they belong with; a pedigree left unprinted takes them along.
            if (PrintPedigree(session, idDuif, &frame))
                PrintPigeonResultsOnListingPrinter(session, idDuif, false, &frame);
            break;
        default:
            break;
    }
}

}  // namespace avola

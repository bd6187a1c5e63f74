#include "app/shell/PrintRoutes.h"

#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "pedigree/screens/PedigreePrint.h"
#include "printing/screens/PrintDialogs.h"
#include "races/screens/RaceDocumentPrint.h"

namespace avola {

void PrintPigeonChoice(Session& session, MainFrame& frame, qint32 idDuif)
{
    // The complete dossier has no document of its own yet and stays disabled.
    switch (ChoosePigeonPrint(session, &frame, {false, true, true, true})) {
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

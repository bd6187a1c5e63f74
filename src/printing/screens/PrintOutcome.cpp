#include "printing/screens/PrintOutcome.h"

#include "app/screens/MessageBox.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/Printers.h"

namespace avola {

bool FinishPrint(PrintSurface& surface)
{
    if (!surface.endDocument()) {
        ShowMessage(surface.errorString(), MsgExclamation, ManagementTitle());
        return false;
    }
    const QString file = PrintedFile(surface);
    if (!file.isEmpty()) ShowMessage(SavedDocumentMessage(file), MsgInformation, ManagementTitle());
    return true;
}

}  // namespace avola

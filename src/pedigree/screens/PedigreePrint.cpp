#include "pedigree/screens/PedigreePrint.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "pedigree/core/PedigreeSheet.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintDialogs.h"
#include "printing/screens/PrintOutcome.h"

#include <QApplication>

namespace avola {

std::optional<bool> ChooseSheetHeader(Session& session, QWidget* parent)
{
    bool withHeader = true;
    if (!ChooseHeader(session, parent, withHeader)) return std::nullopt;
    return withHeader;
}

bool PrintPedigree(Session& session, qint32 idDuif, QWidget* parent)
{
    const PrinterSetting printer = session.printer(LogicalPrinter::Foto);
    if (ShowMessage(Text(1244, "Print pedigree on [") + printer.DeviceName + QStringLiteral("] ?"),
                    MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes)
        return false;
    const std::optional<bool> withHeader = ChooseSheetHeader(session, parent);
    if (!withHeader) return false;
    if (!SelectPrinter(session, printer.DeviceName)) {
        ShowMessage(
            Text(5230, "The picture printer [") + printer.DeviceName + Text(5231, "] is not available on the system !"),
            MsgExclamation, ManagementTitle());
        return false;
    }
    auto surface = OpenPrintTarget(session, Text(5232, "Pedigree"));
    if (!surface) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool drawn =
        PrintPedigreeSheet(*surface, session.db(), idDuif, session.config(), session.settings().PicturePath, true,
                           *withHeader, PrintQuality(printer), error);
    QApplication::restoreOverrideCursor();
    if (!drawn) {
        surface->abortDocument();
        ShowMessage(error, MsgExclamation, ManagementTitle());
        return false;
    }
    return FinishPrint(*surface);
}

}  // namespace avola

#include "printing/screens/PrintRun.h"

#include "app/screens/MessageBox.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintOutcome.h"
#include "printing/screens/PrintQuestion.h"
#include "printing/screens/frmPrintPreview.h"

#include <QApplication>

namespace avola {

namespace {

void tell(const QString& message)
{
    ShowMessage(message, MsgExclamation, ManagementTitle());
}

bool selectPrinter(Session& session, const PrintRun& run)
{
    if (SelectPrinter(session, session.printer(run.printer).DeviceName)) return true;
    tell(run.missingPrinter);
    return false;
}

bool printOnTarget(Session& session, const PrintRun& run)
{
    auto surface = OpenPrintTarget(session, run.documentName);
    if (!surface) {
        tell(run.missingPrinter);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool drawn = run.write(*surface, PrintQuality(session.printer(run.printer)), error);
    QApplication::restoreOverrideCursor();
    if (!drawn) {
        surface->abortDocument();
        tell(error);
        return false;
    }
    return FinishPrint(*surface);
}

}  // namespace

bool RunPrint(Session& session, const PrintRun& run, QWidget* parent)
{
    const QString device = session.printer(run.printer).DeviceName;
    const PrintAnswer answer = AskPrint(run.question.isEmpty() ? PrintQuestion(run.document, device) : run.question);
    if (answer == PrintAnswer::No) return false;
    if (run.prepare && !run.prepare()) return false;
    return answer == PrintAnswer::Preview ? PreviewDocument(session, run, parent) : PrintDocument(session, run, parent);
}

bool PrintDocument(Session& session, const PrintRun& run, QWidget*)
{
    return selectPrinter(session, run) && printOnTarget(session, run);
}

bool PreviewDocument(Session& session, const PrintRun& run, QWidget* parent)
{
    if (!selectPrinter(session, run)) return false;
    const PrinterSetting printer = session.printer(run.printer);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmPrintPreview preview(session, session.printTarget(), run.write, PrintQuality(printer), parent);
    QApplication::restoreOverrideCursor();
    if (!preview.drawn()) {
        tell(preview.error());
        return false;
    }
    preview.exec();
    if (!preview.printChosen()) return false;
    // The same writer once more, now onto the printer itself.
    return printOnTarget(session, run);
}

}  // namespace avola

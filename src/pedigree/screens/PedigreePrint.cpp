/*
 * Builds the print run for a pigeon's pedigree sheet on the picture printer and hands it to
 * RunPrint. The header choice sits in the run's prepare step, and its answer reaches the write
 * step through a shared flag. That way the writer, which may run once for a preview and once for
 * paper, uses the one choice made.
 */
#include "pedigree/screens/PedigreePrint.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "pedigree/core/PedigreeSheet.h"
#include "printing/core/PrinterSettings.h"
#include "printing/screens/PrintDialogs.h"

#include <memory>

namespace avola {

std::optional<bool> ChooseSheetHeader(Session& session, QWidget* parent)
{
    // The header is on unless chosen otherwise. A false return from ChooseHeader is the cancel and
    // gives nothing.
    bool withHeader = true;
    if (!ChooseHeader(session, parent, withHeader)) return std::nullopt;
    return withHeader;
}

PrintRun PedigreeRun(Session& session, qint32 idDuif, QWidget* parent)
{
    PrintRun run;
    run.printer = LogicalPrinter::Foto;
    const PrinterSetting printer = session.printer(LogicalPrinter::Foto);
    run.question = Text(1244, "Print pedigree on [") + printer.DeviceName + QStringLiteral("] ?");
    run.documentName = Text(5232, "Pedigree");
    run.missingPrinter =
        Text(5230, "The picture printer [") + printer.DeviceName + Text(5231, "] is not available on the system !");
    // The header is chosen once, after the question; the writer may run twice (preview, paper).
    auto withHeader = std::make_shared<bool>(true);
    // Returns false when the header choice is cancelled. The flag keeps its last value in that
    // case.
    run.prepare = [&session, parent, withHeader] {
        const std::optional<bool> chosen = ChooseSheetHeader(session, parent);
        if (chosen) *withHeader = *chosen;
        return chosen.has_value();
    };
    // The session is captured by reference, so the run must not outlive it. The true argument asks
    // for the sheet with pictures.
    run.write = [&session, idDuif, withHeader](PrintSurface& s, int quality, QString& error) {
        return PrintPedigreeSheet(s, session.db(), idDuif, session.config(), session.settings().PicturePath, true,
                                  *withHeader, quality, error);
    };
    return run;
}

bool PrintPedigree(Session& session, qint32 idDuif, QWidget* parent)
{
    return RunPrint(session, PedigreeRun(session, idDuif, parent), parent);
}

}  // namespace avola

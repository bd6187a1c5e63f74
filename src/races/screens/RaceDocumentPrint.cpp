/*
 * Race documents printed through one shared path. Each public function names a logical printer, a
 * document name and the message for a missing printer. It also supplies a writer lambda that calls
 * its report routine with the session's database, the print quality and the decimal separator.
 * PrintDocumentOn selects the printer, opens the target and runs the writer under a wait cursor.
 * It then either aborts with the writer's error or finishes the print. PrintRaceReportFromMenu
 * first lets the user pick a race, then prints that race's report.
 */
#include "races/screens/RaceDocumentPrint.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintOutcome.h"
#include "races/core/IndividualResults.h"
#include "races/core/RaceReport.h"
#include "races/core/RaceResultList.h"
#include "races/screens/RaceDialogs.h"

#include <QApplication>
#include <functional>

namespace avola {

namespace {

// The parent is ignored; the message is shown under the management title.
void refuse(const QString& message, QWidget*)
{
    ShowMessage(message, MsgExclamation, ManagementTitle());
}

QString listingPrinterMissing()
{
    return Text(2015, "The listing printer is not available on the system !");
}

}  // namespace

// One document on a logical printer: the printer is selected (or its message shown), the
// writer draws, and a writer that has nothing to print says why instead of sending a blank job.
bool PrintDocumentOn(Session& session, LogicalPrinter which, const QString& documentName, const QString& missing,
                     const std::function<bool(PrintSurface&, int quality, QString& error)>& write, QWidget* parent)
{
    const PrinterSetting printer = session.printer(which);
    // A printer that cannot be selected and a target that cannot be opened give the same
    // missing-printer message and a false result.
    if (!SelectPrinter(session, printer.DeviceName)) {
        refuse(missing, parent);
        return false;
    }
    auto surface = OpenPrintTarget(session, documentName);
    if (!surface) {
        refuse(missing, parent);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // The quality is derived from the printer's setting. A writer that returns false must fill
    // error, which is shown after the document is aborted, so no partial or blank job is sent.
    const bool drawn = write(*surface, PrintQuality(printer), error);
    QApplication::restoreOverrideCursor();
    if (!drawn) {
        surface->abortDocument();
        refuse(error, parent);
        return false;
    }
    // The caller's result is whatever FinishPrint reports.
    return FinishPrint(*surface);
}

void PrintRaceReportFromMenu(Session& session, QWidget* parent)
{
    // When the picker is cancelled nothing is printed. Otherwise Exchange.Value holds the chosen
    // race id.
    if (!ChooseRace(session, parent)) return;
    PrintRaceReportOnListingPrinter(session, session.exchange().Value.toInt(), parent);
}

bool PrintRaceReportOnListingPrinter(Session& session, qint32 idWedstrijd, QWidget* parent)
{
    // The lambda captures by reference, and it is only called inside PrintDocumentOn, before this
    // function returns.
    return PrintDocumentOn(
        session, LogicalPrinter::Lijst, QStringLiteral("Race report"), listingPrinterMissing(),
        [&](PrintSurface& s, int quality, QString& error) {
            return PrintRaceReport(s, session.db(), idWedstrijd, session.config(), quality, session.decimalSeparator(),
                                   error);
        },
        parent);
}

bool PrintRaceResultListOnDocumentPrinter(Session& session, qint32 idWedstrijd, qint32 idKlant, QWidget* parent)
{
    // The message names the document printer's device, as "The document printer [" + name + "] is
    // not available on the system !".
    const QString missing = Text(2047, "The document printer [") +
                            session.printer(LogicalPrinter::Document).DeviceName +
                            Text(2048, "] is not available on the system !");
    return PrintDocumentOn(
        session, LogicalPrinter::Document, QStringLiteral("Race result list"), missing,
        [&](PrintSurface& s, int quality, QString& error) {
            return PrintRaceResultList(s, session.db(), idWedstrijd, idKlant, quality, session.decimalSeparator(),
                                       error);
        },
        parent);
}

bool PrintPigeonResultsOnListingPrinter(Session& session, qint32 idDuif, bool pedigreeOnly, QWidget* parent)
{
    // pedigreeOnly is passed unchanged to PrintIndividualResults on the listing printer.
    return PrintDocumentOn(
        session, LogicalPrinter::Lijst, QStringLiteral("Race results"), listingPrinterMissing(),
        [&](PrintSurface& s, int quality, QString& error) {
            return PrintIndividualResults(s, session.db(), idDuif, pedigreeOnly, session.config(), quality,
                                          session.decimalSeparator(), error);
        },
        parent);
}

}  // namespace avola

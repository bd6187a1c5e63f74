// The printers of this machine: the CUPS queues, and our own "Avola PDF" printer that is always
// there and writes each document as a PDF file into a folder, so that a centre without a
// printer (and every test) can print. A print run selects one by its device name, then opens
// a surface on it.
#pragma once

#include "printing/core/PrintSurface.h"

#include <QStringList>
#include <memory>

namespace avola {

class Session;

// The device name of the PDF printer. CUPS queue names cannot hold a space, so it never
// collides with a queue (such as cups-pdf's "PDF").
inline constexpr char kAvolaPdfPrinter[] = "Avola PDF";

// The device names of the installed printers, in the order the system lists them, then "Avola PDF".
QStringList InstalledPrinters();

// Makes every installed printer whose device name equals deviceName exactly (letter case
// counts) the print target. False when none matched; the target is then unchanged.
// "(No Printer)" never matches.
bool SelectPrinter(Session& session, const QString& deviceName);
// The same rule over a given list of installed printers.
bool SelectPrinter(const QStringList& installed, const QString& deviceName, QString& target);

// The folder the PDF printer writes into: setting "Printers"/"PdfFolder", by default the
// folder "Documents" in the data folder.
QString PdfFolder();

// A surface on the print target chosen by SelectPrinter, for one document; null when no
// printer was selected. On the PDF printer the file is "<document name> <date time>.pdf" in
// PdfFolder(); after endDocument(), PrintedFile() tells where it went.
std::unique_ptr<PrintSurface> OpenPrintTarget(Session& session, const QString& documentName);

// The PDF file a surface wrote (empty for a printer, or when nothing was printed).
QString PrintedFile(const PrintSurface& surface);

// What the screens tell the user after the PDF printer wrote a document.
QString SavedDocumentMessage(const QString& path);

}  // namespace avola

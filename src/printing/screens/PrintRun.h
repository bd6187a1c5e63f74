// One print run from a screen, the same for every document: the print question naming the
// printer, with "Preview" beside Yes and No; the printer selected (or why not told); the
// document's writer drawing onto the printer, or onto Qt's print preview first, from where it
// can still be printed. The writer is the only thing that knows the document, so the preview
// and the paper always show the same pages.
#pragma once

#include "app/core/Session.h"

#include <QString>
#include <functional>

class QWidget;

namespace avola {

class PrintSurface;

// Draws the document on the surface in the print quality given. False with a message, and
// nothing drawn, when there is nothing to print (an empty race, an unknown pigeon).
using DocumentWriter = std::function<bool(PrintSurface& surface, int printQuality, QString& error)>;

struct PrintRun {
    LogicalPrinter printer = LogicalPrinter::Lijst;
    // The whole question; empty asks "Print <document> on [<device>] ?".
    QString question;
    QString document;        // as the user knows it, translated ("the race report")
    QString documentName;    // the print job's name, and the PDF printer's file name
    QString missingPrinter;  // told when the printer cannot be selected
    // Runs after Yes or Preview, before anything is drawn (the pedigree's header choice);
    // false cancels the run without a message.
    std::function<bool()> prepare = {};
    DocumentWriter write;
};

// Asks the question and prints, previews or does nothing as answered. True when the document
// went to the printer (from the question or from the preview).
bool RunPrint(Session& session, const PrintRun& run, QWidget* parent);

// The run after Yes: selects the printer and prints. True when the document went out.
bool PrintDocument(Session& session, const PrintRun& run, QWidget* parent);

// The run after Preview: selects the printer (its page is the preview's page), shows the pages
// and prints them when the user asks. True when the document went out from the preview.
bool PreviewDocument(Session& session, const PrintRun& run, QWidget* parent);

}  // namespace avola

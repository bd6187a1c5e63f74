// The three logical printers (picture, listing, document) as the settings store keeps them per
// machine, and the print-quality values their resolution setting stands for.
#pragma once

#include "app/core/Session.h"

#include <QString>

namespace avola {

// "(No Printer)" in the current language: the device name of a logical printer never assigned.
QString NoPrinterName();
// Whether a device name is "(No Printer)" in any of the four languages: a settings file
// written under another language may hold it, and it never names a device.
bool IsNoPrinterName(const QString& deviceName);

// The settings keys of a logical printer: "Foto", "Lijst" or "Document".
QString PrinterKey(LogicalPrinter printer);

// Reads the twelve "Printers" keys into the session's three records, Foto, Lijst, Document:
// device name ("(No Printer)" when absent), copies (1), resolution (0), colour (True for
// Foto, False for the others). Run at start, after the configuration saves the printers and
// after a change of language.
void LoadPrinterSettings(Session& session);

// The printer's print quality for a resolution index: 0 high (-4), 1 medium (-3), 2 low (-2),
// 3 draft (-1). Another index gives 0: the printer keeps its own quality.
int PrintQuality(int resolutionIndex);
inline int PrintQuality(const PrinterSetting& printer)
{
    return PrintQuality(printer.Resolution);
}

// The colour mode the picture print asks for: 2 colour, 1 monochrome.
inline int ColourMode(const PrinterSetting& printer)
{
    return printer.Colour ? 2 : 1;
}

}  // namespace avola

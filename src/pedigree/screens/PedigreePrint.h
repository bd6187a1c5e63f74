// Printing a pigeon's pedigree sheet from a screen: the question naming the picture printer,
// the header choice, the printer, the sheet and the outcome. The pedigree editor's Print and
// the pigeon register's print choice both run this.
#pragma once

#include "printing/screens/PrintRun.h"

#include <QtGlobal>
#include <optional>

class QWidget;

namespace avola {

class Session;

// The header choice before a sheet is printed: true with the centre's header ("Header [F1]"),
// false without, nothing when cancelled.
std::optional<bool> ChooseSheetHeader(Session& session, QWidget* parent);

// The pedigree sheet of the pigeon as a print run on the picture printer: its own question,
// the header choice after it, the sheet as stored with pictures.
PrintRun PedigreeRun(Session& session, qint32 idDuif, QWidget* parent);

// Asks "Print pedigree on [printer] ?" (or to preview it), then the header choice, selects the picture printer
// (a printer that cannot be selected is reported) and prints the sheet of the pigeon as it is
// stored, with pictures. True when a sheet went out.
bool PrintPedigree(Session& session, qint32 idDuif, QWidget* parent);

}  // namespace avola

// Where the print choices lead across the areas: the pigeon register's print choice reaches
// the pedigree sheet and the results sheet, which live in two different areas.
#pragma once

#include <QtGlobal>

namespace avola {

class Session;
class MainFrame;

// frmPrintDuiven for the pigeon and what its choice prints: the complete dossier, the pedigree
// sheet, the individual results sheet, or both sheets one after the other.
void PrintPigeonChoice(Session& session, MainFrame& frame, qint32 idDuif);

}  // namespace avola

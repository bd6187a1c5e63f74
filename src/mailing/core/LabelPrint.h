// Address labels on a sheet: the client's name, street, town, province and country at the
// corner of each label, for a whole list (continuing over as many sheets as it takes, from any
// start position) or a sheet full of one client's labels.
#pragma once

#include "mailing/core/LabelSheet.h"
#include "mailing/core/MailingStore.h"

#include <QStringList>
#include <QVector>

namespace avola {

class Database;
class PrintSurface;

namespace labelprint {
inline constexpr char FontName[] = "Tahoma";
inline constexpr double FontSize = 11;
inline constexpr double LineStep = 4.5;  // between two lines of a label
inline constexpr int PrintQualityHigh = -4;
}  // namespace labelprint

// The lines of one label: name, street, postcode and town, the province when there is one,
// and the country.
QStringList LabelLines(const LabelAddress& client);

// One label at a position of the current sheet; each line is cut to the label's width so that
// nothing runs onto the next label.
void PrintLabel(PrintSurface& s, const LabelSheet& sheet, const LabelAddress& client, int position);

// Every client once per copy, in list order, from the start position on; a sheet that is full
// goes on on the next page from position 0, and each copy goes on where the last one ended.
void PrintLabels(PrintSurface& s, const LabelSheet& sheet, const QVector<LabelAddress>& clients, int start, int copies);

// The client's label on every position of each sheet from the start position on, one sheet a page.
void PrintLabelPage(PrintSurface& s, const LabelSheet& sheet, const LabelAddress& client, int start, int sheets);

// The message refusing a start position beyond the sheet's last one.
QString InvalidStartMessage(const LabelSheet& sheet);

// The label list of the database as "avola report labels" prints it: the clients on the list
// (passing the filter) on the format's sheets as this machine keeps them, copies times, from the
// start position on. False with the message when the format, start or copies are out of range
// or nobody is on the list.
bool PrintLabelList(PrintSurface& s, Database& db, int format, int start, int copies, const LabelFilter& filter,
                    QString& error);

}  // namespace avola

// The receipt an owner takes home when pigeons are registered at the centre: the owner's
// address in a box, the pigeons with sex, colour, date of birth and the races each is entered
// for, titled in the three languages of the centre's customers, with page numbers.
#pragma once

#include "pigeons/core/OwnerPigeonsStore.h"

#include <QDate>

namespace avola {

class PrintSurface;

// Where the receipt's parts sit, in millimetres from the top-left corner of the page.
namespace ownerreceipt {
inline constexpr double LeftX = 15;
inline constexpr double TitleY[] = {15, 22, 29};
inline constexpr double BoxTop = 47;
inline constexpr double BoxBottom = 70;
inline constexpr double BoxRightMargin = 10;  // the box and the rule end this far from the right edge
inline constexpr double DateRightMargin = 12;
inline constexpr double DateY = 49;
inline constexpr double OwnerX = 17;
inline constexpr double OwnerY[] = {49, 54, 59, 64};  // name, address, town, country
inline constexpr double HeadsY = 72;
inline constexpr double RuleY = 77;
inline constexpr double FirstRowY = 79;
inline constexpr double RowStep = 4.5;
inline constexpr double BottomSpace = 20;               // a new page starts once a row passes this far from the bottom
inline constexpr double FooterY = 10;                   // above the bottom edge
inline constexpr double LegendY = 14.5;                 // above the bottom edge
inline constexpr double ColumnX[] = {15, 50, 80, 120};  // badge, sex, colour, birth
inline constexpr double BetX[] = {152, 160, 168, 176, 184};  // centred
inline constexpr int BetBits[] = {1, 2, 4, 8, 128};          // speed, small fond, fond, large fond, Avola
inline constexpr char16_t CheckMark = 214;                   // in the Symbol font
}  // namespace ownerreceipt

// Draws the receipt: portrait, highest print quality, Tahoma.
void PrintOwnerReceipt(PrintSurface& s, const OwnerBlock& owner, const QVector<OwnerPigeon>& pigeons,
                       const QDate& today = QDate::currentDate());

// The same for a client read from the database; false with a message when there is no such client.
bool PrintOwnerReceipt(PrintSurface& s, Database& db, qint32 idKlant, QString& error);

}  // namespace avola

// The printed housing list: the active pigeons of one facility, with a page header naming the
// facility and a footer with the page number and today's date on every page.
#pragma once

#include "pigeons/core/HousingStore.h"

namespace avola {

class PrintSurface;

// Where the list's parts sit, in millimetres from the top-left corner of the page.
namespace housinglist {
inline constexpr double RightMargin = 10;  // titles, the date and the lines end here
inline constexpr double TitleY = 10;
inline constexpr double FacilityY = 16;
inline constexpr double HeadsY = 35;
inline constexpr double HeadRuleY = 40;
inline constexpr double FirstRowY = 42;
inline constexpr double RowStep = 4;
inline constexpr double BottomSpace = 20;  // a new page starts once a row passes this far from the bottom
inline constexpr double FooterY = 10;      // above the bottom edge
inline constexpr double FooterRuleY = 11;  // above the bottom edge
inline constexpr double ColourWidth = 48;
inline constexpr double HeadX[] = {15, 53, 63, 75, 125};  // Badge, Sexe, Status, Color, Owner
inline constexpr double RowX[] = {15, 55, 65, 75, 125};
}  // namespace housinglist

// Draws the list of the facility's pigeons: portrait, Tahoma throughout, in the print quality
// given (0 leaves the printer's own).
void PrintHousingList(PrintSurface& s, const Housing& facility, const QVector<HousedPigeon>& pigeons,
                      int printQuality = 0);

// The same for a facility read from the database; false with a message when there is none.
bool PrintHousingList(PrintSurface& s, Database& db, qint32 idHok, int printQuality, QString& error);

}  // namespace avola

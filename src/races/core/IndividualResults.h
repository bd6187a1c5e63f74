// The individual results sheet: every ranked result of one pigeon under the centre's
// letterhead, in date order, on the listing printer.
#pragma once

#include "races/core/RaceDocumentStore.h"

namespace avola {

class PrintSurface;
struct ConfigRecord;

namespace resultsheet {
inline constexpr double RightMargin = 15;
inline constexpr double LetterheadX = 11, LetterheadY = 10, LetterheadStep = 4, LowerAddressGap = 12;
inline constexpr double TitleY = 10, BadgeY = 20, NameY = 28;
inline constexpr double HeadsY = 45, HeadRuleY = 50, FirstRowY = 52, RowStep = 4;
inline constexpr double BottomSpace = 20;
inline constexpr double PageY = 10, FooterRuleY = 12;  // above the bottom edge
inline constexpr double LocationWidth = 40;
// Date, Race Location (left-aligned), Place, #Pigeons, Reg, Cat, Mrq, Speed (right-aligned);
// the coefficient ends at the right margin.
inline constexpr double ColumnX[] = {10, 30, 90, 110, 120, 130, 140, 160};
}  // namespace resultsheet

// The centre's letterhead at the top left of the page: the company name (when there is one),
// the contact and the first two address lines 4 mm apart, then the other address lines that
// are filled, from 12 mm below the contact. Nothing when print is false.
void PrintLetterhead(PrintSurface& s, const ConfigRecord& config, bool print);

// Draws the sheet: portrait, Tahoma, the letterhead on the first page only.
void PrintIndividualResults(PrintSurface& s, const ResultsPigeon& pigeon, const QVector<PigeonResult>& results,
                            const ConfigRecord& config, int printQuality, QChar decimalSeparator);

// The same for a pigeon read from the database. False with a message, nothing drawn, when the
// pigeon does not exist or has no ranked result (with pedigreeOnly: none marked for the pedigree).
bool PrintIndividualResults(PrintSurface& s, Database& db, qint32 idDuif, bool pedigreeOnly, const ConfigRecord& config,
                            int printQuality, QChar decimalSeparator, QString& error);

}  // namespace avola

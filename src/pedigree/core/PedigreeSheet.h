// The printed pedigree sheet: one A4 page with the pigeon and its four generations of ancestors
// as a tree of coloured boxes joined by brackets, each ancestor with its badge and the lines of
// its ancestor text, the pictures of the pigeon and its parents, the pigeon's bottom text and,
// on request, the centre's address block. The layout is fixed in millimetres.
#pragma once

#include "data/core/Database.h"
#include "pedigree/core/AncestorTexts.h"
#include "pedigree/core/AncestryModel.h"
#include "pedigree/core/PedigreeColours.h"

#include <optional>

namespace avola {

class PrintSurface;

// Where the sheet's parts sit, in millimetres from the top-left corner of the page; the
// per-generation tables are indexed by generation 1-4, the per-slot ones by slot 0-29.
namespace pedigreesheet {
inline constexpr double TitleY = 15;
inline constexpr double BoxWidth = 40;
inline constexpr double BoxLeft[5] = {0, 10, 56, 101, 146};
inline constexpr double BoxHeight[5] = {0, 40, 36, 16, 7};
inline constexpr double BoxTop[30] = {80, 170, 62, 102, 152, 192, 62,  82,  102, 122, 152, 172, 192, 212, 62,
                                      71, 82,  91, 102, 111, 122, 131, 152, 161, 172, 181, 192, 201, 212, 221};
inline constexpr int BoxLineWidth = 3;  // printer pixels
// The bracket from a box to its parents: the stroke out of the box, then 3 mm into each parent.
inline constexpr double BracketOut[5] = {0, 3, 2, 2, 0};
inline constexpr double BracketIn = 3;
// Sex symbols: centres and size factor.
inline constexpr double SymbolX[5] = {0, 11, 58, 103, 148};
inline constexpr double SymbolScale[5] = {0, 1, 1, 1, 0.8};
inline constexpr double SymbolY[30] = {76, 165, 65, 104, 155, 194, 65,  84,  105, 124, 155, 174, 195, 214, 64,
                                       73, 84,  93, 104, 113, 124, 133, 154, 163, 174, 183, 194, 203, 214, 223};
// The ancestors' texts, centred on TextX: the badge line, then the text lines.
inline constexpr double TextX[5] = {0, 30, 76, 121, 165};
inline constexpr double BadgeY[30] = {74,    164,   63,    103,   153,   193,   63,    83,    103,   123,
                                      153,   173,   193,   213,   62.5,  71.5,  82.5,  91.5,  102.5, 111.5,
                                      122.5, 131.5, 152.5, 161.5, 172.5, 181.5, 192.5, 201.5, 212.5, 221.5};
inline constexpr double BadgeSize[5] = {0, 11, 8, 8, 8};  // Arial, bold
inline constexpr int TextLines[5] = {0, 8, 8, 3, 1};
inline constexpr double TextSize[5] = {0, 8, 7, 7, 7};  // Arial
inline constexpr double TextBelowBadge[5] = {0, 0, 4, 4, 3};
inline constexpr double ParentTextY[2] = {122, 213};  // below the parents' picture boxes
inline constexpr double LineStep = 3.5;
// The pigeon itself, centred on the page.
inline constexpr double PigeonBadgeY = 20, PigeonSexY = 25, PigeonColourY = 30;
inline constexpr double PigeonTextY = 34, PigeonTextStep = 4;
inline constexpr int PigeonTextLines = 5;
// Pictures.
inline constexpr double PictureSize = 39.8;
inline constexpr double PigeonPictureFromRight = 49.9;
inline constexpr double PictureTop = 10.1;
inline constexpr double ParentPictureX = 10.1;
inline constexpr double ParentPictureY[2] = {80.1, 170.1};
// The frame of the bottom text (right and bottom measured from the page's edges).
inline constexpr int BottomTop = 240, BottomLeft = 15, BottomRightFromEdge = 55, BottomFromEdge = 10;
}  // namespace pedigreesheet

// One badge on the sheet: the badge, its ancestor text and its picture (a file that exists).
struct SheetEntry {
    Badge badge;
    AncestorTextLines lines;
    QString picture;  // full path, or empty
};

// Everything one sheet prints.
struct PedigreeSheet {
    SheetEntry pigeon;
    QString sexName, colourName;
    QString bottomText;
    std::array<SheetEntry, kSlotCount> ancestors;
};

// Reads the sheet of a pigeon: its badge, sex and colour names, texts, bottom text, the thirty
// ancestors and their texts, and the pictures of the pigeon and its parents from the picture
// folder (matched on the whole badge; a blank badge has none). Nothing when there is no pigeon.
std::optional<PedigreeSheet> LoadPedigreeSheet(Database& db, qint32 idDuif, const QString& pictureFolder);

// Draws the sheet on a new document: portrait, in the print quality given (0 leaves the
// printer's own), in the colours given.
void PrintPedigreeSheet(PrintSurface& s, const PedigreeSheet& sheet, const PedigreeColourValues& colours,
                        const ConfigRecord& config, bool withPictures, bool withAddress, int printQuality);

// The same for a pigeon read from the database; false with a message when there is none.
bool PrintPedigreeSheet(PrintSurface& s, Database& db, qint32 idDuif, const ConfigRecord& config,
                        const QString& pictureFolder, bool withPictures, bool withAddress, int printQuality,
                        QString& error);

}  // namespace avola

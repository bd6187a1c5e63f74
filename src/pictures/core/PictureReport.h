// The picture of a pigeon printed on an A4 page: the centre's letterhead, the picture as a
// large square, and beneath it the badge, the sex and the colour.
#pragma once

#include "pictures/core/PictureStore.h"

namespace avola {

class PrintSurface;
struct ConfigRecord;

namespace picturepage {
inline constexpr double PictureX = 15;
inline constexpr double PictureY = 70;
inline constexpr double SideMargin = 65;  // the square is the page width less this
inline constexpr double BadgeBelow = 15;  // the texts' y: the page width plus these
inline constexpr double SexBelow = 22;
inline constexpr double ColourBelow = 29;
inline constexpr double FontSize = 14;
}  // namespace picturepage

// The badge line under the picture: country, two spaces, year "-" badge number.
QString PictureBadgeLine(const Badge& badge);

// Draws the page: portrait, in the print quality and colour mode given. pigeon may be null
// (a badge the register does not hold): then only the badge is printed. False (and nothing
// drawn) when the picture file cannot be read.
bool PrintPicturePage(PrintSurface& s, const ConfigRecord& config, const QString& pictureFile, const Badge& badge,
                      const PicturePigeon* pigeon, int printQuality = 0, int colourMode = 0);

// The same for a registered pigeon, by its key; false with a message when it has no picture.
bool PrintPigeonPicture(PrintSurface& s, Database& db, const ConfigRecord& config, const QString& pictureFolder,
                        qint32 idDuif, int printQuality, int colourMode, QString& error);

}  // namespace avola

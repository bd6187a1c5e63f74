/*
 * Prints one pigeon's picture on a page. PrintPigeonPicture looks up the pigeon and its picture
 * row by the pigeon's key, turns the stored file name into a path inside the picture folder, and
 * passes it to PrintPicturePage. PrintPicturePage checks that the file can be read before it sets
 * up the surface, then draws the letterhead, the square picture and the text lines beneath it.
 * Each way of failing fills error with its own message.
 */
#include "pictures/core/PictureReport.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

#include <QDir>
#include <QImageReader>

namespace avola {

using namespace picturepage;

QString PictureBadgeLine(const Badge& badge)
{
    // Example: land "BE", jaar "21", ring "1234567" give "BE  21-1234567".
    return badge.land + QStringLiteral("  ") + badge.jaar + QLatin1Char('-') + badge.ring;
}

bool PrintPicturePage(PrintSurface& s, const ConfigRecord& config, const QString& pictureFile, const Badge& badge,
                      const PicturePigeon* pigeon, int printQuality, int colourMode)
{
    QImageReader reader(pictureFile);
    // Checked before anything is set on the surface, so a false result leaves the surface
    // untouched; an empty path (a stored name that would lead outside the folder) also fails here.
    if (pictureFile.isEmpty() || !reader.canRead()) return false;
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    s.setColourMode(colourMode);
    PrintAddressBlock(s, config, true);
    const double w = s.scaleWidth();
    // The square's side is the scaled width less SideMargin, and the text lines sit at that width
    // plus their offsets; a width of 210 would give a 145 square and the badge line at y 225.
    const double side = w - SideMargin;
    if (!s.picture(pictureFile, PictureX, PictureY, side, side)) return false;
    const QString font = QStringLiteral("Eurostile");
    PrintText(s, w / 2, w + BadgeBelow, PictureBadgeLine(badge), false, true, false, FontSize, font, 2, false);
    if (pigeon) {
        PrintText(s, w / 2, w + SexBelow, pigeon->Geslacht, false, true, false, FontSize, font, 2, false);
        PrintText(s, w / 2, w + ColourBelow, pigeon->Kleur, false, true, false, FontSize, font, 2, false);
    }
    return true;
}

bool PrintPigeonPicture(PrintSurface& s, Database& db, const ConfigRecord& config, const QString& pictureFolder,
                        qint32 idDuif, int printQuality, int colourMode, QString& error)
{
    PictureStore store(db);
    std::optional<PicturePigeon> pigeon;
    const auto row = store.forPigeon(idDuif, &pigeon);
    // No Duiven row with this key: forPigeon then leaves the pigeon empty and returns no row.
    if (!pigeon) {
        error = Text(4135, "There is no pigeon with the key %1.").arg(idDuif);
        return false;
    }
    // The pigeon exists, but no Foto row has its badge, or the row has no file attached.
    if (!row || row->FotoFile.isEmpty()) {
        error = Text(4136, "The pigeon %1 has no picture.").arg(ComposeRingcompleet(pigeon->badge));
        return false;
    }
    const QString file = PictureFilePath(pictureFolder, row->FotoFile);
    if (!PrintPicturePage(s, config, file, row->badge, &*pigeon, printQuality, colourMode)) {
        // The path is empty when the stored name is not a plain file name, so the stored name is
        // shown instead.
        error = Text(4137, "The picture file cannot be read:") + QLatin1Char(' ') +
                QDir::toNativeSeparators(file.isEmpty() ? row->FotoFile : file);
        return false;
    }
    return true;
}

}  // namespace avola

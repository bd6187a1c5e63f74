/*
 * Loads a pigeon's sheet and draws it on a PrintSurface. LoadPedigreeSheet gathers the pedigree
 * header, the thirty ancestors, their ancestor texts and the picture files into a PedigreeSheet.
 * The drawing overload prints the optional address block, then the frame of title, boxes, brackets
 * and sex symbols, then the bottom text, pictures and texts. Because most boxes are filled solid,
 * texts come after the frame. The database overload loads the sheet and prints it with the
 * effective colours, or reports a message.
 */
#include "pedigree/core/PedigreeSheet.h"

#include "app/core/Texts.h"
#include "pedigree/core/AncestryStore.h"
#include "pigeons/core/PigeonStore.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

#include <QDir>
#include <QFileInfo>

namespace avola {

namespace {

using namespace pedigreesheet;

const QString kArial = QStringLiteral("Arial");
const QString kTahoma = QStringLiteral("Tahoma");

int generationOf(int slot)
{
    return SlotInfo(slot).generation;
}

double boxMid(int slot)
{
    // Example: a generation-1 box with top 80 and height 40 has its middle at 80 + 40 / 2 = 100.
    return BoxTop[slot] + BoxHeight[generationOf(slot)] / 2;
}

void centred(PrintSurface& s, double x, double y, const QString& text, bool bold, double size, const QString& font)
{
    PrintText(s, x, y, text, false, bold, false, size, font, 2, false);
}

// The picture registered for the badge, when its file is there.
QString pictureOf(Database& db, const Badge& badge, const QString& folder)
{
    // Each failure yields an empty string, so callers test isEmpty for "no picture": a blank
    // badge, no registered file name, or a file missing from the folder.
    if (IsBlank(badge)) return QString();
    const QString file = PictureFileName(db, Stored(badge));
    if (file.trimmed().isEmpty()) return QString();
    const QString path = QDir(folder).filePath(file);
    return QFileInfo(path).isFile() ? path : QString();
}

SheetEntry entryOf(Database& db, const Badge& badge)
{
    SheetEntry e;
    e.badge = badge;
    // With no stored ancestor text the lines stay empty, and ancestorTexts prints none of them.
    if (const auto text = LoadAncestorText(db, badge)) e.lines = text->lines;
    return e;
}

void box(PrintSurface& s, int slot, const PedigreeColourValues& colours)
{
    const int g = generationOf(slot);
    const bool male = SlotInfo(slot).isMale();
    // The parents' boxes frame their pictures, so they stay open.
    s.setFillStyle(g == 1 ? FillTransparent : FillSolid);
    // The fill and the line colour are both chosen by the slot's sex.
    s.setFillColour(ColourFromBgr(colours[male ? MaleFill : FemaleFill]));
    s.box(BoxLeft[g], BoxTop[slot], BoxLeft[g] + BoxWidth, BoxTop[slot] + BoxHeight[g],
          ColourFromBgr(colours[male ? MaleLine : FemaleLine]));
}

// From the middle of a box's right edge out, up and down to the middle of its parents' boxes,
// and into each of them.
void bracket(PrintSurface& s, int slot)
{
    const int g = generationOf(slot);
    const double right = BoxLeft[g] + BoxWidth;
    // Generation 1: the right edge is at 50, the vertical runs at 53, and the stubs end at 56, the
    // left edge of the generation-2 boxes. The same holds for 96 to 98 to 101 and 141 to 143 to
    // 146.
    const double x = right + BracketOut[g];
    const double father = boxMid(FatherSlot(slot)), mother = boxMid(MotherSlot(slot));
    s.line(right, boxMid(slot), x, boxMid(slot));
    s.line(x, father, x, mother);
    s.line(x, father, x + BracketIn, father);
    s.line(x, mother, x + BracketIn, mother);
}

void sexSymbol(PrintSurface& s, double cx, double cy, double k, bool male)
{
    // Everything scales with k: the line width, a circle of radius 1.2k, then a 1.8k arrow to the
    // upper right with two k-long barbs, or a 3k stem down crossed at 2k.
    s.setLineWidth(qRound(6 * k));
    s.setFillStyle(FillTransparent);
    s.circle(cx, cy, 1.2 * k);
    if (male) {
        const double ex = cx + 1.8 * k, ey = cy - 1.8 * k;
        s.line(cx, cy, ex, ey);
        s.line(ex, ey, ex - k, ey);
        s.line(ex, ey, ex, ey + k);
    } else {
        s.line(cx, cy, cx, cy + 3 * k);
        s.line(cx - 0.7 * k, cy + 2 * k, cx + 0.7 * k, cy + 2 * k);
    }
}

void frame(PrintSurface& s, const PedigreeColourValues& colours)
{
    PrintText(s, s.scaleWidth() / 2, TitleY, Text(1168, "PEDIGREE"), false, false, false, 12, kArial, 2, false);
    s.setLineWidth(BoxLineWidth);
    for (int slot = 0; slot < kSlotCount; ++slot) box(s, slot, colours);
    s.setFillStyle(FillTransparent);
    // Only slots 0 to 13 get brackets, since slots 14 to 29 have no parent boxes on the sheet.
    for (int slot = 0; slot < 14; ++slot) bracket(s, slot);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int g = generationOf(slot);
        sexSymbol(s, SymbolX[g], SymbolY[slot], SymbolScale[g], SlotInfo(slot).isMale());
    }
    // sexSymbol changes the line width per generation, so it is put back to 1 for the texts and
    // pictures that follow.
    s.setLineWidth(1);
    s.setFillStyle(FillTransparent);
}

void ancestorTexts(PrintSurface& s, int slot, const SheetEntry& a)
{
    const int g = generationOf(slot);
    centred(s, TextX[g], BadgeY[slot], SheetBadgeText(a.badge), true, BadgeSize[g], kArial);
    // The parents' text starts below their picture frame; the others start just under the badge.
    // Example: a generation-2 badge at 63 puts its lines at 67, 70.5, 74 and so on.
    const double first = g == 1 ? ParentTextY[slot] : BadgeY[slot] + TextBelowBadge[g];
    // At most 8, 8, 3 or 1 lines print for generations 1 to 4; further lines are left out.
    for (int i = 0; i < TextLines[g]; ++i)
        if (!a.lines[size_t(i)].isEmpty())
            centred(s, TextX[g], first + i * LineStep, a.lines[size_t(i)], false, TextSize[g], kArial);
}

}  // namespace

std::optional<PedigreeSheet> LoadPedigreeSheet(Database& db, qint32 idDuif, const QString& pictureFolder)
{
    const auto header = LoadPedigreeHeader(db, idDuif);
    const auto pedigree = ReadPedigree(db, idDuif);
    // A missing header or a missing pedigree both give no sheet.
    if (!header || !pedigree) return std::nullopt;
    PedigreeSheet sheet;
    sheet.pigeon = entryOf(db, header->badge);
    sheet.pigeon.picture = pictureOf(db, header->badge, pictureFolder);
    sheet.sexName = header->sex;
    sheet.colourName = header->colour;
    // Every line break as the one the text flow breaks at.
    sheet.bottomText = BottomTextResult(header->StamboomTekst);
    for (int slot = 0; slot < kSlotCount; ++slot)
        sheet.ancestors[size_t(slot)] = entryOf(db, pedigree->ancestors[size_t(slot)]);
    // Only the two parents get pictures, matching the two picture frames on the sheet.
    for (int parent : {0, 1})
        sheet.ancestors[size_t(parent)].picture = pictureOf(db, pedigree->ancestors[size_t(parent)], pictureFolder);
    return sheet;
}

void PrintPedigreeSheet(PrintSurface& s, const PedigreeSheet& sheet, const PedigreeColourValues& colours,
                        const ConfigRecord& config, bool withPictures, bool withAddress, int printQuality)
{
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    s.setFontTransparent(true);
    // The right and bottom edges of the bottom text frame and the pigeon's picture are measured
    // from these.
    const double w = s.scaleWidth(), h = s.scaleHeight();
    if (withAddress) PrintAddressBlock(s, config, true);
    frame(s, colours);

    // What does not fit in the frame is left out.
    double lastY = 0;
    // The bottom text wraps inside top 240, left 15, right w − 55 and bottom h − 10. On a 210 ×
    // 297 page that is x 15 to 155 and y 240 to 287.
    PrintWrapped(
        s, sheet.bottomText, 9, kTahoma, false, false, false,
        FrameMM{qint16(BottomTop), qint16(BottomLeft), qint16(w - BottomRightFromEdge), qint16(h - BottomFromEdge)},
        lastY);

    // A parent picture at 10.1, 80.1, sized 39.8, sits just inside the transparent 40 × 40 box at
    // 10, 80.
    if (withPictures) {
        if (!sheet.pigeon.picture.isEmpty())
            s.picture(sheet.pigeon.picture, w - PigeonPictureFromRight, PictureTop, PictureSize, PictureSize);
        for (int parent : {0, 1}) {
            const SheetEntry& p = sheet.ancestors[size_t(parent)];
            // A blank badge prints no picture even when a path was set.
            if (!IsBlank(p.badge) && !p.picture.isEmpty())
                s.picture(p.picture, ParentPictureX, ParentPictureY[parent], PictureSize, PictureSize);
        }
    }

    // The pigeon's badge, sex and colour are centred at 20, 25 and 30 mm. Up to five text lines
    // follow from 34 mm in 4 mm steps.
    centred(s, w / 2, PigeonBadgeY, SheetBadgeText(sheet.pigeon.badge), true, 11, kTahoma);
    centred(s, w / 2, PigeonSexY, sheet.sexName, true, 11, kTahoma);
    centred(s, w / 2, PigeonColourY, sheet.colourName, true, 11, kTahoma);
    for (int i = 0; i < PigeonTextLines; ++i)
        if (!sheet.pigeon.lines[size_t(i)].isEmpty())
            centred(s, w / 2, PigeonTextY + i * PigeonTextStep, sheet.pigeon.lines[size_t(i)], false, 10, kArial);
    for (int slot = 0; slot < kSlotCount; ++slot) ancestorTexts(s, slot, sheet.ancestors[size_t(slot)]);
}

bool PrintPedigreeSheet(PrintSurface& s, Database& db, qint32 idDuif, const ConfigRecord& config,
                        const QString& pictureFolder, bool withPictures, bool withAddress, int printQuality,
                        QString& error)
{
    const auto sheet = LoadPedigreeSheet(db, idDuif, pictureFolder);
    if (!sheet) {
        // Every failure of LoadPedigreeSheet gives this message.
        error = Text(5201, "there is no pigeon with the key %1").arg(idDuif);
        return false;
    }
    // With EffectivePedigreeColours, a record holding four zeros prints in the default colours.
    PrintPedigreeSheet(s, *sheet, EffectivePedigreeColours(config), config, withPictures, withAddress, printQuality);
    return true;
}

}  // namespace avola

/*
 * Lays out the text of one status letter on a PrintSurface. The owner's address goes to fixed
 * coordinates first. The text is then split at CRLF, its tabs are expanded to 8 columns, and each
 * line is drawn one font height below the last. A new sheet, headed with the name and page, starts
 * whenever the next non-blank line would fall below the bottom margin.
 */
#include "mailing/core/StatusLetterPrint.h"

#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

namespace avola {

using namespace letterprint;

namespace {

const QString kFont = QString::fromLatin1(FontName);

void text(PrintSurface& s, double x, double y, const QString& t)
{
    PrintText(s, x, y, t, false, false, false, FontSize, kFont, 0, false);
}

QString withoutTrailingSpaces(QString t)
{
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

}  // namespace

void PrintStatusLetter(PrintSurface& s, const OwnerLetter& owner, const QString& letterText, int printQuality)
{
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    // An empty field still takes its step, so every later address line keeps its fixed position.
    const QStringList address = {owner.NameLine, owner.Street,  owner.TownLine,
                                 owner.Province, owner.Country, owner.Fax};
    for (int i = 0; i < address.size(); ++i) text(s, AddressX, AddressTop + i * AddressStep, address[i]);

    FontSpec font;
    font.name = kFont;
    font.size = FontSize;
    s.setFont(font);
    // The font is set before measuring, because the height of "X" in that font is the line pitch
    // for the whole letter.
    const double lineHeight = s.textHeight(QStringLiteral("X"));
    // The lowest y at which a line may still start on the current sheet.
    const double last = s.scaleHeight() - BottomMargin - lineHeight;

    // One empty line before the letter itself.
    double y = TextTop + lineHeight;
    const QStringList lines = letterText.split(QString::fromLatin1(kLetterBreak));
    const QString continued = WordsOf(owner.language).continued;
    for (const QString& raw : lines) {
        // Dropping trailing spaces after expansion makes a line of only tabs or padding count as
        // blank.
        const QString line = withoutTrailingSpaces(ExpandTabs(raw));
        // Only a line with something on it starts a new sheet, so blank lines at the end of a
        // sheet never leave an empty one behind.
        if (!line.isEmpty()) {
            if (y > last) {
                s.newPage();
                text(s, 0, ContinuedTop,
                     owner.NameLine + QStringLiteral(" - ") + continued + QLatin1Char(' ') + QString::number(s.page()));
                // The letter continues two line pitches below the sheet heading.
                y = ContinuedTop + 2 * lineHeight;
            }
            text(s, 0, y, line);
        }
        // Blank lines still advance y and so keep the spacing. Past `last` they only push y
        // further, and the next non-blank line then opens the sheet.
        y += lineHeight;
    }
}

}  // namespace avola

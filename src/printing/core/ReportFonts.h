// The fonts the reports were laid out in (Tahoma, Arial, Courier New, Eurostile, Symbol) are
// not installed on a Linux workstation. Each is drawn in a free font with the same widths, so
// that fitted and right-aligned texts land where the layouts expect them; any other name goes
// to the system's own substitution, and no name ever makes a text vanish.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace avola {

struct FontSpec;

// Where the look-alikes of Tahoma and Symbol are installed (fonts-wine); the system's font
// configuration does not search this folder.
inline constexpr char kWineFontFolder[] = "/usr/share/wine/fonts";

// Registers the look-alikes with the program's font database. Runs once; later calls do
// nothing. Needs the application object. Returns false when a file could not be loaded.
bool LoadReportFonts();

// The installed family that draws a report font name ("Arial" -> "Liberation Sans").
QString ReportFontFamily(const QString& name);

// The font a surface draws a FontSpec with: the family above, fallbacks for missing glyphs,
// the size in points (a size that is not positive prints at 10 pt), no hinting so widths are
// the same on every device.
QFont ReportQFont(const FontSpec& font);

// The text as it is to be drawn in that font. The reports print character 214 of the Symbol
// font as a tick: in Symbol that code is the radical sign, which Unicode keeps at U+221A.
QString DisplayText(const QString& fontName, const QString& text);

// The names the listing designer offers: the report fonts first, then the installed families.
QStringList ReportFontNames();

}  // namespace avola

// The four colours of the pedigree sheet's boxes, as the configuration record keeps them
// (0x00BBGGRR values): male box line, female box line, male box fill, female box fill.
#pragma once

#include "app/core/ConfigRecord.h"

#include <QColor>
#include <QString>
#include <array>

namespace avola {

// Indexes into ConfigRecord::PedigreeColours.
enum PedigreeColour { MaleLine = 0, FemaleLine = 1, MaleFill = 2, FemaleFill = 3 };
using PedigreeColourValues = std::array<qint32, 4>;

// Dark blue and dark red lines, pale blue and pale pink fills.
PedigreeColourValues DefaultPedigreeColours();

// The colours a sheet prints with and the settings dialog starts from. A record that never had
// colours holds four zeros, which would print black text on solid black boxes: such a record
// gives the default colours instead.
PedigreeColourValues EffectivePedigreeColours(const ConfigRecord& config);

// A colour field's text as a value: a whole number as typed; anything else (letters, nothing)
// is 0. Colours hold 24 bits, so a larger number keeps only those.
qint32 ColourFieldValue(const QString& text);
// Whether the text reads as a number at all (a preview changes only then).
bool IsColourNumber(const QString& text);

// A colour as it is stored (a picked colour to the record; ColourFromBgr goes the other way).
qint32 BgrOf(const QColor& colour);

}  // namespace avola

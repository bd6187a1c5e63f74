/*
 * Builds the sheet's four box colours: the defaults, the record's stored values unless all four
 * are zero, colour fields read from text, and a QColor packed as 0x00BBGGRR.
 */
#include "pedigree/core/PedigreeColours.h"

namespace avola {

PedigreeColourValues DefaultPedigreeColours()
{
    PedigreeColourValues c{};
    c[MaleLine] = BgrOf(QColor(0, 0, 128));
    c[FemaleLine] = BgrOf(QColor(128, 0, 0));
    c[MaleFill] = BgrOf(QColor(220, 235, 255));
    c[FemaleFill] = BgrOf(QColor(255, 228, 235));
    return c;
}

PedigreeColourValues EffectivePedigreeColours(const ConfigRecord& config)
{
    const PedigreeColourValues stored = {config.PedigreeColours[0], config.PedigreeColours[1],
                                         config.PedigreeColours[2], config.PedigreeColours[3]};
    // A single nonzero colour keeps all four stored values, including any zeros among them.
    for (qint32 c : stored)
        if (c != 0) return stored;
    return DefaultPedigreeColours();
}

bool IsColourNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

qint32 ColourFieldValue(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0) return 0;
    // Example: 16777472 (0x1000100) keeps only 0x000100, which is 256.
    return qint32(n & 0xFFFFFF);
}

qint32 BgrOf(const QColor& colour)
{
    return qint32(quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16));
}

}  // namespace avola

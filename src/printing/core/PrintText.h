// The drawing operations every report shares: a text at a position with a font and an
// alignment, a text shortened to a column, a paragraph flowing in a frame, the centre's
// address block, and the number reader for lengths typed by the user.
#pragma once

#include "printing/core/PrintSurface.h"

#include <QVariant>

namespace avola {

struct ConfigRecord;

// Prints text at (x, y) mm, transparent, in the font and colour given. align 0: the text
// starts at x; 1: it ends at x; 2: it is centred on x; any other value prints at the left
// edge. With endLine the position moves to the start of the next line, otherwise it stays
// just behind the text.
void PrintText(PrintSurface& s, double x, double y, const QString& text, bool underline, bool bold, bool italic,
               double size, const QString& fontName, int align, bool endLine, const QColor& colour = Qt::black);

// Sets the font and drops characters from the end of text until it is no wider than maxWidth
// mm (possibly to nothing). The font stays set.
QString FitText(PrintSurface& s, const QString& fontName, double size, bool underline, bool bold, bool italic,
                QString text, double maxWidth);

// A frame in whole millimetres.
struct FrameMM {
    qint16 Top = 0;
    qint16 Left = 0;
    qint16 Right = 0;
    qint16 Bottom = 0;
};

// Prints a paragraph word by word inside the frame: a word runs up to and including the next
// space or up to a carriage return (which starts a new line); line feeds are dropped. A word
// as wide as the frame is cut. Stops before a word once the line is below the frame's bottom.
// Returns the text not printed; lastY receives the vertical position of the last line.
QString PrintWrapped(PrintSurface& s, const QString& text, double size, const QString& fontName, bool italic, bool bold,
                     bool underline, const FrameMM& frame, double& lastY, const QColor& colour = Qt::black);

// The centre's header lines (company, contact, address lines 1-7) from y 15 mm, 4 mm apart,
// bold in the record's header font; blank lines take no room. Left side: at x 15 mm,
// left-aligned; otherwise right-aligned at 10 mm from the right edge.
void PrintAddressBlock(PrintSurface& s, const ConfigRecord& config, bool leftSide);

// A length or size typed by the user: null, empty or only the separator is 0; with a comma
// separator the text is read as the regional settings write numbers, with a point as a plain
// decimal number; anything unreadable, or another separator, is 0.
double TextToNumber(const QVariant& value, QChar decimalSeparator);

}  // namespace avola

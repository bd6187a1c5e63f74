/*
 * Implements the device-independent half of the surface: it checks the page set-up values, keeps
 * the current print position and page count, and turns each text or shape into a TextRun or Shape
 * for the virtual draw hooks. The document opens lazily: m_page stays 0 until the first drawing
 * call goes through ensureStarted, which calls beginDocument once. m_ended and m_failed are shared
 * by every drawing call: once either is set, all drawing is ignored. endDocument and abortDocument
 * close the document, and both do nothing when it was never started.
 */
#include "printing/core/PrintSurface.h"

#include "printing/core/ReportFonts.h"

#include <QImageReader>
#include <algorithm>

namespace avola {

void PrintSurface::setOrientation(int orientation)
{
    // Values other than 1 and 2 are ignored, so the previous orientation stays.
    if (orientation != Portrait && orientation != Landscape) return;
    // The same orientation again does not call orientationChanged.
    if (orientation == m_orientation) return;
    m_orientation = orientation;
    orientationChanged();
}

void PrintSurface::setPrintQuality(int quality)
{
    // Out-of-range values leave the previous quality unchanged.
    if (quality >= -4 && quality <= 0) m_printQuality = quality;
}

void PrintSurface::setColourMode(int mode)
{
    if (mode >= 0 && mode <= 2) m_colourMode = mode;
}

QStringList PrintSurface::fontNames() const
{
    return ReportFontNames();
}

double PrintSurface::textWidth(const QString& text) const
{
    return measure(m_font, text).width();
}

double PrintSurface::textHeight(const QString& text) const
{
    return measure(m_font, text).height();
}

bool PrintSurface::ensureStarted()
{
    // A failed beginDocument is kept in m_failed, so later calls are refused instead of opening
    // the document again.
    if (m_ended || m_failed) return false;
    if (m_page > 0) return true;
    if (!beginDocument()) {
        m_failed = true;
        return false;
    }
    m_page = 1;
    return true;
}

void PrintSurface::print(const QString& text, bool endLine)
{
    printAligned(m_x, text, 0, endLine);
}

void PrintSurface::printAligned(double x, const QString& text, int align, bool endLine)
{
    if (!ensureStarted()) return;
    // Alignment example: x = 100 and a text 20 mm wide starts at 100 (align 0), 80 (align 1) or 90
    // (align 2); any other align is stored as 0.
    const QSizeF size = measure(m_font, text);
    double left = x;
    if (align == 1)
        left = x - size.width();
    else if (align == 2)
        left = x - size.width() / 2;
    else
        align = 0;
    // Empty text draws nothing but still moves the position, so an empty line can open the page
    // and return to the left edge.
    if (!text.isEmpty()) {
        TextRun run;
        run.text = text;
        run.font = m_font;
        run.colour = m_foreColour;
        run.transparent = m_transparent;
        run.x = left;
        run.y = m_y;
        run.width = size.width();
        run.height = size.height();
        run.align = align;
        run.anchorX = x;
        drawText(run);
    }
    // Ending the line moves down by the measured text height; otherwise x moves just past the text
    // and y stays.
    if (endLine) {
        m_x = 0;
        m_y += size.height();
    } else {
        m_x = left + size.width();
    }
}

void PrintSurface::setLineWidth(int printerPixels)
{
    // Widths below 1 printer pixel are raised to 1.
    m_lineWidth = std::max(1, printerPixels);
}

void PrintSurface::line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    if (!ensureStarted()) return;
    Shape s;
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.colour = colour;
    s.lineWidth = m_lineWidth;
    drawLine(s);
    // Leaving the position at the end point lets lineTo and lineBy chain segments.
    m_x = x2;
    m_y = y2;
}

void PrintSurface::lineTo(double x, double y, const QColor& colour)
{
    line(m_x, m_y, x, y, colour);
}

void PrintSurface::lineBy(double dx, double dy, const QColor& colour)
{
    line(m_x, m_y, m_x + dx, m_y + dy, colour);
}

void PrintSurface::box(double x1, double y1, double x2, double y2, const QColor& colour)
{
    drawBoxShape(x1, y1, x2, y2, colour, m_fillStyle, m_fillColour);
}

void PrintSurface::solidBox(double x1, double y1, double x2, double y2, const QColor& colour)
{
    drawBoxShape(x1, y1, x2, y2, colour, FillSolid, colour);
}

void PrintSurface::drawBoxShape(double x1, double y1, double x2, double y2, const QColor& colour, int fillStyle,
                                const QColor& fillColour)
{
    if (!ensureStarted()) return;
    Shape s;
    // The corners are sorted so drawBox always receives the top-left before the bottom-right.
    s.x1 = std::min(x1, x2);
    s.y1 = std::min(y1, y2);
    s.x2 = std::max(x1, x2);
    s.y2 = std::max(y1, y2);
    s.colour = colour;
    s.lineWidth = m_lineWidth;
    s.fillStyle = fillStyle;
    s.fillColour = fillColour;
    drawBox(s);
    // The current position ends at the corner given last, as after any drawing.
    m_x = x2;
    m_y = y2;
}

void PrintSurface::circle(double cx, double cy, double radius, const QColor& colour)
{
    if (!ensureStarted()) return;
    Shape s;
    s.x1 = cx;
    s.y1 = cy;
    // Shape keeps the radius in x2; a negative radius is drawn as its absolute value.
    s.x2 = std::abs(radius);
    s.colour = colour;
    s.lineWidth = m_lineWidth;
    s.fillStyle = m_fillStyle;
    s.fillColour = m_fillColour;
    drawEllipse(s);
    m_x = cx;
    m_y = cy;
}

bool PrintSurface::picture(const QString& file, double x, double y, double width, double height)
{
    // The image is read before ensureStarted, so an unreadable file returns false without opening
    // a document; auto-transform applies the image's stored orientation.
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return false;
    if (!ensureStarted()) return false;
    drawPicture(file, image, x, y, width, height);
    return true;
}

void PrintSurface::newPage()
{
    // On an unstarted surface, ensureStarted opens page 1 and beginPage then makes page 2, so the
    // first page stays blank.
    if (!ensureStarted()) return;
    beginPage();
    ++m_page;
    m_x = 0;
    m_y = 0;
}

bool PrintSurface::endDocument()
{
    // A second call returns the outcome of the first. m_ended is set before finishing, so drawing
    // is refused afterwards.
    if (m_ended) return !m_failed;
    m_ended = true;
    if (m_failed) return false;
    if (m_page == 0) return true;  // nothing drawn: no job
    if (!finishDocument()) {
        m_failed = true;
        return false;
    }
    return true;
}

void PrintSurface::abortDocument()
{
    if (m_ended) return;
    m_ended = true;
    // Only a started document has anything to drop; after endDocument, abort does nothing.
    if (m_page > 0) dropDocument();
}

QColor ColourFromBgr(qint32 value)
{
    // The value is treated as unsigned, so a negative value shifts without sign extension. The low
    // byte is red, so 0x0000FF is red and 0xFF0000 is blue; the top byte is ignored.
    const quint32 v = quint32(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

}  // namespace avola

/*
 * Records each drawing call as a PrintedItem stamped with the current page number, and answers
 * queries over that list by kind, page and text. Page counting follows the base class's calls:
 * beginDocument opens page 1 and each beginPage adds one. Text is measured by MeasureText against
 * a one-pixel image that reports 1200 dpi, so widths in millimetres match a printer at that
 * resolution.
 */
#include "printing/core/RecordingSurface.h"

#include "printing/core/ReportFonts.h"

#include <QFontMetricsF>
#include <optional>

namespace avola {

QSizeF MeasureText(const FontSpec& font, const QString& text)
{
    // A one-pixel image that says it has 1200 dots per inch stands in for the printer.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // At 0.0254 m per inch, 1200 / 0.0254 rounds to 47244 dots per metre.
        const int dpm = qRound(1200 / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    constexpr double k = 1200 / 25.4;
    // Reports measure cell after cell in one font: keep the metrics of the last one.
    static FontSpec lastFont;
    static std::optional<QFontMetricsF> metrics;
    // The cache is static, so it is shared by every caller and every surface.
    if (!metrics || !(lastFont == font)) {
        metrics.emplace(ReportQFont(font), &device);
        lastFont = font;
    }
    // Device units divided by k (about 47.24 per mm) give millimetres.
    return QSizeF(metrics->horizontalAdvance(DisplayText(font.name, text)) / k, metrics->height() / k);
}

RecordingSurface::RecordingSurface(double widthMm, double heightMm) : m_width(widthMm), m_height(heightMm)
{
}

double RecordingSurface::scaleWidth() const
{
    // Landscape swaps the portrait sizes, so a 210 by 297 surface reports 297 by 210.
    return orientation() == Landscape ? m_height : m_width;
}

double RecordingSurface::scaleHeight() const
{
    return orientation() == Landscape ? m_width : m_height;
}

bool RecordingSurface::beginDocument()
{
    // m_pages stays 0 until a document begins, so pageCount is 0 when nothing was drawn.
    m_pages = 1;
    return true;
}

void RecordingSurface::beginPage()
{
    ++m_pages;
}

bool RecordingSurface::finishDocument()
{
    return true;
}

void RecordingSurface::dropDocument()
{
    // Recorded items are kept; only the flag is set.
    m_aborted = true;
}

QSizeF RecordingSurface::measure(const FontSpec& font, const QString& text) const
{
    return MeasureText(font, text);
}

void RecordingSurface::drawText(const TextRun& run)
{
    PrintedItem item;
    item.kind = PrintedItem::Kind::Text;
    // Each item is stamped with the page open at the time it was drawn.
    item.page = m_pages;
    item.text = run.text;
    item.font = run.font;
    item.colour = run.colour;
    item.transparent = run.transparent;
    item.align = run.align;
    item.anchorX = run.anchorX;
    item.x = run.x;
    item.y = run.y;
    item.width = run.width;
    item.height = run.height;
    m_items << item;
}

PrintedItem RecordingSurface::shapeItem(PrintedItem::Kind kind, const Shape& s) const
{
    PrintedItem item;
    item.kind = kind;
    item.page = m_pages;
    item.x = s.x1;
    item.y = s.y1;
    item.x2 = s.x2;
    item.y2 = s.y2;
    item.colour = s.colour;
    item.lineWidth = s.lineWidth;
    item.fillStyle = s.fillStyle;
    item.fillColour = s.fillColour;
    return item;
}

void RecordingSurface::drawLine(const Shape& s)
{
    m_items << shapeItem(PrintedItem::Kind::Line, s);
}

void RecordingSurface::drawBox(const Shape& s)
{
    m_items << shapeItem(PrintedItem::Kind::Box, s);
}

void RecordingSurface::drawEllipse(const Shape& s)
{
    PrintedItem item = shapeItem(PrintedItem::Kind::Circle, s);
    // The radius comes from x2. x2 and y2 are then reset to the centre, so they hold no radius as
    // a coordinate.
    item.radius = s.x2;
    item.x2 = item.x;
    item.y2 = item.y;
    m_items << item;
}

void RecordingSurface::drawPicture(const QString& file, const QImage&, double x, double y, double width, double height)
{
    PrintedItem item;
    item.kind = PrintedItem::Kind::Picture;
    item.page = m_pages;
    item.file = file;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    m_items << item;
}

QList<PrintedItem> RecordingSurface::ofKind(PrintedItem::Kind kind, int page) const
{
    QList<PrintedItem> out;
    // page 0 means every page.
    for (const PrintedItem& i : m_items)
        if (i.kind == kind && (page == 0 || i.page == page)) out << i;
    return out;
}

QList<PrintedItem> RecordingSurface::texts(int page) const
{
    return ofKind(PrintedItem::Kind::Text, page);
}

QStringList RecordingSurface::textStrings(int page) const
{
    QStringList out;
    for (const PrintedItem& i : texts(page)) out << i.text;
    return out;
}

const PrintedItem* RecordingSurface::findText(const QString& text, int page) const
{
    // Returns a pointer into m_items, which stays valid only while no further item is appended.
    for (const PrintedItem& i : m_items)
        if (i.kind == PrintedItem::Kind::Text && i.text == text && (page == 0 || i.page == page)) return &i;
    return nullptr;
}

const PrintedItem* RecordingSurface::findTextContaining(const QString& part, int page) const
{
    for (const PrintedItem& i : m_items)
        if (i.kind == PrintedItem::Kind::Text && i.text.contains(part) && (page == 0 || i.page == page)) return &i;
    return nullptr;
}

QList<PrintedItem> RecordingSurface::findTexts(const QString& text) const
{
    QList<PrintedItem> out;
    // Unlike findText, this collects matches from every page.
    for (const PrintedItem& i : m_items)
        if (i.kind == PrintedItem::Kind::Text && i.text == text) out << i;
    return out;
}

}  // namespace avola

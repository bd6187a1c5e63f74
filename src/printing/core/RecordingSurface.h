// A surface that prints on nothing and remembers everything: each text with its font, cell,
// alignment and page, each line, box, circle and picture. Report writers are checked on it
// without paper; texts are measured exactly as on a 1200 dpi printer, so fitted and aligned
// texts sit where they would on the page.
#pragma once

#include "printing/core/PrintSurface.h"

#include <QList>

namespace avola {

struct PrintedItem {
    enum class Kind { Text, Line, Box, Circle, Picture };
    Kind kind = Kind::Text;
    int page = 1;
    // Text: the text as the report gave it, its font, colour and placement. (x, y) is the
    // top-left corner of the text cell; anchorX is the x it was placed against by align.
    QString text;
    FontSpec font;
    bool transparent = true;
    int align = 0;
    double anchorX = 0;
    // Geometry in millimetres. Text and picture: x, y, width, height. Line: (x, y) to (x2, y2).
    // Box: corners (x, y) and (x2, y2). Circle: centre (x, y) and radius.
    double x = 0, y = 0, x2 = 0, y2 = 0, width = 0, height = 0, radius = 0;
    QColor colour;
    int lineWidth = 1;  // printer pixels
    int fillStyle = FillTransparent;
    QColor fillColour;
    QString file;  // picture

    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

class RecordingSurface : public PrintSurface {
public:
    // A printable area of width x height millimetres in portrait (A4 by default).
    explicit RecordingSurface(double widthMm = 210, double heightMm = 297);

    double scaleWidth() const override;
    double scaleHeight() const override;

    const QList<PrintedItem>& items() const { return m_items; }
    // Texts of every page (page 0) or of one page, in the order they were printed.
    QList<PrintedItem> texts(int page = 0) const;
    QStringList textStrings(int page = 0) const;
    // The first text that equals (or contains) the given one; null when there is none.
    const PrintedItem* findText(const QString& text, int page = 0) const;
    const PrintedItem* findTextContaining(const QString& part, int page = 0) const;
    QList<PrintedItem> findTexts(const QString& text) const;
    QList<PrintedItem> ofKind(PrintedItem::Kind kind, int page = 0) const;
    // Pages that were opened (0 when nothing was drawn).
    int pageCount() const { return m_pages; }
    bool aborted() const { return m_aborted; }

protected:
    bool beginDocument() override;
    void beginPage() override;
    bool finishDocument() override;
    void dropDocument() override;
    QSizeF measure(const FontSpec& font, const QString& text) const override;
    void drawText(const TextRun& run) override;
    void drawLine(const Shape& line) override;
    void drawBox(const Shape& box) override;
    void drawEllipse(const Shape& ellipse) override;
    void drawPicture(const QString& file, const QImage& image, double x, double y, double width,
                     double height) override;

private:
    PrintedItem shapeItem(PrintedItem::Kind kind, const Shape& s) const;

    double m_width;
    double m_height;
    QList<PrintedItem> m_items;
    int m_pages = 0;
    bool m_aborted = false;
};

// Measures a text as a 1200 dpi printer does: the width and cell height in millimetres.
QSizeF MeasureText(const FontSpec& font, const QString& text);

}  // namespace avola

// The page every report draws on: millimetres from the top-left corner of the printable area,
// fonts in points, a current print position that text moves along, and one document per
// surface (page 1 opens with the first drawing, end document sends the whole job). Report
// writers only ever see this class, so the same writer prints on paper, into a PDF file or
// onto the recording surface of the tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace avola {

// The font the next text is printed in, as the report asks for it ("Tahoma", 9 pt, bold).
struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// How boxes and circles are filled (the usual numbering: 0 solid, 1 transparent, 2-7 hatched).
enum FillStyle {
    FillSolid = 0,
    FillTransparent = 1,
    FillHorizontal = 2,
    FillVertical = 3,
    FillUpwardDiagonal = 4,
    FillDownwardDiagonal = 5,
    FillCross = 6,
    FillDiagonalCross = 7
};

enum Orientation { Portrait = 1, Landscape = 2 };

// Printer pixels are counted at 600 dpi, the resolution of the centre's laser printers, so a
// line width of 3 is as thick on every printer and in every PDF.
inline constexpr double kPrinterPixelMm = 25.4 / 600.0;

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // --- Page set-up: before the first drawing (a later change applies from the next page).
    void setOrientation(int orientation);  // 1 portrait, 2 landscape
    int orientation() const { return m_orientation; }
    void setPrintQuality(int quality);  // -4 high ... -1 draft; 0 leaves the printer's own
    int printQuality() const { return m_printQuality; }
    void setColourMode(int mode);  // 1 monochrome, 2 colour; 0 leaves the printer's own
    int colourMode() const { return m_colourMode; }
    // The printable area in millimetres (the scale width and height).
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    // --- Fonts and text colour: they apply to the next text printed.
    void setFont(const FontSpec& font) { m_font = font; }
    const FontSpec& font() const { return m_font; }
    void setFontName(const QString& name) { m_font.name = name; }
    void setFontSize(double points) { m_font.size = points; }
    void setFontBold(bool on) { m_font.bold = on; }
    void setFontItalic(bool on) { m_font.italic = on; }
    void setFontUnderline(bool on) { m_font.underline = on; }
    // Transparent text leaves what lies beneath visible; otherwise its cell is blanked white.
    void setFontTransparent(bool on) { m_transparent = on; }
    bool fontTransparent() const { return m_transparent; }
    void setForeColour(const QColor& colour) { m_foreColour = colour; }
    QColor foreColour() const { return m_foreColour; }
    // The font names a report may ask for (offered by the listing designer).
    QStringList fontNames() const;

    // --- Text measured in the current font, in millimetres.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QString()) const;

    // --- The print position and text.
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }
    // Prints at the current position. Ending the line moves to the left edge of the next line;
    // otherwise the position stays just behind the text.
    void print(const QString& text, bool endLine);
    // Prints on the current line placed against x: align 0 starts at x, 1 ends at x, 2 is centred on x.
    void printAligned(double x, const QString& text, int align, bool endLine);

    // --- Lines, boxes, circles and pictures, in millimetres; each leaves the position at its end.
    void setLineWidth(int printerPixels);
    int lineWidth() const { return m_lineWidth; }
    void setFillStyle(int style) { m_fillStyle = style; }
    int fillStyle() const { return m_fillStyle; }
    void setFillColour(const QColor& colour) { m_fillColour = colour; }
    QColor fillColour() const { return m_fillColour; }
    void line(double x1, double y1, double x2, double y2, const QColor& colour = Qt::black);
    // From the current position to (x, y), or by (dx, dy).
    void lineTo(double x, double y, const QColor& colour = Qt::black);
    void lineBy(double dx, double dy, const QColor& colour = Qt::black);
    // Outline in the colour, filled with the fill colour and style.
    void box(double x1, double y1, double x2, double y2, const QColor& colour = Qt::black);
    // Filled all over with the colour.
    void solidBox(double x1, double y1, double x2, double y2, const QColor& colour);
    void circle(double cx, double cy, double radius, const QColor& colour = Qt::black);
    // The picture stretched to fill the rectangle. False (and nothing drawn) when unreadable.
    bool picture(const QString& file, double x, double y, double width, double height);

    // --- Pages and the document.
    // Counts from 1 in a document, also before the first drawing (a footer may ask early).
    int page() const { return m_page > 0 ? m_page : 1; }
    void newPage();
    // Sends the document as one print job (or closes the file). False with errorString() when
    // that failed. Ending a document on which nothing was drawn sends nothing.
    bool endDocument();
    // Drops the document: nothing is printed and a file being written is removed.
    void abortDocument();
    bool hasOutput() const { return m_page > 0; }
    bool ended() const { return m_ended; }
    QString errorString() const { return m_error; }

protected:
    // One text as it is to be drawn: (x, y) is the top-left corner of its cell.
    struct TextRun {
        QString text;
        FontSpec font;
        QColor colour;
        bool transparent = true;
        double x = 0, y = 0, width = 0, height = 0;
        int align = 0;
        double anchorX = 0;  // the x the text was placed against
    };
    struct Shape {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QColor colour;
        int lineWidth = 1;
        int fillStyle = FillTransparent;
        QColor fillColour;
    };

    // Each surface opens its document, measures and draws.
    virtual bool beginDocument() = 0;
    virtual void beginPage() = 0;  // every page after the first
    virtual bool finishDocument() = 0;
    virtual void dropDocument() = 0;
    virtual QSizeF measure(const FontSpec& font, const QString& text) const = 0;
    virtual void drawText(const TextRun& run) = 0;
    virtual void drawLine(const Shape& line) = 0;
    virtual void drawBox(const Shape& box) = 0;          // x1..y2 ordered
    virtual void drawEllipse(const Shape& ellipse) = 0;  // (x1, y1) centre, x2 radius
    virtual void drawPicture(const QString& file, const QImage& image, double x, double y, double width,
                             double height) = 0;
    virtual void orientationChanged() {}

    void setError(const QString& error) { m_error = error; }

private:
    // Opens page 1 on the first drawing. False once the document has ended or failed.
    bool ensureStarted();
    void drawBoxShape(double x1, double y1, double x2, double y2, const QColor& colour, int fillStyle,
                      const QColor& fillColour);

    int m_orientation = Portrait;
    int m_printQuality = 0;
    int m_colourMode = 0;
    FontSpec m_font;
    bool m_transparent = true;
    QColor m_foreColour = Qt::black;
    double m_x = 0, m_y = 0;
    int m_lineWidth = 1;
    int m_fillStyle = FillTransparent;
    QColor m_fillColour = Qt::black;
    int m_page = 0;
    bool m_ended = false;
    bool m_failed = false;
    QString m_error;
};

// A colour as the configuration record and the old reports keep it: 0x00BBGGRR.
QColor ColourFromBgr(qint32 value);

}  // namespace avola

// The surface on Qt's printing: a CUPS printer, or a PDF file. Coordinates are turned into
// device units (1200 dpi) here, fonts stay in points, so text keeps its true size.
#pragma once

#include "printing/core/PrintSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>
#include <optional>

namespace avola {

class QtPrintSurface : public PrintSurface {
public:
    // The CUPS printer of that device name; millimetres count from the corner of its printable area.
    static std::unique_ptr<QtPrintSurface> toPrinter(const QString& deviceName, const QString& documentName);
    // An A4 PDF file whose whole sheet is printable.
    static std::unique_ptr<QtPrintSurface> toPdfFile(const QString& path, const QString& documentName);
    // A printer that belongs to someone else, such as the one the print preview hands over to
    // be drawn on: it is used as it is set up, and it outlives the surface.
    static std::unique_ptr<QtPrintSurface> onPrinter(QPrinter* printer);
    // A printer set up as a document on the named print target would be: the page size and
    // printable area of that CUPS printer, or a whole A4 sheet for the PDF printer.
    static void setUpLike(QPrinter& printer, const QString& deviceName);
    ~QtPrintSurface() override;

    // The PDF file this surface writes (empty for a printer).
    QString outputFile() const { return m_outputFile; }

    double scaleWidth() const override;
    double scaleHeight() const override;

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
    void orientationChanged() override;

private:
    explicit QtPrintSurface(const QPrinterInfo& printer);
    explicit QtPrintSurface(QPrinter* printer);
    double k() const;  // device units per millimetre
    QPointF at(double x, double y) const { return QPointF(x * k(), y * k()); }
    void applyPen(const QColor& colour, int lineWidth);
    void applyBrush(int fillStyle, const QColor& fill);
    void applySetUp();
    const QFontMetricsF& metrics(const FontSpec& font) const;

    std::unique_ptr<QPrinter> m_ownPrinter;
    QPrinter& m_printer;
    QPainter m_painter;
    QString m_outputFile;
    QString m_deviceName;
    bool m_printerMissing = false;
    mutable FontSpec m_metricsFont;
    mutable std::optional<QFontMetricsF> m_metrics;
};

}  // namespace avola

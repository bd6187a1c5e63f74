/*
 * Draws report output with a QPainter onto a QPrinter, either a CUPS queue or an A4 PDF file,
 * turning the surface's millimetres into device units through k(). toPrinter, toPdfFile or
 * onPrinter make the surface. The base class then calls beginDocument, beginPage, the drawing
 * methods and finishDocument or dropDocument, all on the one painter and printer. An empty
 * m_outputFile marks a printer, and the error texts and cleanup branch on it.
 */
#include "printing/core/QtPrintSurface.h"

#include "app/core/Texts.h"
#include "printing/core/Printers.h"
#include "printing/core/ReportFonts.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinterInfo>

namespace avola {

namespace {

// Qt's CUPS engine takes extra job options as name/value pairs under this key.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The print quality as the IPP attribute CUPS drivers understand (3 draft, 4 normal, 5 high).
QString ippQuality(int quality)
{
    // Values outside -4 to -1 give an empty string, so no print-quality option is sent; -3, for
    // example, becomes "4".
    switch (quality) {
        case -4:
            return QStringLiteral("5");
        case -3:
            return QStringLiteral("4");
        case -2:
        case -1:
            return QStringLiteral("3");
        default:
            return QString();
    }
}

}  // namespace

// m_ownPrinter is declared before m_printer, so it is built first and the reference binds to the
// printer it owns.
QtPrintSurface::QtPrintSurface(const QPrinterInfo& printer)
    : m_ownPrinter(std::make_unique<QPrinter>(printer, QPrinter::HighResolution)), m_printer(*m_ownPrinter)
{
}

QtPrintSurface::QtPrintSurface(QPrinter* printer) : m_printer(*printer)
{
}

QtPrintSurface::~QtPrintSurface()
{
    // A document left open is finished, so a file is never left half written.
    if (m_painter.isActive()) m_painter.end();
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::toPrinter(const QString& deviceName, const QString& documentName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    std::unique_ptr<QtPrintSurface> s(new QtPrintSurface(info));
    // A printer removed since it was selected prints nothing: never the default one instead.
    s->m_deviceName = deviceName;
    // beginDocument fails on this flag before the painter is started, and its message names the
    // device.
    s->m_printerMissing = info.isNull();
    if (!info.isNull()) s->m_printer.setPageSize(info.defaultPageSize());
    s->m_printer.setDocName(documentName);
    // Coordinates start at the corner of the printable area, which scaleWidth and scaleHeight
    // report.
    s->m_printer.setFullPage(false);
    return s;
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::toPdfFile(const QString& path, const QString& documentName)
{
    std::unique_ptr<QtPrintSurface> s(new QtPrintSurface(QPrinterInfo()));
    // The path is kept absolute so error texts, PrintedFile and the removal in dropDocument name
    // one file whatever the working directory.
    s->m_outputFile = QFileInfo(path).absoluteFilePath();
    s->m_printer.setOutputFormat(QPrinter::PdfFormat);
    s->m_printer.setOutputFileName(s->m_outputFile);
    s->m_printer.setDocName(documentName);
    s->m_printer.setCreator(QStringLiteral("Avola"));
    s->m_printer.setPageSize(QPageSize(QPageSize::A4));
    // The paint rectangle is then the whole sheet: 210 by 297 mm in portrait.
    s->m_printer.setFullPage(true);
    s->m_printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return s;
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::onPrinter(QPrinter* printer)
{
    return std::unique_ptr<QtPrintSurface>(new QtPrintSurface(printer));
}

void QtPrintSurface::setUpLike(QPrinter& printer, const QString& deviceName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    // The PDF printer and any unknown name get the whole A4 sheet, as in toPdfFile. A known queue
    // gets its default size and printable area, as in toPrinter.
    if (deviceName == QLatin1String(kAvolaPdfPrinter) || info.isNull()) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return;
    }
    printer.setPrinterName(deviceName);
    printer.setPageSize(info.defaultPageSize());
    printer.setFullPage(false);
}

double QtPrintSurface::k() const
{
    return m_printer.resolution() / 25.4;
}

double QtPrintSurface::scaleWidth() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Millimeter).width();
}

double QtPrintSurface::scaleHeight() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Millimeter).height();
}

void QtPrintSurface::orientationChanged()
{
    // Before the first page this sets up the document; later it applies from the next page.
    m_printer.setPageOrientation(orientation() == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrintSurface::applySetUp()
{
    if (colourMode() == 1) m_printer.setColorMode(QPrinter::GrayScale);
    if (colourMode() == 2) m_printer.setColorMode(QPrinter::Color);
    const QString quality = ippQuality(printQuality());
    // Colour modes other than 1 and 2 keep the printer's own setting. The quality goes only to a
    // printer that has a print engine.
    if (m_outputFile.isEmpty() && !quality.isEmpty() && m_printer.printEngine()) {
        QStringList options = m_printer.printEngine()->property(kCupsOptions).toStringList();
        // The list alternates name and value, so a match counts only at an even index with a value
        // after it. In ["media", "A4", "print-quality", "3"] the value at index 3 is replaced;
        // otherwise a new pair is appended.
        const int at = options.indexOf(QStringLiteral("print-quality"));
        if (at >= 0 && at % 2 == 0 && at + 1 < options.size())
            options[at + 1] = quality;
        else
            options << QStringLiteral("print-quality") << quality;
        m_printer.printEngine()->setProperty(kCupsOptions, options);
    }
}

bool QtPrintSurface::beginDocument()
{
    applySetUp();
    // Settings are applied before QPainter::begin starts the job. A missing printer
    // short-circuits, so begin is never tried.
    if (m_printerMissing || !m_painter.begin(&m_printer)) {
        if (!m_outputFile.isEmpty())
            setError(Text(2939, "The PDF file cannot be written:") + QLatin1Char('\n') + m_outputFile);
        else
            setError(Text(2940, "The document cannot be sent to the printer") + QStringLiteral(" [") + m_deviceName +
                     QLatin1Char(']'));
        return false;
    }
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    return true;
}

void QtPrintSurface::beginPage()
{
    // The first page exists once the painter begins; each call starts the next one.
    m_printer.newPage();
}

bool QtPrintSurface::finishDocument()
{
    if (!m_painter.end()) {
        setError(m_outputFile.isEmpty()
                     ? Text(2940, "The document cannot be sent to the printer") + QStringLiteral(" [") + m_deviceName +
                           QLatin1Char(']')
                     : Text(2939, "The PDF file cannot be written:") + QLatin1Char('\n') + m_outputFile);
        return false;
    }
    // end() can succeed without writing the PDF, so a missing or empty file also counts as a
    // failure.
    if (!m_outputFile.isEmpty() && QFileInfo(m_outputFile).size() == 0) {
        setError(Text(2939, "The PDF file cannot be written:") + QLatin1Char('\n') + m_outputFile);
        return false;
    }
    return true;
}

void QtPrintSurface::dropDocument()
{
    // A file is removed. Qt cannot take back a job it has started on a CUPS printer, so there
    // the pages drawn so far still go out.
    m_printer.abort();
    if (m_painter.isActive()) m_painter.end();
    if (!m_outputFile.isEmpty()) QFile::remove(m_outputFile);
}

const QFontMetricsF& QtPrintSurface::metrics(const FontSpec& font) const
{
    // Reports measure cell after cell in one font: keep the metrics of the last one.
    if (!m_metrics || !(m_metricsFont == font)) {
        // The metrics are built on the printer, so sizes come in its device units. The cache is
        // mutable, which lets the const measure refresh it.
        m_metrics.emplace(ReportQFont(font), &m_printer);
        m_metricsFont = font;
    }
    return *m_metrics;
}

QSizeF QtPrintSurface::measure(const FontSpec& font, const QString& text) const
{
    const QFontMetricsF& fm = metrics(font);
    // DisplayText maps Symbol's 214 first, so the width is that of the glyph actually drawn.
    // Dividing by k gives millimetres: 472.4 units at k 47.24 is 10 mm.
    return QSizeF(fm.horizontalAdvance(DisplayText(font.name, text)) / k(), fm.height() / k());
}

void QtPrintSurface::drawText(const TextRun& run)
{
    const QFont font = ReportQFont(run.font);
    const QFontMetricsF& fm = metrics(run.font);
    if (!run.transparent)
        m_painter.fillRect(QRectF(at(run.x, run.y), QSizeF(run.width * k(), run.height * k())), Qt::white);
    m_painter.setFont(font);
    m_painter.setPen(run.colour);
    // (x, y) is the top of the cell but drawText takes the baseline, so the ascent is added.
    m_painter.drawText(QPointF(run.x * k(), run.y * k() + fm.ascent()), DisplayText(run.font.name, run.text));
}

void QtPrintSurface::applyPen(const QColor& colour, int lineWidth)
{
    QPen pen(colour);
    // lineWidth is in printer pixels; kPrinterPixelMm turns it into millimetres and k into device
    // units. Square caps and mitred joins close box corners.
    pen.setWidthF(lineWidth * kPrinterPixelMm * k());
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
}

void QtPrintSurface::applyBrush(int fillStyle, const QColor& fill)
{
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                            Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // fillStyle indexes the table, so 6 gives CrossPattern. Style 1 and any value outside 0 to 7
    // draw no fill.
    const Qt::BrushStyle style = (fillStyle >= 0 && fillStyle <= 7) ? styles[fillStyle] : Qt::NoBrush;
    m_painter.setBrush(style == Qt::NoBrush ? QBrush() : QBrush(fill, style));
}

void QtPrintSurface::drawLine(const Shape& s)
{
    applyPen(s.colour, s.lineWidth);
    m_painter.drawLine(at(s.x1, s.y1), at(s.x2, s.y2));
}

void QtPrintSurface::drawBox(const Shape& s)
{
    applyPen(s.colour, s.lineWidth);
    applyBrush(s.fillStyle, s.fillColour);
    m_painter.drawRect(QRectF(at(s.x1, s.y1), at(s.x2, s.y2)));
    // The brush is reset so a later shape is not filled with this one's pattern.
    m_painter.setBrush(QBrush());
}

void QtPrintSurface::drawEllipse(const Shape& s)
{
    applyPen(s.colour, s.lineWidth);
    applyBrush(s.fillStyle, s.fillColour);
    // (x1, y1) is the centre and x2 the radius on both axes, so the shape is always a circle.
    m_painter.drawEllipse(at(s.x1, s.y1), s.x2 * k(), s.x2 * k());
    m_painter.setBrush(QBrush());
}

void QtPrintSurface::drawPicture(const QString&, const QImage& image, double x, double y, double width, double height)
{
    m_painter.drawImage(QRectF(at(x, y), QSizeF(width * k(), height * k())), image);
}

}  // namespace avola

#include "printing/core/PrintText.h"

#include "app/core/ConfigRecord.h"

#include <QLocale>

namespace avola {

namespace {
// The font of the next text, as every print operation takes it from its arguments.
void setReportFont(PrintSurface& s, const QString& name, double size, bool bold, bool italic, bool underline)
{
    FontSpec font;
    font.name = name;
    font.size = size;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    s.setFont(font);
}
}  // namespace

void PrintText(PrintSurface& s, double x, double y, const QString& text, bool underline, bool bold, bool italic,
               double size, const QString& fontName, int align, bool endLine, const QColor& colour)
{
    s.setFontTransparent(true);
    setReportFont(s, fontName, size, bold, italic, underline);
    s.setForeColour(colour.isValid() ? colour : QColor(Qt::black));
    // An empty line first: it opens the page on a fresh document and leaves the position at
    // the left edge, which is where a text with an unknown alignment starts.
    s.print(QString(), true);
    s.setCurrentY(y);
    if (align == 0 || align == 1 || align == 2)
        s.printAligned(x, text, align, endLine);
    else
        s.print(text, endLine);
}

QString FitText(PrintSurface& s, const QString& fontName, double size, bool underline, bool bold, bool italic,
                QString text, double maxWidth)
{
    setReportFont(s, fontName, size, bold, italic, underline);
    while (!text.isEmpty() && s.textWidth(text) > maxWidth) text.chop(1);
    return text;
}

QString PrintWrapped(PrintSurface& s, const QString& text, double size, const QString& fontName, bool italic, bool bold,
                     bool underline, const FrameMM& frame, double& lastY, const QColor& colour)
{
    setReportFont(s, fontName, size, bold, italic, underline);
    double x = frame.Left;
    double y = frame.Top;
    s.setCurrentX(x);
    s.setCurrentY(y);
    const double frameWidth = frame.Right - frame.Left;

    QString rest = text;
    while (!rest.isEmpty() && (rest.back() == QLatin1Char('\r') || rest.back() == QLatin1Char('\n'))) rest.chop(1);

    const auto newLine = [&](const QString& word) {
        x = frame.Left;
        y += s.textHeight(word);
    };

    while (!rest.isEmpty() && y <= frame.Bottom) {
        const QChar first = rest.front();
        if (first == QLatin1Char('\n')) {
            rest.remove(0, 1);
            continue;
        }
        if (first == QLatin1Char('\r')) {
            newLine(QString());
            rest.remove(0, 1);
            continue;
        }
        const qsizetype space = rest.indexOf(QLatin1Char(' '));
        const qsizetype cr = rest.indexOf(QLatin1Char('\r'));
        qsizetype length = rest.size();
        if (space >= 0 && (cr < 0 || space < cr))
            length = space + 1;
        else if (cr >= 0)
            length = cr;
        QString word = rest.left(length);
        rest.remove(0, length);
        word.remove(QLatin1Char('\n'));
        if (word.isEmpty()) continue;

        setReportFont(s, fontName, size, bold, italic, underline);
        // A word as wide as the frame is cut; what is cut off starts the next word. One
        // character always stays, so a frame narrower than a letter still moves on.
        while (word.size() > 1 && s.textWidth(word) >= frameWidth) {
            rest.prepend(word.back());
            word.chop(1);
        }
        if (x + s.textWidth(word) > frame.Right) newLine(word);
        PrintText(s, x, y, word, underline, bold, italic, size, fontName, 0, false, colour);
        x = s.currentX();
    }
    lastY = s.currentY();
    return rest;
}

void PrintAddressBlock(PrintSurface& s, const ConfigRecord& config, bool leftSide)
{
    double y = 15;
    for (int i = 0; i < 9; ++i) {
        const QString line = config.headerLine(i);
        if (line.trimmed().isEmpty()) continue;
        const double x = leftSide ? 15.0 : s.scaleWidth() - 10.0;
        PrintText(s, x, y, line, false, true, false, config.HeaderFontSize, config.HeaderFontName, leftSide ? 0 : 1,
                  false, Qt::black);
        y += 4;
    }
}

double TextToNumber(const QVariant& value, QChar decimalSeparator)
{
    if (value.isNull()) return 0;
    const QString t = value.toString().trimmed();
    if (t.isEmpty() || t == QString(decimalSeparator)) return 0;
    bool ok = false;
    double n = 0;
    if (decimalSeparator == QLatin1Char(',')) {
        // The regional settings when they write a comma; else those of a Belgian workstation.
        const QLocale system;
        const QLocale locale =
            system.decimalPoint() == QStringLiteral(",") ? system : QLocale(QLocale::Dutch, QLocale::Belgium);
        n = locale.toDouble(t, &ok);
    } else if (decimalSeparator == QLatin1Char('.')) {
        n = QLocale::c().toDouble(t, &ok);
    }
    return ok ? n : 0;
}

}  // namespace avola

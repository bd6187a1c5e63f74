#include "mailing/core/LabelPrint.h"

#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

namespace avola {

using namespace labelprint;

namespace {

const QString kFont = QString::fromLatin1(FontName);

void setUp(PrintSurface& s)
{
    s.setOrientation(Portrait);
    s.setPrintQuality(PrintQualityHigh);
}

}  // namespace

QStringList LabelLines(const LabelAddress& c)
{
    QStringList lines = {c.nameLine(), c.Adres, (c.Postcode + QLatin1Char(' ') + c.Gemeente).trimmed()};
    if (!c.Provincie.trimmed().isEmpty()) lines << c.Provincie;
    lines << c.Land;
    return lines;
}

void PrintLabel(PrintSurface& s, const LabelSheet& sheet, const LabelAddress& client, int position)
{
    const QPointF corner = LabelCorner(sheet, position);
    const QStringList lines = LabelLines(client);
    for (int i = 0; i < lines.size(); ++i) {
        const QString fitted = FitText(s, kFont, FontSize, false, false, false, lines[i], sheet.Width);
        PrintText(s, corner.x(), corner.y() + i * LineStep, fitted, false, false, false, FontSize, kFont, 0, false);
    }
}

void PrintLabels(PrintSurface& s, const LabelSheet& sheet, const QVector<LabelAddress>& clients, int start,
                 int copies)
{
    if (clients.isEmpty() || copies < 1) return;
    setUp(s);
    const int last = sheet.lastPosition();
    int position = qBound(0, start, last);
    const qsizetype total = clients.size() * copies;
    qsizetype printed = 0;
    for (int copy = 0; copy < copies; ++copy)
        for (const LabelAddress& client : clients) {
            PrintLabel(s, sheet, client, position);
            // Only a label that is followed by another moves on, so no empty sheet trails.
            if (++printed < total && ++position > last) {
                s.newPage();
                position = 0;
            }
        }
}

void PrintLabelPage(PrintSurface& s, const LabelSheet& sheet, const LabelAddress& client, int start, int sheets)
{
    if (sheets < 1) return;
    setUp(s);
    const int first = qBound(0, start, sheet.lastPosition());
    for (int page = 0; page < sheets; ++page) {
        if (page > 0) s.newPage();
        for (int p = first; p <= sheet.lastPosition(); ++p) PrintLabel(s, sheet, client, p);
    }
}

}  // namespace avola

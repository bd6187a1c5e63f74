/*
 * Prints address labels onto the positions of a label sheet. LabelLines builds a client's address
 * lines and PrintLabel prints them at one position's corner, each line fitted to the label width.
 * PrintLabels runs through all clients once per copy, moving position by position and starting a
 * new page after the last position. PrintLabelPage fills whole sheets with one client.
 * PrintLabelList checks format, start position and copies, reads the clients and then calls
 * PrintLabels.
 */
#include "mailing/core/LabelPrint.h"

#include "app/core/Texts.h"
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
    // The postcode and place line is trimmed, so a missing postcode or place leaves no stray
    // space. The province line appears only when it is not blank.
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
        // Each line is printed LineStep below the previous one, starting at the label's corner.
        PrintText(s, corner.x(), corner.y() + i * LineStep, fitted, false, false, false, FontSize, kFont, 0, false);
    }
}

void PrintLabels(PrintSurface& s, const LabelSheet& sheet, const QVector<LabelAddress>& clients, int start, int copies)
{
    if (clients.isEmpty() || copies < 1) return;
    setUp(s);
    const int last = sheet.lastPosition();
    // An out-of-range start is clamped to the sheet's positions.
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
        // Every sheet, the first and later ones alike, is filled from the start position to the
        // last.
        for (int p = first; p <= sheet.lastPosition(); ++p) PrintLabel(s, sheet, client, p);
    }
}

QString InvalidStartMessage(const LabelSheet& sheet)
{
    return Text(2132, "Invalid label number (maximum = ") + QString::number(sheet.lastPosition()) +
           QStringLiteral(") ...");
}

bool PrintLabelList(PrintSurface& s, Database& db, int format, int start, int copies, const LabelFilter& filter,
                    QString& error)
{
    if (format < 0 || format >= kLabelFormats) {
        error = Text(5800, "The label format must be 0, 1 or 2, not %1.").arg(format);
        return false;
    }
    const LabelSheet sheet = ReadLabelSheet(format);
    // The start position is an index from 0 up to lastPosition, both included.
    if (start < 0 || start > sheet.lastPosition()) {
        error = InvalidStartMessage(sheet);
        return false;
    }
    if (copies < 1 || copies > 99) {
        error = Text(5801, "The number of copies must be from 1 to 99, not %1.").arg(copies);
        return false;
    }
    const QVector<LabelAddress> clients = LabelClients(db, filter);
    if (clients.isEmpty()) {
        error = Text(5802, "There is no client on the label list.");
        return false;
    }
    // The start has already been checked, so the clamp in PrintLabels changes nothing here.
    PrintLabels(s, sheet, clients, start, copies);
    return true;
}

}  // namespace avola

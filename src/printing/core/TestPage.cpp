#include "printing/core/TestPage.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

#include <QDate>

namespace avola {

// Draws one portrait test page on any surface. It prints the address block, a title, and texts
// placed left, right-aligned and centred. It adds a sample line in each report font, a Symbol
// tick, a framed wrapped paragraph, a circle and a grey square. A footer shows today's date and
// the page number. Positions come from the testpage constants and from the surface's page size.
void PrintTestPage(PrintSurface& s, const ConfigRecord& config, bool addressLeft)
{
    using namespace testpage;
    const QString arial = QStringLiteral("Arial");
    // Orientation is set first because scaleWidth and scaleHeight depend on it.
    s.setOrientation(Portrait);
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();

    PrintAddressBlock(s, config, addressLeft);

    PrintText(s, w / 2, TitleY, Text(2931, "AVOLA TEST PAGE"), false, true, false, 16, arial, 2, false);
    s.line(LeftX, RuleY, w - RightMargin, RuleY);
    PrintText(s, LeftX, AlignY, Text(2932, "Left at 15 mm"), false, false, false, 10, arial, 0, false);
    PrintText(s, w - RightMargin, AlignY, Text(2933, "Right-aligned at the right margin"), false, false, false, 10,
              arial, 1, false);
    PrintText(s, w / 2, CentredY, Text(2934, "Centred on the page"), false, false, false, 10, arial, 2, false);

    // Each report font with a sample line, so a wrong substitute shows at once.
    const char* fonts[] = {"Tahoma", "Arial", "Courier New", "Eurostile"};
    double y = FontsY;
    for (const char* f : fonts) {
        const QString name = QLatin1String(f);
        PrintText(s, LeftX, y, name, false, true, false, 10, name, 0, false);
        PrintText(s, 60, y, Text(2935, "The quick brown fox jumps over the lazy dog 0123456789"), false, false, false,
                  10, name, 0, false);
        y += FontStep;
    }
    PrintText(s, LeftX, y, QStringLiteral("Symbol"), false, true, false, 10, arial, 0, false);
    PrintText(s, 60, y, Text(2936, "Tick:"), false, false, false, 10, arial, 0, false);
    // The tick is placed 2 mm after s.currentX() as the "Tick:" text left it. It is code 214 in
    // the Symbol font, which QtPrintSurface draws as U+221A.
    PrintText(s, s.currentX() + 2, y, QString(QChar(214)), false, true, false, 11, QStringLiteral("Symbol"), 0, false);

    // A framed paragraph that flows over several lines.
    s.setLineWidth(3);
    s.box(LeftX, FrameTop, w - RightMargin, FrameBottom);
    // The width goes back to 1 so the circle and square below are drawn thin.
    s.setLineWidth(1);
    FrameMM frame;
    // The text area sits 2 mm inside the box and 6 mm above its bottom, truncated to whole
    // millimetres by qint16.
    frame.Top = qint16(FrameTop + 2);
    frame.Left = qint16(LeftX + 2);
    frame.Right = qint16(w - RightMargin - 2);
    frame.Bottom = qint16(FrameBottom - 6);
    double lastY = 0;
    PrintWrapped(s,
                 Text(2937,
                      "This paragraph flows inside its frame word by word. A word that does not fit on a line "
                      "starts the next one, and what does not fit in the frame is left out."),
                 10, QStringLiteral("Tahoma"), false, false, false, frame, lastY);

    // On A4 portrait (w 210) the circle is centred at x 85, and the 16 mm square spans x 115 to
    // 131; both are centred at y 190.
    s.circle(w / 2 - 20, 190, 8);
    s.solidBox(w / 2 + 10, 182, w / 2 + 26, 198, QColor(160, 160, 160));

    // h - 10 puts the footer 10 mm above the bottom of the printable area.
    PrintText(s, LeftX, h - 10, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), false, false, false, 8,
              arial, 0, false);
    PrintText(s, w / 2, h - 10, Text(2938, "Page : ") + QString::number(s.page()), false, false, false, 8, arial, 2,
              false);
}

}  // namespace avola

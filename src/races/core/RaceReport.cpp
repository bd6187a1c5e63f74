/*
 * Lays out the race report on a PrintSurface. PrintRaceReport sets portrait and the print quality,
 * then draws the page frame, the first-page summary, the column headings and one row per ranked
 * entry. When a further row would reach the bottom space, it starts a new page, redraws the frame
 * and moves the headings up to NextHeadsY. CountMarkedLines supplies the summary's points block.
 * The database overload reads the race summary first and reads the ranked entries only when that
 * summary exists.
 */
#include "races/core/RaceReport.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"
#include "races/core/LocationDistance.h"
#include "races/core/RaceDocumentFormats.h"

#include <cmath>

namespace avola {

using namespace racereport;

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

// All report text goes through PrintText in Tahoma, never underlined or italic. align is passed
// through unchanged: the badge column uses 0 and the other columns use 1.
void text(PrintSurface& s, double x, double y, const QString& t, bool bold, double size, int align = 0)
{
    PrintText(s, x, y, t, false, bold, false, size, kTahoma, align, false);
}

// Called again after every newPage, so each page carries the race header, the header rule and the
// footer. s.page() is read at draw time, so the footer follows the current page.
void pageFrame(PrintSurface& s, const RaceSummary& race, const ConfigRecord& config)
{
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    text(s, 15, HeaderY, DayText(race.Datum), true, 10);
    // The location is fitted to LocationWidth, so starting at x 40 it ends by x 89, before the
    // distance at x 90.
    text(s, 40, HeaderY, FitText(s, kTahoma, 10, false, true, false, race.Losplaats, LocationWidth), true, 10);
    // The distance is shown only when both coordinates are present. DistanceFromLoft gives metres,
    // which are rounded to whole kilometres: 123456 m becomes 123.456 km and prints as "123 km".
    if (race.X && race.Y) {
        const qint32 metres = DistanceFromLoft(config, *race.X, *race.Y);
        text(s, 90, HeaderY, QStringLiteral("%1 km").arg(std::llround(metres / 1000.0)), true, 10);
    }
    text(s, 110, HeaderY, race.Regio, true, 10);
    text(s, w - RightMargin, HeaderY, race.Kategorie, true, 10, 1);
    s.line(15, HeaderRuleY, w - RightMargin, HeaderRuleY);
    text(s, 15, h - FooterY, Text(1186, "Date : ") + DayText(QDate::currentDate()), false, 8);
    text(s, w / 2, h - FooterY, Text(1187, "Page : ") + QString::number(s.page()), false, 8, 2);
}

void blockLabel(PrintSurface& s, double y, const QString& label)
{
    text(s, LabelX, y, label, true, 11);
}

void line(PrintSurface& s, double y, const QString& label, const QString& value, const QString& second = {})
{
    text(s, SubLabelX, y, label, false, 10, 1);
    text(s, ValueX, y, value, true, 9, 1);
    if (!second.isEmpty()) text(s, SecondValueX, y, second, true, 9, 1);
}

// Positions are fixed in the surface's scale units. The block runs from y 20 to y 120, above the
// first headings at FirstHeadsY 145.
void summary(PrintSurface& s, const RaceSummary& race, const QVector<RankedEntry>& ranked, QChar dec)
{
    blockLabel(s, 20, Text(1200, "Pigeons in race"));
    text(s, ValueX, 20, QString::number(race.Deelnemers), true, 9, 1);

    blockLabel(s, 30, Text(1201, "General"));
    // Without ranked entries there is no speed to show.
    line(s, 30, Text(1202, "Speed First  :"),
         ranked.isEmpty() ? QString() : FixedOrDash(ranked.first().Snelheid, 2, dec));
    line(s, 34, Text(1203, "Speed Last  :"),
         ranked.isEmpty() ? QString() : FixedOrDash(ranked.last().Snelheid, 2, dec));

    blockLabel(s, 50, Text(1204, "Results  :"));
    line(s, 50, Text(1205, "Pigeon Set  :"), QString::number(race.Ingekorfd));
    const struct {
        double y;
        int number;
        const char* label;
        int count;
    } prizes[] = {{54, 1206, "Prizes by 3  :", race.P3},
                  {58, 1207, "Prizes by 4  :", race.P4},
                  {62, 1208, "Prizes by 5  :", race.P5},
                  {66, 1209, "Prizes by 10  :", race.P10},
                  {70, 1210, "Prizes by 100 :", race.P100}};
    // Each prize fraction shows its count, and beside it PercentText of that count against the
    // pigeons set (Ingekorfd).
    for (const auto& p : prizes)
        line(s, p.y, Text(p.number, p.label), QString::number(p.count), PercentText(p.count, race.Ingekorfd));

    blockLabel(s, 80, Text(1211, "Points  :"));
    const MarkedLines marked = CountMarkedLines(ranked);
    const QString labels[3] = {Text(1212, "1st and 2nd marked  :"), Text(1213, "1st, 2nd and 3rd marked  :"),
                               Text(1214, "1st, 2nd, 3rd and 4th marked  :")};
    // The three marked lines go at y 80, 84 and 88. Each shows its count and its summed
    // coefficient with four decimals.
    for (int i = 0; i < 3; ++i)
        line(s, 80 + 4 * i, labels[i], QString::number(marked.count[i]), FixedText(marked.coefficient[i], 4, dec));

    blockLabel(s, 110, Text(1215, "Financial  :"));
    line(s, 110, Text(1216, "Total Betted  :"), FixedText(race.Inzet, 2, dec));
    line(s, 114, Text(1217, "Total Won  :"), FixedText(race.TotaalIn, 2, dec));
    // The result is won minus betted, so it is negative when less was won than betted.
    line(s, 120, Text(1218, "Result  :"), FixedText(double(race.TotaalIn) - race.Inzet, 2, dec));
}

void headings(PrintSurface& s, double y)
{
    const QString heads[] = {Text(1188, "Rank"),        Text(1189, "Badge"),  Text(1190, "Marked"), Text(1191, "Speed"),
                             Text(1192, "Coefficient"), Text(1193, "Amount"), Text(1194, "BD"),     Text(1195, "RD"),
                             Text(1196, "DD"),          Text(1197, "GD"),     Text(1198, "Avola"),  Text(1199, "VC")};
    // All twelve headings are placed at ColumnX. Only the badge heading (index 1) uses align 0.
    // The rule is drawn HeadRuleBelow under the headings.
    for (int i = 0; i < 12; ++i) text(s, ColumnX[i], y, heads[i], false, 9, i == 1 ? 0 : 1);
    s.line(15, y + HeadRuleBelow, s.scaleWidth() - RightMargin, y + HeadRuleBelow);
}

void entryRow(PrintSurface& s, double y, const RankedEntry& e, QChar dec)
{
    const QString values[] = {
        QString::number(e.Plaats),          (e.LandCode + QLatin1Char(' ') + e.RingCode).trimmed(),
        QString::number(e.Getekend),        FixedOrDash(e.Snelheid, 2, dec),
        FixedOrDash(e.Coefficient, 4, dec), FixedOrDash(e.Opbrengst, 2, dec)};
    // Only the first six columns carry values; the six points columns always print "-". The badge
    // joins land and ring code with a space and is trimmed, so an empty land code leaves only the
    // ring code.
    for (int i = 0; i < 12; ++i)
        text(s, ColumnX[i], y, i < 6 ? values[i] : QStringLiteral("-"), false, 9, i == 1 ? 0 : 1);
}

}  // namespace

MarkedLines CountMarkedLines(const QVector<RankedEntry>& ranked)
{
    MarkedLines lines;
    int count = 0;
    double sum = 0;
    for (int mark = 1; mark <= 4; ++mark) {
        for (const RankedEntry& e : ranked)
            if (e.Getekend == mark) {
                ++count;
                sum += e.Coefficient;
                // Stops at the first carrier, so a mark never counts twice even when several
                // entries carry it.
                break;
            }
        if (mark >= 2) {
            lines.count[mark - 2] = count;
            lines.coefficient[mark - 2] = sum;
        }
    }
    return lines;
}

// Rows start FirstRowBelow under the headings: at 152 on the first page and at 27 on later pages.
// They then step down by RowStep.
void PrintRaceReport(PrintSurface& s, const RaceSummary& race, const QVector<RankedEntry>& ranked,
                     const ConfigRecord& config, int printQuality, QChar decimalSeparator)
{
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    pageFrame(s, race, config);
    summary(s, race, ranked, decimalSeparator);
    headings(s, FirstHeadsY);
    double y = FirstHeadsY + FirstRowBelow;
    for (int i = 0; i < ranked.size(); ++i) {
        entryRow(s, y, ranked[i], decimalSeparator);
        y += RowStep;
        // The i + 1 test breaks the page only when another row follows, so no empty trailing page
        // is started.
        if (i + 1 < ranked.size() && y > s.scaleHeight() - BottomSpace) {
            s.newPage();
            pageFrame(s, race, config);
            headings(s, NextHeadsY);
            y = NextHeadsY + FirstRowBelow;
        }
    }
}

bool PrintRaceReport(PrintSurface& s, Database& db, qint32 idWedstrijd, const ConfigRecord& config, int printQuality,
                     QChar decimalSeparator, QString& error)
{
    const std::optional<RaceSummary> race = LoadRaceSummary(db, idWedstrijd);
    if (!race) {
        error = Text(4700, "The race has no entries: there is no race report to print.");
        return false;
    }
    // An empty ranked list still prints the frame, the summary with blank speeds, and the
    // headings.
    PrintRaceReport(s, *race, RankedEntries(db, idWedstrijd), config, printQuality, decimalSeparator);
    return true;
}

}  // namespace avola

/*
 * Lays out the year report on a PrintSurface. The drawing overload of PrintYearReport keeps the
 * races the filter passes, draws the page frame, then stacks one block per race downwards from
 * FirstBlockY, starting a new framed page when the next block would begin below the bottom
 * reserve. Each block draws its frame and column lines, the race line, the basket and money line,
 * the optional prize counts and, on the left, the rankings broken into lines by RankingLines. The
 * database overload first gathers the year's passing races and each race's ranked places, keyed by
 * race id, and then hands them to the drawing overload.
 */
#include "races/core/YearReport.h"

#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"
#include "races/core/LocationDistance.h"
#include "races/core/RaceDocumentFormats.h"

#include <QHash>
#include <cmath>

namespace avola {

using namespace yearreport;

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
// Appended to the last rankings line when places had to be left out.
const QString kEllipsis = QString(QChar(0x2026));

// Every piece of text in the report goes through here: Tahoma, 8 point and not bold unless the
// caller says otherwise.
void text(PrintSurface& s, double x, double y, const QString& t, bool bold = false, double size = 8, int align = 0)
{
    PrintText(s, x, y, t, false, bold, false, size, kTahoma, align, false);
}

// Sets the font because textWidth measures in the surface's current font; that font stays set
// afterwards.
double widthOf(PrintSurface& s, const QString& t, bool bold = false)
{
    s.setFont({kTahoma, 8, bold, false, false});
    return s.textWidth(t);
}

// Zero-padded to four digits, so 987 prints as "0987".
QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

// Drawn on the first page and again after every newPage, so each page carries the address, the
// year, the date, the page number and the filters.
void pageFrame(PrintSurface& s, const YearReportOptions& o, const ConfigRecord& config)
{
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    PrintAddressBlock(s, config, true);
    text(s, w - 15, 5, yearText(o.year), true, 26, 1);
    text(s, 15, h - 8, Text(1224, "Date :") + QLatin1Char(' ') + DayText(QDate::currentDate()));
    text(s, w / 2, h - 8, Text(1225, "Page :") + QLatin1Char(' ') + QString::number(s.page()), false, 8, 2);
    // The filters sit 29, 25, 21 and 17 units above the bottom edge, each label at x 40 and its
    // value in bold just right of it at 42.
    const struct {
        double above;
        QString label, value;
    } filters[] = {{29, Text(1226, "Year :"), yearText(o.year)},
                   {25, Text(1227, "Category :"), o.filter.Kategorie},
                   {21, Text(1228, "Region :"), o.filter.Regio},
                   {17, Text(1229, "Race Distance :"), o.filter.Coding}};
    for (const auto& f : filters) {
        text(s, 40, h - f.above, f.label, false, 8, 1);
        text(s, 42, h - f.above, f.value, true);
    }
}

// The trailing space keeps a count clear of the text or column line that follows it.
QString countText(int n)
{
    return QString::number(n) + QLatin1Char(' ');
}

// Gain over the stake in whole percent. For Inzet 200 and TotaalIn 250 it gives 100*250/200 - 100
// = 25, so "(25%)". A stake of 0 skips the division.
QString returnText(const RaceSummary& r)
{
    if (r.Inzet == 0) return QStringLiteral("(0%)");
    return QStringLiteral("(%1%)").arg(std::llround(100.0 * r.TotaalIn / r.Inzet - 100.0));
}

void block(PrintSurface& s, double y, const RaceSummary& r, const QVector<int>& places, const YearReportOptions& o,
           const ConfigRecord& config)
{
    const double w = s.scaleWidth();
    // With prizes the block is 16 high (four 4-unit lines); without them it is 8 high (two lines).
    const double h = o.prizes ? PrizeBlockHeight : PlainBlockHeight;
    s.box(FrameInset, y, w - FrameInset, y + h);
    s.line(FrameInset, y + LineStep, w - FrameInset, y + LineStep);
    if (o.prizes) {
        s.line(w - ColumnLines[5], y + 8, w - FrameInset, y + 8);
        s.line(w - ColumnLines[5], y + 12, w - FrameInset, y + 12);
    }
    // The dividing lines start at the first rule, so the race line above it runs across the whole
    // width.
    for (double c : ColumnLines) s.line(w - c, y + LineStep, w - c, y + h);

    // First line: the race.
    const double first = y + 0.1;
    text(s, 15, first, DayText(r.Datum), true);
    // A location without a position has no distance to show.
    double nameRoom = 48;
    // A distance is shown only when both coordinates are present.
    if (r.X && r.Y) {
        const QString distance =
            QString::number(std::llround(DistanceFromLoft(config, *r.X, *r.Y) / 1000.0)) + QStringLiteral(" km");
        text(s, 90, first, distance, false, 8, 1);
        // The name stops short of the distance, however long either is.
        nameRoom = qMin(nameRoom, 90 - widthOf(s, distance) - 1 - 35);
    }
    text(s, 35, first, FitText(s, kTahoma, 8, false, true, false, r.Losplaats, nameRoom), true);
    text(s, 93, first, FitText(s, kTahoma, 8, false, false, false, r.Regio, 30));
    text(s, 125, first, FitText(s, kTahoma, 8, false, false, false, countText(r.Deelnemers) + r.Kategorie, 40));
    // The stake is shown only when the money option is on.
    if (o.financial) text(s, w - 15, first, QStringLiteral("(%1)").arg(r.Inzet), false, 8, 1);

    // Second line: the centre's basket and the money.
    const double second = y + LineStep + 0.1;
    text(s, w - 91, second, Text(1116, "#Pigeons"), false, 8, 1);
    text(s, w - 76, second, countText(r.Ingekorfd), false, 8, 1);
    if (o.financial) {
        text(s, w - 46, second, Text(1121, "Return"), false, 8, 1);
        text(s, w - 31, second, countText(r.TotaalIn), false, 8, 1);
        text(s, w - 16, second, returnText(r), false, 8, 1);
    }
    if (o.prizes) {
        const struct {
            double dy, x;
            QString label;
            int count;
        } prizes[] = {{8, 91, Text(1117, "# P3"), r.P3},
                      {8, 46, Text(1119, "# P5"), r.P5},
                      {12, 91, Text(1118, "# P4"), r.P4},
                      {12, 46, Text(1120, "# P10"), r.P10}};
        for (const auto& p : prizes) {
            text(s, w - p.x, y + p.dy + 0.1, p.label, false, 8, 1);
            text(s, w - p.x + 15, y + p.dy + 0.1, QString::number(p.count), false, 8, 1);
            text(s, w - p.x + 30, y + p.dy + 0.1, PercentText(p.count, r.Ingekorfd), false, 8, 1);
        }
    }

    // The rankings fill the lines left of the statistics.
    const int lines = int((h - LineStep) / LineStep);
    // The text calls above may have left a bold font set. RankingLines measures in the current
    // font, so the plain 8-point font is set first.
    s.setFont({kTahoma, 8, false, false, false});
    // On a page 210 wide this leaves 210 - 113 - 15 = 82 units for each line.
    const QStringList rankings = RankingLines(s, places, w - RankingsLimit - RankingsX, lines);
    for (int i = 0; i < rankings.size(); ++i) text(s, RankingsX, second + LineStep * i, rankings[i]);
}

}  // namespace

bool PassesYearFilter(const YearRace& race, const YearReportFilter& filter)
{
    // A wanted key of 0 or less lets any value through; a positive key must match exactly.
    const auto passes = [](qint32 wanted, qint32 value) { return wanted <= 0 || wanted == value; };
    return passes(filter.IDKategorie, race.IDKategorie) && passes(filter.IDRegio, race.IDRegio) &&
           passes(filter.IDCode, race.IDCode);
}

// Fills lines greedily. A place joins the current line if the line, with its trailing comma when
// more places follow, still fits the width; otherwise it opens a new line.
QStringList RankingLines(PrintSurface& s, const QVector<int>& places, double width, int maxLines)
{
    // Each line as its places; the comma after a place belongs to the line it ends.
    QVector<QStringList> lines;
    QStringList current;
    const auto lineText = [](const QStringList& items, bool more) {
        return items.join(QStringLiteral(", ")) + (more ? QStringLiteral(",") : QString());
    };
    for (int i = 0; i < places.size(); ++i) {
        const QString place = QString::number(places[i]);
        QStringList tried = current;
        tried << place;
        // The first place on a line is always kept, even if it alone is wider than the width, so
        // every line holds at least one place.
        if (current.isEmpty() || s.textWidth(lineText(tried, i + 1 < places.size())) <= width) {
            current = tried;
            continue;
        }
        lines << current;
        current = QStringList{place};
    }
    if (!current.isEmpty()) lines << current;

    QStringList out;
    // More lines than maxLines means places are dropped, and the last line printed gets the mark.
    // A maxLines of 0 returns nothing.
    const bool cut = lines.size() > maxLines;
    for (int i = 0; i < lines.size() && i < maxLines; ++i) {
        const bool last = i + 1 == lines.size();
        if (cut && i + 1 == maxLines) {
            // The rest does not fit: say so on the last line, giving up places for the mark.
            QStringList items = lines[i];
            const auto withMark = [&] { return lineText(items, true) + QLatin1Char(' ') + kEllipsis; };
            while (items.size() > 1 && s.textWidth(withMark()) > width) items.removeLast();
            out << withMark();
        } else {
            out << lineText(lines[i], !last);
        }
    }
    return out;
}

int PrintYearReport(PrintSurface& s, const QVector<YearRace>& races, const QHash<qint32, QVector<int>>& rankings,
                    const YearReportOptions& o, const ConfigRecord& config, int printQuality)
{
    // Points into races, which is only read, so the pointers stay valid for the whole call.
    QVector<const YearRace*> chosen;
    for (const YearRace& r : races)
        if (PassesYearFilter(r, o.filter)) chosen.push_back(&r);
    if (chosen.isEmpty()) return 0;

    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    pageFrame(s, o, config);
    const double h = o.prizes ? PrizeBlockHeight : PlainBlockHeight;
    // The bottom reserve is larger with prizes: 50 instead of 40 units above the bottom edge.
    const double bottom = s.scaleHeight() - (o.prizes ? BottomWithPrizes : BottomWithoutPrizes);
    double y = FirstBlockY;
    for (int i = 0; i < chosen.size(); ++i) {
        const RaceSummary& r = chosen[i]->summary;
        block(s, y, r, rankings.value(r.IDWedstrijd), o, config);
        y += h;
        // The gap and the page check come only between blocks, so a single-page report never ends
        // on an empty page.
        if (i + 1 < chosen.size()) {
            y += BlockGap;
            // Only the start of the next block is checked; the bottom reserve is what keeps that
            // block above the footer.
            if (y > bottom) {
                s.newPage();
                pageFrame(s, o, config);
                y = FirstBlockY;
            }
        }
    }
    return int(chosen.size());
}

bool PrintYearReport(PrintSurface& s, Database& db, const YearReportOptions& options, const ConfigRecord& config,
                     int printQuality, QString& error)
{
    QVector<YearRace> races;
    QHash<qint32, QVector<int>> rankings;
    for (const YearRace& r : YearRaces(db, options.year)) {
        if (!PassesYearFilter(r, options.filter)) continue;
        races.push_back(r);
        // operator[] creates the entry, so a race without ranked entries still gets an empty list.
        QVector<int>& places = rankings[r.summary.IDWedstrijd];
        for (const RankedEntry& e : RankedEntries(db, r.summary.IDWedstrijd)) places.push_back(e.Plaats);
    }
    if (races.isEmpty()) {
        error = Text(4900, "There are no races in %1 that match the filters: there is nothing to print.")
                    .arg(yearText(options.year));
        return false;
    }
    // At least one race passed the filter here, so something is drawn; the block count returned is
    // not needed.
    PrintYearReport(s, races, rankings, options, config, printQuality);
    return true;
}

}  // namespace avola

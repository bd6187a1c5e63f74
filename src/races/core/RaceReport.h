// The race report on the listing printer: a header naming the race on every page, the summary
// of the race on the first page (participants, speeds, prizes by fraction, marked pigeons,
// money) and the centre's ranked entries in ranking order.
#pragma once

#include "races/core/RaceDocumentStore.h"

namespace avola {

class PrintSurface;
struct ConfigRecord;

namespace racereport {
inline constexpr double RightMargin = 10;
inline constexpr double HeaderY = 10;
inline constexpr double HeaderRuleY = 15;
inline constexpr double FooterY = 10;  // above the bottom edge
inline constexpr double LabelX = 15, SubLabelX = 100, ValueX = 125, SecondValueX = 150;
inline constexpr double FirstHeadsY = 145, NextHeadsY = 20;
inline constexpr double HeadRuleBelow = 5, FirstRowBelow = 7, RowStep = 4;
inline constexpr double BottomSpace = 20;
// Rank, Badge (left-aligned), Marked, Speed, Coefficient, Amount, then the six points columns.
inline constexpr double ColumnX[] = {25, 27, 65, 82, 100, 120, 135, 145, 155, 165, 175, 185};
inline constexpr double LocationWidth = 49;
}  // namespace racereport

// The marked lines of the summary: line i (0-2) counts the marks 1 to i + 2 found among the
// ranked entries and adds their coefficients; each mark counts once, for the best-ranked entry
// that carries it.
struct MarkedLines {
    int count[3] = {0, 0, 0};
    double coefficient[3] = {0, 0, 0};
};
MarkedLines CountMarkedLines(const QVector<RankedEntry>& ranked);

// Draws the report: portrait, Tahoma, in the print quality given (0 leaves the printer's own).
// The distance is measured from the loft of the configuration record.
void PrintRaceReport(PrintSurface& s, const RaceSummary& race, const QVector<RankedEntry>& ranked,
                     const ConfigRecord& config, int printQuality, QChar decimalSeparator);

// The same for a race read from the database; false with a message (and nothing drawn) when
// the race does not exist or has no entries.
bool PrintRaceReport(PrintSurface& s, Database& db, qint32 idWedstrijd, const ConfigRecord& config, int printQuality,
                     QChar decimalSeparator, QString& error);

}  // namespace avola

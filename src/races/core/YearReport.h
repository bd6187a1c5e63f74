// The year report on the listing printer: one framed block per race of the year, newest first,
// with its date, location, distance, region, participants and category, the centre's pigeons
// basketed, optionally the money and the prize counts, and the centre's rankings; the centre's
// address, the year and the filters chosen on every page.
#pragma once

#include "races/core/SeasonStore.h"

#include <QHash>
#include <QStringList>

namespace avola {

class PrintSurface;
struct ConfigRecord;

namespace yearreport {
inline constexpr double FirstBlockY = 45;
inline constexpr double BlockGap = 4;
inline constexpr double PrizeBlockHeight = 16, PlainBlockHeight = 8;
inline constexpr double BottomWithPrizes = 50, BottomWithoutPrizes = 40;  // above the bottom edge
inline constexpr double FrameInset = 14;
inline constexpr double LineStep = 4;
inline constexpr double RankingsX = 15;
inline constexpr double RankingsLimit = 113;  // from the right edge: where a line of rankings ends
// The statistics columns, from the right edge: their dividing lines.
inline constexpr double ColumnLines[] = {30, 45, 60, 75, 90, 108};
}  // namespace yearreport

// What the year report chooses by: a key of -1 lets every race pass; the texts are the
// footer's. Keys of 0 let every race pass too (the lists' empty entry).
struct YearReportFilter {
    qint32 IDKategorie = -1, IDRegio = -1, IDCode = -1;
    QString Kategorie, Regio, Coding;
};
bool PassesYearFilter(const YearRace& race, const YearReportFilter& filter);

struct YearReportOptions {
    int year = 0;
    bool prizes = false;
    bool financial = false;
    YearReportFilter filter;
};

// The centre's rankings as the block lists them, split into lines no wider than the space
// before the statistics columns; when they do not all fit in maxLines, the last line ends with
// "…". Measured in the current font of the surface.
QStringList RankingLines(PrintSurface& s, const QVector<int>& places, double width, int maxLines);

// Draws the report; races are printed in the order given, those the filter refuses are left
// out. Returns the number of blocks printed (0: nothing was drawn).
int PrintYearReport(PrintSurface& s, const QVector<YearRace>& races, const QHash<qint32, QVector<int>>& rankings,
                    const YearReportOptions& options, const ConfigRecord& config, int printQuality);

// The same from the database; false with a message (and nothing drawn) when no race of the
// year passes the filter.
bool PrintYearReport(PrintSurface& s, Database& db, const YearReportOptions& options, const ConfigRecord& config,
                     int printQuality, QString& error);

}  // namespace avola

// The print run every designed listing shares: the page frame (address block, title, footer
// lines, column headings), the columns fitted to their widths, a new page when the page is
// full, and each copy from the first row on a page of its own. The listing itself only says
// which rows there are and what each field holds.
#pragma once

#include "printing/core/ListingLayout.h"

#include <functional>

namespace avola {

class PrintSurface;
struct ConfigRecord;

// Where the listing's parts sit, in mm from the top of the printable area (H: its height).
namespace listingpage {
inline constexpr double TitleY = 10;
inline constexpr double SubtitleY = 18;
inline constexpr double TitleRight = 10;  // from the right edge
inline constexpr double HeadRuleY = 44;
inline constexpr double HeadBottom = 43.5;
inline constexpr double FirstRowY = 45;
inline constexpr double RowStep = 4;
inline constexpr double BottomSpace = 40;  // a new page starts once a row passes H - 40
inline constexpr double FooterRuleSpace = 35;
inline constexpr double LeftLabelsEnd = 40;
}  // namespace listingpage

// One line of the footer: a label and its value.
struct FooterLine {
    QString label;
    QString value;
};

// The rows of a listing after its filters, and what each of their fields holds.
struct ListingRows {
    int count = 0;
    // The value of field (catalogue number) in row, as printed.
    std::function<QString(int row, int field)> cell;
    // Whether the data query found anything at all: without a record nothing is printed,
    // whereas records that all fail the filters still give the page frame.
    bool queryHadRecords = false;
};

struct ListingPrintJob {
    const ListingCatalogue* catalogue = nullptr;
    ListingLayout layout;
    QString pageLabel;                // "Page : "
    QString dateLabel;                // "Date : "
    QVector<FooterLine> leftFooter;   // under the page and the date, up to four
    QVector<FooterLine> rightFooter;  // up to four
    QChar decimalSeparator = QLatin1Char('.');
    int printQuality = 0;
};

// Prints every copy of the listing. Returns the number of rows printed per copy. progress
// (optional) is told the rows done and may return false to stop the run early.
int PrintListing(PrintSurface& s, const ListingPrintJob& job, const ListingRows& rows, const ConfigRecord& config,
                 const std::function<bool(int done, int total)>& progress = {});

// The listed columns as CSV: a header row of the column headings, then one line per row, in
// UTF-8, fields separated by commas and quoted when they hold a comma, a quote or a line break.
QByteArray ListingCsv(const ListingPrintJob& job, const ListingRows& rows);
// Writes the CSV to path through a temporary file; false with a message when it cannot.
bool WriteListingCsv(const QString& path, const ListingPrintJob& job, const ListingRows& rows, QString& error);

}  // namespace avola

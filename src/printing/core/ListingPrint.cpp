/*
 * Prints a listing's rows on a PrintSurface and exports the same columns as CSV. The column codes
 * are decoded once into parallel vectors shared by the page frame, the cells and the export. Each
 * page gets a frame of address block, title, subtitle, footer and column headings, drawn again on
 * every new page. The rows run once per copy, with a progress callback that can stop the print.
 */
#include "printing/core/ListingPrint.h"

#include "app/core/ConfigRecord.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

#include <QDate>
#include <QSaveFile>

namespace avola {

using namespace listingpage;

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

struct Columns {
    QVector<int> fields;
    QVector<int> widths;
    QVector<int> aligns;
    QVector<double> starts;
};

Columns columnsOf(const ListingPrintJob& job)
{
    Columns c;
    c.starts = ColumnStarts(job.layout, job.decimalSeparator);
    for (int code : job.layout.fieldCodes) {
        c.fields << FieldNumber(code);
        c.widths << FieldWidth(code);
        c.aligns << FieldAlignment(code);
    }
    return c;
}

// A text in its column: fitted to the width less 1 mm, placed by the column's alignment.
void cell(PrintSurface& s, const QString& fontName, double size, const Columns& c, int i, double y, const QString& t)
{
    // For example, a column starting at 50 with width 40 puts left-aligned text at 50,
    // right-aligned at 89 and centred at 70. Right alignment ends 1 mm short of the column's edge.
    const double w = c.widths[i];
    const QString fitted = FitText(s, fontName, size, false, false, false, t, w - 1);
    double x = c.starts[i];
    if (c.aligns[i] == 1)
        x += w - 1;
    else if (c.aligns[i] == 2)
        x += w / 2;
    PrintText(s, x, y, fitted, false, false, false, size, fontName, c.aligns[i], false);
}

void footerLine(PrintSurface& s, double labelEnd, double y, const FooterLine& line)
{
    // The label is aligned 1, as right-aligned columns are, ending at labelEnd. The value starts 2
    // mm to its right.
    PrintText(s, labelEnd, y, line.label, false, false, false, 8, kTahoma, 1, false);
    PrintText(s, labelEnd + 2, y, line.value, false, true, false, 8, kTahoma, 0, false);
}

void pageFrame(PrintSurface& s, const ListingPrintJob& job, const Columns& c, const ConfigRecord& config,
               const QString& fontName, double size)
{
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    const double left = TextToNumber(job.layout.leftMargin, job.decimalSeparator);
    const double right = TextToNumber(job.layout.rightMargin, job.decimalSeparator);
    PrintAddressBlock(s, config, true);
    PrintText(s, w - TitleRight, TitleY, job.layout.filters[kTitleFilter], false, true, false, 18, kTahoma, 1, false);
    PrintText(s, w - TitleRight, SubtitleY, job.layout.filters[kSubtitleFilter], false, true, false, 18, kTahoma, 1,
              false);
    s.line(left, h - FooterRuleSpace, w - right, h - FooterRuleSpace);
    // The page number and date come first, so at most four of the job's left footer lines fit in
    // the six slots. They are drawn 4 mm apart at h−10, h−14 and so on.
    QVector<FooterLine> leftLines = {{job.pageLabel, QString::number(s.page())},
                                     {job.dateLabel, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}};
    leftLines += job.leftFooter;
    for (int i = 0; i < leftLines.size() && i < 6; ++i) footerLine(s, LeftLabelsEnd, h - 10 - 4 * i, leftLines[i]);
    for (int i = 0; i < job.rightFooter.size() && i < 4; ++i) footerLine(s, w / 2, h - 18 - 4 * i, job.rightFooter[i]);
    s.line(left, HeadRuleY, w - right, HeadRuleY);
    s.setFont({fontName, size, false, false, false});
    // The headings use the listing's font, set just above, and sit so that their text height ends
    // at HeadBottom.
    const double headY = HeadBottom - s.textHeight(QStringLiteral("X"));
    for (int i = 0; i < c.fields.size(); ++i)
        cell(s, fontName, size, c, i, headY, job.catalogue->fields.value(c.fields[i]).shownColumn());
}

QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // A field holding a comma, quote, CR or LF is wrapped in quotes with inner quotes doubled. For
    // example, a"b becomes "a""b".
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r'))
        bytes = '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}

}  // namespace

int PrintListing(PrintSurface& s, const ListingPrintJob& job, const ListingRows& rows, const ConfigRecord& config,
                 const std::function<bool(int done, int total)>& progress)
{
    // An empty query prints nothing and leaves the surface's orientation and quality untouched.
    if (!rows.queryHadRecords) return 0;
    s.setOrientation(job.layout.portrait ? Portrait : Landscape);
    s.setPrintQuality(job.printQuality);
    const Columns c = columnsOf(job);
    const QString fontName = job.layout.fontName;
    const double size = TextToNumber(job.layout.fontSize, job.decimalSeparator);
    const int copies = job.layout.copies();
    // The progress total counts every row of every copy.
    const int total = copies * rows.count;
    int done = 0;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0) s.newPage();
        pageFrame(s, job, c, config, fontName, size);
        double y = FirstRowY;
        for (int r = 0; r < rows.count; ++r) {
            for (int i = 0; i < c.fields.size(); ++i) cell(s, fontName, size, c, i, y, rows.cell(r, c.fields[i]));
            y += RowStep;
            // A new page opens only when another row follows, so the last row never leaves an
            // empty framed page behind.
            if (r + 1 < rows.count && y > s.scaleHeight() - BottomSpace) {
                s.newPage();
                pageFrame(s, job, c, config, fontName, size);
                y = FirstRowY;
            }
            ++done;
            // Progress is reported every 500 rows, and false stops the print. The return is the
            // rows of the current copy printed so far: with 2 copies of 300 rows, a stop at done
            // 500 returns 200.
            if (progress && done % 500 == 0 && !progress(done, total)) return r + 1;
        }
    }
    // The return value of this final call is ignored.
    if (progress) progress(total, total);
    // The count is the rows of one copy, whatever the number of copies.
    return rows.count;
}

QByteArray ListingCsv(const ListingPrintJob& job, const ListingRows& rows)
{
    const Columns c = columnsOf(job);
    QByteArray out;
    for (int i = 0; i < c.fields.size(); ++i) {
        if (i > 0) out += ',';
        out += csvField(job.catalogue->fields.value(c.fields[i]).shownColumn());
    }
    // The first line holds the column headings, and every line ends with CR LF.
    out += "\r\n";
    for (int r = 0; r < rows.count; ++r) {
        for (int i = 0; i < c.fields.size(); ++i) {
            if (i > 0) out += ',';
            out += csvField(rows.cell(r, c.fields[i]));
        }
        out += "\r\n";
    }
    return out;
}

bool WriteListingCsv(const QString& path, const ListingPrintJob& job, const ListingRows& rows, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ListingCsv(job, rows)) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace avola

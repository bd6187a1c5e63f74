/*
 * Prints one pigeon's individual results sheet. The database form of PrintIndividualResults loads
 * the pigeon and its results and refuses to draw when either is missing. The drawing form sets
 * portrait and quality, then draws the letterhead once and the frame of the first page. It then
 * draws one row per result, starting a new page with its own frame whenever the next row would
 * enter the bottom space. All positions come from the resultsheet constants, and all sheet text
 * goes through the text helper in Tahoma.
 */
#include "races/core/IndividualResults.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"
#include "races/core/RaceDocumentFormats.h"

namespace avola {

using namespace resultsheet;

namespace {

// The same font name is used for drawing and for FitText, so the measured width of a location
// matches what is drawn.
const QString kTahoma = QStringLiteral("Tahoma");

// Plain Tahoma text; align 0 is left-aligned and 1 right-aligned, as the column rules below use
// it.
void text(PrintSurface& s, double x, double y, const QString& t, double size, int align = 0)
{
    PrintText(s, x, y, t, false, false, false, size, kTahoma, align, false);
}

void pageFrame(PrintSurface& s, const ResultsPigeon& pigeon)
{
    // Title, badge, name and page number end at the right margin; the page number and the footer
    // rule are placed from the bottom edge.
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    text(s, w - RightMargin, TitleY, Text(1184, "INDIVIDUAL RACE RESULTS"), 12, 1);
    text(s, w - RightMargin, BadgeY, pigeon.LandCode + pigeon.Jaar + QLatin1Char(' ') + pigeon.RingCode, 12, 1);
    text(s, w - RightMargin, NameY, pigeon.Naam, 12, 1);
    text(s, w - RightMargin, h - PageY, Text(1185, "Page : ") + QString::number(s.page()), 8, 1);
    s.line(10, h - FooterRuleY, w - RightMargin, h - FooterRuleY);
    const QString heads[] = {Text(1107, "Date"),     Text(1108, "Race Location"), Text(1109, "Place"),
                             Text(1110, "#Pigeons"), Text(1111, "Reg"),           Text(1112, "Cat"),
                             Text(1113, "Mrq"),      Text(1114, "Speed")};
    // The first two headings, Date and Race Location, are left-aligned and the other six
    // right-aligned; Coeff is placed separately at the right margin.
    for (int i = 0; i < 8; ++i) text(s, ColumnX[i], HeadsY, heads[i], 9, i < 2 ? 0 : 1);
    text(s, w - RightMargin, HeadsY, Text(1115, "Coeff"), 9, 1);
    s.line(10, HeadRuleY, w - RightMargin, HeadRuleY);
}

void resultRow(PrintSurface& s, double y, const PigeonResult& r, QChar dec)
{
    const QString values[] = {DayText(r.Datum),
                              FitText(s, kTahoma, 9, false, false, false, r.Losplaats, LocationWidth),
                              QString::number(r.Plaats),
                              QString::number(r.Deelnemers),
                              r.RegioKort,
                              r.Lettercode,
                              QString::number(r.Getekend),
                              FixedText(r.Snelheid, 2, dec)};
    for (int i = 0; i < 8; ++i) text(s, ColumnX[i], y, values[i], 9, i < 2 ? 0 : 1);
    text(s, s.scaleWidth() - RightMargin, y, FixedText(r.Coefficient, 4, dec), 9, 1);
}

}  // namespace

void PrintLetterhead(PrintSurface& s, const ConfigRecord& config, bool print)
{
    if (!print) return;
    const QString arial = QStringLiteral("Arial");
    auto line = [&](double y, const QString& t) {
        PrintText(s, LetterheadX, y, t, false, true, false, 10, arial, 0, false);
    };
    double y = LetterheadY;
    // A blank company name prints nothing and lets the contact take its place. With a company, the
    // contact is at 14, the first two address lines at 18 and 22, and the lower lines from 26;
    // without one, all of these move up by 4.
    if (!config.CompanyName.trimmed().isEmpty()) {
        line(y, config.CompanyName);
        y += LetterheadStep;
    }
    const double contactY = y;
    line(y, config.ContactName);
    // The first two address lines are always printed, even when blank, so their positions do not
    // move.
    line(y + LetterheadStep, config.AddressLine[0]);
    line(y + 2 * LetterheadStep, config.AddressLine[1]);
    y = contactY + LowerAddressGap;
    for (int i = 2; i < 7; ++i) {
        if (config.AddressLine[size_t(i)].trimmed().isEmpty()) continue;
        line(y, config.AddressLine[size_t(i)]);
        y += LetterheadStep;
    }
}

void PrintIndividualResults(PrintSurface& s, const ResultsPigeon& pigeon, const QVector<PigeonResult>& results,
                            const ConfigRecord& config, int printQuality, QChar decimalSeparator)
{
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    PrintLetterhead(s, config, true);
    pageFrame(s, pigeon);
    double y = FirstRowY;
    for (int i = 0; i < results.size(); ++i) {
        resultRow(s, y, results[i], decimalSeparator);
        y += RowStep;
        // The check on i + 1 keeps a page break from following the last row. On a page 297 high
        // the limit is 277; rows start at 52 in steps of 4, so the break comes after 57 rows.
        if (i + 1 < results.size() && y > s.scaleHeight() - BottomSpace) {
            s.newPage();
            pageFrame(s, pigeon);
            y = FirstRowY;
        }
    }
}

bool PrintIndividualResults(PrintSurface& s, Database& db, qint32 idDuif, bool pedigreeOnly, const ConfigRecord& config,
                            int printQuality, QChar decimalSeparator, QString& error)
{
    const std::optional<ResultsPigeon> pigeon = LoadResultsPigeon(db, idDuif);
    // Nothing is drawn before both checks pass, so a refused sheet leaves the surface untouched.
    if (!pigeon) {
        error = Text(4716, "There is no pigeon with the key %1.").arg(idDuif);
        return false;
    }
    const QVector<PigeonResult> results = LoadPigeonResults(db, idDuif, pedigreeOnly);
    if (results.isEmpty()) {
        error = pedigreeOnly ? Text(4717, "The pigeon has no ranked result marked for its pedigree.")
                             : Text(4718, "The pigeon has no ranked result to print.");
        return false;
    }
    PrintIndividualResults(s, *pigeon, results, config, printQuality, decimalSeparator);
    return true;
}

}  // namespace avola

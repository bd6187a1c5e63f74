/*
 * Lays out and prints the Dutch declaration of vaccination for one batch. The certificate
 * functions turn column and row numbers into millimetre positions based on ColumnWidth, which the
 * grid and the cells share. form draws one page in a fixed order: title, owner's part with the
 * separator, grid with row numbers, veterinarian's part, and then the centre's own data and the
 * badges on top. PrintVaccinationCertificate repeats form for each 80 badges on new pages. Its
 * database overload first finds the batch and builds the content with BatchCertificate.
 */
#include "health/core/VaccinationCertificate.h"

#include "app/core/ConfigRecord.h"
#include "app/core/Dates.h"
#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

#include <cmath>

namespace avola {

namespace certificate {

double ColumnWidth(double pageWidth)
{
    // Example: a printable width of 190.6 gives trunc(165.6) = 165, so each column is 41.25 wide.
    return std::trunc(pageWidth - 25) / Columns;
}

double BoxLeft(int column, double pageWidth)
{
    // With a column width of 41.25, box 0 starts at 21 and box 1 at 62.25.
    return 21 + column * ColumnWidth(pageWidth);
}

double BoxRight(int column, double pageWidth)
{
    // Every box but the last ends at LeftX plus whole column widths, which is 6 short of the next
    // box's left edge. With width 41.25, box 0 ends at 56.25. The last box ends at the right
    // margin, 180.6 for a width of 190.6.
    return column == Columns - 1 ? pageWidth - RightMargin : LeftX + (column + 1) * ColumnWidth(pageWidth);
}

double RowNumberX(int column, double pageWidth)
{
    // The row numbers end 1 to the left of their box's edge, and the cells start 1 inside it (22
    // against 21).
    return 20 + column * ColumnWidth(pageWidth);
}

double RowNumberY(int row)
{
    // Printed number r (1-20) and cell row r-1 (0-19) share a height. Number 1 and cell row 0 both
    // sit at 76, and number 20 and cell row 19 at 171.
    return row * RowHeight + 71;
}

double CellX(int column, double pageWidth)
{
    return 22 + column * ColumnWidth(pageWidth);
}

double CellY(int row)
{
    return 76 + row * RowHeight;
}

double EmptyCellY(int row)
{
    // The stars sit 0.2 lower than a badge would in the same cell.
    return 76.2 + row * RowHeight;
}

}  // namespace certificate

namespace {

using namespace certificate;

// The form is the authorities' own Dutch-language form: its wording is fixed whatever the
// language of the program.
const QString kArial = QStringLiteral("Arial");

QString dots(int count)
{
    return QString(count, QLatin1Char('.'));
}

QString U(const char* s)
{
    // The form's fixed wording is written as UTF-8 literals and read through this.
    return QString::fromUtf8(s);
}

void text(PrintSurface& s, double x, double y, const QString& t, double size, bool bold = false, int align = 0)
{
    // Only the position, text, size, boldness and alignment vary. Every text of the form is in
    // Arial.
    PrintText(s, x, y, t, false, bold, false, size, kArial, align, false);
}

// A line of the form: the text with its dotted blank at the left, and at the right margin what
// belongs in the blank (a small hint in brackets) or the line's right-hand part.
void formLine(PrintSurface& s, double y, const QString& left, const QString& right = QString())
{
    text(s, LeftX, y, left, FontSize);
    if (right.isEmpty()) return;
    // The test is only the leading '('. The right part at height 215 also starts with '(', so it
    // prints in the hint size in full, including the rest of the sentence.
    const bool hint = right.startsWith(QLatin1Char('('));
    text(s, s.scaleWidth() - RightMargin, y, right, hint ? HintSize : FontSize, false, 1);
}

void title(PrintSurface& s, const CertificateContent& c)
{
    const double middle = s.scaleWidth() / 2;
    const bool newcastle = IsNewcastleType(c.idType);
    text(s, middle, 5, U("Verklaring van vaccinatie van duiven tegen"), 14, true, 2);
    // Types other than Newcastle print their own name as the second title line and get no legal
    // reference lines.
    text(s, middle, 12, newcastle ? U("de ziekte van Newcastle (paramyxovirusinfectie)") : c.typeName, 14, true, 2);
    if (!newcastle) return;
    text(s, middle, 20, U("Toepassing van het Koninklijk Besluit van 28 november 1994 houdende maatregelen van"), 10,
         false, 2);
    text(s, middle, 24, U("diergeneeskundige politie betreffende de aviaire influenza en de ziekte van Newcastle."), 10,
         false, 2);
}

void ownersPart(PrintSurface& s)
{
    formLine(s, 35, U("De ondergetekende ") + dots(125), U("(naam en voornaam)"));
    formLine(s, 40, U("wonende ") + dots(125), U("(adres, postcode en gemeente)"));
    formLine(s, 45, U("verklaart dat hij eigenaar/houder is van in totaal ") + dots(93), U("(aantal stuks)"));
    formLine(s, 50, U("reisduiven, verblijvende :"));
    formLine(s, 55, dots(180), U("(adres)"));
    formLine(s, 60, U("te ") + dots(147), U("(postcode en gemeente)"));
    formLine(s, 65, U("waarvan hieronder de ringnummers volgen :"));
    formLine(s, 180, U("Hij verklaart voorts dat hij al deze dieren op ") + dots(75),
             U("(datum) voor vaccinatie heeft"));
    formLine(s, 185, U("aangeboden aan dierenarts ") + dots(110), U("(naam en voornaam)"));
    formLine(s, 190, U("wonende te ") + dots(150), U("(woonplaats)"));
    formLine(s, 195, U("Datum :") + dots(53), dots(60));
    text(s, 75, 195, U("Handtekening van de eigenaar/houder"), FontSize);

    const double right = s.scaleWidth() - RightMargin;
    // This width stays set on the surface. grid sets its own width before drawing, so it does not
    // inherit this one.
    s.setLineWidth(SeparatorLineWidth);
    s.line(LeftX, SeparatorY, right, SeparatorY);
}

void veterinariansPart(PrintSurface& s, const CertificateContent& c)
{
    formLine(s, 205, U("De ondergetekende ") + dots(125), U("(naam en voornaam)"));
    formLine(s, 210, U("wonende te ") + dots(120), U("(adres, postcode en gemeente)"));
    formLine(s, 215, U("erkende dierenarts ") + dots(48),
             U("(taalcode/orde nummer), verklaart dat hij bovenvernoemde reisduiven"));
    formLine(s, 220,
             IsNewcastleType(c.idType)
                 ? U("tegen de ziekte van Newcastle (Paramyxovirusinfectie) heeft gevaccineerd op ") + dots(54)
                 : U("tegen ") + c.typeName + U(" heeft gevaccineerd op ") + dots(108),
             U("(datum)"));
    formLine(s, 225, U("met het voor duiven geregistreerde vaccin : "));
    formLine(s, 230, U("naam : "), dots(180));
    formLine(s, 235, U("registratiehouder : ") + dots(70), U("lot nr : ") + dots(80));
    formLine(s, 240, U("overeenkomstig de bijsluiter van het betreffende vaccin."));
    formLine(s, 250, U("Datum :") + dots(30), U("Handtekening en stempel van de dierenarts : ") + dots(70));
}

// The grid's lines and boxes and its row numbers 1-80.
void grid(PrintSurface& s)
{
    const double w = s.scaleWidth();
    s.setLineWidth(GridLineWidth);
    s.setFillStyle(FillTransparent);
    for (int row = 1; row <= RowsPerColumn; ++row) {
        // The lines fall at GridTop plus 5 up to plus 100, so the last one lies on GridBottom. The
        // box top at GridTop closes the first row.
        const double y = GridTop + row * RowHeight;
        s.line(LeftX, y, w - RightMargin, y);
    }
    for (int k = 0; k < Columns; ++k) {
        s.box(BoxLeft(k, w), GridTop, BoxRight(k, w), GridBottom);
        // The numbers continue across columns: column 2, row 5 prints 45.
        for (int row = 1; row <= RowsPerColumn; ++row)
            text(s, RowNumberX(k, w), RowNumberY(row), QString::number(k * RowsPerColumn + row), FontSize, false, 1);
    }
}

// The blanks the centre fills in itself, in bold over the dots.
void filledIn(PrintSurface& s, const ConfigRecord& config, const CertificateContent& c)
{
    const QString& line1 = config.AddressLine[0];
    const QString& line2 = config.AddressLine[1];
    // Each y is 0.5 above the form line whose blank it fills (34.5 against 35), so the bold text
    // stands over the dots. The name goes after the signatory's blank, and both address lines,
    // joined by a space, go after the residence blank.
    text(s, 50, 34.5, config.CompanyName, FontSize, true);
    text(s, 30, 39.5, line1 + QLatin1Char(' ') + line2, FontSize, true);
    // The address lines are printed again, one at each height, in the blanks at 55 and 60 for
    // where the pigeons are kept.
    text(s, 15, 54.5, line1, FontSize, true);
    text(s, 20, 59.5, line2, FontSize, true);
    // The batch date fills four blanks: the date of presentation (180), the owner's date (195),
    // the vaccination date (220) and the veterinarian's date (250).
    for (const auto& [x, y] : {std::pair{110.0, 179.5}, {40.0, 194.5}, {140.0, 219.5}, {30.0, 249.5}})
        text(s, x, y, c.dateText, FontSize, true);
    // The product's name goes in the vaccine-name blank at 230.
    text(s, 30, 229.5, c.product, FontSize, true);
}

// One form with up to 80 of the pigeons; on the last form the empty cells are starred so that
// nothing can be added by hand.
void form(PrintSurface& s, const ConfigRecord& config, const CertificateContent& c, int first)
{
    const double w = s.scaleWidth();
    title(s, c);
    ownersPart(s);
    grid(s);
    veterinariansPart(s, c);
    filledIn(s, config, c);
    const QString stars(EmptyCellStars, QLatin1Char('*'));
    for (int n = 0; n < PigeonsPerPage; ++n) {
        // Cells fill column by column. For example, n = 45 is column 2, row 5, beside printed
        // number 46, and shows badge first + 45.
        const int column = n / RowsPerColumn, row = n % RowsPerColumn;
        // Only the last form can have empty cells. With 85 badges, the second form shows 5 badges
        // in column 0 and 75 starred cells, numbered 1 to 80 again.
        if (first + n < c.badges.size())
            text(s, CellX(column, w), CellY(row), c.badges[first + n], FontSize, true);
        else
            text(s, CellX(column, w), EmptyCellY(row), stars, FontSize);
    }
}

}  // namespace

bool IsNewcastleType(qint32 idType)
{
    return idType == 1 || idType == 4;
}

void PrintVaccinationCertificate(PrintSurface& s, const ConfigRecord& config, const CertificateContent& content,
                                 int printQuality)
{
    // An empty list returns before the surface's orientation or print quality is changed.
    if (content.badges.isEmpty()) return;
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    // 170 badges give forms starting at 0, 80 and 160. A new page is started only before the
    // second and later forms.
    for (int first = 0; first < content.badges.size(); first += PigeonsPerPage) {
        if (first > 0) s.newPage();
        form(s, config, content, first);
    }
}

CertificateContent BatchCertificate(Database& db, const VaccinationBatch& batch)
{
    // The fields follow CertificateContent's order. The ISO date is turned into its display form
    // once, for all four places it is printed.
    return {DisplayDate(batch.Datum), batch.Naam, batch.IDType, batch.VaccinatieType, BatchBadges(db, batch)};
}

bool PrintVaccinationCertificate(PrintSurface& s, Database& db, const ConfigRecord& config, const QString& isoDate,
                                 qint32 idProduct, qint32 idType, int printQuality, QString& error)
{
    // The batch is looked up from its three keys, so callers need only the date, the product and
    // the type.
    const auto batch = FindVaccinationBatch(db, isoDate, idProduct, idType);
    if (!batch) {
        error = Text(5501, "There is no vaccination of that day with that product and vaccine type.");
        return false;
    }
    // Once a batch is found the call returns true, even when BatchBadges yields no badge and so
    // nothing is printed.
    PrintVaccinationCertificate(s, config, BatchCertificate(db, *batch), printQuality);
    return true;
}

}  // namespace avola

/*
 * Prints the owner's registration receipt onto a PrintSurface. pageFrame draws the parts that
 * repeat on every page, and PrintOwnerReceipt fills the rows below it, starting a new page and
 * redrawing the frame when the rows run out of room. Positions come from the ownerreceipt
 * constants and are measured from the top, except the footer and legend, which are placed from the
 * page height. The database overload loads the owner and pigeons and passes them to the drawing
 * overload.
 */
#include "pigeons/core/OwnerReceiptReport.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

namespace avola {

namespace {

using namespace ownerreceipt;

const QString kTahoma = QStringLiteral("Tahoma");

// Every text of the receipt goes through here in Tahoma; only the check mark calls PrintText
// directly, so that it can use the Symbol font.
void text(PrintSurface& s, double x, double y, const QString& t, double size, bool bold = false, int align = 0)
{
    PrintText(s, x, y, t, false, bold, false, size, kTahoma, align, false);
}

// Titles, owner box, column heads, legend and page number: the same on every page.
void pageFrame(PrintSurface& s, const OwnerBlock& owner, const QDate& today)
{
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    // The receipt speaks the three languages of the centre's customers whatever the language of
    // the program, so its titles and page number are not translated.
    text(s, LeftX, h - FooterY, QStringLiteral("Blad/Page/Page : ") + QString::number(s.page()), 8);
    text(s, LeftX, TitleY[0], QStringLiteral("ONTVANGSTBEWIJS INSCHRIJVING DUIVEN"), 12, true);
    text(s, LeftX, TitleY[1], QStringLiteral("RECEIPT PIGEON SUBSCRIPTION"), 12, true);
    text(s, LeftX, TitleY[2], QStringLiteral("RECU D'INSCRIPTION DES PIGEONS"), 12, true);
    s.box(LeftX, BoxTop, w - BoxRightMargin, BoxBottom);
    text(s, w - DateRightMargin, DateY, today.toString(QStringLiteral("dd/MM/yyyy")), 11, true, 1);
    text(s, OwnerX, OwnerY[0], owner.name(), 11, true);
    text(s, OwnerX, OwnerY[1], owner.Adres, 11);
    text(s, OwnerX, OwnerY[2], owner.town(), 11);
    text(s, OwnerX, OwnerY[3], owner.Land, 11);

    text(s, ColumnX[0], HeadsY, Text(4595, "Badge Number"), 10);
    text(s, ColumnX[1], HeadsY, Text(4596, "Sex"), 10);
    text(s, ColumnX[2], HeadsY, Text(4597, "Color"), 10);
    text(s, ColumnX[3], HeadsY, Text(4598, "Birth"), 10);
    const QString bets[] = {Text(4599, "SP"), Text(4600, "SF"), Text(4601, "F"), Text(4602, "LF"), Text(4603, "Avola")};
    // Five heads, one for each distance class plus the extra choice, at the same BetX positions
    // and alignment as the marks drawn under them.
    for (int i = 0; i < 5; ++i) text(s, BetX[i], HeadsY, bets[i], 10, false, 2);
    s.line(LeftX, RuleY, w - BoxRightMargin, RuleY);
    text(s, w / 2, h - LegendY,
         Text(4604,
              "SP = Speed                  SF = Small Fond                  F = Fond                  "
              "LF = Large Fond                   Avola = Avola Choice"),
         8, false, 2);
}

}  // namespace

void PrintOwnerReceipt(PrintSurface& s, const OwnerBlock& owner, const QVector<OwnerPigeon>& pigeons,
                       const QDate& today)
{
    s.setOrientation(Portrait);
    s.setPrintQuality(-4);
    // The first page's frame is drawn before any row, so an empty pigeon list still prints a
    // complete page with titles and owner.
    pageFrame(s, owner, today);
    double y = FirstRowY;
    for (int i = 0; i < pigeons.size(); ++i) {
        const OwnerPigeon& p = pigeons[i];
        text(s, ColumnX[0], y, p.badge(), 9);
        text(s, ColumnX[1], y, p.Geslacht, 9);
        text(s, ColumnX[2], y, p.Kleur, 9);
        text(s, ColumnX[3], y, DisplayDate(p.Geboortedatum), 9);
        for (int b = 0; b < 5; ++b) {
            // Each bet is one bit of InzetWedstrijd. A value of 5 sets bits 1 and 4, so speed and
            // fond get a check mark and the other three columns a dash.
            if (p.InzetWedstrijd & BetBits[b])
                PrintText(s, BetX[b], y, QString(QChar(CheckMark)), false, true, false, 11, QStringLiteral("Symbol"), 2,
                          false);
            else
                text(s, BetX[b], y, QStringLiteral("-"), 9, false, 2);
        }
        y += RowStep;
        // A new page starts only while pigeons remain, so the last row never leaves an empty page.
        // On a page 297 mm high the rows run from 79 to 277, which is 45 rows per page.
        if (i + 1 < pigeons.size() && y > s.scaleHeight() - BottomSpace) {
            s.newPage();
            pageFrame(s, owner, today);
            y = FirstRowY;
        }
    }
}

bool PrintOwnerReceipt(PrintSurface& s, Database& db, qint32 idKlant, QString& error)
{
    const auto owner = LoadOwner(db, idKlant);
    if (!owner) {
        error = Text(4607, "There is no client with the key %1.").arg(idKlant);
        return false;
    }
    PrintOwnerReceipt(s, *owner, OwnerPigeons(db, idKlant));
    return true;
}

}  // namespace avola

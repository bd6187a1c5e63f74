#include "pigeons/core/HousingListReport.h"

#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

#include <QDate>

namespace avola {

namespace {

using namespace housinglist;

const QString kTahoma = QStringLiteral("Tahoma");

void text(PrintSurface& s, double x, double y, const QString& t, bool bold, double size, int align = 0)
{
    PrintText(s, x, y, t, false, bold, false, size, kTahoma, align, false);
}

// The title, the facility and the column heads at the top, the page number and the date at
// the bottom: the same on every page.
void pageFrame(PrintSurface& s, const Housing& facility)
{
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    text(s, w - RightMargin, TitleY, Text(1247, "PIGEONS BY HOUSING"), true, 14, 1);
    text(s, w - RightMargin, FacilityY, facility.shown(), true, 14, 1);
    text(s, HeadX[0], HeadsY, Text(1248, "Badge"), true, 9);
    text(s, HeadX[1], HeadsY, Text(1249, "Sexe"), true, 9);
    text(s, HeadX[2], HeadsY, Text(1250, "Status"), true, 9);
    text(s, HeadX[3], HeadsY, Text(1251, "Color"), true, 9);
    text(s, HeadX[4], HeadsY, Text(1252, "Owner"), true, 9);
    s.line(HeadX[0], HeadRuleY, w - RightMargin, HeadRuleY);

    text(s, 15, h - FooterY, Text(1253, "Page : ") + QString::number(s.page()), false, 8);
    text(s, w - RightMargin, h - FooterY, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), false, 8, 1);
    s.line(15, h - FooterRuleY, w - RightMargin, h - FooterRuleY);
}

}  // namespace

void PrintHousingList(PrintSurface& s, const Housing& facility, const QVector<HousedPigeon>& pigeons, int printQuality)
{
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    pageFrame(s, facility);
    double y = FirstRowY;
    for (int i = 0; i < pigeons.size(); ++i) {
        const HousedPigeon& p = pigeons[i];
        text(s, RowX[0], y, p.Ringcompleet, false, 8);
        text(s, RowX[1], y, p.GeslachtKort, false, 8);
        text(s, RowX[2], y, p.StatusKort, false, 8);
        text(s, RowX[3], y, FitText(s, kTahoma, 8, false, false, false, p.Kleur, ColourWidth), false, 8);
        text(s, RowX[4], y, p.owner, false, 8);
        y += RowStep;
        if (i + 1 < pigeons.size() && y > s.scaleHeight() - BottomSpace) {
            s.newPage();
            pageFrame(s, facility);
            y = FirstRowY;
        }
    }
}

bool PrintHousingList(PrintSurface& s, Database& db, qint32 idHok, int printQuality, QString& error)
{
    const auto facility = LoadHousing(db, idHok);
    if (!facility) {
        error = QStringLiteral("there is no housing facility with the key %1").arg(idHok);
        return false;
    }
    PrintHousingList(s, *facility, HousedPigeons(db, idHok), printQuality);
    return true;
}

}  // namespace avola

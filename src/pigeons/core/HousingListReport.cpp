/*
 * Prints the housing list onto a PrintSurface. Both PrintHousingList overloads build a
 * HousingListWriter. The writer sets the orientation and quality, draws the first page's frame,
 * and then takes the pigeons one by one. It moves down by RowStep for each row and starts a new
 * page with its frame once the space runs out. The database overload passes rows straight from
 * EachHousedPigeon to the writer.
 */
#include "pigeons/core/HousingListReport.h"

#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

#include <QDate>

namespace avola {

namespace {

using namespace housinglist;

const QString kTahoma = QStringLiteral("Tahoma");

// All the list's text is Tahoma; the items drawn with align 1 are placed at the right margin, so
// that they end there.
void text(PrintSurface& s, double x, double y, const QString& t, bool bold, double size, int align = 0)
{
    PrintText(s, x, y, t, false, bold, false, size, kTahoma, align, false);
}

// The title, the facility and the column heads at the top, the page number and the date at
// the bottom: the same on every page.
void pageFrame(PrintSurface& s, const Housing& facility)
{
    // The page size comes from the surface, so the right-hand items follow the paper's width and
    // the footer follows its height.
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

    // The number comes from the surface, so each new page's frame shows its own page number.
    text(s, 15, h - FooterY, Text(1253, "Page : ") + QString::number(s.page()), false, 8);
    text(s, w - RightMargin, h - FooterY, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), false, 8, 1);
    s.line(15, h - FooterRuleY, w - RightMargin, h - FooterRuleY);
}

// Draws the list row by row as the rows come; a new page is begun only when another row follows.
class HousingListWriter {
public:
    HousingListWriter(PrintSurface& s, const Housing& facility, int printQuality) : m_s(s), m_facility(facility)
    {
        m_s.setOrientation(Portrait);
        m_s.setPrintQuality(printQuality);
        pageFrame(m_s, m_facility);
    }
    void add(const HousedPigeon& p)
    {
        // With a page 297 high, the break comes once m_y passes 277: rows are drawn at 42, 46 …
        // 274, which is 59 rows, and the row at 278 opens a new page. The m_y > FirstRowY test
        // makes sure that a page's first row is always drawn, even on a page too short for the
        // rest.
        if (m_y > FirstRowY && m_y > m_s.scaleHeight() - BottomSpace) {
            m_s.newPage();
            pageFrame(m_s, m_facility);
            m_y = FirstRowY;
        }
        text(m_s, RowX[0], m_y, p.Ringcompleet, false, 8);
        text(m_s, RowX[1], m_y, p.GeslachtKort, false, 8);
        text(m_s, RowX[2], m_y, p.StatusKort, false, 8);
        // Only the colour is fitted to its width (48), so it ends at 123, before the owner's
        // column at 125.
        text(m_s, RowX[3], m_y, FitText(m_s, kTahoma, 8, false, false, false, p.Kleur, ColourWidth), false, 8);
        text(m_s, RowX[4], m_y, p.owner, false, 8);
        m_y += RowStep;
    }

private:
    PrintSurface& m_s;
    // The writer keeps a reference, so the facility must outlive it; both callers keep it in scope
    // for the writer's whole use.
    const Housing& m_facility;
    double m_y = FirstRowY;
};

}  // namespace

void PrintHousingList(PrintSurface& s, const Housing& facility, const QVector<HousedPigeon>& pigeons, int printQuality)
{
    // An empty list still gives one page, with the frame the constructor drew.
    HousingListWriter writer(s, facility, printQuality);
    for (const HousedPigeon& p : pigeons) writer.add(p);
}

bool PrintHousingList(PrintSurface& s, Database& db, qint32 idHok, int printQuality, QString& error)
{
    const auto facility = LoadHousing(db, idHok);
    if (!facility) {
        error = QStringLiteral("there is no housing facility with the key %1").arg(idHok);
        return false;
    }
    // Drawn as read: a list of 80,000 pigeons never sits in memory whole.
    HousingListWriter writer(s, *facility, printQuality);
    // When the reading fails part-way, the pages already drawn stay on the surface; only the
    // return value reports the failure.
    if (!EachHousedPigeon(db, idHok, [&](const HousedPigeon& p) { writer.add(p); })) {
        error = db.lastError();
        return false;
    }
    return true;
}

}  // namespace avola

/*
 * Gathers one pigeon's record and picture into a PigeonCard and draws it as a single portrait
 * page. LoadPigeonCard reads the Duiven row with its sex, colour, status, owner and loft by left
 * joins, trims every text and keeps the picture path only when the file exists. PrintPigeonCard
 * draws the title, badge and name, then a column of captioned values, the remarks, the picture at
 * the top right and a footer with today's date. All positions come from the pigeoncard constants
 * and are measured from the surface's scale width and height.
 */
#include "pigeons/core/PigeonCard.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"
#include "pigeons/core/PigeonStore.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace avola {

using namespace pigeoncard;

std::optional<PigeonCard> LoadPigeonCard(Database& db, qint32 idDuif, const QString& pictureFolder)
{
    // A left join yields NULL columns for a missing owner, sex or loft, so the row is still found;
    // r is empty only when no Duiven row has this key.
    const auto r = db.first(
        QStringLiteral("SELECT Duiven.Ringcompleet, Duiven.Naam, Duiven.Geboortedatum, Duiven.LaatsteWijziging, "
                       "Duiven.ELCode, Duiven.Opmerking, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, "
                       "Geslacht.Geslacht, Kleur.Kleur, Status.Status, Klanten.Naam AS KlantNaam, "
                       "Klanten.Voornaam, Hok.HokNummer, Hok.Afdeling, Hok.Verdieping FROM Duiven "
                       "LEFT JOIN Geslacht ON Duiven.IDGeslacht = Geslacht.IDGeslacht "
                       "LEFT JOIN Kleur ON Duiven.IDKleur = Kleur.IDkleur "
                       "LEFT JOIN Status ON Duiven.IDStatus = Status.IDStatus "
                       "LEFT JOIN Klanten ON Duiven.IDEigenaar = Klanten.IDklant "
                       "LEFT JOIN Hok ON Duiven.IDHok = Hok.IDHok WHERE Duiven.IDDuif = :id"),
        {{QStringLiteral(":id"), idDuif}});
    if (!r) return std::nullopt;
    const auto t = [&r](const char* column) { return r->text(QLatin1String(column)).trimmed(); };
    PigeonCard card;
    card.badge = t("Ringcompleet");
    card.name = t("Naam");
    card.sex = t("Geslacht");
    card.colour = t("Kleur");
    card.status = t("Status");
    // Trimming after the join drops the lone space, so an owner with no first name prints as just
    // the surname, and a pigeon without an owner gets an empty text.
    card.owner = (t("KlantNaam") + QLatin1Char(' ') + t("Voornaam")).trimmed();
    QStringList housing;
    // Only the filled parts are joined, so HokNummer "3", an empty Afdeling and Verdieping "1"
    // give "3 - 1" and never a doubled separator.
    for (const char* part : {"HokNummer", "Afdeling", "Verdieping"})
        if (!t(part).isEmpty()) housing << t(part);
    card.housing = housing.join(QStringLiteral(" - "));
    card.born = DisplayDate(r->value(QStringLiteral("Geboortedatum")));
    card.lastChange = DisplayDate(r->value(QStringLiteral("LaatsteWijziging")));
    card.transponder = t("ELCode");
    card.remark = t("Opmerking");
    // PictureFileName looks the file up by the badge's stored spelling; a name whose file is not
    // in pictureFolder leaves card.picture empty, so printing never draws a missing file.
    const QString file = PictureFileName(db, {t("LandCode"), t("Jaar"), t("RingCode")}).trimmed();
    if (!file.isEmpty()) {
        const QString path = QDir(pictureFolder).filePath(file);
        if (QFileInfo(path).isFile()) card.picture = path;
    }
    return card;
}

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

// Fixes the font to Tahoma and every other PrintText flag to false, so callers choose only the
// position, bold, size and alignment.
void text(PrintSurface& s, double x, double y, const QString& t, bool bold, double size, int align = 0)
{
    PrintText(s, x, y, t, false, bold, false, size, kTahoma, align, false);
}

}  // namespace

void PrintPigeonCard(PrintSurface& s, const PigeonCard& card, int printQuality)
{
    // Orientation and quality are set first because scaleWidth and scaleHeight are read right
    // after and every position depends on them.
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    text(s, w - RightMargin, TitleY, Text(4755, "PIGEON CARD"), true, 14, 1);
    text(s, LeftX, BadgeY, card.badge, true, 16);
    if (!card.name.isEmpty()) text(s, LeftX, BadgeY + 7, card.name, false, 11);
    s.line(LeftX, RuleY, w - RightMargin, RuleY);

    const std::pair<QString, QString> rows[] = {
        {Text(3364, "Sex"), card.sex},
        {Text(3363, "Color"), card.colour},
        {Text(3365, "Status"), card.status},
        {Text(1252, "Owner"), card.owner},
        {Text(3377, "Housing"), card.housing},
        {Text(3362, "Date of Birth"), card.born},
        {Text(3366, "Last Change"), card.lastChange},
        {Text(3367, "Transponder"), card.transponder},
    };
    // The values stop short of the picture, which stands at the right.
    const double valueWidth = (card.picture.isEmpty() ? w - RightMargin : w - RightMargin - PictureWidth - 5) - ValueX;
    // With a scale width of 210, values get 210 - 15 - 62 = 133 units without a picture, and 210 -
    // 15 - 60 - 5 - 62 = 68 with one.
    double y = FirstRowY;
    for (const auto& [caption, value] : rows) {
        text(s, LeftX, y, caption, true, 10);
        text(s, ValueX, y, FitText(s, kTahoma, 10, false, false, false, value, valueWidth), false, 10);
        y += RowStep;
    }
    if (!card.remark.isEmpty()) {
        y += RowStep / 2;
        text(s, LeftX, y, Text(3376, "Remarks"), true, 10);
        y += RowStep;
        for (const QString& line : card.remark.split(QLatin1Char('\n'))) {
            // Remarks stop 30 units above the bottom edge, clear of the footer date at h - 10 and
            // its rule at h - 12; lines beyond that point are dropped.
            if (y > h - 30) break;
            text(s, LeftX, y, FitText(s, kTahoma, 10, false, false, false, line.trimmed(), w - RightMargin - LeftX),
                 false, 10);
            y += 5;
        }
    }
    if (!card.picture.isEmpty()) {
        // The picture keeps its proportions inside its square.
        QSizeF size = QImageReader(card.picture).size();
        // An unreadable image reports an empty size and gets the full 60 by 60 box; an 800 by 600
        // image scales to 60 by 45 and is right-aligned against the margin.
        size = size.isEmpty() ? QSizeF(PictureWidth, PictureHeight)
                              : size.scaled(PictureWidth, PictureHeight, Qt::KeepAspectRatio);
        s.picture(card.picture, w - RightMargin - size.width(), PictureTop, size.width(), size.height());
    }

    text(s, w - RightMargin, h - FooterY, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), false, 8, 1);
    s.line(LeftX, h - FooterRuleY, w - RightMargin, h - FooterRuleY);
}

}  // namespace avola

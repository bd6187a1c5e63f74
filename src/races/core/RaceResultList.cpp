/*
 * Prints the centre's result list of one race. Every page gets a frame (footer rule, date, page
 * number, four title lines, column headings), and the classified entries follow one per row in
 * size 8. A new page starts when a further row would reach the bottom space. With a client key
 * above 0, a "YOUR RESULTS" section follows with that client's entries in size 9. The database
 * overload loads the heading, the client entries and the classification up to LastPlace, and fails
 * with a message before anything is drawn.
 */
#include "races/core/RaceResultList.h"

#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"
#include "races/core/RaceDocumentFormats.h"

#include <QLocale>

namespace avola {

using namespace resultlist;

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

void text(PrintSurface& s, double x, double y, const QString& t, double size, int align = 0, bool bold = false,
          bool underline = false)
{
    PrintText(s, x, y, t, underline, bold, false, size, kTahoma, align, false);
}

// The English locale groups thousands with commas whatever the system locale is, e.g. 12345 prints
// as "12,345".
QString grouped(int n)
{
    // "#,##0": thousands in groups, as the participants have always been printed.
    return QLocale(QLocale::English).toString(n);
}

// Redrawn after every newPage, so the titles and column headings repeat on each page.
void pageFrame(PrintSurface& s, const RaceResultHeading& race)
{
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    s.line(15, h - FooterRuleY, w - RightMargin, h - FooterRuleY);
    text(s, 15, h - DateY, DayText(QDate::currentDate()), 8);
    text(s, w - RightMargin, h - PageY, Text(4701, "Page : ") + QString::number(s.page()), 8, 1);
    text(s, TitleX, TitleY[0], Text(4702, "RACE RESULT :   ") + race.Losplaats, 14);
    text(s, TitleX, TitleY[1], Text(4703, "DATE :   ") + DayText(race.Datum), 14);
    text(s, TitleX, TitleY[2], Text(4704, "TIME :   ") + race.LosTijd, 14);
    text(s, TitleX, TitleY[3], Text(4705, "PIGEONS :   ") + grouped(race.Deelnemers), 14);
    text(s, PlaceX, HeadsY, Text(4706, "Place"), 9, 1);
    text(s, MarkX, HeadsY, Text(4707, "ST"), 9, 2);
    text(s, BadgeX, HeadsY, Text(4708, "Pigeon Badge"), 9);
    text(s, OwnerX, HeadsY, Text(4709, "Breeder"), 9);
    text(s, PointsX, HeadsY, Text(4710, "Points"), 9, 1);
    text(s, w - RightMargin, HeadsY, Text(4711, "Arrival"), 9, 1);
    s.line(15, HeadRuleY, w - RightMargin, HeadRuleY);
}

void entryRow(PrintSurface& s, double y, const ClassifiedEntry& e, double size, QChar dec)
{
    text(s, PlaceX, y, PlaceText(e.AvolaPlaats), size, 1);
    // Prints "R" for a reserve pigeon and "A" for any other.
    text(s, MarkX, y, e.ReserveDuif ? QStringLiteral("R") : QStringLiteral("A"), size, 2);
    text(s, BadgeX, y, e.Ringcompleet, size);
    const QString owner = (e.Voornaam + QLatin1Char(' ') + e.Naam).trimmed();
    // The owner text is trimmed, so a missing first name leaves no leading space. It is fitted to
    // OwnerWidth, so it ends by x 140, before the points at 160.
    text(s, OwnerX, y, FitText(s, kTahoma, size, false, false, false, owner, OwnerWidth), size);
    text(s, PointsX, y, FixedText(e.Coefficient, 4, dec), size, 1);
    text(s, s.scaleWidth() - RightMargin, y, ArrivalText(e.Aankomst, e.Honderdsten), size, 1);
}

}  // namespace

void PrintRaceResultList(PrintSurface& s, const RaceResultHeading& race, const QVector<ClassifiedEntry>& classification,
                         qint32 client, const QVector<ClassifiedEntry>& clientEntries, int printQuality,
                         QChar decimalSeparator)
{
    s.setOrientation(Portrait);
    s.setPrintQuality(printQuality);
    const double h = s.scaleHeight();
    pageFrame(s, race);
    double y = FirstRowY;
    for (int i = 0; i < classification.size(); ++i) {
        entryRow(s, y, classification[i], 8, decimalSeparator);
        y += RowStep;
        // A page break happens only when another classified row follows.
        if (i + 1 < classification.size() && y > h - BottomSpace) {
            s.newPage();
            pageFrame(s, race);
            y = FirstRowY;
        }
    }
    if (client <= 0) return;

    // After the gap, the section moves to a new page when less than SectionBottomSpace (30)
    // remains, which is a stricter test than the row test's 20. On the new page the heading goes
    // at FirstRowY.
    y += SectionGap;
    if (y > h - SectionBottomSpace) {
        s.newPage();
        pageFrame(s, race);
        y = FirstRowY;
    }
    text(s, 15, y, Text(4712, "YOUR RESULTS"), 12, 0, true, true);
    y += SectionHeadStep;
    for (int i = 0; i < clientEntries.size(); ++i) {
        entryRow(s, y, clientEntries[i], 9, decimalSeparator);
        y += ClientRowStep;
        if (i + 1 < clientEntries.size() && y > h - BottomSpace) {
            s.newPage();
            pageFrame(s, race);
            y = FirstRowY;
        }
    }
}

bool PrintRaceResultList(PrintSurface& s, Database& db, qint32 idWedstrijd, qint32 client, int printQuality,
                         QChar decimalSeparator, QString& error)
{
    const std::optional<RaceResultHeading> race = LoadRaceResultHeading(db, idWedstrijd);
    if (!race) {
        error = Text(4713, "There is no race with the key %1.").arg(idWedstrijd);
        return false;
    }
    QVector<ClassifiedEntry> clientEntries;
    if (client > 0) {
        if (!LoadClientName(db, client)) {
            error = Text(4714, "There is no client with the key %1.").arg(client);
            return false;
        }
        clientEntries = ClientRaceEntries(db, idWedstrijd, client);
    }
    const QVector<ClassifiedEntry> classification = RaceClassification(db, idWedstrijd, LastPlace);
    // Fails only when both lists are empty; one client entry is enough to print.
    if (classification.isEmpty() && clientEntries.isEmpty()) {
        error = Text(4715, "No pigeon of the centre is classified in this race: there is no result list to print.");
        return false;
    }
    PrintRaceResultList(s, *race, classification, client, clientEntries, printQuality, decimalSeparator);
    return true;
}

}  // namespace avola

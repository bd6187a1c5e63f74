/*
 * Checks a speed-table request and prints the table. Each row is a release location with its
 * distance from the request's point, and each column is a speed showing the clock time a pigeon
 * flying that speed would arrive. Arrival counts from the release time plus the no-flight window.
 * The speeds from "from" to "to" are split into groups as wide as the landscape page allows. Each
 * group prints every location, spanning pages as needed, and each page is framed by pageFrame.
 * Printing parses the release time with the same functions CheckSpeedTable uses and falls back to
 * midnight.
 */
#include "races/core/SpeedTable.h"

#include "app/core/Texts.h"
#include "printing/core/PrintSurface.h"
#include "printing/core/PrintText.h"
#include "races/core/Coordinates.h"
#include "races/core/LocationDistance.h"
#include "races/core/RaceDocumentFormats.h"

#include <QDate>
#include <cmath>

namespace avola {

using namespace speedtable;

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
// There are 86400 seconds in a day; arrival times wrap past midnight by this.
constexpr int kDay = 24 * 60 * 60;

void text(PrintSurface& s, double x, double y, const QString& t, bool bold, double size, int align = 0,
          const QColor& colour = Qt::black)
{
    PrintText(s, x, y, t, false, bold, false, size, kTahoma, align, false, colour);
}

int secondsOf(const QTime& t)
{
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

void pageFrame(PrintSurface& s, const QVector<int>& group, const SpeedTableRequest& r, int release, int window,
               QChar dec)
{
    const double w = s.scaleWidth();
    const double h = s.scaleHeight();
    const QColor grey = ColourFromBgr(HeaderColour);
    text(s, 15, TitleY, Text(1221, "SPEED TABLE"), true, 10, 0, grey);
    text(s, 60, TitleY, QStringLiteral("X : ") + CoordinateText(r.x, dec), true, 10, 0, grey);
    text(s, 90, TitleY, QStringLiteral("Y : ") + CoordinateText(r.y, dec), true, 10, 0, grey);
    text(s, 130, TitleY, Text(1222, "RELEASE TIME ").toUpper() + QStringLiteral(": ") + ClockText(release), true, 10, 0,
         grey);
    text(s, 185, TitleY, Text(1223, "NO-FLIGHT ").toUpper() + QStringLiteral(": ") + ClockText(window), true, 10, 0,
         grey);
    text(s, w - RightMargin, TitleY, QStringLiteral("%1 - %2").arg(r.from).arg(r.to), true, 10, 1, grey);
    s.setLineWidth(5);
    s.line(16, RuleY, w - RightMargin, RuleY, grey);
    s.setLineWidth(1);
    text(s, NameX, HeadsY, QStringLiteral("mpm"), true, 8);
    text(s, DistanceX, HeadsY, QStringLiteral("km"), true, 8, 1);
    for (int k = 0; k < group.size(); ++k)
        text(s, FirstColumnX + ColumnStep * k, HeadsY, QString::number(group[k]), true, 8, 1);
    text(s, 15, h - FooterAbove, Text(1219, "Date : ") + DayText(QDate::currentDate()), false, 8);
    text(s, w / 2, h - FooterAbove, Text(1220, "Page : ") + QString::number(s.page()), false, 8, 2);
}

}  // namespace

QString NormaliseReleaseTime(const QString& typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit()) digits += c;
    // The digit count decides the form: "074512" gives "07:45:12", "7.45" gives "7:45:00". Any
    // other count is returned unchanged for TableReleaseTime to judge.
    switch (digits.size()) {
        case 6:
            return digits.left(2) + QLatin1Char(':') + digits.mid(2, 2) + QLatin1Char(':') + digits.mid(4);
        case 5:
            return digits.left(1) + QLatin1Char(':') + digits.mid(1, 2) + QLatin1Char(':') + digits.mid(3);
        case 4:
            return digits.left(2) + QLatin1Char(':') + digits.mid(2) + QStringLiteral(":00");
        case 3:
            return digits.left(1) + QLatin1Char(':') + digits.mid(1) + QStringLiteral(":00");
        default:
            return typed;
    }
}

std::optional<QTime> TableReleaseTime(const QString& normalised)
{
    const QString t = normalised.trimmed();
    // A blank release time means midnight, which is why the check message allows leaving it blank.
    if (t.isEmpty()) return QTime(0, 0);
    // The "H" format accepts a one-digit hour, as the five- and three-digit forms produce.
    const QTime time = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    if (!time.isValid()) return std::nullopt;
    return time;
}

SpeedTableCheck CheckSpeedTable(const SpeedTableRequest& r)
{
    using F = SpeedTableField;
    if (r.to < r.from) return {F::From, Text(2140, "The starting speed is too high!")};
    if (r.from <= 0) return {F::From, Text(2125, "The speed cannot be 0 !")};
    if (r.to <= 0) return {F::To, Text(2125, "The speed cannot be 0 !")};
    if (r.interval < 20) return {F::Interval, Text(2126, "The minimum interval is 20 mpm !")};
    if (!TableReleaseTime(NormaliseReleaseTime(r.release)))
        return {F::ReleaseTime, Text(2127, "Enter a valid time or leave blank !")};
    if (r.hours < 0 || r.hours > 23) return {F::Hours, Text(2128, "Enter a valid number of hours (0 - 23) !")};
    if (r.minutes < 0 || r.minutes > 59) return {F::Minutes, Text(2129, "Enter a valid number of minutes (0 - 59) !")};
    // The table is measured from this point; without one every distance would be nothing.
    const auto problem = [](double v, bool inRange) {
        // A zero coordinate is reported apart from one out of range, because measuring from 0
        // would make every distance meaningless.
        return v == 0 ? CoordinateProblem::Zero : inRange ? CoordinateProblem::None : CoordinateProblem::OutOfRange;
    };
    if (const auto p = problem(r.x, IsLongitude(r.x)); p != CoordinateProblem::None)
        return {F::X, CoordinateProblemText(p, CoordinateAxis::X)};
    if (const auto p = problem(r.y, IsLatitude(r.y)); p != CoordinateProblem::None)
        return {F::Y, CoordinateProblemText(p, CoordinateAxis::Y)};
    return {};
}

QVector<int> TableSpeeds(int from, int to, int interval)
{
    QVector<int> speeds;
    if (from <= 0 || interval <= 0) return speeds;
    // The counter is 64-bit so adding the interval near the int limit cannot overflow. For 1000 to
    // 1200 by 100 the speeds are 1000, 1100 and 1200; "to" below "from" gives none.
    for (qint64 v = from; v <= to; v += interval) speeds.push_back(int(v));
    return speeds;
}

int ColumnsPerPage(double pageWidth)
{
    const double room = pageWidth - RightMargin - FirstColumnX;
    if (room < 0) return 0;
    // The +1 counts the column at FirstColumnX itself. The 1e-9 keeps an exact fit from rounding
    // down a column.
    return int(std::floor(room / ColumnStep + 1e-9)) + 1;
}

QVector<QVector<int>> SpeedGroups(const QVector<int>& speeds, int columns)
{
    QVector<QVector<int>> groups;
    if (columns <= 0) return groups;
    // The last group holds the remaining speeds and may be shorter.
    for (int i = 0; i < speeds.size(); i += columns) groups.push_back(speeds.mid(i, columns));
    return groups;
}

int ArrivalSeconds(int release, int windowSeconds, qint64 metres, int metresPerMinute)
{
    // Flight seconds are metres * 60 / mpm, truncated. 300000 m at 1200 mpm gives 15000 s; from a
    // 07:00:00 release (25200) with no window that is 40200, shown as 11:10:00. A speed of 0 or
    // less adds no flight.
    const qint64 flight = metresPerMinute > 0 ? metres * 60 / metresPerMinute : 0;
    return int((qint64(release) + windowSeconds + flight) % kDay);
}

QString ClockText(int seconds)
{
    // The double modulo also maps negative seconds into 0..86399.
    const int s = ((seconds % kDay) + kDay) % kDay;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

bool PrintSpeedTable(PrintSurface& s, const QVector<SpeedTableLocation>& locations, const SpeedTableRequest& r,
                     int printQuality, QChar dec, QString& error)
{
    if (locations.isEmpty()) {
        error = r.prefix.trimmed().isEmpty()
                    ? Text(4930, "There are no release locations: there is nothing to print.")
                    : Text(4931, "No release location starts with \"%1\": there is nothing to print.")
                          .arg(r.prefix.trimmed());
        return false;
    }
    s.setOrientation(Landscape);
    s.setPrintQuality(printQuality);
    const int columns = ColumnsPerPage(s.scaleWidth());
    if (columns == 0) {
        error = Text(4932, "The listing printer's page is too narrow for the speed table.");
        return false;
    }
    // An unreadable release time falls back to midnight, as a blank one does.
    const int release = secondsOf(TableReleaseTime(NormaliseReleaseTime(r.release)).value_or(QTime(0, 0)));
    const int window = r.hours * 3600 + r.minutes * 60;

    // Measured once: the same distance heads the row in every group.
    QVector<qint32> metres;
    for (const SpeedTableLocation& l : locations)
        metres.push_back(l.X && l.Y ? LocationDistance(r.x, r.y, *l.X, *l.Y) : 0);

    bool firstPage = true;
    for (const QVector<int>& group : SpeedGroups(TableSpeeds(r.from, r.to, r.interval), columns)) {
        if (!firstPage) s.newPage();
        firstPage = false;
        pageFrame(s, group, r, release, window, dec);
        double y = FirstRowY;
        for (int i = 0; i < locations.size(); ++i) {
            // Dots are appended so that FitText, cutting to NameWidth, leaves a dot leader after
            // the name.
            const QString name = locations[i].Losplaats.trimmed() + QString(100, QLatin1Char('.'));
            text(s, NameX, y, FitText(s, kTahoma, 8, false, false, false, name, NameWidth), false, 8);
            text(s, DistanceX, y, FixedText(metres[i] / 1000.0, 3, dec), false, 8, 1);
            for (int k = 0; k < group.size(); ++k)
                text(s, FirstColumnX + ColumnStep * k, y,
                     ClockText(ArrivalSeconds(release, window, metres[i], group[k])), false, 8, 1);
            y += RowStep;
            // A new page starts only while locations remain, so a group never ends on an empty
            // page.
            if (i + 1 < locations.size() && y > s.scaleHeight() - BottomSpace) {
                s.newPage();
                pageFrame(s, group, r, release, window, dec);
                y = FirstRowY;
            }
        }
    }
    return true;
}

bool PrintSpeedTable(PrintSurface& s, Database& db, const SpeedTableRequest& request, int printQuality,
                     QChar decimalSeparator, QString& error)
{
    // Loads the locations matching the request's prefix, then prints them with the overload above.
    return PrintSpeedTable(s, SpeedTableLocations(db, request.prefix), request, printQuality, decimalSeparator, error);
}

}  // namespace avola

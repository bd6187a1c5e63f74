// The speed table on the listing printer: for every release location and a range of flying
// speeds, the time of day a pigeon flying at that speed would arrive, given the release time
// and the hours of the night the pigeons do not fly. Times are counted in whole seconds, so a
// fancier can trust the table to the second.
#pragma once

#include "races/core/SeasonStore.h"

#include <QTime>

namespace avola {

class PrintSurface;

namespace speedtable {
inline constexpr double TitleY = 10, RuleY = 15, HeadsY = 20, FirstRowY = 25, RowStep = 4;
inline constexpr double NameX = 15, NameWidth = 67, DistanceX = 95;
inline constexpr double FirstColumnX = 110, ColumnStep = 15;
inline constexpr double RightMargin = 10;  // the last column ends here at the latest
inline constexpr double BottomSpace = 20;
inline constexpr double FooterAbove = 10;
inline constexpr int HeaderColour = 4210752;  // 0x00BBGGRR: dark grey
}  // namespace speedtable

// A typed release time reduced to its digits: 6 digits "HH:MM:SS", 5 "H:MM:SS", 4 "HH:MM:00",
// 3 "H:MM:00"; any other length is left as typed.
QString NormaliseReleaseTime(const QString& typed);
// The release time of a normalised text: empty counts as midnight; null when it is no time.
std::optional<QTime> TableReleaseTime(const QString& normalised);

// What the dialog asks for; speeds in metres per minute, coordinates of the point measured
// from in decimal degrees.
struct SpeedTableRequest {
    int from = 800, to = 2000, interval = 50;
    int hours = 0, minutes = 0;  // the no-flight window
    QString release;             // as typed (normalised or not)
    QString prefix;              // of the location names; empty lists all
    double x = 0, y = 0;
};

// The field a refusal puts the focus on.
enum class SpeedTableField { None, From, To, Interval, ReleaseTime, Hours, Minutes, X, Y };
struct SpeedTableCheck {
    SpeedTableField field = SpeedTableField::None;
    QString message;
    bool ok() const { return field == SpeedTableField::None; }
};
// The checks in the order the dialog makes them; the first that fails.
SpeedTableCheck CheckSpeedTable(const SpeedTableRequest& request);

// The speeds of the table, from `from` up to and including `to` by `interval`.
QVector<int> TableSpeeds(int from, int to, int interval);
// How many speed columns fit across a page so wide (the last column's right edge at most
// RightMargin from the edge); 0 when not even one does.
int ColumnsPerPage(double pageWidth);
// The speeds split into groups of `columns`, each printed as its own run of pages; every
// speed is in exactly one group.
QVector<QVector<int>> SpeedGroups(const QVector<int>& speeds, int columns);

// Seconds after midnight at which a pigeon released at `release` (seconds after midnight)
// arrives from `metres` away at `metresPerMinute`, the window of `windowSeconds` added; the
// flight is counted in whole seconds, cut off, and the clock wraps at midnight.
int ArrivalSeconds(int release, int windowSeconds, qint64 metres, int metresPerMinute);
QString ClockText(int seconds);  // "HH:MM:SS"

// Draws the table for the locations given (landscape); the distances are measured from the
// request's point. Returns false with a message (nothing drawn) when there is no location or
// the page is too narrow for one speed column.
bool PrintSpeedTable(PrintSurface& s, const QVector<SpeedTableLocation>& locations, const SpeedTableRequest& request,
                     int printQuality, QChar decimalSeparator, QString& error);
// The same for the locations of the database the request's prefix names.
bool PrintSpeedTable(PrintSurface& s, Database& db, const SpeedTableRequest& request, int printQuality,
                     QChar decimalSeparator, QString& error);

}  // namespace avola

// How far a release location lies from the centre's loft, and what follows from it: the
// flight time at a given speed and the distance in miles. Positions are WGS84 geographic
// coordinates in decimal degrees, X the longitude (east positive) and Y the latitude (north
// positive), as a GPS, a map and the federations' lists of release sites give them; the
// distance is the geodesic on the WGS84 ellipsoid, which is what the federations measure.
#pragma once

#include <QString>
#include <QtGlobal>

namespace avola {

struct ConfigRecord;

// Whole metres (rounded to the nearest metre, never negative) from the loft to the location.
// A loft at 0/0 has not been placed yet and gives 0; so does a position outside the globe
// (a latitude beyond +-90 or a longitude beyond +-180), which no screen lets through.
qint32 LocationDistance(double loftX, double loftY, double x, double y);
// The same from the loft of the configuration record.
qint32 DistanceFromLoft(const ConfigRecord& config, double x, double y);
// Whether the configuration record holds a loft position (anything but 0/0).
bool LoftIsPlaced(const ConfigRecord& config);

bool IsLongitude(double x);
bool IsLatitude(double y);

// The mile length of the configuration record; an empty record's 0 counts as 1609 m.
double MetresPerMile(const ConfigRecord& config);

// The flight time over the distance at a speed in metres per minute, rounded to whole
// minutes.
qint64 FlightMinutes(qint32 metres, int metresPerMinute);
// That time as the clock of the flight-time table shows it: "02 h 35 min", the hours wrapping
// at 24 as on a clock.
QString FlightTimeText(qint32 metres, int metresPerMinute);

// Distances as the screens show them, with the machine's decimal separator: whole metres
// ("123456"), whole metres in groups of three ("123.456" or "123,456", the group mark being
// the other of "." and ","), and miles with two decimals ("76,71").
QString MetresText(qint32 metres);
QString GroupedMetresText(qint32 metres, QChar decimalSeparator);
QString MilesText(qint32 metres, double metresPerMile, QChar decimalSeparator);

}  // namespace avola

/*
 * Computes distances between the loft and release locations on the WGS84 ellipsoid through
 * GeographicLib. It formats them as plain metres, grouped metres, miles and clock-style flight
 * times. The config-record helpers read the loft position and mile length and pass them to the
 * plain functions. Those functions check their input ranges and return 0 instead of failing.
 */
#include "races/core/LocationDistance.h"

#include "app/core/ConfigRecord.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace avola {

bool IsLongitude(double x)
{
    return std::isfinite(x) && x >= -180.0 && x <= 180.0;
}

bool IsLatitude(double y)
{
    return std::isfinite(y) && y >= -90.0 && y <= 90.0;
}

qint32 LocationDistance(double loftX, double loftY, double x, double y)
{
    if (loftX == 0 && loftY == 0) return 0;
    if (!IsLongitude(loftX) || !IsLatitude(loftY) || !IsLongitude(x) || !IsLatitude(y)) return 0;
    double metres = 0;
    // Latitude first, as the geodesic takes them.
    GeographicLib::Geodesic::WGS84().Inverse(loftY, loftX, y, x, metres);
    // A coincident point gives 0, and so does a non-finite result, which keeps the result
    // non-negative.
    if (!std::isfinite(metres) || metres <= 0) return 0;
    // Half the earth's circumference is about 20,004 km: well inside 32 bits.
    return qint32(std::llround(metres));
}

qint32 DistanceFromLoft(const ConfigRecord& config, double x, double y)
{
    return LocationDistance(double(config.LoftX), double(config.LoftY), x, y);
}

bool LoftIsPlaced(const ConfigRecord& config)
{
    return !(config.LoftX == 0 && config.LoftY == 0);
}

double MetresPerMile(const ConfigRecord& config)
{
    return config.MetresPerMile > 0 ? double(config.MetresPerMile) : 1609.0;
}

qint64 FlightMinutes(qint32 metres, int metresPerMinute)
{
    // A zero or negative speed or distance gives 0 instead of a division by zero. For example,
    // 150000 m at 1200 m/min is 125 minutes.
    if (metresPerMinute <= 0 || metres <= 0) return 0;
    return std::llround(double(metres) / double(metresPerMinute));
}

QString FlightTimeText(qint32 metres, int metresPerMinute)
{
    const qint64 minutes = FlightMinutes(metres, metresPerMinute);
    // 125 minutes gives "02 h 05 min", while 1500 minutes (25 hours) shows "01 h 00 min".
    const int hours = int((minutes / 60) % 24);
    const int rest = int(minutes % 60);
    return QStringLiteral("%1 h %2 min").arg(hours, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

QString MetresText(qint32 metres)
{
    return QString::number(metres);
}

QString GroupedMetresText(qint32 metres, QChar decimalSeparator)
{
    const QChar mark = decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    QString digits = QString::number(qAbs(qint64(metres)));
    // Marks are inserted from the right, and positions to the left of each insertion do not move.
    // With ',' as the decimal separator, "1234567" becomes "1234.567" and then "1.234.567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, mark);
    return metres < 0 ? QLatin1Char('-') + digits : digits;
}

QString MilesText(qint32 metres, double metresPerMile, QChar decimalSeparator)
{
    // For example, 16090 m at 1609 m per mile gives "10.00", which becomes "10,00" with a comma
    // separator.
    const double miles = metresPerMile > 0 ? metres / metresPerMile : 0;
    return QString::number(miles, 'f', 2).replace(QLatin1Char('.'), decimalSeparator);
}

}  // namespace avola

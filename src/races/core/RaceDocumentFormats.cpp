#include "races/core/RaceDocumentFormats.h"

#include <cmath>

namespace avola {

QString FixedText(double value, int decimals, QChar separator)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) rounded = 0;  // no "-0.00"
    QString t = QString::number(rounded, 'f', decimals);
    if (separator != QLatin1Char('.')) t.replace(QLatin1Char('.'), separator);
    return t;
}

QString FixedOrDash(double value, int decimals, QChar separator)
{
    const QString t = FixedText(value, decimals, separator);
    return t == FixedText(0, decimals, separator) ? QStringLiteral("-") : t;
}

QString DayText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString ArrivalText(const QString& aankomst, const QVariant& honderdsten)
{
    // Nothing in the program times arrivals to the hundredth and the column holds 0 by
    // default, so only a real fraction of a second is written behind the comma.
    if (aankomst.trimmed().isEmpty()) return QString();
    bool ok = false;
    const int h = honderdsten.toInt(&ok);
    if (honderdsten.isNull() || !ok || h <= 0) return aankomst;
    return aankomst + QLatin1Char(',') + QStringLiteral("%1").arg(qMin(h, 99), 2, 10, QLatin1Char('0'));
}

QString PlaceText(int place)
{
    return place == NoClassifiedPlace ? QStringLiteral("-") : QString::number(place);
}

QString PercentText(int part, int whole)
{
    const long long percent = whole > 0 ? std::llround(100.0 * part / whole) : 0;
    return QStringLiteral("(%1%)").arg(percent);
}

}  // namespace avola

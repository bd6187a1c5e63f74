/*
 * Turns typed coordinate text into a rounded value with a problem, and a stored value back into
 * screen text. ReadCoordinate parses the sign, whole part and decimals itself rather than through
 * the locale, rounds to CoordinateDecimals, and only then tests for zero and range. CoordinateText
 * formats a value for the screens, and CoordinateProblemText gives each problem its message for
 * the axis.
 */
#include "races/core/Coordinates.h"

#include "app/core/Texts.h"
#include "races/core/LocationDistance.h"

#include <QRegularExpression>

#include <cmath>

namespace avola {

CoordinateReading ReadCoordinate(const QString& text, CoordinateAxis axis)
{
    CoordinateReading r;
    const QString t = text.trimmed();
    // Nothing typed reads as 0, as an empty number field always has.
    if (t.isEmpty()) {
        r.problem = CoordinateProblem::Zero;
        return r;
    }
    // The groups are the optional sign, the whole part and the decimals after either separator.
    // "12." and ",5" match; a lone sign or separator also matches, but the empty-groups test below
    // turns it away.
    static const QRegularExpression number(QStringLiteral(R"(^([+-]?)(\d*)(?:[.,](\d*))?$)"));
    const auto m = number.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        r.problem = CoordinateProblem::NotANumber;
        return r;
    }
    const QString whole = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    const QString decimals = m.captured(3);
    bool ok = false;
    double v = (whole + QLatin1Char('.') + (decimals.isEmpty() ? QStringLiteral("0") : decimals)).toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        r.problem = CoordinateProblem::NotANumber;
        return r;
    }
    if (m.captured(1) == QLatin1String("-")) v = -v;
    const double scale = std::pow(10.0, CoordinateDecimals);
    // Rounding comes before the zero test, so 0.0000004 becomes 0 and is reported as Zero rather
    // than kept as a tiny coordinate.
    v = std::round(v * scale) / scale;
    if (v == 0) {
        r.problem = CoordinateProblem::Zero;
        return r;
    }
    r.value = v;
    if (axis == CoordinateAxis::X ? !IsLongitude(v) : !IsLatitude(v)) r.problem = CoordinateProblem::OutOfRange;
    return r;
}

QString CoordinateText(double value, QChar decimalSeparator)
{
    // Example: 4.24 prints as 4.240000 and loses zeros until 4.24 is left; 50.734611 keeps all six
    // decimals.
    QString s = QString::number(value, 'f', CoordinateDecimals);
    // Keep at least two decimals, as the register has always shown coordinates.
    while (s.size() > 3 && s.endsWith(QLatin1Char('0')) && s.at(s.size() - 3) != QLatin1Char('.')) s.chop(1);
    // A tiny negative value such as -0.0000001 prints as -0.00, and its minus is dropped here.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        s.remove(0, 1);
    s.replace(QLatin1Char('.'), decimalSeparator);
    return s;
}

QString CoordinateProblemText(CoordinateProblem problem, CoordinateAxis axis)
{
    const bool x = axis == CoordinateAxis::X;
    switch (problem) {
        case CoordinateProblem::Zero:
            return x ? Text(2022, "The X-Coordinate cannot be zero !")
                     : Text(2023, "The Y-Coordinate cannot be zero  !");
        case CoordinateProblem::NotANumber:
            return x ? Text(4200, "The X-Coordinate must be a number of degrees, such as 4.236742 or -0.37 !")
                     : Text(4201, "The Y-Coordinate must be a number of degrees, such as 50.734611 !");
        case CoordinateProblem::OutOfRange:
            return x ? Text(4202, "The X-Coordinate (longitude) must lie between -180 and 180 degrees !")
                     : Text(4203, "The Y-Coordinate (latitude) must lie between -90 and 90 degrees !");
        case CoordinateProblem::None:
            break;
    }
    // CoordinateProblem::None has no message and gives an empty string.
    return QString();
}

}  // namespace avola

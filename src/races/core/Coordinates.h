// Coordinates as the staff type and read them: decimal degrees with up to six decimals
// (about 0.1 m), a sign for west and south, and either "," or "." as the decimal separator.
#pragma once

#include <QString>

namespace avola {

enum class CoordinateAxis { X, Y };  // X longitude, Y latitude

enum class CoordinateProblem {
    None,
    NotANumber,  // letters, two separators, a sign in the middle ...
    Zero,        // 0 (or nothing typed): the position has not been given
    OutOfRange,  // a longitude beyond +-180 or a latitude beyond +-90
};

struct CoordinateReading {
    double value = 0;  // rounded to six decimals
    CoordinateProblem problem = CoordinateProblem::None;
    bool ok() const { return problem == CoordinateProblem::None; }
};

// The number of decimals a coordinate is kept with.
constexpr int CoordinateDecimals = 6;

// Reads a typed coordinate (surrounding blanks ignored).
CoordinateReading ReadCoordinate(const QString& text, CoordinateAxis axis);

// A coordinate as the screens show it: up to six decimals, at least two, trailing zeros
// dropped (4.24, 50.734611, -0.37), with the machine's decimal separator.
QString CoordinateText(double value, QChar decimalSeparator);

// The message of a problem, and its number, for the axis.
QString CoordinateProblemText(CoordinateProblem problem, CoordinateAxis axis);

}  // namespace avola

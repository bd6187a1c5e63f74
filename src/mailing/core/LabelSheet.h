// The sheets of self-adhesive address labels the centre prints on: three formats, each with its
// geometry kept per machine (settings section "Etiket"), the positions of the labels on a sheet
// numbered from 0 row by row, and the sheets a print run needs.
#pragma once

#include <QPointF>
#include <QString>

namespace avola {

struct LabelSheet {
    int Format = 0;         // 0, 1 or 2
    double Top = 0;         // from the top of the printable page to the first row
    double Left = 0;        // from the left of the printable page to the first column
    double Horizontal = 0;  // the gap between two columns
    double Vertical = 0;    // the gap between two rows
    double Width = 99.1;    // of one label
    double Height = 38.1;
    int Columns = 2;  // labels across
    int Rows = 8;     // labels down

    int positions() const { return Columns * Rows; }
    int lastPosition() const { return positions() - 1; }
    bool operator==(const LabelSheet&) const = default;
};

inline constexpr int kLabelFormats = 3;

// The geometry a format has before anyone changed it: 99.1 x 38.1 mm 2 x 8, 105 x 71 mm 2 x 4,
// 70 x 42 mm 3 x 7, no margins or gaps.
LabelSheet DefaultLabelSheet(int format);
// The format's geometry from the settings ("Top0", "Left0", "Horizontal0", "Vertical0",
// "Width0", "Height0", "H0", "V0" ...); lengths are read whether written with a comma or a
// point, and every absent key takes the format's default.
LabelSheet ReadLabelSheet(int format);
// Writes all eight keys of the sheet's format: lengths in the machine's number format with the
// decimal separator given, counts as whole numbers.
void WriteLabelSheet(const LabelSheet& sheet, QChar decimalSeparator);

// The top-left corner of the label at position p: column p mod Columns, row p div Columns;
// x = Left + column x (Width + Horizontal), y = Top + row x (Height + Vertical).
QPointF LabelCorner(const LabelSheet& sheet, int position);
// The sheets needed for labels printed from the start position on: at least one.
int LabelSheetsNeeded(const LabelSheet& sheet, int start, int labels);
// The option caption of a format: "99.1mm x 38.1mm (16 labels)", lengths with the separator.
QString LabelFormatCaption(const LabelSheet& sheet, QChar decimalSeparator);
// A length as the label screens show it: one decimal, the machine's separator.
QString LabelLength(double mm, QChar decimalSeparator);

}  // namespace avola

/*
 * Stores the geometry of the three label formats in one settings section, with a set of keys for
 * each format, and works out where each label sits and how many sheets a run needs.
 * DefaultLabelSheet supplies the starting geometry, ReadLabelSheet lays the stored values over it
 * and WriteLabelSheet stores them again under the same keys. LabelCorner and LabelSheetsNeeded
 * only compute from the sheet they are given.
 */
#include "mailing/core/LabelSheet.h"

#include "app/core/Settings.h"
#include "app/core/Texts.h"

namespace avola {

namespace {

const QString kSection = QStringLiteral("Etiket");

// The settings key of one value for one format: stem "Top" with format 1 gives "Top1".
QString key(const char* stem, int format)
{
    return QLatin1String(stem) + QString::number(format);
}

// A format outside 0..2 becomes 0, so 5 and -1 both become 0 and no key is built for a format that
// does not exist.
int clampFormat(int format)
{
    return format < 0 || format >= kLabelFormats ? 0 : format;
}

}  // namespace

LabelSheet DefaultLabelSheet(int format)
{
    LabelSheet s;
    s.Format = clampFormat(format);
    switch (s.Format) {
        case 1:
            s.Width = 105;
            s.Height = 71;
            s.Columns = 2;
            s.Rows = 4;
            break;
        case 2:
            s.Width = 70;
            s.Height = 42;
            s.Columns = 3;
            s.Rows = 7;
            break;
        default:
            break;
    }
    return s;
}

LabelSheet ReadLabelSheet(int format)
{
    LabelSheet s = DefaultLabelSheet(format);
    // Keys are built from the clamped format, so an out-of-range request reads format 0's values.
    const int f = s.Format;
    s.Top = SettingsStore::number(kSection, key("Top", f));
    s.Left = SettingsStore::number(kSection, key("Left", f));
    s.Horizontal = SettingsStore::number(kSection, key("Horizontal", f));
    s.Vertical = SettingsStore::number(kSection, key("Vertical", f));
    s.Width = SettingsStore::number(kSection, key("Width", f));
    s.Height = SettingsStore::number(kSection, key("Height", f));
    s.Columns = SettingsStore::integer(kSection, key("H", f));
    s.Rows = SettingsStore::integer(kSection, key("V", f));
    // A sheet without a column or a row cannot be printed on; the label data dialog never
    // stores one, so only a hand-edited file has it.
    const LabelSheet d = DefaultLabelSheet(f);
    if (s.Columns < 1) s.Columns = d.Columns;
    if (s.Rows < 1) s.Rows = d.Rows;
    return s;
}

void WriteLabelSheet(const LabelSheet& s, QChar separator)
{
    // Clamped the same way as in ReadLabelSheet, so the keys written are the ones read back.
    const int f = clampFormat(s.Format);
    SettingsStore::setText(kSection, key("Top", f), LabelLength(s.Top, separator));
    SettingsStore::setText(kSection, key("Left", f), LabelLength(s.Left, separator));
    SettingsStore::setText(kSection, key("Horizontal", f), LabelLength(s.Horizontal, separator));
    SettingsStore::setText(kSection, key("Vertical", f), LabelLength(s.Vertical, separator));
    SettingsStore::setText(kSection, key("Width", f), LabelLength(s.Width, separator));
    SettingsStore::setText(kSection, key("Height", f), LabelLength(s.Height, separator));
    SettingsStore::setInteger(kSection, key("H", f), s.Columns);
    SettingsStore::setInteger(kSection, key("V", f), s.Rows);
    SettingsStore::sync();
}

QPointF LabelCorner(const LabelSheet& s, int position)
{
    // At least one column, so a sheet with no columns does not divide by zero. With 2 columns,
    // Width 99.1, Height 38.1 and no gaps, position 5 is column 1, row 2: x = Left + 99.1, y = Top
    // + 76.2.
    const int columns = qMax(1, s.Columns);
    const int column = position % columns;
    const int row = position / columns;
    return {s.Left + column * (s.Width + s.Horizontal), s.Top + row * (s.Height + s.Vertical)};
}

int LabelSheetsNeeded(const LabelSheet& s, int start, int labels)
{
    // Rounds up. With 16 positions, start 10 and 30 labels use 40 positions, so (40 + 15) / 16 = 3
    // sheets. Negative inputs count as 0, and an empty run still gets one sheet.
    const int capacity = qMax(1, s.positions());
    const int used = qMax(0, start) + qMax(0, labels);
    return qMax(1, (used + capacity - 1) / capacity);
}

QString LabelLength(double mm, QChar separator)
{
    // QString::number always writes a point, which is then replaced by the separator: 105 with ','
    // gives "105,0".
    QString t = QString::number(mm, 'f', 1);
    t.replace(QLatin1Char('.'), separator);
    return t;
}

QString LabelFormatCaption(const LabelSheet& s, QChar separator)
{
    return LabelLength(s.Width, separator) + QStringLiteral("mm x ") + LabelLength(s.Height, separator) +
           QStringLiteral("mm (") + QString::number(s.positions()) + Text(1158, " labels)");
}

}  // namespace avola

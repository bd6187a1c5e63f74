/*
 * Edits the race entries grid cell by cell: each keystroke is checked against the column's length
 * and its numeric mask, Backspace drops the last character, and the cursor moves through the typed
 * columns row by row. The speed column is read-only when speeds are automatic. The file also
 * checks a typed ranking and converts numbers to and from their display text using the machine's
 * decimal separator.
 */
#include "races/core/EntryCells.h"

#include "app/core/Masks.h"

#include <QRegularExpression>

namespace avola {

namespace {

// The longest text each typed column takes.
int maxLength(int column)
{
    // A length of 0 marks a column that takes no typing.
    switch (column) {
        case ColRanking:
        case ColMarks:
        case ColGain:
            return 5;
        case ColArrival:
            return 8;
        case ColSpeed:
            return 7;
        default:
            return 0;
    }
}

bool typedColumn(int column, bool autoSpeed)
{
    // With automatic speed, the speed cell is computed and cannot be typed into.
    return maxLength(column) > 0 && !(column == ColSpeed && autoSpeed);
}

QChar groupMark(QChar decimalSeparator)
{
    return decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

}  // namespace

std::optional<QString> TypeIntoEntryCell(int column, const QString& cell, QChar typed, bool replace, bool autoSpeed,
                                         QChar decimalSeparator)
{
    // Control characters and untyped columns leave the cell unchanged, which is signalled by
    // nullopt.
    if (typed.unicode() < 32 || !typedColumn(column, autoSpeed)) return std::nullopt;
    const QString before = replace ? QString() : cell;
    // The limit applies to the text kept before the key, so a full ranking cell such as "12345"
    // takes a key only when it is being replaced.
    if (before.size() >= maxLength(column)) return std::nullopt;
    const QString mask = column == ColSpeed ? QStringLiteral("/S ") : QStringLiteral("/N ");
    // The whole cell counts as selected when the key replaces it.
    const QChar key = TypedKey(cell, mask, typed, replace ? int(cell.size()) : 0, decimalSeparator);
    // TypedKey gives a null character for a key the mask refuses.
    if (key.isNull()) return std::nullopt;
    return before + key;
}

std::optional<QString> BackspaceEntryCell(int column, const QString& cell, bool autoSpeed)
{
    if (!typedColumn(column, autoSpeed)) return std::nullopt;
    // An empty cell stays empty.
    return cell.left(cell.size() - 1);
}

CellPosition NextEntryCell(int row, int column, int rowCount, bool autoSpeed)
{
    switch (column) {
        case ColRanking:
            return {row, ColArrival};
        case ColArrival:
            // The speed column is skipped when speeds are automatic.
            return {row, autoSpeed ? ColMarks : ColSpeed};
        case ColSpeed:
            return {row, ColMarks};
        case ColMarks:
            return {row, ColGain};
        case ColGain:
            return {row, ColPedigree};
        case ColPedigree:
            // After the pedigree, the cursor moves to the next row's ranking; on the last row it
            // stays in that row.
            return {row + 1 < rowCount ? row + 1 : row, ColRanking};
        default:
            return {row, ColRanking};
    }
}

int CheckRankingCell(const QVector<qint32>& rankings, int row, qint32 ranking, qint32 participants)
{
    // A ranking of 0 or less means no ranking and is not checked.
    if (ranking <= 0) return 0;
    for (int i = 0; i < rankings.size(); ++i)
        if (i != row && rankings[i] == ranking) return 2035;
    return ranking > participants ? 2036 : 0;
}

QChar PedigreeYesLetter(int taal)
{
    switch (taal) {
        case 1:
            return QLatin1Char('J');
        case 2:
            return QLatin1Char('O');
        default:
            return QLatin1Char('Y');
    }
}

QString CoefficientText(double value, QChar decimalSeparator)
{
    return QString::number(value, 'f', 4).replace(QLatin1Char('.'), decimalSeparator);
}

QString SpeedText(double value, QChar decimalSeparator)
{
    // The absolute value is grouped so the sign is not counted in the groups of three.
    QString text = QString::number(std::abs(value), 'f', 2);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    text.replace(point, 1, decimalSeparator);
    // Example: 1234.5 with ',' becomes "1234,50", and a mark is inserted at 1, giving "1.234,50".
    for (qsizetype i = point - 3; i > 0; i -= 3) text.insert(i, groupMark(decimalSeparator));
    return value < 0 ? QLatin1Char('-') + text : text;
}

std::optional<double> ShownNumber(const QString& text, QChar decimalSeparator)
{
    // The grid shows groups of three, typed numbers have none: the group marks are ignored.
    QString t = text.trimmed().remove(groupMark(decimalSeparator)).replace(decimalSeparator, QLatin1Char('.'));
    // No sign is accepted, so a negative or empty text gives nullopt; "1.234,50" with ',' becomes
    // "1234.50" and reads as 1234.5.
    static const QRegularExpression number(QStringLiteral(R"(^(\d+(\.\d*)?|\.\d+)$)"));
    if (!number.match(t).hasMatch()) return std::nullopt;
    return t.toDouble();
}

}  // namespace avola

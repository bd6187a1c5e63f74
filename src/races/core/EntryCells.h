// The cells of the entries grid as the staff type into them: which column takes which keys
// and how many, where Tab and Enter go next, what a typed ranking is checked against, and how
// numbers are shown. Plain functions, so that the grid's keyboard rules are tested without a
// window.
#pragma once

#include <QChar>
#include <QString>
#include <QVector>
#include <optional>

namespace avola {

// The columns of the entries grid, in their order.
enum EntryColumn {
    ColNumber = 0,       // the centre's place
    ColCountry = 1,      // LandCode
    ColBadge = 2,        // RingCode
    ColSex = 3,          // sex name
    ColRanking = 4,      // ranking in the race (typed)
    ColCoefficient = 5,  // computed
    ColArrival = 6,      // arrival time (typed)
    ColPoints = 7,       // computed
    ColSpeed = 8,        // typed, or computed with automatic speeds
    ColMarks = 9,        // marking place of the bet (typed)
    ColGain = 10,        // money won (typed)
    ColRace = 11,        // hidden: the race
    ColEntryKey = 12,    // hidden: the stored entry, -1 for one basketed here
    ColPedigree = 13,    // shown on the pedigree: the yes letter or "N" (space bar)
    ColPigeon = 14,      // hidden: the pigeon
    EntryColumnCount = 15
};

// The cell after a typed character, or nothing when the column refuses it: digits only in the
// ranking, arrival, marks and gain (at most 5, 8, 5 and 5 characters), a decimal number of at
// most 7 characters in the speed (its "." or "," becoming the decimal separator) unless speeds
// are computed. With replace set the character replaces the cell instead of being added.
std::optional<QString> TypeIntoEntryCell(int column, const QString& cell, QChar typed, bool replace, bool autoSpeed,
                                         QChar decimalSeparator);

// The cell after Backspace (its last character removed), or nothing in a column that is not
// typed into.
std::optional<QString> BackspaceEntryCell(int column, const QString& cell, bool autoSpeed);

// Where Tab or Enter goes from a column: ranking -> arrival -> speed (skipped with automatic
// speeds) -> marks -> gain -> pedigree -> the next row's ranking; any other column -> ranking.
// The row stays the last one at the end of the grid.
struct CellPosition {
    int row = 0;
    int column = ColRanking;
};
CellPosition NextEntryCell(int row, int column, int rowCount, bool autoSpeed);

// The check of a ranking as the cursor leaves it: 0 when it may stand, 2035 when another row
// holds it, 2036 when it is above the participants. rankings holds every row's ranking.
int CheckRankingCell(const QVector<qint32>& rankings, int row, qint32 ranking, qint32 participants);

// The letter the pedigree column shows for yes in the interface language: J (Dutch), O
// (French), Y (English, German). No is "N" in every language.
QChar PedigreeYesLetter(int taal);

// Numbers as the grid shows them, with the machine's decimal separator: a coefficient with four
// decimals ("2,5000"), a speed with two decimals and groups of three ("1.234,56").
QString CoefficientText(double value, QChar decimalSeparator);
QString SpeedText(double value, QChar decimalSeparator);
// A number as shown or typed (groups and either separator allowed); nothing for an empty or
// unreadable text.
std::optional<double> ShownNumber(const QString& text, QChar decimalSeparator);

}  // namespace avola

// How a screen hands values to a dialog and gets the answer back. The running session keeps
// one Exchange; its fields keep their values until the next dialog sets them.
#pragma once

#include <QString>
#include <QVariant>

namespace avola {

// A badge handed between a screen and a dialog as its three texts: country, year, number.
struct BadgeTexts {
    QString Country, Year, Number;
};

struct Exchange {
    QString Message;       // text of the message or prompt a dialog shows
    QVariant Key;          // input: key of the record to edit, or a preset value
    QVariant Value;        // returned: a key, a choice index, a number or a date text
    bool IsNew = false;    // the editor opens for a new record
    int Choice = 0;        // index of the button chosen in a menu dialog
    int Options = 0;       // option bits of the housing chooser (1 New, 2 Remove)
    QVariant SecondValue;  // a second returned value (status key, product, client's name)
    QString Text;          // a returned name
    QString Badge, Country, Year;  // an ancestor's badge for the ancestor-text dialog
    BadgeTexts Sire, Dam;          // the two badges of a breeding couple
    int Box = 0;                   // breeding box number
};

// What every modal dialog leaves behind when it closes.
enum DialogResultValue : qint16 { DialogConfirmed = 0, DialogCancelled = -1 };

// The race being worked on by the race register and the participants editor.
struct RaceContext {
    int RaceID = 0;
    bool IsNew = false;
    bool IsCopy = false;
};

// One remembered filter choice: an ID (-1 or 0 = any, as the screen says) and the text shown.
struct FilterChoice {
    int ID = -1;
    QString Text;
};

// The last filter choices of the race register, the results browser and the year report.
struct FilterState {
    FilterChoice RaceLocation, RaceCategory, RaceRegion, RaceType;
    FilterChoice ResultsYear, ResultsLocation, ResultsDistance, ResultsPigeon;
    FilterChoice YearReportYear, YearReportCategory, YearReportRegion, YearReportDistance;
};

}  // namespace avola

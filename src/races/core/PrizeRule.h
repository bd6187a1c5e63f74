// Who wins a prize: a ranked entry (place r > 0) of a race with n participants wins a prize
// "per d" (one prize for every d participants) when r <= ceil(n / d), computed in whole numbers
// as (n + d - 1) div d. The race report, the year report, the picker's counters and the listings
// all count prizes through this one rule, so their counts always agree.
#pragma once

#include <QString>

namespace avola {

// The last place that still wins a prize per d; 0 when there are no participants.
int PrizeLimit(int participants, int d);
// Whether place wins a prize per d in a race of so many participants; unranked (0) and
// "no place" (999999) never win.
bool WinsPrize(int place, int participants, int d);

// The same rule as an SQL expression giving 1 or 0 for one entry, for aggregate queries:
// placeColumn and participantsColumn are program texts (column names), never user input.
// A missing place or participant count counts as 0.
QString WinsPrizeSql(int d, const QString& placeColumn, const QString& participantsColumn);

}  // namespace avola

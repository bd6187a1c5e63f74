#include "app/core/CalendarLists.h"

#include "app/core/Texts.h"

namespace avola {

// Builds fresh lists on each call; the year list moves with the date passed in.
CalendarLists BuildCalendarLists(const QDate& today)
{
    static const char* const months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    CalendarLists l;
    // Index 0 of each list is the "all" choice, so month m sits at index m.
    l.Months << Text(1170, "All Months");
    for (int m = 0; m < 12; ++m) l.Months << Text(1171 + m, months[m]);
    l.Years << Text(1183, "All Years");
    // k from 1 to 11 gives this year and the ten before it, newest first: year Y yields Y, Y-1 …
    // Y-10.
    for (int k = 1; k <= 11; ++k) l.Years << QString::number(today.year() - (k - 1));
    l.PrintQuality = {-4, -3, -2, -1};
    return l;
}

}  // namespace avola

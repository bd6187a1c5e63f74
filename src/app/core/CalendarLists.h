// The month and year choices of the filters and the print-quality values of the printers.
#pragma once

#include <QDate>
#include <QStringList>
#include <QVector>

namespace avola {

struct CalendarLists {
    QStringList Months;          // 0 "All Months", 1-12 January ... December
    QStringList Years;           // 0 "All Years", then this year and the ten before it
    QVector<int> PrintQuality;   // -4 high, -3 medium, -2 low, -1 draft
};

CalendarLists BuildCalendarLists(const QDate& today = QDate::currentDate());

}  // namespace avola

#include "races/core/BadgeSeries.h"

#include "app/core/Texts.h"

namespace avola {

namespace {

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

QString SeriesCheck::text() const
{
    switch (message) {
        case 2055:
            return Text(2055, "You need to supply at least one badge number !");
        case 2056:
            return Text(2056, "You need to fill in the year of the badge with two digits !");
        case 2057:
            return Text(2057, "A minimum of 3 characters is required !");
        case 2058:
            return Text(2058, "The badge number must be of equal length !");
        case 2059:
            return Text(2059, "A maximum batch of 100 badges is allowed !");
        case 4208:
            return Text(4208, "A badge number may hold digits only !");
        case 4209:
            return Text(4209, "The year of the badge may hold digits only !");
        default:
            return QString();
    }
}

SeriesCheck CheckSeries(const SeriesInput& input)
{
    const QString start = input.start.trimmed();
    const QString stop = input.stop.trimmed();
    const QString year = input.year.trimmed();
    if (start.isEmpty()) return {2055, SeriesField::Start};
    if (year.size() != 2) return {2056, SeriesField::Year};
    if (!allDigits(year)) return {4209, SeriesField::Year};
    if (!allDigits(start)) return {4208, SeriesField::Start};
    if (start.size() < 3) return {2057, SeriesField::Start};
    if (stop.size() != start.size()) return {2058, SeriesField::Start};
    if (!allDigits(stop)) return {4208, SeriesField::Stop};
    if (SeriesLength(start, stop) > MaxSeriesBadges) return {2059, SeriesField::Stop};
    return {};
}

int CompareDigits(const QString& a, const QString& b)
{
    // Equal lengths: the text order is the number order.
    return a < b ? -1 : a > b ? 1 : 0;
}

QString NextDigits(const QString& digits)
{
    QString n = digits;
    for (qsizetype i = n.size() - 1; i >= 0; --i) {
        if (n[i] != QLatin1Char('9')) {
            n[i] = QChar(n[i].unicode() + 1);
            return n;
        }
        n[i] = QLatin1Char('0');
    }
    return n;
}

qint64 SeriesLength(const QString& a, const QString& b, qint64 cap)
{
    const QString& low = CompareDigits(a, b) <= 0 ? a : b;
    const QString& high = CompareDigits(a, b) <= 0 ? b : a;
    // Long subtraction, digit by digit from the right; only the size of the result matters.
    QString difference(high.size(), QLatin1Char('0'));
    int borrow = 0;
    for (qsizetype i = high.size() - 1; i >= 0; --i) {
        int d = (high[i].unicode() - u'0') - (low[i].unicode() - u'0') - borrow;
        borrow = d < 0 ? 1 : 0;
        if (d < 0) d += 10;
        difference[i] = QChar(u'0' + d);
    }
    qsizetype first = 0;
    while (first < difference.size() && difference[first] == QLatin1Char('0')) ++first;
    const QString significant = difference.mid(first);
    if (significant.size() > 18) return cap + 1;
    const qint64 span = significant.isEmpty() ? 0 : significant.toLongLong();
    return span >= cap ? cap + 1 : span + 1;
}

QStringList SeriesNumbers(const QString& start, const QString& stop)
{
    QString n = CompareDigits(start, stop) <= 0 ? start : stop;
    const QString last = CompareDigits(start, stop) <= 0 ? stop : start;
    QStringList numbers{n};
    while (n != last && numbers.size() <= MaxSeriesBadges) numbers << (n = NextDigits(n));
    return numbers;
}

QString StoredBadgePart(const QString& typed)
{
    return typed.trimmed().toUpper();
}

}  // namespace avola

/*
 * Builds the race listing. RaceListingRows runs one fixed query joining each race entry with its
 * race, release site, coding, pigeon, category, region, formula and sex, turns each record into a
 * RaceListingRow, keeps the rows PassesRaceFilters accepts against the layout's filters and choice
 * lists, then sorts them stably by the layout's sort codes. RaceListingCell writes one field of a
 * row as text, and compareField orders by that same field number, so a column sorts on the value
 * it shows. RaceListingPeriodProblem checks the two period filters with the same parsing the
 * filter uses, before a listing is run.
 */
#include "app/core/Dates.h"
#include "app/core/Texts.h"
#include "data/core/Database.h"
#include "data/core/Values.h"
#include "races/core/Listings.h"
#include "races/core/RaceResults.h"

#include <QSqlQuery>

#include <algorithm>

namespace avola {

namespace {

// Inner joins drop any entry whose race lacks a release site, coding, category, region or formula,
// or whose pigeon lacks a sex. RaceListingRows reads the columns by index 0 to 23, so a column
// added or moved here must move there too. The ORDER BY is the order left when no sort code
// applies.
const QString kRaceListingSql = QStringLiteral(
    "SELECT w.IDWedstrijd, w.Datum, w.Deelnemers, w.Inzet, w.LosTijd, w.Snelheid1, wd.Aankomst, wd.Coefficient,"
    " wd.Getekend, wd.Opbrengst, wd.Plaats, wd.Snelheid, d.LandCode, d.RingCode, g.GeslachtKort, f.Formule,"
    " k.Lettercode, c.Coding, l.Losplaats, r.RegioKort, l.IDLosplaats, c.IDCode, w.IDKategorie, w.IDRegio"
    " FROM Wedstrijd w"
    " INNER JOIN WedstrijdDetail wd ON wd.IDWedstrijd = w.IDWedstrijd"
    " INNER JOIN Losplaats l ON l.IDLosplaats = w.IDLocation"
    " INNER JOIN LosplaatsCodering c ON c.IDCode = l.Codering"
    " INNER JOIN Duiven d ON d.IDDuif = wd.IDDuif"
    " INNER JOIN Kategorie k ON k.IDKategorie = w.IDKategorie"
    " INNER JOIN Regio r ON r.IDRegio = w.IDRegio"
    " INNER JOIN Formule f ON f.IDFormule = w.IDFormule"
    " INNER JOIN Geslacht g ON g.IDGeslacht = d.IDGeslacht"
    " ORDER BY w.Datum, w.IDWedstrijd, wd.Plaats, wd.IDWedstrijdDetail");

// A blank or non-numeric filter text gives the fallback, so an empty "from place" means 1 and an
// empty "to place" 999999.
int number(const QString& text, int fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// A blank period date, or a date the user typed; nothing when it is neither.
std::optional<QDate> periodDate(const QString& text, const QDate& blank)
{
    // Text that parses to no date (a blank field) takes the caller's bound, a far-past day for the
    // start and a far-future day for the end; text that fails to parse gives nothing, which
    // PassesRaceFilters treats as failing every row.
    bool ok = false;
    const std::optional<QDate> d = ParseDisplayDate(text, &ok);
    if (!ok) return std::nullopt;
    return d ? *d : blank;
}

// A release time as the race keeps it ("08:30", or a date and time): the time of day.
QString timeOfDay(const QString& stored)
{
    // "YYYY-MM-DDT08:30:00" gives "08:30:00" (the text after the T), "YYYY-MM-DD 08:30" gives
    // "08:30" (the text after the last space), and "08:30" stays as it is.
    const qsizetype t = stored.indexOf(QLatin1Char('T'));
    QString time = t >= 0 ? stored.mid(t + 1) : stored.trimmed();
    const qsizetype space = time.lastIndexOf(QLatin1Char(' '));
    if (space >= 0) time = time.mid(space + 1);
    return time;
}

// Arrival and release times order as times of day (9:05 before 10:00); a text that is no
// time comes after every time.
int compareTimes(const QString& a, const QString& b)
{
    const auto ta = TimeOfDaySeconds(a), tb = TimeOfDaySeconds(b);
    // 1000000 lies above a day's 86400 seconds, so an empty or unreadable time sorts after every
    // real time, and two such texts compare equal.
    const int va = ta ? *ta : 1000000, vb = tb ? *tb : 1000000;
    return va < vb ? -1 : (va > vb ? 1 : 0);
}

template <typename T>
int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Field numbers are those of RaceListingCell. Texts compare case-insensitively, times as times of
// day, the rest by value; a result of 0 leaves the decision to the next sort key, and in the end
// to the query's order kept by the stable sort.
int compareField(const RaceListingRow& a, const RaceListingRow& b, int field)
{
    switch (field) {
        case 0:
            return compareTimes(a.Aankomst, b.Aankomst);
        case 1:
            return a.Coding.compare(b.Coding, Qt::CaseInsensitive);
        case 2:
            return compareValues(a.Plaats, b.Plaats);
        case 3:
            return compareValues(a.Coefficient, b.Coefficient);
        case 4:
            return compareValues(a.Datum, b.Datum);
        case 5:
            return compareValues(a.Deelnemers, b.Deelnemers);
        case 6:
            return a.Formule.compare(b.Formule, Qt::CaseInsensitive);
        case 7:
            return compareValues(a.Getekend, b.Getekend);
        case 8:
            return compareValues(a.Inzet, b.Inzet);
        case 9:
            return a.Lettercode.compare(b.Lettercode, Qt::CaseInsensitive);
        case 10:
            return a.Losplaats.compare(b.Losplaats, Qt::CaseInsensitive);
        case 11:
            return compareTimes(a.Lostijd, b.Lostijd);
        case 12:
            return compareValues(a.Opbrengst, b.Opbrengst);
        case 13:
            return a.RegioKort.compare(b.RegioKort, Qt::CaseInsensitive);
        case 14:
            return a.RingCode.compare(b.RingCode, Qt::CaseInsensitive);
        case 15:
            return compareValues(a.Snelheid, b.Snelheid);
        case 16:
            return compareValues(a.Snelheid1, b.Snelheid1);
        case 22:
            return a.GeslachtKort.compare(b.GeslachtKort, Qt::CaseInsensitive);
        default:
            return 0;  // the points columns order nothing
    }
}

QString speed(double value, QChar separator)
{
    // A speed of 0 prints as "-"; any other speed is written with two decimals.
    return value == 0 ? QStringLiteral("-") : ListingDecimals(value, 2, separator);
}

}  // namespace

QString RaceListingPeriodProblem(const ListingLayout& layout)
{
    // Both period fields must be blank or a readable date, otherwise the one message is returned;
    // an empty result means the period is usable.
    if (!periodDate(layout.filters[0], QDate(1900, 1, 1)) || !periodDate(layout.filters[1], QDate(2100, 1, 1)))
        return Text(2137, "Enter a valid date or leave blank !");
    return QString();
}

bool PassesRaceFilters(const RaceListingRow& row, const ListingLayout& layout)
{
    // Filter slots: 0 and 1 the period (inclusive), 2 and 3 the place, 4 and 5 the Getekend count,
    // 8 the country (exact), 9 the start of the ring code. With the default place range of 1 to
    // 999999, unplaced entries (place 0) drop out unless the start is typed as 0, while "no place"
    // passes.
    const auto& f = layout.filters;
    const QString land = f[8].trimmed(), ring = f[9].trimmed();
    if (!land.isEmpty() && row.LandCode != land) return false;
    if (!ring.isEmpty() && !row.RingCode.startsWith(ring)) return false;
    const auto from = periodDate(f[0], QDate(1900, 1, 1)), to = periodDate(f[1], QDate(2100, 1, 1));
    if (!from || !to || row.Datum < *from || row.Datum > *to) return false;
    if (row.Plaats < number(f[2], 1) || row.Plaats > number(f[3], 999999)) return false;
    if (row.Getekend < number(f[4], 1) || row.Getekend > number(f[5], 99)) return false;
    // ids follows the order of layout.choices: coding, category, release site, region; a choice
    // below 0 means nothing picked in that list.
    const qint32 ids[] = {row.IDCode, row.IDKategorie, row.IDLosplaats, row.IDRegio};
    for (int i = 0; i < kChoiceLists; ++i)
        if (layout.choices[size_t(i)] >= 0 && ids[i] != layout.choices[size_t(i)]) return false;
    return true;
}

// queryHadRecords tells whether the query returned any record before filtering, so the caller can
// tell "no races at all" from "nothing passes the filters"; a failed select returns an empty list
// with the flag false.
QVector<RaceListingRow> RaceListingRows(Database& db, const ListingLayout& layout, bool* queryHadRecords)
{
    QVector<RaceListingRow> rows;
    if (queryHadRecords) *queryHadRecords = false;
    auto q = db.select(kRaceListingSql);
    if (!q) return rows;
    while (q->next()) {
        if (queryHadRecords) *queryHadRecords = true;
        RaceListingRow r;
        r.IDWedstrijd = q->value(0).toInt();
        r.Datum = QDate::fromString(NullToText(q->value(1)).left(10), Qt::ISODate);
        r.Deelnemers = q->value(2).toInt();
        r.Inzet = q->value(3).toInt();
        r.Lostijd = timeOfDay(NullToText(q->value(4)));
        r.Snelheid1 = q->value(5).toDouble();
        r.Aankomst = NullToText(q->value(6));
        r.Coefficient = q->value(7).toDouble();
        r.Getekend = q->value(8).toInt();
        r.Opbrengst = q->value(9).toInt();
        r.Plaats = q->value(10).toInt();
        r.Snelheid = q->value(11).toDouble();
        r.LandCode = NullToText(q->value(12));
        r.RingCode = NullToText(q->value(13));
        r.GeslachtKort = NullToText(q->value(14));
        r.Formule = NullToText(q->value(15));
        r.Lettercode = NullToText(q->value(16));
        r.Coding = NullToText(q->value(17));
        r.Losplaats = NullToText(q->value(18));
        r.RegioKort = NullToText(q->value(19));
        r.IDLosplaats = q->value(20).toInt();
        r.IDCode = q->value(21).toInt();
        r.IDKategorie = q->value(22).toInt();
        r.IDRegio = q->value(23).toInt();
        // Rows are filtered as they are read, so the sort below only handles the kept ones.
        if (PassesRaceFilters(r, layout)) rows.push_back(std::move(r));
    }
    if (!layout.sortCodes.isEmpty()) {
        const QVector<int> keys = layout.sortCodes;
        // The stable sort keeps the query's order among rows equal on every key. Each code yields
        // a field through FieldNumber and a direction through SortDescending, and the first key
        // that differs decides.
        std::stable_sort(rows.begin(), rows.end(), [&keys](const RaceListingRow& a, const RaceListingRow& b) {
            for (int code : keys) {
                const int c = compareField(a, b, FieldNumber(code));
                if (c != 0) return SortDescending(code) ? c > 0 : c < 0;
            }
            return false;
        });
    }
    return rows;
}

// Unknown field numbers print "-", the coefficient has four decimals, an invalid date prints as
// empty, and field 14 joins country and ring code with a space.
QString RaceListingCell(const RaceListingRow& r, int field, QChar separator)
{
    switch (field) {
        case 0:
            return r.Aankomst;
        case 1:
            return r.Coding;
        case 2:
            return QString::number(r.Plaats);
        case 3:
            return ListingDecimals(r.Coefficient, 4, separator);
        case 4:
            return r.Datum.toString(QStringLiteral("dd/MM/yyyy"));
        case 5:
            return QString::number(r.Deelnemers);
        case 6:
            return r.Formule;
        case 7:
            return QString::number(r.Getekend);
        case 8:
            return QString::number(r.Inzet);
        case 9:
            return r.Lettercode;
        case 10:
            return r.Losplaats;
        case 11:
            return r.Lostijd;
        case 12:
            return QString::number(r.Opbrengst);
        case 13:
            return r.RegioKort;
        case 14:
            return r.LandCode + QLatin1Char(' ') + r.RingCode;
        case 15:
            return speed(r.Snelheid, separator);
        case 16:
            return speed(r.Snelheid1, separator);
        case 22:
            return r.GeslachtKort;
        default:
            return QStringLiteral("-");  // the points of the press and of the centre are not kept
    }
}

}  // namespace avola

// The two ways of finding a pigeon by its badge: the quick find by the rightmost digits of the
// badge number (every pigeon, race-only pigeons too) and the badge search list with its sort
// orders (registered pigeons only). Both keep a large register quick: the quick find reads a
// page at a time through its indexes, the badge search seeks
// its pages through an index for each of its orders.
#pragma once

#include "data/core/Database.h"

#include <QVector>
#include <optional>

namespace avola {

// One pigeon as the quick find lists it.
struct QuickFindEntry {
    qint32 IDDuif = 0;
    QString LandCode, Jaar, RingCode;
    // Country + year + " " + number.
    QString shown() const { return LandCode + Jaar + QLatin1Char(' ') + RingCode; }
};

// The longest filter the quick find keeps.
inline constexpr int QuickFindMaxDigits = 10;

// Every pigeon, race-only pigeons included, in badge order (country, year, number).
QVector<QuickFindEntry> QuickFindEntries(Database& db);

// The positions in entries of the pigeons whose badge number ends with filter, in their order;
// an empty filter keeps every pigeon.
QVector<int> FilterQuickFind(const QVector<QuickFindEntry>& entries, const QString& filter);

// A page of the quick find, read where the pigeons are instead of loading every one: at most
// limit pigeons whose badge number ends with filter (digits), in badge order, after the entry
// given (from the start when there is none). A short filter walks the badge index, where every
// tenth or hundredth pigeon matches; a longer one seeks the index of the badge numbers read from
// the right and orders the few it finds.
QVector<QuickFindEntry> QuickFindPage(Database& db, const QString& filter, const QuickFindEntry* after, int limit);

// Whether the quick find accepts a typed character onto its filter: a digit, while the filter
// is shorter than QuickFindMaxDigits.
bool QuickFindAccepts(const QString& filter, QChar typed);

// The orders of the badge search list: the order it opens in, and the four column heads that
// sort it.
enum class BadgeOrder { Opening, Country, Badge, Name, Sex };

// One pigeon as the badge search lists it: the values of its place in every order and the
// texts the list shows.
struct BadgeSearchEntry {
    qint32 IDDuif = 0;
    QString LandCode, Jaar, RingCode, Naam;
    qint32 IDGeslacht = 0;
    QString Geslacht, Status;  // the sex and status as the centre's language names them
};

// Where a page of the badge search starts: at either end of the list, or next to a pigeon
// already listed (after it going down the list, before it going up).
enum class BadgePage { First, Last, After, Before };

// A page of the badge search: at most limit registered pigeons (never race-only ones) in the
// order asked for, top to bottom. Each order is read through an index kept in that order and
// the key settles equal rows, so a page costs the same on a hundred pigeons or a million and
// paging down then up returns the same rows. from is the pigeon next to which After and Before
// start (it need not be in the register any more: a pigeon deleted or re-badged meanwhile still
// marks its old place).
QVector<BadgeSearchEntry> BadgeSearchPage(Database& db, BadgeOrder order, BadgePage page, const BadgeSearchEntry* from,
                                          int limit);

// The text of that read, with its values left as placeholders (for the bench's query plans);
// params, when given, receives the values from from and limit.
QString BadgeSearchPageQuery(BadgeOrder order, BadgePage page, const BadgeSearchEntry* from = nullptr, int limit = 0,
                             Params* params = nullptr);

// The pigeon as the badge search lists it; none for a race-only pigeon or an unknown key.
std::optional<BadgeSearchEntry> BadgeSearchEntryOf(Database& db, qint32 idDuif);

}  // namespace avola

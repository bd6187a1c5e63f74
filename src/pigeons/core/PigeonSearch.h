// The two ways of finding a pigeon by its badge: the quick find by the rightmost digits of the
// badge number (every pigeon, race-only pigeons too) and the badge search list with its sort
// orders (registered pigeons only). Both keep a large register quick: the quick find reads a
// page at a time through its indexes, the badge search reads keys first and rows a page at a time.
#pragma once

#include "data/core/Database.h"

#include <QVector>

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

// The keys of the registered pigeons (not race-only) with their colour, sex and status, in the
// order asked for.
QVector<qint32> BadgeSearchKeys(Database& db, BadgeOrder order);

// The rows of the badge search for these keys (in any order; at most a few hundred at once):
// IDDuif, LandCode, Jaar, RingCode, Naam, Geslacht, GeslachtKort, Kleur, Status, Actief.
QVector<Row> BadgeSearchRows(Database& db, const QVector<qint32>& keys);

}  // namespace avola

// The results browser's view of every result the centre's pigeons ever flew: the filter the
// staff narrow it with (year, ranking, marks, distance class or release location, pigeon), its
// two sort orders, the summary line under the list, the keys of the listed results in order and
// their rows a page at a time, and the preset the race-result listing is printed with.
#pragma once

#include "data/core/Database.h"
#include "pigeons/core/PigeonStore.h"

#include <QDate>
#include <QVector>

namespace avola {

// The widest ranking and mark ranges the filter knows.
constexpr int ResultsRankingMax = 99999;
constexpr int ResultsMarkedMax = 99;
// How far back the year list reaches.
constexpr int ResultsYearsBackMax = 10;

enum ResultsSortOrder {
    ByDateAndRace = 0,     // date, race location, category, region, ranking, badge
    ByRankingAndCoeff = 1  // ranking, coefficient, date, race location, badge
};

struct ResultsFilter {
    int YearsBack = -1;  // -1 all years, else years before the current one (0 = this year)
    int RankingFrom = 1, RankingTo = ResultsRankingMax;
    int MarkedFrom = 0, MarkedTo = ResultsMarkedMax;
    qint32 DistanceClass = 0;  // LosplaatsCodering.IDCode, 0 = all
    QString DistanceText;
    qint32 RaceLocation = 0;  // IDLosplaats, 0 = all
    QString LocationText;
    qint32 Badge = 0;  // IDDuif, 0 = all
    QString BadgeText;
    QString BadgeCountry, BadgeNumber;  // the chosen pigeon's LandCode and RingCode
    bool ByLocation = false;            // the race location applies, not the distance class
    int SortOrder = ByDateAndRace;
};

// The filter each visit of the browser starts with: every ranked result of every year.
ResultsFilter DefaultResultsFilter();

// The year the filter lists (current year - YearsBack), or 0 for all years.
int ResultsYear(const ResultsFilter& filter, const QDate& today);

// The summary under the list: year, ranking, marks, race location, distance and badge, each as
// "caption value" in the order shown.
QVector<std::pair<QString, QString>> ResultsFilterSummary(const ResultsFilter& filter, const QDate& today);

// The keys (IDWedstrijdDetail) of every result the filter lets through, in its sort order.
// A few integers per result, so even a centre with decades of results lists at once.
QVector<qint32> ResultKeys(Database& db, const ResultsFilter& filter, const QDate& today = QDate::currentDate());

// One result as the browser shows it.
struct ResultRow {
    qint32 IDWedstrijdDetail = 0, IDWedstrijd = 0, IDDuif = 0;
    QVariant Datum;  // ISO date text
    QString Losplaats, RegioKort, Lettercode, Ringcompleet, Coding;
    qint32 Plaats = 0, Getekend = 0, AvolaPunten = 0, Deelnemers = 0;
    double Coefficient = 0;
};
// The rows of these results, in no particular order (the caller places them by key).
QVector<ResultRow> ResultRows(Database& db, const QVector<qint32>& keys);

// The filter dialog's lists: every pigeon that has an entry (by badge), the distance classes
// above 0 (by code) and the release locations (by name).
struct BrowserPigeon {
    qint32 IDDuif = 0;
    QString LandCode, RingCode, Ringcompleet;
};
QVector<BrowserPigeon> PigeonsWithResults(Database& db);
QVector<ListEntry> ResultsDistanceClasses(Database& db);
QVector<ListEntry> ResultsLocations(Database& db);

// What the race-result listing is preset with when it is printed from the browser: the
// browser's filter in the listing's own terms.
struct BrowserListingPreset {
    QDate PeriodFrom, PeriodTo;  // the listed year's first and last day; null for all years
    int RankingFrom = 1, RankingTo = ResultsRankingMax;
    int MarkedFrom = 0, MarkedTo = ResultsMarkedMax;
    QString BadgeCountry, BadgeNumber;  // empty: every pigeon
    qint32 DistanceClass = -1;          // IDCode, -1 = no choice
    QString DistanceText;
    qint32 RaceLocation = -1;  // IDLosplaats, -1 = no choice
    QString LocationText;
    int SortOrder = ByDateAndRace;
};
BrowserListingPreset ListingPresetOf(const ResultsFilter& filter, const QDate& today = QDate::currentDate());

}  // namespace avola

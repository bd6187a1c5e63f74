/*
 * Builds the results browser's queries over WedstrijdDetail joined to its race, pigeon, release
 * location, distance class, category and region. ResultKeys turns a ResultsFilter into a WHERE
 * clause with named parameters and returns only the matching keys in sort order. ResultRows then
 * fetches the full rows for a chosen set of those keys, unordered, so the caller places them by
 * key. ResultsYear is shared by the key query, the summary and the listing preset, so all three
 * agree on the year meant. The rest supplies the default filter, the dialog's pick lists and the
 * filter translated into the printed listing's preset.
 */
#include "races/core/ResultsBrowser.h"

#include "app/core/Texts.h"

#include <QStringList>

namespace avola {

namespace {

// Every result with its race, release location, distance class, category, region and pigeon.
const QString kResultsFrom = QStringLiteral(
    " FROM WedstrijdDetail"
    " INNER JOIN Wedstrijd ON Wedstrijd.IDWedstrijd = WedstrijdDetail.IDWedstrijd"
    " INNER JOIN Duiven ON Duiven.IDDuif = WedstrijdDetail.IDDuif"
    " INNER JOIN Losplaats ON Losplaats.IDLosplaats = Wedstrijd.IDLocation"
    " INNER JOIN LosplaatsCodering ON LosplaatsCodering.IDCode = Losplaats.Codering"
    " INNER JOIN Kategorie ON Kategorie.IDKategorie = Wedstrijd.IDKategorie"
    " INNER JOIN Regio ON Regio.IDRegio = Wedstrijd.IDRegio");

// The two orders, from fixed column names only. The result's own key comes last, so that
// results alike in every shown column keep one order from one reading to the next.
QString orderBy(int sortOrder)
{
    // Any SortOrder other than ByRankingAndCoeff falls back to the date order below.
    if (sortOrder == ByRankingAndCoeff)
        return QStringLiteral(
            " ORDER BY WedstrijdDetail.Plaats, WedstrijdDetail.Coefficient, Wedstrijd.Datum, Losplaats.Losplaats, "
            "Duiven.Ringcompleet, WedstrijdDetail.IDWedstrijdDetail");
    return QStringLiteral(
        " ORDER BY Wedstrijd.Datum, Losplaats.Losplaats, Kategorie.Lettercode, Regio.RegioKort, "
        "WedstrijdDetail.Plaats, Duiven.Ringcompleet, WedstrijdDetail.IDWedstrijdDetail");
}

QString isoDate(const QDate& d)
{
    // Gives the text form that ResultKeys compares Wedstrijd.Datum against.
    return d.toString(Qt::ISODate);
}

}  // namespace

ResultsFilter DefaultResultsFilter()
{
    // The ranking, mark and year ranges come from the ResultsFilter defaults. Only the three
    // captions are looked up, with English fallbacks.
    ResultsFilter f;
    f.DistanceText = Text(1160, "All Distances");
    f.LocationText = Text(1161, "All Races");
    f.BadgeText = Text(1162, "All Badges");
    return f;
}

int ResultsYear(const ResultsFilter& filter, const QDate& today)
{
    // For example, YearsBack 2 in year Y gives Y-2, and the default of -1 gives 0, meaning all
    // years.
    return filter.YearsBack < 0 ? 0 : today.year() - filter.YearsBack;
}

QVector<std::pair<QString, QString>> ResultsFilterSummary(const ResultsFilter& filter, const QDate& today)
{
    // Both the race location and the distance captions are always shown, even though ByLocation
    // lets only one of them narrow the keys.
    const QString to = Text(1104, " to ");
    const int year = ResultsYear(filter, today);
    return {
        {Text(5120, "Year :"), year == 0 ? Text(1105, "All Years") : QString::number(year)},
        {Text(5121, "Ranking :"), QString::number(filter.RankingFrom) + to + QString::number(filter.RankingTo)},
        {Text(5122, "Marked :"), QString::number(filter.MarkedFrom) + to + QString::number(filter.MarkedTo)},
        {Text(5123, "Race Location : "), filter.LocationText},
        {Text(5124, "Distance : "), filter.DistanceText},
        {Text(5125, "Badge : "), filter.BadgeText},
    };
}

// The ranking and mark ranges are always applied. With the default RankingFrom of 1, entries with
// Plaats 0 are left out.
QVector<qint32> ResultKeys(Database& db, const ResultsFilter& f, const QDate& today)
{
    // Only the conditions that narrow anything: "all years", "all classes", "all races" and
    // "all badges" leave theirs out.
    QString where = QStringLiteral(
        " WHERE WedstrijdDetail.Plaats BETWEEN :rankingFrom AND :rankingTo"
        " AND WedstrijdDetail.Getekend BETWEEN :markedFrom AND :markedTo");
    Params params{{QStringLiteral(":rankingFrom"), f.RankingFrom},
                  {QStringLiteral(":rankingTo"), f.RankingTo},
                  {QStringLiteral(":markedFrom"), f.MarkedFrom},
                  {QStringLiteral(":markedTo"), f.MarkedTo}};
    // With year Y, the range runs from Y's first day up to, but not including, the first day of
    // Y+1.
    if (const int year = ResultsYear(f, today); year > 0) {
        // Dates are ISO texts: a year is the range from its first day to the next year's.
        where += QStringLiteral(" AND Wedstrijd.Datum >= :yearStart AND Wedstrijd.Datum < :nextYearStart");
        params.push_back({QStringLiteral(":yearStart"), isoDate(QDate(year, 1, 1))});
        params.push_back({QStringLiteral(":nextYearStart"), isoDate(QDate(year + 1, 1, 1))});
    }
    // ByLocation picks exactly one of the two conditions. The other one is ignored even when it
    // holds a value.
    if (f.ByLocation) {
        if (f.RaceLocation != 0) {
            where += QStringLiteral(" AND Wedstrijd.IDLocation = :location");
            params.push_back({QStringLiteral(":location"), f.RaceLocation});
        }
    } else if (f.DistanceClass != 0) {
        where += QStringLiteral(" AND LosplaatsCodering.IDCode = :distanceClass");
        params.push_back({QStringLiteral(":distanceClass"), f.DistanceClass});
    }
    // Badge is compared with the entry's IDDuif, not with any badge text.
    if (f.Badge != 0) {
        where += QStringLiteral(" AND WedstrijdDetail.IDDuif = :duif");
        params.push_back({QStringLiteral(":duif"), f.Badge});
    }
    QVector<qint32> keys;
    auto q = db.select(
        QStringLiteral("SELECT WedstrijdDetail.IDWedstrijdDetail") + kResultsFrom + where + orderBy(f.SortOrder),
        params);
    if (!q) return keys;
    // The rows are read once from start to end, so the query need not keep earlier rows.
    q->setForwardOnly(true);
    while (q->next()) keys.push_back(q->value(0).toInt());
    return keys;
}

// Each key gets its own named parameter; for three keys the statement ends "IN (:k0, :k1, :k2)".
// An empty list returns before building "IN ()", which SQL does not accept. A key with no row
// simply yields no row.
QVector<ResultRow> ResultRows(Database& db, const QVector<qint32>& keys)
{
    QVector<ResultRow> rows;
    if (keys.isEmpty()) return rows;
    QStringList names;
    Params params;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral(":k%1").arg(i);
        names << name;
        params.push_back({name, keys[i]});
    }
    const QVector<Row> found =
        db.rows(QStringLiteral("SELECT WedstrijdDetail.IDWedstrijdDetail, WedstrijdDetail.IDWedstrijd, "
                               "WedstrijdDetail.IDDuif, Wedstrijd.Datum, Wedstrijd.Deelnemers, Losplaats.Losplaats, "
                               "Regio.RegioKort, Kategorie.Lettercode, Duiven.Ringcompleet, LosplaatsCodering.Coding, "
                               "WedstrijdDetail.Plaats, WedstrijdDetail.Getekend, WedstrijdDetail.AvolaPunten, "
                               "WedstrijdDetail.Coefficient") +
                    kResultsFrom + QStringLiteral(" WHERE WedstrijdDetail.IDWedstrijdDetail IN (") +
                    names.join(QStringLiteral(", ")) + QLatin1Char(')'),
                params);
    rows.reserve(found.size());
    for (const Row& r : found) {
        ResultRow x;
        x.IDWedstrijdDetail = qint32(r.integer(QStringLiteral("IDWedstrijdDetail")));
        x.IDWedstrijd = qint32(r.integer(QStringLiteral("IDWedstrijd")));
        x.IDDuif = qint32(r.integer(QStringLiteral("IDDuif")));
        x.Datum = r.value(QStringLiteral("Datum"));
        x.Deelnemers = qint32(r.integer(QStringLiteral("Deelnemers")));
        x.Losplaats = r.text(QStringLiteral("Losplaats"));
        x.RegioKort = r.text(QStringLiteral("RegioKort"));
        x.Lettercode = r.text(QStringLiteral("Lettercode"));
        x.Ringcompleet = r.text(QStringLiteral("Ringcompleet"));
        x.Coding = r.text(QStringLiteral("Coding"));
        x.Plaats = qint32(r.integer(QStringLiteral("Plaats")));
        x.Getekend = qint32(r.integer(QStringLiteral("Getekend")));
        x.AvolaPunten = qint32(r.integer(QStringLiteral("AvolaPunten")));
        x.Coefficient = r.number(QStringLiteral("Coefficient"));
        rows.push_back(x);
    }
    return rows;
}

QVector<BrowserPigeon> PigeonsWithResults(Database& db)
{
    // Lists only pigeons with at least one WedstrijdDetail row, by badge and then by key.
    QVector<BrowserPigeon> pigeons;
    auto q = db.select(
        QStringLiteral("SELECT Duiven.IDDuif, Duiven.LandCode, Duiven.RingCode, Duiven.Ringcompleet FROM Duiven"
                       " WHERE Duiven.IDDuif IN (SELECT WedstrijdDetail.IDDuif FROM WedstrijdDetail)"
                       " ORDER BY Duiven.Ringcompleet, Duiven.IDDuif"));
    if (!q) return pigeons;
    q->setForwardOnly(true);
    while (q->next())
        pigeons.push_back(
            {q->value(0).toInt(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString()});
    return pigeons;
}

QVector<ListEntry> ResultsDistanceClasses(Database& db)
{
    QVector<ListEntry> classes;
    // IDCode > 0 leaves out code 0, which the filter uses to mean "all".
    for (const Row& r :
         db.rows(QStringLiteral("SELECT IDCode, Coding FROM LosplaatsCodering WHERE IDCode > 0 ORDER BY IDCode")))
        classes.push_back({qint32(r.integer(QStringLiteral("IDCode"))), r.text(QStringLiteral("Coding"))});
    return classes;
}

QVector<ListEntry> ResultsLocations(Database& db)
{
    QVector<ListEntry> locations;
    // Same rule as the distance classes: key 0 is "all", and equal names are ordered by key.
    for (const Row& r : db.rows(QStringLiteral(
             "SELECT IDLosplaats, Losplaats FROM Losplaats WHERE IDLosplaats > 0 ORDER BY Losplaats, IDLosplaats")))
        locations.push_back({qint32(r.integer(QStringLiteral("IDLosplaats"))), r.text(QStringLiteral("Losplaats"))});
    return locations;
}

// The preset's defaults (-1 for no choice, a null period) hold unless the filter narrows that
// part, the same cases ResultKeys tests. A year becomes its first to last day. A pigeon is passed
// as its country and ring code, not as IDDuif.
BrowserListingPreset ListingPresetOf(const ResultsFilter& f, const QDate& today)
{
    BrowserListingPreset p;
    if (const int year = ResultsYear(f, today); year > 0) {
        p.PeriodFrom = QDate(year, 1, 1);
        p.PeriodTo = QDate(year, 12, 31);
    }
    p.RankingFrom = f.RankingFrom;
    p.RankingTo = f.RankingTo;
    p.MarkedFrom = f.MarkedFrom;
    p.MarkedTo = f.MarkedTo;
    if (f.Badge != 0) {
        p.BadgeCountry = f.BadgeCountry;
        p.BadgeNumber = f.BadgeNumber;
    }
    if (f.ByLocation) {
        if (f.RaceLocation != 0) {
            p.RaceLocation = f.RaceLocation;
            p.LocationText = f.LocationText;
        }
    } else if (f.DistanceClass != 0) {
        p.DistanceClass = f.DistanceClass;
        p.DistanceText = f.DistanceText;
    }
    p.SortOrder = f.SortOrder;
    return p;
}

}  // namespace avola

/*
 * Builds and runs the one grouped SQL query behind the pigeon listing and turns its rows into
 * PigeonListingRow values. conditions binds the layout's land, ring and choice filters into the
 * WHERE text, and orderBy maps sort codes onto catalogue columns. The statistics ranges are
 * applied afterwards in C++ by PassesPigeonRanges, since they test totals computed per pigeon.
 * PigeonListingCell then renders one field of a kept row as text.
 */
#include "data/core/Database.h"
#include "data/core/Values.h"
#include "races/core/Listings.h"
#include "races/core/PrizeRule.h"

#include <QSqlQuery>

namespace avola {

namespace {

const QString kPlace = QStringLiteral("wd.Plaats");
const QString kParticipants = QStringLiteral("w.Deelnemers");
// A ranked result: a place, and not the "no place" the centre gives a pigeon that was not timed.
const QString kRanked = QStringLiteral("(wd.Plaats > 0 AND wd.Plaats < 999999)");

// Every pigeon with its sex, colour, status and housing, and the totals of its race entries in
// the same pass: a pigeon that never raced keeps its row (the entries are joined from the
// left) with no entries and no prize money.
QString pigeonListingSql(const QString& conditions)
{
    // PigeonListingRows reads the columns by position, 0 to 24, so the SELECT order here must
    // match its reading order.
    QString sql = QStringLiteral(
        "SELECT d.IDDuif AS IDDuif, d.LandCode AS LandCode, d.RingCode AS RingCode, d.Naam AS Naam, "
        "d.IDGeslacht AS IDGeslacht, d.IDKleur AS IDKleur, d.IDStatus AS IDStatus, d.IDHok AS IDHok, "
        "g.GeslachtKort AS GeslachtKort, g.Geslacht AS Geslacht, k.Kleur AS Kleur, s.StatusKort AS StatusKort, "
        "s.Status AS Status, h.HokNummer AS HokNummer, h.Afdeling AS Afdeling, "
        "COUNT(wd.IDWedstrijdDetail) AS RE, SUM(wd.Opbrengst) AS TPM, ");
    // MIN over a CASE without ELSE ignores unranked entries. A pigeon with no ranked entry gets
    // NULL, which PigeonListingRows reads as 0 for BR and BC.
    sql += QStringLiteral("MIN(CASE WHEN %1 THEN wd.Plaats END) AS BR, ").arg(kRanked);
    // The coefficient is also taken with MIN, so the best coefficient is the lowest ranked one.
    sql += QStringLiteral("MIN(CASE WHEN %1 THEN wd.Coefficient END) AS BC").arg(kRanked);
    const std::pair<int, const char*> prizes[] = {{1, "TP"}, {2, "P2"}, {3, "P3"}, {4, "P4"}, {5, "P5"}, {10, "P10"}};
    // Adds one column per divisor, named TP, P2 and so on up to P10. Each is the sum of the
    // expression WinsPrizeSql builds from place and participant count. COALESCE turns the NULL sum
    // of a pigeon without entries into 0.
    for (const auto& [d, name] : prizes)
        sql += QStringLiteral(", COALESCE(SUM(%1), 0) AS %2")
                   .arg(WinsPrizeSql(d, kPlace, kParticipants), QString::fromLatin1(name));
    // WHERE 1 = 1 lets every condition start with " AND". COUNT of the detail key gives 0 for the
    // single NULL row the left join produces for a pigeon without entries. GROUP BY lists every
    // non-aggregated column, so the query returns one row per pigeon.
    sql += QStringLiteral(
        " FROM Duiven d"
        " INNER JOIN Geslacht g ON g.IDGeslacht = d.IDGeslacht"
        " INNER JOIN Kleur k ON k.IDkleur = d.IDKleur"
        " INNER JOIN Status s ON s.IDStatus = d.IDStatus"
        " INNER JOIN Hok h ON h.IDHok = d.IDHok"
        " LEFT JOIN (WedstrijdDetail wd INNER JOIN Wedstrijd w ON w.IDWedstrijd = wd.IDWedstrijd)"
        " ON wd.IDDuif = d.IDDuif"
        " WHERE 1 = 1%1"
        " GROUP BY d.IDDuif, d.LandCode, d.RingCode, d.Naam, d.IDGeslacht, d.IDKleur, d.IDStatus, d.IDHok,"
        " g.GeslachtKort, g.Geslacht, k.Kleur, s.StatusKort, s.Status, h.HokNummer, h.Afdeling");
    return sql.arg(conditions);
}

// The conditions of the filters that are set, each value bound.
QString conditions(const ListingLayout& layout, Params& params)
{
    QString where;
    // The land filter must match exactly after trimming; blank filters add no condition.
    const QString land = layout.filters[0].trimmed();
    if (!land.isEmpty()) {
        where += QStringLiteral(" AND d.LandCode = :land");
        params.push_back({QStringLiteral(":land"), land});
    }
    const QString ring = layout.filters[1].trimmed();
    if (!ring.isEmpty()) {
        where += QStringLiteral(" AND SUBSTR(d.RingCode, 1, %1) = :ring").arg(ring.size());
        params.push_back({QStringLiteral(":ring"), ring});
    }
    const char* const columns[] = {"d.IDGeslacht", "d.IDKleur", "d.IDStatus", "d.IDHok"};
    for (int i = 0; i < kChoiceLists; ++i) {
        // A negative identifier means no choice. List i pairs with columns[i] and gets its own
        // parameter name, :choice0, :choice1 and so on.
        if (layout.choices[size_t(i)] < 0) continue;
        const QString name = QStringLiteral(":choice%1").arg(i);
        where += QStringLiteral(" AND %1 = %2").arg(QString::fromLatin1(columns[i]), name);
        params.push_back({name, layout.choices[size_t(i)]});
    }
    return where;
}

// The sort order from the layout's sort keys: only the catalogue's own column names, never a
// typed text. The pigeon's key ends every order so equal rows always come in the same order.
QString orderBy(const ListingLayout& layout)
{
    const ListingCatalogue& catalogue = PigeonListingCatalogue();
    QStringList keys;
    for (int code : layout.sortCodes) {
        const int field = FieldNumber(code);
        // Codes whose field lies past the catalogue or has no sort column are skipped without
        // notice, so such a key only shortens the order.
        if (field >= catalogue.fields.size() || !catalogue.fields[field].sortColumn) continue;
        keys << QString::fromLatin1(catalogue.fields[field].sortColumn) +
                    (SortDescending(code) ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    keys << QStringLiteral("IDDuif ASC");
    // One descending key gives " ORDER BY <column> DESC,IDDuif ASC"; with no keys the order is by
    // IDDuif alone.
    return QStringLiteral(" ORDER BY ") + keys.join(QLatin1Char(','));
}

// Blank or non-numeric text yields the fallback, so an empty upper-bound box means the default
// upper bound. " 12 " gives 12.
int number(const QString& text, int fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

qint64 number64(const QString& text, qint64 fallback)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : fallback;
}

QString decimals(double value, int digits, QChar separator)
{
    // QString::number always writes '.', so the separator is swapped in afterwards: 1.5 with 4
    // digits and ',' gives "1,5000".
    QString t = QString::number(value, 'f', digits);
    if (separator != QLatin1Char('.')) t.replace(QLatin1Char('.'), separator);
    return t;
}

}  // namespace

bool PassesPigeonRanges(const PigeonListingRow& row, const ListingLayout& layout)
{
    const auto& f = layout.filters;
    // Without a ranked result a pigeon passes only a range that starts below 1.
    const int prizesFrom = number(f[2], 0), prizesTo = number(f[3], 9999);
    // With "2" as the lower bound and a blank upper bound, TP 3 passes (2 to 9999) and TP 0 is
    // dropped. For TP 0 only the lower bound is checked.
    if (row.TP == 0 ? prizesFrom >= 1 : (row.TP < prizesFrom || row.TP > prizesTo)) return false;
    // A pigeon without entries has no prize money and skips this range entirely, whatever its
    // bounds.
    if (row.TPM) {
        const qint64 from = number64(f[4], 0), to = number64(f[5], 9999999);
        if (*row.TPM < from || *row.TPM > to) return false;
    }
    const int entriesFrom = number(f[8], 0), entriesTo = number(f[9], 9999);
    // The same rule as for prizes applies, so "1" as the lower bound removes every pigeon that
    // never raced.
    if (row.RE == 0 ? entriesFrom >= 1 : (row.RE < entriesFrom || row.RE > entriesTo)) return false;
    return true;
}

QVector<PigeonListingRow> PigeonListingRows(Database& db, const ListingLayout& layout, bool* queryHadRecords)
{
    QVector<PigeonListingRow> rows;
    // Resetting first means a failed select leaves it false. It becomes true on the first row the
    // query returns, before PassesPigeonRanges can drop that row, so a caller can tell an empty
    // query from one the ranges emptied.
    if (queryHadRecords) *queryHadRecords = false;
    Params params;
    const QString where = conditions(layout, params);
    auto q = db.select(pigeonListingSql(where) + orderBy(layout), params);
    if (!q) return rows;
    while (q->next()) {
        if (queryHadRecords) *queryHadRecords = true;
        PigeonListingRow r;
        r.IDDuif = q->value(0).toInt();
        r.LandCode = NullToText(q->value(1));
        r.RingCode = NullToText(q->value(2));
        r.Naam = NullToText(q->value(3));
        r.IDGeslacht = q->value(4).toInt();
        r.IDKleur = q->value(5).toInt();
        r.IDStatus = q->value(6).toInt();
        r.IDHok = q->value(7).toInt();
        r.GeslachtKort = NullToText(q->value(8));
        r.Geslacht = NullToText(q->value(9));
        r.Kleur = NullToText(q->value(10));
        r.StatusKort = NullToText(q->value(11));
        r.Status = NullToText(q->value(12));
        r.HokNummer = NullToText(q->value(13));
        r.Afdeling = NullToText(q->value(14));
        r.RE = q->value(15).toInt();
        // TPM stays empty for a pigeon without entries, whose SUM is NULL, so the listing shows a
        // blank cell instead of 0.
        if (r.RE > 0) r.TPM = q->value(16).toLongLong();
        r.BR = q->value(17).toInt();
        r.BC = q->value(18).toDouble();
        r.TP = q->value(19).toInt();
        r.P2 = q->value(20).toInt();
        r.P3 = q->value(21).toInt();
        r.P4 = q->value(22).toInt();
        r.P5 = q->value(23).toInt();
        r.P10 = q->value(24).toInt();
        if (PassesPigeonRanges(r, layout)) rows.push_back(std::move(r));
    }
    return rows;
}

// Field numbers 0 to 19 each return one member as text. BR shows 0 when there is no ranked result,
// BC has four decimals, and any other number gives an empty text.
QString PigeonListingCell(const PigeonListingRow& r, int field, QChar decimalSeparator)
{
    switch (field) {
        case 0:
            return r.LandCode;
        case 1:
            return r.RingCode;
        case 2:
            return r.GeslachtKort;
        case 3:
            return r.Geslacht;
        case 4:
            return r.Kleur;
        case 5:
            return r.StatusKort;
        case 6:
            return r.Status;
        case 7:
            return r.HokNummer;
        case 8:
            return r.Afdeling;
        case 9:
            return QString::number(r.RE);
        case 10:
            return QString::number(r.TP);
        case 11:
            return QString::number(r.P2);
        case 12:
            return QString::number(r.P3);
        case 13:
            return QString::number(r.P4);
        case 14:
            return QString::number(r.P5);
        case 15:
            return QString::number(r.P10);
        case 16:
            return QString::number(r.BR);
        case 17:
            return decimals(r.BC, 4, decimalSeparator);
        case 18:
            return r.TPM ? QString::number(*r.TPM) : QString();
        case 19:
            return r.Naam;
        default:
            return QString();
    }
}

// Makes the file-local decimals formatting available to other files through the header.
QString ListingDecimals(double value, int digits, QChar separator)
{
    return decimals(value, digits, separator);
}

}  // namespace avola

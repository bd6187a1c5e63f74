#include "pigeons/core/PigeonSearch.h"

#include "data/core/BadgeIndexes.h"
#include "data/core/RowStream.h"

#include <algorithm>

namespace avola {

namespace {

// One column of a badge search order: its name in Duiven, its direction, and the entry's value.
struct SortColumn {
    const char* column;
    bool descending;
    QVariant (*value)(const BadgeSearchEntry&);
};

// A blank is bound as the empty text the register stores, never as NULL, which compares with
// nothing.
QVariant text(const QString& value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}
QVariant landOf(const BadgeSearchEntry& e)
{
    return text(e.LandCode);
}
QVariant jaarOf(const BadgeSearchEntry& e)
{
    return text(e.Jaar);
}
QVariant ringOf(const BadgeSearchEntry& e)
{
    return text(e.RingCode);
}
QVariant naamOf(const BadgeSearchEntry& e)
{
    return text(e.Naam);
}
QVariant sexOf(const BadgeSearchEntry& e)
{
    return e.IDGeslacht;
}
QVariant keyOf(const BadgeSearchEntry& e)
{
    return e.IDDuif;
}

// The columns of each order, each the leading columns of its index (EnkelSpeler first, the key
// last); the key settles equal rows, so the order is total and a page never skips or repeats a
// pigeon. The sex order follows the sex list (males, females, race pigeons), the same in every
// language, through its own index rather than sorting by the sex's name.
QVector<SortColumn> columnsOf(BadgeOrder order)
{
    switch (order) {
        case BadgeOrder::Country:
            return {{"LandCode", false, landOf}, {"RingCode", false, ringOf}, {"IDDuif", false, keyOf}};
        case BadgeOrder::Badge:
            return {{"RingCode", false, ringOf}, {"LandCode", false, landOf}, {"IDDuif", false, keyOf}};
        case BadgeOrder::Name:
            return {{"Naam", false, naamOf},
                    {"LandCode", false, landOf},
                    {"RingCode", false, ringOf},
                    {"IDDuif", false, keyOf}};
        case BadgeOrder::Sex:
            return {{"IDGeslacht", false, sexOf},
                    {"LandCode", false, landOf},
                    {"RingCode", false, ringOf},
                    {"IDDuif", false, keyOf}};
        case BadgeOrder::Opening:
            break;
    }
    // The newest year first within one badge number.
    return {{"LandCode", false, landOf}, {"RingCode", false, ringOf}, {"Jaar", true, jaarOf}, {"IDDuif", false, keyOf}};
}

QString qualified(const SortColumn& c)
{
    return QStringLiteral("Duiven.") + QLatin1String(c.column);
}

// Binds one value of from under a name of its own (a placeholder is never used twice).
QString bind(Params* params, const SortColumn& c, const BadgeSearchEntry* from)
{
    const QString name = QStringLiteral(":v%1").arg(params->size());
    params->push_back({name, from ? c.value(*from) : QVariant()});
    return name;
}

// The rows strictly after (forward) or before from in the order of columns. The leading
// ascending columns are compared as one row value, which the index seeks; the rest (a column
// sorted the other way, then the key) only settle the few rows that tie on those.
QString keysetCondition(const QVector<SortColumn>& columns, bool forward, const BadgeSearchEntry* from, Params* params)
{
    qsizetype lead = 0;
    while (lead < columns.size() && !columns[lead].descending) ++lead;
    const auto rowValue = [&](const char* op) {
        QStringList names, values;
        for (qsizetype i = 0; i < lead; ++i) {
            names << qualified(columns[i]);
            values << bind(params, columns[i], from);
        }
        return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QStringLiteral(") ") + QLatin1String(op) +
               QStringLiteral(" (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    if (lead == columns.size()) return rowValue(forward ? ">" : "<");
    // The columns after the lead, one after the other: a later one counts only where the
    // earlier ones are equal.
    QString rest;
    for (qsizetype i = columns.size() - 1; i >= lead; --i) {
        const SortColumn& c = columns[i];
        const bool greater = forward != c.descending;
        const QString compare =
            qualified(c) + (greater ? QStringLiteral(" > ") : QStringLiteral(" < ")) + bind(params, c, from);
        rest = rest.isEmpty() ? compare
                              : compare + QStringLiteral(" OR (") + qualified(c) + QStringLiteral(" = ") +
                                    bind(params, c, from) + QStringLiteral(" AND (") + rest + QStringLiteral("))");
    }
    if (lead == 0) return rest;
    return rowValue(forward ? ">=" : "<=") + QStringLiteral(" AND (") + rowValue("<>") + QStringLiteral(" OR ") + rest +
           QLatin1Char(')');
}

const QString kBadgeSearchSelect = QStringLiteral(
    "SELECT Duiven.IDDuif, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Duiven.Naam, Duiven.IDGeslacht, "
    "Geslacht.Geslacht, Status.Status FROM (Duiven INNER JOIN Geslacht ON Duiven.IDGeslacht = "
    "Geslacht.IDGeslacht) INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus WHERE Duiven.EnkelSpeler = 0");

BadgeSearchEntry entryOf(RowStream& r)
{
    return {qint32(r.integer(0)), r.text(1), r.text(2), r.text(3), r.text(4),
            qint32(r.integer(5)), r.text(6), r.text(7)};
}

}  // namespace

QVector<QuickFindEntry> QuickFindEntries(Database& db)
{
    QVector<QuickFindEntry> list;
    auto q = db.select(QStringLiteral(
        "SELECT LandCode, Ringcode, Jaar, IDDuif FROM Duiven ORDER BY LandCode, Jaar, RingCode, IDDuif"));
    if (!q) return list;
    while (q->next())
        list.push_back({q->value(3).toInt(), q->value(0).toString(), q->value(2).toString(), q->value(1).toString()});
    return list;
}

QVector<int> FilterQuickFind(const QVector<QuickFindEntry>& entries, const QString& filter)
{
    QVector<int> shown;
    shown.reserve(filter.isEmpty() ? entries.size() : entries.size() / 8);
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].RingCode.endsWith(filter)) shown.push_back(i);
    return shown;
}

QVector<QuickFindEntry> QuickFindPage(Database& db, const QString& filter, const QuickFindEntry* after, int limit)
{
    // Only digits are searched for: nothing typed can act as a pattern character.
    QString digits;
    for (const QChar c : filter)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    digits.truncate(QuickFindMaxDigits);

    QString where;
    Params params;
    if (digits.size() >= 3) {
        // The badge numbers ending in 123 are those whose reversed end runs from "321" up to,
        // not including, "322".
        QString low;
        for (auto i = digits.size(); i > 0; --i) low += digits.at(i - 1);
        QString high = low;
        high[high.size() - 1] = QChar(char16_t(high.at(high.size() - 1).unicode() + 1));
        const QString end = QLatin1Char('(') + RingCodeEndExpression(db.engine()) + QLatin1Char(')');
        where = end + QStringLiteral(" >= :low AND ") + end + QStringLiteral(" < :high");
        params = {{QStringLiteral(":low"), low}, {QStringLiteral(":high"), high}};
    } else if (!digits.isEmpty()) {
        // The server guesses how many badges end in these digits from a sample of the register;
        // a sample that happens to hold none made it read the whole register and sort it (70 ms
        // at 100,000 pigeons, growing with the register) instead of walking the badge order to the
        // first page. Given an expression it has no sample of, it guesses by the pattern alone and
        // always walks; a file walks the badge order either way. (RingCode is never NULL.) Digits
        // have no letter case, so the server need not fold it.
        where = QStringLiteral("coalesce(RingCode, '') LIKE /*case-exact*/ :ends");
        params = {{QStringLiteral(":ends"), QLatin1Char('%') + digits}};
    }
    if (after) {
        if (!where.isEmpty()) where += QStringLiteral(" AND ");
        where += QStringLiteral("(LandCode, Jaar, RingCode, IDDuif) > (:land, :jaar, :ring, :id)");
        params.push_back({QStringLiteral(":land"), after->LandCode});
        params.push_back({QStringLiteral(":jaar"), after->Jaar});
        params.push_back({QStringLiteral(":ring"), after->RingCode});
        params.push_back({QStringLiteral(":id"), after->IDDuif});
    }
    params.push_back({QStringLiteral(":limit"), limit});
    QVector<QuickFindEntry> page;
    RowStream r = StreamRows(db,
                             QStringLiteral("SELECT IDDuif, LandCode, Jaar, RingCode FROM Duiven") +
                                 (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                                 QStringLiteral(" ORDER BY LandCode, Jaar, RingCode, IDDuif LIMIT :limit"),
                             params);
    while (r.next()) page.push_back({qint32(r.integer(0)), r.text(1), r.text(2), r.text(3)});
    return page;
}

bool QuickFindAccepts(const QString& filter, QChar typed)
{
    return typed >= QLatin1Char('0') && typed <= QLatin1Char('9') && filter.size() < QuickFindMaxDigits;
}

QString BadgeSearchPageQuery(BadgeOrder order, BadgePage page, const BadgeSearchEntry* from, int limit, Params* params)
{
    // Without params the values are still named one by one, for a text that runs as it is.
    Params unused;
    if (!params) params = &unused;
    const QVector<SortColumn> columns = columnsOf(order);
    // The last page and the pages above a pigeon are read up the list, then turned round.
    const bool forward = page == BadgePage::First || page == BadgePage::After;
    QString sql = kBadgeSearchSelect;
    if (page == BadgePage::After || page == BadgePage::Before)
        sql += QStringLiteral(" AND ") + keysetCondition(columns, forward, from, params);
    QStringList orderBy;
    for (const SortColumn& c : columns)
        orderBy << qualified(c) + (forward != c.descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    sql += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT :limit");
    params->push_back({QStringLiteral(":limit"), limit});
    return sql;
}

QVector<BadgeSearchEntry> BadgeSearchPage(Database& db, BadgeOrder order, BadgePage page, const BadgeSearchEntry* from,
                                          int limit)
{
    QVector<BadgeSearchEntry> entries;
    if (limit <= 0 || ((page == BadgePage::After || page == BadgePage::Before) && !from)) return entries;
    Params params;
    const QString sql = BadgeSearchPageQuery(order, page, from, limit, &params);
    RowStream r = StreamRows(db, sql, params);
    while (r.next()) entries.push_back(entryOf(r));
    if (page == BadgePage::Last || page == BadgePage::Before) std::reverse(entries.begin(), entries.end());
    return entries;
}

std::optional<BadgeSearchEntry> BadgeSearchEntryOf(Database& db, qint32 idDuif)
{
    RowStream r = StreamRows(db, kBadgeSearchSelect + QStringLiteral(" AND Duiven.IDDuif = :id"),
                             {{QStringLiteral(":id"), idDuif}});
    if (!r.next()) return std::nullopt;
    return entryOf(r);
}

}  // namespace avola

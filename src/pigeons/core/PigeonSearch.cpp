#include "pigeons/core/PigeonSearch.h"

#include "data/core/BadgeIndexes.h"
#include "data/core/RowStream.h"

namespace avola {

namespace {

const QString kBadgeSearchFrom = QStringLiteral(
    " FROM ((Duiven INNER JOIN Kleur ON Duiven.IDKleur = Kleur.IDkleur) INNER JOIN Geslacht ON "
    "Duiven.IDGeslacht = Geslacht.IDGeslacht) INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus");

// The ORDER BY of each order: fixed program texts. The key settles equal rows, so that the list
// keeps one order from one opening to the next.
QString orderBy(BadgeOrder order)
{
    switch (order) {
        case BadgeOrder::Country:
            return QStringLiteral("Duiven.LandCode ASC, Duiven.RingCode ASC");
        case BadgeOrder::Badge:
            return QStringLiteral("Duiven.RingCode ASC, Duiven.LandCode ASC");
        case BadgeOrder::Name:
            return QStringLiteral("Duiven.Naam ASC, Duiven.LandCode ASC, Duiven.RingCode ASC");
        case BadgeOrder::Sex:
            return QStringLiteral("Geslacht.Geslacht ASC, Duiven.LandCode ASC, Duiven.RingCode ASC");
        case BadgeOrder::Opening:
            break;
    }
    return QStringLiteral("Duiven.LandCode, Duiven.RingCode, Duiven.Jaar DESC");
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
        const QString end = QLatin1Char('(') + RingCodeEndExpression() + QLatin1Char(')');
        where = end + QStringLiteral(" >= :low AND ") + end + QStringLiteral(" < :high");
        params = {{QStringLiteral(":low"), low}, {QStringLiteral(":high"), high}};
    } else if (!digits.isEmpty()) {
        where = QStringLiteral("RingCode LIKE :ends");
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

QVector<qint32> BadgeSearchKeys(Database& db, BadgeOrder order)
{
    // Every pigeon has its colour, sex and status (the relations are declared), so the keys come
    // from Duiven alone and only the sex order joins Geslacht for its text. The orders on the
    // badge alone are read from the badge index, leaving the race-only pigeons out by key.
    QString sql;
    switch (order) {
        case BadgeOrder::Opening:
        case BadgeOrder::Country:
            sql = QStringLiteral("SELECT Duiven.IDDuif FROM Duiven WHERE Duiven.EnkelSpeler = 0");
            break;
        case BadgeOrder::Sex:
            sql = QStringLiteral(
                "SELECT Duiven.IDDuif FROM Duiven INNER JOIN Geslacht ON Duiven.IDGeslacht = "
                "Geslacht.IDGeslacht WHERE Duiven.EnkelSpeler = 0");
            break;
        case BadgeOrder::Badge:
        case BadgeOrder::Name:
            sql = QStringLiteral("SELECT Duiven.IDDuif FROM Duiven WHERE Duiven.EnkelSpeler = 0");
            break;
    }
    QVector<qint32> keys;
    auto q = db.select(sql + QStringLiteral(" ORDER BY ") + orderBy(order) + QStringLiteral(", Duiven.IDDuif"));
    if (!q) return keys;
    while (q->next()) keys.push_back(q->value(0).toInt());
    return keys;
}

QVector<Row> BadgeSearchRows(Database& db, const QVector<qint32>& keys)
{
    if (keys.isEmpty()) return {};
    // One placeholder per key: the values are bound, only their names are written here.
    QStringList names;
    Params params;
    names.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral(":k%1").arg(i);
        names << name;
        params.push_back({name, keys[i]});
    }
    return db.rows(QStringLiteral("SELECT Geslacht.GeslachtKort, Geslacht.Geslacht, Duiven.LandCode, Duiven.IDDuif, "
                                  "Duiven.RingCode, Duiven.Naam, Duiven.Jaar, Kleur.Kleur, Status.Status, "
                                  "Status.Actief") +
                       kBadgeSearchFrom + QStringLiteral(" WHERE Duiven.IDDuif IN (") +
                       names.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   params);
}

}  // namespace avola

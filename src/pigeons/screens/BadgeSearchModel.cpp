#include "pigeons/screens/BadgeSearchModel.h"

namespace avola {

BadgeSearchModel::BadgeSearchModel(Database& db, QObject* parent)
    : CaptionedTableModel({QStringLiteral("CTRY"), QStringLiteral(" Year"), QStringLiteral(" Badge"),
                           QStringLiteral(" Name"), QStringLiteral(" Sex"), QStringLiteral(" Status")},
                          parent),
      m_db(db)
{
    setOrder(BadgeOrder::Opening);
}

void BadgeSearchModel::setOrder(BadgeOrder order)
{
    beginResetModel();
    m_order = order;
    m_keys = BadgeSearchKeys(m_db, order);
    m_rows.clear();
    endResetModel();
}

std::optional<BadgeOrder> BadgeSearchModel::OrderOfColumn(int column)
{
    switch (column) {
        case Country:
            return BadgeOrder::Country;
        case BadgeNumber:
            return BadgeOrder::Badge;
        case Name:
            return BadgeOrder::Name;
        case Sex:
            return BadgeOrder::Sex;
        default:
            return std::nullopt;
    }
}

int BadgeSearchModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

void BadgeSearchModel::fetchPage(int row) const
{
    const int first = row - row % PageSize;
    const QVector<qint32> keys = m_keys.mid(first, PageSize);
    for (const Row& r : BadgeSearchRows(m_db, keys))
        m_rows.insert(
            qint32(r.integer(QStringLiteral("IDDuif"))),
            {r.text(QStringLiteral("LandCode")), r.text(QStringLiteral("Jaar")), r.text(QStringLiteral("RingCode")),
             r.text(QStringLiteral("Naam")), r.text(QStringLiteral("Geslacht")), r.text(QStringLiteral("Status"))});
    // A key whose row went in the meantime shows empty rather than being asked for again.
    for (qint32 k : keys)
        if (!m_rows.contains(k)) m_rows.insert(k, QStringList(ColumnCount, QString()));
}

QVariant BadgeSearchModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_keys.size()) return QVariant();
    const qint32 key = m_keys[index.row()];
    auto it = m_rows.constFind(key);
    if (it == m_rows.constEnd()) {
        fetchPage(index.row());
        it = m_rows.constFind(key);
    }
    return it->value(index.column());
}

}  // namespace avola

#include "pigeons/screens/BadgeSearchModel.h"

namespace avola {

BadgeSearchModel::BadgeSearchModel(Database& db, QObject* parent)
    : QAbstractTableModel(parent),
      m_db(db),
      m_captions({QStringLiteral("CTRY"), QStringLiteral(" Year"), QStringLiteral(" Badge"), QStringLiteral(" Name"),
                  QStringLiteral(" Sexe"), QStringLiteral(" Status")})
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

int BadgeSearchModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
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

QVariant BadgeSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool BadgeSearchModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_captions[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace avola

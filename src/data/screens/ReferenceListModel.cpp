/*
 * Presents one reference list as a flat table for a grid, one row per ReferenceRow. Each language
 * has a name column, followed by its abbreviation column when the list has abbreviations. The
 * constructor fixes the columns once from the list info, and setRows replaces all rows with a
 * model reset. data and headerData then resolve each cell through the column's language and brief
 * flag.
 */
#include "data/screens/ReferenceListModel.h"

#include "app/core/Texts.h"

namespace avola {

ReferenceListModel::ReferenceListModel(const ReferenceListInfo& info, QObject* parent)
    : QAbstractTableModel(parent), m_info(info)
{
    // The grid's language order: NL, FR, EN, D.
    for (int language : {1, 2, 0, 3}) {
        // A list with abbreviations ends up with eight columns, name then abbreviation per
        // language; a list without them has four.
        m_columns.push_back({language, false});
        if (m_info.hasBrief()) m_columns.push_back({language, true});
    }
}

void ReferenceListModel::setRows(QVector<ReferenceRow> rows)
{
    // The reset tells attached views that every row may have changed, so they lose their current
    // row; callers set the cursor again afterwards.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const ReferenceRow* ReferenceListModel::rowAt(int row) const
{
    // Any row out of range, including the -1 of an invalid index, gives null.
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int ReferenceListModel::rowOfKey(int key) const
{
    // A linear search in which the first row with the key wins.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key == key) return i;
    return -1;
}

int ReferenceListModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children, which keeps the model a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReferenceListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ReferenceListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= m_columns.size()) return {};
    const ReferenceRow* r = rowAt(index.row());
    if (!r) return {};
    const Column& c = m_columns[index.column()];
    // A language missing from the row's map gives the map's default value, so the cell stays
    // empty.
    return c.brief ? r->briefs.value(c.language) : r->names.value(c.language);
}

QVariant ReferenceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& c = m_columns[section];
    const QString code = ReferenceLanguageCode(c.language);
    // A brief column's header is the translated abbreviation label, a space and the language code;
    // a name column shows the code alone.
    return c.brief ? Text(2990, "Abbr.") + QLatin1Char(' ') + code : code;
}

}  // namespace avola

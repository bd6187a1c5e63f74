/*
 * Serves the badge search grid from a moving window of rows held in m_rows. Each read asks
 * BadgeSearchPage for up to PageSize entries before or after the window's first or last entry in
 * the current order. m_atStart and m_atEnd record whether a short page has shown the list's top or
 * bottom to be inside the window, and they stop further reads in that direction. Jumps such as
 * toFirst, toLast, showPigeon and setOrder replace the whole window through replace(), while
 * fetchMore and fetchBefore only add rows.
 */
#include "pigeons/screens/BadgeSearchModel.h"

namespace avola {

BadgeSearchModel::BadgeSearchModel(Database& db, QObject* parent)
    : CaptionedTableModel({QStringLiteral("CTRY"), QStringLiteral(" Year"), QStringLiteral(" Badge"),
                           QStringLiteral(" Name"), QStringLiteral(" Sex"), QStringLiteral(" Status")},
                          parent),
      m_db(db)
{
    // The constructor lists the first page of the opening order at once.
    setOrder(BadgeOrder::Opening);
}

void BadgeSearchModel::setOrder(BadgeOrder order)
{
    m_order = order;
    toFirst();
}

void BadgeSearchModel::toFirst()
{
    QVector<BadgeSearchEntry> page = BadgeSearchPage(m_db, m_order, BadgePage::First, nullptr, PageSize);
    // A short page means the list ended inside it. With 40 rows against a PageSize of 128, both
    // ends are marked and fetchMore stops asking.
    const bool complete = page.size() < PageSize;
    replace(std::move(page), true, complete);
}

void BadgeSearchModel::toLast()
{
    QVector<BadgeSearchEntry> page = BadgeSearchPage(m_db, m_order, BadgePage::Last, nullptr, PageSize);
    const bool complete = page.size() < PageSize;
    // The last page always marks the end; it marks the start as well only when it came back short.
    replace(std::move(page), complete, true);
}

int BadgeSearchModel::showPigeon(qint32 idDuif)
{
    const auto found = BadgeSearchEntryOf(m_db, idDuif);
    if (!found) {
        // An unknown key, or a pigeon no longer listed, falls back to the first page and reports
        // -1.
        toFirst();
        return -1;
    }
    // Half a page above the pigeon and a page from it, so that it shows with its neighbours.
    QVector<BadgeSearchEntry> rows = BadgeSearchPage(m_db, m_order, BadgePage::Before, &*found, PageSize / 2);
    // Fewer than 64 rows above the pigeon means the top of the list is already in the window.
    const bool atStart = rows.size() < PageSize / 2;
    // The pigeon's row is the number of rows read above it, for example 64 when a full half page
    // came back.
    const int row = int(rows.size());
    rows.push_back(*found);
    const QVector<BadgeSearchEntry> below = BadgeSearchPage(m_db, m_order, BadgePage::After, &*found, PageSize);
    rows += below;
    // The window holds at most 64 + 1 + 128 rows, and its end is marked when the page below came
    // back short.
    replace(std::move(rows), atStart, below.size() < PageSize);
    return row;
}

void BadgeSearchModel::replace(QVector<BadgeSearchEntry> rows, bool atStart, bool atEnd)
{
    beginResetModel();
    m_rows = std::move(rows);
    // An empty list marks both ends, so fetchMore and fetchBefore never call constFirst or
    // constLast on an empty window.
    m_atStart = atStart || m_rows.isEmpty();
    m_atEnd = atEnd || m_rows.isEmpty();
    endResetModel();
}

int BadgeSearchModel::fetchBefore()
{
    if (m_atStart) return 0;
    const QVector<BadgeSearchEntry> above =
        BadgeSearchPage(m_db, m_order, BadgePage::Before, &m_rows.constFirst(), PageSize);
    // atStart is updated before the empty check, so once the top is reached no further page is
    // read.
    m_atStart = above.size() < PageSize;
    if (above.isEmpty()) return 0;
    // Rows are inserted at the top rather than reset, and the count is returned so the caller can
    // shift its current row by that many.
    beginInsertRows(QModelIndex(), 0, int(above.size()) - 1);
    m_rows = above + m_rows;
    endInsertRows();
    return int(above.size());
}

bool BadgeSearchModel::canFetchMore(const QModelIndex& parent) const
{
    // The model is a flat table, so only the root index can fetch more.
    return !parent.isValid() && !m_atEnd;
}

void BadgeSearchModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_atEnd) return;
    const QVector<BadgeSearchEntry> below =
        BadgeSearchPage(m_db, m_order, BadgePage::After, &m_rows.constLast(), PageSize);
    m_atEnd = below.size() < PageSize;
    if (below.isEmpty()) return;
    // The new rows go in after the current last row.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + below.size()) - 1);
    m_rows += below;
    endInsertRows();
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
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BadgeSearchModel::data(const QModelIndex& index, int role) const
{
    // Only display text is served, and a row outside the window gives an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size()) return QVariant();
    const BadgeSearchEntry& e = m_rows[index.row()];
    switch (index.column()) {
        case Country:
            return e.LandCode;
        case Year:
            return e.Jaar;
        case BadgeNumber:
            return e.RingCode;
        case Name:
            return e.Naam;
        case Sex:
            return e.Geslacht;
        case Status:
            return e.Status;
        default:
            return QVariant();
    }
}

}  // namespace avola

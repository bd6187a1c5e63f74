// The badge search list over a register of any size: a window of the list, read a page at a
// time as the grid scrolls down (fetchMore) or up (fetchBefore), seeking its pages in the
// index of the order shown; Ctrl+Home and Ctrl+End seek the ends instead of reading the rows
// between. Nothing grows with the register: opening and re-sorting read one page.
#pragma once

#include "pigeons/core/PigeonSearch.h"

#include "pigeons/screens/GridModel.h"

namespace avola {

class BadgeSearchModel : public CaptionedTableModel {
    Q_OBJECT
public:
    // Columns: "CTRY", " Year", " Badge", " Name", " Sex", " Status".
    enum Column { Country, Year, BadgeNumber, Name, Sex, Status, ColumnCount };
    static constexpr int PageSize = 128;

    BadgeSearchModel(Database& db, QObject* parent = nullptr);

    // Lists the first page in this order.
    void setOrder(BadgeOrder order);
    BadgeOrder order() const { return m_order; }
    // The order a click on a column head asks for; the year and status heads keep the current one.
    static std::optional<BadgeOrder> OrderOfColumn(int column);

    // The window starts again at the first page or ends at the last one.
    void toFirst();
    void toLast();
    // The window around this pigeon; its row, or -1 (the first page listed) when it is not in
    // the register.
    int showPigeon(qint32 idDuif);
    // Reads the page above the window; the rows it put in front (0 at the top of the list).
    int fetchBefore();

    bool atStart() const { return m_atStart; }
    bool atEnd() const { return m_atEnd; }
    qint32 keyAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].IDDuif : 0; }
    // Rows read from the database and held (the window).
    int fetchedRows() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void replace(QVector<BadgeSearchEntry> rows, bool atStart, bool atEnd);

    Database& m_db;
    BadgeOrder m_order = BadgeOrder::Opening;
    QVector<BadgeSearchEntry> m_rows;
    bool m_atStart = true;
    bool m_atEnd = true;
};

}  // namespace avola

// The badge search list over a register of any size: the keys of every listed pigeon are read
// in the chosen order at once (a few integers each), the rows themselves a page at a time as
// the grid shows them.
#pragma once

#include "pigeons/core/PigeonSearch.h"

#include "pigeons/screens/GridModel.h"

#include <QHash>
#include <QStringList>

namespace avola {

class BadgeSearchModel : public CaptionedTableModel {
    Q_OBJECT
public:
    // Columns: "CTRY", " Year", " Badge", " Name", " Sex", " Status".
    enum Column { Country, Year, BadgeNumber, Name, Sex, Status, ColumnCount };
    static constexpr int PageSize = 128;

    BadgeSearchModel(Database& db, QObject* parent = nullptr);

    // Reads the keys again in this order; the rows are fetched afresh.
    void setOrder(BadgeOrder order);
    BadgeOrder order() const { return m_order; }
    // The order a click on a column head asks for; the year and status heads keep the current one.
    static std::optional<BadgeOrder> OrderOfColumn(int column);

    qint32 keyAt(int row) const { return row >= 0 && row < m_keys.size() ? m_keys[row] : 0; }
    // Rows fetched so far (pages read from the database).
    int fetchedRows() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void fetchPage(int row) const;

    Database& m_db;
    BadgeOrder m_order = BadgeOrder::Opening;
    QVector<qint32> m_keys;
    mutable QHash<qint32, QStringList> m_rows;  // by IDDuif: the six texts shown
};

}  // namespace avola

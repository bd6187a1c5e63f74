// The results browser's list over any number of results: the keys of every listed result are
// read in the chosen order at once (one integer each), the rows themselves a page at a time as
// the grid shows them, so a centre with decades of results opens the list at once.
#pragma once

#include "pigeons/screens/GridModel.h"
#include "races/core/ResultsBrowser.h"

#include <QHash>

namespace avola {

class ResultsModel : public CaptionedTableModel {
    Q_OBJECT
public:
    // Columns: "Date", "Race", "REG", "CAT", "Badge", "Ranking ", "Coefficient ", "Mark",
    // "Points", "Distance".
    enum Column { Date, Race, Region, Category, Badge, Ranking, Coefficient, Mark, Points, Distance, ColumnCount };
    static constexpr int PageSize = 200;

    ResultsModel(Database& db, QChar decimalSeparator, QObject* parent = nullptr);

    // Reads the keys the filter lets through again; the rows are fetched afresh.
    void setFilter(const ResultsFilter& filter, const QDate& today = QDate::currentDate());

    qint32 keyAt(int row) const { return row >= 0 && row < m_keys.size() ? m_keys[row] : 0; }
    // Rows fetched so far (pages read from the database).
    int fetchedRows() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void fetchPage(int row) const;

    Database& m_db;
    QChar m_separator;
    QVector<qint32> m_keys;
    mutable QHash<qint32, QStringList> m_rows;  // by IDWedstrijdDetail: the texts shown
};

}  // namespace avola

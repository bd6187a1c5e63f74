// One reference list as its grid on the user parameters screen shows it: the names in Dutch,
// French, English and German, each followed by its abbreviation where the list has one.
#pragma once

#include "data/core/ReferenceLists.h"

#include <QAbstractTableModel>

namespace avola {

class ReferenceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ReferenceListModel(const ReferenceListInfo& info, QObject* parent = nullptr);

    // Replaces the rows (after the store re-read them).
    void setRows(QVector<ReferenceRow> rows);
    const ReferenceRow* rowAt(int row) const;
    // The grid row showing the key, or -1.
    int rowOfKey(int key) const;
    // Whether the column shows an abbreviation (narrow) rather than a name.
    bool isBriefColumn(int column) const { return column >= 0 && column < m_columns.size() && m_columns[column].brief; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Column {
        int language;
        bool brief;
    };
    const ReferenceListInfo& m_info;
    QVector<Column> m_columns;
    QVector<ReferenceRow> m_rows;
};

}  // namespace avola

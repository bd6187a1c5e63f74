// What the health screens share: drop-down lists that hold a whole register (every active
// pigeon of a centre) without slowing down, and a grid model that reads its rows a page at a
// time, so the vaccination list of a large centre opens at once.
#pragma once

#include "pigeons/core/PigeonStore.h"
#include "pigeons/screens/GridModel.h"

#include <QAbstractListModel>
#include <QHash>
#include <QVector>
#include <functional>

class QComboBox;

namespace avola {

// The entries of a drop-down list, each with its key (Qt::UserRole).
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setEntries(QVector<ListEntry> entries);
    const QVector<ListEntry>& entries() const { return m_entries; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QVector<ListEntry> m_entries;
};

// Gives the drop-down list the entries (through an EntryListModel of its own) and makes the
// entry with the key current, or the first when the key is not listed.
void SetListEntries(QComboBox* list, const QVector<ListEntry>& entries, qint32 currentKey = 0);

// A read-only grid over keys read at once; the rows of the keys are read a page at a time as
// the grid shows them.
class PagedGridModel : public CaptionedTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 128;
    // The texts shown for each of the keys given (at most PageSize at once), by key.
    using Fetch = std::function<QHash<qint32, QStringList>(const QVector<qint32>& keys)>;

    PagedGridModel(const QStringList& captions, Fetch fetch, QObject* parent = nullptr);

    // Replaces the rows; their texts are read afresh.
    void setKeys(QVector<qint32> keys);
    qint32 keyAt(int row) const { return row >= 0 && row < m_keys.size() ? m_keys[row] : 0; }
    int rowOf(qint32 key) const { return int(m_keys.indexOf(key)); }
    int fetchedRows() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void fetchPage(int row) const;

    Fetch m_fetch;
    QVector<qint32> m_keys;
    mutable QHash<qint32, QStringList> m_rows;
};

}  // namespace avola

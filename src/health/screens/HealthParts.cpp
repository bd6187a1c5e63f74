/*
 * Models that let drop-down lists and grids hold a large register without slowing down.
 * EntryListModel keeps the entries and gives each row's text for display and its key under
 * Qt::UserRole. SetListEntries installs one such model on a combo box the first time and
 * afterwards only swaps its entries. PagedGridModel holds every key from the start but reads row
 * texts only when data() meets a key it lacks: it fetches that key's whole page through the Fetch
 * function and keeps the texts in m_rows until setKeys clears them.
 */
#include "health/screens/HealthParts.h"

#include <QComboBox>
#include <QListView>

namespace avola {

void EntryListModel::setEntries(QVector<ListEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size()) return QVariant();
    if (role == Qt::DisplayRole) return m_entries[index.row()].text;
    if (role == Qt::UserRole) return m_entries[index.row()].id;
    return QVariant();
}

void SetListEntries(QComboBox* list, const QVector<ListEntry>& entries, qint32 currentKey)
{
    // The model is created only on the first call for this list; later calls find it again here
    // and just replace the entries, so the size settings below are applied once.
    auto* model = qobject_cast<EntryListModel*>(list->model());
    if (!model) {
        model = new EntryListModel(list);
        // Sizing the list to its longest entry would measure every pigeon of the register.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(16);
        list->setModel(model);
        // With uniform item sizes the view measures one row instead of every entry, which matters
        // for a list of every pigeon.
        if (auto* view = qobject_cast<QListView*>(list->view())) view->setUniformItemSizes(true);
    }
    model->setEntries(entries);
    // Row 0 is the fallback when currentKey is not among the entries; with no entries, index -1
    // leaves nothing current.
    int row = 0;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].id == currentKey) {
            row = i;
            break;
        }
    list->setCurrentIndex(entries.isEmpty() ? -1 : row);
}

PagedGridModel::PagedGridModel(const QStringList& captions, Fetch fetch, QObject* parent)
    : CaptionedTableModel(captions, parent), m_fetch(std::move(fetch))
{
}

void PagedGridModel::setKeys(QVector<qint32> keys)
{
    beginResetModel();
    m_keys = std::move(keys);
    m_rows.clear();
    endResetModel();
}

int PagedGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

void PagedGridModel::fetchPage(int row) const
{
    // Pages are aligned to multiples of PageSize: row 300 gives first = 300 - 300 % 128 = 256, so
    // keys 256 to 383 are read together; mid stops at the end of the key list.
    const int first = row - row % PageSize;
    const QVector<qint32> keys = m_keys.mid(first, PageSize);
    const QHash<qint32, QStringList> fetched = m_fetch(keys);
    // A key whose row went in the meantime shows empty rather than being asked for again.
    for (qint32 k : keys) m_rows.insert(k, fetched.value(k, QStringList(columnCount(), QString())));
}

QVariant PagedGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_keys.size()) return QVariant();
    const qint32 key = m_keys[index.row()];
    auto it = m_rows.constFind(key);
    if (it == m_rows.constEnd()) {
        fetchPage(index.row());
        it = m_rows.constFind(key);
    }
    // After fetchPage every key of its page is in m_rows, so the iterator is valid here; a column
    // past the stored texts gives an empty text.
    return it->value(index.column());
}

}  // namespace avola

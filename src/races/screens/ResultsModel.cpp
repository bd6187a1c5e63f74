/*
 * A table model that reads only the keys of the filtered results up front, and the row texts
 * later, one page of PageSize keys at a time. setFilter replaces the keys and empties the cache;
 * data() fetches the page holding a row the first time one of its cells is asked for. Rows are
 * cached by result key in a mutable hash, so const data() can fill it.
 */
#include "races/screens/ResultsModel.h"

#include "app/core/Dates.h"
#include "app/core/Texts.h"

namespace avola {

ResultsModel::ResultsModel(Database& db, QChar decimalSeparator, QObject* parent)
    : CaptionedTableModel({Text(1092, "Date"), Text(1093, "Race"), Text(1094, "REG"), Text(1095, "CAT"),
                           Text(1096, "Badge"), Text(1097, "Ranking ").trimmed(), Text(1098, "Coefficient ").trimmed(),
                           Text(1099, "Mark"), Text(1100, "Points"), Text(1101, "Distance")},
                          parent),
      m_db(db),
      m_separator(decimalSeparator)
{
}

void ResultsModel::setFilter(const ResultsFilter& filter, const QDate& today)
{
    beginResetModel();
    m_keys = ResultKeys(m_db, filter, today);
    // Emptying the cache inside the reset makes every row fetched afresh for the new keys.
    m_rows.clear();
    endResetModel();
}

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

void ResultsModel::fetchPage(int row) const
{
    // Pages are aligned to PageSize; for example, row 437 reads keys 400 to 599, and mid() clips
    // the last page at the end of the list.
    const int first = row - row % PageSize;
    const QVector<qint32> keys = m_keys.mid(first, PageSize);
    for (const ResultRow& r : ResultRows(m_db, keys)) {
        QString coefficient = QString::number(r.Coefficient, 'f', 4);
        coefficient.replace(QLatin1Char('.'), m_separator);
        // Rows are cached under IDWedstrijdDetail, the same values data() looks up from m_keys.
        m_rows.insert(r.IDWedstrijdDetail, {DisplayDate(r.Datum), r.Losplaats, r.RegioKort, r.Lettercode,
                                            r.Ringcompleet, QString::number(r.Plaats), coefficient,
                                            QString::number(r.Getekend), QString::number(r.AvolaPunten), r.Coding});
    }
    // A result removed in the meantime shows empty rather than being asked for again.
    for (qint32 k : keys)
        if (!m_rows.contains(k)) m_rows.insert(k, QStringList(ColumnCount, QString()));
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_keys.size()) return QVariant();
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        // The numeric columns are right-aligned; every other column keeps the default alignment.
        if (c == Ranking || c == Coefficient || c == Mark || c == Points)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    if (role != Qt::DisplayRole) return QVariant();
    const qint32 key = m_keys[index.row()];
    auto it = m_rows.constFind(key);
    if (it == m_rows.constEnd()) {
        fetchPage(index.row());
        it = m_rows.constFind(key);
    }
    // value() returns an empty string for a column the stored row does not have.
    return it->value(index.column());
}

}  // namespace avola

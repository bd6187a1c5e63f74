// One row of a result, read by column name.
#include "data/core/Database.h"
#include "data/core/Values.h"

#include <QSqlRecord>

namespace avola {

// Names and values are copied in field order, so index i matches in both vectors and the record is
// not needed afterwards.
Row::Row(const QSqlRecord& record)
{
    m_names.reserve(record.count());
    m_values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        m_names.push_back(record.fieldName(i));
        m_values.push_back(record.value(i));
    }
}

int Row::indexOf(const QString& column) const
{
    // This is a linear, case-insensitive scan. If two columns differ only in case, the first one
    // wins; -1 means no column matched.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Row::has(const QString& column) const
{
    return indexOf(column) >= 0;
}

QVariant Row::value(const QString& column) const
{
    const int i = indexOf(column);
    // An unknown column gives a null QVariant, so isNull reports true and the typed getters return
    // their fallback.
    return i < 0 ? QVariant() : m_values[i];
}

bool Row::isNull(const QString& column) const
{
    return value(column).isNull();
}

QString Row::text(const QString& column, const QString& fallback) const
{
    return NullToText(value(column), fallback);
}

qint64 Row::integer(const QString& column, qint64 fallback) const
{
    const QVariant v = value(column);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // Null and unconvertible values both give the fallback, so a text such as abc does not read as
    // 0.
    return (v.isNull() || !ok) ? fallback : n;
}

double Row::number(const QString& column, double fallback) const
{
    const QVariant v = value(column);
    bool ok = false;
    const double n = v.toDouble(&ok);
    return (v.isNull() || !ok) ? fallback : n;
}

bool Row::yes(const QString& column) const
{
    // Any nonzero integer counts as yes, so both 1 and -1 flags read as true.
    return integer(column) != 0;
}

}  // namespace avola

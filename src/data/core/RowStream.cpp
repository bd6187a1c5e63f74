/*
 * Reads a result one row at a time through the shared QSqlQuery that Database::stream returns;
 * StreamRows is the entry point. A stream without a query reports no rows and no columns.
 */
#include "data/core/RowStream.h"

#include "data/core/Values.h"

#include <QSqlRecord>

namespace avola {

RowStream::RowStream(std::shared_ptr<QSqlQuery> query) : m_query(std::move(query))
{
}

bool RowStream::next()
{
    return m_query && m_query->next();
}

int RowStream::column(const QString& name) const
{
    if (!m_query) return -1;
    const QSqlRecord record = m_query->record();
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString RowStream::text(int i, const QString& fallback) const
{
    return NullToText(value(i), fallback);
}

qint64 RowStream::integer(int i, qint64 fallback) const
{
    const QVariant v = value(i);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // A null value gives the fallback, and so does one that does not convert, such as the text
    // "12a".
    return (v.isNull() || !ok) ? fallback : n;
}

double RowStream::number(int i, double fallback) const
{
    const QVariant v = value(i);
    bool ok = false;
    const double n = v.toDouble(&ok);
    return (v.isNull() || !ok) ? fallback : n;
}

RowStream StreamRows(Database& db, const QString& sql, const Params& params)
{
    return RowStream(db.stream(sql, params));
}

}  // namespace avola

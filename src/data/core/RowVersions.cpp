#include "data/core/RowVersions.h"

#include "data/core/Database.h"

namespace avola {

StaleRow WhyNotUpdated(Database& db, const QString& table, const QString& keyColumn, qint32 id, qint32 seen)
{
    // A failing look-up (a refused update ends a server transaction) says nothing about the row.
    auto q = db.select(QStringLiteral("SELECT Versie FROM %1 WHERE %2 = :id").arg(table, keyColumn),
                       {{QStringLiteral(":id"), id}});
    if (!q) return StaleRow::No;
    if (!q->next()) return StaleRow::Deleted;
    return q->value(0).toLongLong() == seen ? StaleRow::No : StaleRow::Changed;
}

}  // namespace avola

// Large results read as they come: forward only, columns by position, nothing copied per row.
// A report of 80,000 rows draws as it reads, in the memory of one row, where Database::rows
// would hold every row with its column names.
#pragma once

#include "data/core/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

namespace avola {

class RowStream {
public:
    RowStream() = default;
    explicit RowStream(std::shared_ptr<QSqlQuery> query);
    // False when the statement failed (Database::lastError says why).
    bool ok() const { return m_query != nullptr; }
    // Moves to the next row; false after the last one.
    bool next();
    // The position of a column of the result (any letter case), -1 when there is none: look it
    // up once before the walk, not for every row.
    int column(const QString& name) const;
    QVariant value(int i) const { return m_query->value(i); }
    bool isNull(int i) const { return m_query->isNull(i); }
    // As Row reads them: null and blanks give the default; yes/no columns hold -1/0.
    QString text(int i, const QString& fallback = QString()) const;
    qint64 integer(int i, qint64 fallback = 0) const;
    double number(int i, double fallback = 0) const;
    bool yes(int i) const { return integer(i) != 0; }

private:
    std::shared_ptr<QSqlQuery> m_query;
};

// Runs a statement (values bound) and hands its result over as a stream.
RowStream StreamRows(Database& db, const QString& sql, const Params& params = {});

}  // namespace avola

// A maintenance command of the main menu: databases filled by older programs or imports may
// hold nulls in badge and name columns where every screen and report expects a text (even
// an empty one). CorrectNulls stores the empty text there.
#pragma once

#include <QStringList>
#include <QVector>

namespace avola {

class Database;

struct NullColumns {
    QString table;
    QStringList columns;
};

// The tables and columns CorrectNulls mends, in the order it mends them.
const QVector<NullColumns>& CorrectNullsColumns();

// Stores '' in every listed column that holds null. Every row of the listed tables is
// rewritten, in one transaction: either all are mended or, on a failure (see db.lastError()),
// nothing changed.
bool CorrectNulls(Database& db);

}  // namespace avola

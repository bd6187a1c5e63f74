#include "data/core/Integrity.h"

#include "data/core/Database.h"
#include "data/core/SchemaLayout.h"

#include <QVector>
#include <utility>

namespace avola {

namespace {

// The cap per kind: with 7 broken rows, 5 are named and a sixth line reports all 7.
constexpr int kShownPerKind = 5;

// Wraps a name read from the catalogue in double quotes and doubles any inner quote, so a"b
// becomes "a""b" and can stand as an identifier in SQL.
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void declaredRelations(Database& db, QStringList& problems)
{
    // A server keeps its declared relations at every statement; there is nothing to look for.
    if (db.isPostgres()) return;
    const auto broken = db.rows(QStringLiteral("PRAGMA foreign_key_check"));
    for (int i = 0; i < broken.size() && i < kShownPerKind; ++i) {
        const Row& r = broken[i];
        problems << QStringLiteral("%1 row %2 points at a missing %3 row")
                        .arg(r.text(QStringLiteral("table")), r.text(QStringLiteral("rowid")),
                             r.text(QStringLiteral("parent")));
    }
    if (broken.size() > kShownPerKind)
        problems << QStringLiteral("... %1 rows in all point at missing rows").arg(broken.size());
}

void pointers(Database& db, QStringList& problems)
{
    // For each soft relation, finds the child rows whose nonzero pointer matches no parent key,
    // ordered by the child's key so that the lowest keys are the ones named.
    for (const SoftRelation& rel : SoftRelations()) {
        // Names from the fixed relation list, never from input.
        const auto dangling =
            db.rows(QStringLiteral("SELECT c.%1 AS k, c.%2 AS p FROM %3 c WHERE c.%2 <> 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM %4 WHERE %5 = c.%2) ORDER BY c.%1")
                        .arg(rel.childKey, rel.column, rel.table, rel.parent, rel.parentKey));
        for (int i = 0; i < dangling.size() && i < kShownPerKind; ++i)
            problems << QStringLiteral("%1.%2 = %3 (%4 %5): no %6 row with %7 %3")
                            .arg(rel.table, rel.column, dangling[i].text(QStringLiteral("p")), rel.childKey,
                                 dangling[i].text(QStringLiteral("k")), rel.parent, rel.parentKey);
        // The count line appears only beyond the cap: exactly five offenders give five lines and
        // no count.
        if (dangling.size() > kShownPerKind)
            problems << QStringLiteral("... %1 rows in all with %2.%3 pointing nowhere")
                            .arg(dangling.size())
                            .arg(rel.table, rel.column);
    }
}

// The text columns declared with '' as their default: (table, column) pairs, from the engine's
// own description of the layout.
QVector<std::pair<QString, QString>> textColumns(Database& db)
{
    QVector<std::pair<QString, QString>> found;
    // PostgreSQL renders a default of '' as ''::text, which is what the column_default test
    // matches.
    if (db.isPostgres()) {
        for (const Row& c : db.rows(
                 QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = "
                                "current_schema() AND data_type = 'text' AND column_default = '''''::text' "
                                "ORDER BY table_name, column_name")))
            found.push_back({c.text(QStringLiteral("table_name")), c.text(QStringLiteral("column_name"))});
        return found;
    }
    // Leaves out SQLite's own sqlite_ tables; the ESCAPE makes the underscore literal, since LIKE
    // otherwise reads it as any single character.
    const auto tables =
        db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                               "name NOT LIKE 'sqlite~_%' ESCAPE '~' ORDER BY name"));
    for (const Row& t : tables) {
        const QString table = t.text(QStringLiteral("name"));
        for (const Row& c : db.rows(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)))) {
            if (c.text(QStringLiteral("type")).compare(QLatin1String("TEXT"), Qt::CaseInsensitive) != 0 ||
                c.text(QStringLiteral("dflt_value")) != QLatin1String("''"))
                continue;
            found.push_back({table, c.text(QStringLiteral("name"))});
        }
    }
    return found;
}

// Texts are stored as '' rather than NULL: the columns declared with that default say which.
void nullTexts(Database& db, QStringList& problems)
{
    for (const auto& [table, column] : textColumns(db)) {
        const int n =
            db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(quoted(table), quoted(column)))
                .toInt();
        if (n > 0)
            problems
                << QStringLiteral("%1.%2 holds NULL in %3 rows (texts are stored as '')").arg(table, column).arg(n);
    }
}

}  // namespace

QStringList CheckIntegrity(Database& db)
{
    QStringList problems;
    if (!db.isOpen()) return {QStringLiteral("The database is not open.")};
    declaredRelations(db, problems);
    pointers(db, problems);
    nullTexts(db, problems);
    return problems;
}

}  // namespace avola

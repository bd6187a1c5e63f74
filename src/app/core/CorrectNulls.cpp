/*
 * Mends null text columns with one UPDATE per listed table, all inside a single database
 * transaction. Each column is set to its own value, or the bound empty text when it is null.
 */
#include "app/core/CorrectNulls.h"

#include "data/core/Database.h"

namespace avola {

const QVector<NullColumns>& CorrectNullsColumns()
{
    static const QVector<NullColumns> columns = {
        {QStringLiteral("Afstamming"),
         {QStringLiteral("Landduiver"), QStringLiteral("landduivin"), QStringLiteral("Jaarduiver"),
          QStringLiteral("jaarduivin")}},
        {QStringLiteral("Stamtekst"), {QStringLiteral("landcode"), QStringLiteral("Jaar")}},
        {QStringLiteral("Klanten"), {QStringLiteral("Voornaam"), QStringLiteral("Naam")}},
        {QStringLiteral("Duiven"), {QStringLiteral("landcode")}},
        {QStringLiteral("Hok"),
         {QStringLiteral("Afdeling"), QStringLiteral("Verdieping"), QStringLiteral("HokNummer")}},
    };
    return columns;
}

bool CorrectNulls(Database& db)
{
    // A false return from the lambda stops at the first failing table. The whole transaction then
    // leaves every table as it was.
    return db.transaction([&db] {
        for (const NullColumns& table : CorrectNullsColumns()) {
            // Table and column names come from the fixed list above; the empty text is bound.
            QStringList sets;
            Params params;
            for (int i = 0; i < table.columns.size(); ++i) {
                const QString name = QStringLiteral(":empty%1").arg(i);
                // For Stamtekst this builds "UPDATE Stamtekst SET landcode = COALESCE(landcode,
                // :empty0), Jaar = COALESCE(Jaar, :empty1)". There is no WHERE, so every row is
                // rewritten.
                sets << QStringLiteral("%1 = COALESCE(%1, %2)").arg(table.columns[i], name);
                params.push_back({name, QString(QLatin1String(""))});
            }
            const QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table.table, sets.join(QStringLiteral(", ")));
            // A refusal by a relation counts as a failure even when execute reports rows.
            if (db.execute(sql, params) < 0 || db.lastWasRefusedByRelation()) return false;
        }
        return true;
    });
}

}  // namespace avola

/*
 * FindKeyConflicts reads every pigeon once and passes each badge part and transponder code through
 * KeyText. It groups the pigeon keys by badge triple and by non-empty code, and separately lists
 * the clients whose TussenPersoon names no Vertegenwoordiger row; describe renders the result as
 * capped text. ApplyUniqueKeysStep uses that search as a gate: with any conflict it records the
 * description as the error and writes nothing. Otherwise it respells the stored keys, swaps the
 * plain badge index for unique indexes, creates the Klanten soft relations and installs the
 * fixed-row triggers, stopping at the first step that fails.
 */
#include "data/core/KeyConflicts.h"

#include "data/core/Database.h"
#include "data/core/SchemaLayout.h"
#include "data/core/Values.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace avola {

namespace {

QString badgeKey(const QString& land, const QString& jaar, const QString& ring)
{
    // A separator no key can hold keeps BE/2/1 apart from BE2/-/1.
    return land + QChar(0x1F) + jaar + QChar(0x1F) + ring;
}

// Joins the keys in their given order, e.g. {3, 8} gives "3, 8".
QString keyList(const QVector<qint32>& keys)
{
    QStringList l;
    for (qint32 k : keys) l << QString::number(k);
    return l.join(QStringLiteral(", "));
}

// Refuses what would undo a fixed reference row: renumbering it, clearing its Vast flag,
// changing what its Actief flag says, deleting it. (Colour 0, which has no Vast flag, is kept
// by the store and, while race-only pigeons carry it, by their relation.)
bool fixedRowTriggers(Database& db, const QString& table, const QString& key, bool hasActief)
{
    const QString refuse = QStringLiteral("A fixed reference row keeps its key%1.")
                               .arg(hasActief ? QStringLiteral(" and its Actief flag") : QString());
    // For Status this builds UPDATE OF IDStatus, Vast, Actief with the condition OLD.Vast <> 0 AND
    // (NEW.IDStatus <> OLD.IDStatus OR NEW.Vast <> OLD.Vast OR NEW.Actief <> OLD.Actief); only
    // rows that are already fixed are guarded, so marking a plain row Vast is allowed.
    QString changed = QStringLiteral("NEW.%1 <> OLD.%1 OR NEW.Vast <> OLD.Vast").arg(key);
    QString columns = key + QStringLiteral(", Vast");
    if (hasActief) {
        changed += QStringLiteral(" OR NEW.Actief <> OLD.Actief");
        columns += QStringLiteral(", Actief");
    }
    // A fixed row cannot go, as a row still in use cannot: the same refusal ("0 rows deleted").
    // Names from the fixed list below, never from input.
    return CreateRefusalTrigger(db, QStringLiteral("fixed_%1_update").arg(table), table,
                                QStringLiteral("UPDATE OF ") + columns,
                                QStringLiteral("OLD.Vast <> 0 AND (%1)").arg(changed), refuse) &&
           CreateRefusalTrigger(db, QStringLiteral("fixed_%1_delete").arg(table), table, QStringLiteral("DELETE"),
                                QStringLiteral("OLD.Vast <> 0"), RelationRefusalText());
}

// Rewrites badge parts and transponder codes that are not in their stored spelling, and the
// badge text of every pigeon whose text no longer matches its parts.
bool respellKeys(Database& db)
{
    // Rows come in IDDuif order, and each pigeon is compared part by part with its KeyText
    // spelling; only rows that differ in a part, in the code or in the badge text are rewritten.
    const auto rows = db.rows(
        QStringLiteral("SELECT IDDuif, LandCode, Jaar, RingCode, Ringcompleet, ELCode FROM Duiven ORDER BY IDDuif"));
    for (const Row& r : rows) {
        const QString land = KeyText(r.text(QStringLiteral("LandCode")));
        const QString jaar = KeyText(r.text(QStringLiteral("Jaar")));
        const QString ring = KeyText(r.text(QStringLiteral("RingCode")));
        const QString code = KeyText(r.text(QStringLiteral("ELCode")));
        // The badge text joins the parts with a dash after the year: land BE, jaar 23 and ring
        // 1234567 give BE23-1234567.
        const QString compleet = land + jaar + QLatin1Char('-') + ring;
        if (land == r.value(QStringLiteral("LandCode")).toString() &&
            jaar == r.value(QStringLiteral("Jaar")).toString() &&
            ring == r.value(QStringLiteral("RingCode")).toString() &&
            code == r.value(QStringLiteral("ELCode")).toString() &&
            compleet == r.value(QStringLiteral("Ringcompleet")).toString())
            continue;
        // Any update that does not report exactly one changed row stops the pass and returns
        // false.
        if (db.execute(QStringLiteral("UPDATE Duiven SET LandCode = :land, Jaar = :jaar, RingCode = :ring, "
                                      "Ringcompleet = :compleet, ELCode = :code WHERE IDDuif = :id"),
                       {{QStringLiteral(":land"), land},
                        {QStringLiteral(":jaar"), jaar},
                        {QStringLiteral(":ring"), ring},
                        {QStringLiteral(":compleet"), compleet},
                        {QStringLiteral(":code"), code},
                        {QStringLiteral(":id"), r.value(QStringLiteral("IDDuif"))}}) != 1)
            return false;
    }
    return true;
}

}  // namespace

QString KeyConflicts::describe(int lines) const
{
    QStringList out;
    for (const Badge& b : badges)
        out << QStringLiteral("Badge %1%2-%3 is carried by the pigeons %4.")
                   .arg(b.land, b.jaar, b.ring, keyList(b.pigeons));
    for (const Transponder& t : transponders)
        out << QStringLiteral("Transponder code %1 is carried by the pigeons %2.").arg(t.code, keyList(t.pigeons));
    for (const Representative& r : representatives)
        out << QStringLiteral("Client %1 names representative %2, who is not in the list of representatives.")
                   .arg(r.client)
                   .arg(r.missing);
    // With more conflicts than lines, keeps the first ones in the order badges, transponders,
    // representatives and adds a count: 15 conflicts at the default 12 give 12 lines and "... and
    // 3 more."
    if (out.size() > lines) {
        const qsizetype more = out.size() - lines;
        out = out.mid(0, lines);
        out << QStringLiteral("... and %1 more.").arg(more);
    }
    return out.join(QLatin1Char('\n'));
}

KeyConflicts FindKeyConflicts(Database& db)
{
    KeyConflicts found;
    // The hashes group the ids, and the order lists keep first-seen order, which the unordered
    // QHash does not, so conflicts come out by their lowest IDDuif.
    QHash<QString, QVector<qint32>> byBadge, byCode;
    QHash<QString, KeyConflicts::Badge> badgeOf;
    QStringList badgeOrder, codeOrder;
    auto q = db.select(QStringLiteral("SELECT IDDuif, LandCode, Jaar, RingCode, ELCode FROM Duiven ORDER BY IDDuif"));
    // A failed select leaves q empty and the loop never runs, so no badge or transponder conflict
    // is reported.
    while (q && q->next()) {
        const qint32 id = q->value(0).toInt();
        const QString land = KeyText(q->value(1).toString()), jaar = KeyText(q->value(2).toString()),
                      ring = KeyText(q->value(3).toString()), code = KeyText(q->value(4).toString());
        const QString key = badgeKey(land, jaar, ring);
        if (!byBadge.contains(key)) {
            badgeOrder << key;
            badgeOf.insert(key, {land, jaar, ring, {}});
        }
        byBadge[key].push_back(id);
        // Pigeons without a code are not grouped, which matches the unique index that skips empty
        // codes.
        if (!code.isEmpty()) {
            if (!byCode.contains(code)) codeOrder << code;
            byCode[code].push_back(id);
        }
    }
    for (const QString& key : badgeOrder)
        if (byBadge[key].size() > 1) {
            KeyConflicts::Badge b = badgeOf[key];
            b.pigeons = byBadge[key];
            found.badges.push_back(b);
        }
    for (const QString& code : codeOrder)
        if (byCode[code].size() > 1) found.transponders.push_back({code, byCode[code]});
    // The same test as for soft relations: 0 means no representative, and any other value must
    // match an IDVT.
    for (const Row& r : db.rows(QStringLiteral("SELECT k.IDklant, k.TussenPersoon FROM Klanten k WHERE "
                                               "k.TussenPersoon <> 0 AND NOT EXISTS (SELECT 1 FROM Vertegenwoordiger v "
                                               "WHERE v.IDVT = k.TussenPersoon) ORDER BY k.IDklant")))
        found.representatives.push_back(
            {qint32(r.integer(QStringLiteral("IDklant"))), qint32(r.integer(QStringLiteral("TussenPersoon")))});
    return found;
}

bool ApplyUniqueKeysStep(Database& db)
{
    const KeyConflicts conflicts = FindKeyConflicts(db);
    // The search runs before any write; a refusal stores the capped description through
    // setLastError.
    if (!conflicts.empty()) {
        db.setLastError(QStringLiteral("The database holds keys twice or points at missing rows; nothing was "
                                       "changed. Put these right first:\n") +
                        conflicts.describe());
        return false;
    }
    // Respelling must come before the unique indexes. Rows that differ only in spelling share
    // their KeyText values, which the search above has already found unique, so after respelling
    // the index sees those same values.
    if (!respellKeys(db)) return false;
    if (!(db.exec(QStringLiteral("DROP INDEX ixDuivenBadge")) &&
          db.exec(QStringLiteral("CREATE UNIQUE INDEX uxDuivenBadge ON Duiven (LandCode, Jaar, RingCode)")) &&
          db.exec(QStringLiteral("CREATE UNIQUE INDEX uxDuivenELCode ON Duiven (ELCode) WHERE ELCode <> ''"))))
        return false;
    // Only the Klanten entries of SoftRelations are created in this step.
    for (const SoftRelation& r : SoftRelations())
        if (r.table == QLatin1String("Klanten") && !CreateSoftRelation(db, r)) return false;
    return fixedRowTriggers(db, QStringLiteral("Status"), QStringLiteral("IDStatus"), true) &&
           fixedRowTriggers(db, QStringLiteral("Regio"), QStringLiteral("IDRegio"), false) &&
           fixedRowTriggers(db, QStringLiteral("Kategorie"), QStringLiteral("IDKategorie"), false) &&
           fixedRowTriggers(db, QStringLiteral("LosplaatsCodering"), QStringLiteral("IDCode"), false);
}

}  // namespace avola

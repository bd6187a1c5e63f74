/*
 * Stores ancestry in the database: the Afstamming rows hold ancestor pairs, and the fifteen
 * pointer columns of Duiven point at them. Pairs are matched on their six trimmed texts, or added
 * with the next key inside one transaction. StorePedigree turns the editor's slots into pointers.
 * DerivePedigree walks BuildOrder and asks FindParentsPair for each ancestor's parents, which
 * looks in the register and then in other pigeons' pointers. The SQL for the pointer search and
 * for the full pedigree read is built once from PointerColumn and then kept.
 */
#include "pedigree/core/AncestryStore.h"

#include "data/core/Numbering.h"

#include <QStringList>

namespace avola {

namespace {

// Both sides are indexed alike, 0 country, 1 year, 2 ring, so a pointer to either array picks a
// side's three columns.
const QString kMaleColumns[3] = {QStringLiteral("LandDuiver"), QStringLiteral("JaarDuiver"), QStringLiteral("Duiver")};
const QString kFemaleColumns[3] = {QStringLiteral("LandDuivin"), QStringLiteral("JaarDuivin"),
                                   QStringLiteral("Duivin")};

Params pairParams(const Badge& male, const Badge& female)
{
    // Both badges go through Stored, so a blank side binds three empty texts and matches a pair
    // stored with a blank side.
    const Badge m = Stored(male), f = Stored(female);
    return {{QStringLiteral(":ml"), m.land}, {QStringLiteral(":mj"), m.jaar}, {QStringLiteral(":mr"), m.ring},
            {QStringLiteral(":fl"), f.land}, {QStringLiteral(":fj"), f.jaar}, {QStringLiteral(":fr"), f.ring}};
}

// The fifteen pointer columns, comma separated, optionally qualified.
QString pointerList(const QString& qualifier = QString())
{
    QStringList columns;
    // With a qualifier such as "d." each column is prefixed: "d.IDOuders, d.IDGraad21, ...".
    for (int i = 0; i < kPairCount; ++i) columns << qualifier + PointerColumn(i);
    return columns.join(QStringLiteral(", "));
}

PedigreePointers pointersOf(const Row& r)
{
    PedigreePointers p{};
    // Entries follow pair order, so p[i] is the pointer of PointerColumn(i).
    for (int i = 0; i < kPairCount; ++i) p[size_t(i)] = qint32(r.integer(PointerColumn(i)));
    return p;
}

// The pigeons pointing at a pair from any of their fifteen pointers, by key. Each pointer
// column has its own index, so the fifteen conditions are fifteen index look-ups.
const QString& pigeonsPointingAtSql()
{
    static const QString sql = [] {
        QStringList conditions;
        // Each pointer gets its own placeholder, :x0 to :x14, so the caller binds the same pair
        // key fifteen times. The selected columns are IDDuif and then the pointers in pair order,
        // so value(1 + i) is pointer i.
        for (int i = 0; i < kPairCount; ++i) conditions << PointerColumn(i) + QStringLiteral(" = :x%1").arg(i);
        return QStringLiteral("SELECT IDDuif, ") + pointerList() + QStringLiteral(" FROM Duiven WHERE ") +
               conditions.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY IDDuif");
    }();
    return sql;
}

// The whole pedigree in one read: the pigeon's row joined to the pair of each pointer, every
// ancestor's three texts named by its position code ("11_1", "11_1L", "11_1J").
const QString& pedigreeSql()
{
    static const QString sql = [] {
        QStringList columns, joins;
        for (int i = 0; i < kPairCount; ++i) {
            columns << QStringLiteral("d.") + PointerColumn(i);
            // Each join has its own alias, p11, p21 ... p48, so the same table joins fifteen
            // times.
            const QString alias = QStringLiteral("p%1").arg(PairCode(i));
            for (int member = 1; member <= 2; ++member) {
                const QString code = QStringLiteral("%1_%2").arg(PairCode(i)).arg(member);
                const QString* c = member == 1 ? kMaleColumns : kFemaleColumns;
                // Example for pair 0, male side: p11.LandDuiver AS "11_1L", p11.JaarDuiver AS
                // "11_1J", p11.Duiver AS "11_1".
                columns << QStringLiteral("%1.%2 AS \"%3L\"").arg(alias, c[0], code)
                        << QStringLiteral("%1.%2 AS \"%3J\"").arg(alias, c[1], code)
                        << QStringLiteral("%1.%2 AS \"%3\"").arg(alias, c[2], code);
            }
            // LEFT JOIN keeps the pigeon's row when a pointer is 0 or finds no pair.
            joins << QStringLiteral(" LEFT JOIN Afstamming %1 ON %1.IDAfstamming = d.%2").arg(alias, PointerColumn(i));
        }
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM Duiven d") +
               joins.join(QString()) + QStringLiteral(" WHERE d.IDDuif = :id");
    }();
    return sql;
}

// Whether a pair may stand as parents in the owner's pedigree: not when it holds the owner.
bool acceptable(Database& db, qint32 candidate, const PedigreeOwner& owner)
{
    // A key of 0 or less means no parents are known, so it is never accepted and the search goes
    // on.
    if (candidate <= 0) return false;
    // With no badge, the owner can stand in no pair.
    if (IsBlank(owner.badge)) return true;
    const auto pair = LoadPair(db, candidate);
    // A key whose pair row is missing is accepted, since no pair holds the owner.
    return !pair || (!SameAncestor(pair->male, owner.badge) && !SameAncestor(pair->female, owner.badge));
}

}  // namespace

qint32 FindPair(Database& db, const Badge& male, const Badge& female)
{
    // The six texts must match the stored forms exactly. ORDER BY with LIMIT 1 takes the lowest
    // key when the same couple has several rows.
    const QVariant id = db.scalar(QStringLiteral("SELECT IDAfstamming FROM Afstamming WHERE LandDuiver = :ml AND "
                                                 "JaarDuiver = :mj AND Duiver = :mr AND LandDuivin = :fl AND "
                                                 "JaarDuivin = :fj AND Duivin = :fr ORDER BY IDAfstamming LIMIT 1"),
                                  pairParams(male, female));
    // No row gives an invalid QVariant and so 0.
    return id.isValid() ? qint32(id.toLongLong()) : 0;
}

qint32 FindOrAddPair(Database& db, const Badge& male, const Badge& female)
{
    qint32 id = 0;
    // The look-up and the new row are one change: no second row for the same couple between them.
    db.transaction([&] {
        id = FindPair(db, male, female);
        // An existing pair is reused and nothing is written.
        if (id > 0) return true;
        const qint32 next = NextIDAfstamming(db);
        // A key of 0 or less from the numbering is taken as failure. Returning false leaves id at
        // 0.
        if (next <= 0) return false;
        Params values = pairParams(male, female);
        values.push_back({QStringLiteral(":id"), next});
        if (!db.exec(QStringLiteral("INSERT INTO Afstamming (IDAfstamming, LandDuiver, JaarDuiver, Duiver, LandDuivin, "
                                    "JaarDuivin, Duivin) VALUES (:id, :ml, :mj, :mr, :fl, :fj, :fr)"),
                     values))
            return false;
        id = next;
        return true;
    });
    return id;
}

std::optional<AncestorPair> LoadPair(Database& db, qint32 idAfstamming)
{
    // Keys of 0 or less name no pair, so no query is run.
    if (idAfstamming <= 0) return std::nullopt;
    const auto r =
        db.first(QStringLiteral("SELECT IDAfstamming, LandDuiver, JaarDuiver, Duiver, LandDuivin, JaarDuivin, "
                                "Duivin FROM Afstamming WHERE IDAfstamming = :id"),
                 {{QStringLiteral(":id"), idAfstamming}});
    if (!r) return std::nullopt;
    AncestorPair p;
    p.id = idAfstamming;
    // Texts are returned as stored, without trimming them again.
    p.male = {r->text(kMaleColumns[0]), r->text(kMaleColumns[1]), r->text(kMaleColumns[2])};
    p.female = {r->text(kFemaleColumns[0]), r->text(kFemaleColumns[1]), r->text(kFemaleColumns[2])};
    return p;
}

PedigreeOwner OwnerOf(Database& db, qint32 idDuif)
{
    // When the pigeon has no row, the owner keeps only its key, and the default badge counts as
    // blank.
    PedigreeOwner owner{idDuif, {}};
    const auto r = db.first(QStringLiteral("SELECT LandCode, Jaar, RingCode FROM Duiven WHERE IDDuif = :id"),
                            {{QStringLiteral(":id"), idDuif}});
    if (r)
        owner.badge = {r->text(QStringLiteral("LandCode")), r->text(QStringLiteral("Jaar")),
                       r->text(QStringLiteral("RingCode"))};
    return owner;
}

qint32 FindParentsPair(Database& db, const Badge& ancestor, bool isMale, const PedigreeOwner& owner)
{
    // A blank ancestor is nobody: the pairs with a blank side would give any parents at all.
    if (IsBlank(ancestor)) return 0;
    // The trimmed texts are the form that rows are stored in.
    const Badge a = Stored(ancestor);
    const Params badge = {
        {QStringLiteral(":l"), a.land}, {QStringLiteral(":j"), a.jaar}, {QStringLiteral(":r"), a.ring}};

    // 1. The ancestor's own recorded parents take precedence over what other pedigrees say.
    const auto registered = db.first(QStringLiteral("SELECT IDDuif, IDOuders FROM Duiven WHERE LandCode = :l AND "
                                                    "Jaar = :j AND RingCode = :r AND IDDuif <> :self ORDER BY IDDuif"),
                                     badge + Params{{QStringLiteral(":self"), owner.IDDuif}});
    // Only the first registered match (lowest IDDuif, owner excluded) is asked. If its IDOuders is
    // unacceptable, the search goes on with step 2.
    if (registered) {
        const qint32 parents = qint32(registered->integer(QStringLiteral("IDOuders")));
        if (acceptable(db, parents, owner)) return parents;
    }

    // 2. The pairs in which the ancestor stands on its own side.
    const QString* side = isMale ? kMaleColumns : kFemaleColumns;
    // The side's columns fill %1-%3. For a male: LandDuiver = :l AND JaarDuiver = :j AND Duiver =
    // :r.
    const QVector<Row> pairs = db.rows(QStringLiteral("SELECT IDAfstamming FROM Afstamming WHERE %1 = :l AND %2 = :j "
                                                      "AND %3 = :r ORDER BY IDAfstamming")
                                           .arg(side[0], side[1], side[2]),
                                       badge);
    for (const Row& pair : pairs) {
        const qint32 x = qint32(pair.integer(QStringLiteral("IDAfstamming")));
        Params pointingAt;
        for (int i = 0; i < kPairCount; ++i) pointingAt.push_back({QStringLiteral(":x%1").arg(i), x});
        // 3. Every other pigeon that has the pair somewhere in its pedigree.
        auto q = db.select(pigeonsPointingAtSql(), pointingAt);
        // A failed query ends the whole search with 0, even when more pairs are left.
        if (!q) return 0;
        while (q->next()) {
            if (q->value(0).toInt() == owner.IDDuif) continue;
            // 4. Where the pair stands decides which pointer holds the ancestor's parents: the
            // pair of pointer i (generations 1 to 3) holds slots 2i and 2i+1, whose parents are
            // the pairs of pointers 2i+1 and 2i+2. A pair met only in generation 4 tells nothing.
            for (int i = 0; i < 7; ++i) {
                // Example: the pair found at pointer 2 (IDGraad22) holds slots 4 and 5. A male
                // ancestor's parents are then pointer 5, a female's pointer 6. Only pointers 0-6
                // are tried, since pointers 7-14 have no parent pointers.
                if (q->value(1 + i).toInt() != x) continue;
                const qint32 candidate = q->value(1 + (isMale ? 2 * i + 1 : 2 * i + 2)).toInt();
                // 5. A candidate of 0 (or one that would make the pigeon its own ancestor) lets
                // the search go on with the next pigeon.
                if (acceptable(db, candidate, owner)) return candidate;
                // Only the first pointer holding the pair is tried in each pigeon; the search then
                // moves to the next pigeon.
                break;
            }
        }
    }
    return 0;
}

std::optional<PedigreePointers> ReadPedigreePointers(Database& db, qint32 idDuif)
{
    // The column order is pair order, which pointersOf reads by name.
    const auto r =
        db.first(QStringLiteral("SELECT ") + pointerList() + QStringLiteral(" FROM Duiven WHERE IDDuif = :id"),
                 {{QStringLiteral(":id"), idDuif}});
    if (!r) return std::nullopt;
    return pointersOf(*r);
}

std::optional<StoredPedigree> ReadPedigree(Database& db, qint32 idDuif)
{
    const auto r = db.first(pedigreeSql(), {{QStringLiteral(":id"), idDuif}});
    if (!r) return std::nullopt;
    StoredPedigree p;
    p.pointers = pointersOf(*r);
    for (int s = 0; s < kSlotCount; ++s) {
        // Example: slot 3 has code "21_2" and reads the columns "21_2L", "21_2J" and "21_2".
        const QString code = SlotInfo(s).positionCode;
        p.ancestors[size_t(s)] = {r->text(code + QLatin1Char('L')), r->text(code + QLatin1Char('J')), r->text(code)};
    }
    return p;
}

std::optional<PedigreeHeader> LoadPedigreeHeader(Database& db, qint32 idDuif)
{
    // LEFT JOINs keep the pigeon when it has no sex, colour or status.
    const auto r = db.first(
        QStringLiteral("SELECT Duiven.IDDuif, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Duiven.StamboomTekst, "
                       "Duiven.Geopend, Geslacht.Geslacht, Kleur.Kleur, Status.Status FROM ((Duiven LEFT JOIN Geslacht "
                       "ON Duiven.IDGeslacht = Geslacht.IDGeslacht) LEFT JOIN Kleur ON Duiven.IDKleur = Kleur.IDkleur) "
                       "LEFT JOIN Status ON Duiven.IDStatus = Status.IDStatus WHERE Duiven.IDDuif = :id"),
        {{QStringLiteral(":id"), idDuif}});
    if (!r) return std::nullopt;
    PedigreeHeader h;
    h.IDDuif = idDuif;
    h.badge = {r->text(QStringLiteral("LandCode")), r->text(QStringLiteral("Jaar")),
               r->text(QStringLiteral("RingCode"))};
    h.sex = r->text(QStringLiteral("Geslacht"));
    h.colour = r->text(QStringLiteral("Kleur"));
    h.status = r->text(QStringLiteral("Status"));
    h.StamboomTekst = r->text(QStringLiteral("StamboomTekst"));
    // A NULL Geopend counts as set, as does a yes.
    h.Geopend = r->isNull(QStringLiteral("Geopend")) || r->yes(QStringLiteral("Geopend"));
    return h;
}

bool WritePedigreePointers(Database& db, qint32 idDuif, const PedigreePointers& pointers)
{
    QStringList sets;
    Params values;
    // Builds "IDOuders = :p0, IDGraad21 = :p1, ..." with one value for each pointer.
    for (int i = 0; i < kPairCount; ++i) {
        sets << PointerColumn(i) + QStringLiteral(" = :p%1").arg(i);
        values.push_back({QStringLiteral(":p%1").arg(i), pointers[size_t(i)]});
    }
    values.push_back({QStringLiteral(":id"), idDuif});
    // Succeeds only when exactly one row is reported as updated.
    return db.execute(QStringLiteral("UPDATE Duiven SET ") + sets.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE IDDuif = :id"),
                      values) == 1;
}

StoreResult StorePedigree(Database& db, qint32 idDuif, const PedigreeSlotBadges& ancestors,
                          const std::array<bool, kSlotCount>& changed, int* offendingSlot)
{
    // Any false return that does not set a result reports Failed.
    StoreResult result = StoreResult::Failed;
    db.transaction([&] {
        // Pointers are read inside the transaction, so pairs left unchanged keep their current
        // values.
        auto pointers = ReadPedigreePointers(db, idDuif);
        if (!pointers) {
            result = StoreResult::NoPigeon;
            return false;
        }
        const PedigreeOwner owner = OwnerOf(db, idDuif);
        for (int i = 0; i < kPairCount; ++i) {
            const int m = 2 * i, f = 2 * i + 1;
            // Pairs with neither slot changed are skipped: they are not checked for the owner's
            // badge and are not rewritten.
            if (!changed[size_t(m)] && !changed[size_t(f)]) continue;
            // Both slots of a changed pair are checked, even when only one of them changed.
            for (int s : {m, f})
                if (SameAncestor(ancestors[size_t(s)], owner.badge)) {
                    if (offendingSlot) *offendingSlot = s;
                    result = StoreResult::OwnAncestor;
                    return false;
                }
            // Two blank slots clear the pointer. A pair with only one blank side is still stored,
            // with empty texts on that side.
            if (IsBlank(ancestors[size_t(m)]) && IsBlank(ancestors[size_t(f)])) {
                (*pointers)[size_t(i)] = 0;
                continue;
            }
            const qint32 pair = FindOrAddPair(db, ancestors[size_t(m)], ancestors[size_t(f)]);
            // Returning false rolls back every pair added so far, and the result stays Failed.
            if (pair <= 0) return false;
            (*pointers)[size_t(i)] = pair;
        }
        // All fifteen pointers are written in a single update, the changed and the kept ones
        // together.
        if (!WritePedigreePointers(db, idDuif, *pointers)) return false;
        result = StoreResult::Stored;
        return true;
    });
    return result;
}

std::optional<PedigreePointers> DerivePedigree(Database& db, const Badge& sire, const Badge& dam,
                                               const PedigreeOwner& newPigeon)
{
    // Checked before the transaction, so nothing is added for such a couple.
    if (SameAncestor(sire, newPigeon.badge) || SameAncestor(dam, newPigeon.badge)) {
        db.setLastError(QStringLiteral("A pigeon cannot be bred from itself: the couple holds its own badge."));
        return std::nullopt;
    }
    PedigreePointers p{};
    const bool ok = db.transaction([&] {
        p[0] = FindOrAddPair(db, sire, dam);
        if (p[0] <= 0) return false;
        // Father's side before mother's, each ancestor's own parents before the next one's.
        for (int slot : BuildOrder()) {
            const SlotPosition at = SlotInfo(slot);
            const auto pair = LoadPair(db, p[size_t(at.pairIndex)]);
            // A pointer of 0 loads no pair, so its parent pointer stays 0, and so does every
            // pointer above it.
            if (!pair) continue;  // a pair not found: nothing above it
            p[size_t(at.parentPairIndex)] =
                FindParentsPair(db, at.isMale() ? pair->male : pair->female, at.isMale(), newPigeon);
        }
        return true;
    });
    // A failed transaction returns nothing, not partial pointers.
    if (!ok) return std::nullopt;
    return p;
}

bool StoreBottomText(Database& db, qint32 idDuif, const QString& text)
{
    // A null text is written as an empty text instead of NULL.
    return db.execute(QStringLiteral("UPDATE Duiven SET StamboomTekst = :t WHERE IDDuif = :id"),
                      {{QStringLiteral(":t"), text.isNull() ? QString(QLatin1String("")) : text},
                       {QStringLiteral(":id"), idDuif}}) == 1;
}

}  // namespace avola

/*
 * Describes each of the five reference lists in one table and gives ReferenceStore the statements
 * that read, write and delete their rows. selectColumns and fromRow are shared by rows and load.
 * save does all its work inside one Database transaction: it updates the row when its key exists,
 * and otherwise inserts it under a key from NextID, so the key and the insert form one change.
 * save consults isFixed to keep Actief on fixed rows.
 */
#include "data/core/ReferenceLists.h"

#include "data/core/Database.h"
#include "data/core/Numbering.h"
#include "data/core/Values.h"

namespace avola {

namespace {

// One description per ReferenceList, found by ReferenceListOf, with fields in ReferenceListInfo's
// order. For example, Status has the abbreviation stem StatusKort, name length 40, abbreviation
// length 1, and both Actief and Vast, while Colour has no abbreviation, no Actief and no Vast.
const ReferenceListInfo kLists[] = {
    {ReferenceList::Colour, QStringLiteral("Kleur"), QStringLiteral("IDkleur"), QStringLiteral("Kleur"), QString(), 40,
     0, false, false},
    {ReferenceList::Status, QStringLiteral("Status"), QStringLiteral("IDStatus"), QStringLiteral("Status"),
     QStringLiteral("StatusKort"), 40, 1, true, true},
    {ReferenceList::Region, QStringLiteral("Regio"), QStringLiteral("IDRegio"), QStringLiteral("Regio"),
     QStringLiteral("RegioKort"), 50, 2, false, true},
    {ReferenceList::DistanceCode, QStringLiteral("LosplaatsCodering"), QStringLiteral("IDCode"),
     QStringLiteral("Coding"), QString(), 20, 0, false, true},
    {ReferenceList::Category, QStringLiteral("Kategorie"), QStringLiteral("IDKategorie"), QStringLiteral("Kategorie"),
     QStringLiteral("Lettercode"), 50, 2, false, true},
};

// Picks the table whose next key a new row of the list takes; Category, and any value outside the
// cases, gets Kategorie.
NumberedTable numbering(ReferenceList list)
{
    switch (list) {
        case ReferenceList::Colour:
            return NumberedTable::Kleur;
        case ReferenceList::Status:
            return NumberedTable::Status;
        case ReferenceList::Region:
            return NumberedTable::Regio;
        case ReferenceList::DistanceCode:
            return NumberedTable::LosplaatsCodering;
        case ReferenceList::Category:
            break;
    }
    return NumberedTable::Kategorie;
}

int yesNo(bool b)
{
    // Yes/no columns store -1 for yes and 0 for no.
    return b ? -1 : 0;
}

}  // namespace

QString ReferenceLanguageCode(int language)
{
    static const char* const codes[kReferenceLanguages] = {"EN", "NL", "FR", "D"};
    // An index outside 0..3 falls back to English, so ReferenceLanguageCode(5) gives "EN".
    return QLatin1String(codes[language >= 0 && language < kReferenceLanguages ? language : 0]);
}

const ReferenceListInfo& ReferenceListOf(ReferenceList list)
{
    for (const ReferenceListInfo& i : kLists)
        if (i.list == list) return i;
    return kLists[0];  // unreachable: every list has its row
}

const QVector<ReferenceList>& ReferenceListsShown()
{
    static const QVector<ReferenceList> shown = {ReferenceList::Colour, ReferenceList::Status, ReferenceList::Region,
                                                 ReferenceList::DistanceCode, ReferenceList::Category};
    return shown;
}

ReferenceStore::ReferenceStore(Database& db, ReferenceList list) : m_db(db), m_info(ReferenceListOf(list))
{
}

QString ReferenceStore::selectColumns() const
{
    // Table and column names come from the fixed descriptions above, never from input.
    QStringList columns{m_info.keyColumn};
    // For statuses this gives 11 columns: IDStatus, StatusEN to StatusD, StatusKortEN to
    // StatusKortD, Actief and Vast. Colours give only IDkleur and KleurEN to KleurD.
    for (int i = 0; i < kReferenceLanguages; ++i) columns << m_info.nameColumn(i);
    if (m_info.hasBrief())
        for (int i = 0; i < kReferenceLanguages; ++i) columns << m_info.briefColumn(i);
    if (m_info.hasActief) columns << QStringLiteral("Actief");
    if (m_info.hasVast) columns << QStringLiteral("Vast");
    return columns.join(QStringLiteral(", "));
}

ReferenceRow ReferenceStore::fromRow(const Row& r) const
{
    ReferenceRow row;
    row.key = int(r.integer(m_info.keyColumn));
    for (int i = 0; i < kReferenceLanguages; ++i) {
        row.names[i] = r.text(m_info.nameColumn(i));
        if (m_info.hasBrief()) row.briefs[i] = r.text(m_info.briefColumn(i));
    }
    // A list without the flag reads it as false, so fromRow never asks for a column that
    // selectColumns did not select.
    row.actief = m_info.hasActief && r.yes(QStringLiteral("Actief"));
    row.vast = m_info.hasVast && r.yes(QStringLiteral("Vast"));
    return row;
}

QVector<ReferenceRow> ReferenceStore::rows()
{
    QVector<ReferenceRow> result;
    const auto found =
        m_db.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(selectColumns(), m_info.table, m_info.keyColumn));
    result.reserve(found.size());
    for (const Row& r : found) result.push_back(fromRow(r));
    return result;
}

std::optional<ReferenceRow> ReferenceStore::load(int key)
{
    const auto r = m_db.first(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :key").arg(selectColumns(), m_info.table, m_info.keyColumn),
        {{QStringLiteral(":key"), key}});
    if (!r) return std::nullopt;
    return fromRow(*r);
}

int ReferenceStore::save(const ReferenceRow& row)
{
    int saved = 0;
    const bool ok = m_db.transaction([&] {
        Params p;
        QStringList columns;
        // columns, p and later placeholders are filled in step, one entry per language and field;
        // removing Actief below relies on their indexes matching.
        for (int i = 0; i < kReferenceLanguages; ++i) {
            columns << m_info.nameColumn(i);
            p.push_back({QStringLiteral(":n%1").arg(i), NullToText(row.names.value(i))});
        }
        if (m_info.hasBrief())
            for (int i = 0; i < kReferenceLanguages; ++i) {
                columns << m_info.briefColumn(i);
                p.push_back({QStringLiteral(":b%1").arg(i), NullToText(row.briefs.value(i))});
            }
        if (m_info.hasActief) {
            columns << QStringLiteral("Actief");
            p.push_back({QStringLiteral(":actief"), yesNo(row.actief)});
        }
        QStringList placeholders;
        for (const auto& [name, value] : p) placeholders << name;

        // Key 0 never counts as existing, so saving with key 0 always inserts. A nonzero key with
        // no row is also inserted, under a fresh key rather than row.key.
        const bool exists =
            row.key != 0 &&
            m_db.first(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :key").arg(m_info.keyColumn, m_info.table),
                       {{QStringLiteral(":key"), row.key}})
                .has_value();
        // A fixed row keeps its key and its Actief flag: the register relies on them (status 1
        // is what "active" means for every pigeon); only its texts are the centre's to edit.
        if (exists && m_info.hasActief && isFixed(row.key)) {
            // Actief is added last, so for a status its index is 8 (four names, four
            // abbreviations). Removing that index from all three lists keeps them aligned, and a
            // fixed status 1 is updated with only its eight text columns.
            const qsizetype at = columns.indexOf(QStringLiteral("Actief"));
            columns.removeAt(at);
            placeholders.removeAt(at);
            p.removeAt(at);
        }
        if (exists) {
            QStringList sets;
            for (int i = 0; i < columns.size(); ++i) sets << columns[i] + QStringLiteral(" = ") + placeholders[i];
            // :key is added after placeholders were listed, so it binds only the WHERE clause and
            // never becomes a SET column.
            p.push_back({QStringLiteral(":key"), row.key});
            // A negative count means the statement failed; returning false leaves ok false, and
            // save then returns 0.
            if (m_db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :key")
                                 .arg(m_info.table, sets.join(QStringLiteral(", ")), m_info.keyColumn),
                             p) < 0)
                return false;
            saved = row.key;
            return true;
        }
        const int key = NextID(m_db, numbering(m_info.list));
        // NextID gives 0 when the table cannot be read, so the insert stops rather than writing a
        // row under key 0.
        if (key <= 0) return false;
        // A new row's display columns stay empty until the language copy fills them; they are
        // written as '' so that nothing reads a null meanwhile.
        QStringList display{m_info.nameStem};
        if (m_info.hasBrief()) display << m_info.briefStem;
        for (const QString& d : display) {
            columns << d;
            placeholders << QStringLiteral("''");
        }
        // A new row always starts with Vast 0, and an update never writes Vast.
        if (m_info.hasVast) {
            columns << QStringLiteral("Vast");
            placeholders << QStringLiteral("0");
        }
        // For a region the result is IDRegio, RegioEN..RegioD, RegioKortEN..RegioKortD, Regio,
        // RegioKort, Vast against :key, :n0..:n3, :b0..:b3, '', '', 0.
        columns.prepend(m_info.keyColumn);
        placeholders.prepend(QStringLiteral(":key"));
        p.push_back({QStringLiteral(":key"), key});
        if (!m_db.exec(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(m_info.table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                p))
            return false;
        saved = key;
        return true;
    });
    // saved is set only on success, so any failed step returns 0.
    return ok ? saved : 0;
}

RemoveResult ReferenceStore::remove(int key)
{
    const int n = m_db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :key").arg(m_info.table, m_info.keyColumn),
                               {{QStringLiteral(":key"), key}});
    if (n < 0) return RemoveResult::Failed;
    return n == 0 ? RemoveResult::InUse : RemoveResult::Removed;
}

bool ReferenceStore::isFixed(int key)
{
    // Colour is the only list without a Vast column, and for it only key 0 counts as fixed. A key
    // with no row is not fixed.
    if (!m_info.hasVast) return m_info.list == ReferenceList::Colour && key == 0;
    const auto r = m_db.first(QStringLiteral("SELECT Vast FROM %1 WHERE %2 = :key").arg(m_info.table, m_info.keyColumn),
                              {{QStringLiteral(":key"), key}});
    return r && r->yes(QStringLiteral("Vast"));
}

}  // namespace avola

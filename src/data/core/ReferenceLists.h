// The five reference lists the centre maintains itself (colours, statuses, regions, distance
// codes and categories) and their store. Each row holds its name, and for statuses, regions and
// categories an abbreviation, in English, Dutch, French and German; the editors write only those
// language columns, and CopyLanguageColumns (LanguageCopy.h) fills the display columns the rest
// of the program reads.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace avola {

class Database;
class Row;

enum class ReferenceList { Colour, Status, Region, DistanceCode, Category };

// The languages of the name columns, in the order of Taal: 0 EN, 1 NL, 2 FR, 3 D.
inline constexpr int kReferenceLanguages = 4;
// The suffix of language i ("EN", "NL", "FR", "D").
QString ReferenceLanguageCode(int language);

// What the store and the screens know of one list.
struct ReferenceListInfo {
    ReferenceList list;
    QString table;      // "Kleur"
    QString keyColumn;  // "IDkleur"
    QString nameStem;   // language columns: stem + code ("KleurEN" ...)
    QString briefStem;  // the abbreviation's stem; empty when the list has none
    int nameLength;     // longest name an editor accepts
    int briefLength;    // longest abbreviation
    bool hasActief;     // statuses: pigeons with this status count as active
    bool hasVast;       // rows can be marked fixed: never deleted
    bool hasBrief() const { return !briefStem.isEmpty(); }
    QString nameColumn(int language) const { return nameStem + ReferenceLanguageCode(language); }
    QString briefColumn(int language) const { return briefStem + ReferenceLanguageCode(language); }
};

const ReferenceListInfo& ReferenceListOf(ReferenceList list);
// The five lists in the order of their keys on the user parameters screen (F5-F9).
const QVector<ReferenceList>& ReferenceListsShown();

struct ReferenceRow {
    int key = 0;
    QStringList names = QStringList(kReferenceLanguages, QString());   // index = language (Taal)
    QStringList briefs = QStringList(kReferenceLanguages, QString());  // empty texts without abbreviations
    bool actief = false;
    bool vast = false;
};

enum class RemoveResult {
    Removed,
    InUse,   // a declared relation refused it: pigeons, races or release locations still refer to it
    Failed,  // the database failed otherwise (db.lastError())
};

class ReferenceStore {
public:
    ReferenceStore(Database& db, ReferenceList list);

    const ReferenceListInfo& info() const { return m_info; }

    // Every row in key order; texts that hold nothing read as empty.
    QVector<ReferenceRow> rows();
    std::optional<ReferenceRow> load(int key);
    // Writes the language columns (and Actief, except on a fixed row, which keeps its flag) of
    // the row with row.key; when the key is 0 or no
    // such row exists, adds a row with the next key of the table, taken in the same
    // transaction. Returns the key written, or 0 when the database failed (db.lastError()).
    // The display columns are left alone.
    int save(const ReferenceRow& row);
    // Deletes the row by its key.
    RemoveResult remove(int key);

    // Whether a row is fixed (Vast) and may not be removed. Colours have no fixed rows, except
    // colour 0, which every race-only pigeon carries.
    bool isFixed(int key);
    // Whether the row may not be opened in an editor: the key-0 rows ("not given") of every list.
    // An editor treats key 0 as "new", so editing such a row would add a new one instead.
    static bool isProtected(int key) { return key == 0; }

private:
    QString selectColumns() const;
    ReferenceRow fromRow(const Row& r) const;

    Database& m_db;
    const ReferenceListInfo& m_info;
};

}  // namespace avola

#include "data/core/LanguageCopy.h"

#include "data/core/Database.h"

namespace avola {

namespace {

// A display column and the stem of its language columns (stem + "NL", "FR", "EN").
struct Copied {
    const char* display;
    const char* stem;
};

struct CopiedTable {
    const char* table;
    QVector<Copied> columns;
};

// The order in which the tables are brought into the language.
const CopiedTable kTables[] = {
    {"Geslacht", {{"Geslacht", "Geslacht"}, {"GeslachtKort", "GeslachtKort"}}},
    {"Kleur", {{"Kleur", "Kleur"}}},
    {"Status", {{"Status", "Status"}, {"StatusKort", "StatusKort"}}},
    {"Regio", {{"Regio", "Regio"}, {"RegioKort", "RegioKort"}}},
    {"LosplaatsCodering", {{"Coding", "Coding"}}},
    {"Kategorie", {{"Kategorie", "Kategorie"}, {"Lettercode", "Lettercode"}}},
    {"Formule", {{"Formule", "Formule"}}},
};

// The row of Instellingen that holds the Taal of the last copy.
QString copiedLanguageSetting()
{
    return QStringLiteral("TaalKopie");
}

}  // namespace

QString CopiedLanguageSuffix(int taal)
{
    switch (taal) {
        case 1:
            return QStringLiteral("NL");
        case 2:
            return QStringLiteral("FR");
        case 3:
            return QStringLiteral("D");
        default:
            return QStringLiteral("EN");
    }
}

bool CopyLanguageColumns(Database& db, int taal)
{
    const QString suffix = CopiedLanguageSuffix(taal);
    return db.transaction([&] {
        for (const CopiedTable& t : kTables) {
            // One statement per table; names come from the fixed list above. A null or blank
            // language text becomes '' as NullToText gives it, in SQL that PostgreSQL reads too.
            QStringList sets;
            for (const Copied& c : t.columns) {
                const QString source = QLatin1String(c.stem) + suffix;
                sets << QStringLiteral("%1 = CASE WHEN %2 IS NULL OR TRIM(%2) = '' THEN '' ELSE %2 END")
                            .arg(QLatin1String(c.display), source);
            }
            const QString sql =
                QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(t.table), sets.join(QStringLiteral(", ")));
            if (db.execute(sql) < 0) return false;
        }
        // In the same transaction: the remembered language is always the one the columns hold.
        const Params setting{{QStringLiteral(":naam"), copiedLanguageSetting()},
                             {QStringLiteral(":waarde"), QString::number(taal)}};
        return db.execute(QStringLiteral("DELETE FROM Instellingen WHERE Naam = :naam"), setting) >= 0 &&
               db.exec(QStringLiteral("INSERT INTO Instellingen (Naam, Waarde) VALUES (:naam, :waarde)"), setting);
    });
}

int CopiedLanguage(Database& db)
{
    bool ok = false;
    const int taal = db.scalar(QStringLiteral("SELECT Waarde FROM Instellingen WHERE Naam = :naam"),
                               {{QStringLiteral(":naam"), copiedLanguageSetting()}})
                         .toInt(&ok);
    return ok ? taal : -1;
}

bool FollowLanguage(Database& db, int taal, bool* copied)
{
    if (copied) *copied = false;
    if (CopiedLanguage(db) == taal) return true;
    if (!CopyLanguageColumns(db, taal)) return false;
    if (copied) *copied = true;
    return true;
}

}  // namespace avola

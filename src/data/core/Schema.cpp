#include "data/core/Schema.h"

#include "data/core/BadgeIndexes.h"
#include "data/core/Database.h"
#include "data/core/KeyConflicts.h"
#include "data/core/SchemaLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace avola {

namespace {

// The parents search looks an ancestor up on either side of the pairs, then every pigeon that
// points at such a pair from any of its fifteen pointers; the editor and the sheet look the
// ancestor texts up by badge. The female side's index holds the male side as well, so that
// finding a pair by all six texts is one look-up whichever side is blank.
bool pedigreeIndexes(Database& db)
{
    QStringList statements = {
        QStringLiteral("CREATE INDEX ixAfstammingDuivin ON Afstamming (LandDuivin, JaarDuivin, Duivin, LandDuiver, "
                       "JaarDuiver, Duiver)"),
        QStringLiteral("CREATE INDEX ixStamtekstBadge ON Stamtekst (Landcode, Jaar, RingCode)"),
    };
    for (int code : {21, 22, 31, 32, 33, 34, 41, 42, 43, 44, 45, 46, 47, 48})
        statements << QStringLiteral("CREATE INDEX ixDuivenGraad%1 ON Duiven (IDGraad%1)").arg(code);
    for (const QString& sql : statements)
        if (!db.exec(sql)) return false;
    return true;
}

// Plain substr, length and CASE, which both engines can index; ten characters, the longest
// filter the quick find takes.
QString ringCodeEndByCharacters()
{
    QStringList characters;
    for (int k = 1; k <= 10; ++k)
        characters << QStringLiteral(
                          "CASE WHEN length(RingCode) >= %1 THEN substr(RingCode, length(RingCode) - %2, 1) "
                          "ELSE '' END")
                          .arg(k)
                          .arg(k - 1);
    return characters.join(QStringLiteral(" || "));
}

// The same ten characters as a server writes them: it plans a read of the long form anew for
// every keystroke (up to a millisecond), the short one in a tenth of that.
const char kServerRingCodeEnd[] = "left(reverse(RingCode), 10)";

}  // namespace

QString RingCodeEndExpression(Engine engine)
{
    return engine == Engine::PostgreSQL ? QLatin1String(kServerRingCodeEnd) : ringCodeEndByCharacters();
}

const QVector<SchemaStep>& SchemaSteps()
{
    static const QVector<SchemaStep> steps = {
        {1, QStringLiteral("the centre's tables and reference lists"),
         [](Database& db, int taal) { return CreateLayoutVersion1(db) && InsertReferenceRows(db, taal); }},
        {2, QStringLiteral("an index for the race-only pigeons in badge order"),
         [](Database& db, int) {
             return db.exec(QStringLiteral("CREATE INDEX ixDuivenEnkelSpeler ON Duiven (EnkelSpeler, Ringcompleet)"));
         }},
        {3, QStringLiteral("indexes for the parents search and the ancestor texts"),
         [](Database& db, int) { return pedigreeIndexes(db); }},
        {4,
         QStringLiteral("one spelling and one pigeon per badge and transponder code, representatives as a "
                        "relation, fixed reference rows kept"),
         [](Database& db, int) { return ApplyUniqueKeysStep(db); }},
        {5, QStringLiteral("the picture register's badge index"),
         [](Database& db, int) {
             // The import and the pigeon screen look a picture up by its badge.
             return db.exec(QStringLiteral("CREATE INDEX ixFotoBadge ON Foto (Landcode, Jaar, RingCode)"));
         }},
        {6, QStringLiteral("the centre's own settings, such as the language of the reference lists"),
         [](Database& db, int) { return CreateSettingsTable(db); }},
        {7, QStringLiteral("an index of the registered pigeons in badge order"),
         [](Database& db, int) {
             // The pigeon screen steps through the register by seeking in this index. The
             // race-only mark leads, so the registered pigeons are one range of it in badge
             // order (a partial index loses to the race-only index when the planner chooses).
             return db.exec(
                 QStringLiteral("CREATE INDEX ixDuivenRegister ON Duiven (EnkelSpeler, LandCode, Jaar, RingCode)"));
         }},
        {8, QStringLiteral("an index of the badge numbers read from the right, for the quick find"),
         [](Database& db, int) {
             return db.exec(QStringLiteral("CREATE INDEX ixDuivenRingEinde ON Duiven ((") + ringCodeEndByCharacters() +
                            QStringLiteral("))"));
         }},
        {9, QStringLiteral("indexes for the orders of the badge search"),
         [](Database& db, int) {
             // Each order of the badge search is read from an index kept in that order (the key,
             // which settles equal rows, ends every index), instead of sorting the register
             // each time a column head is clicked. The sex order sorts by the sex's text and
             // stays a sort.
             for (const char* sql : {
                      "CREATE INDEX ixDuivenZoekOpening ON Duiven (EnkelSpeler, LandCode, RingCode, Jaar DESC)",
                      "CREATE INDEX ixDuivenZoekLand ON Duiven (EnkelSpeler, LandCode, RingCode)",
                      "CREATE INDEX ixDuivenZoekRing ON Duiven (EnkelSpeler, RingCode, LandCode)",
                      "CREATE INDEX ixDuivenZoekNaam ON Duiven (EnkelSpeler, Naam, LandCode, RingCode)",
                  })
                 if (!db.exec(QLatin1String(sql))) return false;
             return true;
         }},
        {10, QStringLiteral("a row version on pigeons, clients, races and race entries, raised by every change"),
         [](Database& db, int) {
             // Two workstations editing one record: a save writes only over the version it read.
             const std::pair<const char*, const char*> tables[] = {{"Duiven", "IDDuif"},
                                                                   {"Klanten", "IDklant"},
                                                                   {"Wedstrijd", "IDWedstrijd"},
                                                                   {"WedstrijdDetail", "IDWedstrijdDetail"}};
             for (const auto& [table, key] : tables)
                 if (!db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN Versie INTEGER NOT NULL DEFAULT 0")
                                  .arg(QLatin1String(table))) ||
                     !CreateVersionTrigger(db, QLatin1String(table), QLatin1String(key)))
                     return false;
             return true;
         }},
        {11, QStringLiteral("an index for the badge search in the order of the sex list"),
         [](Database& db, int) {
             // The badge search lists males, females and race pigeons in the order of the sex
             // list, read through this index page by page instead of sorting the register by the
             // sex's name.
             return db.exec(QStringLiteral(
                 "CREATE INDEX ixDuivenZoekGeslacht ON Duiven (EnkelSpeler, IDGeslacht, LandCode, RingCode)"));
         }},
        {12, QStringLiteral("on a server, the pigeon's key at the end of the register's indexes"),
         [](Database& db, int) {
             // A file's indexes end with the row's key by themselves; a server's do not, and
             // without it the server cannot seek the page before a pigeon through the index
             // (the key settles equal badges), so it read the whole register on Page Up.
             if (!db.isPostgres()) return true;
             // The quick find walks the badge order with the key: read from an index alone,
             // the server stops at the first page of matches instead of sorting them all.
             if (!db.exec(
                     QStringLiteral("CREATE INDEX ixDuivenBadgeSleutel ON Duiven (LandCode, Jaar, RingCode, IDDuif)")))
                 return false;
             for (const char* sql : {
                      "ixDuivenRegister ON Duiven (EnkelSpeler, LandCode, Jaar, RingCode, IDDuif)",
                      "ixDuivenZoekOpening ON Duiven (EnkelSpeler, LandCode, RingCode, Jaar DESC, IDDuif)",
                      "ixDuivenZoekLand ON Duiven (EnkelSpeler, LandCode, RingCode, IDDuif)",
                      "ixDuivenZoekRing ON Duiven (EnkelSpeler, RingCode, LandCode, IDDuif)",
                      "ixDuivenZoekNaam ON Duiven (EnkelSpeler, Naam, LandCode, RingCode, IDDuif)",
                      "ixDuivenZoekGeslacht ON Duiven (EnkelSpeler, IDGeslacht, LandCode, RingCode, IDDuif)",
                  }) {
                 const QString index = QString::fromLatin1(sql).section(QLatin1Char(' '), 0, 0);
                 if (!db.exec(QStringLiteral("DROP INDEX ") + index) ||
                     !db.exec(QStringLiteral("CREATE INDEX ") + QLatin1String(sql)))
                     return false;
             }
             return true;
         }},
        {13,
         QStringLiteral("on a server, the quick find's index of badge numbers read from the right in its short form"),
         [](Database& db, int) {
             if (!db.isPostgres()) return true;
             // The server keeps statistics of an indexed expression; the new one gets them at once.
             return db.exec(QStringLiteral("DROP INDEX ixDuivenRingEinde")) &&
                    db.exec(QStringLiteral("CREATE INDEX ixDuivenRingEinde ON Duiven ((") +
                            QLatin1String(kServerRingCodeEnd) + QStringLiteral("))")) &&
                    db.exec(QStringLiteral("ANALYZE Duiven"));
         }},
        // Append new steps here: {14, QStringLiteral("what it does"), [](Database& db, int) { ... }},
    };
    return steps;
}

int CurrentSchemaVersion()
{
    return SchemaSteps().last().version;
}

namespace {

bool fail(Database& db, const QString& reason)
{
    db.setLastError(reason);
    return false;
}

// Tables of the database, not counting the engine's own; -1 when they cannot be read.
int tableCount(Database& db)
{
    const QVariant n =
        db.isPostgres()
            ? db.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = "
                                       "current_schema() AND table_type = 'BASE TABLE'"))
            : db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                       "name NOT LIKE 'sqlite~_%' ESCAPE '~'"));
    return n.isValid() ? n.toInt() : -1;
}

bool wellNumbered(const QVector<SchemaStep>& steps)
{
    for (int i = 0; i < steps.size(); ++i)
        if (steps[i].version != i + 1 || !steps[i].apply) return false;
    return !steps.isEmpty();
}

// Next to the file, named after the version it had: Avola.db -> Avola.db.v1.bak (-2, -3 ...
// when an earlier copy is still there).
QString backupName(const QString& path, int version)
{
    const QString base = path + QStringLiteral(".v%1").arg(version);
    QString name = base + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1.bak").arg(n);
    return name;
}

bool takeCopy(Database& db, int version, QString* backupPath)
{
    const QString target = backupName(db.path(), version);
    // Written under a passing name and renamed when complete: an upgrade stopped half-way
    // through its copy never leaves a broken copy under the name one would restore from.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    // A consistent copy of the whole file, write-ahead log included.
    if (!db.exec(QStringLiteral("VACUUM INTO :target"), {{QStringLiteral(":target"), partial}})) {
        const QString why = db.lastError();
        QFile::remove(partial);
        return fail(db, QStringLiteral("The database could not be copied before its upgrade (%1).").arg(why));
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return fail(
            db, QStringLiteral("The copy of the database taken before its upgrade could not be named %1.").arg(target));
    }
    if (backupPath) *backupPath = target;
    return true;
}

// Runs the steps after version `from` in one transaction and marks the file with the last one.
bool runSteps(Database& db, int taal, const QVector<SchemaStep>& steps, int from)
{
    // A step may rebuild a table, which SQLite allows only with foreign keys off; the check
    // before the commit makes sure no relation was broken meanwhile. A server keeps its
    // relations throughout and lays out tables inside the transaction as well.
    const bool file = !db.isPostgres();
    if (file) db.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    const bool ok = db.transaction([&] {
        for (const SchemaStep& step : steps) {
            if (step.version <= from) continue;
            if (!step.apply(db, taal))
                return fail(db, QStringLiteral("Step %1 of the database layout (%2) failed: %3")
                                    .arg(step.version)
                                    .arg(step.what, db.lastError()));
        }
        const auto broken = file ? db.rows(QStringLiteral("PRAGMA foreign_key_check")) : QVector<Row>();
        if (!broken.isEmpty())
            return fail(db, QStringLiteral("The database layout steps would leave %1 rows pointing at missing rows.")
                                .arg(broken.size()));
        return db.setApplicationId(AvolaApplicationId) && db.setUserVersion(steps.last().version);
    });
    if (file) db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    return ok;
}

}  // namespace

bool CreateSchema(Database& db, int taal)
{
    return CreateSchema(db, taal, SchemaSteps());
}

bool UpgradeSchema(Database& db, int taal)
{
    return UpgradeSchema(db, taal, SchemaSteps());
}

bool CreateSchema(Database& db, int taal, const QVector<SchemaStep>& steps)
{
    if (!db.isOpen()) return fail(db, QStringLiteral("The database is not open."));
    if (!wellNumbered(steps)) return fail(db, QStringLiteral("The database layout steps are not numbered 1, 2, 3 ..."));
    const int tables = tableCount(db);
    if (tables < 0) return false;
    if (tables > 0)
        return fail(db, QStringLiteral("The database already holds tables; a new centre needs an empty database."));
    return runSteps(db, taal, steps, 0);
}

QString CentreFileRefusal(Database& db)
{
    return CentreFileRefusal(db, SchemaSteps());
}

QString CentreFileRefusal(Database& db, const QVector<SchemaStep>& steps)
{
    if (!db.isOpen()) return QStringLiteral("The database is not open.");
    const int tables = tableCount(db);
    if (tables < 0) return db.lastError();
    // A new centre is laid out only in a file the program has just made itself.
    if (tables == 0)
        return QStringLiteral("The file holds no centre: it is empty. A new centre is made only in a new file.");
    if (db.applicationId() != AvolaApplicationId)
        return QStringLiteral("The file is not an Avola database: it holds the tables of another program.");
    const int version = db.userVersion();
    const int current = steps.isEmpty() ? 0 : steps.last().version;
    if (version > current)
        return QStringLiteral(
                   "The database was made by a newer version of Avola (layout %1; this program "
                   "knows layouts up to %2). Open it with that version.")
            .arg(version)
            .arg(current);
    if (version < 1) return QStringLiteral("The Avola database is damaged: it carries no layout version.");
    return QString();
}

bool UpgradeSchema(Database& db, int taal, const QVector<SchemaStep>& steps, QString* backupPath)
{
    if (backupPath) backupPath->clear();
    if (!db.isOpen()) return fail(db, QStringLiteral("The database is not open."));
    if (!wellNumbered(steps)) return fail(db, QStringLiteral("The database layout steps are not numbered 1, 2, 3 ..."));
    const QString refused = CentreFileRefusal(db, steps);
    if (!refused.isEmpty()) return fail(db, refused);
    const int version = db.userVersion();
    if (version == steps.last().version) return true;
    // A file is copied beside itself first; a server's steps run in one transaction that also
    // holds the layout statements, and its copies are the server's own backups.
    QString copy;
    if (!db.isPostgres() && !takeCopy(db, version, &copy)) return false;
    if (!runSteps(db, taal, steps, version)) {
        // The file is as it was: a copy of it is of no use and would only pile up.
        if (!copy.isEmpty()) QFile::remove(copy);
        return false;
    }
    if (backupPath) *backupPath = copy;
    return true;
}

}  // namespace avola

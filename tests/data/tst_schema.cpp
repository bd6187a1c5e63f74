// A new centre's database: its reference rows in four languages, the relations that refuse
// deleting a row still in use (and let 0 mean "none"), the integrity check, and the numbered
// steps that bring an older file up to date without ever half-changing it.
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/core/Startup.h"
#include "data/core/Database.h"
#include "data/core/Integrity.h"
#include "data/core/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using namespace avola;

namespace {

// One centre where every relation is in use exactly once, each by its own row, so a refused
// delete has one reason only. Pigeon 9, client 3, housing 3, pair 3 are used by nothing.
const char* kScenario[] = {
    "INSERT INTO Hok (IDHok, HokNummer) VALUES (1, 'A01'), (2, 'A02'), (3, 'A03')",
    "INSERT INTO Klanten (IDklant, Naam) VALUES (1, 'PEETERS'), (2, 'MAES'), (3, 'CLAES')",
    "INSERT INTO Afstamming (IDAfstamming, Duiver, Duivin) VALUES (1, '6012345', '6012346'), (2, '1', '2'), (3, '3', "
    "'4')",
    "INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok, IDEigenaar, IDOuders, IDGraad48) "
    "VALUES (1, '1', 2, 2, 6, 1, 1, 1, 2)",
    "INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok, EnkelSpeler) VALUES (2, '2', 3, 0, 1, "
    "1, -1)",
    "INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok) VALUES (3, '3', 1, 1, 1, 1), "
    "(4, '4', 1, 1, 1, 1), (5, '5', 1, 1, 1, 1), (6, '6', 1, 1, 1, 1), (7, '7', 1, 1, 1, 1), (8, '8', 1, 1, 1, 1), "
    "(9, '9', 1, 1, 1, 1)",
    "INSERT INTO Eigenaar (IDEigenaar, IDDuif, IDKlant, Datum) VALUES (1, 3, 2, '2026-03-01')",
    "INSERT INTO Toestand (IDToestand, IDDuif, Datum, Keel) VALUES (1, 4, '2026-05-02', 8.5)",
    "INSERT INTO Medicatie (IDMedicatie, Aard, EnkelDuif, IDDuif, IDhok) VALUES (1, 'Geel', -1, 5, 0), (2, "
    "'Ornithose', 0, 0, 2)",
    "INSERT INTO Product (IDProduct, Naam, IDtype) VALUES (1, 'COLOMBOVAC PMV', 1), (2, 'POKKENVACCIN', 2)",
    "INSERT INTO Vaccinatie (IDVaccinatie, IDDuif, Datum, IDProduct, IDType) VALUES (1, 6, '2026-02-01', 1, 1)",
    "INSERT INTO Verkoop (IDDuif, Price, Date, Actived) VALUES (7, 500, '2026-06-01', -1)",
    "INSERT INTO ForSale (IDDuif, actived) VALUES (8, -1)",
    "INSERT INTO Losplaats (IDLosplaats, Losplaats, X, Y, Codering) VALUES (1, 'NOYON', 3, 49.58, 1), (2, 'BOURGES', "
    "2.4, 47.08, 2)",
    "INSERT INTO Wedstrijd (IDWedstrijd, Datum, IDLocation, IDRegio, IDKategorie, IDFormule) VALUES (1, '2026-05-10', "
    "1, 2, 3, 1)",
    "INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif, Plaats) VALUES (1, 1, 2, 12)",
    "INSERT INTO Bakken (IDBak, Omschrijving, BakOpen) VALUES (1, 'BAK 1', -1)",
    "INSERT INTO Kweek (IDKweek, IDBak, Ringcode, IDGeslacht, IDKleur, Ronde) VALUES (1, 1, '6099999', 2, 5, 1)",
};

// Opens the file, creating it if needed, and builds a new centre in one call; because && stops at
// the first false, CreateSchema runs only if the open succeeded.
bool newCentre(Database& db, const QString& path, int taal = 0)
{
    return db.open(path, OpenMode::CreateIfMissing) && CreateSchema(db, taal);
}

// Gives the whole file content, or an empty array when the file cannot be opened; it is used to
// show that a file was not rewritten, byte for byte.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int count(Database& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

// A step that adds one column, as a later version of the program would.
SchemaStep addColumnStep(int version)
{
    // The step's number sets its place in the sequence, and its body ignores the language
    // argument. With DEFAULT '', the clients already stored get '' instead of NULL, which the
    // upgrade test counts.
    return {version, QStringLiteral("nickname of a client"), [](Database& db, int) {
                return db.exec(QStringLiteral("ALTER TABLE Klanten ADD COLUMN Bijnaam TEXT DEFAULT ''"));
            }};
}

bool hasColumn(Database& db, const QString& table, const QString& column)
{
    for (const Row& c : db.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        if (c.text(QStringLiteral("name")) == column) return true;
    return false;
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT
    Database db{QStringLiteral("schema")};
    int fileNo = 0;
    // The file of the current test's centre, kept so the upgrade tests can look for backup copies
    // next to it.
    QString path;

    void scenario()
    {
        // Runs the statements in order, which matters because later rows point at earlier ones
        // (pigeons at housings and clients, results at races), and a pointer to a missing row is
        // refused. A failure is reported together with its SQL.
        for (const char* sql : kScenario)
            QVERIFY2(db.exec(QLatin1String(sql)),
                     qPrintable(QLatin1String(sql) + QLatin1String(": ") + db.lastError()));
    }

private slots:
    void init()
    {
        path = test::TempPath(QStringLiteral("centre%1.db").arg(++fileNo));
        QVERIFY2(newCentre(db, path), qPrintable(db.lastError()));
    }
    void cleanup() { db.close(); }

    // --- a new centre ---

    void newDatabaseIsMarked()
    {
        // A new file carries the current schema version and the application id that marks it as
        // this program's, has foreign keys on for the connection, and passes the integrity check
        // with no problems.
        QCOMPARE(db.userVersion(), CurrentSchemaVersion());
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA application_id")).toInt(), AvolaApplicationId);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    void fixedReferenceRows()
    {
        // Collects column k of every row as an int; each query names its key column k.
        const auto keys = [&](const QString& sql) {
            QList<int> k;
            for (const Row& r : db.rows(sql)) k << int(r.integer(QStringLiteral("k")));
            return k;
        };
        QCOMPARE(keys(QStringLiteral("SELECT IDGeslacht AS k FROM Geslacht ORDER BY 1")), (QList<int>{1, 2, 3}));
        QCOMPARE(keys(QStringLiteral("SELECT IDCode AS k FROM LosplaatsCodering ORDER BY 1")),
                 (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(keys(QStringLiteral("SELECT IDFormule AS k FROM Formule ORDER BY 1")), (QList<int>{0, 1, 2, 3}));
        // The yes/no columns hold -1 for yes and 0 for no, so Actief = -1 selects the active
        // statuses.
        QCOMPARE(keys(QStringLiteral("SELECT IDStatus AS k FROM Status WHERE Actief = -1 ORDER BY 1")),
                 (QList<int>{1, 5, 6}));
        QCOMPARE(keys(QStringLiteral("SELECT IDStatus AS k FROM Status WHERE Vast = -1 ORDER BY 1")),
                 (QList<int>{0, 1, 6}));
        QCOMPARE(keys(QStringLiteral("SELECT IDRegio AS k FROM Regio WHERE Vast = -1")), (QList<int>{0}));
        QCOMPARE(keys(QStringLiteral("SELECT IDKategorie AS k FROM Kategorie WHERE Vast = -1")), (QList<int>{0}));
        // No distance code of a new centre is unfixed: every row it starts with is fixed.
        QCOMPARE(keys(QStringLiteral("SELECT IDCode AS k FROM LosplaatsCodering WHERE Vast = 0")), QList<int>());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Kleur WHERE IDkleur = 0")), 1);
        QVERIFY(count(db, QStringLiteral("SELECT count(*) FROM Kleur")) >= 10);
        // Two different vaccine types both mention Newcastle, so this checks the text of each, not
        // only that the key exists.
        QVERIFY(db.scalar(QStringLiteral("SELECT VaccinatieType FROM VaccinatieType WHERE IDVaccin = 1"))
                    .toString()
                    .contains(QStringLiteral("Newcastle")));
        QVERIFY(db.scalar(QStringLiteral("SELECT VaccinatieType FROM VaccinatieType WHERE IDVaccin = 4"))
                    .toString()
                    .contains(QStringLiteral("Newcastle")));
        // A new pigeon gets the first status by name: the active one.
        QCOMPARE(db.scalar(QStringLiteral("SELECT IDStatus FROM Status ORDER BY Status")).toInt(), 1);
    }

    void everyLanguageFilledAndDisplayInTheCentresLanguage_data()
    {
        QTest::addColumn<int>("taal");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("English") << 0 << "EN";
        QTest::newRow("Dutch") << 1 << "NL";
        QTest::newRow("French") << 2 << "FR";
        // CreateSchema with taal 3 fills the display columns from EN, while
        // CopiedLanguageSuffix(3) in the reference list tests gives D.
        QTest::newRow("German shows English") << 3 << "EN";
    }
    void everyLanguageFilledAndDisplayInTheCentresLanguage()
    {
        QFETCH(int, taal);
        QFETCH(QString, suffix);
        // A separate database for each language, so the language-0 centre that init built is not
        // used here.
        Database other(QStringLiteral("lang"));
        QVERIFY(newCentre(other, test::TempPath(QStringLiteral("lang%1.db").arg(taal)), taal));
        // table -> display columns, each filled from the column with the language suffix.
        const QList<std::pair<QString, QStringList>> tables = {
            {QStringLiteral("Kleur"), {QStringLiteral("Kleur")}},
            {QStringLiteral("Geslacht"), {QStringLiteral("Geslacht"), QStringLiteral("GeslachtKort")}},
            {QStringLiteral("Status"), {QStringLiteral("Status"), QStringLiteral("StatusKort")}},
            {QStringLiteral("Regio"), {QStringLiteral("Regio"), QStringLiteral("RegioKort")}},
            {QStringLiteral("Kategorie"), {QStringLiteral("Kategorie"), QStringLiteral("Lettercode")}},
            {QStringLiteral("LosplaatsCodering"), {QStringLiteral("Coding")}},
            {QStringLiteral("Formule"), {QStringLiteral("Formule")}},
        };
        // Every row of every table must have all four language columns filled, and each display
        // column must equal the column with the centre's suffix.
        for (const auto& [table, shown] : tables) {
            const auto rows = other.rows(QStringLiteral("SELECT * FROM %1").arg(table));
            QVERIFY2(!rows.isEmpty(), qPrintable(table));
            for (const Row& r : rows)
                for (const QString& column : shown) {
                    for (const char* lang : {"EN", "NL", "FR", "D"})
                        QVERIFY2(!r.text(column + QLatin1String(lang)).isEmpty(),
                                 qPrintable(QStringLiteral("%1.%2%3 empty").arg(table, column, QLatin1String(lang))));
                    QCOMPARE(r.text(column), r.text(column + suffix));
                }
        }
        QCOMPARE(CheckIntegrity(other), QStringList());
    }

    // --- relations ---

    void deleteStillInUseIsRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("stillThere");
        // Builds, from the same table, key column and key, both the DELETE and the count query
        // that must still find the row afterwards.
        const auto row = [](const char* name, const char* table, const char* key, int id) {
            QTest::newRow(name)
                << QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(QLatin1String(table), QLatin1String(key)).arg(id)
                << QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3")
                       .arg(QLatin1String(table), QLatin1String(key))
                       .arg(id);
        };
        // Each key is one the scenario gives exactly one user: colour 2 belongs to pigeon 1,
        // colour 0 to pigeon 2, and colour 5 to the youngster in Kweek.
        row("colour of a pigeon", "Kleur", "IDkleur", 2);
        row("colour 0 of race-only pigeons", "Kleur", "IDkleur", 0);
        row("colour of a youngster", "Kleur", "IDkleur", 5);
        row("status active", "Status", "IDStatus", 1);
        row("status reserve", "Status", "IDStatus", 6);
        row("sex of a pigeon", "Geslacht", "IDGeslacht", 2);
        row("sex 3 of race-only pigeons", "Geslacht", "IDGeslacht", 3);
        row("region of a race", "Regio", "IDRegio", 2);
        row("category of a race", "Kategorie", "IDKategorie", 3);
        row("formula of a race", "Formule", "IDFormule", 1);
        row("distance code of a location", "LosplaatsCodering", "IDCode", 2);
        row("location used by a race", "Losplaats", "IDLosplaats", 1);
        row("housing with pigeons", "Hok", "IDHok", 1);
        row("housing with medication", "Hok", "IDHok", 2);
        // Pigeons 3 to 8 each have exactly one dependent row, each in a different table, so every
        // refusal has a single reason.
        row("pigeon with owner history", "Duiven", "IDDuif", 3);
        row("race-only pigeon with results", "Duiven", "IDDuif", 2);
        row("pigeon with condition checks", "Duiven", "IDDuif", 4);
        row("pigeon with medication", "Duiven", "IDDuif", 5);
        row("pigeon with vaccinations", "Duiven", "IDDuif", 6);
        row("pigeon offered for sale", "Duiven", "IDDuif", 7);
        row("pigeon with a for-sale flag", "Duiven", "IDDuif", 8);
        row("client who owns pigeons", "Klanten", "IDklant", 1);
        row("client in owner history", "Klanten", "IDklant", 2);
        // Pair 1 is pigeon 1's IDOuders and pair 2 its IDGraad48, so a pair reached only through a
        // pedigree column is protected too.
        row("parents pair", "Afstamming", "IDAfstamming", 1);
        row("fourth-generation pair", "Afstamming", "IDAfstamming", 2);
        row("breeding box with youngsters", "Bakken", "IDBak", 1);
        row("vaccine product in use", "Product", "IDProduct", 1);
        row("vaccine type of a vaccination", "VaccinatieType", "IDVaccin", 1);
        row("vaccine type of a product", "VaccinatieType", "IDVaccin", 2);
        // Changing the key of a row that is in use is refused, just like deleting it.
        QTest::newRow("renumbering a client who owns pigeons") << "UPDATE Klanten SET IDklant = 99 WHERE IDklant = 1"
                                                               << "SELECT count(*) FROM Klanten WHERE IDklant = 1";
        QTest::newRow("renumbering a housing with pigeons") << "UPDATE Hok SET IDHok = 99 WHERE IDHok = 1"
                                                            << "SELECT count(*) FROM Hok WHERE IDHok = 1";
    }
    void deleteStillInUseIsRefused()
    {
        QFETCH(QString, statement);
        QFETCH(QString, stillThere);
        scenario();
        // execute returns the number of rows changed, 0 here, and the failure must be reported as
        // a refusal by a relation rather than as some other error.
        QCOMPARE(db.execute(statement), 0);
        QVERIFY(db.lastWasRefusedByRelation());
        QCOMPARE(count(db, stillThere), 1);
        // The refused statement leaves the data consistent.
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    void deleteOfWhatNothingUsesGoes_data()
    {
        QTest::addColumn<QString>("statement");
        // Each key is one the scenario leaves unused: no pigeon has colour 3 or status 2, housing
        // 3 holds no pigeons, location 2 has no race and product 2 no vaccination.
        QTest::newRow("colour") << "DELETE FROM Kleur WHERE IDkleur = 3";
        QTest::newRow("status") << "DELETE FROM Status WHERE IDStatus = 2";
        QTest::newRow("housing") << "DELETE FROM Hok WHERE IDHok = 3";
        QTest::newRow("pigeon") << "DELETE FROM Duiven WHERE IDDuif = 9";
        QTest::newRow("client") << "DELETE FROM Klanten WHERE IDklant = 3";
        QTest::newRow("pair") << "DELETE FROM Afstamming WHERE IDAfstamming = 3";
        QTest::newRow("location") << "DELETE FROM Losplaats WHERE IDLosplaats = 2";
        QTest::newRow("product") << "DELETE FROM Product WHERE IDProduct = 2";
        QTest::newRow("medication of a housing") << "DELETE FROM Medicatie WHERE IDMedicatie = 2";
        QTest::newRow("a distance code of the centre's own that no location uses")
            << "DELETE FROM LosplaatsCodering WHERE IDCode = 9";
    }
    void deleteOfWhatNothingUsesGoes()
    {
        QFETCH(QString, statement);
        scenario();
        // Code 9 is added here as an unfixed row, because every distance code a new centre starts
        // with is fixed and cannot be deleted.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO LosplaatsCodering (IDCode, Coding, Vast) VALUES (9, 'X', 0)")));
        QCOMPARE(db.execute(statement), 1);
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    void raceTakesItsEntriesAlong()
    {
        scenario();
        // Pigeon 2 is held back only by its race result; deleting race 1 takes its WedstrijdDetail
        // rows with it, after which the pigeon can go.
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Duiven WHERE IDDuif = 2")), 0);
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Wedstrijd WHERE IDWedstrijd = 1")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM WedstrijdDetail")), 0);
        // The race-only pigeon has no results any more and can go now.
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Duiven WHERE IDDuif = 2")), 1);
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    void zeroMeansNone_data()
    {
        QTest::addColumn<QString>("statement");
        // 0 and NULL in a pointer column both mean "none" and are accepted, although no Klanten or
        // Afstamming row has key 0.
        QTest::newRow("pigeon without owner or pedigree")
            << "INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok, IDEigenaar, IDOuders, "
               "IDGraad21, "
               "IDGraad34, IDGraad48) VALUES (20, '20', 1, 1, 1, 1, 0, 0, 0, 0, 0)";
        QTest::newRow("pointers left out")
            << "INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok) "
               "VALUES (21, '21', 1, 1, 1, 1)";
        QTest::newRow("pointers NULL")
            << "INSERT INTO Duiven (IDDuif, IDGeslacht, IDKleur, IDStatus, IDHok, IDEigenaar, "
               "IDOuders) VALUES (22, 1, 1, 1, 1, NULL, NULL)";
        // Medicatie points at either a housing or one pigeon: EnkelDuif 0 with IDDuif 0 names
        // housing 3, and EnkelDuif -1 with IDhok 0 names pigeon 9.
        QTest::newRow("medication for a housing")
            << "INSERT INTO Medicatie (IDMedicatie, EnkelDuif, IDDuif, IDhok) VALUES (20, 0, 0, 3)";
        QTest::newRow("medication for one pigeon")
            << "INSERT INTO Medicatie (IDMedicatie, EnkelDuif, IDDuif, IDhok) VALUES (21, -1, 9, 0)";
        QTest::newRow("location without distance class")
            << "INSERT INTO Losplaats (IDLosplaats, Losplaats, X, Y, Codering) "
               "VALUES (20, 'MELUN', 2.66, 48.54, 0)";
        QTest::newRow("owner taken away") << "UPDATE Duiven SET IDEigenaar = 0 WHERE IDDuif = 1";
        QTest::newRow("pedigree cleared") << "UPDATE Duiven SET IDOuders = 0, IDGraad48 = 0 WHERE IDDuif = 1";
    }
    void zeroMeansNone()
    {
        QFETCH(QString, statement);
        scenario();
        QVERIFY2(db.exec(statement), qPrintable(db.lastError()));
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    void zeroWorksWithoutARowZero()
    {
        scenario();
        // Row 0 is a fixed row; an older file may still lack it.
        QVERIFY(db.exec(QStringLiteral("DROP TRIGGER fixed_LosplaatsCodering_delete")));
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM LosplaatsCodering WHERE IDCode = 0")), 1);
        QVERIFY2(
            db.exec(QStringLiteral(
                "INSERT INTO Losplaats (IDLosplaats, Losplaats, X, Y, Codering) VALUES (20, 'SENS', 3.28, 48.2, 0)")),
            qPrintable(db.lastError()));
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    void pointerToAMissingRowIsRefused_data()
    {
        QTest::addColumn<QString>("statement");
        // Each statement points at key 99, which no table of the scenario holds; both inserts and
        // updates are checked, including a pedigree column such as IDGraad33.
        QTest::newRow("owner") << "INSERT INTO Duiven (IDDuif, IDGeslacht, IDKleur, IDStatus, IDHok, IDEigenaar) "
                                  "VALUES (30, 1, 1, 1, 1, 99)";
        QTest::newRow("pair 33") << "INSERT INTO Duiven (IDDuif, IDGeslacht, IDKleur, IDStatus, IDHok, IDGraad33) "
                                    "VALUES (30, 1, 1, 1, 1, 99)";
        QTest::newRow("parents changed to nothing") << "UPDATE Duiven SET IDOuders = 99 WHERE IDDuif = 9";
        QTest::newRow("owner changed to nothing") << "UPDATE Duiven SET IDEigenaar = 99 WHERE IDDuif = 9";
        QTest::newRow("housing")
            << "INSERT INTO Duiven (IDDuif, IDGeslacht, IDKleur, IDStatus, IDHok) VALUES (30, 1, 1, 1, 99)";
        QTest::newRow("colour") << "UPDATE Duiven SET IDKleur = 99 WHERE IDDuif = 9";
        QTest::newRow("medication pigeon")
            << "INSERT INTO Medicatie (IDMedicatie, EnkelDuif, IDDuif, IDhok) VALUES (30, -1, 99, 0)";
        QTest::newRow("medication housing")
            << "INSERT INTO Medicatie (IDMedicatie, EnkelDuif, IDDuif, IDhok) VALUES (30, 0, 0, 99)";
        QTest::newRow("distance class") << "UPDATE Losplaats SET Codering = 99 WHERE IDLosplaats = 2";
        QTest::newRow("owner history client")
            << "INSERT INTO Eigenaar (IDEigenaar, IDDuif, IDKlant) VALUES (30, 9, 99)";
        QTest::newRow("result of a missing pigeon")
            << "INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif) VALUES (30, 1, 99)";
        QTest::newRow("race at a missing location")
            << "INSERT INTO Wedstrijd (IDWedstrijd, IDLocation, IDRegio, IDKategorie, IDFormule) "
               "VALUES (30, 99, 0, 0, 0)";
    }
    void pointerToAMissingRowIsRefused()
    {
        QFETCH(QString, statement);
        scenario();
        // exec fails and the failure is reported as a refusal by a relation.
        QVERIFY(!db.exec(statement));
        QVERIFY(db.lastWasRefusedByRelation());
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    void yesNoHoldsMinusOneOrZero()
    {
        scenario();
        // The yes/no columns accept only -1 and 0: 1 is refused, and so is NULL in Actief.
        QVERIFY(!db.exec(QStringLiteral("UPDATE Duiven SET EnkelSpeler = 1 WHERE IDDuif = 9")));
        QVERIFY(db.exec(QStringLiteral("UPDATE Duiven SET EnkelSpeler = -1 WHERE IDDuif = 9")));
        QVERIFY(!db.exec(QStringLiteral("UPDATE Status SET Actief = NULL WHERE IDStatus = 2")));
    }

    void integrityCheckFindsWhatIsWrong()
    {
        scenario();
        // Break the data behind the relations' backs, as a damaged or foreign file might be.
        QVERIFY(db.exec(QStringLiteral("PRAGMA foreign_keys = OFF")));
        QVERIFY(db.exec(QStringLiteral("UPDATE Duiven SET IDHok = 55 WHERE IDDuif = 9")));
        QVERIFY(db.exec(QStringLiteral("DROP TRIGGER rel_Duiven_IDEigenaar_update")));
        QVERIFY(db.exec(QStringLiteral("UPDATE Duiven SET IDEigenaar = 77 WHERE IDDuif = 9")));
        QVERIFY(db.exec(QStringLiteral("UPDATE Klanten SET Naam = NULL WHERE IDklant = 3")));
        QVERIFY(db.exec(QStringLiteral("UPDATE Duiven SET Geboortedatum = NULL")));  // no date is no problem
        QVERIFY(db.exec(QStringLiteral("PRAGMA foreign_keys = ON")));
        const QStringList problems = CheckIntegrity(db);
        // Expects exactly three problems in this order: the missing housing, reported per row; the
        // missing owner, reported with column, value and key; and the NULL text, counted per
        // column. The NULL dates produce no problem.
        QCOMPARE(problems.size(), 3);
        QCOMPARE(problems[0], QStringLiteral("Duiven row 9 points at a missing Hok row"));
        QCOMPARE(problems[1], QStringLiteral("Duiven.IDEigenaar = 77 (IDDuif 9): no Klanten row with IDklant 77"));
        QCOMPARE(problems[2], QStringLiteral("Klanten.Naam holds NULL in 1 rows (texts are stored as '')"));
    }

    // --- creating and upgrading ---

    void createRefusesADatabaseWithTables()
    {
        // init has already built a schema in this file, so a second CreateSchema is refused.
        QVERIFY(!CreateSchema(db, 0));
        QVERIFY(db.lastError().contains(QStringLiteral("already holds tables")));
    }

    void newDatabaseIsAllOrNothing()
    {
        Database fresh(QStringLiteral("fresh"));
        QVERIFY(fresh.open(test::TempPath(QStringLiteral("fresh.db")), OpenMode::CreateIfMissing));
        QVector<SchemaStep> steps = SchemaSteps();
        // Appends, right after the last real step, a step that creates Duiven again; it fails
        // because an earlier step already created that table.
        steps << SchemaStep{int(steps.size()) + 1, QStringLiteral("a step that fails"),
                            [](Database& d, int) { return d.exec(QStringLiteral("CREATE TABLE Duiven (x)")); }};
        QVERIFY(!CreateSchema(fresh, 0, steps));
        QVERIFY2(fresh.lastError().contains(QStringLiteral("a step that fails")), qPrintable(fresh.lastError()));
        // After the failure no table is left, the version and application id are still 0, and
        // foreign keys are still on, so the failure undid every earlier step as well.
        QCOMPARE(count(fresh, QStringLiteral("SELECT count(*) FROM sqlite_master")), 0);
        QCOMPARE(fresh.userVersion(), 0);
        QCOMPARE(fresh.scalar(QStringLiteral("PRAGMA application_id")).toInt(), 0);
        QCOMPARE(fresh.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    }

    void stepsMustBeNumberedWithoutGaps()
    {
        QVector<SchemaStep> steps = SchemaSteps();
        // Numbering the new step size + 2 leaves a gap after the last real step; the whole list
        // must be refused, so even that step's column never appears.
        steps << addColumnStep(int(steps.size()) + 2);
        QVERIFY(!UpgradeSchema(db, 0, steps));
        QVERIFY(!hasColumn(db, QStringLiteral("Klanten"), QStringLiteral("Bijnaam")));
    }

    void olderFileIsUpgradedAfterACopy()
    {
        scenario();
        QVector<SchemaStep> steps = SchemaSteps();
        const int older = CurrentSchemaVersion();
        // Two steps beyond the current version; the upgrade must run both, in order, because the
        // index needs the column that the first step adds.
        steps << addColumnStep(older + 1)
              << SchemaStep{older + 2, QStringLiteral("nicknames found fast"), [](Database& d, int) {
                                return d.exec(QStringLiteral("CREATE INDEX ixKlantenBijnaam ON Klanten (Bijnaam)"));
                            }};
        QString backup;
        QVERIFY2(UpgradeSchema(db, 0, steps, &backup), qPrintable(db.lastError()));
        QCOMPARE(db.userVersion(), older + 2);
        QVERIFY(hasColumn(db, QStringLiteral("Klanten"), QStringLiteral("Bijnaam")));
        // All three clients of the scenario get the default ''.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Klanten WHERE Bijnaam = ''")), 3);
        QCOMPARE(CheckIntegrity(db), QStringList());
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        // The copy is the file as it was.
        QCOMPARE(backup, path + QStringLiteral(".v%1.bak").arg(older));
        Database copy(QStringLiteral("copy"));
        QVERIFY(copy.open(backup, OpenMode::MustExist));
        QCOMPARE(copy.userVersion(), older);
        QVERIFY(!hasColumn(copy, QStringLiteral("Klanten"), QStringLiteral("Bijnaam")));
        QCOMPARE(count(copy, QStringLiteral("SELECT count(*) FROM Duiven")), 9);
        // Nothing left to do the second time.
        QVERIFY(UpgradeSchema(db, 0, steps, &backup));
        QVERIFY(backup.isEmpty());
    }

    void failingStepLeavesTheFileAsItWas()
    {
        scenario();
        QVector<SchemaStep> steps = SchemaSteps();
        const int older = CurrentSchemaVersion();
        steps << addColumnStep(older + 1)
              << SchemaStep{older + 2, QStringLiteral("a step that fails"),
                            [](Database& d, int) { return d.exec(QStringLiteral("UPDATE NoSuchTable SET x = 1")); }};
        QString backup;
        QVERIFY(!UpgradeSchema(db, 0, steps, &backup));
        // The error names the failing step by its number.
        QVERIFY2(db.lastError().contains(QStringLiteral("Step %1").arg(older + 2)), qPrintable(db.lastError()));
        QCOMPARE(db.userVersion(), older);
        QVERIFY(!hasColumn(db, QStringLiteral("Klanten"), QStringLiteral("Bijnaam")));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        // The file is as it was, so no copy of it is left behind, nor a half-written one.
        QVERIFY(backup.isEmpty());
        // No file whose name starts with the database's name plus ".v" is left next to it.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QFileInfo(path).fileName() + QStringLiteral(".v*")}),
                 QStringList());
    }

    void newerFileIsRefusedUntouched()
    {
        // Marks the file as five versions newer than this program; it must be refused, with its
        // version unchanged and no backup named after it.
        QVERIFY(db.setUserVersion(CurrentSchemaVersion() + 5));
        QVERIFY(!UpgradeSchema(db));
        QVERIFY(db.lastError().contains(QStringLiteral("newer version")));
        QCOMPARE(db.userVersion(), CurrentSchemaVersion() + 5);
        QVERIFY(!QFile::exists(path + QStringLiteral(".v%1.bak").arg(CurrentSchemaVersion() + 5)));
    }

    void fileOfAnotherProgramIsRefusedUntouched()
    {
        // A file that holds tables but no application id must be refused untouched: it keeps its
        // one table and version 0.
        Database foreign(QStringLiteral("foreign"));
        QVERIFY(foreign.open(test::TempPath(QStringLiteral("foreign.db")), OpenMode::CreateIfMissing));
        QVERIFY(foreign.exec(QStringLiteral("CREATE TABLE Invoices (Id INTEGER PRIMARY KEY, Amount REAL)")));
        QVERIFY(!UpgradeSchema(foreign));
        QVERIFY(foreign.lastError().contains(QStringLiteral("not an Avola database")));
        QCOMPARE(count(foreign, QStringLiteral("SELECT count(*) FROM sqlite_master")), 1);
        QCOMPARE(foreign.userVersion(), 0);
    }

    void emptyFileIsNoCentre()
    {
        Database empty(QStringLiteral("empty"));
        QVERIFY(empty.open(test::TempPath(QStringLiteral("empty.db")), OpenMode::CreateIfMissing));
        // A file with no tables is not a centre to upgrade, and UpgradeSchema does not build one
        // in it.
        QVERIFY(!UpgradeSchema(empty, 1));
        QVERIFY2(empty.lastError().contains(QStringLiteral("holds no centre")), qPrintable(empty.lastError()));
        QCOMPARE(count(empty, QStringLiteral("SELECT count(*) FROM sqlite_master")), 0);
    }

    void startUpRefusesAForeignOrNewerFileWithoutTouchingIt_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another program") << "CREATE TABLE Accounts (Id INTEGER)"
                                         << "not an Avola database";
        // A table, the application id and a version far above the current one make the file look
        // like one written by a newer version of this program.
        QTest::newRow("a newer Avola") << QStringLiteral(
                                              "CREATE TABLE Duiven (IDDuif INTEGER); PRAGMA application_id = "
                                              "%1; PRAGMA user_version = 999")
                                              .arg(AvolaApplicationId)
                                       << "newer version";
        QTest::newRow("no tables") << "PRAGMA user_version = 0"
                                   << "holds no centre";
    }
    void startUpRefusesAForeignOrNewerFileWithoutTouchingIt()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        // Made with SQLite itself, in its own (rollback) journal mode: our open must not even
        // switch it to the write-ahead log, which rewrites the header.
        const QString foreignPath = test::TempPath(QStringLiteral("foreign-%1.db").arg(QTest::currentDataTag()));
        // Creates the file with the SQLite C API, bypassing Database, so its header is exactly as
        // SQLite writes it.
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(foreignPath).constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        const QByteArray before = fileBytes(foreignPath);
        // Byte 18 of an SQLite file header is the file format write version: 1 for a rollback
        // journal, 2 for WAL.
        QCOMPARE(before.at(18), char(1));  // legacy journal, not WAL
        Session s;
        QString why;
        // OpenOtherDatabase must refuse with the expected reason, leave the session without an
        // open database, and leave the file byte for byte as it was, with no WAL file and no
        // backup.
        QVERIFY(!OpenOtherDatabase(s, foreignPath, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        QVERIFY(!s.db().isOpen());
        QCOMPARE(fileBytes(foreignPath), before);
        QVERIFY(!QFile::exists(foreignPath + QStringLiteral("-wal")));
        QCOMPARE(QDir(test::TestRoot()).entryList({QStringLiteral("foreign-*.bak")}), QStringList());
    }

    // --- one key, one row ---

    void uniqueBadgeAndTransponder_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("stored");
        // The second pigeon's LandCode, Jaar and RingCode form its badge and ELCode its
        // transponder. Pigeon 1 holds BE24-100 with A1B2, and pigeon 3 holds BE24-300 with no
        // transponder. A repeated badge or transponder is refused, but two empty transponders do
        // not clash.
        QTest::newRow("same badge") << "2, 'BE', '24', '100', ''" << false;
        QTest::newRow("same transponder") << "2, 'BE', '24', '101', 'A1B2'" << false;
        QTest::newRow("another without transponder") << "2, 'BE', '24', '101', ''" << true;
        QTest::newRow("another year") << "2, 'BE', '23', '100', ''" << true;
    }
    void uniqueBadgeAndTransponder()
    {
        QFETCH(QString, second);
        QFETCH(bool, stored);
        const QString insert = QStringLiteral(
            "INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, ELCode, IDGeslacht, "
            "IDKleur, IDStatus, IDHok) VALUES (%1, 1, 1, 1, 1)");
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Hok (IDHok) VALUES (1)")));
        QVERIFY(db.exec(insert.arg(QStringLiteral("1, 'BE', '24', '100', 'A1B2'"))));
        QVERIFY(db.exec(insert.arg(QStringLiteral("3, 'BE', '24', '300', ''"))));
        const bool ok = db.exec(insert.arg(second));
        QCOMPARE(ok, stored);
        // The refusal must be reported as a duplicate, not as some other error.
        QCOMPARE(db.lastWasDuplicate(), !stored);
    }

    void representativeIsARelation()
    {
        // TussenPersoon points at Vertegenwoordiger, with 0 meaning none. Pointing at the missing
        // 7 is refused on insert and on update, and deleting representative 1, which client 1
        // uses, is refused.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Vertegenwoordiger (IDVT, Naam) VALUES (1, 'CLAES')")));
        QVERIFY(db.exec(
            QStringLiteral("INSERT INTO Klanten (IDklant, Naam, TussenPersoon) VALUES (1, 'A', 1), (2, 'B', 0)")));
        QVERIFY(!db.exec(QStringLiteral("INSERT INTO Klanten (IDklant, Naam, TussenPersoon) VALUES (3, 'C', 7)")));
        QVERIFY(!db.exec(QStringLiteral("UPDATE Klanten SET TussenPersoon = 7 WHERE IDklant = 2")));
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Vertegenwoordiger WHERE IDVT = 1")), 0);
        QVERIFY(db.lastWasRefusedByRelation());
    }

    void fixedRowsKeepKeyAndActiveFlag_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("status 1 loses Actief") << "UPDATE Status SET Actief = 0 WHERE IDStatus = 1" << false;
        QTest::newRow("status 1 renumbered") << "UPDATE Status SET IDStatus = 40 WHERE IDStatus = 1" << false;
        QTest::newRow("status 1 no longer fixed") << "UPDATE Status SET Vast = 0 WHERE IDStatus = 1" << false;
        QTest::newRow("status 1 deleted") << "DELETE FROM Status WHERE IDStatus = 1" << false;
        QTest::newRow("region 0 deleted") << "DELETE FROM Regio WHERE IDRegio = 0" << false;
        QTest::newRow("status 1 renamed") << "UPDATE Status SET StatusEN = 'On loft' WHERE IDStatus = 1" << true;
        // Writing the value status 1 already has is allowed, so the protection acts only on a real
        // change; renaming it is allowed as well.
        QTest::newRow("status 1 written unchanged") << "UPDATE Status SET Actief = -1 WHERE IDStatus = 1" << true;
    }
    void fixedRowsKeepKeyAndActiveFlag()
    {
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        QCOMPARE(db.exec(sql), allowed);
        // Whatever the statement did, status 1 must still exist, active and fixed.
        QCOMPARE(
            count(db, QStringLiteral("SELECT count(*) FROM Status WHERE IDStatus = 1 AND Actief = -1 AND Vast = -1")),
            1);
    }

    // --- the upgrade of an older file ---

    void olderFileGetsOneSpellingOfItsKeys()
    {
        Database old(QStringLiteral("old"));
        const QString oldPath = test::TempPath(QStringLiteral("old-spelling.db"));
        // Building only the first step gives a version 1 file, which the rest of SchemaSteps then
        // upgrades.
        QVERIFY(old.open(oldPath, OpenMode::CreateIfMissing) && CreateSchema(old, 0, {SchemaSteps().first()}));
        QVERIFY(old.exec(QStringLiteral("INSERT INTO Hok (IDHok) VALUES (1)")));
        QVERIFY(
            old.exec(QStringLiteral("INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, Ringcompleet, ELCode, "
                                    "IDGeslacht, IDKleur, IDStatus, "
                                    "IDHok) VALUES (1, 'be', '24', 'k123 ', 'be24-k123 ', ' a1b2', 1, 1, 1, 1), "
                                    "(2, 'NL', '23', '77', 'NL23-77', '', 1, 1, 1, 1)")));
        QString backup;
        QVERIFY2(UpgradeSchema(old, 0, SchemaSteps(), &backup), qPrintable(old.lastError()));
        QCOMPARE(old.userVersion(), CurrentSchemaVersion());
        const auto r =
            old.first(QStringLiteral("SELECT LandCode, RingCode, Ringcompleet, ELCode FROM Duiven WHERE IDDuif = 1"));
        QVERIFY(r);
        // The upgrade writes the keys in one spelling, upper case without leading or trailing
        // blanks: 'be' becomes 'BE', 'k123 ' becomes 'K123', ' a1b2' becomes 'A1B2' and 'be24-k123
        // ' becomes 'BE24-K123'.
        QCOMPARE(r->text(QStringLiteral("LandCode")), QStringLiteral("BE"));
        QCOMPARE(r->text(QStringLiteral("RingCode")), QStringLiteral("K123"));
        QCOMPARE(r->text(QStringLiteral("Ringcompleet")), QStringLiteral("BE24-K123"));
        QCOMPARE(r->text(QStringLiteral("ELCode")), QStringLiteral("A1B2"));
        QVERIFY(QFile::exists(backup));
        // The backup file exists, and no file named as the backup plus ".part" is left beside it.
        QVERIFY(!QFile::exists(backup + QStringLiteral(".part")));
    }

    void olderFileWithConflictsIsReportedNotChanged_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reported");
        // Each case stores rows that would collide once their spelling is made one; the upgrade
        // must report the pigeons or the client involved and change nothing.
        QTest::newRow("badge in another case")
            << "INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok) VALUES "
               "(1, 'BE', '24', 'K1', 1, 1, 1, 1), (2, 'be', '24', 'k1', 1, 1, 1, 1)"
            << "Badge BE24-K1 is carried by the pigeons 1, 2.";
        QTest::newRow("badge with a trailing blank")
            << "INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok) VALUES "
               "(3, 'BE', '24', '9', 1, 1, 1, 1), (5, 'BE', '24', '9 ', 1, 1, 1, 1)"
            << "Badge BE24-9 is carried by the pigeons 3, 5.";
        QTest::newRow("transponder twice")
            << "INSERT INTO Duiven (IDDuif, RingCode, ELCode, IDGeslacht, IDKleur, IDStatus, IDHok) VALUES "
               "(1, '1', 'F00D', 1, 1, 1, 1), (2, '2', 'f00d', 1, 1, 1, 1)"
            << "Transponder code F00D is carried by the pigeons 1, 2.";
        QTest::newRow("missing representative")
            << "INSERT INTO Klanten (IDklant, Naam, TussenPersoon) VALUES (4, 'X', 9)"
            << "Client 4 names representative 9";
    }
    void olderFileWithConflictsIsReportedNotChanged()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reported);
        // Each data row gets its own file, named after its tag.
        const QString oldPath = test::TempPath(QStringLiteral("conflict-%1.db").arg(QTest::currentDataTag()));
        {
            // This Database is closed when the block ends, before the session opens the same file.
            Database old(QStringLiteral("old"));
            QVERIFY(old.open(oldPath, OpenMode::CreateIfMissing) && CreateSchema(old, 0, {SchemaSteps().first()}));
            QVERIFY(old.exec(QStringLiteral("INSERT INTO Hok (IDHok) VALUES (1)")));
            QVERIFY2(old.exec(sql), qPrintable(old.lastError()));
        }
        Session s;
        QString why;
        QVERIFY(!OpenOtherDatabase(s, oldPath, &why));
        QVERIFY2(why.contains(reported), qPrintable(why));
        Database old(QStringLiteral("old"));
        QVERIFY(old.open(oldPath, OpenMode::MustExist));
        // The file is still at version 1, so no step of the upgrade was kept.
        QCOMPARE(old.userVersion(), 1);
        // Each case except the representative one inserted exactly one row in a lower-case or
        // blank-padded spelling, and that spelling must still be there; the representative case
        // inserts no pigeon, so it expects 0.
        QCOMPARE(count(old, QStringLiteral("SELECT count(*) FROM Duiven WHERE LandCode = 'be' OR ELCode = 'f00d' OR "
                                           "RingCode = '9 '")),
                 QTest::currentDataTag() == QByteArray("missing representative") ? 0 : 1);
        // No backup named after the file is left next to it, since the file was not changed.
        QCOMPARE(QDir(test::TestRoot()).entryList({QFileInfo(oldPath).fileName() + QStringLiteral(".v*")}),
                 QStringList());
    }
};

AVOLA_TEST_MAIN(TestSchema)
#include "tst_schema.moc"

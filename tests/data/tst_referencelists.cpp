// The reference lists in the database: the language copy that fills the display columns every
// list and report reads, and the store behind the user parameters screen and its editors.
#include "TestMain.h"
#include "data/core/Database.h"
#include "data/core/LanguageCopy.h"
#include "data/core/ReferenceLists.h"
#include "data/core/Schema.h"

using namespace avola;

// Lets ReferenceList values travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(avola::ReferenceList)

namespace {

// One display column of a reference table: the table, the column that lists and reports read, and
// the stem that names the source column once a language suffix such as "EN" or "NL" is added.
struct DisplayColumn {
    const char* table;
    const char* display;
    const char* stem;
};
// Every display column of the seven tables with the stem of its language columns.
const DisplayColumn kDisplayColumns[] = {
    {"Geslacht", "Geslacht", "Geslacht"},
    {"Geslacht", "GeslachtKort", "GeslachtKort"},
    {"Kleur", "Kleur", "Kleur"},
    {"Status", "Status", "Status"},
    {"Status", "StatusKort", "StatusKort"},
    {"Regio", "Regio", "Regio"},
    {"Regio", "RegioKort", "RegioKort"},
    {"LosplaatsCodering", "Coding", "Coding"},
    {"Kategorie", "Kategorie", "Kategorie"},
    {"Kategorie", "Lettercode", "Lettercode"},
    {"Formule", "Formule", "Formule"},
};

}  // namespace

// Each test gets its own Database object and file; through the unique_ptr, cleanup destroys the
// object rather than only closing it, before init makes the next one under a new connection name.
class TestReferenceLists : public QObject {
    Q_OBJECT
    std::unique_ptr<Database> db;
    // Numbers both the connection name and the file ("ref1", "ref2", ...), so no test sees another
    // test's rows.
    int fileNo = 0;

    // Runs a query that gives one value and returns it as text, for example the display column of
    // one row.
    QString text(const QString& sql) { return db->scalar(sql).toString(); }

private slots:
    void init()
    {
        // The connection name changes with the file number, so the object made here never shares a
        // name with the one cleanup just destroyed.
        db = std::make_unique<Database>(QStringLiteral("ref%1").arg(++fileNo));
        QVERIFY(db->open(test::TempPath(QStringLiteral("ref%1.db").arg(fileNo)), OpenMode::CreateIfMissing));
        // Each test starts from a new centre built for language 0, so its display columns hold
        // English until a test copies another language.
        QVERIFY(CreateSchema(*db, 0));
    }
    void cleanup() { db.reset(); }

    // Each interface language shows the names of its own column; anything else the English ones.
    void copiesTheLanguageOfTaal_data()
    {
        // Taal 0 to 3 choose the suffixes EN, NL, FR and D; 7 is outside that range and falls back
        // to EN. Each row also gives the display text expected for colour 1.
        QTest::addColumn<int>("taal");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("blue");
        QTest::newRow("English") << 0 << "EN"
                                 << "Blue";
        QTest::newRow("Dutch") << 1 << "NL"
                               << "Blauw";
        QTest::newRow("French") << 2 << "FR"
                                << "Bleu";
        QTest::newRow("German") << 3 << "D"
                                << "Blau";
        QTest::newRow("out of range") << 7 << "EN"
                                      << "Blue";
    }
    void copiesTheLanguageOfTaal()
    {
        QFETCH(int, taal);
        QFETCH(QString, suffix);
        QFETCH(QString, blue);
        // Start from display columns that match no language.
        for (const DisplayColumn& c : kDisplayColumns)
            QVERIFY(db->exec(QStringLiteral("UPDATE %1 SET %2 = 'stale'").arg(c.table, c.display)));
        // The suffix is checked on its own, so a wrong suffix is reported before the copy can hide
        // it.
        QCOMPARE(CopiedLanguageSuffix(taal), suffix);
        QVERIFY2(CopyLanguageColumns(*db, taal), qPrintable(db->lastError()));
        // For each display column, counts the rows where it differs from its language column. rows
        // > 0 makes sure a count of 0 does not pass just because the table is empty. A row where
        // either side is NULL compares as unknown and is not counted by <>.
        for (const DisplayColumn& c : kDisplayColumns) {
            const QString source = QLatin1String(c.stem) + suffix;
            const int rows = db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(c.table)).toInt();
            const int differing =
                db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 <> %3").arg(c.table, c.display, source))
                    .toInt();
            QVERIFY2(rows > 0, c.table);
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1.%2").arg(c.table, c.display)));
        }
        // Checks one known row, which ties the suffix to a real word in that language.
        QCOMPARE(text(QStringLiteral("SELECT Kleur FROM Kleur WHERE IDkleur = 1")), blue);
    }

    // After a copy in Dutch, both a NULL and an all-blank Dutch value become an empty display text
    // that is not null, while a row that was not touched shows its Dutch name.
    void nullsAndBlanksBecomeEmptyTexts()
    {
        QVERIFY(db->exec(QStringLiteral("UPDATE Kleur SET KleurNL = NULL WHERE IDkleur = 1")));
        QVERIFY(db->exec(QStringLiteral("UPDATE Kleur SET KleurNL = '   ' WHERE IDkleur = 2")));
        QVERIFY(db->exec(QStringLiteral("UPDATE Status SET StatusKortNL = NULL WHERE IDStatus = 2")));
        QVERIFY(CopyLanguageColumns(*db, 1));
        const QVariant nulled = db->scalar(QStringLiteral("SELECT Kleur FROM Kleur WHERE IDkleur = 1"));
        // toString cannot tell '' from NULL, so the value is first checked to be not null.
        QVERIFY(!nulled.isNull());
        QCOMPARE(nulled.toString(), QString());
        QCOMPARE(text(QStringLiteral("SELECT Kleur FROM Kleur WHERE IDkleur = 2")), QString());
        QVERIFY(!db->scalar(QStringLiteral("SELECT StatusKort FROM Status WHERE IDStatus = 2")).isNull());
        QCOMPARE(text(QStringLiteral("SELECT Kleur FROM Kleur WHERE IDkleur = 3")), QStringLiteral("Donker gekrast"));
    }

    // The tables are copied in one transaction: a table that cannot be copied leaves every
    // display column as it was.
    void aFailingTableChangesNothing()
    {
        // Renaming the Dutch column of Formule makes that table's copy fail when the language is
        // Dutch.
        QVERIFY(db->exec(QStringLiteral("ALTER TABLE Formule RENAME COLUMN FormuleNL TO FormuleNederlands")));
        QVERIFY(!CopyLanguageColumns(*db, 1));
        QVERIFY(!db->lastError().isEmpty());
        // Geslacht and Kleur still show the English that CreateSchema gave them, so no table of
        // the copy kept its Dutch text.
        QCOMPARE(text(QStringLiteral("SELECT Geslacht FROM Geslacht WHERE IDGeslacht = 2")), QStringLiteral("Female"));
        QCOMPARE(text(QStringLiteral("SELECT Kleur FROM Kleur WHERE IDkleur = 1")), QStringLiteral("Blue"));
        // The failed copy must also end its transaction instead of leaving it open for the next
        // statement.
        QVERIFY(!db->inTransaction());
    }

    // The database remembers the language of its last copy, in the same transaction as the copy.
    void theCopyIsRemembered()
    {
        // A new centre reports -1 even though CreateSchema already filled its display columns,
        // because no language copy has run on it yet.
        QCOMPARE(CopiedLanguage(*db), -1);  // a new centre: never copied
        QVERIFY(CopyLanguageColumns(*db, 2));
        QCOMPARE(CopiedLanguage(*db), 2);
        QVERIFY(CopyLanguageColumns(*db, 1));
        QCOMPARE(CopiedLanguage(*db), 1);
        // Breaking the French column makes the next French copy fail, and the remembered language
        // must stay at the last copy that succeeded.
        QVERIFY(db->exec(QStringLiteral("ALTER TABLE Formule RENAME COLUMN FormuleFR TO FormuleFrancais")));
        QVERIFY(!CopyLanguageColumns(*db, 2));
        QCOMPARE(CopiedLanguage(*db), 1);  // the failed copy changed nothing, the marker neither
    }

    // At start-up the lists are copied only when the program starts in another language than
    // the one of the last copy.
    void followTheLanguageOnlyWhenItDiffers_data()
    {
        QTest::addColumn<int>("lastCopy");  // -1: never copied
        QTest::addColumn<int>("taal");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("blue");
        QTest::newRow("never copied") << -1 << 0 << true << "Blue";
        QTest::newRow("copied in Dutch, started in French") << 1 << 2 << true << "Bleu";
        QTest::newRow("copied in French, started in French") << 2 << 2 << false << "stale";
        QTest::newRow("copied in English, started in German") << 0 << 3 << true << "Blau";
    }
    void followTheLanguageOnlyWhenItDiffers()
    {
        QFETCH(int, lastCopy);
        QFETCH(int, taal);
        QFETCH(bool, copied);
        QFETCH(QString, blue);
        // Sets the remembered language with a real copy, unless the row is the never-copied case.
        if (lastCopy >= 0) QVERIFY(CopyLanguageColumns(*db, lastCopy));
        // A display column no copy would write: it stays only when nothing is copied.
        QVERIFY(db->exec(QStringLiteral("UPDATE Kleur SET Kleur = 'stale' WHERE IDkleur = 1")));
        // didCopy starts as the opposite of the expected result, so the comparison passes only if
        // FollowLanguage really writes it.
        bool didCopy = !copied;
        QVERIFY(FollowLanguage(*db, taal, &didCopy));
        QCOMPARE(didCopy, copied);
        QCOMPARE(text(QStringLiteral("SELECT Kleur FROM Kleur WHERE IDkleur = 1")), blue);
        // Whether it copied or not, afterwards the remembered language is the one the program
        // started in.
        QCOMPARE(CopiedLanguage(*db), taal);
    }

    // A fixed status keeps its meaning: its texts are the centre's to edit, its Actief flag is
    // not (unticking it on status 1 would hide every active pigeon).
    void fixedStatusKeepsItsActiveFlag_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("status 1, fixed") << 1 << true;
        QTest::newRow("status 6, fixed") << 6 << true;
        QTest::newRow("status 2, the centre's own") << 2 << false;
    }
    void fixedStatusKeepsItsActiveFlag()
    {
        QFETCH(int, key);
        QFETCH(bool, fixed);
        ReferenceStore statuses(*db, ReferenceList::Status);
        // Dereferences load's result without a check; statuses 1, 2 and 6 all exist in a new
        // centre.
        ReferenceRow row = *statuses.load(key);
        const bool before = row.actief;
        // Flips Actief and renames in the same save: the name must be stored either way, but the
        // flag only for a row that is not fixed.
        row.actief = !before;
        row.names[0] = QStringLiteral("Renamed");
        // save returns the key of the stored row, which for an existing row is the key it already
        // had.
        QCOMPARE(statuses.save(row), key);
        const ReferenceRow back = *statuses.load(key);
        QCOMPARE(back.names[0], QStringLiteral("Renamed"));
        // row.vast comes from the earlier load, so this also checks which statuses are fixed.
        QCOMPARE(row.vast, fixed);
        QCOMPARE(back.actief, fixed ? before : !before);
    }

    // Status rows come back in key order from 0 to 6. names and briefs hold one entry per language
    // in the order EN, NL, FR, D, as row 4 shows. Colour has 12 rows.
    void rowsInKeyOrderWithTheirLanguages()
    {
        ReferenceStore statuses(*db, ReferenceList::Status);
        const auto rows = statuses.rows();
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows[0].key, 0);
        QCOMPARE(rows[4].key, 4);
        QCOMPARE(rows[4].names, QStringList({"Deceased", "Overleden", QString::fromUtf8("Décédé"), "Verstorben"}));
        QCOMPARE(rows[4].briefs, QStringList({"D", "O", "D", "T"}));
        QVERIFY(!rows[4].actief);
        QVERIFY(rows[1].actief);
        QVERIFY(rows[1].vast);
        QVERIFY(!rows[2].vast);
        const auto colours = ReferenceStore(*db, ReferenceList::Colour).rows();
        QCOMPARE(colours.size(), 12);
        // Colour 5 has no briefs and still comes back with four empty entries, so the list keeps
        // one place per language.
        QCOMPARE(colours[5].briefs, QStringList({"", "", "", ""}));
    }

    // A new row takes the largest key + 1; its language columns are written, the display
    // columns wait for the language copy.
    void newRowGetsTheNextKey_data()
    {
        QTest::addColumn<ReferenceList>("list");
        QTest::addColumn<int>("expectedKey");
        // The expected keys are the largest fixed key + 1 for each list: 12, 7, 8, 5 and 5, the
        // same values the numbering test gets for a new centre.
        QTest::newRow("colour") << ReferenceList::Colour << 12;
        QTest::newRow("status") << ReferenceList::Status << 7;
        QTest::newRow("region") << ReferenceList::Region << 8;
        QTest::newRow("distance code") << ReferenceList::DistanceCode << 5;
        QTest::newRow("category") << ReferenceList::Category << 5;
    }
    void newRowGetsTheNextKey()
    {
        QFETCH(ReferenceList, list);
        QFETCH(int, expectedKey);
        ReferenceStore store(*db, list);
        ReferenceRow row;
        row.names = QStringList({"New EN", "Nieuw", "Nouveau", "Neu"});
        // Briefs are set, and later compared, only for lists that have a brief column.
        if (store.info().hasBrief()) row.briefs = QStringList({"NE", "NI", "NO", "NU"});
        row.actief = true;
        QCOMPARE(store.save(row), expectedKey);
        const auto back = store.load(expectedKey);
        QVERIFY(back);
        QCOMPARE(back->names, row.names);
        if (store.info().hasBrief()) QCOMPARE(back->briefs, row.briefs);
        // The stored Actief follows whether the list has that column: a list without one reads
        // back false although true was saved.
        QCOMPARE(back->actief, store.info().hasActief);
        // A row the centre adds is never fixed.
        QVERIFY(!back->vast);
        // Reads the display column, named by the name stem, straight from the table: it must stay
        // empty until a language copy fills it.
        const QString display = db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :k")
                                               .arg(store.info().nameStem, store.info().table, store.info().keyColumn),
                                           {{":k", expectedKey}})
                                    .toString();
        QCOMPARE(display, QString());
    }

    void savingAnExistingRowWritesOnlyItsLanguages()
    {
        ReferenceStore store(*db, ReferenceList::Region);
        auto row = store.load(3);
        QVERIFY(row);
        row->names[0] = "Zone";
        row->briefs[2] = "ZN";
        QCOMPARE(store.save(*row), 3);
        QCOMPARE(store.load(3)->names[0], QStringLiteral("Zone"));
        QCOMPARE(store.load(3)->briefs[2], QStringLiteral("ZN"));
        // The display column keeps its earlier English text, because save writes only the language
        // columns.
        QCOMPARE(text("SELECT Regio FROM Regio WHERE IDRegio = 3"), QStringLiteral("Zonal"));
        // The count is still 8, so the save updated the row instead of adding one.
        QCOMPARE(text("SELECT count(*) FROM Regio"), QStringLiteral("8"));
        // A key that is not found is added as a new row.
        row->key = 40;
        // Key 40 is not found, so the row is added with the next key, 8 (largest key 7 + 1), and
        // not with 40; load(40) then finds nothing.
        QCOMPARE(store.save(*row), 8);
        QVERIFY(!store.load(40));
    }

    void removingARowStillInUse_data()
    {
        QTest::addColumn<ReferenceList>("list");
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("unused");
        // The used keys are those of the rows inserted below: pigeon 1 has colour 5 and status 2,
        // race 1 has region 2 and category 3, and location 1 has distance code 1.
        QTest::newRow("colour of a pigeon") << ReferenceList::Colour << 5 << 6;
        QTest::newRow("status of a pigeon") << ReferenceList::Status << 2 << 3;
        QTest::newRow("region of a race") << ReferenceList::Region << 2 << 3;
        QTest::newRow("category of a race") << ReferenceList::Category << 3 << 4;
        // Every distance code the centre starts with is fixed: the unused one is one of its own.
        QTest::newRow("distance code of a location") << ReferenceList::DistanceCode << 1 << -1;
    }
    void removingARowStillInUse()
    {
        QFETCH(ReferenceList, list);
        QFETCH(int, used);
        QFETCH(int, unused);
        // One housing, pigeon, location and race are enough to put one key of each list in use.
        QVERIFY(db->exec("INSERT INTO Hok (IDHok, HokNummer) VALUES (1, 'A01')"));
        QVERIFY(
            db->exec("INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok) "
                     "VALUES (1, '1', 1, 5, 2, 1)"));
        QVERIFY(
            db->exec("INSERT INTO Losplaats (IDLosplaats, Losplaats, X, Y, Codering) VALUES (1, 'NOYON', 3, 49, 1)"));
        QVERIFY(
            db->exec("INSERT INTO Wedstrijd (IDWedstrijd, Datum, IDLocation, IDRegio, IDKategorie, IDFormule) "
                     "VALUES (1, '2026-05-10', 1, 2, 3, 1)"));
        ReferenceStore store(*db, list);
        // -1 means the list has no unused row the test can remove, so it adds one of its own and
        // takes the key that save returns.
        if (unused < 0) {
            ReferenceRow own;
            own.names[0] = QStringLiteral("OWN");
            unused = store.save(own);
        }
        // A row still in use gives InUse and can still be loaded; an unused row gives Removed and
        // is gone.
        QCOMPARE(store.remove(used), RemoveResult::InUse);
        QVERIFY(store.load(used));
        QCOMPARE(store.remove(unused), RemoveResult::Removed);
        QVERIFY(!store.load(unused));
    }

    void fixedRows_data()
    {
        QTest::addColumn<ReferenceList>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("status 1 active") << ReferenceList::Status << 1 << true;
        QTest::newRow("status 6 reserve") << ReferenceList::Status << 6 << true;
        QTest::newRow("status 2 sold") << ReferenceList::Status << 2 << false;
        QTest::newRow("region 0") << ReferenceList::Region << 0 << true;
        QTest::newRow("region 1") << ReferenceList::Region << 1 << false;
        QTest::newRow("distance code 3") << ReferenceList::DistanceCode << 3 << true;
        QTest::newRow("category 2") << ReferenceList::Category << 2 << false;
        QTest::newRow("colour 0 of race-only pigeons") << ReferenceList::Colour << 0 << true;
        QTest::newRow("colour 1") << ReferenceList::Colour << 1 << false;
        // Key 99 is not in the table; isFixed gives false for it instead of failing.
        QTest::newRow("missing status") << ReferenceList::Status << 99 << false;
    }
    void fixedRows()
    {
        QFETCH(ReferenceList, list);
        QFETCH(int, key);
        QFETCH(bool, fixed);
        QCOMPARE(ReferenceStore(*db, list).isFixed(key), fixed);
    }
};

AVOLA_TEST_MAIN(TestReferenceLists)
#include "tst_referencelists.moc"

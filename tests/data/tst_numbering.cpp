// Keys are the largest key + 1 (1 for an empty table), taken inside the inserting
// transaction; and the two value helpers every screen uses.
#include "TestMain.h"
#include "data/core/Database.h"
#include "data/core/Numbering.h"
#include "data/core/Schema.h"
#include "data/core/Values.h"

using namespace avola;

// Registers NumberedTable with Qt's meta-type system, so QTest::addColumn and QFETCH can carry it
// as a column of the data-driven tests.
Q_DECLARE_METATYPE(avola::NumberedTable)

class TestNumbering : public QObject {
    Q_OBJECT
    Database db{QStringLiteral("numbering")};
    // Counts the files init has opened, so each test function gets a fresh file (numbering1.db,
    // numbering2.db, ...) and never sees the rows of an earlier test.
    int fileNo = 0;

    // Counts the Hok rows that carry the given key, so only 0 or 1 can come back; it proves that a
    // rolled-back insert left nothing behind.
    int hokCount(int id)
    {
        return db.scalar(QStringLiteral("SELECT count(*) FROM Hok WHERE IDHok = :id"), {{QStringLiteral(":id"), id}})
            .toInt();
    }
    // Inserts a Hok row with the given key and the HokNummer "H" plus that key (7 gives "H7"); if
    // the insert is refused, QVERIFY2 fails the current test and shows the database's last error.
    void addHok(int id)
    {
        QVERIFY2(db.exec(QStringLiteral("INSERT INTO Hok (IDHok, HokNummer) VALUES (:id, :n)"),
                         {{QStringLiteral(":id"), id}, {QStringLiteral(":n"), QStringLiteral("H%1").arg(id)}}),
                 qPrintable(db.lastError()));
    }
    // Deletes the Hok row with the given key and requires exactly one row to go, so removing a key
    // that is not there fails the test instead of quietly changing nothing.
    void removeHok(int id)
    {
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Hok WHERE IDHok = :id"), {{QStringLiteral(":id"), id}}), 1);
    }

private slots:
    // Runs before every test function: it opens a new file and builds the schema for language 0,
    // so each test starts from a new centre that holds only the fixed reference rows.
    void init()
    {
        QVERIFY(db.open(test::TempPath(QStringLiteral("numbering%1.db").arg(++fileNo)), OpenMode::CreateIfMissing));
        QVERIFY2(CreateSchema(db, 0), qPrintable(db.lastError()));
    }
    // Closes the connection after each test, so init can open the next numbered file on the same
    // connection name.
    void cleanup() { db.close(); }

    // A new centre: empty tables start at 1; the reference tables follow their fixed rows.
    void everyTableOfANewCentre_data()
    {
        QTest::addColumn<NumberedTable>("table");
        QTest::addColumn<int>("next");
        // Maps the tables that a new centre fills with fixed rows to the key NextID should give
        // next; every other numbered table starts empty, and reference.value falls back to 1 for
        // it.
        const QHash<NumberedTable, int> reference = {{NumberedTable::Kleur, 12},
                                                {NumberedTable::Status, 7},
                                                {NumberedTable::Regio, 8},
                                                {NumberedTable::Kategorie, 5},
                                                {NumberedTable::LosplaatsCodering, 5}};
        // Adds one data row per numbered table, named after the table so a failure names it; Kleur
        // expects 12, and Hok, which is not in the map, expects 1.
        for (NumberedTable t : NumberedTables()) QTest::newRow(qPrintable(KeyTableName(t))) << t << reference.value(t, 1);
    }
    void everyTableOfANewCentre()
    {
        QFETCH(NumberedTable, table);
        QFETCH(int, next);
        QCOMPARE(NextID(db, table), next);
    }

    // Checks that each named helper uses the same table as the generic NextID: Kleur and Code give
    // the next keys after their fixed rows, and Tekst gives an empty table's 1. Stamtekst shows
    // that a table's key column can be named differently from the table. The list is expected to
    // hold 22 tables, so adding a numbered table means changing this count.
    void namedOperationsUseTheirTable()
    {
        QCOMPARE(NextIDKleur(db), 12);
        QCOMPARE(NextIDCode(db), 5);
        QCOMPARE(NextIDTekst(db), 1);
        QCOMPARE(KeyTableName(NumberedTable::Stamtekst), QStringLiteral("Stamtekst"));
        QCOMPARE(KeyColumnName(NumberedTable::Stamtekst), QStringLiteral("IDTekst"));
        QCOMPARE(NumberedTables().size(), 22);
    }

    // A single row with key 7 gives 8, so the next key follows the largest key; counting rows
    // would give 2, and the first free key would be 1.
    void onlyRowSevenGivesEight()
    {
        addHok(7);
        QCOMPARE(NextIDHok(db), 8);
    }

    // Traces the largest + 1 rule. Keys 1, 2 and 3 give 4. Deleting 2 leaves 3 as the largest, so
    // the next key is still 4. Adding 7 gives 8. Deleting 7 makes 3 the largest again, so 4 comes
    // back and a key once used can be handed out anew. Deleting 3 gives 2, and emptying the table
    // gives 1.
    void gapsAreReusedOnlyAtTheTop()
    {
        for (int id : {1, 2, 3}) addHok(id);
        QCOMPARE(NextIDHok(db), 4);
        removeHok(2);  // an inner gap stays a gap
        QCOMPARE(NextIDHok(db), 4);
        addHok(7);
        QCOMPARE(NextIDHok(db), 8);
        removeHok(7);  // the largest key gone: the next key follows the new largest
        QCOMPARE(NextIDHok(db), 4);
        removeHok(3);
        QCOMPARE(NextIDHok(db), 2);
        removeHok(1);
        QCOMPARE(NextIDHok(db), 1);
    }

    void keyTakenInsideTheInsertingTransaction()
    {
        {
            // The Transaction lives only inside this block; no commit is called, so leaving the
            // block ends it.
            Transaction t(db);
            const int first = NextIDHok(db);
            QCOMPARE(first, 1);
            addHok(first);
            QCOMPARE(NextIDHok(db), 2);  // the transaction sees its own row
        }                                // rolled back
        // After the rollback the row is gone and the next key is 1 again, so a key taken inside a
        // transaction that is given up is not used up.
        QCOMPARE(hokCount(1), 0);
        QCOMPARE(NextIDHok(db), 1);
    }

    // A file opened without CreateSchema has no Duiven table. NextIDDuif then returns 0, which no
    // existing table can give because an empty one gives 1, and it leaves an error naming the
    // table in lastError.
    void unreadableTableGivesZero()
    {
        Database bare(QStringLiteral("bare"));
        QVERIFY(bare.open(test::TempPath(QStringLiteral("bare.db")), OpenMode::CreateIfMissing));
        QCOMPARE(NextIDDuif(bare), 0);
        QVERIFY(bare.lastError().contains(QStringLiteral("Duiven")));
    }

    void nullToText_data()
    {
        // Each row holds a value, a fallback and the expected text. A null value or a text of only
        // whitespace gives the fallback, or "" when there is none. Any other value comes back as
        // it is, untrimmed, and a number comes back as its decimal text.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null, no default") << QVariant() << QString() << "";
        // A null QVariant that still carries a string type, as a NULL read from a typed column can
        // be.
        QTest::newRow("null of a typed column") << QVariant(QMetaType(QMetaType::QString)) << QString() << "";
        QTest::newRow("null with default") << QVariant() << "0"
                                           << "0";
        QTest::newRow("blanks with default") << QVariant("   ") << "0"
                                             << "0";
        QTest::newRow("blanks, no default") << QVariant("   ") << QString() << "";
        QTest::newRow("empty with default") << QVariant("") << "x"
                                            << "x";
        QTest::newRow("value kept untrimmed") << QVariant(" a ") << "0"
                                              << " a ";
        QTest::newRow("number") << QVariant(42) << QString() << "42";
        QTest::newRow("tab only") << QVariant("\t") << "-"
                                  << "-";
    }
    void nullToText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        const QString got = NullToText(value, fallback);
        QCOMPARE(got, expected);
        QVERIFY(!got.isNull());  // bound into a statement it stores '' and never NULL
    }

    // Checks Row::text on a real query: a stored text comes back unchanged, and a NULL column
    // gives the fallback, or without one an empty string that is not null, just as NullToText
    // does.
    void nullToTextIsWhatRowsGive()
    {
        addHok(1);
        // Leeg is a literal NULL, so the null case does not depend on what the schema stores;
        // Afdeling is selected but not checked.
        const auto row = db.first(QStringLiteral("SELECT HokNummer, Afdeling, NULL AS Leeg FROM Hok"));
        // The query must yield the row just inserted; the -> accesses below rely on it.
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("HokNummer")), QStringLiteral("H1"));
        QCOMPARE(row->text(QStringLiteral("Leeg"), QStringLiteral("0")), QStringLiteral("0"));
        QVERIFY(!row->text(QStringLiteral("Leeg")).isNull());
    }

    void digitsOnly_data()
    {
        // Only the digits are kept, in their order, and every other character is dropped:
        // "12:34,5" becomes "12345", and "PJ000012" keeps its leading zeros as "000012".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("time typed with colon and comma") << "12:34,5"
                                                         << "12345";
        QTest::newRow("client number") << "PJ000012"
                                       << "000012";
        QTest::newRow("spaces and signs") << " -1 2.3 "
                                          << "123";
        QTest::newRow("no digits") << "abc"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        // Only the ASCII digits 0 to 9 count, so a digit from another script is dropped even
        // though Unicode counts it as a digit, and only "4" is left.
        QTest::newRow("other scripts' digits dropped") << QString::fromUtf8("٣4") << "4";
    }
    void digitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DigitsOnly(text), expected);
        // Like NullToText, an input with no digits must give an empty string that is not null.
        QVERIFY(!DigitsOnly(text).isNull());
    }
};

AVOLA_TEST_MAIN(TestNumbering)
#include "tst_numbering.moc"

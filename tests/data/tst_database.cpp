// What the screens rely on from the database layer: refused deletes as "0 rows", whole
// transactions, the row stored last, and files that must never be replaced by empty ones.
#include "TestMain.h"
#include "data/core/Database.h"

#include <QFile>

using namespace avola;

namespace {
void makeTables(Database& db)
{
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE Kleur (IDKleur INTEGER PRIMARY KEY, Kleur TEXT NOT NULL DEFAULT '')")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE Duiven (IDDuif INTEGER PRIMARY KEY, Naam TEXT, "
                                   "IDKleur INTEGER NOT NULL REFERENCES Kleur(IDKleur))")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE Toestand (IDToestand INTEGER PRIMARY KEY, IDDuif INTEGER, Datum TEXT)")));
}
}  // namespace

class TestDatabase : public QObject {
    Q_OBJECT
    Database db{QStringLiteral("test")};
    int fileNo = 0;

private slots:
    void init()
    {
        QVERIFY(db.open(test::TempPath(QStringLiteral("db%1.db").arg(++fileNo)), OpenMode::CreateIfMissing));
        makeTables(db);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Kleur VALUES (1, 'Blauw'), (2, 'Schimmel')")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (1, 'Kleine Dirk', 1)")));
    }
    void cleanup() { db.close(); }

    void connectionSettings()
    {
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    }

    void refusedDeleteIsZeroRows()
    {
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Kleur WHERE IDKleur = :id"), {{QStringLiteral(":id"), 1}}), 0);
        QVERIFY(db.lastWasRefusedByRelation());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur")).toInt(), 2);
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Kleur WHERE IDKleur = :id"), {{QStringLiteral(":id"), 2}}), 1);
        QVERIFY(!db.lastWasRefusedByRelation());
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Kleur WHERE IDKleur = :id"), {{QStringLiteral(":id"), 99}}), 0);
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM NoSuchTable")), -1);
    }

    void updateCountsRows()
    {
        QCOMPARE(db.execute(QStringLiteral("UPDATE Kleur SET Kleur = :k"), {{QStringLiteral(":k"), QStringLiteral("Rood")}}), 2);
    }

    void valuesAreBoundNeverPasted()
    {
        const QString name = QStringLiteral("O'Brien'); DROP TABLE Duiven; --");
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (2, :n, 1)"), {{QStringLiteral(":n"), name}}));
        QCOMPARE(db.first(QStringLiteral("SELECT Naam FROM Duiven WHERE IDDuif = 2"))->text(QStringLiteral("naam")), name);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Duiven")).toInt(), 2);
    }

    void nullIsDistinguishable()
    {
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (3, NULL, 1)")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (4, '', 1)")));
        const auto rows = db.rows(QStringLiteral("SELECT IDDuif, Naam FROM Duiven WHERE IDDuif IN (3, 4) ORDER BY IDDuif"));
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].isNull(QStringLiteral("Naam")));
        QVERIFY(!rows[1].isNull(QStringLiteral("NAAM")));  // names compare without case, as the engine does
        QCOMPARE(rows[0].text(QStringLiteral("Naam"), QStringLiteral("-")), QStringLiteral("-"));
        QVERIFY(db.scalar(QStringLiteral("SELECT max(IDKleur) FROM Kleur WHERE IDKleur > 10")).isNull());
        QVERIFY(db.scalar(QStringLiteral("SELECT max(IDKleur) FROM Kleur WHERE IDKleur > 10")).isValid());
        QVERIFY(!db.scalar(QStringLiteral("SELECT nonsense FROM nowhere")).isValid());
    }

    void transactionRollsBackOnFailure()
    {
        const bool ok = db.transaction([&] {
            return db.exec(QStringLiteral("INSERT INTO Kleur VALUES (3, 'Rood')")) &&
                   db.exec(QStringLiteral("INSERT INTO Kleur VALUES (3, 'Dubbel')"));  // UNIQUE fails
        });
        QVERIFY(!ok);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur")).toInt(), 2);
        QVERIFY(!db.inTransaction());
    }

    void transactionCommits()
    {
        QVERIFY(db.transaction([&] {
            return db.exec(QStringLiteral("INSERT INTO Kleur VALUES (3, 'Rood')")) &&
                   db.exec(QStringLiteral("INSERT INTO Kleur VALUES (4, 'Geschelpt')"));
        }));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur")).toInt(), 4);
    }

    void nestedTransactionFailureUndoesTheOuter()
    {
        {
            Transaction outer(db);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Kleur VALUES (5, 'Zwart')")));
            QVERIFY(!db.transaction([&] { return false; }));
            QVERIFY(!outer.commit());
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur WHERE IDKleur = 5")).toInt(), 0);
    }

    void guardRollsBackWithoutCommit()
    {
        {
            Transaction t(db);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Kleur VALUES (6, 'Wit')")));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur WHERE IDKleur = 6")).toInt(), 0);
    }

    void lastStoredFollowsStorageOrderNotDate()
    {
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Toestand VALUES (1, 1, '2026-05-02'), (2, 1, '2026-05-01'), "
                                       "(3, 1, '2026-05-03'), (4, 2, '2026-04-01')")));
        auto last = db.lastStored(QStringLiteral("Toestand"), QStringLiteral("IDToestand"), QStringLiteral("IDDuif = :d"),
                                  {{QStringLiteral(":d"), 1}});
        QVERIFY(last);
        QCOMPARE(last->text(QStringLiteral("Datum")), QStringLiteral("2026-05-03"));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Toestand VALUES (5, 1, '2026-04-30')")));
        last = db.lastStored(QStringLiteral("Toestand"), QStringLiteral("IDToestand"), QStringLiteral("IDDuif = :d"),
                             {{QStringLiteral(":d"), 1}});
        QCOMPARE(last->text(QStringLiteral("Datum")), QStringLiteral("2026-04-30"));
    }

    void secondConnectionAtTheSameTime()
    {
        Database internet(QStringLiteral("internet"));
        QVERIFY(internet.open(test::TempPath(QStringLiteral("internet.db")), OpenMode::CreateIfMissing));
        QVERIFY(internet.exec(QStringLiteral("CREATE TABLE Login (IDklant INTEGER, Login TEXT)")));
        QVERIFY(db.isOpen());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur")).toInt(), 2);
        QCOMPARE(internet.scalar(QStringLiteral("SELECT count(*) FROM Login")).toInt(), 0);
    }

    void filesThatMustNotBeReplaced()
    {
        Database other(QStringLiteral("other"));
        const QString missing = test::TempPath(QStringLiteral("gone.db"));
        QVERIFY(!other.open(missing, OpenMode::MustExist));
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!other.lastError().isEmpty());

        const QString text = test::TempPath(QStringLiteral("letter.txt"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Dear client, this is not a database at all.\n").repeated(100));
        f.close();
        QVERIFY(!other.open(text, OpenMode::MustExist));
        QVERIFY(!other.isOpen());
        QFile back(text);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QVERIFY(back.readAll().startsWith("Dear client"));  // untouched
    }

    void userVersion()
    {
        QCOMPARE(db.userVersion(), 0);
        QVERIFY(db.setUserVersion(3));
        QCOMPARE(db.userVersion(), 3);
    }
};

AVOLA_TEST_MAIN(TestDatabase)
#include "tst_database.moc"

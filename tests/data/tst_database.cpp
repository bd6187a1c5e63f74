// What the screens rely on from the database layer: refused deletes as "0 rows", whole
// transactions, the row stored last, and files that must never be replaced by empty ones.
#include "AsAnotherUser.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include "data/core/Database.h"

#include <QFile>

using namespace avola;

namespace {
// The Duiven table references Kleur, so with foreign keys on, a colour that a pigeon still uses
// cannot be deleted; refusedDeleteIsZeroRows depends on this. Toestand has no reference, which
// lets lastStored be tested on plain ids.
void makeTables(Database& db)
{
    QVERIFY(
        db.exec(QStringLiteral("CREATE TABLE Kleur (IDKleur INTEGER PRIMARY KEY, Kleur TEXT NOT NULL DEFAULT '')")));
    QVERIFY(
        db.exec(QStringLiteral("CREATE TABLE Duiven (IDDuif INTEGER PRIMARY KEY, Naam TEXT, "
                               "IDKleur INTEGER NOT NULL REFERENCES Kleur(IDKleur))")));
    QVERIFY(
        db.exec(QStringLiteral("CREATE TABLE Toestand (IDToestand INTEGER PRIMARY KEY, IDDuif INTEGER, Datum TEXT)")));
}
}  // namespace

// One Database object serves every test function. init opens it on a fresh file each time, and
// cleanup closes it, so each test starts with exactly two colours and one pigeon.
class TestDatabase : public QObject {
    Q_OBJECT
    Database db{QStringLiteral("test")};
    // This is increased before each open, giving db1.db, db2.db and so on. Reusing one file would
    // carry rows from one test into the next and break the exact counts below.
    int fileNo = 0;

private slots:
    void init()
    {
        QVERIFY(db.open(test::TempPath(QStringLiteral("db%1.db").arg(++fileNo)), OpenMode::CreateIfMissing));
        makeTables(db);
        // Pigeon 1 uses colour 1, so colour 1 is in use and colour 2 is free. Every count of 2
        // Kleur rows below starts from this.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Kleur VALUES (1, 'Blauw'), (2, 'Schimmel')")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (1, 'Kleine Dirk', 1)")));
    }
    void cleanup() { db.close(); }

    void connectionSettings()
    {
        // These are the settings expected right after open: foreign keys enforced, a write-ahead
        // log journal, and synchronous 2, which in SQLite means FULL.
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    }

    void refusedDeleteIsZeroRows()
    {
        // Pigeon 1 still refers to colour 1, so the foreign key refuses the delete. execute
        // reports this as 0 rows rather than -1, and lastWasRefusedByRelation is what tells a
        // refusal apart from a miss.
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Kleur WHERE IDKleur = :id"), {{QStringLiteral(":id"), 1}}), 0);
        QVERIFY(db.lastWasRefusedByRelation());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur")).toInt(), 2);
        // Colour 2 is unused, so one row goes. The refusal flag from the previous statement no
        // longer holds afterwards.
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Kleur WHERE IDKleur = :id"), {{QStringLiteral(":id"), 2}}), 1);
        QVERIFY(!db.lastWasRefusedByRelation());
        // An id that matches nothing also gives 0, the same number as a refused delete.
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM Kleur WHERE IDKleur = :id"), {{QStringLiteral(":id"), 99}}), 0);
        // A statement that fails for any other reason gives -1.
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM NoSuchTable")), -1);
    }

    void updateCountsRows()
    {
        // Both colours match an UPDATE without WHERE, so the count is 2.
        QCOMPARE(
            db.execute(QStringLiteral("UPDATE Kleur SET Kleur = :k"), {{QStringLiteral(":k"), QStringLiteral("Rood")}}),
            2);
    }

    void valuesAreBoundNeverPasted()
    {
        // The quote would close a pasted string literal and start a second statement. Bound as :n,
        // the whole text is stored as one value.
        const QString name = QStringLiteral("O'Brien'); DROP TABLE Duiven; --");
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (2, :n, 1)"), {{QStringLiteral(":n"), name}}));
        // The column is asked for as "naam" while the query says Naam; first returns something
        // used through ->.
        QCOMPARE(db.first(QStringLiteral("SELECT Naam FROM Duiven WHERE IDDuif = 2"))->text(QStringLiteral("naam")),
                 name);
        // Both pigeons are still there, so the statement inside the text was never run.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Duiven")).toInt(), 2);
    }

    void nullIsDistinguishable()
    {
        // Pigeon 3 gets NULL and pigeon 4 an empty string, so isNull can be checked on both sides.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (3, NULL, 1)")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Duiven VALUES (4, '', 1)")));
        const auto rows =
            db.rows(QStringLiteral("SELECT IDDuif, Naam FROM Duiven WHERE IDDuif IN (3, 4) ORDER BY IDDuif"));
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].isNull(QStringLiteral("Naam")));
        QVERIFY(!rows[1].isNull(QStringLiteral("NAAM")));  // names compare without case, as the engine does
        // For a NULL column, text returns the default it is given.
        QCOMPARE(rows[0].text(QStringLiteral("Naam"), QStringLiteral("-")), QStringLiteral("-"));
        // max over no rows gives a valid QVariant that holds NULL, while a failing statement gives
        // an invalid one. Callers use isValid to tell "no value" from "error".
        QVERIFY(db.scalar(QStringLiteral("SELECT max(IDKleur) FROM Kleur WHERE IDKleur > 10")).isNull());
        QVERIFY(db.scalar(QStringLiteral("SELECT max(IDKleur) FROM Kleur WHERE IDKleur > 10")).isValid());
        QVERIFY(!db.scalar(QStringLiteral("SELECT nonsense FROM nowhere")).isValid());
    }

    void transactionRollsBackOnFailure()
    {
        // transaction runs the lambda and commits only when it returns true. The first insert here
        // succeeds before the second one fails.
        const bool ok = db.transaction([&] {
            return db.exec(QStringLiteral("INSERT INTO Kleur VALUES (3, 'Rood')")) &&
                   db.exec(QStringLiteral("INSERT INTO Kleur VALUES (3, 'Dubbel')"));  // UNIQUE fails
        });
        QVERIFY(!ok);
        // The count is still 2, so colour 3 from the successful first insert was undone as well.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur")).toInt(), 2);
        // The rollback leaves no transaction open, so later statements are not caught in it.
        QVERIFY(!db.inTransaction());
    }

    void transactionCommits()
    {
        QVERIFY(db.transaction([&] {
            return db.exec(QStringLiteral("INSERT INTO Kleur VALUES (3, 'Rood')")) &&
                   db.exec(QStringLiteral("INSERT INTO Kleur VALUES (4, 'Geschelpt')"));
        }));
        // 2 seeded rows plus 2 inserted ones give 4.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur")).toInt(), 4);
    }

    void nestedTransactionFailureUndoesTheOuter()
    {
        {
            // The guard opens the outer transaction, and the db.transaction call below runs inside
            // it.
            Transaction outer(db);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Kleur VALUES (5, 'Zwart')")));
            // The failure of the inner lambda makes the outer commit fail too, so no part of an
            // outer unit is stored when an inner step fails.
            QVERIFY(!db.transaction([&] { return false; }));
            QVERIFY(!outer.commit());
        }
        // Once the guard has left scope, colour 5 is gone.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur WHERE IDKleur = 5")).toInt(), 0);
    }

    void guardRollsBackWithoutCommit()
    {
        {
            // The guard is never committed, so leaving this scope rolls the insert back.
            Transaction t(db);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Kleur VALUES (6, 'Wit')")));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur WHERE IDKleur = 6")).toInt(), 0);
    }

    void lastStoredFollowsStorageOrderNotDate()
    {
        // The dates do not rise with the id. The later insert of id 5 gets an earlier date than id
        // 3.
        QVERIFY(
            db.exec(QStringLiteral("INSERT INTO Toestand VALUES (1, 1, '2026-05-02'), (2, 1, '2026-05-01'), "
                                   "(3, 1, '2026-05-03'), (4, 2, '2026-04-01')")));
        // lastStored takes the row with the highest IDToestand that matches the bound condition.
        // Row 4 belongs to pigeon 2 and is ignored.
        auto last = db.lastStored(QStringLiteral("Toestand"), QStringLiteral("IDToestand"),
                                  QStringLiteral("IDDuif = :d"), {{QStringLiteral(":d"), 1}});
        QVERIFY(last);
        QCOMPARE(last->text(QStringLiteral("Datum")), QStringLiteral("2026-05-03"));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Toestand VALUES (5, 1, '2026-04-30')")));
        last = db.lastStored(QStringLiteral("Toestand"), QStringLiteral("IDToestand"), QStringLiteral("IDDuif = :d"),
                             {{QStringLiteral(":d"), 1}});
        // Id 5 wins over id 3 even though its Datum is earlier, because the order comes from the
        // id column and not from the date.
        QCOMPARE(last->text(QStringLiteral("Datum")), QStringLiteral("2026-04-30"));
    }

    void secondConnectionAtTheSameTime()
    {
        // The second connection gets its own name and file.
        Database internet(QStringLiteral("internet"));
        QVERIFY(internet.open(test::TempPath(QStringLiteral("internet.db")), OpenMode::CreateIfMissing));
        QVERIFY(internet.exec(QStringLiteral("CREATE TABLE Login (IDklant INTEGER, Login TEXT)")));
        // Opening the second connection left the first one open and still pointing at its own
        // file.
        QVERIFY(db.isOpen());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Kleur")).toInt(), 2);
        QCOMPARE(internet.scalar(QStringLiteral("SELECT count(*) FROM Login")).toInt(), 0);
    }

    void filesThatMustNotBeReplaced()
    {
        Database other(QStringLiteral("other"));
        const QString missing = test::TempPath(QStringLiteral("gone.db"));
        // MustExist refuses a missing path without creating the file, and lastError holds a
        // reason.
        QVERIFY(!other.open(missing, OpenMode::MustExist));
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!other.lastError().isEmpty());

        const QString text = test::TempPath(QStringLiteral("letter.txt"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 100 copies of one text line give a file that is not empty yet is no SQLite database.
        f.write(QByteArray("Dear client, this is not a database at all.\n").repeated(100));
        f.close();
        // The open fails and leaves the object closed, and the read at the end shows the file's
        // bytes were not rewritten.
        QVERIFY(!other.open(text, OpenMode::MustExist));
        QVERIFY(!other.isOpen());
        QFile back(text);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QVERIFY(back.readAll().startsWith("Dear client"));  // untouched
    }

    void userVersion()
    {
        // A new database starts at user_version 0, and setUserVersion stores the number that
        // userVersion reads back.
        QCOMPARE(db.userVersion(), 0);
        QVERIFY(db.setUserVersion(3));
        QCOMPARE(db.userVersion(), 3);
    }

    // What is really wrong with a path is said, before SQLite says "unable to open".
    void pathProblems_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("mustExist");
        QTest::addColumn<int>("problem");
        // Each row gives a path, whether it must exist, and the PathProblem expected. The same
        // file name is Missing when it must exist and None when it may be created.
        QTest::newRow("/dev/null") << "/dev/null" << true << int(PathProblem::IsDevice);
        QTest::newRow("a folder") << "@" << true << int(PathProblem::IsFolder);
        QTest::newRow("a folder that is not there") << "@/none/x.db" << false << int(PathProblem::FolderMissing);
        QTest::newRow("a file that is not there") << "@/x.db" << true << int(PathProblem::Missing);
        QTest::newRow("a new file") << "@/x.db" << false << int(PathProblem::None);
        QTest::newRow("nothing") << "" << true << int(PathProblem::NotConfigured);
    }
    void pathProblems()
    {
        QFETCH(QString, path);
        QFETCH(bool, mustExist);
        QFETCH(int, problem);
        path.replace("@", test::TestRoot());
        // DatabasePathProblem returns text that is empty exactly when CheckDatabasePath finds no
        // problem.
        QCOMPARE(int(CheckDatabasePath(path, mustExist)), problem);
        QCOMPARE(DatabasePathProblem(path, mustExist).isEmpty(), problem == int(PathProblem::None));
        // For a device, open itself refuses as well, and its error names the device.
        if (problem == int(PathProblem::IsDevice)) {
            Database other(QStringLiteral("device"));
            QVERIFY(!other.open(path, OpenMode::MustExist));
            QVERIFY2(other.lastError().contains("device"), qPrintable(other.lastError()));
        }
    }

    void foldersWithoutPermission()
    {
        const QString folder = test::TempPath(QStringLiteral("locked"));
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/centre.db");
        {
            Database make(QStringLiteral("make"));
            QVERIFY(make.open(file, OpenMode::CreateIfMissing));
            QVERIFY(make.exec(QStringLiteral("CREATE TABLE t (x)")));
        }
        // The test root and the file are opened to everyone, so only the folder's own permissions
        // decide what the other user sees.
        const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther |
                         QFile::ExeOther;
        QFile::setPermissions(test::TestRoot(), all);
        QFile::setPermissions(file, all);
        // Everyone may list and enter the folder, but no one may write to it. The check inside the
        // scope expects FolderReadOnly.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        PathProblem readOnly = PathProblem::None, unreadable = PathProblem::None;
        bool ok = false;
        {
            // The check runs while this object is alive. ok records whether it could take another
            // user's place, and that same flag gates the second check.
            test::AsAnotherUser nobody;
            ok = nobody.ok();
            if (ok) readOnly = CheckDatabasePath(file, true);
        }
        // With empty permissions the folder can be neither listed nor entered, which should give
        // FolderUnreadable.
        QFile::setPermissions(folder, QFile::Permissions());
        {
            test::AsAnotherUser nobody;
            if (ok) unreadable = CheckDatabasePath(file, true);
        }
        // Owner access comes back before QSKIP or the comparisons can end the function, so the
        // folder does not stay locked.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!ok) QSKIP("cannot take another user's place here");
        QCOMPARE(int(readOnly), int(PathProblem::FolderReadOnly));
        QCOMPARE(int(unreadable), int(PathProblem::FolderUnreadable));
    }
};

AVOLA_TEST_MAIN(TestDatabase)
#include "tst_database.moc"

// The centre on a PostgreSQL server: the address in the Database setting, the same layout and
// the same refusals as in a file, texts and numbers that come back as they went in, upgrades
// that are all or nothing, and a lost connection that is reported as such.
#include "ServerCentre.h"
#include "TestMain.h"
#include "app/shell/BackupCommands.h"
#include "backup/core/DatabaseCheck.h"
#include "data/core/BadgeIndexes.h"
#include "data/core/Database.h"
#include "data/core/Integrity.h"
#include "data/core/RowStream.h"
#include "data/core/Schema.h"
#include "data/core/SchemaLayout.h"

#include <QSet>
#include <QUrl>

using namespace avola;

namespace {

QSet<QString> lowered(const QStringList& names)
{
    QSet<QString> out;
    for (const QString& n : names) out.insert(n.toLower());
    return out;
}

}  // namespace

class TestServerDatabase : public QObject {
    Q_OBJECT

    Database db{QStringLiteral("server")};
    int centreNo = 0;

    bool newServerCentre(Database& d, int steps = 0)
    {
        const QString address = test::NewServerDatabase(QStringLiteral("centre%1").arg(++centreNo));
        if (address.isEmpty() || !d.open(address, OpenMode::CreateIfMissing)) return false;
        if (steps == 0) return CreateSchema(d, 0);
        return CreateSchema(d, 0, SchemaSteps().mid(0, steps));
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("AVOLA_TEST_PG")) QSKIP("AVOLA_TEST_PG names no PostgreSQL test server");
    }

    void cleanup() { db.close(); }

    void addressesTheSettingMayHold_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("password in the address") << "postgresql://avola:secret@localhost/centre"
                                                 << "~/.pgpass";
        QTest::newRow("no database named") << "postgresql://avola@localhost"
                                           << "names no database";
        QTest::newRow("an option that could smuggle another")
            << "postgresql://avola@localhost/centre?options=-c%20search_path%3Devil"
            << "does not pass on";
        QTest::newRow("a value with a space") << "postgresql://avola@localhost/centre?sslmode=require%20host%3Devil"
                                              << "does not pass on";
        QTest::newRow("nobody listens there") << "postgresql:///centre?host=/nonexistent-socket-folder&port=1"
                                              << "could not be reached";
    }
    void addressesTheSettingMayHold()
    {
        QFETCH(QString, address);
        QFETCH(QString, refusal);
        QVERIFY(IsServerAddress(address));
        QVERIFY(!db.open(address));
        QVERIFY2(db.lastError().contains(refusal), qPrintable(db.lastError()));
        QVERIFY(!db.lastError().contains(QLatin1String("secret")));
        QVERIFY(!db.isOpen());
    }

    void addressIsToldFromAFile()
    {
        QVERIFY(IsServerAddress(" postgres://host/centre"));
        QVERIFY(!IsServerAddress("/home/centre/postgresql.db"));
        QVERIFY(!IsServerAddress("postgresql.db"));
        QCOMPARE(ShownServerAddress("postgresql://avola:secret@db.example/centre"),
                 QString("postgresql://avola@db.example/centre"));
        QCOMPARE(CheckDatabasePath("postgresql://avola@db.example/centre", true), PathProblem::None);
    }

    void sameLayoutAsAFile()
    {
        Database file(QStringLiteral("file"));
        QVERIFY(file.open(test::TempPath("layout.db"), OpenMode::CreateIfMissing) && CreateSchema(file, 0));
        QVERIFY2(newServerCentre(db), qPrintable(db.lastError()));
        QVERIFY(db.isPostgres());
        QCOMPARE(lowered(db.tableNames()), lowered(file.tableNames()));
        QCOMPARE(db.userVersion(), CurrentSchemaVersion());
        QCOMPARE(db.applicationId(), AvolaApplicationId);
        QCOMPARE(CentreFileRefusal(db), QString());
        for (const char* table : {"Kleur", "Geslacht", "Status", "Regio", "Kategorie", "LosplaatsCodering"}) {
            const QString count = QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table));
            QCOMPARE(db.scalar(count).toInt(), file.scalar(count).toInt());
        }
        // An empty database is no centre, and a second layout over a centre is refused.
        Database empty(QStringLiteral("empty"));
        QVERIFY(empty.open(test::NewServerDatabase("empty")));
        QVERIFY(CentreFileRefusal(empty).contains(QLatin1String("empty")));
        QVERIFY(!CreateSchema(db, 0));
    }

    void refusalsAsInAFile()
    {
        QVERIFY2(newServerCentre(db), qPrintable(db.lastError()));
        QVERIFY(db.exec("INSERT INTO Hok (IDHok, HokNummer) VALUES (1, 'A01')"));
        QVERIFY(db.exec("INSERT INTO Klanten (IDklant, Naam) VALUES (1, 'PEETERS'), (2, 'MAES')"));
        QVERIFY(
            db.exec("INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok, "
                    "IDEigenaar) VALUES (1, 'BE', '24', '100', 1, 1, 1, 1, 1)"));
        // A parent still named by a 0-means-none pointer, and one named by a declared relation.
        QCOMPARE(db.execute("DELETE FROM Klanten WHERE IDklant = :k", {{":k", 1}}), 0);
        QVERIFY(db.lastWasRefusedByRelation());
        QCOMPARE(db.execute("DELETE FROM Hok WHERE IDHok = 1"), 0);
        QVERIFY(db.lastWasRefusedByRelation());
        // Inside a transaction the refused delete fails alone: the rest still commits.
        QVERIFY(db.transaction([&] {
            return db.execute("DELETE FROM Klanten WHERE IDklant = 1") == 0 &&
                   db.execute("DELETE FROM Klanten WHERE IDklant = 2") == 1;
        }));
        QCOMPARE(db.scalar("SELECT count(*) FROM Klanten").toInt(), 1);
        // A pointer at a missing row, a second pigeon with the same badge, a stray yes/no value.
        QVERIFY(
            !db.exec("INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok, IDEigenaar) "
                     "VALUES (2, '101', 1, 1, 1, 1, 99)"));
        QVERIFY(db.lastWasRefusedByRelation());
        QVERIFY(
            !db.exec("INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok) "
                     "VALUES (3, 'BE', '24', '100', 1, 1, 1, 1)"));
        QVERIFY(db.lastWasDuplicate());
        QVERIFY(!db.exec("UPDATE Duiven SET EnkelSpeler = 1 WHERE IDDuif = 1"));
        // A fixed reference row keeps its key and cannot go.
        QCOMPARE(db.execute("DELETE FROM Status WHERE Vast <> 0"), 0);
        QVERIFY(!db.exec("UPDATE Status SET IDStatus = 900 WHERE Vast <> 0"));
        // A failed statement inside a transaction undoes the whole of it.
        QVERIFY(!db.transaction([&] {
            return db.exec("INSERT INTO Klanten (IDklant, Naam) VALUES (5, 'JANSSENS')") &&
                   db.exec("INSERT INTO Klanten (IDklant, Naam) VALUES (5, 'TWICE')");
        }));
        QCOMPARE(db.scalar("SELECT count(*) FROM Klanten WHERE IDklant = 5").toInt(), 0);
    }

    void valuesComeBackAsTheyWent()
    {
        QVERIFY2(newServerCentre(db), qPrintable(db.lastError()));
        const QString name = QStringLiteral("D'Hondt – Łódź Straße \"Nord\" ") + QString(300, QLatin1Char('x'));
        QVERIFY(db.exec("INSERT INTO Klanten (IDklant, Naam, Gemeente, GeboorteDatum) VALUES (1, :n, :g, NULL)",
                        {{":n", name}, {":g", "Halle"}}));
        QCOMPARE(db.scalar("SELECT Naam FROM Klanten WHERE IDklant = 1").toString(), name);
        QVERIFY(db.first("SELECT GeboorteDatum FROM Klanten")->isNull("GeboorteDatum"));
        // LIKE ignores the case of plain letters on both engines; = does not.
        QCOMPARE(db.scalar("SELECT count(*) FROM Klanten WHERE Gemeente LIKE :p", {{":p", "hal%"}}).toInt(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM Klanten WHERE Gemeente = :p", {{":p", "halle"}}).toInt(), 0);
        QCOMPARE(db.scalar("SELECT count(*) FROM Klanten WHERE Naam LIKE 'D''HONDT%'").toInt(), 1);
        // ... unless it is marked for patterns without letters, which the server then need not fold.
        QCOMPARE(
            db.scalar("SELECT count(*) FROM Klanten WHERE Gemeente LIKE /*case-exact*/ :p", {{":p", "hal%"}}).toInt(),
            0);
        QCOMPARE(
            db.scalar("SELECT count(*) FROM Klanten WHERE Gemeente LIKE /*case-exact*/ :p", {{":p", "Hal%"}}).toInt(),
            1);
        // A coordinate keeps its sixth decimal; money its cents.
        QVERIFY(db.exec("INSERT INTO Losplaats (IDLosplaats, Losplaats, X, Y) VALUES (1, 'NOYON', :x, :y)",
                        {{":x", 2.998765}, {":y", 49.581234}}));
        QCOMPARE(db.scalar("SELECT X FROM Losplaats").toDouble(), 2.998765);
        QCOMPARE(db.scalar("SELECT Y FROM Losplaats").toDouble(), 49.581234);
        // Texts sort byte by byte, as in a file.
        QVERIFY(db.exec("INSERT INTO Klanten (IDklant, Naam) VALUES (2, 'a'), (3, 'B'), (4, 'Z'), (5, 'é')"));
        QStringList order;
        for (const Row& r : db.rows("SELECT Naam FROM Klanten WHERE IDklant > 1 ORDER BY Naam"))
            order << r.text("Naam");
        QCOMPARE(order, QStringList({"B", "Z", "a", "é"}));
        // Columns are found whatever the letter case the server answers with.
        QCOMPARE(db.first("SELECT IDklant, Naam FROM Klanten WHERE IDklant = 2")->integer("IDKlant"), 2);
    }

    void upgradeIsAllOrNothing()
    {
        QVERIFY2(newServerCentre(db, 1), qPrintable(db.lastError()));
        QCOMPARE(db.userVersion(), 1);
        QVector<SchemaStep> failing = SchemaSteps().mid(0, 3);
        failing[2].apply = [](Database& d, int) {
            return d.exec("CREATE INDEX ixHalfway ON Duiven (Naam)") &&
                   d.exec("CREATE INDEX broken ON NoSuchTable (x)");
        };
        QVERIFY(!UpgradeSchema(db, 0, failing));
        QCOMPARE(db.userVersion(), 1);
        QVERIFY(!db.exec("DROP INDEX ixDuivenEnkelSpeler"));  // step 2 was undone with the failed step 3
        QVERIFY2(UpgradeSchema(db, 0), qPrintable(db.lastError()));
        QCOMPARE(db.userVersion(), CurrentSchemaVersion());
        // A layout newer than this program is refused untouched.
        QVERIFY(db.setUserVersion(CurrentSchemaVersion() + 1));
        QVERIFY(CentreFileRefusal(db).contains(QLatin1String("newer")));
    }

    // The quick find reads badge numbers from the right through an index whose text its query
    // must spell exactly, or the server reads the whole register; a centre laid out before the
    // short form is upgraded to it.
    void quickFindReadsItsIndexAfterAnUpgrade()
    {
        QVERIFY2(newServerCentre(db, 12), qPrintable(db.lastError()));
        QVERIFY2(UpgradeSchema(db, 0), qPrintable(db.lastError()));
        const QString end = QLatin1Char('(') + RingCodeEndExpression(Engine::PostgreSQL) + QLatin1Char(')');
        QVERIFY(db.exec("SET enable_seqscan = off"));
        QString plan;
        for (const Row& r : db.rows(QStringLiteral("EXPLAIN SELECT IDDuif FROM Duiven WHERE ") + end +
                                    QStringLiteral(" >= '321' AND ") + end + QStringLiteral(" < '322'")))
            plan += r.valueAt(0).toString() + QLatin1Char('\n');
        QVERIFY(db.exec("SET enable_seqscan = on"));
        QVERIFY2(plan.contains(QLatin1String("ixduivenringeinde")), qPrintable(plan));
    }

    void databaseCheckReadsTheServer()
    {
        QVERIFY2(newServerCentre(db), qPrintable(db.lastError()));
        QCOMPARE(CheckIntegrity(db), QStringList());
        QVERIFY(CheckCentreDatabase(db).ok());
        // `avola check --database` takes the server's address as it is, not as a path.
        QCOMPARE(RunCheckCommand({"--database", db.path()}), 0);
        QVERIFY(db.exec("INSERT INTO Klanten (IDklant, Naam, Gemeente) VALUES (1, 'PEETERS', NULL)"));
        const QStringList problems = CheckIntegrity(db);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QLatin1String("gemeente"), Qt::CaseInsensitive),
                 qPrintable(problems.first()));
        QCOMPARE(RunCheckCommand({"--database", db.path()}), 1);
    }

    void lostConnectionIsReported()
    {
        QVERIFY2(newServerCentre(db), qPrintable(db.lastError()));
        const QString insert = QStringLiteral("INSERT INTO Klanten (IDklant, Naam) VALUES (:k, 'PEETERS')");
        const QString count = QStringLiteral("SELECT count(*) FROM Klanten WHERE IDklant >= :k");
        QCOMPARE(db.scalar(count, {{":k", 1}}).toInt(), 0);
        const int pid = db.scalar("SELECT pg_backend_pid()").toInt();
        Database other(QStringLiteral("other"));
        QVERIFY(other.open(test::NewServerDatabase("killer")));
        QVERIFY(other.exec("SELECT pg_terminate_backend(:p)", {{":p", pid}}));
        QVERIFY(!db.exec(insert, {{":k", 1}}));
        QVERIFY2(db.lastError().contains(QLatin1String("connection to the server")), qPrintable(db.lastError()));
        // The next statement connects again: the workstation goes on without a restart, and the
        // statements prepared on the lost session are prepared anew on the new one.
        QVERIFY2(db.exec(insert, {{":k", 1}}), qPrintable(db.lastError()));
        QCOMPARE(db.scalar(count, {{":k", 1}}).toInt(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM Klanten").toInt(), 1);
    }

    // The driver prepares, executes and releases each statement (three trips to the server); a
    // statement kept prepared on the connection costs one trip each time it runs again.
    void statementsStayPreparedOnTheConnection()
    {
        QVERIFY2(newServerCentre(db), qPrintable(db.lastError()));
        const auto prepared = [&] { return db.scalar("SELECT count(*) FROM pg_prepared_statements").toInt(); };
        const int laidOut = prepared();
        const QString insert = QStringLiteral("INSERT INTO Klanten (IDklant, Naam) VALUES (:k, :n)");
        const QString name = QStringLiteral("SELECT Naam FROM Klanten WHERE IDklant = :k");
        QVERIFY(db.transaction([&] {
            for (int k = 1; k <= 5; ++k)
                if (!db.exec(insert, {{":k", k}, {":n", QStringLiteral("KLANT %1").arg(k)}})) return false;
            return true;
        }));
        QCOMPARE(prepared(), laidOut + 1);
        for (int k = 5; k >= 1; --k)
            QCOMPARE(db.scalar(name, {{":k", k}}).toString(), QStringLiteral("KLANT %1").arg(k));
        QCOMPARE(db.rows(name, {{":k", 9}}).size(), 0);
        QCOMPARE(db.execute("UPDATE Klanten SET Naam = :n WHERE IDklant = :k", {{":n", "X"}, {":k", 2}}), 1);
        QCOMPARE(db.execute("UPDATE Klanten SET Naam = :n WHERE IDklant = :k", {{":n", "Y"}, {":k", 9}}), 0);
        QCOMPARE(prepared(), laidOut + 3);
        // A stream still held keeps its statement: the same read beside it runs on its own.
        {
            RowStream held = StreamRows(db, name, {{":k", 1}});
            QVERIFY(held.next());
            QCOMPARE(db.scalar(name, {{":k", 3}}).toString(), QStringLiteral("KLANT 3"));
            QCOMPARE(held.text(0), QStringLiteral("KLANT 1"));
        }
        QCOMPARE(prepared(), laidOut + 3);

        // A duplicate key spoils its transaction; the kept statements outlive the rollback.
        QVERIFY(!db.transaction([&] {
            return db.exec(insert, {{":k", 6}, {":n", "NEW"}}) && db.exec(insert, {{":k", 1}, {":n", "TWICE"}});
        }));
        QVERIFY(db.lastWasDuplicate());
        QCOMPARE(db.scalar(name, {{":k", 6}}), QVariant());
        QCOMPARE(db.scalar(name, {{":k", 2}}).toString(), QStringLiteral("X"));
        QVERIFY(db.exec(insert, {{":k", 6}, {":n", "NEW"}}));

        // A column added while a whole-row read is kept shows in that read at once (the server
        // refuses to run a kept plan whose columns changed).
        const QString whole = QStringLiteral("SELECT * FROM Klanten WHERE IDklant = :k");
        QVERIFY(db.first(whole, {{":k", 1}}));
        QVERIFY(db.exec("ALTER TABLE Klanten ADD COLUMN Werkplek INTEGER"));
        const auto row = db.first(whole, {{":k", 1}});
        QVERIFY2(row, qPrintable(db.lastError()));
        QVERIFY(row->has("Werkplek"));

        // Statements whose text is built from the user's choices do not pile up on the server.
        for (int i = 0; i < 300; ++i)
            QCOMPARE(db.scalar(QStringLiteral("SELECT :v AS choice%1").arg(i), {{":v", i}}).toInt(), i);
        QVERIFY2(prepared() <= 256, qPrintable(QString::number(prepared())));
        // A second connection keeps its own.
        Database other(QStringLiteral("other"));
        QVERIFY(other.open(db.path()));
        const int opened = other.scalar("SELECT count(*) FROM pg_prepared_statements").toInt();
        QCOMPARE(other.scalar(name, {{":k", 3}}).toString(), QStringLiteral("KLANT 3"));
        QCOMPARE(other.scalar("SELECT count(*) FROM pg_prepared_statements").toInt(), opened + 1);
    }
};

AVOLA_TEST_MAIN(TestServerDatabase)
#include "tst_serverdatabase.moc"

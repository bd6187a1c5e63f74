// avola transfer: a centre moved between files and a PostgreSQL server arrives whole (every
// table counted and summed alike), or not at all: a target that holds anything, a source that
// is no current centre, a row the target refuses half-way and a stopped move all leave the
// target as it was.
#include "ServerCentre.h"
#include "TestMain.h"
#include "app/shell/CommandLine.h"
#include "backup/core/CentreTransfer.h"
#include "data/core/Database.h"
#include "data/core/Schema.h"

#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace avola;

namespace {

// Puts "avola" in front as the program name and returns the exit code.
int command(const QStringList& options)
{
    return RunCommandLine(QStringList{QStringLiteral("avola")} + options);
}

int transfer(const QString& from, const QString& to)
{
    // Exit code 0 means the move succeeded. The refusal tests expect 1.
    return command({QStringLiteral("transfer"), QStringLiteral("--from"), from, QStringLiteral("--to"), to});
}

// Statements on a file through SQLite itself, past the program's own checks.
bool sqlite(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    // The && means the statements run only when the file opened. The handle is closed either way.
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

QStringList tablesOf(const QString& where)
{
    // Each call opens under a new name (look1, look2, ...), so no two calls share a connection
    // name.
    static int n = 0;
    Database db(QStringLiteral("look%1").arg(++n));
    // On failure a one-item list holding the error is returned, so a comparison shows why rather
    // than matching an empty list.
    if (!db.open(where, OpenMode::MustExist)) return {QStringLiteral("cannot open: ") + db.lastError()};
    QStringList t = db.handle().tables(QSql::Tables);
    // Sorted, so the comparison does not depend on the order in which the driver lists tables.
    t.sort();
    return t;
}

QVector<TransferredTable> sums(const QString& where)
{
    static int n = 0;
    Database db(QStringLiteral("sums%1").arg(++n));
    // An empty vector when the database cannot be opened. initTestCase requires a non-empty one
    // for the demo.
    if (!db.open(where, OpenMode::MustExist)) return {};
    return TableChecksums(db);
}

// Equal when every table has the same rows and sum.
QStringList differences(const QVector<TransferredTable>& a, const QVector<TransferredTable>& b)
{
    QStringList out;
    if (a.size() != b.size()) out << QStringLiteral("%1 tables against %2").arg(a.size()).arg(b.size());
    // Tables are compared by position, so both lists must come in the same order. A sum mismatch
    // with equal counts still prints the counts, for example "Duiven: 500 rows against 500".
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i].name != b[i].name || a[i].sourceRows != b[i].sourceRows || a[i].sourceSum != b[i].sourceSum)
            out << QStringLiteral("%1: %2 rows against %3").arg(a[i].name).arg(a[i].sourceRows).arg(b[i].sourceRows);
    return out;
}

}  // namespace

class TestCentreTransfer : public QObject {
    Q_OBJECT
    QString demo;
    QVector<TransferredTable> demoSums;
    // One counter for every kind of path, so next("target") and next("back") never give the same
    // file, for example target3.db and back4.db.
    int fileNo = 0;
    QString next(const char* what = "centre")
    {
        return test::TempPath(QStringLiteral("%1%2.db").arg(QLatin1String(what)).arg(++fileNo));
    }

    // A copy of the demo centre to change.
    QString demoCopy()
    {
        const QString path = next("copy");
        // An empty string when the copy fails. The demo itself stays untouched for the other
        // slots.
        return QFile::copy(demo, path) ? path : QString();
    }

    // The target of a row: a new file, or a new database on the test server (skipped without one).
    // On the server an empty address means it refused to make one (the reason is printed).
    struct Target {
        bool server = false;
        QString where;
    };
    // "server" gives a new database on the test server. Any other kind gives a file path that is
    // not yet made.
    Target target(const QString& kind)
    {
        Target t;
        if (kind == QLatin1String("server")) {
            t.server = true;
            t.where = test::NewServerDatabase(QStringLiteral("target"));
        } else {
            t.where = next("target");
        }
        return t;
    }

private slots:
    void initTestCase()
    {
        // The demo centre is built once with the "demo" command. Its table sums are kept as the
        // reference that every unchanged copy must match.
        demo = next("demo");
        QCOMPARE(command({QStringLiteral("demo"), QStringLiteral("--database"), demo}), 0);
        demoSums = sums(demo);
        QVERIFY(!demoSums.isEmpty());
    }

    void roundTripKeepsEveryRow_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("file to file") << "file";
        QTest::newRow("file to server and back") << "server";
    }
    void roundTripKeepsEveryRow()
    {
        QFETCH(QString, via);
        if (via == QLatin1String("server") && !test::HasTestServer())
            QSKIP("No PostgreSQL test server: AVOLA_TEST_PG is not set (scripts/services.sh sets it)");
        // A centre goes to the middle target and then back to a new file. Both stops must match
        // the demo table by table.
        Target middle = target(via);
        QVERIFY2(!middle.where.isEmpty(), "the test server made no database");
        QCOMPARE(transfer(demo, middle.where), 0);
        QCOMPARE(differences(sums(middle.where), demoSums), QStringList());

        const QString back = next("back");
        QCOMPARE(transfer(middle.where, back), 0);
        QCOMPARE(differences(sums(back), demoSums), QStringList());
        Database db(QStringLiteral("back"));
        // The returned file must pass the centre-file check and carry the current schema version.
        QVERIFY(db.open(back, OpenMode::MustExist, [](Database& d) { return CentreFileRefusal(d); }));
        QCOMPARE(db.userVersion(), CurrentSchemaVersion());
    }

    void awkwardValuesSurvive_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("file") << "file";
        QTest::newRow("server") << "server";
    }
    void awkwardValuesSurvive()
    {
        QFETCH(QString, via);
        if (via == QLatin1String("server") && !test::HasTestServer())
            QSKIP("No PostgreSQL test server: AVOLA_TEST_PG is not set (scripts/services.sh sets it)");
        // Changes go to a copy, so the demo and demoSums stay valid.
        const QString source = demoCopy();
        const QString name = QStringLiteral("O'Brien \"Bob\" Émile Straße Łukasz");
        // Six characters repeated 4000 times give a 24000-character remark with quotes and
        // non-ASCII letters.
        const QString remark = QString(QStringLiteral("é'ß\"ł ")).repeated(4000);
        qint64 client = 0, location = 0, pigeon = 0;
        {
            Database db(QStringLiteral("awkward"));
            QVERIFY(db.open(source, OpenMode::MustExist));
            // One above the largest existing key, so the new row cannot clash with a demo row.
            client = db.scalar(QStringLiteral("SELECT max(IDklant) + 1 FROM Klanten")).toLongLong();
            QVERIFY(db.exec(
                QStringLiteral("INSERT INTO Klanten (IDklant, Naam, Opmerking, GeboorteDatum, Voornaam) "
                               "VALUES (:id, :naam, :opm, NULL, '')"),
                {{QStringLiteral(":id"), client}, {QStringLiteral(":naam"), name}, {QStringLiteral(":opm"), remark}}));
            location = db.scalar(QStringLiteral("SELECT max(IDLosplaats) + 1 FROM Losplaats")).toLongLong();
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Losplaats (IDLosplaats, Losplaats, X, Y, Codering) VALUES "
                                           "(:id, 'Noirmoutier-en-l''Île', 4.123456, -0.000001, 0)"),
                            {{QStringLiteral(":id"), location}}));
            // A text key, which the server may order otherwise than the file.
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Instellingen (Naam, Waarde) VALUES ('Überschrift', :v), "
                                           "('a', ''), ('Z', 'x')"),
                            {{QStringLiteral(":v"), name}}));
            pigeon = db.scalar(QStringLiteral("SELECT min(IDDuif) FROM Duiven")).toLongLong();
            QVERIFY(db.exec(QStringLiteral("UPDATE Duiven SET Prijs = 1234.567891, Sinds = NULL WHERE IDDuif = :id"),
                            {{QStringLiteral(":id"), pigeon}}));
        }
        Target middle = target(via);
        QVERIFY2(!middle.where.isEmpty(), "the test server made no database");
        QCOMPARE(transfer(source, middle.where), 0);
        const QString back = next("back");
        QCOMPARE(transfer(middle.where, back), 0);
        // Compared against the changed source, not demoSums, because rows were added and updated.
        QCOMPARE(differences(sums(back), sums(source)), QStringList());

        Database db(QStringLiteral("awkwardBack"));
        QVERIFY(db.open(back, OpenMode::MustExist));
        const auto c =
            db.first(QStringLiteral("SELECT Naam, Opmerking, GeboorteDatum, Voornaam FROM Klanten WHERE IDklant = :id"),
                     {{QStringLiteral(":id"), client}});
        QVERIFY(c);
        QCOMPARE(c->value(QStringLiteral("Naam")).toString(), name);
        QCOMPARE(c->value(QStringLiteral("Opmerking")).toString(), remark);
        // A NULL must come back NULL, and an empty string must come back as a non-NULL value.
        QVERIFY(c->isNull(QStringLiteral("GeboorteDatum")));
        QVERIFY(!c->isNull(QStringLiteral("Voornaam")));
        const auto l = db.first(QStringLiteral("SELECT Losplaats, X, Y FROM Losplaats WHERE IDLosplaats = :id"),
                                {{QStringLiteral(":id"), location}});
        QVERIFY(l);
        QCOMPARE(l->text(QStringLiteral("Losplaats")), QStringLiteral("Noirmoutier-en-l'Île"));
        QCOMPARE(l->number(QStringLiteral("X")), 4.123456);
        QCOMPARE(l->number(QStringLiteral("Y")), -0.000001);
        const auto p = db.first(QStringLiteral("SELECT Prijs, Sinds FROM Duiven WHERE IDDuif = :id"),
                                {{QStringLiteral(":id"), pigeon}});
        QVERIFY(p);
        QCOMPARE(p->number(QStringLiteral("Prijs")), 1234.567891);
        QVERIFY(p->isNull(QStringLiteral("Sinds")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Waarde FROM Instellingen WHERE Naam = 'Überschrift'")).toString(),
                 name);
    }

    void refusesTargetThatHoldsTables_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file holding a centre") << "centre file";
        QTest::newRow("file of another program") << "foreign file";
        QTest::newRow("server database of another program") << "foreign server";
    }
    // A target that holds any table is refused, whether it is a centre or another program's file
    // or server database. Both the direct call and the command must refuse, and the target's
    // tables, and for a centre its sums, must stay as they were.
    void refusesTargetThatHoldsTables()
    {
        QFETCH(QString, kind);
        if (kind == QLatin1String("foreign server") && !test::HasTestServer())
            QSKIP("No PostgreSQL test server: AVOLA_TEST_PG is not set (scripts/services.sh sets it)");
        Target t = target(kind == QLatin1String("foreign server") ? QStringLiteral("server") : QStringLiteral("file"));
        if (kind == QLatin1String("centre file")) {
            QVERIFY(QFile::copy(demo, t.where));
        } else if (kind == QLatin1String("foreign file")) {
            QVERIFY(
                sqlite(t.where,
                       "CREATE TABLE Orders (id INTEGER PRIMARY KEY, what TEXT); INSERT INTO Orders VALUES (1, 'x')"));
        } else {
            QVERIFY(!t.where.isEmpty());
            Database db(QStringLiteral("foreign"));
            QVERIFY2(db.open(t.where, OpenMode::MustExist), qPrintable(db.lastError()));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE orders (id INTEGER PRIMARY KEY)")));
        }
        const QStringList before = tablesOf(t.where);
        // Sums are compared only for the centre file; the foreign targets are checked by their
        // table list alone.
        const QVector<TransferredTable> sumsBefore =
            kind == QLatin1String("centre file") ? sums(t.where) : QVector<TransferredTable>();

        const TransferResult r = TransferCentre(demo, t.where, 0);
        QVERIFY(!r.ok);
        QVERIFY2(r.failure.contains(QLatin1String("empty database")), qPrintable(r.failure));
        // The command reports the same refusal with exit code 1.
        QCOMPARE(transfer(demo, t.where), 1);
        QCOMPARE(tablesOf(t.where), before);
        if (!sumsBefore.isEmpty()) QCOMPARE(differences(sums(t.where), sumsBefore), QStringList());
    }

    void refusesSourceThatIsNoCurrentCentre_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing file") << "missing"
                                      << "does not exist";
        QTest::newRow("empty file") << "empty"
                                    << "holds no centre";
        QTest::newRow("another program's file") << "foreign"
                                                << "another program";
        QTest::newRow("not a database") << "text"
                                        << "not a database";
        QTest::newRow("an older layout") << "older"
                                         << "open it in Avola first";
    }
    void refusesSourceThatIsNoCurrentCentre()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        // "missing" creates nothing, so this path does not exist.
        QString source = next("source");
        if (kind == QLatin1String("empty")) {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("foreign")) {
            QVERIFY(sqlite(source, "CREATE TABLE Orders (id INTEGER PRIMARY KEY)"));
        } else if (kind == QLatin1String("text")) {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("name;badge\n").repeated(200));
        } else if (kind == QLatin1String("older")) {
            source = demoCopy();
            // Marks the copy one schema version below the current one.
            QVERIFY(sqlite(
                source,
                QStringLiteral("PRAGMA user_version = %1").arg(CurrentSchemaVersion() - 1).toUtf8().constData()));
        }
        const QString to = next("target");
        const TransferResult r = TransferCentre(source, to, 0);
        QVERIFY(!r.ok);
        QVERIFY2(r.failure.contains(says), qPrintable(r.failure));
        // A refused source must not create the target file.
        QVERIFY(!QFile::exists(to));
    }

    void failureHalfWayLeavesTargetAsItWas_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("how");
        QTest::newRow("new file, a value the target refuses") << "file"
                                                              << "refused value";
        QTest::newRow("empty file, a value the target refuses") << "empty file"
                                                                << "refused value";
        QTest::newRow("server, a value the target refuses") << "server"
                                                            << "refused value";
        QTest::newRow("new file, stopped by the user") << "file"
                                                       << "stopped";
        QTest::newRow("server, stopped by the user") << "server"
                                                     << "stopped";
    }
    void failureHalfWayLeavesTargetAsItWas()
    {
        QFETCH(QString, via);
        QFETCH(QString, how);
        if (via == QLatin1String("server") && !test::HasTestServer())
            QSKIP("No PostgreSQL test server: AVOLA_TEST_PG is not set (scripts/services.sh sets it)");
        QString source = demo;
        if (how == QLatin1String("refused value")) {
            // A yes/no mark that is neither -1 nor 0, slipped past the source's own check: the
            // target's check refuses it on the last pigeon, long after the first tables.
            source = demoCopy();
            // The update runs with check constraints ignored, which is how the value gets past the
            // source's own check.
            QVERIFY(sqlite(source,
                           "PRAGMA ignore_check_constraints = ON; "
                           "UPDATE Duiven SET EnkelSpeler = 1 WHERE IDDuif = (SELECT max(IDDuif) FROM Duiven)"));
        }
        // "empty file" uses a file target, which is then created with zero bytes.
        Target t = target(via == QLatin1String("server") ? via : QStringLiteral("file"));
        if (t.server) QVERIFY(!t.where.isEmpty());
        if (via == QLatin1String("empty file")) {
            QFile f(t.where);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QString stoppedIn;
        int calls = 0;
        // In the "stopped" rows the first seven calls return true and the eighth returns false,
        // recording the table it was copying.
        const TransferProgress stop = [&](TransferPhase, const QString& table, qint64, qint64) {
            // When how is not "stopped", calls is never incremented and the callback always
            // continues.
            if (how != QLatin1String("stopped") || ++calls < 8) return true;
            stoppedIn = table;
            return false;
        };
        const TransferResult r = TransferCentre(source, t.where, 0, stop);
        QVERIFY(!r.ok);
        QVERIFY2(r.failure.contains(QLatin1String("Nothing was written")), qPrintable(r.failure));
        if (how == QLatin1String("stopped")) {
            QVERIFY(!stoppedIn.isEmpty());
        } else {
            QCOMPARE(r.failedTable, QStringLiteral("Duiven"));
            // More than three tables were already copied before Duiven failed, so they must have
            // been undone.
            QVERIFY(r.tables.size() > 3);  // the tables before it had been copied
        }
        // A new file must not exist, an empty file must stay at zero bytes and a server database
        // must have no tables.
        if (via == QLatin1String("file")) {
            QVERIFY(!QFile::exists(t.where));
        } else if (via == QLatin1String("empty file")) {
            QCOMPARE(QFileInfo(t.where).size(), 0);
        } else {
            QCOMPARE(tablesOf(t.where), QStringList());
        }
    }
};

AVOLA_TEST_MAIN(TestCentreTransfer)
#include "tst_centretransfer.moc"

// avola demo: a new database with a believable centre that holds together, at any size, and
// clear refusals that never overwrite a file.
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Settings.h"
#include "app/shell/CommandLine.h"
#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/Integrity.h"
#include "data/core/Schema.h"
#include "races/core/DemoRaces.h"
#include "races/core/EntryStore.h"

#include <QFile>

using namespace avola;

namespace {
// This runs the command-line entry point as "avola demo" plus the options and returns its exit
// code. The tests read 0 as filled, 1 as a refused file and 2 as a refused command line.
int demo(const QStringList& options)
{
    return RunCommandLine(QStringList{QStringLiteral("avola"), QStringLiteral("demo")} + options);
}
// This returns the first column of the first row as an int. A statement that yields an invalid
// QVariant reads as 0.
int count(Database& db, const char* sql)
{
    return db.scalar(QLatin1String(sql)).toInt();
}
}  // namespace

// Each test builds its own demo file through next(), except datesFollowFromEachOther, which shares
// one centre across all its rows.
class TestDemo : public QObject {
    Q_OBJECT
    int fileNo = 0;
    // Each call gives a new file name, so no demo run finds a file left by an earlier test.
    QString next() { return test::TempPath(QStringLiteral("demo%1.db").arg(++fileNo)); }

private slots:
    // This removes the language setting that textsInTheCentresLanguage stores, so it does not
    // carry over into later demo runs.
    void cleanup() { SettingsStore::remove(QStringLiteral("Systeem"), QStringLiteral("Taal")); }

    void demoCentreHoldsTogether_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("size 1") << 1;
        QTest::newRow("size 10") << 10;
    }
    void demoCentreHoldsTogether()
    {
        QFETCH(int, size);
        const QString path = next();
        // The size option scales the centre, and exit code 0 means the file was filled.
        QCOMPARE(demo({QStringLiteral("--database"), path, QStringLiteral("--size"), QString::number(size)}), 0);

        Database db(QStringLiteral("demo"));
        QVERIFY(db.open(path, OpenMode::MustExist));
        // The demo leaves the schema at the current version, and CheckIntegrity returns an empty
        // list when no rule is broken.
        QCOMPARE(db.userVersion(), CurrentSchemaVersion());
        QCOMPARE(CheckIntegrity(db), QStringList());

        // Counts grow linearly with size; at size 10 each is ten times the DemoUnit figure.
        // Kontakt 0 marks clients and 1 marks contacts.
        QCOMPARE(count(db, "SELECT count(*) FROM Klanten WHERE Kontakt = 0"), size * DemoUnit::Clients);
        QCOMPARE(count(db, "SELECT count(*) FROM Klanten WHERE Kontakt = 1"), size * DemoUnit::Contacts);
        QCOMPARE(count(db, "SELECT count(*) FROM Hok"), size * DemoUnit::Housings);
        QCOMPARE(count(db, "SELECT count(*) FROM Duiven WHERE EnkelSpeler = 0"), size * DemoUnit::Pigeons);
        QCOMPARE(count(db, "SELECT count(*) FROM Duiven WHERE EnkelSpeler = -1"), size * DemoUnit::RaceOnly);
        // These are lower bounds only. More owner rows than registered pigeons means some pigeons
        // changed owner, and status checks cover over half as many rows as there are pigeons.
        QVERIFY(count(db, "SELECT count(*) FROM Eigenaar") > size * DemoUnit::Pigeons);
        QVERIFY(count(db, "SELECT count(*) FROM Toestand") > size * DemoUnit::Pigeons / 2);
        QVERIFY(count(db, "SELECT count(*) FROM Verkoop") > 0);

        // Badges and transponders are unique, and the badge as displayed is composed from its parts.
        QCOMPARE(count(db, "SELECT count(DISTINCT LandCode || Jaar || '-' || RingCode) FROM Duiven"),
                 count(db, "SELECT count(*) FROM Duiven"));
        // The stored full badge must equal the composition from its parts for every pigeon.
        QCOMPARE(count(db, "SELECT count(*) FROM Duiven WHERE Ringcompleet <> LandCode || Jaar || '-' || RingCode"), 0);
        // Transponder codes must be unique and 8 characters long; empty codes may repeat.
        QCOMPARE(count(db, "SELECT count(DISTINCT ELCode) FROM Duiven WHERE ELCode <> ''"),
                 count(db, "SELECT count(*) FROM Duiven WHERE ELCode <> ''"));
        QCOMPARE(count(db, "SELECT count(*) FROM Duiven WHERE ELCode <> '' AND length(ELCode) <> 8"), 0);

        // Each registered pigeon: its owner is the one of the open owner row, since the date of that row.
        QCOMPARE(count(db,
                       "SELECT count(*) FROM Duiven d WHERE EnkelSpeler = 0 AND (SELECT count(*) FROM Eigenaar e "
                       "WHERE e.IDDuif = d.IDDuif AND e.Verkoop IS NULL) <> 1"),
                 0);
        // The single open owner row must agree with the pigeon's own IDEigenaar and Sinds.
        QCOMPARE(count(db,
                       "SELECT count(*) FROM Duiven d JOIN Eigenaar e ON e.IDDuif = d.IDDuif AND e.Verkoop IS NULL "
                       "WHERE e.IDKlant <> d.IDEigenaar OR e.Datum <> d.Sinds"),
                 0);
        // A closed owner row never ends before it began.
        QCOMPARE(count(db, "SELECT count(*) FROM Eigenaar WHERE Verkoop IS NOT NULL AND Verkoop < Datum"), 0);
        // Owners are always clients and never contacts.
        QCOMPARE(
            count(db, "SELECT count(*) FROM Duiven d JOIN Klanten k ON k.IDklant = d.IDEigenaar WHERE k.Kontakt <> 0"),
            0);
        // Status 6, which textsInTheCentresLanguage shows is named Reserve, always goes with
        // ReserveDuif -1.
        QCOMPARE(count(db, "SELECT count(*) FROM Duiven WHERE IDStatus = 6 AND ReserveDuif <> -1"), 0);

        // Race-only pigeons as the series makes them.
        QCOMPARE(count(db,
                       "SELECT count(*) FROM Duiven WHERE EnkelSpeler = -1 AND (IDKleur <> 0 OR IDGeslacht <> 3 OR "
                       "IDStatus <> 1 OR IDEigenaar <> 0)"),
                 0);

        // Client numbers: initials and six digits, unique; contacts have none.
        QCOMPARE(count(db, "SELECT count(DISTINCT KlantNummer) FROM Klanten WHERE Kontakt = 0"),
                 size * DemoUnit::Clients);
        // Two initials and six digits make 8 characters.
        QCOMPARE(count(db, "SELECT count(*) FROM Klanten WHERE Kontakt = 0 AND length(KlantNummer) <> 8"), 0);
        QCOMPARE(count(db, "SELECT count(*) FROM Klanten WHERE Kontakt = 1 AND KlantNummer <> ''"), 0);

        // The release sites and the training sites, with coordinates and every distance class used.
        QCOMPARE(count(db, "SELECT count(*) FROM Losplaats"), 37);
        QCOMPARE(count(db, "SELECT count(*) FROM Losplaats WHERE X = 0 OR Y = 0"), 0);
        QCOMPARE(count(db, "SELECT count(DISTINCT Codering) FROM Losplaats"), 4);
        QCOMPARE(count(db, "SELECT Codering FROM Losplaats WHERE Losplaats = 'NOYON'"), 1);
        QCOMPARE(count(db, "SELECT Codering FROM Losplaats WHERE Losplaats = 'BARCELONA'"), 4);
        QCOMPARE(count(db, "SELECT Codering FROM Losplaats WHERE Losplaats = 'BEAUMONT'"), 1);

        // Two seasons of races; the pigeons basketed for the races flown are registered, active,
        // hatched before the race and entered once per race, never more than the race had.
        QCOMPARE(count(db, "SELECT count(*) FROM Wedstrijd"), 60);
        QVERIFY(count(db, "SELECT count(*) FROM Wedstrijd WHERE Training = -1") > 0);
        QVERIFY(count(db, "SELECT count(DISTINCT IDKategorie) FROM Wedstrijd") >= 3);
        QVERIFY(count(db, "SELECT count(DISTINCT IDRegio) FROM Wedstrijd") >= 5);
        // This is a lower bound: at size 1 there are at least 10 × 1 × 20 = 200 entries.
        QVERIFY(count(db, "SELECT count(*) FROM WedstrijdDetail") >= 10 * size * 20);
        // Only races dated up to today, in local time, have entries.
        QCOMPARE(count(db,
                       "SELECT count(*) FROM WedstrijdDetail d JOIN Wedstrijd w ON w.IDWedstrijd = d.IDWedstrijd "
                       "WHERE w.Datum > date('now', 'localtime')"),
                 0);
        // Every entered pigeon is a registered one (EnkelSpeler 0), has an active status and a
        // birth date, and was born by the race date.
        QCOMPARE(count(db,
                       "SELECT count(*) FROM WedstrijdDetail d JOIN Duiven p ON p.IDDuif = d.IDDuif JOIN Status s "
                       "ON s.IDStatus = p.IDStatus JOIN Wedstrijd w ON w.IDWedstrijd = d.IDWedstrijd WHERE "
                       "p.EnkelSpeler <> 0 OR s.Actief <> -1 OR p.Geboortedatum IS NULL OR p.Geboortedatum > w.Datum"),
                 0);
        // The '-' keeps pairs apart: race 1 with pigeon 23 gives "1-23", and race 12 with pigeon 3
        // gives "12-3". Equal counts mean no pigeon is entered twice in one race.
        QCOMPARE(count(db, "SELECT count(DISTINCT IDWedstrijd || '-' || IDDuif) FROM WedstrijdDetail"),
                 count(db, "SELECT count(*) FROM WedstrijdDetail"));
        // A race's Deelnemers is never smaller than its number of entries.
        QCOMPARE(count(db,
                       "SELECT count(*) FROM Wedstrijd w WHERE Deelnemers < (SELECT count(*) FROM WedstrijdDetail d "
                       "WHERE d.IDWedstrijd = w.IDWedstrijd)"),
                 0);
        // The races flown have results: about a third of the pigeons ranked, each ranking once per
        // race and within its participants, and every computed value what the entries screen
        // computes from the typed ones.
        const int ranked = count(db, "SELECT count(*) FROM WedstrijdDetail WHERE Plaats > 0");
        // This bound is looser than the third named above: more than a fifth of all entries are
        // ranked.
        QVERIFY(ranked > count(db, "SELECT count(*) FROM WedstrijdDetail") / 5);
        // Within a race, each place above 0 occurs once.
        QCOMPARE(count(db, "SELECT count(DISTINCT IDWedstrijd || '-' || Plaats) FROM WedstrijdDetail WHERE Plaats > 0"),
                 ranked);
        QCOMPARE(count(db,
                       "SELECT count(*) FROM WedstrijdDetail d JOIN Wedstrijd w ON w.IDWedstrijd = d.IDWedstrijd "
                       "WHERE d.Plaats > w.Deelnemers"),
                 0);
        // Every ranked entry has an arrival time.
        QVERIFY(count(db, "SELECT count(*) FROM WedstrijdDetail WHERE Plaats > 0 AND Aankomst = ''") == 0);
        QVERIFY(count(db, "SELECT count(*) FROM WedstrijdDetail WHERE AvolaPunten = 1") > 0);
        // For each race with entries, a copy of the stored entries is recomputed from the race
        // figures and the demo settings, then compared field by field. A missing speed compares as
        // 0.
        const ResultSettings settings = ResultSettingsOf(DemoConfigRecord());
        for (const Row& r : db.rows("SELECT DISTINCT IDWedstrijd FROM WedstrijdDetail")) {
            const qint32 race = qint32(r.integer("IDWedstrijd"));
            const QVector<RaceEntry> stored = LoadRaceEntries(db, race);
            QVector<RaceEntry> again = stored;
            RecomputeEntries(again, FiguresOf(*LoadResultRace(db, race), settings));
            for (int i = 0; i < stored.size(); ++i) {
                QCOMPARE(again[i].AvolaPlaats, stored[i].AvolaPlaats);
                QCOMPARE(again[i].AvolaPunten, stored[i].AvolaPunten);
                QCOMPARE(again[i].Coefficient, stored[i].Coefficient);
                QCOMPARE(again[i].Snelheid.value_or(0), stored[i].Snelheid.value_or(0));
            }
        }
        // The demo's loft went into the configuration record the distances are measured from.
        QCOMPARE(ReadConfigRecord().LoftX, float(DemoLoftLongitude));
        QCOMPARE(ReadConfigRecord().LoftY, float(DemoLoftLatitude));
    }

    // Every date follows from the others: nothing happens to a pigeon before it is born, a client
    // owns nothing before subscribing, nothing is dated after today. Each row counts the rows
    // that break one rule; the demo centre of size 2 must have none.
    void datesFollowFromEachOther_data()
    {
        QTest::addColumn<QString>("broken");
        // Stored dates are ISO text, so comparing them as strings with today's ISO date orders
        // them the same way as the dates themselves.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QTest::newRow("changed before born")
            << "SELECT count(*) FROM Duiven WHERE Geboortedatum IS NOT NULL AND LaatsteWijziging < Geboortedatum";
        QTest::newRow("changed before its last owner came")
            << "SELECT count(*) FROM Duiven WHERE Sinds IS NOT NULL AND LaatsteWijziging < Sinds";
        QTest::newRow("checked before born")
            << "SELECT count(*) FROM Toestand t JOIN Duiven d ON d.IDDuif = t.IDDuif WHERE t.Datum < d.Geboortedatum";
        QTest::newRow("checked before it came to the centre")
            << "SELECT count(*) FROM Toestand t WHERE t.Datum < (SELECT min(e.Datum) FROM Eigenaar e WHERE e.IDDuif = "
               "t.IDDuif)";
        QTest::newRow("changed before its last check")
            << "SELECT count(*) FROM Duiven d WHERE d.LaatsteWijziging < (SELECT max(t.Datum) FROM Toestand t WHERE "
               "t.IDDuif = d.IDDuif)";
        QTest::newRow("owned before born")
            << "SELECT count(*) FROM Eigenaar e JOIN Duiven d ON d.IDDuif = e.IDDuif WHERE e.Datum < d.Geboortedatum";
        QTest::newRow("owned before the client subscribed")
            << "SELECT count(*) FROM Eigenaar e JOIN Klanten k ON k.IDklant = e.IDKlant WHERE e.Datum < k.Intekening";
        QTest::newRow("offered for sale before the owner had it")
            << "SELECT count(*) FROM Verkoop v JOIN Duiven d ON d.IDDuif = v.IDDuif WHERE v.Date < d.Sinds";
        QTest::newRow("changed before it was offered")
            << "SELECT count(*) FROM Verkoop v JOIN Duiven d ON d.IDDuif = v.IDDuif WHERE d.LaatsteWijziging < v.Date";
        QTest::newRow("vaccinated before it came to the centre")
            << "SELECT count(*) FROM Vaccinatie v WHERE v.Datum < (SELECT min(e.Datum) FROM Eigenaar e WHERE "
               "e.IDDuif = v.IDDuif)";
        QTest::newRow("treated before it came to the centre")
            << "SELECT count(*) FROM Medicatie m WHERE m.IDDuif <> 0 AND m.Datum < (SELECT min(e.Datum) FROM Eigenaar "
               "e WHERE e.IDDuif = m.IDDuif)";
        QTest::newRow("raced before born")
            << "SELECT count(*) FROM WedstrijdDetail r JOIN Wedstrijd w ON w.IDWedstrijd = r.IDWedstrijd JOIN Duiven d "
               "ON d.IDDuif = r.IDDuif WHERE w.Datum < d.Geboortedatum";
        QTest::newRow("raced before it came to the centre")
            << "SELECT count(*) FROM WedstrijdDetail r JOIN Wedstrijd w ON w.IDWedstrijd = r.IDWedstrijd WHERE w.Datum "
               "< "
               "(SELECT min(e.Datum) FROM Eigenaar e WHERE e.IDDuif = r.IDDuif)";
        QTest::newRow("changed before its last race")
            << "SELECT count(*) FROM Duiven d WHERE d.LaatsteWijziging < (SELECT max(w.Datum) FROM WedstrijdDetail r "
               "JOIN Wedstrijd w ON w.IDWedstrijd = r.IDWedstrijd WHERE r.IDDuif = d.IDDuif)";
        QTest::newRow("changed before its last vaccination")
            << "SELECT count(*) FROM Duiven d WHERE d.LaatsteWijziging < (SELECT max(v.Datum) FROM Vaccinatie v WHERE "
               "v.IDDuif = d.IDDuif)";
        QTest::newRow("client subscribed before born")
            << "SELECT count(*) FROM Klanten WHERE Intekening < GeboorteDatum";
        // The four subcounts are added into one number, so any future date anywhere makes the row
        // fail.
        QTest::newRow("in the future")
            << QString(
                   "SELECT (SELECT count(*) FROM Duiven WHERE Geboortedatum > '%1' OR LaatsteWijziging > '%1' OR "
                   "Sinds > '%1') + (SELECT count(*) FROM Toestand WHERE Datum > '%1') + (SELECT count(*) FROM "
                   "Eigenaar WHERE Datum > '%1' OR Verkoop > '%1') + (SELECT count(*) FROM Klanten WHERE "
                   "Intekening > '%1')")
                   .arg(today);
    }
    void datesFollowFromEachOther()
    {
        QFETCH(QString, broken);
        // A function-local static builds the size-2 centre once, on the first data row, and every
        // later row reuses it. qFatal stops the run, since no row can pass without the file.
        static const QString path = [] {
            const QString p = test::TempPath("dates.db");
            if (demo({QStringLiteral("--database"), p, QStringLiteral("--size"), QStringLiteral("2")}) != 0)
                qFatal("no demo centre");
            return p;
        }();
        Database db(QStringLiteral("dates"));
        QVERIFY(db.open(path));
        // These tables must have rows, otherwise every broken-rule count would be 0 without
        // proving anything.
        for (const char* table : {"Toestand", "Vaccinatie", "WedstrijdDetail"})
            QVERIFY2(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)).toUtf8()) > 0,
                     table);
        // count takes a const char*. The temporary QByteArray lives until the end of the full
        // statement, which covers the query.
        QCOMPARE(count(db, broken.toUtf8().constData()), 0);
    }

    void textsInTheCentresLanguage()
    {
        // Taal 1 is set before the run, and the texts checked below are the Dutch ones.
        SettingsStore::setInteger(QStringLiteral("Systeem"), QStringLiteral("Taal"), 1);
        const QString path = next();
        // The file name can also be given in the --database=path form.
        QCOMPARE(demo({QStringLiteral("--database=") + path}), 0);
        Database db(QStringLiteral("dutch"));
        QVERIFY(db.open(path, OpenMode::MustExist));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Afdeling FROM Hok WHERE HokNummer = 'A01'")).toString(),
                 QStringLiteral("OUDE DUIVEN"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Status FROM Status WHERE IDStatus = 6")).toString(),
                 QStringLiteral("Reserve"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Land FROM Losplaats WHERE Losplaats = 'PAU'")).toString(),
                 QStringLiteral("FRANKRIJK"));
    }

    // A zero-byte file is taken as a new centre and filled.
    void anEmptyFileMayBeFilled()
    {
        const QString path = next();
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(demo({QStringLiteral("--database"), path}), 0);
        Database db(QStringLiteral("wasempty"));
        QVERIFY(db.open(path, OpenMode::MustExist));
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    // A run that was stopped leaves a database without a single table (the centre is written
    // in one transaction); the next run fills the same file.
    void aStoppedRunsFileMayBeFilled()
    {
        const QString path = next();
        {
            Database db(QStringLiteral("stopped"));
            QVERIFY(db.open(path, OpenMode::CreateIfMissing));
            // The && false makes the lambda fail after the schema is created, so the transaction
            // rolls back and sqlite_master ends up with no rows.
            QVERIFY(!db.transaction([&] { return CreateSchema(db, 0) && false; }));
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);
        }
        QCOMPARE(demo({QStringLiteral("--database"), path}), 0);
        Database db(QStringLiteral("filled"));
        QVERIFY(db.open(path, OpenMode::MustExist));
        // Without --size the fixed tables still come out complete: 4 representatives and 5 logins.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Vertegenwoordiger")).toInt(), 4);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Login")).toInt(), 5);
        QCOMPARE(CheckIntegrity(db), QStringList());
    }

    // Another program's database is no file to fill, and is not even touched.
    void anotherProgramsDatabaseIsLeftAlone()
    {
        const QString path = next();
        {
            Database db(QStringLiteral("other"));
            QVERIFY(db.open(path, OpenMode::CreateIfMissing));
            // A database with a table of its own, which the demo must refuse with exit code 1.
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE Invoices (Id INTEGER)")));
        }
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray was = before.readAll();
        before.close();
        QCOMPARE(demo({QStringLiteral("--database"), path}), 1);
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Comparing the whole file byte for byte shows nothing was written, not even a schema.
        QVERIFY(after.readAll() == was);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        // Each of these command-line errors exits with 2.
        QTest::newRow("no options") << QStringList{} << 2;
        QTest::newRow("no file name") << QStringList{"--database"} << 2;
        QTest::newRow("option where the file name should be") << QStringList{"--database", "--size", "2"} << 2;
        QTest::newRow("size 0") << QStringList{"--database", "FILE", "--size", "0"} << 2;
        QTest::newRow("size not a number") << QStringList{"--database", "FILE", "--size", "ten"} << 2;
        // 0 and 1001 both lie outside the accepted sizes.
        QTest::newRow("size too large") << QStringList{"--database", "FILE", "--size", "1001"} << 2;
        QTest::newRow("size missing") << QStringList{"--database", "FILE", "--size"} << 2;
        QTest::newRow("unknown option") << QStringList{"--database", "FILE", "--force"} << 2;
        // A missing folder is a file refusal, exit code 1, and the folder is not created.
        QTest::newRow("folder that does not exist") << QStringList{"--database", "MISSING/sub/demo.db"} << 1;
    }
    void refusals()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        const QString path = next();
        options.replaceInStrings(QStringLiteral("FILE"), path);
        options.replaceInStrings(QStringLiteral("MISSING"), test::TempPath(QStringLiteral("nowhere")));
        QCOMPARE(demo(options), exitCode);
        // No refusal leaves a file behind, nor the folder the last row names.
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(test::TempPath(QStringLiteral("nowhere"))));
    }

    void anExistingFileIsNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("a letter") << QByteArray("Dear client,\n").repeated(50);
        // An empty array marks the row whose file is first filled by a demo run.
        QTest::newRow("a database") << QByteArray();  // filled below with a demo centre
    }
    void anExistingFileIsNeverOverwritten()
    {
        QFETCH(QByteArray, content);
        const QString path = next();
        if (content.isEmpty()) {
            QCOMPARE(demo({QStringLiteral("--database"), path}), 0);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray was = before.readAll();
        before.close();
        // A second run, even with another size, exits with 1 and leaves the bytes as they were.
        QCOMPARE(demo({QStringLiteral("--database"), path, QStringLiteral("--size"), QStringLiteral("2")}), 1);
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == was);
    }

    void fillingIsForANewCentreOnly()
    {
        const QString path = next();
        QCOMPARE(demo({QStringLiteral("--database"), path}), 0);
        Database db(QStringLiteral("twice"));
        QVERIFY(db.open(path, OpenMode::MustExist));
        const int pigeons = db.scalar(QStringLiteral("SELECT count(*) FROM Duiven")).toInt();
        // Filling a database that already holds a centre fails, the error mentions "new database",
        // and the pigeon count stays the same.
        QVERIFY(!FillDemoCentre(db, 1, 0));
        QVERIFY(db.lastError().contains(QStringLiteral("new database")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Duiven")).toInt(), pigeons);
    }
};

AVOLA_TEST_MAIN(TestDemo)
#include "tst_demo.moc"

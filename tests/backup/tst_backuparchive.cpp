// The archive of a whole centre: what goes in, that it comes back equal, that a damaged or
// foreign archive is refused before anything is written, and that an archive cut short never
// looks complete.
#include "BackupFixture.h"
#include "backup/core/ArchiveFormat.h"
#include "backup/core/BackupThinning.h"
#include "backup/core/CentreBackup.h"
#include "backup/core/DatabaseCheck.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

// Lets QVector<DatedArchive> be used as a QTest data column.
Q_DECLARE_METATYPE(QVector<avola::DatedArchive>)

using namespace avola;
using namespace avola::test;

namespace {

// The name may have been left as a folder or as a file, so both are removed; the returned path
// then does not exist.
QString Fresh(const QString& name)
{
    const QString p = TempPath(name);
    QDir(p).removeRecursively();
    QFile::remove(p);
    return p;
}

// What a folder holds besides hidden entries, so that leftovers of a refused restore show.
QStringList Listing(const QString& folder)
{
    // Hidden entries are listed too, so a hidden file left by a refused restore would also show.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

}  // namespace

// The centre and its archive are made once in initTestCase and shared by the test functions, which
// only read them.
class TestBackupArchive : public QObject {
    Q_OBJECT

    CentreSources centre;
    QString archive;  // a good archive of centre

private slots:
    void initTestCase()
    {
        centre = MakeCentre(TempPath("centre"));
        archive = Fresh("good.tar.gz");
        const ArchiveResult r = WriteCentreArchive(centre, archive, "4.0");
        QVERIFY2(r.ok, qPrintable(r.error));
    }

    void archiveHoldsTheWholeCentre()
    {
        QStringList names;
        for (const ArchiveItem& i : ReadArchiveItems(archive)) names << i.name;
        // The expected entry order: database, record, settings, templates, pictures, then
        // manifest.json last; notes.txt is not among them.
        QCOMPARE(names, QStringList({"database/Avola.db", "config/Avola.CNF", "settings/Avola.ini",
                                     "templates/Jonge duiven.WBP", "templates/Uitslag.WBR", "pictures/1.jpg",
                                     "pictures/2.jpg", "pictures/2026/kweek 7.png", "manifest.json"}));
        const ArchiveResult v = VerifyCentreArchive(archive);
        QVERIFY2(v.ok, qPrintable(v.error));
        QCOMPARE(v.manifest.schemaVersion, CurrentSchemaVersion());
        QCOMPARE(v.manifest.program, QString("4.0"));
        QCOMPARE(v.manifest.database, QString("database/Avola.db"));
        // Eight files, every entry but the manifest; in the listing order above, files[5] is
        // pictures/1.jpg, 600 KiB.
        QCOMPARE(v.manifest.files.size(), 8);
        QCOMPARE(v.manifest.files[5].size, qint64(600 * 1024));
        QCOMPARE(v.manifest.files[5].sha256,
                 QString::fromLatin1(
                     QCryptographicHash::hash(ReadBytes(centre.pictureFolder + "1.jpg"), QCryptographicHash::Sha256)
                         .toHex()));
    }

    void roundTripGivesEqualRowsAndFiles()
    {
        const QString target = Fresh("restored");
        const RestoreResult r = RestoreCentreArchive(archive, target, 0);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.problems, QStringList());
        // The database comes back directly inside the target folder.
        QCOMPARE(r.databasePath, QDir(target).filePath("Avola.db"));
        const auto before = TableSums(centre.databasePath);
        // More than 20 tables, so two empty maps can't pass as equal.
        QVERIFY(before.size() > 20);
        QCOMPARE(TableSums(r.databasePath), before);
        QCOMPARE(FolderSums(r.pictureFolder), FolderSums(centre.pictureFolder));
        QCOMPARE(ReadBytes(r.configRecordPath), ReadBytes(centre.configRecordPath));
        QCOMPARE(ReadBytes(r.settingsPath), ReadBytes(centre.settingsPath));
        QCOMPARE(ReadBytes(QDir(target).filePath("Uitslag.WBR")),
                 ReadBytes(QDir(centre.templateFolder).filePath("Uitslag.WBR")));
        QVERIFY(!QFile::exists(QDir(target).filePath("notes.txt")));
        QVERIFY(CheckCentreDatabaseFile(r.databasePath).ok());
        // Nothing besides the restored folder was made beside it.
        QCOMPARE(Listing(TestRoot()).filter("restor"), QStringList({"restored"}));
    }

    void restoreIntoAnEmptyFolderButNeverOverAFullOne()
    {
        const QString empty = Fresh("empty-target");
        QVERIFY(QDir().mkpath(empty));
        // An existing but empty folder is accepted as a target.
        QVERIFY(RestoreCentreArchive(archive, empty, 0).ok);

        const QString full = Fresh("full-target");
        QVERIFY(WriteBytes(full + "/Avola.db", "the centre in use"));
        // The target already holds a file, so the restore must refuse and leave it as it was, with
        // nothing added beside it.
        const RestoreResult r = RestoreCentreArchive(archive, full, 0);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains("new or empty folder"), qPrintable(r.error));
        QCOMPARE(ReadBytes(full + "/Avola.db"), QByteArray("the centre in use"));
        QCOMPARE(Listing(full), QStringList({"Avola.db"}));
    }

    void damagedOrForeignArchivesAreRefused_data()
    {
        // Each row names a damage made below and a piece of the error text the restore must give.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut at half") << "half"
                                     << "damaged or incomplete";
        QTest::newRow("last bytes missing") << "tail"
                                            << "damaged or incomplete";
        QTest::newRow("a picture changed") << "changed"
                                           << "differs from what was saved";
        QTest::newRow("database changed") << "changed-db"
                                          << "differs from what was saved";
        QTest::newRow("a file added") << "added"
                                      << "never holds";
        QTest::newRow("a file left out") << "dropped"
                                         << "missing from the archive";
        QTest::newRow("no manifest") << "no-manifest"
                                     << "damaged or incomplete";
        QTest::newRow("name climbing out") << "climbing"
                                           << "never holds";
        QTest::newRow("another program's tar") << "foreign-tar"
                                               << "not an Avola backup";
        QTest::newRow("a zip file") << "zip"
                                    << "not an Avola backup";
        QTest::newRow("a text file") << "text"
                                     << "not an Avola backup";
        QTest::newRow("made by a newer version") << "newer"
                                                 << "newer version";
    }
    void damagedOrForeignArchivesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString bad = Fresh("bad-" + kind + ".tar.gz");
        const QByteArray good = ReadBytes(archive);
        QVector<ArchiveItem> items = ReadArchiveItems(archive);
        // Eight files plus the manifest, in the order checked in archiveHoldsTheWholeCentre; the
        // index edits below depend on that order.
        QCOMPARE(items.size(), 9);
        // Finds an entry by name; qFatal ends the process, so no return follows it.
        auto item = [&](const QString& name) -> ArchiveItem& {
            for (ArchiveItem& i : items)
                if (i.name == name) return i;
            qFatal("no %s", qPrintable(name));
        };
        if (kind == "half") {
            QVERIFY(WriteBytes(bad, good.left(good.size() / 2)));
        } else if (kind == "tail") {
            // Drops the last 20 bytes, which include the gzip trailer with the data's CRC and
            // length.
            QVERIFY(WriteBytes(bad, good.left(good.size() - 20)));
        } else if (kind == "changed") {
            // One bit of byte 1000 is flipped; the size stays the same, so only the checksum can
            // show the change.
            item("pictures/2.jpg").data[1000] = char(item("pictures/2.jpg").data[1000] ^ 0x20);
            QVERIFY(WriteArchiveItems(bad, items));
        } else if (kind == "changed-db") {
            item("database/Avola.db").data[5000] = char(item("database/Avola.db").data[5000] ^ 0x01);
            QVERIFY(WriteArchiveItems(bad, items));
        } else if (kind == "added") {
            // An entry that the manifest doesn't list.
            items.insert(2, {"pictures/extra.jpg", "x"});
            QVERIFY(WriteArchiveItems(bad, items));
        } else if (kind == "dropped") {
            // Index 6 is pictures/2.jpg, so a file the manifest lists is gone.
            items.removeAt(6);
            QVERIFY(WriteArchiveItems(bad, items));
        } else if (kind == "no-manifest") {
            // manifest.json is the last entry.
            items.removeLast();
            QVERIFY(WriteArchiveItems(bad, items));
        } else if (kind == "climbing") {
            // WriteArchiveItems writes any name, so the archive really holds a path with "..".
            items.insert(1, {"pictures/../../evil.sh", "echo"});
            QVERIFY(WriteArchiveItems(bad, items));
        } else if (kind == "foreign-tar") {
            // A valid gzip tar, but not with the entries of an Avola backup.
            QVERIFY(WriteArchiveItems(bad, {{"README", "hello"}, {"data/loft.db", "SQLite format 3"}}));
        } else if (kind == "zip") {
            // The same items, but as a zip.
            QVERIFY(WriteArchiveItems(bad, items, true));
        } else if (kind == "text") {
            QVERIFY(WriteBytes(bad, "This is a letter, not a backup.\n"));
        } else if (kind == "newer") {
            QByteArray& m = item("manifest.json").data;
            // Raises the schema version written in the manifest by one; this relies on the
            // manifest spelling it exactly as "schemaVersion": N.
            m.replace(QString("\"schemaVersion\": %1").arg(CurrentSchemaVersion()).toUtf8(),
                      QString("\"schemaVersion\": %1").arg(CurrentSchemaVersion() + 1).toUtf8());
            QVERIFY(WriteArchiveItems(bad, items));
        }
        // Every damaged archive must fail verification; the "newer" one is intact and may pass it,
        // being refused only when restored.
        QVERIFY(!VerifyCentreArchive(bad).ok || kind == "newer");
        const QString parent = Fresh("refused-" + kind);
        QVERIFY(QDir().mkpath(parent));
        // The target inside parent does not exist yet.
        const RestoreResult r = RestoreCentreArchive(bad, parent + "/centre", 0);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(message), qPrintable(r.error));
        // A refused restore leaves parent empty: no target folder and no partial files.
        QCOMPARE(Listing(parent), QStringList());
    }

    void namesAnArchiveMayHold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("restoredAs");
        QTest::newRow("database") << "database/Avola.db" << true << "Avola.db";
        QTest::newRow("record") << "config/Avola.CNF" << true << "Avola.CNF";
        QTest::newRow("template") << "templates/Jong.WBP" << true << "Jong.WBP";
        // Settings keep their folder, pictures go below FOTO, while database, record and templates
        // land directly in the target.
        QTest::newRow("settings") << "settings/Avola.ini" << true << "settings/Avola.ini";
        QTest::newRow("picture in a subfolder") << "pictures/2026/a.jpg" << true << "FOTO/2026/a.jpg";
        // A database entry must lie directly in database/, not in a subfolder.
        QTest::newRow("database in a subfolder") << "database/x/Avola.db" << false << "";
        QTest::newRow("parent folder") << "pictures/../x" << false << "";
        QTest::newRow("absolute") << "/etc/passwd" << false << "";
        QTest::newRow("empty part") << "pictures//a.jpg" << false << "";
        QTest::newRow("dot part") << "pictures/./a.jpg" << false << "";
        QTest::newRow("backslash") << "pictures/..\\a.jpg" << false << "";
        QTest::newRow("unknown top") << "scripts/run.sh" << false << "";
        // A top folder name alone, with no file below it.
        QTest::newRow("top alone") << "pictures" << false << "";
    }
    void namesAnArchiveMayHold()
    {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        QFETCH(QString, restoredAs);
        QCOMPARE(IsArchiveName(name), allowed);
        if (allowed) QCOMPARE(RestoredRelativePath(name), restoredAs);
    }

    void olderLayoutIsUpgradedAfterRestoring()
    {
        // All layout steps but the last, so the database is one version behind.
        const QVector<SchemaStep> older = SchemaSteps().mid(0, CurrentSchemaVersion() - 1);
        const CentreSources old = MakeCentre(TempPath("older-centre"), &older);
        const QString a = Fresh("older.tar.gz");
        QVERIFY(WriteCentreArchive(old, a, "3.9").ok);
        const RestoreResult r = RestoreCentreArchive(a, Fresh("older-restored"), 0);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The restore reports both the version in the archive and the version after upgrading.
        QCOMPARE(r.versionInArchive, CurrentSchemaVersion() - 1);
        QCOMPARE(r.versionNow, CurrentSchemaVersion());
        // Opening the older file would upgrade it, so the program backs it up first; the
        // restored one is up to date, and a file that is no database is left to the open.
        QVERIFY(DatabaseNeedsUpgrade(old.databasePath));
        QVERIFY(!DatabaseNeedsUpgrade(r.databasePath));
        // A file that is not a database, and a file that does not exist, both report no upgrade.
        QVERIFY(!DatabaseNeedsUpgrade(old.configRecordPath));
        QVERIFY(!DatabaseNeedsUpgrade(TempPath("no-such.db")));
    }

    void backupWhileAnotherProcessWrites()
    {
        // A second centre, written to by another process the whole time: ten pigeons per
        // transaction, so a consistent copy holds a multiple of ten of them.
        const CentreSources busy = MakeCentre(TempPath("busy-centre"));
        int baseline = 0, hok = 0;
        {
            Database db("busy-count");
            QVERIFY(db.open(busy.databasePath));
            // The check below, count equals max(IDDuif), shows the keys run from 1 to baseline
            // without gaps.
            baseline = db.scalar("SELECT max(IDDuif) FROM Duiven").toInt();
            // Every inserted pigeon goes into the smallest existing loft, so the foreign key
            // holds.
            hok = db.scalar("SELECT min(IDHok) FROM Hok").toInt();
            QCOMPARE(db.scalar("SELECT count(*) FROM Duiven").toInt(), baseline);
        }
        // BEGIN IMMEDIATE takes the write lock at once; ten rows with the next keys are inserted
        // and committed, in a loop until the process is killed. isolation_level=None stops Python
        // from opening transactions of its own, and timeout=30 waits for locks.
        const QString script = QString(R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], timeout=30, isolation_level=None)
db.execute('PRAGMA foreign_keys = ON')
key = %1
while True:
    db.execute('BEGIN IMMEDIATE')
    for i in range(10):
        key += 1
        db.execute("INSERT INTO Duiven (IDDuif, RingCode, IDGeslacht, IDKleur, IDStatus, IDHok) VALUES (?, ?, 1, 1, 1, %2)",
                   (key, str(key)))
    db.execute('COMMIT')
)py")
                                   .arg(baseline)
                                   .arg(hok);
        QProcess writer;
        // The writer is a separate process with its own connection.
        writer.start("/usr/bin/python3", {"-c", script, busy.databasePath});
        QVERIFY(writer.waitForStarted());
        // Opens a fresh connection on each call; -1 if it can't open.
        const auto count = [&] {
            Database db("busy-count");
            return db.open(busy.databasePath) ? db.scalar("SELECT count(*) FROM Duiven").toInt() : -1;
        };
        // Waits up to 20 s until more than 200 rows, twenty transactions, were added, so the
        // writer is busy before the backup starts.
        QTRY_VERIFY_WITH_TIMEOUT(count() > baseline + 200, 20000);
        const int before = count();
        const QString a = Fresh("busy.tar.gz");
        const ArchiveResult written = WriteCentreArchive(busy, a, "4.0");
        const int after = count();
        writer.kill();
        writer.waitForFinished();
        QVERIFY2(written.ok, qPrintable(written.error));
        // More rows after the backup than before shows the writes went on during it.
        QVERIFY2(after > before, "the writer kept writing during the backup");

        const RestoreResult r = RestoreCentreArchive(a, Fresh("busy-restored"), 0);
        QVERIFY2(r.ok, qPrintable(r.error));
        Database db("busy-restored");
        QVERIFY(db.open(r.databasePath));
        const int restored = db.scalar("SELECT count(*) FROM Duiven").toInt();
        // Everything committed before the backup started must be in the copy.
        QVERIFY2(restored >= before, qPrintable(QString("%1 restored, %2 committed before").arg(restored).arg(before)));
        // A multiple of ten shows no transaction was copied half.
        QCOMPARE((restored - baseline) % 10, 0);
        // Max key equal to count shows the copied rows have no gaps in their keys.
        QCOMPARE(db.scalar("SELECT max(IDDuif) FROM Duiven").toInt(), restored);
        const DatabaseCheckReport check = CheckCentreDatabase(db);
        QVERIFY2(check.ok(), qPrintable(check.lines.join('\n')));
    }

    void backupKilledHalfwayLeavesNoCompleteLookingArchive()
    {
        const QString folder = Fresh("killed");
        QVERIFY(QDir().mkpath(folder));
        const QString a = folder + "/" + BackupArchiveName(QDateTime(QDate(2026, 5, 1), QTime(22, 0)));
        // Database size plus the 1900 KiB of pictures, halved; the progress callback's first value
        // is compared with it as a byte count.
        const qint64 half = (QFileInfo(centre.databasePath).size() + 1900 * 1024) / 2;
        // The child runs the backup and kills itself with SIGKILL once progress passes half, so
        // none of its cleanup can run; _exit(0) runs only if half is never reached, and the
        // parent's check then fails.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            WriteCentreArchive(centre, a, "4.0", [&](qint64 done, qint64) {
                if (done >= half) ::kill(::getpid(), SIGKILL);
                return true;
            });
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The final name doesn't exist, and ArchivesInFolder doesn't count the ".part" file left
        // beside it, which fails verification.
        QVERIFY(!QFile::exists(a));
        QVERIFY(ArchivesInFolder(folder).isEmpty());
        QVERIFY(QFile::exists(a + ".part"));
        QVERIFY(!VerifyCentreArchive(a + ".part").ok);
        // The next backup into the same folder is not hindered by what was left.
        QVERIFY(WriteCentreArchive(centre, a, "4.0").ok);
        // A new backup to the same name succeeds, and the leftover ".part" file still isn't
        // counted as an archive.
        QCOMPARE(ArchivesInFolder(folder).size(), 1);
    }

    void cancelledBackupLeavesNothing()
    {
        const QString folder = Fresh("cancelled");
        QVERIFY(QDir().mkpath(folder));
        const ArchiveResult r =
            WriteCentreArchive(centre, folder + "/a.tar.gz", "4.0", [](qint64 done, qint64) { return done < 500000; });
        QVERIFY(!r.ok);
        QVERIFY(r.cancelled);
        QCOMPARE(Listing(folder), QStringList());
    }

    void missingPartsAreLeftOutButTheDatabaseIsNot()
    {
        // Only the database path and a missing picture folder are set, so the manifest lists just
        // the database.
        CentreSources bare;
        bare.databasePath = centre.databasePath;
        bare.pictureFolder = TempPath("no-such-folder");
        const QString a = Fresh("bare.tar.gz");
        const ArchiveResult r = WriteCentreArchive(bare, a, "4.0");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.manifest.files.size(), 1);

        bare.databasePath = TempPath("no-such.db");
        const ArchiveResult missing = WriteCentreArchive(bare, Fresh("none.tar.gz"), "4.0");
        QVERIFY(!missing.ok);
        QVERIFY2(missing.error.contains("database file is missing"), qPrintable(missing.error));
        // A missing database gives an error, and no archive file is left at the target name.
        QVERIFY(!QFile::exists(TempPath("none.tar.gz")));
    }

    void thinningKeepsDaysWeeksAndMonths_data()
    {
        QTest::addColumn<QVector<DatedArchive>>("archives");
        QTest::addColumn<QStringList>("kept");
        // Builds an archive entry from a date and an hour, 22:00 unless given, named by
        // BackupArchiveName.
        const auto at = [](const QDate& d, int hour = 22) {
            return DatedArchive{BackupArchiveName(QDateTime(d, QTime(hour, 0))), QDateTime(d, QTime(hour, 0))};
        };
        const auto names = [](const QVector<DatedArchive>& list) {
            QStringList n;
            for (const DatedArchive& a : list) n << a.name;
            return n;
        };
        QVector<DatedArchive> year;
        // 365 daily archives for 2026.
        for (QDate d(2026, 1, 1); d <= QDate(2026, 12, 31); d = d.addDays(1)) year << at(d);
        // The last seven days; the newest of ISO weeks 53, 52, 51, 50 (31, 27, 20 and 13
        // December); the newest of each month.
        QVector<DatedArchive> yearKept;
        for (int day = 25; day <= 31; ++day) yearKept << at(QDate(2026, 12, day));
        yearKept << at(QDate(2026, 12, 20)) << at(QDate(2026, 12, 13));
        // The last day of each month: the first of the month, plus one month, less one day, e.g.
        // 28 February 2026. December's 31 is already among the last seven days, as is 27 December
        // for week 52, so 20 archives are kept in all.
        for (int month = 1; month <= 11; ++month) yearKept << at(QDate(2026, month, 1).addMonths(1).addDays(-1));
        QTest::newRow("a year of daily archives") << year << names(yearKept);

        QVector<DatedArchive> few = {at(QDate(2026, 3, 2)), at(QDate(2026, 3, 3)), at(QDate(2026, 3, 4))};
        QTest::newRow("three days: all kept") << few << names(few);

        QVector<DatedArchive> twice = {at(QDate(2026, 3, 2), 9), at(QDate(2026, 3, 2), 18), at(QDate(2026, 3, 3), 9),
                                       at(QDate(2026, 3, 3), 18)};
        // Both days keep only their 18:00 archive; the 9:00 one goes even on the newest day.
        QTest::newRow("two a day: the later of an earlier day") << twice << QStringList({twice[1].name, twice[3].name});

        // Shuffled input gives the same answer.
        QVector<DatedArchive> shuffled = year;
        std::reverse(shuffled.begin(), shuffled.end());
        // Reversed, then rotated by 100, so the input is neither ascending nor descending.
        std::rotate(shuffled.begin(), shuffled.begin() + 100, shuffled.end());
        QTest::newRow("a year, out of order") << shuffled << names(yearKept);
    }
    void thinningKeepsDaysWeeksAndMonths()
    {
        QFETCH(QVector<DatedArchive>, archives);
        QFETCH(QStringList, kept);
        // ArchivesToThin gives the names to remove; what is left is compared, sorted, with the
        // expected names.
        const QStringList removed = ArchivesToThin(archives);
        QStringList left;
        for (const DatedArchive& a : archives)
            if (!removed.contains(a.name)) left << a.name;
        left.sort();
        kept.sort();
        QCOMPARE(left, kept);
    }

    void thinningAFolderTouchesOnlyArchives()
    {
        const QString folder = Fresh("thin-folder");
        QVERIFY(QDir().mkpath(folder));
        // 31 + 28 + 31 = 90 daily archives, all at 21:30.
        for (QDate d(2026, 1, 1); d <= QDate(2026, 3, 31); d = d.addDays(1))
            QVERIFY(WriteBytes(folder + "/" + BackupArchiveName(QDateTime(d, QTime(21, 30))), "a"));
        QVERIFY(WriteBytes(folder + "/my notes.txt", "keep"));
        // A ".part" file with an archive-like name, which thinning must leave alone.
        QVERIFY(WriteBytes(folder + "/Avola-2025-01-01-000000.tar.gz.part", "left by a stopped run"));
        const QStringList removed = ThinBackupFolder(folder);
        // Only the 90 archives count, so the archives still there are those not removed.
        QCOMPARE(ArchivesInFolder(folder).size(), 90 - removed.size());
        QVERIFY(QFile::exists(folder + "/my notes.txt"));
        QVERIFY(QFile::exists(folder + "/Avola-2025-01-01-000000.tar.gz.part"));
        // 31 January, the newest of its month, stays, and 30 January is removed.
        QVERIFY(QFile::exists(folder + "/" + BackupArchiveName(QDateTime(QDate(2026, 1, 31), QTime(21, 30)))));
        QVERIFY(!QFile::exists(folder + "/" + BackupArchiveName(QDateTime(QDate(2026, 1, 30), QTime(21, 30)))));
        // 30 February is not a valid date, so no time is read from that name; a valid name gives
        // its date and time.
        QVERIFY(!BackupArchiveTime("Avola-2026-02-30-120000.tar.gz"));
        QCOMPARE(*BackupArchiveTime("Avola-2026-02-28-120000.tar.gz"), QDateTime(QDate(2026, 2, 28), QTime(12, 0)));
    }
};

AVOLA_TEST_MAIN(TestBackupArchive)
#include "tst_backuparchive.moc"

// avola backup, restore and check from the command line: their arguments, their output and
// exit codes, and that a refused restore writes nothing.
#include "BackupFixture.h"
#include "app/core/Settings.h"
#include "app/shell/CommandLine.h"
#include "backup/core/BackupThinning.h"
#include "backup/core/CentreBackup.h"

using namespace avola;
using namespace avola::test;

namespace {

// Puts "avola" in front as the program name, so each test passes only what a user types after it,
// and returns the exit code. These tests expect 0 for success, 1 for a refused or failed command
// and 2 for arguments the parser rejects.
int Run(const QStringList& args)
{
    return RunCommandLine(QStringList{"avola"} + args);
}

}  // namespace

// Every slot works on the one centre made in initTestCase. The settings name that centre, so
// "check" without --database checks it and "restore" without --switch must leave it named.
class TestBackupCommands : public QObject {
    Q_OBJECT

    CentreSources centre;

private slots:
    void initTestCase()
    {
        // Root, Database and Foto are all set before any command runs, because commands read the
        // centre from these settings and not from arguments.
        centre = MakeCentre(TempPath("centre"));
        QVERIFY(SettingsStore::setText("Systeem", "Root", TempPath("centre")));
        QVERIFY(SettingsStore::setText("Database", "Database", centre.databasePath));
        QVERIFY(SettingsStore::setText("Database", "Foto", centre.pictureFolder));
    }

    void badArguments_data()
    {
        // Each row must fail in argument handling alone. For example, "--too" is an unknown option
        // and "--database=" gives the option an empty value.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("backup: unknown option") << QStringList{"backup", "--too", "x"};
        QTest::newRow("backup: --to without folder") << QStringList{"backup", "--to"};
        QTest::newRow("restore: no archive") << QStringList{"restore", "--to", "x"};
        QTest::newRow("restore: no folder") << QStringList{"restore", "a.tar.gz"};
        QTest::newRow("restore: two archives") << QStringList{"restore", "a.tar.gz", "b.tar.gz", "--to", "x"};
        QTest::newRow("check: empty database") << QStringList{"check", "--database="};
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        // Exit code 2, not 1, shows that the arguments were rejected before any backup, restore or
        // check began.
        QCOMPARE(Run(args), 2);
    }

    // The steps depend on their order: the first restore fills the target, which makes the
    // repeated restore a refusal, and --switch needs a third, fresh folder.
    void backupRestoreAndCheck()
    {
        const QString folder = TempPath("cli-backups");
        QCOMPARE(Run({"backup", "--to", folder}), 0);
        const auto archives = ArchivesInFolder(folder);
        QCOMPARE(archives.size(), 1);
        // ArchivesInFolder gives bare file names, so the folder is joined to the name to give a
        // path "restore" can open.
        const QString archive = QDir(folder).filePath(archives.first().name);

        const QString target = TempPath("cli-restored");
        QCOMPARE(Run({"restore", archive, "--to", target}), 0);
        // Each table's sums in the restored file must match the source centre.
        QCOMPARE(TableSums(target + "/Avola.db"), TableSums(centre.databasePath));
        // Without --switch the settings still name the centre in use.
        QCOMPARE(SettingsStore::text("Database", "Database"), centre.databasePath);
        QCOMPARE(Run({"check", "--database", target + "/Avola.db"}), 0);
        QCOMPARE(Run({"check"}), 0);

        // A second restore into the same folder is refused: it is no longer empty.
        QCOMPARE(Run({"restore", archive, "--to", target}), 1);

        const QString switched = TempPath("cli-switched");
        QCOMPARE(Run({"restore", archive, "--to=" + switched, "--switch"}), 0);
        QCOMPARE(SettingsStore::text("Database", "Database"), switched + "/Avola.db");
        // Puts the Database setting back so that later slots, and "check" without --database,
        // again use the centre.
        QVERIFY(SettingsStore::setText("Database", "Database", centre.databasePath));
    }

    void refusedRestoreWritesNothing()
    {
        const QString archive = TempPath("cut.tar.gz");
        QCOMPARE(Run({"backup", "--to", TempPath("cut-backups")}), 0);
        const auto archives = ArchivesInFolder(TempPath("cut-backups"));
        QCOMPARE(archives.size(), 1);
        const QByteArray good = ReadBytes(QDir(TempPath("cut-backups")).filePath(archives.first().name));
        // Keeps two thirds of the bytes, for example 2000 of a 3000-byte archive, so the archive
        // starts well but ends early.
        QVERIFY(WriteBytes(archive, good.left(good.size() * 2 / 3)));
        QCOMPARE(Run({"restore", archive, "--to", TempPath("cut-restored")}), 1);
        // The refused restore must not even create the target folder.
        QVERIFY(!QFileInfo::exists(TempPath("cut-restored")));
    }

    void checkFindsAForeignFile()
    {
        QVERIFY(WriteBytes(TempPath("letter.db"), "not a database"));
        QCOMPARE(Run({"check", "--database", TempPath("letter.db")}), 1);
        // "check" must only read the file: the same bytes remain after it exits with 1.
        QCOMPARE(ReadBytes(TempPath("letter.db")), QByteArray("not a database"));
    }
};

AVOLA_TEST_MAIN(TestBackupCommands)
#include "tst_backupcommands.moc"

// The tools menu from the keyboard (back up now, restore into a new folder, database check),
// the automatic backup at closing and the note a failed backup leaves for the next start.
#include "BackupFixture.h"
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/screens/MainFrame.h"
#include "app/shell/MainMenu.h"
#include "app/shell/MainMenuRoutes.h"
#include "backup/core/CentreBackup.h"
#include "backup/screens/BackupRuns.h"
#include "backup/screens/frmTools.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace avola;
using namespace avola::test;

// The session, frame and menu live across all slots, and the slots run in order. Later slots build
// on earlier ones: the archive that backUpNowFromTheKeyboard writes is the one the restore and
// closing slots use.
class TestBackupScreens : public QObject {
    Q_OBJECT

    CentreSources centre;
    Session* session = nullptr;
    MainFrame* frame = nullptr;
    MainMenu* menu = nullptr;

    void pressOnMenu(Qt::Key key)
    {
        // Keys go to the active window, so the frame is raised and the test waits until it is
        // active before F7 or another key is sent to the menu.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(menu, key);
    }

private slots:
    void initTestCase()
    {
        // Keeps the application running while dialogs open and close during the run.
        QApplication::setQuitOnLastWindowClosed(false);
        centre = MakeCentre(TempPath("centre"));
        // The centre's record and templates live in the folder named by "Root".
        QVERIFY(SettingsStore::setText("Systeem", "Root", TempPath("centre")));
        QVERIFY(SettingsStore::setText("Database", "Database", centre.databasePath));
        QVERIFY(SettingsStore::setText("Database", "Foto", centre.pictureFolder));
        // A fresh backup folder, so the first slot can expect zero archives in it.
        QVERIFY(SetBackupFolder(TempPath("backups")));
        session = new Session;
        // Settings are read only after the store has been filled above, so the session sees the
        // centre's paths.
        session->settings() = ReadSettings();
        QVERIFY(session->db().open(centre.databasePath));
        frame = new MainFrame(*session);
        menu = new MainMenu(*session, *frame, DefaultMainMenuRoutes(*session, *frame));
        frame->pushScreen(menu);
        frame->show();
    }
    void cleanupTestCase()
    {
        delete frame;
        delete session;
    }

    void f7OpensTheToolsMenuAndEscapeLeavesIt()
    {
        MessageWatcher watcher;
        bool shown = false;
        QString caption;
        QWidget* focus = nullptr;
        QPushButton* first = nullptr;
        // The handler is registered before the key press that opens the tools dialog, and it runs
        // when that dialog appears. Escape closes the dialog without choosing anything.
        OnNextDialog<frmTools>([&](frmTools* d) {
            shown = true;
            caption = d->choiceButton(0)->text();
            focus = d->focusWidget();
            first = d->choiceButton(0);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        pressOnMenu(Qt::Key_F7);
        QVERIFY(shown);
        QCOMPARE(caption, QString("Back Up Now [F2]"));
        QCOMPARE(focus, first);
        // Opening and leaving the menu must show no message and write no archive.
        QCOMPARE(watcher.count(), 0);
        QCOMPARE(ArchivesInFolder(BackupFolder()).size(), 0);
    }

    void backUpNowFromTheKeyboard()
    {
        // The one message expected is answered with Return. Its text must name the archive that
        // was written.
        MessageWatcher watcher(Qt::Key_Return);
        OnNextDialog<frmTools>([](frmTools* d) { QTest::keyClick(d, Qt::Key_F2); });
        pressOnMenu(Qt::Key_F7);
        QCOMPARE(watcher.count(), 1);
        QVERIFY2(watcher.last().startsWith("The backup was written to:"), qPrintable(watcher.last()));
        const auto archives = ArchivesInFolder(BackupFolder());
        QCOMPARE(archives.size(), 1);
        QVERIFY(watcher.last().contains(archives.first().name));
        // The archive must verify, and its manifest must hold one file of each kind: the config, a
        // template, a picture in a year subfolder with a space in its name, and the settings.
        const ArchiveResult v = VerifyCentreArchive(QDir(BackupFolder()).filePath(archives.first().name));
        QVERIFY2(v.ok, qPrintable(v.error));
        QStringList names;
        for (const ArchivedFile& f : v.manifest.files) names << f.path;
        QVERIFY(names.contains("config/Avola.CNF"));
        QVERIFY(names.contains("templates/Uitslag.WBR"));
        QVERIFY(names.contains("pictures/2026/kweek 7.png"));
        QVERIFY(names.contains("settings/Avola.ini"));
        // A backup made by hand today also counts as today's backup, so no automatic one is due.
        QVERIFY(!AutomaticBackupDue());
    }

    void restoreIntoANewFolderAndSwitch_data()
    {
        // J answers yes and N answers no to switching to the restored centre.
        QTest::addColumn<bool>("switchTo");
        QTest::newRow("keep the centre in use") << false;
        QTest::newRow("switch to the restored centre") << true;
    }
    void restoreIntoANewFolderAndSwitch()
    {
        QFETCH(bool, switchTo);
        const auto archives = ArchivesInFolder(BackupFolder());
        QVERIFY(!archives.isEmpty());
        // Both rows restore the same archive, the last one listed.
        const QString archive = QDir(BackupFolder()).filePath(archives.last().name);
        const QString target = TempPath(switchTo ? "restored-switched" : "restored-kept");
        // The target is removed first so that a rerun does not meet a non-empty folder, which
        // would be refused.
        QDir(target).removeRecursively();
        MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(switchTo ? Qt::Key_J : Qt::Key_N);
        bool archiveFocused = false;
        QString offered;
        OnNextDialog<frmTools>([&](frmTools* d) {
            QTest::keyClick(d, Qt::Key_F3);
            // The restore dialog opens from inside the tools dialog's handler, so its own handler
            // is registered there.
            OnNextDialog<frmRestore>([&](frmRestore* r) {
                archiveFocused = r->focusWidget() == r->archiveField();
                QTest::keyClicks(r->archiveField(), archive);
                QTest::keyClick(r->archiveField(), Qt::Key_Return);
                // A folder is offered as soon as the archive is named.
                offered = r->folderField()->text();
                r->folderField()->setText(target);
                // F10 starts the restore with the folder typed above, not with the folder that was
                // offered.
                QTest::keyClick(r, Qt::Key_F10);
            });
        });
        pressOnMenu(Qt::Key_F7);
        QVERIFY(archiveFocused);
        QVERIFY2(offered.contains("Restored/Avola-"), qPrintable(offered));
        // The switch question may add a message, so only at least one is required, and the first
        // must report the restore.
        QVERIFY(watcher.count() >= 1);
        QVERIFY2(watcher.texts().first().startsWith("The backup was restored into:"),
                 qPrintable(watcher.texts().first()));
        QVERIFY(QFile::exists(target + "/Avola.db"));
        // The archive's pictures/ entries come back under FOTO in the target folder.
        QVERIFY(QFile::exists(target + "/FOTO/2026/kweek 7.png"));
        // The Database setting names the restored file only in the switching row.
        QCOMPARE(SettingsStore::text("Database", "Database") == target + "/Avola.db", switchTo);
        if (switchTo) {
            // Switching also moves Root and Foto to the restored folder; they are set back below
            // for the slots that follow.
            QCOMPARE(SettingsStore::text("Systeem", "Root"), target);
            QCOMPARE(SettingsStore::text("Database", "Foto"), target + "/FOTO/");
            // Back to the centre of this test.
            QVERIFY(SettingsStore::setText("Systeem", "Root", TempPath("centre")));
            QVERIFY(SettingsStore::setText("Database", "Database", centre.databasePath));
            QVERIFY(SettingsStore::setText("Database", "Foto", centre.pictureFolder));
        }
    }

    void aRefusedRestoreSaysWhy()
    {
        const QString bad = TempPath("letter.tar.gz");
        QVERIFY(WriteBytes(bad, "Dear member, ..."));
        MessageWatcher watcher(Qt::Key_Return);
        OnNextDialog<frmTools>([&](frmTools* d) {
            QTest::keyClick(d, Qt::Key_F3);
            OnNextDialog<frmRestore>([&](frmRestore* r) {
                // The first F10 has no archive named and must only ask for one. The second names a
                // text file and must be refused, so exactly two messages are counted.
                QTest::keyClick(r, Qt::Key_F10);  // nothing named yet
                r->archiveField()->setText(bad);
                r->folderField()->setText(TempPath("never-made"));
                QTest::keyClick(r, Qt::Key_F10);
            });
        });
        pressOnMenu(Qt::Key_F7);
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(watcher.texts()[0], QString("Choose the archive to restore."));
        QVERIFY2(watcher.texts()[1].contains("not an Avola backup"), qPrintable(watcher.texts()[1]));
        // The refused restore must not create the target folder.
        QVERIFY(!QFileInfo::exists(TempPath("never-made")));
    }

    void checkTheDatabase()
    {
        QString report;
        OnNextDialog<frmTools>([&](frmTools* d) {
            QTest::keyClick(d, Qt::Key_F4);
            OnNextDialog<frmCheckReport>([&](frmCheckReport* c) {
                // The report is read while its dialog is open, then Escape closes it.
                report = c->report()->toPlainText();
                QTest::keyClick(c, Qt::Key_Escape);
            });
        });
        pressOnMenu(Qt::Key_F7);
        QVERIFY2(report.contains("Storage: every page and index is sound."), qPrintable(report));
        QVERIFY2(report.contains("The database is in order."), qPrintable(report));
    }

    // Traces the once-a-day rule. Today's backup from the earlier slot means the first closing
    // writes nothing. With LastBackup moved to yesterday, the next closing writes one archive and
    // thins away today's earlier one, which leaves a single archive. A further closing writes
    // nothing.
    void closingBackupOnceADay()
    {
        const auto newest = [] {
            const auto list = ArchivesInFolder(BackupFolder());
            // Gives an empty string when the folder holds no archive.
            return list.isEmpty() ? QString() : list.last().name;
        };
        const QString before = newest();
        QVERIFY(!before.isEmpty());
        // A good archive exists today: nothing more at closing.
        RunClosingBackup(*session, nullptr);
        QCOMPARE(newest(), before);
        // The last one yesterday: one now (the earlier one of today is thinned away), none on a
        // second closing.
        QVERIFY(SettingsStore::setText("Backup", "LastBackup",
                                       QDateTime::currentDateTime().addDays(-1).toString(Qt::ISODate)));
        // Without this wait the new archive could get the same name as the one before it.
        QTest::qWait(1100);  // archives are named to the second
        MessageWatcher watcher(Qt::Key_Return);
        RunClosingBackup(*session, nullptr);
        QCOMPARE(watcher.count(), 0);
        const QString made = newest();
        // A later time gives a larger name, so the new archive sorts after the old one.
        QVERIFY(made > before);
        QCOMPARE(ArchivesInFolder(BackupFolder()).size(), 1);
        RunClosingBackup(*session, nullptr);
        QCOMPARE(newest(), made);
    }

    void aFailedBackupIsToldAtTheNextStart()
    {
        // A backup folder that cannot exist: a file stands where it should be.
        QVERIFY(WriteBytes(TempPath("a-file"), "x"));
        // "a-file" is a plain file, so no folder can be made beneath it.
        QVERIFY(SetBackupFolder(TempPath("a-file") + "/backups"));
        // An empty LastBackup makes the closing backup due.
        QVERIFY(SettingsStore::setText("Backup", "LastBackup", ""));
        {
            MessageWatcher watcher(Qt::Key_Return);
            RunClosingBackup(*session, nullptr);
            QCOMPARE(watcher.count(), 1);
            QVERIFY2(watcher.last().startsWith("The backup failed:"), qPrintable(watcher.last()));
        }
        // The failure is recorded, and a backup is still due.
        QVERIFY(!LastBackupFailure().isEmpty());
        QVERIFY(AutomaticBackupDue());
        {
            MessageWatcher watcher(Qt::Key_Return);
            TellLastBackupFailure(frame);
            QCOMPARE(watcher.count(), 1);
            QVERIFY2(watcher.last().startsWith("The last backup failed:"), qPrintable(watcher.last()));
            QVERIFY(watcher.last().contains("backup folder cannot be made"));
        }
        // After the failure has been told once it is cleared, so the next start shows nothing.
        QVERIFY(LastBackupFailure().isEmpty());
        MessageWatcher quiet;
        TellLastBackupFailure(frame);
        QCOMPARE(quiet.count(), 0);
        // Sets the backup folder back for the slot that follows.
        QVERIFY(SetBackupFolder(TempPath("backups")));
    }

    // The menu names the folder in use; F5 picks another, kept for the next backups.
    void chooseTheBackupFolder()
    {
        const QString before = BackupFolder();
        const QString other = TempPath("other-backups");
        QVERIFY(QDir().mkpath(other));
        MessageWatcher watcher(Qt::Key_Return);
        QString note;
        // Both handlers are registered before F7. The file dialog opens only once F5 is pressed
        // inside the tools dialog.
        OnNextDialog<QFileDialog>([&](QFileDialog* d) {
            d->setDirectory(other);
            static_cast<QDialog*>(d)->accept();  // public in QDialog, the file dialog's own runs
        });
        OnNextDialog<frmTools>([&](frmTools* d) {
            // If the field is missing, note stays empty and the check below fails.
            if (auto* l = d->findChild<QLineEdit*>("txtBackupFolder")) note = l->text();
            QTest::keyClick(d, Qt::Key_F5);
        });
        pressOnMenu(Qt::Key_F7);
        // The field shows the folder with the platform's own separators.
        QVERIFY2(note.contains(QDir::toNativeSeparators(before)), qPrintable(note));
        QCOMPARE(watcher.count(), 1);
        QVERIFY2(watcher.last().startsWith("Backups are kept in:"), qPrintable(watcher.last()));
        // Canonical paths, so that different spellings of the same folder compare equal.
        QCOMPARE(QFileInfo(BackupFolder()).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
        QVERIFY(SetBackupFolder(before));
    }
};

AVOLA_TEST_MAIN(TestBackupScreens)
#include "tst_backupscreens.moc"

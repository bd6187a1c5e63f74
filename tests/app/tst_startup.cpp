// Start-up rules: the screen-size check, the database that is opened or created, and the
// two exit questions.
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/AppPaths.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "app/core/Startup.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "app/screens/Screen.h"
#include "app/shell/StartSteps.h"
#include "data/core/Schema.h"

#include <QFile>

using namespace avola;

namespace {
// Counts how often the frame activates it and supplies the header title; an empty title is used to
// stand for a menu screen.
class ProbeScreen : public Screen {
public:
    ProbeScreen(Session& s, MainFrame& f, QString title) : Screen(s, f), m_title(std::move(title)) {}
    QString headerTitle() const override { return m_title; }
    void activated() override { ++activations; }
    int activations = 0;

private:
    QString m_title;
};
}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Removes the settings file, the default database with its SQLite -wal and -shm side files,
    // and the config record, so each test starts as a first start.
    void init()
    {
        QFile::remove(SettingsStore::fileName());
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(dataPath(QStringLiteral("Avola.db")) + QLatin1String(suffix));
        QFile::remove(configRecordPath());
    }

    // Both sides must be larger than 800 x 600; exceeding it in only one direction is not enough.
    void screenSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("enough");
        QTest::newRow("exactly 12000 x 9000 twips") << 800 << 600 << false;
        QTest::newRow("one pixel wider only") << 801 << 600 << false;
        QTest::newRow("one pixel higher only") << 800 << 601 << false;
        QTest::newRow("801 x 601") << 801 << 601 << true;
        QTest::newRow("1024 x 768") << 1024 << 768 << true;
    }
    void screenSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, enough);
        QCOMPARE(ScreenLargeEnough(width, height), enough);
    }

    // On a first start with Taal 0, OpenDatabase creates the default file and writes its path
    // under the Database key. A second session then finds it configured and only opens it.
    void firstStartCreatesTheDefaultDatabase()
    {
        Session s;
        LoadSessionParameters(s);
        QCOMPARE(s.settings().Taal, 0);
        QCOMPARE(s.languageBase(), -9000);
        QCOMPARE(OpenDatabase(s), OpenOutcome::CreatedNew);
        QVERIFY(s.db().isOpen());
        QVERIFY(QFile::exists(dataPath(QStringLiteral("Avola.db"))));
        // From now on the file is the configured one.
        QCOMPARE(SettingsStore::text(QStringLiteral("Database"), QStringLiteral("Database")),
                 dataPath(QStringLiteral("Avola.db")));
        // The first connection is closed before a second session opens the same file.
        s.db().close();
        Session again;
        LoadSessionParameters(again);
        QVERIFY(again.settings().DatabaseConfigured);
        QCOMPARE(OpenDatabase(again), OpenOutcome::Opened);
    }

    // A centre last used in English, started with Taal 2: its lists come up in French; a copy
    // that fails is reported and the start goes on.
    void theListsFollowTheStartingLanguage()
    {
        {
            Session english;
            LoadSessionParameters(english);
            QCOMPARE(OpenDatabase(english), OpenOutcome::CreatedNew);
            QVERIFY(FollowLanguageAtStart(english));
        }
        SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("Taal"), QStringLiteral("2"));
        Session french;
        LoadSessionParameters(french);
        QCOMPARE(french.settings().Taal, 2);
        QCOMPARE(OpenDatabase(french), OpenOutcome::Opened);
        QVERIFY(FollowLanguageAtStart(french));
        QCOMPARE(french.db().scalar(QStringLiteral("SELECT Kleur FROM Kleur WHERE IDkleur = 1")).toString(),
                 QStringLiteral("Bleu"));

        test::MessageWatcher watcher(Qt::Key_Return);
        // Renaming the source column makes the copy for language 1 fail. That failure must bring
        // exactly one exclamation message and leave the lists in French.
        QVERIFY(french.db().exec(QStringLiteral("ALTER TABLE Kleur RENAME COLUMN KleurNL TO KleurNederlands")));
        french.setLanguage(1);
        QVERIFY(!FollowLanguageAtStart(french));
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(watcher.codes(), QList<int>({MsgExclamation}));
        QCOMPARE(french.db().scalar(QStringLiteral("SELECT Kleur FROM Kleur WHERE IDkleur = 1")).toString(),
                 QStringLiteral("Bleu"));
        // Language and the Taal key are put back after the test.
        french.setLanguage(0);
        SettingsStore::remove(QStringLiteral("Systeem"), QStringLiteral("Taal"));
    }

    // A configured file that is missing fails with a reason, leaves no open connection and is not
    // created.
    void configuredFileThatIsGoneIsNotRecreated()
    {
        const QString gone = test::TempPath(QStringLiteral("centre/Avola.db"));
        SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), gone);
        Session s;
        LoadSessionParameters(s);
        QString reason;
        QCOMPARE(OpenDatabase(s, &reason), OpenOutcome::Failed);
        QVERIFY(!reason.isEmpty());
        QVERIFY(!s.db().isOpen());
        QVERIFY(!QFile::exists(gone));

        // The user picks another file: it is opened and remembered.
        const QString other = test::TempPath(QStringLiteral("other.db"));
        {
            // The schema is built in its own scope so that connection is closed before
            // OpenOtherDatabase opens the same file.
            Database make(QStringLiteral("make"));
            QVERIFY(make.open(other, OpenMode::CreateIfMissing) && CreateSchema(make, 0));
        }
        QVERIFY(OpenOtherDatabase(s, other));
        QCOMPARE(SettingsStore::text(QStringLiteral("Database"), QStringLiteral("Database")), other);
    }

    // A file of 8192 'x' bytes is not a database: opening it fails and its size stays 8192.
    void configuredFileThatIsNotADatabase()
    {
        const QString junk = test::TempPath(QStringLiteral("junk.db"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
        f.close();
        SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), junk);
        Session s;
        LoadSessionParameters(s);
        QCOMPARE(OpenDatabase(s), OpenOutcome::Failed);
        QCOMPARE(QFileInfo(junk).size(), qint64(8192));
    }

    // Covers both a 0-byte file and a SQLite file with user_version 0 and no tables. Both must
    // fail with "holds no centre" and keep their size.
    void configuredFileThatIsEmptyIsNotLaidOut_data()
    {
        QTest::addColumn<bool>("sqliteFile");
        QTest::newRow("0 bytes") << false;
        QTest::newRow("a database without tables") << true;
    }
    void configuredFileThatIsEmptyIsNotLaidOut()
    {
        QFETCH(bool, sqliteFile);
        const QString empty = test::TempPath(QStringLiteral("empty-%1.db").arg(QTest::currentDataTag()));
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        if (sqliteFile) {
            Database make(QStringLiteral("make"));
            QVERIFY(make.open(empty, OpenMode::MustExist));
            QVERIFY(make.exec(QStringLiteral("PRAGMA user_version = 0")));
        }
        const qint64 size = QFileInfo(empty).size();
        SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), empty);
        Session s;
        QVERIFY(LoadSessionParameters(s));
        QString reason;
        QCOMPARE(OpenDatabase(s, &reason), OpenOutcome::Failed);
        QVERIFY2(reason.contains(QStringLiteral("holds no centre")), qPrintable(reason));
        QCOMPARE(QFileInfo(empty).size(), size);
    }

    void settingsWithoutTheDatabaseKeyAreNoFirstStart()
    {
        // The settings file exists (the printers were set up), the database key does not: the
        // default file is expected, never made.
        SettingsStore::setText(QStringLiteral("Printers"), QStringLiteral("Lijst"), QStringLiteral("PDF"));
        // LoadSessionParameters succeeds, yet with no Database key and no first start,
        // OpenDatabase fails instead of creating the default file.
        Session s;
        QVERIFY(LoadSessionParameters(s));
        QVERIFY(!s.settings().firstStart());
        QCOMPARE(OpenDatabase(s), OpenOutcome::Failed);
        QVERIFY(!QFile::exists(dataPath(QStringLiteral("Avola.db"))));
    }

    // On a first start, a default file that already exists is opened and not laid out again, so
    // the KEEP row survives.
    void firstStartOpensADefaultFileThatIsThere()
    {
        {
            Database make(QStringLiteral("make"));
            QVERIFY(make.open(dataPath(QStringLiteral("Avola.db")), OpenMode::CreateIfMissing) &&
                    CreateSchema(make, 0));
            QVERIFY(make.exec(QStringLiteral("INSERT INTO Hok (IDHok, HokNummer) VALUES (1, 'KEEP')")));
        }
        Session s;
        QVERIFY(LoadSessionParameters(s));
        QVERIFY(s.settings().firstStart());
        QCOMPARE(OpenDatabase(s), OpenOutcome::Opened);
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT HokNummer FROM Hok")).toString(), QStringLiteral("KEEP"));
    }

    // CreateNewCentre makes the file at the current schema version and stores its path. A second
    // call on the now existing file is refused with "already exists" and leaves its size
    // unchanged.
    void newCentreOnlyInANewFile()
    {
        const QString made = test::TempPath(QStringLiteral("new-centre.db"));
        Session s;
        QVERIFY(LoadSessionParameters(s));
        QString reason;
        QVERIFY2(CreateNewCentre(s, made, &reason), qPrintable(reason));
        QCOMPARE(SettingsStore::text(QStringLiteral("Database"), QStringLiteral("Database")), made);
        QCOMPARE(s.db().userVersion(), CurrentSchemaVersion());
        // The connection is closed before the size is taken and the second attempt is made.
        s.db().close();
        const qint64 size = QFileInfo(made).size();
        QVERIFY(!CreateNewCentre(s, made, &reason));
        QVERIFY2(reason.contains(QStringLiteral("already exists")), qPrintable(reason));
        QCOMPARE(QFileInfo(made).size(), size);
    }

    // A stray quote stops loading. The problem message names the file and the word "quote", and no
    // config record is written.
    void damagedSettingsStopTheStart()
    {
        QFile f(SettingsStore::fileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nDatabase=\"/srv/centre.db\n");
        f.close();
        Session s;
        QVERIFY(!LoadSessionParameters(s));
        const QString message = SettingsProblemMessage(s.settings());
        QVERIFY2(message.contains(SettingsStore::fileName()) && message.contains(QStringLiteral("quote")),
                 qPrintable(message));
        QVERIFY(!QFile::exists(configRecordPath()));
    }

    // No screen and a screen with an empty title both leave the header hidden. Each push activates
    // the new screen, and closing the top one activates the screen below again, bringing its
    // activation count to 2.
    void screenStackActivatesTheScreenBelow()
    {
        Session s;
        MainFrame frame(s);
        frame.show();
        QVERIFY(!frame.headerVisible());
        auto* below = new ProbeScreen(s, frame, QStringLiteral("PIGEONS"));
        frame.pushScreen(below);
        QCOMPARE(below->activations, 1);
        QCOMPARE(frame.headerTitle(), QStringLiteral("PIGEONS"));
        auto* top = new ProbeScreen(s, frame, QStringLiteral("HOUSING"));
        frame.pushScreen(top);
        QCOMPARE(frame.headerTitle(), QStringLiteral("HOUSING"));
        QCOMPARE(frame.currentScreen(), top);
        top->closeScreen();
        QCOMPARE(frame.currentScreen(), below);
        QCOMPARE(below->activations, 2);
        QCOMPARE(frame.headerTitle(), QStringLiteral("PIGEONS"));
        auto* menu = new ProbeScreen(s, frame, QString());
        frame.pushScreen(menu);
        QVERIFY(!frame.headerVisible());
    }

    // The watcher answers each exit question with the key given to answer(). After N, close()
    // returns false and the frame stays visible; after J the frame closes, two questions in all.
    void closingTheFrameAsks()
    {
        Session s;
        MainFrame frame(s);
        frame.show();
        test::MessageWatcher watcher;
        watcher.answer(Qt::Key_N);
        QVERIFY(!frame.close());
        QCOMPARE(watcher.last(), QStringLiteral("Exit Avola Management ?"));
        QCOMPARE(watcher.codes().last(), 36);
        QVERIFY(frame.isVisible());
        watcher.answer(Qt::Key_J);
        QVERIFY(frame.close());
        QCOMPARE(watcher.count(), 2);
    }
};

AVOLA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

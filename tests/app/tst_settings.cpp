// The settings store's keys and their defaults are shared with every installation.
#include "AsAnotherUser.h"
#include "TestMain.h"
#include "app/core/AppPaths.h"
#include "app/core/CalendarLists.h"
#include "app/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <unistd.h>

using namespace avola;

namespace {
// The folder is made first because the store file may sit in a folder that does not exist yet.
// Truncate drops whatever an earlier write left.
void writeSettings(const QByteArray& content)
{
    QDir().mkpath(QFileInfo(SettingsStore::fileName()).absolutePath());
    QFile f(SettingsStore::fileName());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A file that cannot be opened gives an empty array, so a missing file and an empty file compare
// alike.
QByteArray settingsBytes()
{
    QFile f(SettingsStore::fileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so every test starts with no settings file: defaults apply
    // and the start counts as a first start.
    void init() { QFile::remove(SettingsStore::fileName()); }

    // Each default is read as text, so booleans appear as "True" or "False" and numbers as their
    // written form, for example "99.1".
    void defaults_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Taal") << "Systeem"
                              << "Taal"
                              << "0";
        QTest::newRow("Terminal") << "Systeem"
                                  << "Terminal"
                                  << "0";
        QTest::newRow("InternetAccess") << "Systeem"
                                        << "InternetAccess"
                                        << "False";
        QTest::newRow("KopieLijst") << "Printers"
                                    << "KopieLijst"
                                    << "1";
        QTest::newRow("ResolutieFoto") << "Printers"
                                       << "ResolutieFoto"
                                       << "0";
        QTest::newRow("KleurFoto") << "Printers"
                                   << "KleurFoto"
                                   << "True";
        QTest::newRow("KleurDocument") << "Printers"
                                       << "KleurDocument"
                                       << "False";
        QTest::newRow("Width0") << "Etiket"
                                << "Width0"
                                << "99.1";
        QTest::newRow("Width2") << "Etiket"
                                << "Width2"
                                << "70";
        QTest::newRow("Height1") << "Etiket"
                                 << "Height1"
                                 << "71";
        QTest::newRow("H2") << "Etiket"
                            << "H2"
                            << "3";
        QTest::newRow("V0") << "Etiket"
                            << "V0"
                            << "8";
        QTest::newRow("Top1") << "Etiket"
                              << "Top1"
                              << "0";
        QTest::newRow("Poort") << "Bricon"
                               << "Poort"
                               << "0";
        QTest::newRow("Settings") << "Bricon"
                                  << "Settings"
                                  << "9600,N,8,1";
    }
    void defaults()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // With no file present, text() returns the built-in default for the section and key.
        QCOMPARE(SettingsStore::text(section, key), expected);
    }

    void pathsDefaultToTheDataFolder()
    {
        // Without a file, the database is not configured, and both paths are built from the data
        // folder. The picture path gets a trailing slash.
        const SettingsRecord r = ReadSettings();
        QCOMPARE(r.Taal, 0);
        QCOMPARE(r.Terminal, 0);
        QVERIFY(!r.DatabaseConfigured);
        QCOMPARE(r.DatabasePath, dataPath(QStringLiteral("Avola.db")));
        QCOMPARE(r.PicturePath, dataFolder() + QStringLiteral("/FOTO/"));
        QCOMPARE(SettingsStore::text(QStringLiteral("Systeem"), QStringLiteral("DBInternet")), r.DatabasePath);
        QCOMPARE(SettingsStore::text(QStringLiteral("Systeem"), QStringLiteral("Root")), dataFolder());
        // Holds the data folder inside the test root.
        QVERIFY(dataFolder().startsWith(test::TestRoot()));
    }

    void valuesAreStoredAsText()
    {
        SettingsStore::setBoolean(QStringLiteral("Systeem"), QStringLiteral("InternetAccess"), true);
        SettingsStore::setInteger(QStringLiteral("Systeem"), QStringLiteral("Taal"), 2);
        SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Foto"), QStringLiteral("/srv/fotos"));
        SettingsStore::sync();
        // Reading the file back with plain QSettings shows what is on disk: the boolean is written
        // as "True" and the integer as "2".
        QSettings raw(SettingsStore::fileName(), QSettings::IniFormat);
        QCOMPARE(raw.value(QStringLiteral("Systeem/InternetAccess")).toString(), QStringLiteral("True"));
        QCOMPARE(raw.value(QStringLiteral("Systeem/Taal")).toString(), QStringLiteral("2"));
        const SettingsRecord r = ReadSettings();
        QCOMPARE(r.Taal, 2);
        // The stored folder "/srv/fotos" is read back with a slash appended.
        QCOMPARE(r.PicturePath, QStringLiteral("/srv/fotos/"));
        QVERIFY(SettingsStore::boolean(QStringLiteral("Systeem"), QStringLiteral("InternetAccess")));
    }

    // Only "True", "true" and "-1" read as true in these rows; "False", "0", an empty text and an
    // unknown word all read as false.
    void booleansAsTheyHaveAlwaysBeenRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("nonsense") << "maybe" << false;
    }
    void booleansAsTheyHaveAlwaysBeenRead()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QCOMPARE(SettingsStore::toBoolean(text), value);
    }

    // Text that is not a number gives the key's default, 105.0 for Width1. Taal set to 9 is not
    // taken, and ReadSettings gives 0.
    void badNumbersFallBackToTheDefault()
    {
        SettingsStore::setText(QStringLiteral("Etiket"), QStringLiteral("Width1"), QStringLiteral("wide"));
        QCOMPARE(SettingsStore::number(QStringLiteral("Etiket"), QStringLiteral("Width1")), 105.0);
        SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("Taal"), QStringLiteral("9"));
        QCOMPARE(ReadSettings().Taal, 0);
    }

    // Each row pairs a damaged file with a word that the damage description must contain.
    void damagedFilesAreNeitherReadNorWritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("detail");
        QTest::newRow("a stray quote") << QByteArray("[Systeem]\nTaal=1\n[Database]\nDatabase=\"/srv/a.db\n")
                                       << "quote";
        QTest::newRow("truncated") << QByteArray("[Systeem]\nTaal=1\n[Database]\nDatab") << "key=value";
        QTest::newRow("random bytes") << QByteArray::fromHex("8f3a00c1ffee12d4") << "binary";
        QTest::newRow("UTF-16") << QByteArray::fromHex("fffe5b0053007900") << "binary";
        QTest::newRow("not UTF-8") << QByteArray("[Systeem]\nTaal=\xe9\xff\n") << "UTF-8";
        QTest::newRow("a section not closed") << QByteArray("[Systeem\nTaal=1\n") << "section";
    }
    // A damaged file is reported with its name and is not usable. Writes and sync are refused, so
    // the bytes on disk stay exactly as they were written.
    void damagedFilesAreNeitherReadNorWritten()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, detail);
        writeSettings(content);
        const SettingsRecord r = ReadSettings();
        QVERIFY(!r.usable());
        QCOMPARE(r.File.state, SettingsFileState::Damaged);
        QVERIFY2(r.File.detail.contains(detail), qPrintable(r.File.detail));
        QCOMPARE(r.FileName, SettingsStore::fileName());
        QVERIFY(!SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"), QStringLiteral("/x")));
        QVERIFY(!SettingsStore::sync());
        QCOMPARE(settingsBytes(), content);
    }

    // A folder standing where the file should be counts as Unreadable and refuses writes. It is
    // removed at the end because init only removes files.
    void aFolderIsUnreadable()
    {
        QDir().mkpath(SettingsStore::fileName());
        const SettingsRecord r = ReadSettings();
        QCOMPARE(r.File.state, SettingsFileState::Unreadable);
        QVERIFY(!SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("Taal"), QStringLiteral("1")));
        QDir(SettingsStore::fileName()).removeRecursively();
    }

    // The file gets no permissions at all, while every folder from its own up to the test root
    // stays enterable by others. Read as another user, it counts as Unreadable and refuses writes.
    void aFileWithoutPermissionIsUnreadable()
    {
        writeSettings("[Systeem]\nTaal=1\n");
        // The folders on the way may be entered by anyone: only the file itself is closed.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        // The loop walks upward one folder at a time and stops at the first folder outside the
        // test root.
        for (QString folder = QFileInfo(SettingsStore::fileName()).absolutePath(); folder.startsWith(test::TestRoot());
             folder = QFileInfo(folder).absolutePath())
            QFile::setPermissions(folder, open);
        QFile::setPermissions(SettingsStore::fileName(), QFile::Permissions());
        {
            test::AsAnotherUser nobody;
            if (!nobody.ok()) QSKIP("cannot take another user's place here");
            QCOMPARE(ReadSettings().File.state, SettingsFileState::Unreadable);
            QVERIFY(!SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("Taal"), QStringLiteral("2")));
        }
        // The owner's permissions are given back so the unchanged content can be read and
        // compared.
        QFile::setPermissions(SettingsStore::fileName(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(settingsBytes(), QByteArray("[Systeem]\nTaal=1\n"));
    }

    // Only a missing file is a first start. A file holding just a printer setting is usable, is
    // not a first start and leaves the database unconfigured.
    void firstStartIsAMissingFileOnly()
    {
        QVERIFY(ReadSettings().firstStart());
        writeSettings("[Printers]\nLijst=PDF\n");
        const SettingsRecord r = ReadSettings();
        QVERIFY(r.usable());
        QVERIFY(!r.firstStart());
        QVERIFY(!r.DatabaseConfigured);
    }

    // Plain QSettings INI reading splits an unquoted comma value into a list. These rows expect a
    // single text instead, with quotes and surrounding blanks removed.
    void valuesWithCommasReadAsWritten_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("value");
        QTest::newRow("line settings") << QByteArray("Settings=9600,N,8,1") << "9600,N,8,1";
        QTest::newRow("a folder with a comma")
            << QByteArray("Settings=/data/Club, 2024/x.db") << "/data/Club, 2024/x.db";
        QTest::newRow("quoted by QSettings") << QByteArray("Settings=\"9600,N,8,1\"") << "9600,N,8,1";
        QTest::newRow("blanks around") << QByteArray("Settings = 4800,E,7,2 ") << "4800,E,7,2";
    }
    void valuesWithCommasReadAsWritten()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, value);
        writeSettings("[Bricon]\n" + line + "\n");
        QCOMPARE(SettingsStore::text(QStringLiteral("Bricon"), QStringLiteral("Settings")), value);
    }

    // A path containing a comma, once written, reads back whole and leaves the store usable.
    void writtenCommasReadBack()
    {
        QVERIFY(SettingsStore::setText(QStringLiteral("Database"), QStringLiteral("Database"),
                                       QStringLiteral("/a, b/c.db")));
        QCOMPARE(ReadSettings().DatabasePath, QStringLiteral("/a, b/c.db"));
        QVERIFY(SettingsStore::status().usable());
    }

    // For 2027-01-01 the year list is "All Years" followed by eleven years counting down from 2027
    // to 2017. Months has 13 entries with December at index 12.
    void yearListStartsWithThisYear()
    {
        const CalendarLists l = BuildCalendarLists(QDate(2027, 1, 1));
        QCOMPARE(l.Years.size(), 12);
        QCOMPARE(l.Years[0], QStringLiteral("All Years"));
        QCOMPARE(l.Years[1], QStringLiteral("2027"));
        QCOMPARE(l.Years[11], QStringLiteral("2017"));
        QCOMPARE(l.Months.size(), 13);
        QCOMPARE(l.Months[12], QStringLiteral("December"));
        QCOMPARE(l.PrintQuality, (QVector<int>{-4, -3, -2, -1}));
    }
};

AVOLA_TEST_MAIN(TestSettings)
#include "tst_settings.moc"

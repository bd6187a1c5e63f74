// The mail account's settings (section "Mail") and where its password goes: the keyring, or
// this session's memory when no keyring answers, never the settings file.
#include "TestMain.h"
#include "app/core/MailSettings.h"
#include "app/core/SecretStore.h"
#include "app/core/Settings.h"

#include <QFile>
#include <QSettings>

using namespace avola;

class TestMailSettings : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before each test function, so every test starts with no settings file and
    // reads only the keys it writes itself.
    void init() { QFile::remove(SettingsStore::fileName()); }

    void defaultsWithNoKeys()
    {
        const MailSettings m = ReadMailSettings();
        QCOMPARE(m.Server, QString());
        QCOMPARE(m.Security, MailSecurity::StartTls);
        // With no keys at all, the security is StartTls and the port is 587.
        QCOMPARE(m.Port, 587);
    }

    void writtenAndReadBack_data()
    {
        QTest::addColumn<int>("security");
        QTest::addColumn<QString>("key");
        QTest::newRow("none") << int(MailSecurity::None) << "None";
        QTest::newRow("starttls") << int(MailSecurity::StartTls) << "STARTTLS";
        QTest::newRow("implicit tls") << int(MailSecurity::ImplicitTls) << "TLS";
    }
    void writtenAndReadBack()
    {
        QFETCH(int, security);
        QFETCH(QString, key);
        // The server has spaces around it; the write is expected to store it trimmed, and the last
        // two strings go through unchanged.
        const MailSettings m{" smtp.example.be ", 2525, MailSecurity(security), "centre", "info@example.be"};
        WriteMailSettings(m);
        QSettings ini(SettingsStore::fileName(), QSettings::IniFormat);
        // Each security value is stored as its own text key ("None", "STARTTLS", "TLS"), not as
        // the enum's number.
        QCOMPARE(ini.value("Mail/Security").toString(), key);
        QCOMPARE(ini.value("Mail/Port").toString(), QString("2525"));
        QCOMPARE(ini.value("Mail/Server").toString(), QString("smtp.example.be"));
        MailSettings expected = m;
        expected.Server = "smtp.example.be";
        // Reading back must give the written settings with only the server trimmed.
        QCOMPARE(ReadMailSettings(), expected);
    }

    void unreadablePortFallsBackToTheUsualOne()
    {
        SettingsStore::setText("Mail", "Security", "TLS");
        SettingsStore::setText("Mail", "Port", "smtp");
        // A port that is not a number falls back to 465 when the security is "TLS".
        QCOMPARE(ReadMailSettings().Port, 465);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("plausible");
        // A plausible address has exactly one at sign, no spaces, at least one dot after the at
        // sign, and is not empty.
        QTest::newRow("plain") << "info@example.be" << true;
        QTest::newRow("sub-domain") << "jan.peeters@mail.example.co.uk" << true;
        QTest::newRow("no at") << "info.example.be" << false;
        QTest::newRow("two ats") << "a@b@example.be" << false;
        QTest::newRow("no dot in domain") << "info@localhost" << false;
        QTest::newRow("space") << "jan peeters@example.be" << false;
        QTest::newRow("empty") << "" << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, plausible);
        QCOMPARE(LooksLikeMailAddress(address), plausible);
    }

    void passwordKeyIsPerAccount()
    {
        const MailSettings a{"smtp.example.be", 587, MailSecurity::StartTls, "centre", ""};
        MailSettings b = a;
        b.Server = "SMTP.other.be";
        QVERIFY(MailPasswordKey(a) != MailPasswordKey(b));
        // The key is "smtp:" plus the account's user string, an at sign and the server in lower
        // case, so two servers give two keys.
        QCOMPARE(MailPasswordKey(b), QString("smtp:centre@smtp.other.be"));
    }

    void passwordNeverReachesTheSettings()
    {
        SecretStore secrets(QStringLiteral("AvolaTest"));
        const SecretStore::Kept kept = secrets.write("smtp:centre@smtp.example.be", "Geheim'42");
        QVERIFY(kept != SecretStore::Kept::Failed);
        // The write reports Keyring exactly when a keyring answers; otherwise it falls back to
        // another kind that is not Failed.
        QCOMPARE(kept == SecretStore::Kept::Keyring, secrets.keyringAvailable());
        QCOMPARE(secrets.read("smtp:centre@smtp.example.be"), QString("Geheim'42"));
        QCOMPARE(secrets.read("smtp:other@smtp.example.be"), QString());
        // The settings are flushed to disk first, so the file check below sees everything that was
        // written.
        SettingsStore::sync();
        QFile ini(SettingsStore::fileName());
        // When no settings file exists, the password cannot be in it, and only the remove checks
        // run.
        if (ini.open(QIODevice::ReadOnly)) QVERIFY(!ini.readAll().contains("Geheim"));
        secrets.remove("smtp:centre@smtp.example.be");
        QCOMPARE(secrets.read("smtp:centre@smtp.example.be"), QString());
    }

    void withoutAKeyringTheSecretLastsTheSession()
    {
        // No session bus: no keyring service can answer.
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        // The old address is saved first and put back at the end, so later tests see the real
        // session bus again.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/avola-test-bus");
        {
            SecretStore secrets(QStringLiteral("AvolaTest"));
            QVERIFY(!secrets.keyringAvailable());
            QCOMPARE(secrets.write("k", "s3cret"), SecretStore::Kept::SessionOnly);
            QCOMPARE(secrets.read("k"), QString("s3cret"));
        }
        // A new session (the program started again) has forgotten it.
        SecretStore later(QStringLiteral("AvolaTest"));
        QCOMPARE(later.read("k"), QString());
        // qgetenv gives an empty value for an unset variable, so an empty saved value is restored
        // by unsetting it.
        if (bus.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    }
};

AVOLA_TEST_MAIN(TestMailSettings)
#include "tst_mailsettings.moc"

// Internet log-ins: one row per client, unique logins, and passwords never kept readable.
#include "TestMain.h"
#include "app/core/Settings.h"
#include "clients/core/InternetAccounts.h"
#include "data/core/Database.h"

using namespace avola;

// Checks InternetAccounts on a small database that holds only a minimal Klanten table, as a
// separate internet database would.
class TestInternetAccounts : public QObject {
    Q_OBJECT
    Database db{QStringLiteral("internet")};
    int fileNo = 0;

    int rows() { return db.scalar(QStringLiteral("SELECT count(*) FROM Login")).toInt(); }
    QString storedPassword(int id)
    {
        return db.scalar(QStringLiteral("SELECT Password FROM Login WHERE IDklant = :id"), {{":id", id}}).toString();
    }

private slots:
    void init()
    {
        // A separate internet database, with the clients it serves.
        QVERIFY(db.open(test::TempPath(QStringLiteral("i%1.db").arg(++fileNo)), OpenMode::CreateIfMissing));
        // Two clients, PJ000000 and DA000001. Their numbers matter because a login may not equal
        // another client's number.
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE Klanten (IDklant INTEGER PRIMARY KEY, KlantNummer TEXT)")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Klanten VALUES (1, 'PJ000000'), (2, 'DA000001')")));
    }
    void cleanup() { db.close(); }

    void firstAccountInAnEmptyTable()
    {
        InternetAccounts accounts(db);
        // A client without a row has no login, so the optional is empty.
        QVERIFY(!accounts.loginOf(1));
        // The login is trimmed, so " peeters " is stored as peeters.
        QCOMPARE(accounts.save(1, QStringLiteral(" peeters "), QStringLiteral("DUIF2026")), AccountSave::Saved);
        QCOMPARE(rows(), 1);
        QCOMPARE(*accounts.loginOf(1), QStringLiteral("peeters"));
        // The login becomes the client's number.
        QCOMPARE(db.scalar(QStringLiteral("SELECT KlantNummer FROM Klanten WHERE IDklant = 1")).toString(),
                 QStringLiteral("peeters"));
    }

    // A login is one key in any letter case, and it becomes the client's number, so it may be
    // neither another client's login nor another client's number.
    void loginInUse_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("outcome");
        // Client 3 has no Klanten row, yet its free login dumon is still saved.
        QTest::newRow("another client's login, other case") << "PEETERS" << int(AccountSave::LoginTaken);
        QTest::newRow("with blanks and mixed case") << " Peeters " << int(AccountSave::LoginTaken);
        QTest::newRow("another client's number") << "da000001" << int(AccountSave::LoginTaken);
        QTest::newRow("a free login") << "dumon" << int(AccountSave::Saved);
    }
    void loginInUse()
    {
        QFETCH(QString, login);
        QFETCH(int, outcome);
        InternetAccounts accounts(db);
        QCOMPARE(accounts.save(1, QStringLiteral("peeters"), QStringLiteral("EEN")), AccountSave::Saved);
        // The outcome decides the row count: a refusal writes nothing and leaves one row.
        QCOMPARE(int(accounts.save(3, login, QStringLiteral("TWEE"))), outcome);
        QCOMPARE(rows(), outcome == int(AccountSave::Saved) ? 2 : 1);
        // The client keeps its own login in another spelling.
        QCOMPARE(accounts.save(1, QStringLiteral("PEETERS"), QString()), AccountSave::Saved);
    }

    // SeparateInternetDatabase returns empty when DBInternet is unset or names the open file, and
    // returns the named path otherwise.
    void accountsGoToTheOpenDatabaseUnlessAnotherIsNamed()
    {
        const QString open = test::TempPath(QStringLiteral("centre.db"));
        SettingsStore::remove(QStringLiteral("Systeem"), QStringLiteral("DBInternet"));
        QCOMPARE(SeparateInternetDatabase(open), QString());
        SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("DBInternet"), open);
        QCOMPARE(SeparateInternetDatabase(open), QString());
        const QString web = test::TempPath(QStringLiteral("web.db"));
        SettingsStore::setText(QStringLiteral("Systeem"), QStringLiteral("DBInternet"), web);
        QCOMPARE(SeparateInternetDatabase(open), web);
        SettingsStore::remove(QStringLiteral("Systeem"), QStringLiteral("DBInternet"));
    }

    void passwordIsNeverReadable()
    {
        InternetAccounts accounts(db);
        QCOMPARE(accounts.save(1, QStringLiteral("peeters"), QStringLiteral("DUIF2026")), AccountSave::Saved);
        const QString stored = storedPassword(1);
        QVERIFY(!stored.contains(QStringLiteral("DUIF2026")));
        // The stored value is an Argon2id hash string, never the password itself.
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(VerifyPassword(stored, QStringLiteral("DUIF2026")));
        QVERIFY(!VerifyPassword(stored, QStringLiteral("DUIF2027")));
        // Two clients with the same password get different hashes (salted).
        QCOMPARE(accounts.save(2, QStringLiteral("dumon"), QStringLiteral("DUIF2026")), AccountSave::Saved);
        QVERIFY(storedPassword(2) != stored);
    }

    void sameClientSavedTwiceKeepsOneRow()
    {
        InternetAccounts accounts(db);
        QCOMPARE(accounts.save(1, QStringLiteral("peeters"), QStringLiteral("EERSTE")), AccountSave::Saved);
        QCOMPARE(accounts.save(1, QStringLiteral("peeters"), QStringLiteral("TWEEDE")), AccountSave::Saved);
        QCOMPARE(rows(), 1);
        QVERIFY(VerifyPassword(storedPassword(1), QStringLiteral("TWEEDE")));
        // An empty password keeps the stored one; the login may change.
        QCOMPARE(accounts.save(1, QStringLiteral("jpeeters"), QString()), AccountSave::Saved);
        QVERIFY(VerifyPassword(storedPassword(1), QStringLiteral("TWEEDE")));
        QCOMPARE(*accounts.loginOf(1), QStringLiteral("jpeeters"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("result");
        // Client 1 already owns peeters. A blank login is refused, and so is a blank password for
        // a new account, unlike an existing account where an empty password keeps the old one.
        QTest::newRow("login taken by another client") << "peeters"
                                                       << "ANDER" << int(AccountSave::LoginTaken);
        QTest::newRow("blank login") << "   "
                                     << "ANDER" << int(AccountSave::Blank);
        QTest::newRow("new account without password") << "dumon"
                                                      << "  " << int(AccountSave::Blank);
    }
    void refusals()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, result);
        InternetAccounts accounts(db);
        QCOMPARE(accounts.save(1, QStringLiteral("peeters"), QStringLiteral("EERSTE")), AccountSave::Saved);
        QCOMPARE(int(accounts.save(2, login, password)), result);
        QCOMPARE(rows(), 1);  // nothing written
        // A refused save also leaves the client's number untouched.
        QCOMPARE(db.scalar(QStringLiteral("SELECT KlantNummer FROM Klanten WHERE IDklant = 2")).toString(),
                 QStringLiteral("DA000001"));
    }

    // save succeeds on a database with no tables at all, and the login reads back afterwards.
    void internetDatabaseWithoutClients()
    {
        Database bare(QStringLiteral("bare"));
        QVERIFY(bare.open(test::TempPath(QStringLiteral("bare.db")), OpenMode::CreateIfMissing));
        InternetAccounts accounts(bare);
        QCOMPARE(accounts.save(7, QStringLiteral("wouters"), QStringLiteral("GEHEIM")), AccountSave::Saved);
        QCOMPARE(*accounts.loginOf(7), QStringLiteral("wouters"));
    }
};

AVOLA_TEST_MAIN(TestInternetAccounts)
#include "tst_internetaccounts.moc"

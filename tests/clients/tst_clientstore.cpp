// The address book's store: numbering, saving, transfer, refused deletes and the picker's
// type-ahead, on a real centre database.
#include "TestMain.h"
#include "clients/core/ClientStore.h"
#include "clients/core/DemoClients.h"
#include "clients/core/InternetAccounts.h"
#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/Integrity.h"
#include "data/core/Schema.h"

using namespace avola;

// Checks ClientStore against a database built with the full schema, a new file for each test.
class TestClientStore : public QObject {
    Q_OBJECT
    Database db{QStringLiteral("clients")};
    int fileNo = 0;

    // Builds an unsaved client. Kontakt chooses the clients or the contacts database.
    Client person(const QString& naam, const QString& voornaam, int kontakt = ClientsDatabase)
    {
        Client c;
        c.Naam = naam;
        c.Voornaam = voornaam;
        c.Kontakt = kontakt;
        c.Gemeente = QStringLiteral("Mol");
        return c;
    }
    // Returns the IDklant that save fills in, or -1 when the save fails.
    int add(const QString& naam, const QString& voornaam, int kontakt = ClientsDatabase)
    {
        Client c = person(naam, voornaam, kontakt);
        ClientStore store(db);
        if (!store.save(c, true)) return -1;
        return c.IDklant;
    }

private slots:
    void init()
    {
        QVERIFY(db.open(test::TempPath(QStringLiteral("c%1.db").arg(++fileNo)), OpenMode::CreateIfMissing));
        QVERIFY(CreateSchema(db, 0));
        // Klanten is emptied so that every test starts without clients.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM Klanten")));
    }
    void cleanup() { db.close(); }

    // The first client PQRS Jkl gets prefix PJ with counter 0. The ISO birth date and the flags
    // must survive a save and a load.
    void newClientGetsKeyAndNumber()
    {
        ClientStore store(db);
        Client c = person(QStringLiteral("PQRS"), QStringLiteral("Jkl"));
        c.GeboorteDatum = QStringLiteral("1961-03-14");
        c.ReclameBord = true;
        c.Info = 2;
        QVERIFY(store.save(c, true));
        QVERIFY(c.IDklant > 0);
        QCOMPARE(c.KlantNummer, QStringLiteral("PJ000000"));
        const auto back = store.load(c.IDklant);
        QVERIFY(back);
        QCOMPARE(back->KlantNummer, QStringLiteral("PJ000000"));
        QCOMPARE(back->GeboorteDatum.toString(), QStringLiteral("1961-03-14"));
        QVERIFY(back->ReclameBord);
        QCOMPARE(back->Info, 2);
        // A true flag is stored as -1 in the column and read back as true.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ReclameBord FROM Klanten WHERE IDklant = :id"), {{":id", c.IDklant}})
                     .toInt(),
                 -1);
    }

    // Clients and contacts share one counter for each prefix. With DA000000 and DA000002 taken,
    // the next number is the smallest free one, DA000001, not the largest plus one.
    void smallestFreeCounterOverClientsAndContacts()
    {
        const int a = add(QStringLiteral("DUMON"), QStringLiteral("Anna"));
        QVERIFY(a > 0);
        QVERIFY(
            db.exec(QStringLiteral("UPDATE Klanten SET KlantNummer = 'DA000002' WHERE IDklant = :id"), {{":id", a}}));
        const int contact = add(QStringLiteral("DAEMS"), QString(), ContactsDatabase);
        QVERIFY(db.exec(QStringLiteral("UPDATE Klanten SET KlantNummer = 'DA000000' WHERE IDklant = :id"),
                        {{":id", contact}}));
        ClientStore store(db);
        QCOMPARE(store.nextClientNumber(QStringLiteral("DA")), QStringLiteral("DA000001"));
        // A number is one key in any letter case: a login typed as "da000001" took DA000001.
        QVERIFY(
            db.exec(QStringLiteral("UPDATE Klanten SET KlantNummer = 'da000001 ' WHERE IDklant = :id"), {{":id", a}}));
        QCOMPARE(store.nextClientNumber(QStringLiteral("DA")), QStringLiteral("DA000002"));
        QCOMPARE(store.nextClientNumber(QStringLiteral("da")), QStringLiteral("DA000002"));
    }

    // A contact has an empty number until it is transferred. Transfer sets Kontakt to 0 and gives
    // VERMEULEN Karel the number VK000000.
    void contactGetsNoNumberUntilTransferred()
    {
        ClientStore store(db);
        const int id = add(QStringLiteral("VERMEULEN"), QStringLiteral("Karel"), ContactsDatabase);
        QCOMPARE(store.load(id)->KlantNummer, QString());
        QCOMPARE(store.keys(ContactsDatabase), QVector<int>{id});
        QVERIFY(store.transferToClients(id));
        QCOMPARE(store.load(id)->KlantNummer, QStringLiteral("VK000000"));
        QCOMPARE(store.load(id)->Kontakt, 0);
        QVERIFY(store.keys(ContactsDatabase).isEmpty());
    }

    // keys sorts by last name and then first name, whatever the insertion order: JANSSENS, PEETERS
    // Anna, PEETERS Zeno.
    void listOrderByNameThenFirstName()
    {
        const int c = add(QStringLiteral("PEETERS"), QStringLiteral("Zeno"));
        const int a = add(QStringLiteral("JANSSENS"), QStringLiteral("Piet"));
        const int b = add(QStringLiteral("PEETERS"), QStringLiteral("Anna"));
        ClientStore store(db);
        QCOMPARE(store.keys(ClientsDatabase), (QVector<int>{a, b, c}));
    }

    // remove returns how many clients it deleted. It returns 0 while an Eigenaar row refers to the
    // client, and 1 for a client with no such history. The Hok and Duiven rows give the Eigenaar
    // row something to refer to.
    void deleteRefusedWhileThePigeonsRemember()
    {
        const int id = add(QStringLiteral("WOUTERS"), QStringLiteral("Jef"));
        const int other = add(QStringLiteral("SMETS"), QStringLiteral("Lea"));
        QVERIFY(db.exec(
            QStringLiteral("INSERT INTO Hok (IDHok, HokNummer, Afdeling, Verdieping) VALUES (1, 'A1', '', '')")));
        QVERIFY(db.exec(
            QStringLiteral("INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, Ringcompleet, IDGeslacht, "
                           "IDKleur, IDStatus, IDHok) VALUES (1, 'BE', '24', '1234567', 'BE24-1234567', 1, 1, 1, 1)")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Eigenaar (IDEigenaar, IDDuif, IDKlant, Datum) "
                                       "VALUES (1, 1, :id, '2026-01-01')"),
                        {{":id", id}}));
        ClientStore store(db);
        QCOMPARE(store.remove(id), 0);
        QVERIFY(store.load(id));
        QCOMPARE(store.remove(other), 1);
        QVERIFY(!store.load(other));
    }

    void demoCentreHasRepresentativesAndAccounts()
    {
        // The demo centre holds four representatives and gives every client, Kontakt 0, a
        // representative. It has five logins, each with the password DEMO followed by the client
        // id and each equal to that client's number.
        QVERIFY(FillDemoCentre(db, 1, 0));
        QVERIFY(FillDemoClientExtras(db));
        QCOMPARE(CheckIntegrity(db), QStringList());
        ClientStore store(db);
        QCOMPARE(store.representatives().size(), 4);
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT count(*) FROM Klanten WHERE Kontakt = 0 AND TussenPersoon = 0")).toInt(),
            0);
        const auto logins =
            db.rows(QStringLiteral("SELECT Login.IDklant, Login.Password, Klanten.KlantNummer FROM Login "
                                   "INNER JOIN Klanten ON Login.IDklant = Klanten.IDklant"));
        QCOMPARE(logins.size(), 5);
        for (const Row& r : logins) {
            const int id = int(r.integer(QStringLiteral("IDklant")));
            QVERIFY(VerifyPassword(r.text(QStringLiteral("Password")), QStringLiteral("DEMO%1").arg(id)));
            QCOMPARE(*InternetAccounts(db).loginOf(id), r.text(QStringLiteral("KlantNummer")));
        }
    }

    // The prefix match ignores letter case and searches only the chosen database. % and _ match
    // only themselves, not as LIKE wildcards.
    void typeAhead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        // P finds PAUWELS first because the names are in alphabetical order.
        QTest::newRow("P") << "P"
                           << "PAUWELS";
        // PEETERS Bert is a contact, so PE finds PEETERS Jan in the clients database.
        QTest::newRow("PE") << "PE"
                            << "PEETERS";
        QTest::newRow("lower case") << "pe"
                                    << "PEETERS";
        QTest::newRow("none") << "X"
                              << "";
        QTest::newRow("wildcards are plain text") << "%"
                                                  << "";
        QTest::newRow("underscore too") << "P_"
                                        << "";
    }
    void typeAhead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        add(QStringLiteral("PEETERS"), QStringLiteral("Jan"));
        add(QStringLiteral("PAUWELS"), QStringLiteral("Rik"));
        add(QStringLiteral("PIETERS"), QStringLiteral("Mia"));
        add(QStringLiteral("PEETERS"), QStringLiteral("Bert"), ContactsDatabase);
        ClientStore store(db);
        const auto id = store.firstByNamePrefix(ClientsDatabase, typed);
        // An empty optional means no match and compares as an empty name.
        QCOMPARE(id ? store.load(*id)->Naam : QString(), found);
    }
};

AVOLA_TEST_MAIN(TestClientStore)
#include "tst_clientstore.moc"

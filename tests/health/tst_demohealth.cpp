// The demo centre's health records: products, a vaccination round per housing (batches
// running to two declarations), a pox round, medication for housings, for all pigeons of
// a housing and for single pigeons, follow-up checks that pass the condition rule; nothing
// before a pigeon's birth or after today; the same centre every time; and written inside the
// demo's one transaction.
#include "HealthFixture.h"
#include "TestMain.h"
#include "data/core/DemoCentre.h"
#include "data/core/Integrity.h"
#include "health/core/DemoHealth.h"
#include "health/core/VaccinationStore.h"
#include "pigeons/core/ConditionRules.h"

#include <QCryptographicHash>
#include <QDate>

using namespace avola;

namespace {

int count(Database& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

// Everything the health records hold, as one text.
QByteArray digest(Database& db)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char* sql :
         {"SELECT * FROM Product ORDER BY IDProduct", "SELECT * FROM Vaccinatie ORDER BY IDVaccinatie",
          "SELECT * FROM Medicatie ORDER BY IDMedicatie", "SELECT * FROM Toestand ORDER BY IDToestand"})
        for (const Row& r : db.rows(sql))
            for (int i = 0; i < r.columnCount(); ++i) h.addData(r.valueAt(i).toString().toUtf8() + '|');
    return h.result().toHex();
}

}  // namespace

class TestDemoHealth : public QObject {
    Q_OBJECT
    Database db{"demohealth"};
    DemoHealthSummary made;

private slots:
    void initTestCase()
    {
        QVERIFY(test::OpenNewCentre(db, "demohealth.db"));
        QVERIFY2(FillDemoCentre(db, 1, 0) && FillDemoHealth(db, 0, &made), qPrintable(db.lastError()));
    }
    void cleanupTestCase() { db.close(); }

    void recordsHoldTogether()
    {
        QCOMPARE(CheckIntegrity(db), QStringList());
        QCOMPARE(made.products, 5);
        QCOMPARE(count(db, "SELECT count(*) FROM Vaccinatie"), made.vaccinations);
        QCOMPARE(count(db, "SELECT count(*) FROM Medicatie"), made.medications);
        QCOMPARE(int(VaccinationBatches(db).size()), made.batches);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Every vaccinated pigeon is one of the centre's own active pigeons, born by then.
        QCOMPARE(count(db,
                       "SELECT count(*) FROM Vaccinatie INNER JOIN Duiven ON Vaccinatie.IDDuif = Duiven.IDDuif "
                       "INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus WHERE Status.Actief = 0 OR "
                       "Duiven.EnkelSpeler <> 0 OR Vaccinatie.Datum < Duiven.Geboortedatum OR Vaccinatie.Datum > '" +
                           today + "'"),
                 0);
        // Each product is used against its own vaccine type.
        QCOMPARE(count(db,
                       "SELECT count(*) FROM Vaccinatie INNER JOIN Product ON Vaccinatie.IDProduct = "
                       "Product.IDProduct WHERE Vaccinatie.IDType <> Product.IDtype"),
                 0);
        QCOMPARE(count(db,
                       "SELECT count(*) FROM Medicatie INNER JOIN Duiven ON Medicatie.IDDuif = Duiven.IDDuif "
                       "WHERE Medicatie.Datum < Duiven.Geboortedatum OR Medicatie.Datum > '" +
                           today + "'"),
                 0);
        QCOMPARE(count(db, "SELECT count(*) FROM Toestand WHERE Datum > '" + today + "'"), 0);
    }

    void everyScreenHasSomethingToShow()
    {
        // Paramyxo for every housing with pigeons of its own, a batch that takes two forms, the
        // general declaration of the pox round.
        QCOMPARE(count(db,
                       "SELECT count(DISTINCT Duiven.IDHok) FROM Vaccinatie INNER JOIN Duiven ON "
                       "Vaccinatie.IDDuif = Duiven.IDDuif WHERE Vaccinatie.IDType IN (1, 4)"),
                 DemoUnit::Housings - 1);
        int largest = 0, pox = 0;
        for (const VaccinationBatch& b : VaccinationBatches(db)) {
            largest = qMax(largest, int(BatchBadges(db, b).size()));
            if (b.IDType == 2) ++pox;
        }
        QVERIFY2(largest > 80, qPrintable(QString::number(largest)));
        QVERIFY(pox > 0);
        // Medication for housings, a course for every pigeon of a housing, single pigeons.
        QVERIFY(count(db, "SELECT count(*) FROM Medicatie WHERE EnkelDuif = 0 AND IDDuif = 0 AND IDhok <> 0") > 0);
        QVERIFY(count(db, "SELECT count(*) FROM Medicatie WHERE EnkelDuif = -1 AND IDhok <> 0") > 20);
        QVERIFY(count(db, "SELECT count(*) FROM Medicatie WHERE EnkelDuif = -1 AND IDhok = 0") > 5);
        QVERIFY(made.conditions > 0);
    }

    void followUpChecksPassTheRule()
    {
        // The follow-ups are the checks written last.
        for (const Row& r :
             db.rows(QString("SELECT * FROM Toestand ORDER BY IDToestand DESC LIMIT %1").arg(made.conditions))) {
            const ConditionScores s{r.number("Keel"), r.number("Ogen"), r.number("Neus"), r.number("Pluimage"),
                                    r.number("Mest")};
            QVERIFY(CheckCondition(QDate::fromString(r.text("Datum"), Qt::ISODate).toString("dd/MM/yyyy"), s).passed());
            QCOMPARE(r.number("Totaal"), ConditionTotal(s));
        }
    }

    void sameCentreEveryTime()
    {
        Database again("demohealth-again");
        QVERIFY(test::OpenNewCentre(again, "demohealth-again.db"));
        QVERIFY(FillDemoCentre(again, 1, 0) && FillDemoHealth(again, 0));
        QCOMPARE(digest(again), digest(db));
        again.close();
    }

    void writtenInTheDemosOneTransaction()
    {
        Database other("demohealth-rollback");
        QVERIFY(test::OpenNewCentre(other, "demohealth-rollback.db"));
        QVERIFY(FillDemoCentre(other, 1, 0));
        // A failure after the health records takes them back with the rest.
        QVERIFY(!other.transaction([&] { return FillDemoHealth(other, 0) && false; }));
        QCOMPARE(count(other, "SELECT count(*) FROM Vaccinatie"), 0);
        QCOMPARE(count(other, "SELECT count(*) FROM Product"), 0);
        other.close();
    }

    void textsInTheCentresLanguage()
    {
        Database dutch("demohealth-nl");
        QVERIFY(test::OpenNewCentre(dutch, "demohealth-nl.db"));
        QVERIFY(FillDemoCentre(dutch, 1, 1) && FillDemoHealth(dutch, 1));
        const int dutchDiagnoses =
            count(dutch,
                  "SELECT count(*) FROM Medicatie WHERE Aard IN ('Geel (trichomoniasis)', 'Luchtweginfectie "
                  "(ornithose)', 'Coccidiose', 'Wormen (spoelworm)', 'Oogontsteking (eenogige verkoudheid)', "
                  "'Preventieve kuur na het vliegseizoen')");
        QVERIFY(dutchDiagnoses > 0);
        QCOMPARE(dutchDiagnoses, count(dutch, "SELECT count(*) FROM Medicatie"));
        dutch.close();
    }
};

AVOLA_TEST_MAIN(TestDemoHealth)
#include "tst_demohealth.moc"

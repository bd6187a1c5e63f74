// The vaccination register: which pigeons a vaccination reaches (a facility's own active
// pigeons; every active pigeon, race-only pigeons too, for all facilities), one transaction for
// the whole round, the list and its date filter, products, and batches identified by day,
// product and vaccine type with the badges a declaration lists.
#include "HealthFixture.h"
#include "TestMain.h"
#include "health/core/VaccinationStore.h"

using namespace avola;

class TestVaccinationStore : public QObject {
    Q_OBJECT
    Database db{"vaccination"};
    // Keys of the three facilities, the six pigeons and the two products, set again by init before
    // every test slot so no test sees another's rows.
    int loft = 0, other = 0, empty = 0;
    int a = 0, b = 0, breeding = 0, sold = 0, raceOnly = 0, elsewhere = 0;
    int pmv = 0, pox = 0;

    // Fetches the ordered keys first, optionally filtered to one ISO date, then the rows for those
    // keys, and rebuilds the list by walking the keys through a hash on IDVaccinatie, so the
    // listing order comes from VaccinationKeys and not from the order VaccinationRows returns.
    QStringList listed(const QString& isoDate = QString())
    {
        QStringList s;
        const QVector<qint32> keys = VaccinationKeys(db, isoDate);
        QHash<qint64, Row> rows;
        for (const Row& r : VaccinationRows(db, keys)) rows.insert(r.integer("IDVaccinatie"), r);
        for (qint32 k : keys)
            s << rows[k].text("Datum") + " " + rows[k].text("Ringcompleet") + " " + rows[k].text("Naam");
        return s;
    }

private slots:
    // Each slot gets a fresh database file, numbered by the static counter, so earlier rows never
    // leak in.
    void init()
    {
        db.close();
        static int n = 0;
        QVERIFY(test::OpenNewCentre(db, QString("vaccination%1.db").arg(++n)));
        loft = test::AddHousing(db, "A01", "LOFT");
        other = test::AddHousing(db, "A02", "OTHER");
        empty = test::AddHousing(db, "B01", "EMPTY");
        // Pigeon 200 is added before 100 so that key order and badge order differ; expected lists
        // in badge order therefore show that the store sorts.
        b = test::AddPigeon(db, {.ring = "200", .hok = loft});
        a = test::AddPigeon(db, {.ring = "100", .hok = loft});
        breeding = test::AddPigeon(db, {.ring = "300", .hok = loft, .status = 5});
        sold = test::AddPigeon(db, {.ring = "400", .hok = loft, .status = 2});
        raceOnly = test::AddPigeon(db, {.ring = "2000001", .hok = loft, .raceOnly = true});
        elsewhere = test::AddPigeon(db, {.land = "NL", .ring = "500", .hok = other});
        pmv = test::AddProduct(db, "COLUMBAVAC PMV", 1);
        pox = test::AddProduct(db, "POXOGUARD", 2);
        QVERIFY(pmv && pox);
    }
    void cleanupTestCase() { db.close(); }

    void pigeonsReached_data()
    {
        // Encodes the facility as a small number because the keys are only known after init;
        // pigeonsReached maps it back.
        QTest::addColumn<int>("housing");  // 0 all, 1 the loft, 2 the empty facility
        QTest::addColumn<QStringList>("badges");
        QTest::newRow("one facility: its own active pigeons") << 1 << QStringList({"BE23-100", "BE23-200", "BE23-300"});
        QTest::newRow("all facilities: race-only pigeons too")
            << 0 << QStringList({"BE23-100", "BE23-200", "BE23-2000001", "BE23-300", "NL23-500"});
        QTest::newRow("an empty facility") << 2 << QStringList();
    }
    void pigeonsReached()
    {
        QFETCH(int, housing);
        QFETCH(QStringList, badges);
        const int hok = housing == 0 ? 0 : housing == 1 ? loft : empty;
        // The return value is the number of rows written. For the loft that is 3 (100, 200 and
        // 300): the sold pigeon, the race-only pigeon and the pigeon of the other facility are
        // left out.
        QCOMPARE(RecordVaccination(db, "2024-04-12", pmv, 1, hok), int(badges.size()));
        QStringList vaccinated;
        // Ordered by IDVaccinatie, so the expected lists show insertion order as badge text order,
        // where "BE23-2000001" sorts before "BE23-300".
        for (const Row& r : db.rows("SELECT Duiven.Ringcompleet, Vaccinatie.Datum, Vaccinatie.IDProduct, "
                                    "Vaccinatie.IDType FROM Vaccinatie INNER JOIN Duiven ON Vaccinatie.IDDuif = "
                                    "Duiven.IDDuif ORDER BY Vaccinatie.IDVaccinatie")) {
            vaccinated << r.text("Ringcompleet");
            QCOMPARE(r.text("Datum"), QString("2024-04-12"));
            QCOMPARE(r.integer("IDProduct"), qint64(pmv));
            QCOMPARE(r.integer("IDType"), qint64(1));
        }
        QCOMPARE(vaccinated, badges);
    }

    void aRefusedRowTakesTheWholeRoundBack()
    {
        // The trigger rejects only pigeon 200's row. Pigeon 100's row comes first, so a count of
        // zero afterwards shows the whole round was rolled back.
        QVERIFY(test::RefuseWrites(db, "refuse", "Vaccinatie", "INSERT", QString("NEW.IDDuif = %1").arg(b),
                                   "refused for the test"));
        QCOMPARE(RecordVaccination(db, "2024-04-12", pmv, 1, loft), -1);
        QCOMPARE(test::Count(db, "SELECT count(*) FROM Vaccinatie"), 0);
        QVERIFY(test::AllowWrites(db, "refuse", "Vaccinatie"));
    }

    void listAndDateFilter()
    {
        QVERIFY(RecordVaccination(db, "2024-04-12", pmv, 1, loft) == 3);
        QVERIFY(RecordVaccination(db, "2024-04-26", pox, 2, loft) == 3);
        QVERIFY(RecordVaccination(db, "2024-04-12", pmv, 1, other) == 1);
        QVERIFY(test::AddVaccination(db, elsewhere, "2024-04-13", pmv, 1));
        // By date, vaccine type and badge.
        QCOMPARE(listed().size(), 8);
        QCOMPARE(listed().first(), QString("2024-04-12 BE23-100 COLUMBAVAC PMV"));
        QCOMPARE(listed().last(), QString("2024-04-26 BE23-300 POXOGUARD"));
        // A date lists exactly the vaccinations of that day.
        QCOMPARE(listed("2024-04-12"),
                 QStringList({"2024-04-12 BE23-100 COLUMBAVAC PMV", "2024-04-12 BE23-200 COLUMBAVAC PMV",
                              "2024-04-12 BE23-300 COLUMBAVAC PMV", "2024-04-12 NL23-500 COLUMBAVAC PMV"}));
        QCOMPARE(listed("2024-04-13"), QStringList({"2024-04-13 NL23-500 COLUMBAVAC PMV"}));
        QVERIFY(listed("2024-04-14").isEmpty());
        // A typed value is bound, never part of the statement.
        QVERIFY(listed("2024-04-12' OR '1'='1").isEmpty());
    }

    void products()
    {
        // The name is stored trimmed, and the new key follows the last product's.
        const qint32 id = AddProduct(db, "  SALMOPROTECT ", 3);
        QCOMPARE(id, pox + 1);
        QCOMPARE(db.scalar("SELECT Naam FROM Product WHERE IDProduct = :id", {{":id", id}}).toString(),
                 QString("SALMOPROTECT"));
        QStringList names;
        for (const ListEntry& e : VaccineProducts(db)) names << e.text;
        QCOMPARE(names, QStringList({"COLUMBAVAC PMV", "POXOGUARD", "SALMOPROTECT"}));
        QCOMPARE(VaccineTypes(db).size(), 4);
    }

    void batchesAreDayProductAndType()
    {
        // Expected batches: 04-12/PMV/type 1 with 3 pigeons, 04-12/PMV/type 4 with 1, and
        // 05-01/POX/type 2 with 5, since hok 0 reaches every active pigeon, the race-only one
        // included.
        QVERIFY(RecordVaccination(db, "2024-04-12", pmv, 1, loft) == 3);
        // The same day and product recorded against another type is another batch.
        QVERIFY(RecordVaccination(db, "2024-04-12", pmv, 4, other) == 1);
        QVERIFY(RecordVaccination(db, "2024-05-01", pox, 2, 0) == 5);
        const QVector<VaccinationBatch> batches = VaccinationBatches(db);
        QCOMPARE(batches.size(), 3);
        QCOMPARE(batches[0].Datum, QString("2024-05-01"));  // newest first
        QCOMPARE(batches[0].pigeons, 5);
        // Within one day, type 1 comes before type 4.
        QCOMPARE(batches[1].IDType, 1);
        QCOMPARE(batches[2].IDType, 4);
        QCOMPARE(batches[2].VaccinatieType, QString("Paramyxovirus and pox (Newcastle disease)"));

        QCOMPARE(BatchBadges(db, batches[1]), QStringList({"BE23-100", "BE23-200", "BE23-300"}));
        QCOMPARE(BatchBadges(db, batches[2]), QStringList({"NL23-500"}));
        // A pigeon recorded twice in a batch is listed once.
        QVERIFY(test::AddVaccination(db, a, "2024-04-12", pmv, 1));
        QCOMPARE(BatchBadges(db, batches[1]), QStringList({"BE23-100", "BE23-200", "BE23-300"}));

        const auto found = FindVaccinationBatch(db, "2024-04-12", pmv, 4);
        QVERIFY(found);
        // Counts only the one pigeon vaccinated against type 4.
        QCOMPARE(found->pigeons, 1);
        QVERIFY(!FindVaccinationBatch(db, "2024-04-12", pox, 1));
        // The product name is matched after trimming and without regard to case, so both 04-12 PMV
        // batches come back; passing type 4 narrows the result to one.
        QCOMPARE(VaccinationBatchesByProductName(db, "2024-04-12", " columbavac pmv").size(), 2);
        QCOMPARE(VaccinationBatchesByProductName(db, "2024-04-12", "COLUMBAVAC PMV", 4).size(), 1);
        QVERIFY(VaccinationBatchesByProductName(db, "2024-04-13", "COLUMBAVAC PMV").isEmpty());
    }
};

AVOLA_TEST_MAIN(TestVaccinationStore)
#include "tst_vaccinationstore.moc"

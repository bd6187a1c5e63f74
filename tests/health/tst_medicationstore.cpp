// The medication log: an entry for a facility, for every active pigeon of a facility (one row
// per pigeon, in one transaction, refused for an empty facility), for one pigeon; the two
// listings and their lists (facilities above 99 included, single-pigeon entries never under
// a facility), the pigeons offered one by one, and deleting.
#include "HealthFixture.h"
#include "TestMain.h"
#include "health/core/MedicationStore.h"

using namespace avola;

namespace {

Medication entry(const QString& aard, const QString& datum = "2024-05-02")
{
    Medication m;
    m.Datum = datum;
    m.Aard = aard;
    m.Medicatie = "Ronidazole\n5 days";
    m.Hoeveelheid = 4;
    m.TempInt = 21.456;
    m.TempExt = 12.5;
    m.Luchtvochtigheid = 66.25;
    return m;
}

QStringList shown(const QVector<MedicationLine>& lines)
{
    QStringList s;
    for (const MedicationLine& l : lines) s << l.entry.Aard + "/" + l.shown;
    return s;
}

QStringList texts(const QVector<ListEntry>& entries)
{
    QStringList s;
    for (const ListEntry& e : entries) s << e.text;
    return s;
}

}  // namespace

class TestMedicationStore : public QObject {
    Q_OBJECT
    Database db{"medication"};
    int loft = 0, young = 0, empty = 0, far = 0;
    int a = 0, b = 0, reserve = 0, sold = 0, raceOnly = 0, elsewhere = 0;

private slots:
    void init()
    {
        db.close();
        static int n = 0;
        QVERIFY(test::OpenNewCentre(db, QString("medication%1.db").arg(++n)));
        loft = test::AddHousing(db, "A01", "LOFT");
        young = test::AddHousing(db, "A02", "YOUNG");
        empty = test::AddHousing(db, "B01", "EMPTY");
        // A facility with a key above 99 is a facility like any other.
        QVERIFY(db.exec("INSERT INTO Hok (IDHok, HokNummer, Afdeling, Verdieping) VALUES (150, 'Z99', 'FAR', '')"));
        far = 150;
        b = test::AddPigeon(db, {.ring = "200", .hok = loft});
        a = test::AddPigeon(db, {.ring = "100", .hok = loft});
        reserve = test::AddPigeon(db, {.ring = "300", .hok = loft, .status = 6});
        sold = test::AddPigeon(db, {.ring = "400", .hok = loft, .status = 2});
        raceOnly = test::AddPigeon(db, {.ring = "2000001", .hok = loft, .raceOnly = true});
        elsewhere = test::AddPigeon(db, {.ring = "500", .hok = far});
    }
    void cleanupTestCase() { db.close(); }

    void housingEntryIsOneRow()
    {
        qint32 first = 0;
        QCOMPARE(StoreMedication(db, entry("Canker"), MedicationTarget::Housing, loft, &first), 1);
        const auto rows = db.rows("SELECT * FROM Medicatie");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].integer("IDMedicatie"), qint64(first));
        QCOMPARE(rows[0].integer("IDhok"), qint64(loft));
        QCOMPARE(rows[0].integer("IDDuif"), qint64(0));
        QCOMPARE(rows[0].integer("EnkelDuif"), qint64(0));
        QCOMPARE(rows[0].text("Datum"), QString("2024-05-02"));
        QCOMPARE(rows[0].text("Medicatie"), QString("Ronidazole\n5 days"));
        QCOMPARE(rows[0].integer("Hoeveelheid"), qint64(4));
        QCOMPARE(rows[0].number("TempInt"), 21.46);
        QCOMPARE(rows[0].number("Luchtvochtigheid"), 66.25);
    }

    void pigeonsInHousingGivesOneRowPerActivePigeon()
    {
        QCOMPARE(StoreMedication(db, entry("Coccidiosis"), MedicationTarget::PigeonsInHousing, loft), 3);
        const auto rows = db.rows("SELECT IDDuif, IDhok, EnkelDuif FROM Medicatie ORDER BY IDMedicatie");
        QList<qint64> pigeons;
        for (const Row& r : rows) {
            pigeons << r.integer("IDDuif");
            QCOMPARE(r.integer("IDhok"), qint64(loft));
            QCOMPARE(r.integer("EnkelDuif"), qint64(-1));
        }
        // Active and reserve pigeons of the facility in badge order; not the sold one, not the
        // race-only pigeon, not the pigeon of another facility.
        QCOMPARE(pigeons, (QList<qint64>{a, b, reserve}));
        // Listed by badge, one row per pigeon, and not by housing.
        QCOMPARE(MedicationList(db, MedicationListing::ByBadge, 0).size(), 3);
        QVERIFY(MedicationList(db, MedicationListing::ByHousing, 0).isEmpty());
    }

    void anEmptyHousingWritesNothing()
    {
        QCOMPARE(StoreMedication(db, entry("Worms"), MedicationTarget::PigeonsInHousing, empty), 0);
        QCOMPARE(test::Count(db, "SELECT count(*) FROM Medicatie"), 0);
    }

    void aRefusedRowTakesTheWholeCourseBack()
    {
        QVERIFY(test::RefuseWrites(db, "refuse", "Medicatie", "INSERT", QString("NEW.IDDuif = %1").arg(reserve),
                                   "refused for the test"));
        QCOMPARE(StoreMedication(db, entry("Coccidiosis"), MedicationTarget::PigeonsInHousing, loft), -1);
        QVERIFY2(db.lastError().contains("refused for the test"), qPrintable(db.lastError()));
        QCOMPARE(test::Count(db, "SELECT count(*) FROM Medicatie"), 0);
        QVERIFY(test::AllowWrites(db, "refuse", "Medicatie"));
    }

    void singlePigeonEntryHasNoHousing()
    {
        QCOMPARE(StoreMedication(db, entry("Eye infection"), MedicationTarget::Pigeon, b), 1);
        const Row r = *db.first("SELECT * FROM Medicatie");
        QCOMPARE(r.integer("IDDuif"), qint64(b));
        QCOMPARE(r.integer("IDhok"), qint64(0));
        QCOMPARE(r.integer("EnkelDuif"), qint64(-1));
        QVERIFY(MedicationList(db, MedicationListing::ByHousing, 0).isEmpty());
        QCOMPARE(shown(MedicationList(db, MedicationListing::ByBadge, b)), QStringList({"Eye infection/BE23-200"}));
    }

    void listings()
    {
        StoreMedication(db, entry("Canker", "2024-01-10"), MedicationTarget::Housing, loft);
        StoreMedication(db, entry("Worms", "2024-03-01"), MedicationTarget::Housing, far);
        StoreMedication(db, entry("Cold", "2024-03-01"), MedicationTarget::Housing, young);
        StoreMedication(db, entry("Eye", "2024-02-01"), MedicationTarget::Pigeon, a);
        StoreMedication(db, entry("Cough", "2024-04-01"), MedicationTarget::Pigeon, elsewhere);
        // Newest first, the later entry of one day first; the facility above 99 under "all".
        QCOMPARE(shown(MedicationList(db, MedicationListing::ByHousing, 0)),
                 QStringList({"Cold/A02", "Worms/Z99", "Canker/A01"}));
        QCOMPARE(shown(MedicationList(db, MedicationListing::ByHousing, far)), QStringList({"Worms/Z99"}));
        QVERIFY(MedicationList(db, MedicationListing::ByHousing, empty).isEmpty());
        QCOMPARE(shown(MedicationList(db, MedicationListing::ByBadge, 0)),
                 QStringList({"Cough/BE23-500", "Eye/BE23-100"}));
        QCOMPARE(texts(TreatedPigeons(db)), QStringList({"BE23-100", "BE23-500"}));
        const MedicationLine line = MedicationList(db, MedicationListing::ByBadge, a).first();
        QCOMPARE(line.entry.Hoeveelheid, 4);
        QCOMPARE(line.entry.TempExt, 12.5);
        QVERIFY(line.entry.EnkelDuif);
    }

    void pigeonsOfferedOneByOne()
    {
        // The centre's own active pigeons only: no sold pigeon, no race-only pigeon.
        QCOMPARE(texts(PigeonsForMedication(db)), QStringList({"BE23-100", "BE23-200", "BE23-300", "BE23-500"}));
        // The pigeon screen's pigeon is offered whatever its status, but a race-only one never.
        QCOMPARE(texts(PigeonsForMedication(db, sold)),
                 QStringList({"BE23-100", "BE23-200", "BE23-300", "BE23-400", "BE23-500"}));
        QCOMPARE(PigeonsForMedication(db, raceOnly).size(), 4);
    }

    void deleting()
    {
        qint32 first = 0;
        StoreMedication(db, entry("Canker"), MedicationTarget::Housing, loft, &first);
        StoreMedication(db, entry("Worms"), MedicationTarget::Housing, loft);
        QCOMPARE(DeleteMedication(db, first), 1);
        QCOMPARE(DeleteMedication(db, first), 0);
        QCOMPARE(shown(MedicationList(db, MedicationListing::ByHousing, 0)), QStringList({"Worms/A01"}));
    }
};

AVOLA_TEST_MAIN(TestMedicationStore)
#include "tst_medicationstore.moc"

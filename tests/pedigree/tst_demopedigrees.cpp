// The demo centre's pedigrees: most young pigeons have one, siblings share their parents' pair,
// some parents are the centre's own pigeons with pedigrees of their own, every ancestor is
// older than its descendants, and what the pointers say is what the parents search finds.
#include "PedigreeFixture.h"
#include "TestMain.h"
#include "data/core/DemoCentre.h"
#include "data/core/Integrity.h"
#include "pedigree/core/AncestryStore.h"
#include "pedigree/core/DemoPedigrees.h"

#include <QDate>

using namespace avola;

class TestDemoPedigrees : public QObject {
    Q_OBJECT
    Database db{"demo"};
    DemoPedigreeSummary made;

    int fullYear(const QString& jaar) const
    {
        const int thisYear = QDate::currentDate().year();
        const int year = (thisYear / 100) * 100 + jaar.toInt();
        return year > thisYear ? year - 100 : year;
    }

private slots:
    void initTestCase()
    {
        const QString path = test::TempPath("demo.db");
        QVERIFY(db.open(path, OpenMode::CreateIfMissing));
        QVERIFY(CreateSchema(db, 1));
        QVERIFY(db.transaction([&] { return FillDemoCentre(db, 2, 1) && FillDemoPedigrees(db, 1, &made); }));
    }

    void aBelievableShare()
    {
        const int pigeons = db.scalar("SELECT count(*) FROM Duiven WHERE EnkelSpeler = 0").toInt();
        const int withPedigree = db.scalar("SELECT count(*) FROM Duiven WHERE IDOuders <> 0").toInt();
        QCOMPARE(withPedigree, made.pedigrees);
        QCOMPARE(test::Count(db, "Afstamming"), made.pairs);
        QVERIFY2(withPedigree > pigeons * 4 / 10, qPrintable(QString("%1 of %2").arg(withPedigree).arg(pigeons)));
        // Four generations for many, three for more.
        QVERIFY(db.scalar("SELECT count(*) FROM Duiven WHERE IDGraad41 <> 0").toInt() > withPedigree / 4);
        QVERIFY(db.scalar("SELECT count(*) FROM Duiven WHERE IDGraad31 <> 0").toInt() > withPedigree / 2);
        // Siblings: pairs of parents shared by several pigeons.
        QVERIFY(db.scalar("SELECT count(*) FROM (SELECT IDOuders FROM Duiven WHERE IDOuders <> 0 GROUP BY IDOuders "
                          "HAVING count(*) > 1) s")
                    .toInt() > 50);
        // Parents that are the centre's own pigeons, with a pedigree of their own.
        QVERIFY(db.scalar("SELECT count(*) FROM Duiven d JOIN Afstamming a ON a.IDAfstamming = d.IDOuders JOIN Duiven "
                          "f ON f.LandCode = a.LandDuiver AND f.Jaar = a.JaarDuiver AND f.RingCode = a.Duiver WHERE "
                          "f.IDOuders <> 0")
                    .toInt() > 20);
        QVERIFY(made.texts > 50);
        QCOMPARE(test::Count(db, "Stamtekst"), made.texts);
        QVERIFY(made.bottomTexts > 10);
        QVERIFY(db.scalar("SELECT count(*) FROM Stamtekst WHERE length(Lijn1) > 28 OR length(Lijn8) > 28").toInt() ==
                0);
        // No couple twice.
        QCOMPARE(db.scalar("SELECT count(*) FROM (SELECT 1 FROM Afstamming GROUP BY LandDuiver, JaarDuiver, Duiver, "
                           "LandDuivin, JaarDuivin, Duivin HAVING count(*) > 1) d")
                     .toInt(),
                 0);
        QVERIFY2(CheckIntegrity(db).isEmpty(), qPrintable(CheckIntegrity(db).join("\n")));
    }

    // Every ancestor is born before its child, and the pigeon after its parents.
    void ancestorsAreOlder()
    {
        int checked = 0;
        for (const Row& r : db.rows("SELECT IDDuif, Jaar FROM Duiven WHERE IDOuders <> 0 ORDER BY IDDuif LIMIT 300")) {
            const auto p = ReadPedigree(db, int(r.integer("IDDuif")));
            QVERIFY(p);
            const int own = fullYear(r.text("Jaar"));
            for (int s = 0; s < kSlotCount; ++s) {
                if (IsBlank(p->ancestors[size_t(s)])) continue;
                const int year = fullYear(p->ancestors[size_t(s)].jaar);
                const int child = s < 2 ? own : fullYear(p->ancestors[size_t(SlotInfo(s).childSlot)].jaar);
                QVERIFY2(year < child, qPrintable(QString("pigeon %1 slot %2").arg(r.integer("IDDuif")).arg(s)));
                ++checked;
            }
        }
        QVERIFY(checked > 1000);
    }

    // What the pointers hold is what the parents search finds again from the same data.
    void theSearchFindsThePointers()
    {
        int compared = 0;
        for (const Row& r : db.rows("SELECT IDDuif FROM Duiven WHERE IDOuders <> 0 ORDER BY IDDuif LIMIT 200")) {
            const int id = int(r.integer("IDDuif"));
            const auto p = ReadPedigree(db, id);
            const auto derived = DerivePedigree(db, p->ancestors[0], p->ancestors[1], PedigreeOwner());
            QVERIFY(derived);
            QCOMPARE(*derived, p->pointers);
            ++compared;
        }
        QCOMPARE(compared, 200);
    }
};

AVOLA_TEST_MAIN(TestDemoPedigrees)
#include "tst_demopedigrees.moc"

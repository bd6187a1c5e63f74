// The demo centre's breeding season: open and closed boxes of active cocks and hens, dates in
// the order a season runs and never after today, youngsters born on their round's hatching day,
// and the registered ones carrying the pedigree their couple gives them.
#include "BreedingFixture.h"
#include "TestMain.h"
#include "breeding/core/BreedingStore.h"
#include "breeding/core/DemoBreeding.h"
#include "data/core/DemoCentre.h"
#include "data/core/Integrity.h"
#include "pedigree/core/AncestryStore.h"
#include "pedigree/core/DemoPedigrees.h"

#include <QDate>

using namespace avola;

namespace {

bool fill(Database& db, const QString& name, DemoBreedingSummary* made)
{
    return db.open(test::TempPath(name), OpenMode::CreateIfMissing) && CreateSchema(db, 2) &&
           db.transaction([&] {
               return FillDemoCentre(db, 1, 2) && FillDemoPedigrees(db, 2) && FillDemoBreeding(db, 1, 2, made);
           });
}

}  // namespace

class TestDemoBreeding : public QObject {
    Q_OBJECT
    Database db{"demo"};
    DemoBreedingSummary made;
    const QString today = QDate::currentDate().toString(Qt::ISODate);

private slots:
    void initTestCase() { QVERIFY2(fill(db, "demo.db", &made), qPrintable(db.lastError())); }

    void aSeasonOfOpenAndClosedBoxes()
    {
        QCOMPARE(made.boxes, 8);
        QCOMPARE(test::Count(db, "Bakken"), made.boxes);
        QCOMPARE(db.scalar("SELECT count(*) FROM Bakken WHERE BakOpen <> 0").toInt(), made.openBoxes);
        QVERIFY(made.openBoxes > 0 && made.openBoxes < made.boxes);
        QCOMPARE(test::Count(db, "Kweek"), made.youngsters);
        QVERIFY2(made.youngsters >= 12, qPrintable(QString::number(made.youngsters)));
        QVERIFY(made.registered > 0 && made.registered < made.youngsters);
        // Closed boxes have youngsters; open ones are still going.
        QVERIFY(db.scalar("SELECT count(*) FROM Kweek JOIN Bakken ON Bakken.IDBak = Kweek.IDBak WHERE "
                          "Bakken.BakOpen = 0")
                    .toInt() > 0);
        QVERIFY(db.scalar("SELECT count(*) FROM Bakken WHERE Opmerking <> ''").toInt() > 0);
        QVERIFY2(CheckIntegrity(db).isEmpty(), qPrintable(CheckIntegrity(db).join("\n")));
    }

    // Each couple is an active cock and hen of the register, at least a year old when coupled,
    // and no pigeon sits in two boxes.
    void couplesFromTheRegister()
    {
        for (const BoxEntry& e : BreedingBoxes(db)) {
            const auto box = LoadBox(db, e.IDBak);
            const QString coupled = box->dates[Coupled].toString();
            for (const auto& [member, sex] : {std::pair{box->male, 1}, std::pair{box->female, 2}}) {
                const auto p = db.first("SELECT Duiven.IDGeslacht, Duiven.Geboortedatum, Status.Actief FROM Duiven "
                                        "JOIN Status ON Status.IDStatus = Duiven.IDStatus WHERE LandCode = :l AND "
                                        "Jaar = :j AND RingCode = :r AND EnkelSpeler = 0",
                                        {{":l", member.land}, {":j", member.jaar}, {":r", member.ring}});
                QVERIFY2(p, qPrintable(e.Omschrijving));
                QCOMPARE(p->integer("IDGeslacht"), sex);
                QVERIFY(p->yes("Actief"));
                QVERIFY(QDate::fromString(p->text("Geboortedatum"), Qt::ISODate).addYears(1) <=
                        QDate::fromString(coupled, Qt::ISODate));
            }
            QVERIFY(e.Omschrijving.size() <= 50);
        }
        QCOMPARE(db.scalar("SELECT count(*) FROM (SELECT RingcodeM FROM Bakken GROUP BY LandcodeM, JaarM, RingcodeM "
                           "HAVING count(*) > 1) d")
                     .toInt(),
                 0);
    }

    // Coupled, then each round's first egg, second egg and hatching; the end after them; nothing
    // after today. An open box has no end; a closed one has.
    void datesInTheOrderOfTheSeason()
    {
        for (const BoxEntry& e : BreedingBoxes(db)) {
            const auto box = LoadBox(db, e.IDBak);
            QString last = box->dates[Coupled].toString();
            QVERIFY(!last.isEmpty());
            for (int r = 1; r <= kRoundCount; ++r)
                for (int kind = 0; kind < 3; ++kind) {
                    const QString d = box->dates[size_t(RoundDate(r, kind))].toString();
                    if (d.isEmpty()) continue;
                    QVERIFY2(d > last, qPrintable(QString("%1 round %2 kind %3").arg(e.Omschrijving).arg(r).arg(kind)));
                    last = d;
                }
            QVERIFY(last <= today);
            const QString end = box->dates[BreedingEnd].toString();
            QCOMPARE(end.isEmpty(), box->BakOpen);
            if (!end.isEmpty()) QVERIFY(end > last && end <= today);
            // Youngsters are born on their round's hatching day and ringed a week later.
            for (const YoungsterLine& l : Youngsters(db, e.IDBak)) {
                const Youngster& y = l.youngster;
                QCOMPARE(y.GeboorteDatum.toString(), box->dates[size_t(RoundDate(y.Ronde, 2))].toString());
                QVERIFY(QDate::fromString(y.GeboorteDatum.toString(), Qt::ISODate).addDays(7) <= QDate::currentDate());
                QVERIFY(CheckRegisterBadge(y.badge).passed());
            }
        }
    }

    // A registered youngster is its box's couple's child, and its pointers are what the parents
    // search derives again.
    void registeredWithTheirDerivedPedigree()
    {
        int registered = 0;
        for (const Row& r : db.rows("SELECT Duiven.IDDuif, Kweek.IDBak, Kweek.GeboorteDatum, Duiven.Geboortedatum AS "
                                    "Born, Duiven.IDStatus, Duiven.IDEigenaar FROM Duiven JOIN Kweek ON "
                                    "Kweek.Landcode = Duiven.LandCode AND Kweek.Jaar = Duiven.Jaar AND Kweek.Ringcode = "
                                    "Duiven.RingCode ORDER BY Duiven.IDDuif")) {
            const int id = int(r.integer("IDDuif"));
            const auto box = LoadBox(db, int(r.integer("IDBak")));
            const auto pointers = ReadPedigreePointers(db, id);
            QCOMPARE((*pointers)[0], FindPair(db, box->male, box->female));
            const auto derived = DerivePedigree(db, box->male, box->female, OwnerOf(db, id));
            QCOMPARE(*derived, *pointers);
            QCOMPARE(r.text("Born"), r.text("GeboorteDatum"));
            QCOMPARE(r.integer("IDStatus"), 1);
            QCOMPARE(r.integer("IDEigenaar"), 0);
            ++registered;
        }
        QCOMPARE(registered, made.registered);
        // Some of them reach beyond the parents.
        QVERIFY(db.scalar("SELECT count(*) FROM Duiven JOIN Kweek ON Kweek.Landcode = Duiven.LandCode AND Kweek.Jaar = "
                          "Duiven.Jaar AND Kweek.Ringcode = Duiven.RingCode WHERE Duiven.IDGraad21 <> 0 OR "
                          "Duiven.IDGraad22 <> 0")
                    .toInt() > 0);
    }

    void theSameSeasonEveryTime()
    {
        Database again("again");
        DemoBreedingSummary second;
        QVERIFY2(fill(again, "again.db", &second), qPrintable(again.lastError()));
        const QString sql = "SELECT Bakken.Omschrijving || ' ' || Kweek.Landcode || Kweek.Jaar || Kweek.Ringcode AS t "
                            "FROM Kweek JOIN Bakken ON Bakken.IDBak = Kweek.IDBak ORDER BY Kweek.IDKweek";
        QStringList a, b;
        for (const Row& r : db.rows(sql)) a << r.text("t");
        for (const Row& r : again.rows(sql)) b << r.text("t");
        QCOMPARE(b, a);
        QCOMPARE(second.registered, made.registered);
        again.close();
    }
};

AVOLA_TEST_MAIN(TestDemoBreeding)
#include "tst_demobreeding.moc"

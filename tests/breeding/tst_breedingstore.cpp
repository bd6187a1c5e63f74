// The breeding store on a real database file: boxes stored, closed and removed with their
// youngsters (all or nothing), youngsters kept unique on every save, the register's cocks and
// hens a couple is chosen from, and a youngster made into a pigeon with the pedigree derived
// from its couple, in one transaction.
#include "BreedingFixture.h"
#include "TestMain.h"
#include "breeding/core/BreedingStore.h"
#include "data/core/Integrity.h"
#include "pedigree/core/AncestryStore.h"

#include <QDate>

// Registers Badge with Qt's meta-type system so that QTest::addColumn<Badge> and QFETCH in the
// data-driven badge test can carry it.
Q_DECLARE_METATYPE(avola::Badge)

using namespace avola;
using test::B;

namespace {

// Fixes colour 2 and sex 1, so a test varies only the badge, the birth text and the round text;
// SaveYoungster checks and converts those texts, as the tests below show ("" gives no date, "0"
// and "31/02/2025" are refused).
YoungsterInput young(const Badge& badge, const QString& born = "02/04/2025", const QString& round = "1")
{
    YoungsterInput in;
    in.badge = badge;
    in.IDKleur = 2;
    in.IDGeslacht = 1;
    in.birthText = born;
    in.roundText = round;
    return in;
}

}  // namespace

// Each test slot gets its own new centre file, so ids start again at 1 and no rows carry over
// between tests.
class TestBreedingStore : public QObject {
    Q_OBJECT
    Database db{"breeding"};
    // Id of the housing "K01" made in init; pigeons and MakePedigree are placed in it.
    int hok = 0;
    // Counts opened files so every test opens a new file name: the first test gets breeding1.db,
    // the next breeding2.db.
    int files = 0;
    // Maps a test label to the Afstamming pair id, so makePedigreeEndToEnd can name the pointer it
    // expects instead of hard-coding ids.
    QMap<QString, int> pairs;

    // Adds the pair through the fixture and keeps its id under the label; reusing a label replaces
    // the stored id, because QMap::insert overwrites.
    int pair(const QString& name, const Badge& male, const Badge& female)
    {
        const int p = test::AddPair(db, male, female);
        pairs.insert(name, p);
        return p;
    }

private slots:
    // Runs before every test slot: the previous file is closed first, and pairs is cleared because
    // its ids belong to the old file.
    void init()
    {
        db.close();
        // The counter is raised before use, so a failed open still moves on to a fresh name;
        // lastError is shown if opening fails.
        QVERIFY2(test::OpenNewCentre(db, QString("breeding%1.db").arg(++files)), qPrintable(db.lastError()));
        hok = test::AddHousing(db, "K01", "KWEEK");
        QVERIFY(hok);
        pairs.clear();
    }

    void aNewBoxStoresBlankDatesAsNoDate()
    {
        BoxInput in;
        in.description = "Box A-01";
        in.male = B("BE", "21", "100");
        in.female = B("NL", "22", "200");
        // Dates are typed as day/month/year and stored as ISO text: "01/03/2025" becomes
        // "2025-03-01" in KweekBegin, and Hatched2 goes to Uit2.
        in.dates[Coupled] = "01/03/2025";
        in.dates[Hatched2] = "20/05/2025";
        in.remark = "Calm couple.\nGood feeders.";
        // Id 0 with the true flag stores a new box; on a fresh file it gets IDBak 1.
        const BoxSaveOutcome saved = SaveBox(db, 0, true, in);
        QVERIFY2(saved.stored, qPrintable(db.lastError()));
        QCOMPARE(saved.IDBak, 1);
        const auto row = db.first("SELECT * FROM Bakken WHERE IDBak = 1");
        QCOMPARE(row->text("KweekBegin"), QString("2025-03-01"));
        QCOMPARE(row->text("Uit2"), QString("2025-05-20"));
        // An open box is stored as -1 in BakOpen, and LoadBox reads that back as true.
        QCOMPARE(row->integer("BakOpen"), -1);
        // The V columns hold the female's country, year and ring, here NL, 22 and 200.
        QCOMPARE(row->text("LandcodeV") + row->text("JaarV") + row->text("RingcodeV"), QString("NL22200"));
        QCOMPARE(row->text("Opmerking"), in.remark);
        // The nine other dates hold no value at all, not an empty text.
        QCOMPARE(db.scalar("SELECT count(*) FROM Bakken WHERE KWeekEinde IS NULL AND EersteEi1 IS NULL AND EersteEi2 "
                           "IS NULL AND EersteEi3 IS NULL AND TweedeEi1 IS NULL AND TweedeEi2 IS NULL AND TweedeEi3 IS "
                           "NULL AND Uit1 IS NULL AND Uit3 IS NULL")
                     .toInt(),
                 1);
        const auto box = LoadBox(db, 1);
        // Hatched1 was never typed, so it loads as a null date, not an empty one.
        QVERIFY(box->dates[Hatched1].isNull());
        QCOMPARE(box->dates[Hatched2].toString(), QString("2025-05-20"));
        QVERIFY(box->BakOpen);
    }

    void aRefusedBoxWritesNothing()
    {
        BoxInput in;
        in.description = "Box";
        // 31 February does not exist; SaveBox refuses with message 2089, names the failing date
        // slot, and writes no row.
        in.dates[SecondEgg2] = "31/02/2025";
        const BoxSaveOutcome saved = SaveBox(db, 0, true, in);
        QVERIFY(!saved.stored);
        QCOMPARE(saved.check.message, 2089);
        QCOMPARE(saved.check.dateField, int(SecondEgg2));
        QCOMPARE(test::Count(db, "Bakken"), 0);
    }

    void updatingAndABoxThatDisappeared()
    {
        const int a = test::AddBox(db, {.omschrijving = "Box A-01"});
        BoxInput in;
        in.description = "Box A-01 renamed";
        in.male = B("BE", "21", "101");
        in.female = B("NL", "22", "201");
        // An existing id with the false flag updates in place: the row count stays 1 and the new
        // description and male ring load back.
        QCOMPARE(SaveBox(db, a, false, in).IDBak, a);
        QCOMPARE(test::Count(db, "Bakken"), 1);
        QCOMPARE(LoadBox(db, a)->Omschrijving, in.description);
        QCOMPARE(LoadBox(db, a)->male.ring, QString("101"));
        // A box removed while it was edited is stored as a new one, open.
        QCOMPARE(SaveBox(db, 77, false, in).IDBak, a + 1);
        QVERIFY(LoadBox(db, a + 1)->BakOpen);
    }

    void closingIsForGood()
    {
        const int a = test::AddBox(db, {});
        // The first close succeeds; closing again returns false, and so does an unknown id, so
        // CloseBox gives the same answer for both.
        QVERIFY(CloseBox(db, a));
        QVERIFY(!LoadBox(db, a)->BakOpen);
        QVERIFY(!CloseBox(db, a));
        QVERIFY(!CloseBox(db, 99));
    }

    void boxesByDescriptionDescending()
    {
        test::AddBox(db, {.omschrijving = "Box B-02"});
        test::AddBox(db, {.omschrijving = "Box A-10"});
        test::AddBox(db, {.omschrijving = "Box C-01"});
        QStringList order;
        for (const BoxEntry& b : BreedingBoxes(db)) order << b.Omschrijving;
        // Sorted by description in descending text order, not in the order the boxes were added.
        QCOMPARE(order, QStringList({"Box C-01", "Box B-02", "Box A-10"}));
    }

    // Three youngsters go with their box; the pigeon made from one of them stays.
    void removingABoxTakesItsYoungsters()
    {
        QVERIFY(test::AddPigeon(db, {.land = "BE", .jaar = "21", .ring = "100", .hok = hok}));
        const int a = test::AddBox(db, {});
        const int other = test::AddBox(db, {.omschrijving = "Box A-02"});
        const int y1 = test::AddYoungster(db, a, B("BE", "25", "8000001"));
        QVERIFY(test::AddYoungster(db, a, B("BE", "25", "8000002")));
        // The third youngster is in round 2; the fourth sits in the other box and must survive the
        // removal.
        QVERIFY(test::AddYoungster(db, a, B("BE", "25", "8000003"), 2));
        QVERIFY(test::AddYoungster(db, other, B("BE", "25", "8000004")));
        // y1 becomes a register pigeon before its box goes, so the removal is checked against a
        // pigeon made from one of its youngsters.
        const MakePedigreeOutcome made = MakePedigree(db, y1, hok, QDate(2025, 5, 1));
        QCOMPARE(int(made.result), int(MakePedigreeResult::Made));

        QVERIFY(RemoveBox(db, a));
        QVERIFY(!LoadBox(db, a));
        // All three of box a's youngsters are gone, while the other box's one youngster is still
        // there.
        QCOMPARE(db.scalar("SELECT count(*) FROM Kweek WHERE IDBak = :b", {{":b", a}}).toInt(), 0);
        QCOMPARE(test::Count(db, "Kweek"), 1);
        QVERIFY(db.first("SELECT IDDuif FROM Duiven WHERE IDDuif = :id", {{":id", made.IDDuif}}));
        // An empty list from CheckIntegrity means it found nothing to report after the cascade.
        QVERIFY(CheckIntegrity(db).isEmpty());
    }

    void aRefusedRemovalLeavesBoxAndYoungsters()
    {
        const int a = test::AddBox(db, {});
        for (int i = 1; i <= 3; ++i) QVERIFY(test::AddYoungster(db, a, B("BE", "25", QString::number(8000000 + i))));
        // The fixture makes every DELETE on Bakken fail (condition "1 = 1"), so the removal breaks
        // after it has started.
        QVERIFY(test::RefuseWrites(db, "keepBox", "Bakken", "DELETE", "1 = 1", "kept"));
        // The failed removal leaves no transaction open, and the box and all three youngsters
        // remain, so any deletion already done is undone with it.
        QVERIFY(!RemoveBox(db, a));
        QVERIFY(!db.inTransaction());
        QVERIFY(LoadBox(db, a));
        QCOMPARE(test::Count(db, "Kweek"), 3);
        QVERIFY(!RemoveBox(db, 99));
    }

    void youngstersAreStoredInTheirSpelling()
    {
        const int a = test::AddBox(db, {});
        // Country " be" and ring " 8000001 " are stored trimmed and upper-cased, an empty birth
        // text gives no date, and round "2" becomes 2.
        YoungsterInput in = young(B(" be", "25", " 8000001 "), "", "2");
        const YoungsterSaveOutcome saved = SaveYoungster(db, a, 0, true, in);
        QVERIFY2(saved.stored, qPrintable(db.lastError()));
        const auto y = LoadYoungster(db, saved.IDKweek);
        QCOMPARE(y->badge.land, QString("BE"));
        QCOMPARE(y->badge.ring, QString("8000001"));
        QVERIFY(y->GeboorteDatum.isNull());
        QCOMPARE(y->Ronde, 2);
        QCOMPARE(y->IDBak, a);
    }

    void aBadgeIsUniqueOnEverySave()
    {
        const int a = test::AddBox(db, {});
        const int b = test::AddBox(db, {.omschrijving = "Box A-02"});
        // Two youngsters in different boxes; every check below is about badges across boxes.
        const qint32 first = SaveYoungster(db, a, 0, true, young(B("BE", "25", "8000001"))).IDKweek;
        const qint32 second = SaveYoungster(db, b, 0, true, young(B("BE", "25", "8000002"))).IDKweek;
        QVERIFY(first && second);

        // The same badge in another box, also as typed with another case and spaces.
        for (const Badge& same : {B("BE", "25", "8000001"), B("be", "25 ", " 8000001")}) {
            const YoungsterSaveOutcome again = SaveYoungster(db, b, 0, true, young(same));
            QVERIFY(!again.stored);
            QCOMPARE(again.check.message, 2094);
            QCOMPARE(int(again.check.field), int(YoungsterField::BadgeNumber));
        }
        // Changing an existing youngster to a badge that is taken is refused as well.
        const YoungsterSaveOutcome changed = SaveYoungster(db, b, second, false, young(B("BE", "25", "8000001")));
        QVERIFY(!changed.stored);
        QCOMPARE(changed.check.message, 2094);
        QCOMPARE(LoadYoungster(db, second)->badge.ring, QString("8000002"));
        // Keeping its own badge is no conflict; another year is another badge.
        const YoungsterSaveOutcome kept = SaveYoungster(db, a, first, false, young(B("BE", "25", "8000001"), "", "3"));
        QVERIFY2(kept.stored, qPrintable(db.lastError()));
        QCOMPARE(kept.IDKweek, first);
        QCOMPARE(LoadYoungster(db, first)->Ronde, 3);
        // Year 24 makes BE 24-8000001 a different badge, so it is stored, giving three rows in
        // all.
        QVERIFY(SaveYoungster(db, b, 0, true, young(B("BE", "24", "8000001"))).stored);
        QCOMPARE(test::Count(db, "Kweek"), 3);
    }

    void checksAndClosedBoxesWriteNothing()
    {
        const int a = test::AddBox(db, {});
        const int closed = test::AddBox(db, {.omschrijving = "Box A-02", .open = false});
        // Round "0" is refused with 2093, and an impossible birth date with 2092.
        YoungsterSaveOutcome o = SaveYoungster(db, a, 0, true, young(B("BE", "25", "8000001"), "", "0"));
        QCOMPARE(o.check.message, 2093);
        o = SaveYoungster(db, a, 0, true, young(B("BE", "25", "8000001"), "31/02/2025"));
        QCOMPARE(o.check.message, 2092);
        // A closed box and an unknown box (99) both come back as boxClosed, and none of the four
        // attempts writes a row.
        o = SaveYoungster(db, closed, 0, true, young(B("BE", "25", "8000001")));
        QVERIFY(!o.stored);
        QVERIFY(o.boxClosed);
        o = SaveYoungster(db, 99, 0, true, young(B("BE", "25", "8000001")));
        QVERIFY(o.boxClosed);
        QCOMPARE(test::Count(db, "Kweek"), 0);
    }

    void youngstersByRoundCountryAndNumber()
    {
        const int a = test::AddBox(db, {});
        test::AddYoungster(db, a, B("NL", "25", "1"), 2);
        test::AddYoungster(db, a, B("BE", "25", "9"), 1);
        // The extra arguments are round 2 and sex 2; sex 2 shows as "F", the default sex as "M".
        test::AddYoungster(db, a, B("BE", "25", "2"), 2, 2);
        test::AddYoungster(db, a, B("BE", "25", "5"), 1);
        QStringList order;
        for (const YoungsterLine& l : Youngsters(db, a))
            order << QString("%1 %2%3 %4")
                         .arg(l.youngster.Ronde)
                         .arg(l.youngster.badge.land, l.youngster.badge.ring, l.sexShort);
        // Ordered by round, then country, then number: round 1 gives BE5 before BE9, and in round
        // 2 BE2 comes before NL1.
        QCOMPARE(order, QStringList({"1 BE5 M", "1 BE9 M", "2 BE2 F", "2 NL1 M"}));
        // The line carries the colour name from Kleur for colour id 2 rather than the id.
        QCOMPARE(Youngsters(db, a)[0].colour, db.scalar("SELECT Kleur FROM Kleur WHERE IDkleur = 2").toString());
        // Removing the first listed youngster succeeds and an unknown id returns false, leaving
        // three.
        QVERIFY(RemoveYoungster(db, Youngsters(db, a)[0].youngster.IDKweek));
        QVERIFY(!RemoveYoungster(db, 99));
        QCOMPARE(Youngsters(db, a).size(), 3);
    }

    // Active cocks and hens only: statuses that count as active, no race-only pigeons.
    void coupleCandidates()
    {
        // Statuses 1, 5 and 6 count as active, so these three cocks are offered; the sold, the
        // deceased and the race-only pigeon are left out.
        test::AddPigeon(db, {.land = "NL", .jaar = "20", .ring = "5", .status = 1, .naam = "LATE"});
        test::AddPigeon(db, {.land = "BE", .jaar = "21", .ring = "3", .status = 5});
        test::AddPigeon(db, {.land = "BE", .jaar = "20", .ring = "4", .status = 6});
        test::AddPigeon(db, {.land = "BE", .jaar = "19", .ring = "6", .status = 2});  // sold
        test::AddPigeon(db, {.land = "BE", .jaar = "19", .ring = "7", .status = 4});  // deceased
        test::AddPigeon(db, {.land = "BE", .jaar = "19", .ring = "8", .raceOnly = true});
        test::AddPigeon(db, {.land = "BE", .jaar = "19", .ring = "9", .sex = 2});
        QStringList cocks;
        // Sex 1 asks for cocks; they come back ordered by country, year and number, shown as "BE
        // 20-4".
        const QVector<CoupleCandidate> list = CoupleCandidates(db, 1);
        for (const CoupleCandidate& c : list) cocks << CoupleBadgeText(c.badge);
        QCOMPARE(cocks, QStringList({"BE 20-4", "BE 21-3", "NL 20-5"}));
        QCOMPARE(list[2].Naam, QString("LATE"));
        // Sex 2 finds only the hen BE 19-9.
        QCOMPARE(CoupleCandidates(db, 2).size(), 1);
        // FindCandidate gives the list index and ignores the leading space in " 5"; a badge left
        // out of the list, such as the sold BE 19-6, gives -1.
        QCOMPARE(FindCandidate(list, B("NL", "20", " 5")), 2);
        QCOMPARE(FindCandidate(list, B("BE", "19", "6")), -1);
    }

    // The sire is registered with his own pedigree; the dam is known only from another pigeon's
    // pedigree: the youngster's pointers reach through both into the fourth generation.
    void makePedigreeEndToEnd()
    {
        const Badge sire = B("BE", "21", "100"), dam = B("NL", "22", "200");
        // The sire's own pedigree holds pairs at codes 11, 21 and 31.
        const int s = test::AddPigeon(db, {.land = "BE", .jaar = "21", .ring = "100", .hok = hok});
        QVERIFY(test::SetPointers(db, s,
                                  {{11, pair("S parents", B("BE", "19", "10"), B("BE", "19", "11"))},
                                   {21, pair("S 21", B("BE", "17", "1"), B("BE", "17", "2"))},
                                   {31, pair("S 31", B("BE", "15", "1"), B("BE", "15", "2"))}}));
        // The dam appears only as the mother in x's pair 11, so her parents sit at x's code 22 and
        // a pair above them at 33.
        const int x = test::AddPigeon(db, {.land = "BE", .jaar = "23", .ring = "300", .hok = hok});
        QVERIFY(test::SetPointers(db, x,
                                  {{11, pair("X parents", B("NL", "21", "55"), dam)},
                                   {22, pair("D parents", B("NL", "20", "20"), B("NL", "20", "21"))},
                                   {33, pair("D fp", B("NL", "18", "1"), B("NL", "18", "2"))}}));
        // The box is closed, which does not stop a pedigree being made from its youngster.
        const int box = test::AddBox(db, {.male = sire, .female = dam, .open = false});
        // Round 1, sex 2, born 2 April 2025; these reappear on the new pigeon.
        const int y = test::AddYoungster(db, box, B("BE", "25", "8000001"), 1, 2, QString("2025-04-02"));
        const int pairsBefore = test::Count(db, "Afstamming");

        // CheckMakePedigree predicts the outcome without writing anything.
        QCOMPARE(int(CheckMakePedigree(db, y).result), int(MakePedigreeResult::Made));
        const MakePedigreeOutcome made = MakePedigree(db, y, hok, QDate(2025, 5, 1));
        QCOMPARE(int(made.result), int(MakePedigreeResult::Made));
        QVERIFY(!db.inTransaction());

        const auto p = db.first("SELECT * FROM Duiven WHERE IDDuif = :id", {{":id", made.IDDuif}});
        QVERIFY(p);
        // The register badge is joined as country, year, a dash and number: "BE25-8000001".
        QCOMPARE(p->text("Ringcompleet"), QString("BE25-8000001"));
        QCOMPARE(p->text("Geboortedatum"), QString("2025-04-02"));
        QCOMPARE(p->integer("IDGeslacht"), 2);
        QCOMPARE(p->integer("IDKleur"), 2);
        QCOMPARE(p->integer("IDStatus"), 1);
        QCOMPARE(p->integer("IDHok"), hok);
        QCOMPARE(p->integer("IDEigenaar"), 0);
        QCOMPARE(p->integer("EnkelSpeler"), 0);
        // The change date is the date passed to MakePedigree, not the current date.
        QCOMPARE(p->text("LaatsteWijziging"), QString("2025-05-01"));

        // The couple's pair is added once; the other pointers are the pairs already known.
        QCOMPARE(test::Count(db, "Afstamming"), pairsBefore + 1);
        const int couple = FindPair(db, sire, dam);
        QVERIFY(couple > 0);
        // The sire's 11, 21 and 31 move down a generation to 21, 31 and 41; the dam's parents at
        // x's 22 and the pair at x's 33 keep codes 22 and 33.
        const QMap<int, int> expected = {{11, couple},        {21, pairs["S parents"]}, {22, pairs["D parents"]},
                                         {31, pairs["S 21"]}, {33, pairs["D fp"]},      {41, pairs["S 31"]}};
        // Every pair code is checked, so a code missing from expected must be 0.
        for (int i = 0; i < kPairCount; ++i) {
            const int code = PairCode(i);
            QCOMPARE(test::Pointer(db, made.IDDuif, code), expected.value(code, 0));
        }
        // The youngster stays in its closed box.
        QVERIFY(LoadYoungster(db, y));

        // Only once per badge.
        const MakePedigreeOutcome again = MakePedigree(db, y, hok, QDate(2025, 5, 2));
        // The badge is now in the register, so a second attempt is refused with 2158, and the
        // check says the same.
        QCOMPARE(int(again.result), int(MakePedigreeResult::BadgeRefused));
        QCOMPARE(again.check.message, 2158);
        QCOMPARE(CheckMakePedigree(db, y).check.message, 2158);
        // Three pigeons: the sire, x and the one just made.
        QCOMPARE(test::Count(db, "Duiven"), 3);
        QVERIFY(CheckIntegrity(db).isEmpty());
    }

    void malformedBadgesNeverEnterTheRegister_data()
    {
        // Each row gives a badge and the message expected for it.
        QTest::addColumn<Badge>("badge");
        QTest::addColumn<int>("message");
        QTest::newRow("one-digit year") << B("BE", "5", "8000001") << 2183;
        QTest::newRow("letters for a year") << B("BE", "2X", "8000001") << 2183;
        QTest::newRow("no number") << B("BE", "25", "") << 2008;
        QTest::newRow("three-letter country") << B("BEL", "25", "8000001") << 5436;
    }
    // Both the check and the attempt must report the row's message, and neither a pigeon nor a
    // pair may be written.
    void malformedBadgesNeverEnterTheRegister()
    {
        QFETCH(Badge, badge);
        QFETCH(int, message);
        const int box = test::AddBox(db, {});
        const int y = test::AddYoungster(db, box, badge);
        QCOMPARE(CheckMakePedigree(db, y).check.message, message);
        const MakePedigreeOutcome made = MakePedigree(db, y, hok, QDate(2025, 5, 1));
        QCOMPARE(int(made.result), int(MakePedigreeResult::BadgeRefused));
        QCOMPARE(made.check.message, message);
        QCOMPARE(test::Count(db, "Duiven"), 0);
        QCOMPARE(test::Count(db, "Afstamming"), 0);
    }

    void aYoungsterCannotBeItsOwnParent()
    {
        // The box's hen has the youngster's own badge, so the youngster would be its own mother.
        const int box = test::AddBox(db, {.female = B("BE", "25", "8000001")});
        const int y = test::AddYoungster(db, box, B("BE", "25", "8000001"));
        QCOMPARE(int(CheckMakePedigree(db, y).result), int(MakePedigreeResult::OwnBadge));
        QCOMPARE(int(MakePedigree(db, y, hok, QDate(2025, 5, 1)).result), int(MakePedigreeResult::OwnBadge));
        QCOMPARE(test::Count(db, "Duiven"), 0);
        // An unknown youngster id gives NoYoungster.
        QCOMPARE(int(MakePedigree(db, 99, hok, QDate(2025, 5, 1)).result), int(MakePedigreeResult::NoYoungster));
    }

    // When the pedigree cannot be written the pigeon is not made either.
    void aFailedPedigreeLeavesNoPigeon()
    {
        const int box = test::AddBox(db, {});
        const int y = test::AddYoungster(db, box, B("BE", "25", "8000001"));
        // Every insert into Afstamming fails, so the pigeon's pedigree cannot be written.
        QVERIFY(test::RefuseWrites(db, "noPairs", "Afstamming", "INSERT", "1 = 1", "no"));
        const MakePedigreeOutcome made = MakePedigree(db, y, hok, QDate(2025, 5, 1));
        QCOMPARE(int(made.result), int(MakePedigreeResult::Failed));
        // The pigeon written before the pedigree failed is rolled back with it, and no transaction
        // is left open.
        QVERIFY(!db.inTransaction());
        QCOMPARE(test::Count(db, "Duiven"), 0);
        QVERIFY(test::AllowWrites(db, "noPairs", "Afstamming"));
        // Once writes are allowed again the same youngster succeeds, so the failure left no pigeon
        // row behind to block its badge.
        QCOMPARE(int(MakePedigree(db, y, hok, QDate(2025, 5, 1)).result), int(MakePedigreeResult::Made));
    }
};

AVOLA_TEST_MAIN(TestBreedingStore)
#include "tst_breedingstore.moc"

// The ancestry model in the database: finding and adding pairs, the parents search over the
// register and the other pedigrees, deriving a youngster's pedigree from its couple, storing
// edited slots (one pointer moves, pigeons sharing the old pair keep it), the ancestor texts
// kept once per badge, and the indexes the searches rely on.
#include "PedigreeFixture.h"
#include "TestMain.h"
#include "data/core/Schema.h"
#include "pedigree/core/AncestorTexts.h"
#include "pedigree/core/AncestryStore.h"

using namespace avola;
using test::B;

class TestAncestryStore : public QObject {
    Q_OBJECT
    Database db{"ancestry"};
    QMap<QString, int> id;  // named pigeons and pairs of the search fixture

    int pigeon(const QString& name, const Badge& badge, int sex = 1)
    {
        const int p = test::AddPigeon(db, {.land = badge.land, .jaar = badge.jaar, .ring = badge.ring, .sex = sex});
        id.insert(name, p);
        return p;
    }
    int pair(const QString& name, const Badge& male, const Badge& female)
    {
        const int p = test::AddPair(db, male, female);
        id.insert(name, p);
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(test::OpenNewCentre(db, "ancestry.db"), qPrintable(db.lastError()));
        QVERIFY(test::AddHousing(db, "A01"));
        // A registered cock with recorded parents; another pedigree claims other parents for him.
        const Badge r = B("BE", "19", "100");
        pigeon("R", r);
        QVERIFY(test::SetPointers(db, id["R"], {{11, pair("R parents", B("BE", "17", "10"), B("BE", "17", "11"))}}));
        pigeon("P1", B("BE", "21", "501"));
        QVERIFY(test::SetPointers(db, id["P1"],
                                  {{11, pair("R x D", r, B("BE", "19", "101"))},
                                   {21, pair("R's other parents", B("FR", "15", "1"), B("FR", "15", "2"))}}));
        // A registered cock without recorded parents: other pedigrees know them.
        const Badge r2 = B("BE", "19", "200");
        pigeon("R2", r2);
        pigeon("P2", B("BE", "21", "502"));
        QVERIFY(test::SetPointers(db, id["P2"],
                                  {{11, pair("R2 x D", r2, B("BE", "19", "201"))},
                                   {21, pair("R2 parents", B("BE", "17", "20"), B("BE", "17", "21"))}}));
        // A hen known only as the mother's mother of another pigeon.
        const Badge a = B("NL", "18", "300");
        pigeon("P3", B("NL", "21", "503"));
        QVERIFY(test::SetPointers(db, id["P3"],
                                  {{11, pair("P3 parents", B("NL", "20", "1"), B("NL", "20", "2"))},
                                   {22, pair("M x A", B("NL", "18", "299"), a)},
                                   {34, pair("A parents", B("NL", "16", "30"), B("NL", "16", "31"))}}));
        // The pigeon being edited is the only one that knows its father's parents.
        pigeon("Self", B("BE", "22", "900"));
        QVERIFY(test::SetPointers(db, id["Self"],
                                  {{11, pair("Self parents", B("BE", "20", "50"), B("BE", "20", "51"))},
                                   {21, pair("Self 21", B("BE", "18", "60"), B("BE", "18", "61"))},
                                   {31, pair("Self 31", B("BE", "16", "62"), B("BE", "16", "63"))}}));
        // A pair met only in the fourth generation.
        pigeon("P5", B("BE", "22", "505"));
        QVERIFY(test::SetPointers(db, id["P5"],
                                  {{11, pair("P5 parents", B("BE", "21", "70"), B("BE", "21", "71"))},
                                   {21, pair("P5 21", B("BE", "19", "72"), B("BE", "19", "73"))},
                                   {31, pair("P5 31", B("BE", "17", "74"), B("BE", "17", "75"))},
                                   {41, pair("Gen 4", B("BE", "15", "76"), B("BE", "15", "77"))}}));
        // One pair as both parents and father's parents: the parents' test comes first.
        pigeon("P6", B("BE", "22", "506"));
        const int twice = pair("Twice", B("BE", "19", "80"), B("BE", "19", "81"));
        QVERIFY(test::SetPointers(db, id["P6"],
                                  {{11, twice},
                                   {21, twice},
                                   {22, pair("Twice 22", B("BE", "17", "82"), B("BE", "17", "83"))},
                                   {32, pair("Twice 32", B("BE", "15", "84"), B("BE", "15", "85"))}}));
        // The first pigeon knows nothing of the father's parents, the second does.
        pigeon("P7", B("BE", "22", "507"));
        pigeon("P8", B("BE", "22", "508"));
        const int shared = pair("Shared", B("BE", "20", "90"), B("BE", "20", "91"));
        QVERIFY(test::SetPointers(db, id["P7"], {{11, shared}}));
        QVERIFY(test::SetPointers(db, id["P8"],
                                  {{11, shared}, {21, pair("Late 21", B("BE", "18", "92"), B("BE", "18", "93"))}}));
        // Two pigeons with different knowledge of the same father: the lower key wins.
        pigeon("P9", B("BE", "22", "509"));
        pigeon("P10", B("BE", "22", "510"));
        const int both = pair("Both", B("BE", "20", "94"), B("BE", "20", "95"));
        QVERIFY(test::SetPointers(db, id["P9"],
                                  {{11, both}, {21, pair("First 21", B("BE", "18", "96"), B("BE", "18", "97"))}}));
        QVERIFY(test::SetPointers(db, id["P10"],
                                  {{11, both}, {21, pair("Second 21", B("BE", "18", "98"), B("BE", "18", "99"))}}));
        // A pedigree that would make "Self" the grandfather of its own father.
        pigeon("P11", B("BE", "22", "511"));
        QVERIFY(test::SetPointers(db, id["P11"],
                                  {{11, pair("Loop parents", B("BE", "20", "50"), B("BE", "19", "52"))},
                                   {21, pair("Loop 21", B("BE", "22", "900"), B("BE", "18", "61"))}}));
    }

    void parentsSearch_data()
    {
        QTest::addColumn<Badge>("ancestor");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("expected");  // a pair's name, or "" for 0
        QTest::newRow("registered with its own pair") << B("BE", "19", "100") << true << "P3"
                                                      << "R parents";
        QTest::newRow("registered without parents") << B("BE", "19", "200") << true << "P3"
                                                    << "R2 parents";
        QTest::newRow("known only from another pedigree") << B("NL", "18", "300") << false << "P1"
                                                          << "A parents";
        QTest::newRow("the same hen asked as a cock") << B("NL", "18", "300") << true << "P1"
                                                      << "";
        QTest::newRow("a female with no pair") << B("BE", "19", "101") << false << "P3"
                                               << "";
        QTest::newRow("unknown badge") << B("BE", "19", "999") << true << "P3"
                                       << "";
        QTest::newRow("another year is another bird") << B("BE", "18", "100") << true << "P3"
                                                      << "";
        QTest::newRow("the pigeon itself is no source") << B("BE", "18", "60") << true << "Self"
                                                        << "";
        QTest::newRow("another pigeon may use it") << B("BE", "18", "60") << true << "P3"
                                                   << "Self 31";
        QTest::newRow("another pigeon may be the source") << B("BE", "20", "50") << true << "P3"
                                                          << "Self 21";
        QTest::newRow("only in generation 4") << B("BE", "15", "76") << true << "P3"
                                              << "";
        QTest::newRow("parents' test before the father's") << B("BE", "19", "81") << false << "P3"
                                                           << "Twice 22";
        QTest::newRow("a candidate 0 goes on") << B("BE", "20", "90") << true << "P3"
                                               << "Late 21";
        QTest::newRow("pigeons by key") << B("BE", "20", "94") << true << "P3"
                                        << "First 21";
        QTest::newRow("no pigeon as its own ancestor") << B("BE", "20", "50") << true << "Self"
                                                       << "";
        QTest::newRow("blank badge") << B("BE", "19", " ") << true << "P3"
                                     << "";
    }
    void parentsSearch()
    {
        QFETCH(Badge, ancestor);
        QFETCH(bool, male);
        QFETCH(QString, owner);
        QFETCH(QString, expected);
        const int found = FindParentsPair(db, ancestor, male, OwnerOf(db, id.value(owner)));
        QCOMPARE(found, expected.isEmpty() ? 0 : id.value(expected));
    }

    // P11's pedigree makes "Self" its own grandfather: for anyone else that pair is parents.
    void aPairHoldingTheOwnerServesOthers()
    {
        const Badge loopFather = B("BE", "20", "50");
        QVERIFY(test::SetPointers(db, id["Self"], {{11, 0}}));  // Self's own pedigree no longer tells
        QCOMPARE(FindParentsPair(db, loopFather, true, OwnerOf(db, id["P3"])), id["Loop 21"]);
        QCOMPARE(FindParentsPair(db, loopFather, true, OwnerOf(db, id["Self"])), 0);
        QVERIFY(test::SetPointers(db, id["Self"], {{11, id["Self parents"]}}));
    }

    void findOrAddPair()
    {
        const int before = test::Count(db, "Afstamming");
        const Badge sire = B("DV", "20", "04711-1"), dam = B("DV", "20", "04711-2");
        const int first = FindOrAddPair(db, sire, dam);
        QVERIFY(first > 0);
        QCOMPARE(FindOrAddPair(db, B(" DV", "20 ", "04711-1"), dam), first);  // typed with spaces: the same couple
        QCOMPARE(FindPair(db, sire, dam), first);
        const int otherYear = FindOrAddPair(db, sire, B("DV", "19", "04711-2"));
        QVERIFY(otherYear != first);
        QCOMPARE(test::Count(db, "Afstamming"), before + 2);
        // Only the dam known: the sire's side is three empty texts, never NULL.
        const int damOnly = FindOrAddPair(db, B("BE", "20", "  "), dam);
        QCOMPARE(db.scalar("SELECT count(*) FROM Afstamming WHERE IDAfstamming = :id AND LandDuiver = '' AND "
                           "JaarDuiver = '' AND Duiver = ''",
                           {{":id", damOnly}})
                     .toInt(),
                 1);
        QCOMPARE(FindOrAddPair(db, Badge(), dam), damOnly);
        const auto loaded = LoadPair(db, otherYear);
        QVERIFY(loaded);
        QCOMPARE(loaded->female.jaar, QString("19"));
        QVERIFY(!LoadPair(db, 0));
        QVERIFY(!LoadPair(db, 999999));
        // Of two rows for one couple (an old file), the first is found.
        const int duplicate = test::AddPair(db, sire, dam);
        QVERIFY(duplicate > first);
        QCOMPARE(FindPair(db, sire, dam), first);
    }

    void derivePedigree()
    {
        // The sire is registered with his parents and grandparents; the dam is known only as
        // the mother in another pigeon's pedigree.
        const Badge sire = B("BE", "20", "1000"), dam = B("NL", "20", "2000");
        const int s = pigeon("Sire", sire);
        const int ps = pair("Sire parents", B("BE", "18", "10"), B("BE", "18", "11"));
        const int p10 = pair("Sire 21", B("BE", "16", "20"), B("BE", "16", "21"));
        const int p11 = pair("Sire 22", B("BE", "16", "22"), B("BE", "16", "23"));
        QVERIFY(test::SetPointers(db, s, {{11, ps}, {21, p10}, {22, p11}}));
        const int t = pigeon("T", B("NL", "22", "2200"));
        const int pd = pair("Dam parents", B("NL", "18", "30"), B("NL", "18", "31"));
        const int p30 = pair("Dam 22 father's parents", B("NL", "16", "40"), B("NL", "16", "41"));
        QVERIFY(test::SetPointers(db, t, {{11, pair("T parents", B("NL", "19", "5"), dam)}, {22, pd}, {33, p30}}));

        const int youngster = test::NextKey(db, "Duiven", "IDDuif");
        const auto p = DerivePedigree(db, sire, dam, {youngster, B("BE", "24", "1")});
        QVERIFY2(p, qPrintable(db.lastError()));
        QCOMPARE((*p)[0], FindPair(db, sire, dam));
        const PedigreePointers expected = {(*p)[0], ps, pd, p10, p11, p30, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QCOMPARE(*p, expected);

        // A sire nobody knows: his side stays empty, the dam's side is still searched.
        const auto unknown = DerivePedigree(db, B("BE", "20", "7777"), dam, {youngster, B("BE", "24", "1")});
        QVERIFY(unknown);
        const PedigreePointers onlyDam = {(*unknown)[0], 0, pd, 0, 0, p30, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QCOMPARE(*unknown, onlyDam);

        // A couple holding the youngster's own badge is refused, and nothing is added.
        const int pairs = test::Count(db, "Afstamming");
        QVERIFY(!DerivePedigree(db, B("BE", "24", "1"), B("BE", "20", "8888"), {youngster, B("BE", "24", "1")}));
        QCOMPARE(test::Count(db, "Afstamming"), pairs);
    }

    void storeMovesOnlyTheChangedPointer()
    {
        const int a = pigeon("A", B("BE", "23", "7001"));
        const int b = pigeon("B", B("BE", "23", "7002"));
        const int parents = pair("A and B parents", B("BE", "21", "1"), B("BE", "21", "2"));
        const int grand = pair("A and B 22", B("BE", "19", "3"), B("BE", "19", "4"));
        QVERIFY(test::SetPointers(db, a, {{11, parents}, {22, grand}}));
        QVERIFY(test::SetPointers(db, b, {{11, parents}, {22, grand}}));
        auto stored = ReadPedigree(db, a);
        QVERIFY(stored);
        QCOMPARE(stored->ancestors[1].ring, QString("2"));
        QCOMPARE(stored->ancestors[5].ring, QString("4"));

        // The mother's year corrected in A's pedigree.
        PedigreeSlotBadges ancestors = stored->ancestors;
        ancestors[1].jaar = "20";
        std::array<bool, kSlotCount> changed{};
        changed[1] = true;
        QCOMPARE(StorePedigree(db, a, ancestors, changed), StoreResult::Stored);
        const int moved = test::Pointer(db, a, 11);
        QVERIFY(moved != parents);
        QCOMPARE(moved, FindPair(db, B("BE", "21", "1"), B("BE", "20", "2")));
        QCOMPARE(test::Pointer(db, a, 22), grand);    // unchanged slots keep their pointer
        QCOMPARE(test::Pointer(db, b, 11), parents);  // the sister keeps the old pair
        QVERIFY(LoadPair(db, parents));               // which stays in the table

        // The same couple for the sister finds the new pair.
        changed.fill(false);
        changed[1] = true;
        QCOMPARE(StorePedigree(db, b, ancestors, changed), StoreResult::Stored);
        QCOMPARE(test::Pointer(db, b, 11), moved);

        // Both parents cleared: no parents pair, the pair itself stays.
        ancestors[0] = Badge();
        ancestors[1] = Badge();
        changed[0] = true;
        QCOMPARE(StorePedigree(db, a, ancestors, changed), StoreResult::Stored);
        QCOMPARE(test::Pointer(db, a, 11), 0);
        QVERIFY(LoadPair(db, moved));
    }

    void storeRefusals()
    {
        const int c = pigeon("C", B("BE", "23", "7101"));
        PedigreeSlotBadges ancestors;
        ancestors[0] = B("BE", "21", "1");
        ancestors[4] = B("BE", "23", "7101");  // the pigeon itself as its mother's father
        std::array<bool, kSlotCount> changed{};
        changed[0] = changed[4] = true;
        const int pairs = test::Count(db, "Afstamming");
        int offending = -1;
        QCOMPARE(StorePedigree(db, c, ancestors, changed, &offending), StoreResult::OwnAncestor);
        QCOMPARE(offending, 4);
        QCOMPARE(test::Count(db, "Afstamming"), pairs);
        QCOMPARE(test::Pointer(db, c, 11), 0);

        QCOMPARE(StorePedigree(db, 999999, ancestors, changed), StoreResult::NoPigeon);

        // A refused update takes the pairs added for it back with it.
        ancestors[4] = B("BE", "21", "5");
        QVERIFY(
            test::RefuseWrites(db, "refuseParents", "Duiven", "UPDATE OF IDOuders", "1 = 1", "refused for the test"));
        QCOMPARE(StorePedigree(db, c, ancestors, changed), StoreResult::Failed);
        QVERIFY(db.lastError().contains("refused for the test"));
        QCOMPARE(test::Count(db, "Afstamming"), pairs);
        QVERIFY(test::AllowWrites(db, "refuseParents", "Duiven"));
    }

    void nullPointersReadAsNone()
    {
        const int n = pigeon("N", B("BE", "23", "7201"));
        QVERIFY(db.exec("UPDATE Duiven SET IDOuders = NULL, IDGraad48 = NULL WHERE IDDuif = :id", {{":id", n}}));
        const auto p = ReadPedigree(db, n);
        QVERIFY(p);
        QCOMPARE(p->pointers[0], 0);
        QVERIFY(IsBlank(p->ancestors[0]) && IsBlank(p->ancestors[29]));
        QVERIFY(!ReadPedigree(db, 999999));
    }

    void oneTextPerBadge()
    {
        const Badge a = B("BE", "17", "4242");
        AncestorTextLines lines;
        lines[0] = "  1e Nat. Bourges  ";
        lines[1] = "     ";
        const qint32 first = StoreAncestorText(db, a, lines);
        QVERIFY(first > 0);
        lines[1] = "Vader van KLEINE DIRK";
        QCOMPARE(StoreAncestorText(db, B(" BE", "17", "4242 "), lines), first);
        QCOMPARE(db.scalar("SELECT count(*) FROM Stamtekst WHERE RingCode = '4242'").toInt(), 1);
        const auto text = LoadAncestorText(db, a);
        QVERIFY(text);
        QCOMPARE(text->lines[0], QString("1e Nat. Bourges"));
        QCOMPARE(text->lines[1], QString("Vader van KLEINE DIRK"));
        QCOMPARE(text->lines[7], QString(""));
        // Another year is another bird with its own text.
        QVERIFY(!LoadAncestorText(db, B("BE", "18", "4242")));
        QVERIFY(StoreAncestorText(db, B("BE", "18", "4242"), {}) > first);
        QCOMPARE(db.scalar("SELECT count(*) FROM Stamtekst WHERE RingCode = '4242'").toInt(), 2);
        QCOMPARE(StoreAncestorText(db, B("BE", "18", " "), lines), 0);
    }

    // The pointer columns and both sides of the pairs are indexed, also in a file made before
    // the indexes existed.
    void indexesAfterAnUpgrade()
    {
        Database old("old");
        const QString path = test::TempPath("layout1.db");
        QVERIFY(old.open(path, OpenMode::CreateIfMissing));
        QVERIFY2(CreateSchema(old, 0, {SchemaSteps().first()}), qPrintable(old.lastError()));
        QVERIFY2(UpgradeSchema(old, 0), qPrintable(old.lastError()));
        QCOMPARE(old.userVersion(), CurrentSchemaVersion());
        QStringList missing;
        for (int i = 0; i < kPairCount; ++i) {
            const QString column = PointerColumn(i);
            if (!old.first("SELECT 1 FROM pragma_index_list('Duiven') l, pragma_index_info(l.name) c WHERE c.seqno = 0 "
                           "AND lower(c.name) = lower(:c)",
                           {{":c", column}}))
                missing << column;
        }
        for (const char* column : {"LandDuiver", "LandDuivin"})
            if (!old.first("SELECT 1 FROM pragma_index_list('Afstamming') l, pragma_index_info(l.name) c WHERE "
                           "c.seqno = 0 AND c.name = :c",
                           {{":c", column}}))
                missing << column;
        if (!old.first("SELECT 1 FROM pragma_index_list('Stamtekst')")) missing << "Stamtekst";
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        old.close();
    }
};

Q_DECLARE_METATYPE(avola::Badge)

AVOLA_TEST_MAIN(TestAncestryStore)
#include "tst_ancestrystore.moc"

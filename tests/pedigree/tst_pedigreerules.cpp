// The pedigree's rules without a database: the slot <-> pair <-> pointer numbering, the build
// run's order and its skips, the Enter search, what a blank or changed ancestor does to those
// above it, the text rules and the colour fields.
#include "TestMain.h"
#include "pedigree/core/AncestorTexts.h"
#include "pedigree/core/AncestryModel.h"
#include "pedigree/core/PedigreeColours.h"
#include "pedigree/core/PedigreeSlots.h"

using namespace avola;

// Lets Badge be a QTest data column, as sheetBadgeText_data uses.
Q_DECLARE_METATYPE(avola::Badge)

namespace {

// Arguments run ring, year, country, the reverse of the Badge fields; year 20 and BE are the
// defaults.
Badge badge(const QString& ring, const QString& jaar = "20", const QString& land = "BE")
{
    return {land, jaar, ring};
}

// Every slot filled with a badge of its own ("S<slot>").
PedigreeSlotBadges fullPedigree()
{
    // Ring S<slot> tells which slot a badge came from, and RecordingSearch keys its answers on
    // that ring.
    PedigreeSlotBadges b;
    for (int s = 0; s < kSlotCount; ++s) b[size_t(s)] = badge(QString("S%1").arg(s));
    return b;
}

// A search that records what it was asked and answers from a table of rings.
struct RecordingSearch {
    // Each search appends the ring with /M or /F for the sex asked, in call order.
    QStringList asked;
    // Rings with an answer; any other ring finds nothing.
    QMap<QString, AncestorPair> known;
    ParentsSearch function()
    {
        // The search captures this, so the RecordingSearch must outlive every use of the returned
        // function.
        return [this](const Badge& a, bool male) -> std::optional<AncestorPair> {
            asked << a.ring + (male ? "/M" : "/F");
            if (known.contains(a.ring)) return known.value(a.ring);
            return std::nullopt;
        };
    }
};

}  // namespace

class TestPedigreeRules : public QObject {
    Q_OBJECT
private slots:
    // Row slot 23, worked: it is the dam (odd slot) of pair index 11, code 45, column IDGraad45,
    // in generation 4, so it has no parent pair (-1), and its child is slot 10, whose parents are
    // slots 2*10+2 and 2*10+3.
    void slotInfo_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("pairIndex");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<int>("parentPair");
        QTest::addColumn<int>("child");
        QTest::newRow("father") << 0 << 1 << 0 << "11_1"
                                << "IDOuders" << 1 << -1;
        QTest::newRow("mother") << 1 << 1 << 0 << "11_2"
                                << "IDOuders" << 2 << -1;
        QTest::newRow("father's mother") << 3 << 2 << 1 << "21_2"
                                         << "IDGraad21" << 4 << 0;
        QTest::newRow("mother's father") << 4 << 2 << 2 << "22_1"
                                         << "IDGraad22" << 5 << 1;
        QTest::newRow("first great-grandparent") << 6 << 3 << 3 << "31_1"
                                                 << "IDGraad31" << 7 << 2;
        QTest::newRow("last great-grandparent") << 13 << 3 << 6 << "34_2"
                                                << "IDGraad34" << 14 << 5;
        QTest::newRow("first of generation 4") << 14 << 4 << 7 << "41_1"
                                               << "IDGraad41" << -1 << 6;
        QTest::newRow("slot 23") << 23 << 4 << 11 << "45_2"
                                 << "IDGraad45" << -1 << 10;
        QTest::newRow("last slot") << 29 << 4 << 14 << "48_2"
                                   << "IDGraad48" << -1 << 13;
    }
    void slotInfo()
    {
        QFETCH(int, slot);
        const SlotPosition p = SlotInfo(slot);
        QTEST(p.generation, "generation");
        QTEST(p.pairIndex, "pairIndex");
        QTEST(p.positionCode, "position");
        QTEST(p.pointerColumn, "pointer");
        QTEST(p.parentPairIndex, "parentPair");
        QTEST(p.childSlot, "child");
        // Even slots are sires, odd slots dams.
        QCOMPARE(p.isMale(), slot % 2 == 0);
    }

    // The rule of the positions holds everywhere: the parents of member k of pair gp form pair
    // (g+1)(2p-2+k), and the parents of slot s are slots 2s+2 and 2s+3.
    void parentsRuleHoldsForEverySlot()
    {
        // Only slots 0 to 13 have parents; generation 4 starts at slot 14. Worked for slot 4
        // (22_1): g = 2, place = 2, member 1, so its parents form pair 30 + 2*2 - 2 + 1 = 33, pair
        // index 5.
        for (int s = 0; s < 14; ++s) {
            const SlotPosition p = SlotInfo(s);
            const int g = p.pairCode / 10, place = p.pairCode % 10;
            QCOMPARE(PairCode(p.parentPairIndex), (g + 1) * 10 + 2 * place - 2 + p.member);
            QCOMPARE(SlotInfo(FatherSlot(s)).childSlot, s);
            QCOMPARE(SlotInfo(MotherSlot(s)).childSlot, s);
            QCOMPARE(SlotInfo(FatherSlot(s)).pairIndex, p.parentPairIndex);
        }
        // Past generation 3 there is no father slot.
        QCOMPARE(FatherSlot(14), -1);
        QStringList columns;
        // Pointer columns by pair index: generation 1, then each further generation's pairs from
        // left to right.
        for (int i = 0; i < kPairCount; ++i) columns << PointerColumn(i);
        QCOMPARE(columns.join(','), QString("IDOuders,IDGraad21,IDGraad22,IDGraad31,IDGraad32,IDGraad33,IDGraad34,"
                                            "IDGraad41,IDGraad42,IDGraad43,IDGraad44,IDGraad45,IDGraad46,IDGraad47,"
                                            "IDGraad48"));
    }

    void buildCascadeOrder()
    {
        // Depth first with the sire's side first, generations 1 to 3 only: father 0, his father 2
        // and that bird's parents 6 and 7, then 3 with 8 and 9, then the mother 1 the same way.
        QCOMPARE(BuildOrder(), QVector<int>({0, 2, 6, 7, 3, 8, 9, 1, 4, 10, 11, 5, 12, 13}));
        PedigreeSlots ancestors;
        ancestors.load(fullPedigree());
        RecordingSearch search;
        // With every slot filled and nothing found, every slot in the order is searched;
        // asked.at(4) is slot 3, the fifth in the order, asked as a dam.
        QCOMPARE(BuildRun(ancestors, search.function()), BuildOrder());
        QCOMPARE(search.asked.first(), QString("S0/M"));
        QCOMPARE(search.asked.at(4), QString("S3/F"));
    }

    // A slot blank at its turn skips its own ancestors; parents found are searched in turn.
    void buildSkipsBelowABlankSlotAndSearchesWhatItFound()
    {
        PedigreeSlotBadges b = fullPedigree();
        b[2] = Badge();  // the father's father is unknown
        b[1] = Badge();  // and the mother
        PedigreeSlots ancestors;
        ancestors.load(b);
        RecordingSearch search;
        // The father's mother turns out to have recorded parents, which are new birds.
        search.known.insert("S3", {9, badge("NEWSIRE"), badge("NEWDAM")});
        // Slot 0 is searched, blank slot 2 skips 6 and 7, slot 3 finds its parents, the new 8 and
        // 9 are searched in their turn, and the blank mother skips her whole side: 0, 3, 8, 9.
        const QVector<int> searched = BuildRun(ancestors, search.function());
        QCOMPARE(searched, QVector<int>({0, 3, 8, 9}));
        // The new rings differ from S8 and S9, so both are changed and the old birds' parents are
        // dropped.
        QCOMPARE(ancestors.badge(8).ring, QString("NEWSIRE"));
        QCOMPARE(ancestors.badge(9).ring, QString("NEWDAM"));
        QVERIFY(ancestors.changed(8) && ancestors.changed(9));
        // The old birds' ancestors in 18-21 went with them; the cascade emptied what stood above
        // the blank father's father and the blank mother.
        for (int s : {18, 19, 20, 21, 6, 7, 14, 17, 4, 5, 10, 29})
            QVERIFY2(ancestors.isBlank(s), qPrintable(QString::number(s)));
        // Slots searched without a result keep their badge and are not marked changed.
        QCOMPARE(ancestors.badge(3).ring, QString("S3"));
        QVERIFY(!ancestors.changed(0) && !ancestors.changed(3));
    }

    void buildOverwritesFoundParentsAndLeavesTheRest()
    {
        PedigreeSlots ancestors;
        ancestors.load(fullPedigree());
        RecordingSearch search;
        // The father found equals slot 2, so it is not changed; the mother differs only in year,
        // so she is changed but keeps her ancestors, slot 8 among them.
        search.known.insert("S0", {5, badge("S2"), badge("S3", "19")});  // same father, mother's year differs
        search.known.insert("S1", {6, badge(""), badge("S5")});          // only the dam known
        BuildRun(ancestors, search.function());
        QVERIFY(!ancestors.changed(2));
        QVERIFY(ancestors.changed(3));
        QCOMPARE(ancestors.badge(3).jaar, QString("19"));
        QVERIFY(!ancestors.isBlank(8));  // a year corrected: the same bird keeps its parents
        QVERIFY(ancestors.isBlank(4));   // a blank side makes a blank slot, and takes what was above it
        QVERIFY(ancestors.isBlank(10) && ancestors.isBlank(22));
        // The found dam fills slot 5 even though the sire came back blank.
        QCOMPARE(ancestors.badge(5).ring, QString("S5"));
    }

    void enterSearch_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QList<int>>("blank");
        QTest::addColumn<bool>("searches");
        // A search happens only for a slot of generations 1 to 3 that holds a badge and has at
        // least one blank parent.
        QTest::newRow("parents both filled") << 0 << QList<int>() << false;
        QTest::newRow("one parent blank") << 0 << QList<int>({3}) << true;
        QTest::newRow("generation 3 with blank parents") << 13 << QList<int>({28, 29}) << true;
        QTest::newRow("generation 4 has no parents here") << 20 << QList<int>() << false;
        QTest::newRow("a blank slot is nobody") << 5 << QList<int>({5, 12, 13}) << false;
    }
    void enterSearch()
    {
        QFETCH(int, slot);
        QFETCH(QList<int>, blank);
        QFETCH(bool, searches);
        PedigreeSlotBadges b = fullPedigree();
        for (int s : blank) b[size_t(s)] = Badge();
        PedigreeSlots ancestors;
        ancestors.load(b);
        RecordingSearch search;
        // Only the tested slot's ring is known, so a search, when it happens, puts P1 into its
        // father slot.
        search.known.insert(QString("S%1").arg(slot), {3, badge("P1"), badge("P2")});
        QCOMPARE(SearchParentsOnEnter(ancestors, slot, search.function()), searches);
        QCOMPARE(search.asked.size(), searches ? 1 : 0);
        if (searches) QCOMPARE(ancestors.badge(FatherSlot(slot)).ring, QString("P1"));
    }

    void nothingFoundLeavesTheParents()
    {
        PedigreeSlotBadges b = fullPedigree();
        b[3] = Badge();
        PedigreeSlots ancestors;
        ancestors.load(b);
        RecordingSearch search;
        // The search is made, slot 3 being blank, and returns true though nothing is found; slot 2
        // keeps S2 and nothing is marked changed.
        QVERIFY(SearchParentsOnEnter(ancestors, 0, search.function()));
        QCOMPARE(ancestors.badge(2).ring, QString("S2"));
        QVERIFY(!ancestors.anyChanged());
    }

    // A new badge number is another bird: its ancestors are emptied so Enter can search them;
    // a corrected year or country is the same bird.
    void changedBadgeClearsTheAncestorsAbove()
    {
        PedigreeSlots ancestors;
        ancestors.load(fullPedigree());
        // set returns true on a change; a new ring on the mother empties her whole side, checked
        // here on 4, 5, 10 to 13, 22 and 29, and marks it changed, while the father's side stays.
        QVERIFY(ancestors.set(1, badge("OTHER")));
        for (int s : {4, 5, 10, 11, 12, 13, 22, 29}) QVERIFY2(ancestors.isBlank(s), qPrintable(QString::number(s)));
        QVERIFY(!ancestors.isBlank(0) && !ancestors.isBlank(2) && !ancestors.isBlank(21));
        QVERIFY(ancestors.changed(1) && ancestors.changed(29) && !ancestors.changed(0));

        ancestors.load(fullPedigree());
        // Same ring, new year: the same bird, so slot 12 above it keeps its badge and stays
        // unchanged.
        QVERIFY(ancestors.set(5, badge("S5", "21")));
        QVERIFY(ancestors.changed(5));
        QVERIFY(!ancestors.isBlank(12) && !ancestors.changed(12));
        QVERIFY(!ancestors.set(5, badge(" S5 ", "21")));  // spaces around are no change
    }

    void cascadeEnablesAndEmpties()
    {
        PedigreeSlots ancestors;
        ancestors.load(fullPedigree());
        // A full tree enables every slot.
        for (int s = 0; s < kSlotCount; ++s) QVERIFY(ancestors.enabled(s));
        PedigreeSlotBadges b = fullPedigree();
        b[1] = badge("   ", "20", "BE");  // only spaces: blank, whatever the country and year
        ancestors.load(b);
        QVERIFY(ancestors.isBlank(1));
        // Her parents' slots lock as soon as she is blank.
        QVERIFY(!ancestors.enabled(4) && !ancestors.enabled(5));
        QVERIFY(ancestors.enabled(1) && ancestors.enabled(10));  // slot 4 still holds a badge until the cascade
        // cascade empties each slot above a blank one, down the tree: here the mother's whole
        // side, 4, 5, 10 to 13 and 22 to 29, and locks those slots.
        ancestors.cascade();
        QList<int> emptied;
        for (int s = 0; s < kSlotCount; ++s)
            if (ancestors.isBlank(s)) emptied << s;
        QCOMPARE(emptied, QList<int>({1, 4, 5, 10, 11, 12, 13, 22, 23, 24, 25, 26, 27, 28, 29}));
        for (int s : {4, 10, 22}) QVERIFY(!ancestors.enabled(s));
        // The blank mother herself stays open for typing.
        QVERIFY(ancestors.enabled(0) && ancestors.enabled(1));
    }

    void clearMarksEverythingChanged()
    {
        PedigreeSlots ancestors;
        ancestors.load(fullPedigree());
        // clearAll blanks every slot and marks it changed, so a later save writes the empty tree;
        // no slot holds S3 afterwards.
        ancestors.clearAll();
        for (int s = 0; s < kSlotCount; ++s) QVERIFY(ancestors.changed(s) && ancestors.isBlank(s));
        QCOMPARE(ancestors.slotOf(badge("S3")), -1);
    }

    void sheetBadgeText_data()
    {
        QTest::addColumn<Badge>("badge");
        QTest::addColumn<QString>("printed");
        // The printed form trims each part, joins country and year, and puts one space before the
        // ring; without a country it starts with the year, and a blank ring gives a single space
        // whatever the rest.
        QTest::newRow("Belgian") << badge("1234567", "05") << "BE05 1234567";
        QTest::newRow("spaces around the parts") << Badge{" NL", "19 ", " 1650123 "} << "NL19 1650123";
        QTest::newRow("no country") << Badge{"", "19", "77"} << "19 77";
        QTest::newRow("blank") << Badge{"BE", "05", "  "} << " ";
    }
    void sheetBadgeText()
    {
        QFETCH(Badge, badge);
        QTEST(SheetBadgeText(badge), "printed");
    }

    void storedLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Stored lines are trimmed at both ends and cut to 28 characters; a null string comes back
        // as an empty, non-null one.
        QTest::newRow("spaces around") << "  1e Nat. Bourges  "
                                       << "1e Nat. Bourges";
        QTest::newRow("only spaces") << "     "
                                     << "";
        QTest::newRow("inner spaces stay") << "A  B"
                                           << "A  B";
        QTest::newRow("longer than 28") << "123456789012345678901234567890"
                                        << "1234567890123456789012345678";
        QTest::newRow("null") << QString() << "";
    }
    void storedLine()
    {
        QFETCH(QString, typed);
        const QString stored = StoredLine(typed);
        QTEST(stored, "stored");
        QVERIFY(!stored.isNull());
    }

    void bottomText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // Only blank text stores empty; otherwise leading spaces stay and every line break, a
        // newline or a lone CR, becomes CR LF.
        QTest::newRow("only spaces") << "   \n  "
                                     << "";
        QTest::newRow("leading spaces kept") << "  Bred by the centre"
                                             << "  Bred by the centre";
        QTest::newRow("line breaks for the sheet") << "Line one\nLine two"
                                                   << "Line one\r\nLine two";
        QTest::newRow("already stored breaks") << "A\r\nB\rC"
                                               << "A\r\nB\r\nC";
    }
    void bottomText()
    {
        QFETCH(QString, typed);
        QTEST(BottomTextResult(typed), "result");
        // Round trip: the editable form of the stored result equals that of the typed text, with
        // blank-only text counting as empty.
        QCOMPARE(EditableBottomText(BottomTextResult(typed)),
                 EditableBottomText(typed.trimmed().isEmpty() ? "" : typed));
    }

    void hoverText()
    {
        AncestorText t;
        t.lines = {"Line 1", "", "Line 3", "", "", "", "", "Line 8"};
        // Empty lines are left out and each kept line ends with a newline.
        QCOMPARE(HoverText(t), QString("Line 1\nLine 3\nLine 8\n"));
        AncestorText empty;
        // A text with no lines, or no text at all, has nothing to show, and the hover text of none
        // is empty.
        QVERIFY(!HasVisibleText(empty));
        QVERIFY(!HasVisibleText(std::nullopt));
        QCOMPARE(HoverText(std::nullopt), QString());
    }

    void colourFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("number");
        // The text is read as a decimal after trimming and kept to 24 bits: 99999999 & 0xFFFFFF is
        // 16113919. Letters or an empty field read 0 and do not count as a number.
        QTest::newRow("decimal") << "16711680" << 16711680 << true;
        QTest::newRow("letters only") << "RED" << 0 << false;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("spaces around") << " 255 " << 255 << true;
        QTest::newRow("more than 24 bits") << "99999999" << (99999999 & 0xFFFFFF) << true;
    }
    void colourFields()
    {
        QFETCH(QString, text);
        QTEST(int(ColourFieldValue(text)), "value");
        QTEST(IsColourNumber(text), "number");
    }

    void coloursOfARecordWithoutColoursAreTheDefaults()
    {
        ConfigRecord config;
        // A record with no colours set gives the default colours.
        QCOMPARE(EffectivePedigreeColours(config), DefaultPedigreeColours());
        // Once a colour is set the stored values are used as they stand, so the untouched MaleLine
        // reads its stored 0.
        config.PedigreeColours[MaleFill] = BgrOf(Qt::yellow);
        const PedigreeColourValues stored = EffectivePedigreeColours(config);
        QCOMPARE(stored[MaleFill], BgrOf(Qt::yellow));
        QCOMPARE(stored[MaleLine], 0);  // black, as chosen
        // BgrOf puts red in the low byte and blue in the high one: red 0x12, green 0x34, blue 0x56
        // give 0x563412.
        QCOMPARE(BgrOf(QColor(0x12, 0x34, 0x56)), 0x563412);
    }
};

AVOLA_TEST_MAIN(TestPedigreeRules)
#include "tst_pedigreerules.moc"

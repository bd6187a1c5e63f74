// The breeding rules without a database: the box panel's checks in their order, the keys open
// for an open or closed box, the youngster's checks, and the register's badge checks a youngster
// passes before it becomes a pigeon.
#include "TestMain.h"
#include "breeding/core/BreedingRules.h"

using namespace avola;

namespace {

// A date set that CheckBox accepts: coupled 01/03, first egg 10/03, second egg 12/03 and first
// hatching 28/03 of 2025. Every other field stays empty, and the "all well" row shows that empty
// fields pass. Each data row then overwrites at most one field with its own text.
BoxDateTexts validDates()
{
    BoxDateTexts d;
    d[Coupled] = "01/03/2025";
    d[FirstEgg1] = "10/03/2025";
    d[SecondEgg1] = "12/03/2025";
    d[Hatched1] = "28/03/2025";
    return d;
}

}  // namespace

// Data-driven Qt tests: each slot ending in _data adds named rows, and the slot of the same name
// without the suffix runs once per row, reading the columns with QFETCH.
class TestBreedingRules : public QObject {
    Q_OBJECT
private slots:
    // In the date column, -2 starts from an entirely empty set instead of validDates(). The
    // message column is the expected message number, 0 when nothing is refused, and field is the
    // date field that gets the focus, -1 when no date is blamed.
    void boxChecks_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("date");  // the field given the text below; -1 none
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("field");
        QTest::newRow("all well") << "Box A-01" << -1 << "" << 0 << -1;
        QTest::newRow("every date empty") << "Box A-01" << -2 << "" << 0 << -1;
        QTest::newRow("empty end date") << "Box A-01" << int(BreedingEnd) << "" << 0 << -1;
        QTest::newRow("end date with blanks") << "Box A-01" << int(BreedingEnd) << "   " << 0 << -1;
        // Blanks around a description do not count, so "   " fails like "". In the "description
        // before dates" row, an empty description and 31/02 in Hatched3 together give 2088 with no
        // field, so the description is checked first.
        QTest::newRow("no description") << "" << -1 << "" << 2088 << -1;
        QTest::newRow("only spaces") << "   " << -1 << "" << 2088 << -1;
        QTest::newRow("description before dates") << "" << int(Hatched3) << "31/02/2025" << 2088 << -1;
        // Dashes are accepted as separators, but a two-digit year is refused, with the focus on
        // that field.
        QTest::newRow("dash separators") << "Box A-01" << int(FirstEgg2) << "03-04-2025" << 0 << -1;
        QTest::newRow("two-digit year") << "Box A-01" << int(FirstEgg2) << "03/04/25" << 2089 << int(FirstEgg2);
        QTest::newRow("letters") << "Box A-01" << int(BreedingEnd) << "soon" << 2089 << int(BreedingEnd);
        // The 31st of February in each field is refused, with the focus on that field.
        for (int d = 0; d < kBoxDateCount; ++d)
            QTest::newRow(qPrintable("31/02 in " + BoxDateColumn(d)))
                << "Box A-01" << d << "31/02/2025" << 2089 << d;
    }
    void boxChecks()
    {
        QFETCH(QString, description);
        QFETCH(int, date);
        QFETCH(QString, text);
        QFETCH(int, message);
        QFETCH(int, field);
        // A date of -2 gives a default BoxDateTexts, and every field in it is empty. Any other
        // value gives the valid set.
        BoxDateTexts dates = date == -2 ? BoxDateTexts{} : validDates();
        // Only a non-negative index overwrites a field, so -1 and -2 leave the set as it was
        // built.
        if (date >= 0) dates[size_t(date)] = text;
        const BoxCheck c = CheckBox(description, dates);
        QCOMPARE(c.message, message);
        QCOMPARE(c.dateField, field);
        // A message number of 0 must come with an empty text, and any nonzero number must produce
        // a text.
        QCOMPARE(c.text().isEmpty(), message == 0);
    }

    // The first failing date in the order coupled, end, first eggs, second eggs, hatchings.
    void datesInTheirOrder()
    {
        // Three fields are broken here: Hatched1, SecondEgg3 and FirstEgg3. FirstEgg3 is expected
        // because all first eggs are checked before any second eggs and any hatchings, so the
        // round number does not decide the order.
        BoxDateTexts dates = validDates();
        dates[Hatched1] = "30/02/2025";
        dates[SecondEgg3] = "xx";
        dates[FirstEgg3] = "32/01/2025";
        QCOMPARE(CheckBox("Box", dates).dateField, int(FirstEgg3));
        // RoundDate(round, kind) picks a field by round 1 to 3 and by kind: 0 is the first egg, 1
        // the second egg and 2 the hatching. For example, (3, 1) gives SecondEgg3.
        QCOMPARE(RoundDate(2, 0), int(FirstEgg2));
        QCOMPARE(RoundDate(3, 1), int(SecondEgg3));
        QCOMPARE(RoundDate(1, 2), int(Hatched1));
        // BoxDateColumn gives the database column behind a date field, here the column for the end
        // of breeding.
        QCOMPARE(BoxDateColumn(BreedingEnd), QString("KWeekEinde"));
    }

    void buttons_data()
    {
        QTest::addColumn<bool>("hasBox");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("young");
        QTest::addColumn<QString>("enabled");  // the keys of the open buttons
        // The enabled column lists the keys in F2..F11 order, separated by single spaces. F6 (new
        // box) is on in every case. F3, F4 and F11 need youngsters. Closing a box keeps F6 and F8,
        // plus F11 when it has youngsters.
        QTest::newRow("no box at all") << false << false << false << "F6";
        QTest::newRow("open, no youngsters") << true << true << false << "F2 F6 F7 F8 F9";
        QTest::newRow("open with youngsters") << true << true << true << "F2 F3 F4 F6 F7 F8 F9 F11";
        QTest::newRow("closed, no youngsters") << true << false << false << "F6 F8";
        QTest::newRow("closed with youngsters") << true << false << true << "F6 F8 F11";
    }
    void buttons()
    {
        QFETCH(bool, hasBox);
        QFETCH(bool, open);
        QFETCH(bool, young);
        QFETCH(QString, enabled);
        const BoxButtons b = ButtonsFor(hasBox, open, young);
        QStringList keys;
        // The pairs are listed in key order, so the joined string can be compared directly with
        // the expected text.
        const std::pair<bool, const char*> all[] = {{b.addPigeon, "F2"},    {b.editPigeon, "F3"},
                                                    {b.removePigeon, "F4"}, {b.newBox, "F6"},
                                                    {b.modifyBox, "F7"},    {b.removeBox, "F8"},
                                                    {b.closeBox, "F9"},     {b.makePedigree, "F11"}};
        for (const auto& [on, key] : all)
            if (on) keys << key;
        QCOMPARE(keys.join(' '), enabled);
    }

    void coupleBadge()
    {
        // The badge is written as land, a space, the year, a dash and the ring. With all three
        // parts empty, only " -" remains.
        QCOMPARE(CoupleBadgeText({"BE", "23", "6012345"}), QString("BE 23-6012345"));
        QCOMPARE(CoupleBadgeText({"", "", ""}), QString(" -"));
    }

    void youngsterChecks_data()
    {
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("jaar");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("born");
        QTest::addColumn<QString>("round");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("field");
        // The YoungsterField values are turned into ints so that they can sit in int data columns.
        const int number = int(YoungsterField::BadgeNumber), year = int(YoungsterField::Year),
                  date = int(YoungsterField::DateOfBirth), round = int(YoungsterField::Round);
        QTest::newRow("all well") << "BE" << "25" << "8000001" << "14/04/2025" << "1" << 0 << 0;
        // A missing date of birth or country is accepted. In "number first", the bad year, the
        // impossible date and round 0 are all hidden behind the empty number, so the number is
        // checked before them.
        QTest::newRow("no date of birth") << "BE" << "25" << "8000001" << "" << "2" << 0 << 0;
        QTest::newRow("no country") << "" << "25" << "8000001" << "" << "2" << 0 << 0;
        QTest::newRow("no number") << "BE" << "25" << "  " << "14/04/2025" << "1" << 2091 << number;
        QTest::newRow("number first") << "BE" << "2" << "" << "31/02/2025" << "0" << 2091 << number;
        // The year must be exactly two digits. Round 4 passes while 0 and empty fail, and rows
        // that pass expect 0 in both the message and the field column.
        QTest::newRow("one-digit year") << "BE" << "5" << "8000001" << "14/04/2025" << "1" << 2183 << year;
        QTest::newRow("no year") << "BE" << "" << "8000001" << "14/04/2025" << "1" << 2183 << year;
        QTest::newRow("letters for a year") << "BE" << "2A" << "8000001" << "14/04/2025" << "1" << 2183 << year;
        QTest::newRow("31 February") << "BE" << "25" << "8000001" << "31/02/2025" << "1" << 2092 << date;
        QTest::newRow("round 0") << "BE" << "25" << "8000001" << "14/04/2025" << "0" << 2093 << round;
        QTest::newRow("empty round") << "BE" << "25" << "8000001" << "14/04/2025" << "" << 2093 << round;
        QTest::newRow("round 4") << "BE" << "25" << "8000001" << "14/04/2025" << "4" << 0 << 0;
    }
    void youngsterChecks()
    {
        QFETCH(QString, land);
        QFETCH(QString, jaar);
        QFETCH(QString, ring);
        QFETCH(QString, born);
        QFETCH(QString, round);
        QFETCH(int, message);
        QFETCH(int, field);
        // The badge is passed in parts, while the date of birth and the round are passed as raw
        // texts.
        const YoungsterCheck c = CheckYoungster({land, jaar, ring}, born, round);
        QCOMPARE(c.message, message);
        QCOMPARE(int(c.field), field);
        QCOMPARE(c.text().isEmpty(), message == 0);
    }

    void registerBadge_data()
    {
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("jaar");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<int>("message");
        // Spaces around the parts are ignored and a one-letter country passes. A one- or
        // three-character year, or a year that is not in digits, gives 2183, and a three-letter
        // country gives 5436.
        QTest::newRow("well formed") << "BE" << "25" << "8000001" << 0;
        QTest::newRow("one-letter country") << "B" << "25" << "8000001" << 0;
        QTest::newRow("spaces around") << " NL " << " 25" << "8000001 " << 0;
        QTest::newRow("no number") << "BE" << "25" << " " << 2008;
        QTest::newRow("one-character year") << "BE" << "5" << "8000001" << 2183;
        QTest::newRow("three-character year") << "BE" << "025" << "8000001" << 2183;
        QTest::newRow("year not in digits") << "BE" << "A5" << "8000001" << 2183;
        QTest::newRow("three-letter country") << "BEL" << "25" << "8000001" << 5436;
    }
    void registerBadge()
    {
        QFETCH(QString, land);
        QFETCH(QString, jaar);
        QFETCH(QString, ring);
        QFETCH(int, message);
        const RegisterBadgeCheck c = CheckRegisterBadge({land, jaar, ring});
        QCOMPARE(c.message, message);
        QCOMPARE(c.text().isEmpty(), message == 0);
    }

    void storedSpelling()
    {
        // YoungsterBadge trims each part and upper-cases it, so " 80a1 " is stored as "80A1".
        const Badge b = YoungsterBadge({" be", "25 ", " 80a1 "});
        QCOMPARE(b.land, QString("BE"));
        QCOMPARE(b.jaar, QString("25"));
        QCOMPARE(b.ring, QString("80A1"));
        // RoundNumber ignores surrounding blanks and turns text that is not a number into 0. That
        // 0 is the round that CheckYoungster refuses.
        QCOMPARE(RoundNumber(" 3"), 3);
        QCOMPARE(RoundNumber("x"), 0);
    }
};

AVOLA_TEST_MAIN(TestBreedingRules)
#include "tst_breedingrules.moc"

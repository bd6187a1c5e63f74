// The register's rules and stores without a window: the checks a pigeon passes before it is
// stored and their order, the badge uniqueness that only a changed badge is checked for,
// Ringcompleet, deleting, the browse order without race-only pigeons, the latest condition,
// the quick find filter and the badge search orders.
#include "PigeonFixture.h"
#include "TestMain.h"
#include "app/core/Texts.h"
#include "data/core/Integrity.h"
#include "pigeons/core/PigeonSearch.h"
#include "pigeons/core/PigeonStore.h"

using namespace avola;

namespace {

QStringList badges(Database& db, const QVector<qint32>& keys)
{
    QStringList out;
    for (qint32 k : keys) {
        const auto p = LoadPigeon(db, k);
        out << (p ? p->LandCode + p->Jaar + "-" + p->RingCode : QString("?"));
    }
    return out;
}

}  // namespace

// Each test gets its own freshly created centre file with one housing and one client, made in
// init. The members keep that database and the keys of the housing and the client.
class TestPigeonStore : public QObject {
    Q_OBJECT
    Database db{"store"};
    // Counts the files made so far, so each test opens a new file (store1.db, store2.db, ...) and
    // sees no rows left by an earlier test.
    int fileNo = 0;
    int hok = 0;
    int client = 0;

private slots:
    // Closes the previous test's database before opening the next file. A failed open reports the
    // database's last error, and a housing or client key of zero or less stops the test.
    void init()
    {
        db.close();
        QVERIFY2(test::OpenNewCentre(db, QString("store%1.db").arg(++fileNo)), qPrintable(db.lastError()));
        hok = test::AddHousing(db, "A01", "LOFT", "1");
        client = test::AddClient(db, "Peeters", "Jan");
        QVERIFY(hok > 0 && client > 0);
    }
    // After each test the stored data must pass the integrity check with no complaint, an empty
    // list meaning none. The check is skipped when the database never opened.
    void cleanup()
    {
        if (db.isOpen()) QCOMPARE(CheckIntegrity(db), QStringList());
    }

    // Each row gives a year, a ring and a birth date, with the message number and field expected.
    // Message 0 with field None means every check passed. Rows with two bad fields show which one
    // is reported first.
    void fieldChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("jaar");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("born");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("field");
        const int number = int(PigeonField::BadgeNumber), year = int(PigeonField::Year),
                  birth = int(PigeonField::DateOfBirth), none = int(PigeonField::None);
        QTest::newRow("all fine") << "23"
                                  << "1234567"
                                  << "01/03/2023" << 0 << none;
        // An empty birth date is accepted; only a date that is given is checked.
        QTest::newRow("no date of birth") << "23"
                                          << "1234567"
                                          << "" << 0 << none;
        QTest::newRow("empty number") << "23"
                                      << ""
                                      << "" << 2008 << number;
        // Blanks alone count as an empty badge number.
        QTest::newRow("number of spaces") << "23"
                                          << "   "
                                          << "" << 2008 << number;
        // The ring is empty, the year too short and the date impossible, yet only the badge number
        // is reported, so it is checked before the year and the date.
        QTest::newRow("number before year") << "2"
                                            << ""
                                            << "31/02/2023" << 2008 << number;
        QTest::newRow("one-character year") << "2"
                                            << "1234567"
                                            << "" << 2183 << year;
        // A digit followed by a blank is refused with the same message as a one-character year.
        QTest::newRow("year of a digit and a space") << "2 "
                                                     << "1234567"
                                                     << "" << 2183 << year;
        QTest::newRow("empty year") << ""
                                    << "1234567"
                                    << "" << 2183 << year;
        // The year fails before the impossible date gets its turn.
        QTest::newRow("year before date") << "2"
                                          << "1234567"
                                          << "31/02/2023" << 2183 << year;
        // 31/02 is read as day 31 of month 2, which does not exist.
        QTest::newRow("impossible date") << "23"
                                         << "1234567"
                                         << "31/02/2023" << 2009 << birth;
        QTest::newRow("date of text") << "23"
                                      << "1234567"
                                      << "spring" << 2009 << birth;
    }
    // Runs each row through CheckPigeonFields alone and then through SavePigeon. The save must
    // report the same message and field, and write a row only when the check passed.
    void fieldChecksInTheirOrder()
    {
        QFETCH(QString, jaar);
        QFETCH(QString, ring);
        QFETCH(QString, born);
        QFETCH(int, message);
        QFETCH(int, field);
        // The badge is given as country, year and ring; the country is "BE" in every row.
        const PigeonCheck check = CheckPigeonFields({"BE", jaar, ring}, born);
        QCOMPARE(check.message, message);
        QCOMPARE(int(check.field), field);
        // The same order when storing: nothing is written after a failed check.
        Pigeon p;
        p.LandCode = "BE";
        p.Jaar = jaar;
        p.RingCode = ring;
        // Colour, sex, status and housing are filled in, so only the badge and the date can fail.
        p.IDKleur = p.IDGeslacht = p.IDStatus = 1;
        p.IDHok = hok;
        const SaveOutcome saved = SavePigeon(db, p, born, std::nullopt);
        QCOMPARE(saved.check.message, message);
        // stored is true exactly when the check gave message 0; the row count then shows that a
        // failed save writes nothing.
        QCOMPARE(saved.stored, message == 0);
        QCOMPARE(db.scalar("SELECT count(*) FROM Duiven").toInt(), message == 0 ? 1 : 0);
    }

    // Each check speaks in the user's language through its own message number.
    void checksSpeakTheUsersLanguage_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("field");
        QTest::newRow("badge number") << 2008 << int(PigeonField::BadgeNumber);
        QTest::newRow("year") << 2183 << int(PigeonField::Year);
        QTest::newRow("date of birth") << 2009 << int(PigeonField::DateOfBirth);
        QTest::newRow("badge in use") << 2158 << int(PigeonField::BadgeNumber);
    }
    // For languages 1 to 3 the check's text must be the catalog's entry for that language and
    // message, and must differ from the language-0 text held as english.
    void checksSpeakTheUsersLanguage()
    {
        QFETCH(int, message);
        QFETCH(int, field);
        const PigeonCheck check{message, PigeonField(field)};
        // Read with the catalog in language 0, the language every pass of the loop returns to.
        const QString english = check.text();
        for (int taal : {1, 2, 3}) {
            TextCatalog::instance().setLanguage(taal);
            const QString shown = check.text();
            // The language is set back to 0 before the compares, so a failing compare, which
            // returns from the test, does not leave the catalog in another language for later
            // tests.
            TextCatalog::instance().setLanguage(0);
            QCOMPARE(shown, TextCatalog::instance().lookup(taal, message));
            QVERIFY2(shown != english, qPrintable(shown));
        }
        // For the badge-in-use row, the check built by BadgeInUse must give the same text as the
        // one built by hand; for the other rows this compares english with itself.
        QCOMPARE(message == 2158 ? BadgeInUse().text() : english, english);
    }

    // A pigeon is added first, so the new pigeon's key is 2, and SavePigeon must write that key
    // back into p.
    void newPigeonIsNumberedAndItsBadgeComposed()
    {
        test::AddPigeon(db, {.ring = "100"});
        Pigeon p;
        p.LandCode = "B";
        p.Jaar = "02";
        p.RingCode = "1234567";
        p.Naam = "BLAUWE";
        p.IDKleur = 2;
        p.IDGeslacht = 2;
        p.IDStatus = 6;
        p.IDHok = hok;
        p.LaatsteWijziging = "2024-05-01";
        // The birth date is typed as day/month/year and stored as year-month-day: 05/04/2002
        // becomes 2002-04-05.
        const SaveOutcome saved = SavePigeon(db, p, "05/04/2002", std::nullopt);
        QVERIFY2(saved.stored, qPrintable(db.lastError()));
        QCOMPARE(p.IDDuif, 2);
        const auto row = db.first("SELECT * FROM Duiven WHERE IDDuif = 2");
        QVERIFY(row);
        // Ringcompleet joins country, year, a dash and number: "B", "02" and "1234567" give
        // "B02-1234567".
        QCOMPARE(row->text("Ringcompleet"), QString("B02-1234567"));
        QCOMPARE(row->text("Geboortedatum"), QString("2002-04-05"));
        QCOMPARE(row->text("Naam"), QString("BLAUWE"));
        QCOMPARE(row->integer("IDStatus"), 6);
        QCOMPARE(row->integer("IDHok"), hok);
        // No owner was set, so the stored owner key is 0, and the pigeon is stored as not
        // race-only.
        QCOMPARE(row->integer("IDEigenaar"), 0);
        QCOMPARE(row->integer("EnkelSpeler"), 0);
        QCOMPARE(row->text("LaatsteWijziging"), QString("2024-05-01"));
    }

    // The test stores ring 777 and a race-only ring 555 with the fixture's default country and
    // year. The refused rows show these to be BE and 23, so only a match on all three parts is
    // refused.
    void newPigeonWithABadgeInUseIsRefused_data()
    {
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("jaar");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same badge") << "BE"
                                    << "23"
                                    << "777" << true;
        QTest::newRow("same badge typed with spaces") << "BE"
                                                      << "23"
                                                      << " 777 " << true;
        // A race-only pigeon's badge still counts as in use, though such pigeons are left out of
        // browsing.
        QTest::newRow("race-only pigeon's badge") << "BE"
                                                  << "23"
                                                  << "555" << true;
        QTest::newRow("another year") << "BE"
                                      << "22"
                                      << "777" << false;
        QTest::newRow("another country") << "NL"
                                         << "23"
                                         << "777" << false;
    }
    // A refusal leaves only the two added pigeons; an accepted badge makes three.
    void newPigeonWithABadgeInUseIsRefused()
    {
        QFETCH(QString, land);
        QFETCH(QString, jaar);
        QFETCH(QString, ring);
        QFETCH(bool, refused);
        test::AddPigeon(db, {.ring = "777"});
        test::AddPigeon(db, {.ring = "555", .raceOnly = true});
        Pigeon p;
        p.LandCode = land;
        p.Jaar = jaar;
        p.RingCode = ring;
        p.IDKleur = p.IDGeslacht = p.IDStatus = 1;
        p.IDHok = hok;
        // No remembered badge is passed, which marks the pigeon as new, so its badge is checked
        // against the stored ones.
        const SaveOutcome saved = SavePigeon(db, p, "", std::nullopt);
        QCOMPARE(saved.check.message, refused ? 2158 : 0);
        QCOMPARE(int(saved.check.field), int(refused ? PigeonField::BadgeNumber : PigeonField::None));
        QCOMPARE(db.scalar("SELECT count(*) FROM Duiven").toInt(), refused ? 2 : 3);
    }

    // A badge typed again in another spelling is the same badge: no uniqueness check, and it
    // is stored in its one spelling.
    void unchangedBadgeInAnotherSpellingSkipsTheCheck()
    {
        const int first = test::AddPigeon(db, {.ring = "K900"});
        auto p = LoadPigeon(db, first);
        QVERIFY(p);
        // SavePigeon compares the edited badge with this remembered one and skips the uniqueness
        // check when they are the same badge.
        const Badge remembered = p->badge();
        p->LandCode = p->LandCode.toLower();
        p->RingCode = "k900 ";
        p->Naam = "NIEUWE NAAM";
        // The save must go through, although the badge differs from the stored one only in case
        // and a trailing blank.
        const SaveOutcome saved = SavePigeon(db, *p, "", remembered);
        QVERIFY2(saved.stored, qPrintable(QString::number(saved.check.message)));
        const auto back = LoadPigeon(db, first);
        QCOMPARE(back->Naam, QString("NIEUWE NAAM"));
        // The ring is stored upper-cased and trimmed: "k900 " comes back as "K900", and
        // Ringcompleet is rebuilt from the stored parts.
        QCOMPARE(back->RingCode, QString("K900"));
        QCOMPARE(back->Ringcompleet, back->LandCode + back->Jaar + "-K900");
    }

    // The same badge typed with a trailing blank, or pasted in lower case, is the badge in use.
    void badgeInAnySpellingIsTheBadgeInUse_data()
    {
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("ring");
        QTest::newRow("trailing blank") << "BE"
                                        << "K777 ";
        QTest::newRow("lower case") << "be"
                                    << "k777";
        QTest::newRow("both") << " be"
                              << "k777\t";
    }
    // Each spelling must be refused on save with the badge-in-use message and be found by
    // BadgeTaken, so both compare the parts after trimming and ignoring case. Only the first
    // pigeon stays stored.
    void badgeInAnySpellingIsTheBadgeInUse()
    {
        QFETCH(QString, land);
        QFETCH(QString, ring);
        test::AddPigeon(db, {.ring = "K777"});
        Pigeon p;
        p.LandCode = land;
        p.Jaar = "23";
        p.RingCode = ring;
        p.IDKleur = p.IDGeslacht = p.IDStatus = 1;
        p.IDHok = hok;
        QCOMPARE(SavePigeon(db, p, "", std::nullopt).check.message, 2158);
        QVERIFY(BadgeTaken(db, {land, "23", ring}));
        QCOMPARE(db.scalar("SELECT count(*) FROM Duiven").toInt(), 1);
    }

    // One pigeon is saved twice with the badge it was loaded with as remembered: first with a
    // number held by the other pigeon, then with a free one.
    void changedBadgeIsCheckedAndRecomposed()
    {
        const int a = test::AddPigeon(db, {.ring = "100"});
        test::AddPigeon(db, {.ring = "200"});
        auto p = LoadPigeon(db, a);
        const Badge remembered = p->badge();
        p->RingCode = "200";
        // Ring 200 belongs to the second pigeon, so the save is refused and the stored ring stays
        // 100.
        QCOMPARE(SavePigeon(db, *p, "", remembered).check.message, 2158);
        QCOMPARE(LoadPigeon(db, a)->RingCode, QString("100"));

        p->RingCode = "300";
        p->Jaar = "21";
        // Year and ring both change to a free badge, and Ringcompleet is rebuilt with the
        // fixture's country BE as "BE21-300".
        QVERIFY(SavePigeon(db, *p, "", remembered).stored);
        QCOMPARE(db.scalar("SELECT Ringcompleet FROM Duiven WHERE IDDuif = :id", {{":id", a}}).toString(),
                 QString("BE21-300"));
    }

    void sameBadgeComparesThePartsNotTheirJoinedText()
    {
        QVERIFY(SameBadge({"BE", "23", "100"}, {"BE", "23", " 100 "}));
        // Joined, both read "B021234", yet the parts differ, so the comparison goes part by part.
        QVERIFY(!SameBadge({"B", "02", "1234"}, {"B0", "21", "234"}));
        QCOMPARE(ComposeRingcompleet("B", "02", "1234567"), QString("B02-1234567"));
    }

    void deleteIsRefusedWhileTheHistoryRemains_data()
    {
        QTest::addColumn<QString>("history");
        QTest::newRow("owner history") << "owner";
        QTest::newRow("condition check") << "condition";
        QTest::newRow("none") << "";
    }
    // A pigeon with an owner record or a condition check is not deleted: DeletePigeon returns 0
    // and the pigeon still loads. Without history it returns 1 and the pigeon is gone.
    void deleteIsRefusedWhileTheHistoryRemains()
    {
        QFETCH(QString, history);
        const int id = test::AddPigeon(db, {.ring = "100", .owner = client});
        if (history == "owner") QVERIFY(test::AddOwner(db, id, client, "2023-04-01"));
        if (history == "condition") QVERIFY(test::AddCondition(db, id, "2023-04-01", 7.5));
        QCOMPARE(DeletePigeon(db, id), history.isEmpty() ? 1 : 0);
        QCOMPARE(LoadPigeon(db, id).has_value(), !history.isEmpty());
    }

    // Five pigeons are stored out of order, one of them race-only. The browse keys must give the
    // other four, sorted by country, then year, then number as text.
    void browseOrderLeavesOutRaceOnlyPigeons()
    {
        test::AddPigeon(db, {.land = "NL", .jaar = "22", .ring = "5"});
        test::AddPigeon(db, {.jaar = "23", .ring = "300"});
        // This race-only pigeon must not appear among the browse keys.
        test::AddPigeon(db, {.jaar = "23", .ring = "2000000", .raceOnly = true});
        test::AddPigeon(db, {.jaar = "22", .ring = "900"});
        // As text, "1000" sorts before "300", so BE23-1000 comes first within 23.
        test::AddPigeon(db, {.jaar = "23", .ring = "1000"});
        // Text order within a year, as the register has always sorted its badges.
        QCOMPARE(badges(db, PigeonBrowseKeys(db)), QStringList({"BE22-900", "BE23-1000", "BE23-300", "NL22-5"}));
    }

    // LatestCondition returns the condition stored last, not the one with the newest date, while
    // ConditionHistory sorts by date, newest first.
    void latestConditionIsTheOneStoredLast()
    {
        const int id = test::AddPigeon(db, {.ring = "100"});
        QVERIFY(test::AddCondition(db, id, "2024-03-01", 8));
        QVERIFY(test::AddCondition(db, id, "2023-01-01", 6));  // typed later, dated earlier
        const auto last = LatestCondition(db, id);
        QVERIFY(last);
        // The row stored second, dated 2023-01-01, is the latest, though its date is the earlier
        // one.
        QCOMPARE(last->text("Datum"), QString("2023-01-01"));
        QCOMPARE(last->number("Totaal"), 30.0);
        // The history itself is newest date first.
        const QVector<Row> history = ConditionHistory(db, id);
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0].text("Datum"), QString("2024-03-01"));
        // A key with no stored pigeon has no condition and gives nothing.
        QVERIFY(!LatestCondition(db, id + 1));
    }

    // Owner history lists the current owner first, the row with no sale date, then the earlier
    // owner with the sale date that ended that ownership.
    void ownerHistoryNewestFirst()
    {
        const int other = test::AddClient(db, "Claes", "Marie");
        const int id = test::AddPigeon(db, {.ring = "100", .owner = other});
        QVERIFY(test::AddOwner(db, id, client, "2022-05-01", "2023-02-01"));
        QVERIFY(test::AddOwner(db, id, other, "2023-02-01"));
        const QVector<Row> owners = OwnerHistory(db, id);
        QCOMPARE(owners.size(), 2);
        QCOMPARE(owners[0].text("Naam"), QString("Claes"));
        QVERIFY(owners[0].isNull("Verkoop"));
        QCOMPARE(owners[1].text("Naam"), QString("Peeters"));
        QCOMPARE(owners[1].text("Verkoop"), QString("2023-02-01"));
    }

    // Quick find shows each pigeon as country and year, a blank, then the number. A filter keeps
    // the numbers ending in its digits, race-only pigeons included. "7" keeps 17, 2000007, 707 and
    // 7 but not 770, while "70" keeps only 770.
    void quickFindFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty lists every pigeon")
            << "" << QStringList({"BE22 17", "BE23 2000007", "BE23 707", "BE23 770", "NL21 7"});
        QTest::newRow("7, race-only pigeons included")
            << "7" << QStringList({"BE22 17", "BE23 2000007", "BE23 707", "NL21 7"});
        QTest::newRow("07") << "07" << QStringList({"BE23 2000007", "BE23 707"});
        QTest::newRow("70") << "70" << QStringList({"BE23 770"});
        QTest::newRow("nothing ends so") << "99" << QStringList();
    }
    // FilterQuickFind returns indices into the entries, in the entries' order, so the texts come
    // out in the order QuickFindEntries read them.
    void quickFindFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        test::AddPigeon(db, {.jaar = "23", .ring = "707"});
        test::AddPigeon(db, {.jaar = "23", .ring = "2000007", .raceOnly = true});
        test::AddPigeon(db, {.land = "NL", .jaar = "21", .ring = "7"});
        test::AddPigeon(db, {.jaar = "22", .ring = "17"});
        test::AddPigeon(db, {.jaar = "23", .ring = "770"});
        const QVector<QuickFindEntry> entries = QuickFindEntries(db);
        QStringList texts;
        for (int i : FilterQuickFind(entries, filter)) texts << entries[i].shown();
        QCOMPARE(texts, shown);
    }

    // The typed filter takes digits only, ten at most. A tenth digit after nine is accepted, an
    // eleventh is refused, and letters and blanks are refused even on an empty filter.
    void quickFindTakesTenDigitsAtMost()
    {
        QVERIFY(QuickFindAccepts("", '7'));
        QVERIFY(QuickFindAccepts("123456789", '0'));
        QVERIFY(!QuickFindAccepts("1234567890", '1'));  // the eleventh digit
        QVERIFY(!QuickFindAccepts("", 'A'));
        QVERIFY(!QuickFindAccepts("", ' '));
    }

    // Each row names an order and the badges expected. Opening sorts by country, then number, then
    // the newest year first. Country sorts by country, then number. Badge sorts by number as text,
    // so "050" comes first. Name puts the empty name first. Sex lists sex 1 before sex 2.
    void badgeSearchOrders_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("badges");
        QTest::newRow("opening: country, number, newest year first")
            << int(BadgeOrder::Opening) << QStringList({"BE23-100", "BE22-100", "BE21-200", "NL23-050"});
        QTest::newRow("country") << int(BadgeOrder::Country)
                                 << QStringList({"BE22-100", "BE23-100", "BE21-200", "NL23-050"});
        QTest::newRow("badge number") << int(BadgeOrder::Badge)
                                      << QStringList({"NL23-050", "BE22-100", "BE23-100", "BE21-200"});
        QTest::newRow("name") << int(BadgeOrder::Name) << QStringList({"BE21-200", "BE23-100", "NL23-050", "BE22-100"});
        QTest::newRow("sex: as the sex list, Male before Female")
            << int(BadgeOrder::Sex) << QStringList({"BE22-100", "BE23-100", "BE21-200", "NL23-050"});
    }
    void badgeSearchOrders()
    {
        QFETCH(int, order);
        QFETCH(QStringList, badges);
        test::AddPigeon(db, {.jaar = "22", .ring = "100", .naam = "ZORRO", .sex = 1});
        test::AddPigeon(db, {.jaar = "23", .ring = "100", .naam = "BLAUWE", .sex = 1});
        test::AddPigeon(db, {.land = "NL", .jaar = "23", .ring = "050", .naam = "KAATJE", .sex = 2});
        test::AddPigeon(db, {.jaar = "21", .ring = "200", .naam = "", .sex = 2});
        // This race-only pigeon, whose number 001 would sort first, must be left out of every
        // order.
        test::AddPigeon(db, {.jaar = "23", .ring = "001", .raceOnly = true});
        QVector<qint32> keys;
        // The first page has no anchor entry and room for 100 rows, so the whole list fits on it.
        for (const BadgeSearchEntry& e : BadgeSearchPage(db, BadgeOrder(order), BadgePage::First, nullptr, 100))
            keys << e.IDDuif;
        QCOMPARE(::badges(db, keys), badges);
    }

    // BadgeSearchEntryOf fills one entry by key, with the sex and the status also given as names.
    // It gives nothing for a race-only pigeon or for a key with no pigeon.
    void badgeSearchEntryByKey()
    {
        const int a = test::AddPigeon(db, {.ring = "100", .status = 6, .naam = "ZORRO", .sex = 2, .colour = 5});
        const int race = test::AddPigeon(db, {.ring = "101", .raceOnly = true});
        const auto e = BadgeSearchEntryOf(db, a);
        QVERIFY(e.has_value());
        QCOMPARE(e->RingCode, QString("100"));
        QCOMPARE(e->Naam, QString("ZORRO"));
        QCOMPARE(e->IDGeslacht, 2);
        QCOMPARE(e->Geslacht, QString("Female"));
        QCOMPARE(e->Status, QString("Reserve"));
        QVERIFY(!BadgeSearchEntryOf(db, race));
        // a + race + 1 is larger than both stored keys, so no pigeon has it.
        QVERIFY(!BadgeSearchEntryOf(db, a + race + 1));
    }

    // With no pigeons, every list and page is empty, read from either end.
    void emptyRegister()
    {
        QVERIFY(PigeonBrowseKeys(db).isEmpty());
        QVERIFY(BadgeSearchPage(db, BadgeOrder::Opening, BadgePage::First, nullptr, 10).isEmpty());
        QVERIFY(BadgeSearchPage(db, BadgeOrder::Sex, BadgePage::Last, nullptr, 10).isEmpty());
        QVERIFY(QuickFindEntries(db).isEmpty());
    }

    // PictureFileName finds a picture by the three badge parts; a badge that differs only in the
    // year has none and gives an empty string.
    void pictureFileByBadge()
    {
        QVERIFY(
            db.exec("INSERT INTO Foto (IDFoto, Landcode, Jaar, RingCode, FotoFile) VALUES (1, 'BE', '23', '100', "
                    "'1.jpg')"));
        QCOMPARE(PictureFileName(db, {"BE", "23", "100"}), QString("1.jpg"));
        QCOMPARE(PictureFileName(db, {"BE", "22", "100"}), QString());
    }
};

AVOLA_TEST_MAIN(TestPigeonStore)
#include "tst_pigeonstore.moc"

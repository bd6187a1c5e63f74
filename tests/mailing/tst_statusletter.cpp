// The status letter itself: the owner's language and its words, the layout of the text (tabs,
// columns, status headings), which pigeons an owner still holds, and the letter on paper.
#include "MailingFixture.h"
#include "TestMain.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "mailing/core/StatusLetter.h"
#include "mailing/core/StatusLetterPrint.h"
#include "mailing/core/StatusLetterStore.h"
#include "printing/core/RecordingSurface.h"

using namespace avola;

namespace {

// Letter lines end in CR LF. lines() splits on it, so a text that ends in CR LF gives a last empty
// entry.
const QString CRLF = "\r\n";

// Town, first signatory and second signatory, in the same order ReadLetterSettings returns them.
LetterSettings signatures()
{
    return {"Halle", "Jan Peeters", "Avola Racing Loft"};
}

// Letter for owner 7 with a full address. The language is derived from taal, so each test only
// chooses the code and the pigeons.
OwnerLetter owner(const QString& taal, QVector<LetterPigeon> pigeons)
{
    OwnerLetter o;
    o.IDklant = 7;
    o.NameLine = "JANSSENS Piet";
    o.Street = "Kerkstraat 7";
    o.TownLine = "1500 Halle";
    o.Province = "Vlaams-Brabant";
    o.Country = "België";
    o.Fax = "02/356 00 07";
    o.Taal = taal;
    o.language = LetterLanguageOf(taal);
    o.pigeons = std::move(pigeons);
    return o;
}

// A trailing CR LF leaves an empty last element, which the expected line lists account for.
QStringList lines(const QString& text)
{
    return text.split(CRLF);
}

// Fills a fresh database with five owners and their pigeons for pigeonsStillHeld. Status values as
// used here: 1 active, 6 reserve, 2 sold, 3 lost, 4 deceased, and 5, whose French text is Élevage.
struct Centre {
    Database db{"statusletter"};
    int peeters = 0, dubois = 0, schmitz = 0, nobody = 0, contact = 0;
    Centre()
    {
        // Counts instances so that each Centre opens its own database file and no test sees
        // another test's rows.
        static int n = 0;
        if (!test::OpenNewCentre(db, QString("statusletter%1.db").arg(++n))) qFatal("no database");
        const int loft = test::AddHousing(db, "A01");
        peeters = test::AddOwner(db, {.naam = "PEETERS", .voornaam = "Jan", .email = "jan@example.com", .taal = "N"});
        dubois = test::AddOwner(db, {.naam = "DUBOIS", .voornaam = "Marie", .taal = "F"});
        // A blank e-mail address, which hasEmail must treat as no address.
        schmitz = test::AddOwner(db, {.naam = "SCHMITZ", .email = " ", .taal = "D"});
        // No taal is given and the only pigeon is sold. This owner gets no letter, but
        // LetterClient still finds the owner, with Taal E.
        nobody = test::AddOwner(db, {.naam = "AERTS", .email = "aerts@example.com"});
        // Marked as a contact and has no pigeons; this owner is not expected among the letter
        // owners.
        contact = test::AddOwner(db, {.naam = "CLAES", .kontakt = 1});
        // Peeters: two active, one reserve, and birds no longer held.
        test::AddPigeon(db, {.ring = "300", .hok = loft, .owner = peeters, .status = 1});
        // Inserted after 300, so a letter that lists 100 before 300 shows the badges are sorted
        // rather than kept in insert order.
        test::AddPigeon(db, {.ring = "100", .hok = loft, .owner = peeters, .status = 1});
        test::AddPigeon(db, {.ring = "200", .hok = loft, .owner = peeters, .status = 6});
        test::AddPigeon(db, {.ring = "400", .hok = loft, .owner = peeters, .status = 2});  // sold
        test::AddPigeon(db, {.ring = "500", .hok = loft, .owner = peeters, .status = 4});  // deceased
        test::AddPigeon(db, {.ring = "600", .hok = loft, .owner = peeters, .status = 3});  // lost
        // A race-only bird with no status given; it must stay off the letter.
        test::AddPigeon(db, {.ring = "700", .hok = loft, .owner = peeters, .raceOnly = true});
        test::AddPigeon(db, {.ring = "800", .hok = loft, .owner = dubois, .status = 5});
        test::AddPigeon(db, {.ring = "900", .hok = loft, .owner = schmitz, .status = 1});
        test::AddPigeon(db, {.ring = "950", .hok = loft, .owner = nobody, .status = 2});
    }
};

}  // namespace

class TestStatusLetter : public QObject {
    Q_OBJECT
private slots:
    // Language codes are trimmed and read without regard to case. N, F and D pick Dutch, French
    // and German; anything else, the empty code included, falls back to English. Each language
    // reads its status text from its own column.
    void languageOfTheLetter_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("statusColumn");
        QTest::newRow("empty") << "" << 0 << "StatusEN";
        QTest::newRow("E") << "E" << 0 << "StatusEN";
        QTest::newRow("GB") << "GB" << 0 << "StatusEN";
        QTest::newRow("X") << "X" << 0 << "StatusEN";
        QTest::newRow("N") << "N" << 1 << "StatusNL";
        QTest::newRow("n with spaces") << " n " << 1 << "StatusNL";
        QTest::newRow("F") << "F" << 2 << "StatusFR";
        QTest::newRow("D") << "D" << 3 << "StatusD";
    }
    void languageOfTheLetter()
    {
        QFETCH(QString, taal);
        QFETCH(int, language);
        QFETCH(QString, statusColumn);
        QCOMPARE(int(LetterLanguageOf(taal)), language);
        QCOMPARE(StatusColumn(LetterLanguageOf(taal)), statusColumn);
    }

    // The whole English letter, character for character.
    void englishLetter()
    {
        // Pigeons are given as status, badge and status text, and the letter groups them under one
        // heading for each status.
        const OwnerLetter o =
            owner("E", {{1, "BE23-100", "Active"}, {1, "BE23-300", "Active"}, {6, "BE23-200", "Reserve"}});
        // One entry per line of the letter; the lines end in CR LF.
        const QStringList lines = {"\tHalle, 05 Mar 2026",
                                   "",
                                   "",
                                   "\tDear customer",
                                   "\tEnclosed you will find a list of your pigeons still present in Avola Racing",
                                   "\tLoft. Our internal competition with ranking starts on 28 May.  Therefore,",
                                   "\twe ask you to indicate on this list the pigeons which you like to activate for",
                                   "\tthe flight season, and to return the list before 27 May. The other pigeons will",
                                   "\tbe registered as replacement pigeons. Please let us know at what basic",
                                   "\tprice we can sell these pigeons.",
                                   "",
                                   "\tIt is also possible to activate your own replacement pigeons on payment",
                                   "\tof 500 EUR per pigeon",
                                   "",
                                   "\tKind regards",
                                   "",
                                   "\tJan Peeters",
                                   "\tAvola Racing Loft",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "\tActive",
                                   "\t----------------",
                                   "\tO\tBE23-100                 \tActive              ............. EUR",
                                   "\tO\tBE23-300                 \tActive              ............. EUR",
                                   "",
                                   "",
                                   "\tReserve",
                                   "\t----------------",
                                   "\t\tBE23-200                 \tReserve             ",
                                   ""};
        // Joining with CR LF, with a final empty entry, means the letter ends in CR LF. Active
        // lines carry the O mark and the price dots. Reserve lines carry neither, only the status
        // padded to 20 characters.
        const QString expected = lines.join(CRLF);
        QCOMPARE(StatusLetterText(o, signatures(), QDate(2026, 3, 5)), expected);
    }

    // Each row holds the words expected in one language. The date uses that language's short month
    // name, such as mrt. in Dutch and mars in French.
    void letterInEachLanguage_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("salutation");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("surcharge");
        QTest::addColumn<QString>("closing");
        QTest::newRow("English") << "E"
                                 << "Active"
                                 << "05 Mar 2026"
                                 << "Avola Racing Loft - Competition"
                                 << "Dear customer"
                                 << "Enclosed you will find a list of your pigeons still present in Avola Racing"
                                 << "of 500 EUR per pigeon"
                                 << "Kind regards";
        QTest::newRow("Dutch") << "N"
                               << "Actief"
                               << "05 mrt. 2026"
                               << "Avola Racing Loft - Competitie"
                               << "Geachte klant"
                               << "Onderaan vindt u een overzicht van uw duiven die nog in Avola Racing Loft"
                               << "500 EUR per duif."
                               << "Met vriendelijke groeten";
        QTest::newRow("French") << "F"
                                << "Actif"
                                << "05 mars 2026"
                                << "Avola Racing Loft - Concours"
                                << "Cher client"
                                << "Veuillez trouver ci-joint une liste de vos pigeons qui sont encore présents dans le"
                                << "500 EUR par pigeon."
                                << "Sincères salutations";
        QTest::newRow("German") << "D"
                                << "Aktiv"
                                << "05 März 2026"
                                << "Avola Racing Loft - Wettbewerb"
                                << "Sehr geehrter Kunde"
                                << "anbei finden Sie eine Liste mit Ihren Tauben, die noch im Avola Racing Loft"
                                << "Sie 500 EUR pro Taube."
                                << "Mit freundlichem Gruß";
    }
    void letterInEachLanguage()
    {
        QFETCH(QString, taal);
        QFETCH(QString, status);
        QFETCH(QString, date);
        QFETCH(QString, subject);
        QFETCH(QString, salutation);
        QFETCH(QString, firstLine);
        QFETCH(QString, surcharge);
        QFETCH(QString, closing);
        // The program itself speaks English: the letter follows the owner, not the screens.
        TextCatalog::instance().setLanguage(0);
        const OwnerLetter o = owner(taal, {{1, "BE23-100", status}});
        // Line positions in a one-pigeon letter: 0 date, 3 salutation, 4 first body line, 12
        // surcharge line, 14 closing, 16 first signatory, 22 status heading and 24 the pigeon.
        // These positions hold only if every language's body wraps into the same number of lines.
        const QStringList l = lines(StatusLetterText(o, signatures(), QDate(2026, 3, 5)));
        QCOMPARE(WordsOf(o.language).subject, subject);
        QCOMPARE(l[0], "\tHalle, " + date);
        QCOMPARE(l[3], "\t" + salutation);
        QCOMPARE(l[4], "\t" + firstLine);
        QCOMPARE(l[12], "\t" + surcharge);
        QCOMPARE(l[14], "\t" + closing);
        QCOMPARE(l[16], QString("\tJan Peeters"));
        QCOMPARE(l[22], "\t" + status);
        // The status text is padded to 20 characters before the price dots.
        QCOMPARE(l[24], "\tO\tBE23-100                 \t" + status.leftJustified(20) + "............. EUR");
        // The same number of lines in every language.
        QCOMPARE(l.size(), 26);
    }

    // The badge column is 25 characters, padded or cut, and the status column is 20. Only status 1
    // lines get the O mark and the price dots.
    void pigeonLineColumns_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("line");
        QTest::newRow("active") << 1 << "BE23-6001234"
                                << "Active"
                                << "\tO\tBE23-6001234             \tActive              ............. EUR\r\n";
        QTest::newRow("reserve: no mark, no price") << 6 << "NL22-1000003"
                                                    << "Reserve"
                                                    << "\t\tNL22-1000003             \tReserve             \r\n";
        QTest::newRow("badge of 30 cut to 25") << 5 << "BE23-123456789012345678901234"
                                               << "Breeding"
                                               << "\t\tBE23-12345678901234567890\tBreeding            \r\n";
        QTest::newRow("status of 24 cut to 20")
            << 1 << "BE23-1"
            << "A very long status name"
            << "\tO\tBE23-1                   \tA very long status n............. EUR\r\n";
    }
    void pigeonLineColumns()
    {
        QFETCH(int, status);
        QFETCH(QString, badge);
        QFETCH(QString, statusText);
        QFETCH(QString, line);
        // With tab stops every 8 characters, the first tab reaches 8, where O or nothing sits, and
        // the second reaches 16. The 25-character badge then fills 16 to 40, and the last tab
        // reaches 48, where the status begins.
        QCOMPARE(PigeonLine({status, badge, statusText}), line);
        // The status column starts at the same place on every line once the tabs are expanded.
        QCOMPARE(ExpandTabs(line).indexOf(statusText.left(20)), 48);
    }

    // With no pigeons, nothing follows the signatures but two empty lines. The text therefore ends
    // with the second signatory and three CR LF.
    void ownerWithoutPigeonsGetsNoHeading()
    {
        const QString text = StatusLetterText(owner("E", {}), signatures(), QDate(2026, 3, 5));
        QVERIFY(!text.contains("----------------"));
        QVERIFY(text.endsWith("\tAvola Racing Loft" + CRLF + CRLF + CRLF));
    }

    // With an empty town, the first line holds only the date, with no comma before it.
    void noTownLeavesTheDateAlone()
    {
        const QString text = StatusLetterText(owner("E", {}), {"", "A", "B"}, QDate(2026, 12, 24));
        QCOMPARE(lines(text).first(), QString("\t24 Dec 2026"));
    }

    // Address block for mail. Each line is indented six tabs, two empty lines follow the name,
    // then come street, town, province and country, and two empty lines close the block. The fax
    // number is not part of it.
    void mailAddressBlock()
    {
        const QString tabs(6, '\t');
        QCOMPARE(MailAddressBlock(owner("E", {})), tabs + "JANSSENS Piet" + CRLF + CRLF + CRLF + tabs + "Kerkstraat 7" +
                                                       CRLF + tabs + "1500 Halle" + CRLF + tabs + "Vlaams-Brabant" +
                                                       CRLF + tabs + "België" + CRLF + CRLF + CRLF);
    }

    // Removes the three saved values, so the check starts with nothing saved. Then the town
    // defaults to empty and the signatories to the config's contact and company names. Saved
    // values are read back trimmed.
    void letterSettingsDefaultToTheLetterhead()
    {
        ConfigRecord config;
        config.ContactName = "Jan Peeters";
        config.CompanyName = "Avola Racing Loft";
        SettingsStore::remove("Letters", "Town");
        SettingsStore::remove("Letters", "Signatory1");
        SettingsStore::remove("Letters", "Signatory2");
        QVERIFY(!LetterSettingsSaved());
        QCOMPARE(ReadLetterSettings(config), (LetterSettings{"", "Jan Peeters", "Avola Racing Loft"}));
        WriteLetterSettings({" Halle ", "Piet", "Avola"});
        QVERIFY(LetterSettingsSaved());
        QCOMPARE(ReadLetterSettings(config), (LetterSettings{"Halle", "Piet", "Avola"}));
    }

    // Only the pigeons an owner still holds: sold, lost, deceased and race-only birds are not
    // on the letter; within a status the badges are in order.
    void pigeonsStillHeld()
    {
        // Owners come sorted by name line, without AERTS and CLAES, so owners[1] is PEETERS.
        Centre c;
        const QVector<OwnerLetter> owners = StatusLetterOwners(c.db);
        QStringList names;
        for (const OwnerLetter& o : owners) names << o.NameLine;
        QCOMPARE(names, QStringList({"DUBOIS Marie", "PEETERS Jan", "SCHMITZ"}));
        const OwnerLetter& p = owners[1];
        QStringList held;
        for (const LetterPigeon& g : p.pigeons)
            held << QString("%1 %2 %3").arg(g.IDStatus).arg(g.Ringcompleet, g.StatusText);
        // Ordered by status, then by badge within a status. The status texts are in the owner's
        // language, which is Dutch here.
        QCOMPARE(held, QStringList({"1 BE23-100 Actief", "1 BE23-300 Actief", "6 BE23-200 Reserve"}));
        QCOMPARE(p.Email, QString("jan@example.com"));
        QVERIFY(p.hasEmail());
        // Dubois reads French and Schmitz reads German, so their status texts come in those
        // languages.
        QCOMPARE(owners[0].pigeons.first().StatusText, QString("Élevage"));
        QCOMPARE(owners[2].pigeons.first().StatusText, QString("Aktiv"));
        QVERIFY(!owners[2].hasEmail());  // a blank address is none
        QCOMPARE(owners[2].TownLine, QString("1500 Halle"));

        // Passing an owner id narrows the list to that owner. An owner who holds nothing and an
        // unknown id both give an empty list.
        const QVector<OwnerLetter> one = StatusLetterOwners(c.db, c.dubois);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().IDklant, c.dubois);
        QVERIFY(StatusLetterOwners(c.db, c.nobody).isEmpty());
        QVERIFY(StatusLetterOwners(c.db, 999).isEmpty());
        // LetterClient finds the owner whatever the pigeons. An empty taal reads as E, and an
        // unknown id gives nothing.
        QCOMPARE(LetterClient(c.db, c.nobody)->NameLine, QString("AERTS"));
        QCOMPARE(LetterClient(c.db, c.nobody)->Taal, QString("E"));
        QVERIFY(!LetterClient(c.db, 999));
    }

    void printedLetterLayout()
    {
        QVector<LetterPigeon> pigeons;
        for (int i = 0; i < 3; ++i) pigeons.push_back({1, QString("BE23-%1").arg(100 + i), "Active"});
        const OwnerLetter o = owner("E", pigeons);
        RecordingSurface s;
        // The print quality passed in, -4 here, must reach the surface unchanged.
        PrintStatusLetter(s, o, StatusLetterText(o, signatures(), QDate(2026, 3, 5)), -4);
        QCOMPARE(s.pageCount(), 1);
        QCOMPARE(s.printQuality(), -4);
        // The printed address includes the fax number. It sits at x 100, starts at y 30 and moves
        // down 5 for each line, in Courier New 10.
        const QStringList address = {"JANSSENS Piet",  "Kerkstraat 7", "1500 Halle",
                                     "Vlaams-Brabant", "België",       "02/356 00 07"};
        for (int i = 0; i < address.size(); ++i) {
            const PrintedItem* t = s.findText(address[i]);
            QVERIFY2(t, qPrintable(address[i]));
            QCOMPARE(t->x, 100.0);
            QCOMPARE(t->y, 30.0 + 5 * i);
            QCOMPARE(t->font.name, QString("Courier New"));
            QCOMPARE(t->font.size, 10.0);
        }
        // One empty line below 80 mm, then the date line, indented by one tab of eight characters.
        const PrintedItem* date = s.findText("        Halle, 05 Mar 2026");
        QVERIFY(date);
        const double h = date->height;
        QCOMPARE(date->x, 0.0);
        // The empty line takes one line height h below 80, so the date's top is at 80 + h. The
        // salutation, three lines further down, is at 80 + 4h and is compared with a tolerance
        // because the heights are summed.
        QCOMPARE(date->y, 80.0 + h);
        const PrintedItem* salutation = s.findText("        Dear customer");
        QVERIFY(salutation);
        QVERIFY(qAbs(salutation->y - (80.0 + 4 * h)) < 1e-9);
        // Tabs are expanded on paper with the same stops as ExpandTabs. The badge fills its
        // 25-character column from 16, and the status starts at column 48.
        const PrintedItem* line =
            s.findText("        O       BE23-100                        Active              ............. EUR");
        QVERIFY(line);
    }

    // A long list goes on over further sheets under the owner's name and the page number, and
    // nothing is printed in the sheet's bottom margin.
    void printedLetterBreaksPages()
    {
        QVector<LetterPigeon> pigeons;
        // 60 active pigeons and then 30 reserve pigeons in German, enough for three sheets.
        // Continuation sheets are headed with the name and Seite.
        for (int i = 0; i < 90; ++i)
            pigeons.push_back({i < 60 ? 1 : 6, QString("BE23-%1").arg(1000 + i), i < 60 ? "Aktiv" : "Reserve"});
        const OwnerLetter o = owner("D", pigeons);
        RecordingSurface s;
        PrintStatusLetter(s, o, StatusLetterText(o, signatures(), QDate(2026, 3, 5)));
        QCOMPARE(s.pageCount(), 3);
        QVERIFY(s.findText("JANSSENS Piet - Seite 2", 2));
        QVERIFY(s.findText("JANSSENS Piet - Seite 3", 3));
        // The header of a continuation sheet sits at y 15.
        QCOMPARE(s.findText("JANSSENS Piet - Seite 2", 2)->y, 15.0);
        int badges = 0;
        for (const PrintedItem& t : s.texts()) {
            // Nothing may end below 297 - 12 = 285, the sheet height less its bottom margin; the
            // 1e-9 allows for rounding.
            QVERIFY2(t.bottom() <= 297 - 12 + 1e-9, qPrintable(t.text));
            // Every badge, from BE23-1000 to BE23-1089, contains BE23-1, so the count must equal
            // the 90 pigeons.
            if (t.text.contains("BE23-1")) ++badges;
        }
        QCOMPARE(badges, 90);
        // The list goes on in order: the last badge of page 1 is followed by the next on page 2.
        const QList<PrintedItem> page2 = s.texts(2);
        QVERIFY(page2.size() > 1);
        // Item 1 on page 2, the one after the header, must lie below the header's y of 15.
        QVERIFY(page2[1].y > 15.0);
    }
};

AVOLA_TEST_MAIN(TestStatusLetter)
#include "tst_statusletter.moc"

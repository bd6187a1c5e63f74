// Browsing the register by seeking instead of holding every key: the steps in badge order
// against the plain ordered list (with badges that tie on everything but the country or the
// key), a pigeon re-badged taking its new place, the quick find's pages against the whole
// filtered list, the badge search's pages in each of its orders against the plain sorted list,
// the housing list read as a stream, and two processes saving pigeons at the
// same moment.
#include "PigeonFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "data/core/Integrity.h"
#include "data/core/RowStream.h"
#include "pigeons/core/HousingStore.h"
#include "pigeons/core/PigeonSearch.h"
#include "pigeons/core/PigeonStore.h"
#include "pigeons/screens/BadgeSearchModel.h"
#include "pigeons/screens/PigeonScreen.h"

#include <QApplication>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <tuple>

using namespace avola;

namespace {

// One register row as read for sorting: the three badge parts as text, and the key that breaks
// ties.
struct Listed {
    QString land, jaar, ring;
    qint32 id;
};

// The register as a plain list: every pigeon that is not race-only, sorted here by the badge
// order (country, year, number, key).
QVector<qint32> orderedRegister(Database& db)
{
    QVector<Listed> all;
    // Every row is read, race-only ones included, and column 4 (EnkelSpeler) decides which are
    // kept.
    RowStream r = StreamRows(db, "SELECT LandCode, Jaar, RingCode, IDDuif, EnkelSpeler FROM Duiven");
    while (r.next())
        if (!r.yes(4)) all.push_back({r.text(0), r.text(1), r.text(2), qint32(r.integer(3))});
    // The parts compare as text, so within one year "0100" < "100" < "1000" < "99", and equal
    // badges fall back to the key.
    std::sort(all.begin(), all.end(), [](const Listed& a, const Listed& b) {
        return std::tie(a.land, a.jaar, a.ring, a.id) < std::tie(b.land, b.jaar, b.ring, b.id);
    });
    QVector<qint32> keys;
    for (const Listed& l : all) keys << l.id;
    return keys;
}

// Walks the register by seeking. start gives the first key, and each step is taken from the pigeon
// just loaded, until a seek returns 0 or less. A key that fails to load, or more than 1000 keys,
// ends the walk, so a seek that never reaches an end cannot loop forever.
QVector<qint32> walk(Database& db, BrowseStep start, BrowseStep step)
{
    QVector<qint32> keys;
    for (qint32 k = PigeonBrowseSeek(db, start); k > 0;) {
        keys << k;
        const auto p = LoadPigeon(db, k);
        if (!p || keys.size() > 1000) break;
        // The step is given the whole loaded pigeon rather than its key, and the seek goes on from
        // there.
        k = PigeonBrowseSeek(db, step, &*p);
    }
    return keys;
}

// The badge search as a plain list: every pigeon that is not race-only, sorted here by the
// order's columns, the key last.
QVector<qint32> orderedBadgeSearch(Database& db, BadgeOrder order)
{
    struct Item {
        QString land, jaar, ring, naam;
        // The sex is compared as a number, so sex 1 sorts before 2 and 2 before 3.
        qint64 sex;
        qint32 id;
    };
    QVector<Item> all;
    RowStream r = StreamRows(db, "SELECT LandCode, Jaar, RingCode, Naam, IDGeslacht, IDDuif, EnkelSpeler FROM Duiven");
    while (r.next())
        if (!r.yes(6)) all.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.integer(4), qint32(r.integer(5))});
    std::sort(all.begin(), all.end(), [order](const Item& a, const Item& b) {
        switch (order) {
            case BadgeOrder::Opening:  // the newest year first within a badge number
                // Swapping the years between the two sides sorts them descending: with BE and ring
                // 100, BE23 comes before BE22. The other orders leave the year out, so ties there
                // fall to the key.
                return std::tie(a.land, a.ring, b.jaar, a.id) < std::tie(b.land, b.ring, a.jaar, b.id);
            case BadgeOrder::Country:
                return std::tie(a.land, a.ring, a.id) < std::tie(b.land, b.ring, b.id);
            case BadgeOrder::Badge:
                return std::tie(a.ring, a.land, a.id) < std::tie(b.ring, b.land, b.id);
            case BadgeOrder::Name:
                return std::tie(a.naam, a.land, a.ring, a.id) < std::tie(b.naam, b.land, b.ring, b.id);
            case BadgeOrder::Sex:
                return std::tie(a.sex, a.land, a.ring, a.id) < std::tie(b.sex, b.land, b.ring, b.id);
        }
        // Reached only for a value outside the five orders.
        return false;
    });
    QVector<qint32> keys;
    for (const Item& i : all) keys << i.id;
    return keys;
}

QVector<qint32> keysOf(const QVector<BadgeSearchEntry>& page)
{
    QVector<qint32> keys;
    for (const BadgeSearchEntry& e : page) keys << e.IDDuif;
    return keys;
}

// The whole badge search read page by page: down from the first page, or up from the last.
QVector<qint32> pageThrough(Database& db, BadgeOrder order, int pageSize, bool down)
{
    QVector<qint32> keys;
    // Starts from the first page going down or the last page going up, with no anchor entry.
    QVector<BadgeSearchEntry> page =
        BadgeSearchPage(db, order, down ? BadgePage::First : BadgePage::Last, nullptr, pageSize);
    while (!page.isEmpty() && keys.size() < 1000) {
        // Going down, each page is appended; going up, each page is put before what was already
        // read, so both directions end with the list in order.
        keys = down ? keys + keysOf(page) : keysOf(page) + keys;
        // The next page is anchored on the last entry going down and on the first entry going up.
        // An empty page ends the read, and 1000 keys stop a run of pages that would not end.
        page = BadgeSearchPage(db, order, down ? BadgePage::After : BadgePage::Before,
                               down ? &page.constLast() : &page.constFirst(), pageSize);
    }
    return keys;
}

// Every order is run with pages of 1, 2, 3 and 50 rows, 20 rows in all. Pages of 1 put a boundary
// between every pair of pigeons, and 50 holds the whole list of 11.
void addBadgeSearchOrders()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("pageSize");
    const std::pair<const char*, BadgeOrder> orders[] = {{"opening", BadgeOrder::Opening},
                                                         {"country", BadgeOrder::Country},
                                                         {"badge", BadgeOrder::Badge},
                                                         {"name", BadgeOrder::Name},
                                                         {"sex", BadgeOrder::Sex}};
    for (const auto& [name, order] : orders)
        for (int pageSize : {1, 2, 3, 50}) QTest::addRow("%s, pages of %d", name, pageSize) << int(order) << pageSize;
}

}  // namespace

// Each test opens a new centre file with one housing, one owner, seven register pigeons that tie
// on parts of the badge and on the name, and two race-only pigeons. raceOnly keeps the key of
// BE23-101.
class TestRegisterBrowse : public QObject {
    Q_OBJECT
    Database db{"browse"};
    int fileNo = 0;
    int hok = 0;
    qint32 raceOnly = 0;

    // Pigeons of each sex that tie on the name and the badge number with those of init.
    void addSexes()
    {
        // Adds four pigeons: three of sex 2 and one of sex 3, which bring the badge search to 11
        // rows. They share number 100 or the names of init's pigeons.
        for (const auto& [land, jaar, ring, naam, sex] : {std::tuple{"NL", "22", "100", "Blue", 2},
                                                          {"BE", "21", "99", "Red", 2},
                                                          {"BE", "24", "100", "", 2},
                                                          {"FR", "23", "100", "Blue", 3}})
            test::AddPigeon(db, {.land = land, .jaar = jaar, .ring = ring, .hok = hok, .naam = naam, .sex = sex});
    }

private slots:
    void init()
    {
        db.close();
        // Files are named browse1.db, browse2.db and so on, one per test.
        QVERIFY2(test::OpenNewCentre(db, QString("browse%1.db").arg(++fileNo)), qPrintable(db.lastError()));
        hok = test::AddHousing(db, "A01");
        const int owner = test::AddClient(db, "Peeters", "Jan");
        QVERIFY(hok > 0 && owner > 0);
        // Ties: the same number in two countries and two years, equal names, keys out of order.
        for (const auto& [land, jaar, ring, naam] : {std::tuple{"NL", "23", "100", "Blue"},
                                                     {"BE", "23", "100", "Blue"},
                                                     {"BE", "22", "100", "Blue"},
                                                     {"BE", "23", "99", "Red"},
                                                     {"BE", "23", "1000", "Blue"},
                                                     {"DE", "21", "5", ""},
                                                     {"BE", "23", "0100", "Blue"}})
            QVERIFY(test::AddPigeon(
                        db, {.land = land, .jaar = jaar, .ring = ring, .hok = hok, .owner = owner, .naam = naam}) > 0);
        // In text order BE23-101 falls between BE23-100 and BE23-1000, so leaving it out shows in
        // every walk; AA20-1 would lead the list if included.
        raceOnly = test::AddPigeon(db, {.land = "BE", .jaar = "23", .ring = "101", .hok = hok, .raceOnly = true});
        QVERIFY(test::AddPigeon(db, {.land = "AA", .jaar = "20", .ring = "1", .hok = hok, .raceOnly = true}) > 0);
        QVERIFY(raceOnly > 0);
    }
    void cleanup()
    {
        // The data must still pass the integrity check after each test.
        if (db.isOpen()) QCOMPARE(CheckIntegrity(db), QStringList());
    }

    // The seek walk must give the same seven keys as the plain sorted list going forward, and the
    // reverse going back. PigeonRegisterPosition gives each pigeon's zero-based index in that
    // list.
    void stepsFollowTheOrderedList()
    {
        const QVector<qint32> expected = orderedRegister(db);
        QCOMPARE(expected.size(), 7);
        QCOMPARE(walk(db, BrowseStep::First, BrowseStep::Next), expected);
        QVector<qint32> backwards = expected;
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(walk(db, BrowseStep::Last, BrowseStep::Previous), backwards);
        QVERIFY(!expected.contains(raceOnly));
        QCOMPARE(PigeonRegisterCount(db), 7);
        for (int i = 0; i < expected.size(); ++i) QCOMPARE(PigeonRegisterPosition(db, *LoadPigeon(db, expected[i])), i);
    }

    void aStepFromAPigeonNoLongerThere()
    {
        // The pigeon shown was deleted meanwhile: the steps still go to its neighbours.
        const QVector<qint32> order = orderedRegister(db);
        // The fourth pigeon in order is loaded before it is deleted, so its values can still
        // anchor the seeks.
        const Pigeon gone = *LoadPigeon(db, order[3]);
        QCOMPARE(DeletePigeon(db, gone.IDDuif), 1);
        // From the deleted pigeon, Next gives the fifth pigeon and Previous the third, so the
        // seeks work from the pigeon's values, not from a row that must still exist.
        QCOMPARE(PigeonBrowseSeek(db, BrowseStep::Next, &gone), order[4]);
        QCOMPARE(PigeonBrowseSeek(db, BrowseStep::Previous, &gone), order[2]);
        QVERIFY(!PigeonInRegister(db, gone.IDDuif));
        QVERIFY(!PigeonInRegister(db, raceOnly));
        QVERIFY(PigeonInRegister(db, order[0]));
    }

    void aRebadgedPigeonTakesItsNewPlace()
    {
        const QVector<qint32> before = orderedRegister(db);
        // The first pigeon in order moves to country ZZ, which sorts after every other country, so
        // it must become the last in the plain list and in the walk.
        Pigeon p = *LoadPigeon(db, before.first());
        const Badge old = p.badge();
        p.LandCode = "ZZ";
        // The old badge is passed as remembered, so the changed badge goes through the uniqueness
        // check before being stored.
        QVERIFY(SavePigeon(db, p, QString(), old).stored);
        const QVector<qint32> after = orderedRegister(db);
        QCOMPARE(after.last(), p.IDDuif);
        QCOMPARE(walk(db, BrowseStep::First, BrowseStep::Next), after);
        QCOMPARE(PigeonBrowseSeek(db, BrowseStep::Last), p.IDDuif);
    }

    // Drives the pigeon screen through a second connection to the same file; the counts below show
    // each PageDown moving one pigeon.
    void pageDownThenUpOnTheScreen()
    {
        Session session;
        QVERIFY(session.db().open(db.path(), OpenMode::MustExist));
        MainFrame frame(session);
        // Keeps the application from quitting when a window closes during the test.
        QApplication::setQuitOnLastWindowClosed(false);
        frame.resize(1200, 900);
        frame.show();
        ShowPigeonScreen(session, frame);
        auto* screen = qobject_cast<PigeonScreen*>(frame.currentScreen());
        QVERIFY(screen);
        const QVector<qint32> order = orderedRegister(db);
        QCOMPARE(screen->currentKey(), order.first());
        QVector<qint32> seen{screen->currentKey()};
        // Ten presses are more than the six steps to the last pigeon; seen records a key only when
        // it changes, so the extra presses at the end add nothing.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(screen, Qt::Key_PageDown);
            if (seen.last() != screen->currentKey()) seen << screen->currentKey();
        }
        QCOMPARE(seen, order);  // stops on the last pigeon
        QCOMPARE(screen->position(), order.size() - 1);
        for (int i = 0; i < 3; ++i) QTest::keyClick(screen, Qt::Key_PageUp);
        // From the last pigeon, three PageUp presses land on the fourth from last, order[3] with
        // seven pigeons.
        QCOMPARE(screen->currentKey(), order[order.size() - 4]);
        for (int i = 0; i < 3; ++i) QTest::keyClick(screen, Qt::Key_PageDown);
        QCOMPARE(screen->currentKey(), order.last());
        screen->first();
        QCOMPARE(screen->currentKey(), order.first());
        screen->last();
        QCOMPARE(screen->currentKey(), order.last());
        QVERIFY(screen->moveTo(order[2]));
        QCOMPARE(screen->position(), 2);
        // Moving to a race-only pigeon fails and leaves the current pigeon where it was, so the
        // next PageDown still starts from order[2].
        QVERIFY(!screen->moveTo(raceOnly));  // race-only pigeons are not on this screen
        QCOMPARE(screen->currentKey(), order[2]);
        QTest::keyClick(screen, Qt::Key_PageDown);
        QCOMPARE(screen->currentKey(), order[3]);
    }

    void quickFindPagesMatchTheWholeList_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("no filter, pages of 2") << "" << 2;
        QTest::newRow("one digit") << "0" << 2;
        QTest::newRow("two digits") << "00" << 1;
        QTest::newRow("three digits, from the right-read index") << "100" << 2;
        QTest::newRow("four digits") << "0100" << 3;
        QTest::newRow("longer than any number") << "1234567890" << 2;
        QTest::newRow("not a digit") << "1%" << 2;
    }
    // QuickFindPage reads the filtered list a page at a time, each page continuing after the last
    // entry of the one before. All the pages joined must equal the whole list filtered in memory.
    void quickFindPagesMatchTheWholeList()
    {
        QFETCH(QString, filter);
        QFETCH(int, pageSize);
        const QVector<QuickFindEntry> all = QuickFindEntries(db);
        QStringList expected;
        // The quick find only ever searches for digits.
        const QString digits = QString(filter).remove(QLatin1Char('%'));
        for (int i : FilterQuickFind(all, digits)) expected << all[i].shown();
        QStringList paged;
        QVector<QuickFindEntry> page = QuickFindPage(db, filter, nullptr, pageSize);
        // Reading ends on an empty page, or once 100 entries have been read.
        while (!page.isEmpty() && paged.size() < 100) {
            for (const QuickFindEntry& e : page) paged << e.shown();
            page = QuickFindPage(db, filter, &page.constLast(), pageSize);
        }
        QCOMPARE(paged, expected);
    }

    // The badge search's pages against the plain ordered list, with pigeons of every sex that
    // tie on the sex, the name and the badge number.
    void badgeSearchPagesMatchTheOrderedList_data() { addBadgeSearchOrders(); }
    void badgeSearchPagesMatchTheOrderedList()
    {
        QFETCH(int, order);
        QFETCH(int, pageSize);
        addSexes();
        const BadgeOrder o = BadgeOrder(order);
        const QVector<qint32> expected = orderedBadgeSearch(db, o);
        // The seven register pigeons from init plus the four from addSexes; the race-only pigeons
        // are not counted.
        QCOMPARE(expected.size(), 11);
        QVERIFY(!expected.contains(raceOnly));
        QCOMPARE(pageThrough(db, o, pageSize, true), expected);
        QCOMPARE(pageThrough(db, o, pageSize, false), expected);
        // The first page must be the list's head and the last page its tail; with pages of 50,
        // both are the whole list.
        QCOMPARE(keysOf(BadgeSearchPage(db, o, BadgePage::First, nullptr, pageSize)), expected.mid(0, pageSize));
        QCOMPARE(keysOf(BadgeSearchPage(db, o, BadgePage::Last, nullptr, pageSize)),
                 expected.mid(qMax(0, int(expected.size()) - pageSize)));
        // Page Down then Page Up from anywhere returns to the same rows.
        for (int i = 0; i < expected.size(); ++i) {
            const auto at = BadgeSearchEntryOf(db, expected[i]);
            QVERIFY(at.has_value());
            // The After page from row i must hold the rows that follow it: fewer near the end, and
            // none from the last row.
            const QVector<BadgeSearchEntry> below = BadgeSearchPage(db, o, BadgePage::After, &*at, pageSize);
            QCOMPARE(keysOf(below), expected.mid(i + 1, pageSize));
            if (!below.isEmpty()) {
                const QVector<qint32> back =
                    keysOf(BadgeSearchPage(db, o, BadgePage::Before, &below.constFirst(), pageSize));
                // The Before page anchored on row i+1 must give the rows up to and including row
                // i, at most pageSize of them: with pages of 3 and i = 1, rows 0 and 1.
                QCOMPARE(back, expected.mid(qMax(0, i + 1 - pageSize), qMin(i + 1, pageSize)));
            }
        }
    }

    // A pigeon saved with a new badge or name moves to where the order puts it, and the rows
    // next to its old place are still reached from the place it was read at.
    void badgeSearchPlacesAChangedPigeon_data() { addBadgeSearchOrders(); }
    void badgeSearchPlacesAChangedPigeon()
    {
        QFETCH(int, order);
        QFETCH(int, pageSize);
        addSexes();
        const BadgeOrder o = BadgeOrder(order);
        const QVector<qint32> before = orderedBadgeSearch(db, o);
        // The fifth pigeon in each order is changed to country AB, ring 0001, name AAA and sex 1;
        // the check below requires these values to move it above its old place.
        const qint32 moved = before[4];
        // The entry read before the save keeps the old values and serves below as the anchor for
        // paging from the old place.
        const BadgeSearchEntry old = *BadgeSearchEntryOf(db, moved);
        Pigeon p = *LoadPigeon(db, moved);
        const Badge oldBadge = p.badge();
        p.LandCode = "AB";
        p.RingCode = "0001";
        p.Naam = "AAA";
        p.IDGeslacht = 1;
        QVERIFY(SavePigeon(db, p, QString(), oldBadge).stored);
        const QVector<qint32> after = orderedBadgeSearch(db, o);
        QVERIFY2(after.indexOf(moved) < 4, "the pigeon moves up the list");
        QCOMPARE(pageThrough(db, o, pageSize, true), after);
        QCOMPARE(pageThrough(db, o, pageSize, false), after);
        // From the place it was read at, its old neighbours either way (the pigeon itself, now
        // elsewhere, left out).
        QVector<qint32> below = keysOf(BadgeSearchPage(db, o, BadgePage::After, &old, pageSize + 1));
        // One row more than a page is asked for, so after the moved pigeon is removed, if the page
        // held it, a full page of old neighbours remains.
        below.removeAll(moved);
        // The rows after the old place are before[5] onward, six of the eleven, so with pages of
        // 50 only those six are compared.
        const int down = qMin(pageSize, int(before.size()) - 5);
        QCOMPARE(below.mid(0, down), before.mid(5, down));
        QVector<qint32> above = keysOf(BadgeSearchPage(db, o, BadgePage::Before, &old, pageSize + 1));
        above.removeAll(moved);
        // Only four rows lay above the old place.
        const int up = qMin(pageSize, 4);
        // The last up rows read above the old place must be the up rows that were just before it.
        QCOMPARE(above.mid(above.size() - up), before.mid(4 - up, up));
    }

    // The grid's window around a pigeon found elsewhere, and a race-only pigeon refused.
    void badgeSearchShowsAFoundPigeon()
    {
        addSexes();
        // The grid model holds a window of rows around a found pigeon, here in the Name order.
        BadgeSearchModel model(db);
        model.setOrder(BadgeOrder::Name);
        const QVector<qint32> expected = orderedBadgeSearch(db, BadgeOrder::Name);
        for (int i = 0; i < expected.size(); ++i) {
            // showPigeon returns the pigeon's row within the window. atStart must be true exactly
            // when that row equals the pigeon's index in the whole list, and every window row must
            // match the list from the window's start.
            const int row = model.showPigeon(expected[i]);
            QCOMPARE(model.keyAt(row), expected[i]);
            QCOMPARE(model.atStart(), row == i);
            for (int r = 0; r < model.rowCount(); ++r) QCOMPARE(model.keyAt(r), expected[i - row + r]);
        }
        // A race-only pigeon gives -1, and the window's first row is then the list's first pigeon.
        QCOMPARE(model.showPigeon(raceOnly), -1);
        QCOMPARE(model.keyAt(0), expected.first());
    }

    void housedPigeonsStreamAsTheyWereListed()
    {
        int streamed = 0;
        // EachHousedPigeon calls the function once per pigeon in the housing as the rows are read,
        // and must reach as many pigeons as HousedPigeons lists.
        QVERIFY(EachHousedPigeon(db, hok, [&](const HousedPigeon& p) {
            QVERIFY(!p.Ringcompleet.isEmpty());
            ++streamed;
        }));
        QCOMPARE(streamed, int(HousedPigeons(db, hok).size()));
        QVERIFY(streamed > 0);
        // A query that names a missing column gives a stream that reports not ok and yields no
        // row.
        RowStream bad = StreamRows(db, "SELECT NoSuchColumn FROM Duiven");
        QVERIFY(!bad.ok());
        QVERIFY(!bad.next());
    }

    // Two forked processes each save 60 new pigeons into the same file at the same moment. Every
    // save must succeed, and the keys must come out without duplicates or gaps: as many distinct
    // keys as rows, and the largest key equal to the count.
    void twoProcessesSavingAtOnceBothSucceed()
    {
        const QString path = db.path();
        const int before = db.scalar("SELECT count(*) FROM Duiven").toInt();
        db.close();  // a connection is never carried across fork
        constexpr int perProcess = 60;
        int gate[2];
        // The pipe is a gate: each child blocks reading one byte until the parent writes both
        // bytes at once.
        QCOMPARE(::pipe(gate), 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            QVERIFY(children[c] >= 0);
            if (children[c] == 0) {
                char go;
                ::close(gate[1]);
                // A read that returns no byte, as when the pipe is closed without a write, counts
                // as a failure; the child closed its own write end, so such an end-of-file can
                // arrive.
                const bool started = ::read(gate[0], &go, 1) == 1;
                // failed counts a missed start and each refused save. The child ends with _exit,
                // status 0 only when nothing failed, so no exit handlers copied from the parent
                // run in it.
                int failed = started ? 0 : 1;
                {
                    // Each child opens its own connection under its own name; a failed open ends
                    // the child with status 2.
                    Database mine(QString("writer%1").arg(c));
                    if (!mine.open(path, OpenMode::MustExist)) ::_exit(2);
                    for (int i = 0; i < perProcess; ++i) {
                        Pigeon p;
                        p.LandCode = "BE";
                        p.Jaar = "24";
                        // The first child numbers its pigeons 10000+i and the second 20000+i, so
                        // the two never write the same badge and no save is refused as in use.
                        p.RingCode = QString::number((c + 1) * 10000 + i);
                        p.IDKleur = p.IDGeslacht = p.IDStatus = 1;
                        p.IDHok = hok;
                        if (!SavePigeon(mine, p, QString(), std::nullopt).stored) ++failed;
                    }
                }
                ::_exit(failed == 0 ? 0 : 1);
            }
        }
        ::close(gate[0]);
        QCOMPARE(::write(gate[1], "gg", 2), ssize_t(2));  // both start at the same moment
        ::close(gate[1]);
        // Each child must end normally with status 0.
        for (pid_t child : children) {
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        // Reopened only after both children have ended, to read the counts.
        QVERIFY(db.open(path, OpenMode::MustExist));
        QCOMPARE(db.scalar("SELECT count(*) FROM Duiven").toInt(), before + 2 * perProcess);
        QCOMPARE(db.scalar("SELECT count(DISTINCT IDDuif) FROM Duiven").toInt(), before + 2 * perProcess);
        QCOMPARE(db.scalar("SELECT max(IDDuif) FROM Duiven").toInt(), before + 2 * perProcess);
    }
};

AVOLA_TEST_MAIN(TestRegisterBrowse)
#include "tst_registerbrowse.moc"

// The results browser over a small centre: which results each filter lets through and in which
// order, the summary under the list, the listing preset handed to the printout, and the screen
// and its filter driven from the keyboard.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "RaceFixture.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/shell/MainMenu.h"
#include "races/core/ResultsBrowser.h"
#include "races/screens/ResultsModel.h"
#include "races/screens/frmWedstrijd.h"
#include "races/screens/frmWedstrijdFilter.h"
#include "races/screens/frmWedstrijdMenu.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace avola;
using namespace avola::test;

// Registering the filter type lets QTest::addColumn and QFETCH carry a ResultsFilter through the
// data rows.
Q_DECLARE_METATYPE(avola::ResultsFilter)

namespace {

// The results are named e1 ... e7 in the tests; their keys are 1 ... 7.
using Keys = QVector<qint32>;

// Read once when the test starts. Races are dated relative to it, so the "this year" and "last
// year" rows hold in whatever year the tests run.
const int Year = QDate::currentDate().year();

// Joins a year and an "MM-DD" text with a dash, e.g. dateIn(2025, "05-02") gives "2025-05-02". The
// race dates and the expected grid date are both built this way.
QString dateIn(int year, const char* monthDay)
{
    return QString::number(year) + "-" + QLatin1String(monthDay);
}

// Four races at two release locations of two distance classes, this year, last year and three
// years ago, with seven results of three pigeons; e3 has no ranking.
struct Centre {
    // The session is declared before the frame because members are built in declaration order and
    // the frame is constructed from the session.
    Session session;
    MainFrame frame{session};
    // Filled by the constructor. theFilterChoosesTheResults checks them against the literal keys
    // used in its data table.
    int noyon = 0, pau = 0, a = 0, b = 0, c = 0;

    Centre()
    {
        // Without this, closing the last window could end the application's event loop while tests
        // still open dialogs and screens.
        QApplication::setQuitOnLastWindowClosed(false);
        // The counter gives each Centre its own file, results1.db, results2.db and so on, so data
        // rows and test slots never see one another's results. qFatal stops the whole run if the
        // file cannot be made.
        static int n = 0;
        if (!OpenNewCentre(session.db(), QString("results%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        // The last argument is the distance class the filter rows rely on: NOYON class 1, PAU
        // class 4.
        noyon = AddLocation(db, "NOYON", 3.00, 49.58, 1);
        pau = AddLocation(db, "PAU", -0.37, 43.30, 4);
        const int loft = AddHousing(db, "RACE");
        a = AddPigeon(db, {.ring = "1001", .hok = loft});
        b = AddPigeon(db, {.ring = "1002", .hok = loft});
        // Only c gets a country and year. That is why its full ring reads NL22-0500, while a and b
        // show BE23-1001 and the next.
        c = AddPigeon(db, {.land = "NL", .jaar = "22", .ring = "0500", .hok = loft});
        // r1 and r2 fall on the same day this year, r3 last year and r4 three years back. No race
        // is two years back, so the "a year without races" row gets an empty list.
        const int r1 = AddRace(db, {.datum = dateIn(Year, "05-02"), .location = noyon, .category = 1});
        const int r2 = AddRace(db, {.datum = dateIn(Year, "05-02"), .location = pau, .category = 2});
        const int r3 = AddRace(db, {.datum = dateIn(Year - 1, "06-13"), .location = noyon, .region = 3});
        const int r4 = AddRace(db, {.datum = dateIn(Year - 3, "07-01"), .location = pau});
        // plaats 0 on e3 makes it the only unranked result. getekend values 0, 1, 2, 3, 5 and 10
        // spread the marked counts so the "marked 1 to 5" row keeps e1, e2, e4 and e6 and drops
        // e3, e5 and e7.
        AddEntry(db, r1, a, {.plaats = 3, .getekend = 1, .coefficient = 0.30});     // e1
        AddEntry(db, r1, b, {.plaats = 1, .getekend = 2, .coefficient = 0.10});     // e2
        AddEntry(db, r1, c, {.plaats = 0, .getekend = 0});                          // e3
        AddEntry(db, r2, a, {.plaats = 12, .getekend = 5, .coefficient = 1.20});    // e4
        AddEntry(db, r3, b, {.plaats = 2, .getekend = 0, .coefficient = 0.20});     // e5
        AddEntry(db, r3, c, {.plaats = 2, .getekend = 3, .coefficient = 0.25});     // e6
        AddEntry(db, r4, a, {.plaats = 150, .getekend = 10, .coefficient = 15.0});  // e7
        // With a comma separator the grid prints the coefficient 15.0 as "15,0000".
        session.setDecimalSeparator(',');
        session.calendar() = BuildCalendarLists();
        frame.resize(1024, 700);
        frame.show();
        // Focus assertions only hold when the frame is the active window.
        activate();
    }
    ~Centre() { session.db().close(); }
    void activate()
    {
        frame.activateWindow();
        // A timeout only warns. A later focus comparison is then what fails.
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    template <class T = QWidget>
    T* child(const char* name) const
    {
        // Searches only the current screen, by object name, and returns null when nothing matches.
        return frame.currentScreen()->findChild<T*>(QLatin1String(name));
    }
};

// The control that has the focus; offscreen, the top modal dialog is activated first.
QWidget* focusTarget()
{
    // With a modal dialog open, keys must reach its controls. Activating it first makes
    // focusWidget report the dialog's field rather than the frame's.
    QWidget* window = QApplication::activeModalWidget();
    if (window && QApplication::activeWindow() != window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) qWarning("no active window");
    }
    // Lets pending activation and focus events settle before focus is read.
    QApplication::processEvents();
    return QApplication::focusWidget();
}

QString focused()
{
    QWidget* w = focusTarget();
    // Gives an empty name when no widget has focus.
    return w ? w->objectName() : QString();
}

void key(Qt::Key k)
{
    // Keys go to whatever has focus now, so the same helper drives both the browser and its filter
    // dialog.
    QTest::keyClick(focusTarget(), k);
}

void typeIn(const QString& text)
{
    QTest::keyClicks(focusTarget(), text);
    // Each entry ends with Return, which in the filter dialog moves on to the next field.
    key(Qt::Key_Return);
}

Keys listed(const frmWedstrijd* s)
{
    Keys keys;
    // Reads keys in row order, so every comparison checks the order as well as the set.
    for (int i = 0; i < s->model()->rowCount(); ++i) keys << s->model()->keyAt(i);
    return keys;
}

}  // namespace

class TestResultsBrowser : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs one filter with the exact keys ResultKeys must return, in order.
    void theFilterChoosesTheResults_data()
    {
        QTest::addColumn<ResultsFilter>("filter");
        QTest::addColumn<Keys>("expected");
        // In the default order the oldest race comes first: e7 (three years back), then e5 and e6
        // (last year), then this year's e2, e1 and e4. e3 is absent because the default ranking
        // starts at 1 and its plaats is 0.
        const ResultsFilter all = DefaultResultsFilter();
        // Copies the default filter and applies one change, so each row differs from the default
        // only in what its lambda sets.
        const auto with = [&all](const std::function<void(ResultsFilter&)>& change) {
            ResultsFilter f = all;
            change(f);
            return f;
        };
        // Centre's locations: NOYON = 1 (class 1), PAU = 2 (class 4); pigeons a = 1, b = 2, c = 3.
        QTest::newRow("every ranked result") << all << Keys{7, 5, 6, 2, 1, 4};
        QTest::newRow("ranking from 0 takes the unranked")
            << with([](auto& f) { f.RankingFrom = 0; }) << Keys{7, 5, 6, 3, 2, 1, 4};
        // Places 2 to 12 keep e5 and e6 (2), e1 (3) and e4 (12). They drop e2 (1), e7 (150) and
        // the unranked e3.
        QTest::newRow("ranking 2 to 12") << with([](auto& f) {
            f.RankingFrom = 2;
            f.RankingTo = 12;
        }) << Keys{5, 6, 1, 4};
        QTest::newRow("marked 1 to 5") << with([](auto& f) {
            f.MarkedFrom = 1;
            f.MarkedTo = 5;
        }) << Keys{6, 2, 1, 4};
        // YearsBack counts back from the current year. Two years back has no race, hence the empty
        // list.
        QTest::newRow("this year") << with([](auto& f) { f.YearsBack = 0; }) << Keys{2, 1, 4};
        QTest::newRow("last year") << with([](auto& f) { f.YearsBack = 1; }) << Keys{5, 6};
        QTest::newRow("a year without races") << with([](auto& f) { f.YearsBack = 2; }) << Keys{};
        // Class 4 is PAU, so only r2 and r4 pass: e7 and e4.
        QTest::newRow("distance class 4") << with([](auto& f) { f.DistanceClass = 4; }) << Keys{7, 4};
        QTest::newRow("a class nobody flew") << with([](auto& f) { f.DistanceClass = 2; }) << Keys{};
        // With ByLocation the location replaces the class. NOYON holds r1 and r3, giving e5, e6,
        // e2 and e1; e3 stays out as unranked.
        QTest::newRow("location NOYON") << with([](auto& f) {
            f.ByLocation = true;
            f.RaceLocation = 1;
        }) << Keys{5, 6, 2, 1};
        // With the location left at its default, by-location lists every location, and the class
        // of 4 set here has no effect.
        QTest::newRow("by location, all locations, ignores the class") << with([](auto& f) {
            f.ByLocation = true;
            f.DistanceClass = 4;
        }) << Keys{7, 5, 6, 2, 1, 4};
        // Without ByLocation a chosen location is ignored.
        QTest::newRow("by class ignores the location")
            << with([](auto& f) { f.RaceLocation = 1; }) << Keys{7, 5, 6, 2, 1, 4};
        QTest::newRow("one pigeon") << with([](auto& f) { f.Badge = 1; }) << Keys{7, 1, 4};
        // The conditions combine. This year and class 1 leave r1, and pigeon b leaves only e2.
        QTest::newRow("this year, class 1, pigeon b") << with([](auto& f) {
            f.YearsBack = 0;
            f.DistanceClass = 1;
            f.Badge = 2;
        }) << Keys{2};
        // Ranking order sorts by plaats and breaks ties by coefficient: e2 (1), e5 (2, 0.20), e6
        // (2, 0.25), e1 (3), e4 (12), e7 (150).
        QTest::newRow("ranking order") << with([](auto& f) { f.SortOrder = ByRankingAndCoeff; })
                                       << Keys{2, 5, 6, 1, 4, 7};
        QTest::newRow("ranking order with the unranked first") << with([](auto& f) {
            f.SortOrder = ByRankingAndCoeff;
            f.RankingFrom = 0;
        }) << Keys{3, 2, 5, 6, 1, 4, 7};
    }
    void theFilterChoosesTheResults()
    {
        QFETCH(ResultsFilter, filter);
        QFETCH(Keys, expected);
        Centre c;
        // The keys the table above names.
        QCOMPARE(QVector<int>({c.noyon, c.pau, c.a, c.b, c.c}), QVector<int>({1, 2, 1, 2, 3}));
        // The key comparison above runs first, so a change in fixture insertion order fails with a
        // clear cause instead of puzzling key lists here.
        QCOMPARE(ResultKeys(c.session.db(), filter), expected);
    }

    void theRowsShowWhatTheGridNeeds()
    {
        Centre c;
        // Key 6 is e6: pigeon c in r3 at NOYON, last year.
        const QVector<ResultRow> rows = ResultRows(c.session.db(), {6});
        QCOMPARE(rows.size(), 1);
        const ResultRow& r = rows[0];
        QCOMPARE(r.Datum.toString(), dateIn(Year - 1, "06-13"));
        QCOMPARE(r.Losplaats, QString("NOYON"));
        QCOMPARE(r.RegioKort, QString("ZO"));
        QCOMPARE(r.Lettercode, QString("OB"));
        QCOMPARE(r.Ringcompleet, QString("NL22-0500"));
        QCOMPARE(r.Plaats, 2);
        QCOMPARE(r.Getekend, 3);
        QCOMPARE(r.Coefficient, 0.25);
        QVERIFY(!r.Coding.isEmpty());
        // An empty key list gives no rows.
        QVERIFY(ResultRows(c.session.db(), {}).isEmpty());
    }

    void theSummaryAndTheListingPreset()
    {
        // A fixed day keeps "one year back" at 2003 whatever the clock says.
        const QDate today(2004, 3, 15);
        ResultsFilter f = DefaultResultsFilter();
        auto summary = ResultsFilterSummary(f, today);
        // The six lines come in the order year, ranking, marked, races, distances, badges.
        QCOMPARE(summary.size(), 6);
        QCOMPARE(summary[0].first + summary[0].second, QString("Year :All Years"));
        QCOMPARE(summary[1].second, QString("1 to 99999"));
        QCOMPARE(summary[2].second, QString("0 to 99"));
        QCOMPARE(summary[3].second, QString("All Races"));
        QCOMPARE(summary[4].second, QString("All Distances"));
        QCOMPARE(summary[5].second, QString("All Badges"));
        BrowserListingPreset p = ListingPresetOf(f, today);
        // The default filter leaves the period empty and marks location and class with -1.
        QVERIFY(p.PeriodFrom.isNull() && p.PeriodTo.isNull());
        QCOMPARE(p.DistanceClass, -1);
        QCOMPARE(p.RaceLocation, -1);
        QVERIFY(p.BadgeCountry.isEmpty() && p.BadgeNumber.isEmpty());

        // One year back in 2004 lists 2003.
        f.YearsBack = 1;
        f.RankingFrom = 2;
        f.MarkedTo = 7;
        // By location, the preset carries the location key and its text, while the class stays -1
        // (checked further down).
        f.ByLocation = true;
        f.RaceLocation = 9;
        f.LocationText = "NOYON";
        f.DistanceText = "-";
        f.Badge = 4;
        f.BadgeText = "BE23-1001";
        f.BadgeCountry = "BE";
        f.BadgeNumber = "1001";
        f.SortOrder = ByRankingAndCoeff;
        summary = ResultsFilterSummary(f, today);
        QCOMPARE(summary[0].second, QString("2003"));
        QCOMPARE(summary[1].second, QString("2 to 99999"));
        QCOMPARE(summary[2].second, QString("0 to 7"));
        QCOMPARE(summary[3].second, QString("NOYON"));
        QCOMPARE(summary[4].second, QString("-"));
        QCOMPARE(summary[5].second, QString("BE23-1001"));
        p = ListingPresetOf(f, today);
        // One year back from a day in 2004 covers the whole of 2003.
        QCOMPARE(p.PeriodFrom, QDate(2003, 1, 1));
        QCOMPARE(p.PeriodTo, QDate(2003, 12, 31));
        QCOMPARE(p.RankingFrom, 2);
        QCOMPARE(p.MarkedTo, 7);
        QCOMPARE(p.RaceLocation, 9);
        QCOMPARE(p.LocationText, QString("NOYON"));
        QCOMPARE(p.DistanceClass, -1);
        QCOMPARE(p.BadgeCountry, QString("BE"));
        QCOMPARE(p.BadgeNumber, QString("1001"));
        QCOMPARE(p.SortOrder, int(ByRankingAndCoeff));
    }

    void theFilterListsOfTheDialog()
    {
        Centre c;
        // Three pigeons come back; BE23-1001 is first and NL22-0500 last.
        const auto pigeons = PigeonsWithResults(c.session.db());
        QCOMPARE(pigeons.size(), 3);
        QCOMPARE(pigeons[0].Ringcompleet, QString("BE23-1001"));
        QCOMPARE(pigeons[2].Ringcompleet, QString("NL22-0500"));
        QCOMPARE(pigeons[2].LandCode, QString("NL"));
        const auto locations = ResultsLocations(c.session.db());
        QCOMPARE(locations.size(), 2);
        QCOMPARE(locations[0].text, QString("NOYON"));
        const auto classes = ResultsDistanceClasses(c.session.db());
        QVERIFY(!classes.isEmpty());
        QVERIFY(classes[0].id > 0);
    }

    void theBrowserFromTheRacesMenu()
    {
        Centre c;
        ShowMainMenu(c.session, c.frame);
        // The handler is registered before the key that opens the races menu. The modal dialog
        // blocks the F5 below until the handler presses F5 inside it.
        OnNextDialog<frmWedstrijdMenu>([](frmWedstrijdMenu* m) { QTest::keyClick(m, Qt::Key_F5); });
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F5);
        auto* s = qobject_cast<frmWedstrijd*>(c.frame.currentScreen());
        QVERIFY(s);
        QCOMPARE(c.frame.headerTitle(), QString("RACE RESULTS"));
        // The default filter lists the six ranked results.
        QCOMPARE(listed(s), (Keys{7, 5, 6, 2, 1, 4}));
        c.activate();  // offscreen, no window is active after the menu closes
        QCOMPARE(focused(), QString("grdWedstrijd"));
        // The first row as the grid shows it.
        const auto* m = s->model();
        // The grid shows dates as dd/MM/yyyy and the coefficient with four decimals.
        QCOMPARE(m->data(m->index(0, ResultsModel::Date)).toString(), QDate(Year - 3, 7, 1).toString("dd/MM/yyyy"));
        QCOMPARE(m->data(m->index(0, ResultsModel::Badge)).toString(), QString("BE23-1001"));
        QCOMPARE(m->data(m->index(0, ResultsModel::Coefficient)).toString(), QString("15,0000"));
        QCOMPARE(m->data(m->index(0, ResultsModel::Ranking)).toString(), QString("150"));
        QCOMPARE(s->summary("lblYear"), QString("All Years"));
        QCOMPARE(s->summary("lblCount"), QString("6"));
        // The race-result listing is wired in from the menu: Print shows its key and is ready.
        auto* print = c.child<QPushButton>("cmdPrint");
        QCOMPARE(print->text(), QString("Print [F5]"));
        QVERIFY(print->isEnabled());
        // F12 leaves the browser, and one screen is left in the frame.
        key(Qt::Key_F12);
        QCOMPARE(c.frame.screenCount(), 1);
    }

    void filteringFromTheKeyboard()
    {
        Centre c;
        BrowserListingPreset printed;
        int prints = 0;
        // The callback records the preset and counts calls, so the test sees exactly what Print
        // hands over and how often.
        ShowResultsBrowser(c.session, c.frame, {[&](Session&, MainFrame&, const BrowserListingPreset& p) {
                               printed = p;
                               ++prints;
                           }});
        auto* s = qobject_cast<frmWedstrijd*>(c.frame.currentScreen());
        QVERIFY(c.child<QPushButton>("cmdPrint")->isEnabled());

        // Last year, ranking 2 and up ("to" 0 means no end), at NOYON, in ranking order.
        bool greyed = false;
        // The year list starts at all years; two Downs reach last year. Ranking-from gets 2 and
        // ranking-to gets 0. Two Returns pass the marked fields, and Return keeps all badges. Down
        // switches to by-location, which enables the location list and greys the class list. Down
        // picks NOYON, Down picks ranking order, and F10 accepts.
        OnNextDialog<frmWedstrijdFilter>([&](frmWedstrijdFilter* d) {
            QCOMPARE(focused(), QString("cboYear"));
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            key(Qt::Key_Return);
            QCOMPARE(focused(), QString("txtRankingFrom"));
            typeIn("2");
            typeIn("0");
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(focused(), QString("cboBadge"));
            key(Qt::Key_Return);
            QCOMPARE(focused(), QString("optDistance"));
            greyed = !d->findChild<QComboBox*>("cboLocation")->isEnabled();
            key(Qt::Key_Down);
            QVERIFY(d->findChild<QRadioButton*>("optLocation")->isChecked());
            QVERIFY(!d->findChild<QComboBox*>("cboDistance")->isEnabled());
            key(Qt::Key_Return);
            QCOMPARE(focused(), QString("cboLocation"));
            key(Qt::Key_Down);  // NOYON
            key(Qt::Key_Return);
            QCOMPARE(focused(), QString("cboSort"));
            key(Qt::Key_Down);
            key(Qt::Key_F10);
        });
        // F7 opens the filter dialog that the handler above drives.
        key(Qt::Key_F7);
        c.activate();
        QVERIFY(greyed);
        // Last year at NOYON with ranking 2 or more leaves e5 and e6. In ranking order e5 comes
        // first, with coefficient 0.20 against 0.25.
        QCOMPARE(listed(s), (Keys{5, 6}));
        // A "to" of 0 is stored as the maximum, which the summary shows as 99999.
        QCOMPARE(s->filter().RankingTo, ResultsRankingMax);
        QCOMPARE(s->summary("lblYear"), QString::number(Year - 1));
        QCOMPARE(s->summary("lblRanking"), QString("2 to 99999"));
        QCOMPARE(s->summary("lblLocation"), QString("NOYON"));
        QCOMPARE(s->summary("lblDistance"), QString("-"));
        QCOMPARE(s->summary("lblBadge"), QString("All Badges"));
        QCOMPARE(focused(), QString("grdWedstrijd"));

        // The preset's period starts on 1 January of last year, and its location is NOYON's key.
        key(Qt::Key_F5);
        QCOMPARE(prints, 1);
        QCOMPARE(printed.PeriodFrom, QDate(Year - 1, 1, 1));
        QCOMPARE(printed.RankingFrom, 2);
        QCOMPARE(printed.RaceLocation, c.noyon);
        QCOMPARE(printed.SortOrder, int(ByRankingAndCoeff));

        // Escape leaves the filter as it was, whatever was typed.
        OnNextDialog<frmWedstrijdFilter>([](frmWedstrijdFilter*) {
            // The year is moved and 7 typed into ranking-from, then Escape cancels, so the list
            // and RankingFrom keep the last accepted values.
            key(Qt::Key_Up);
            key(Qt::Key_Return);
            typeIn("7");
            key(Qt::Key_Escape);
        });
        key(Qt::Key_F7);
        c.activate();
        QCOMPARE(listed(s), (Keys{5, 6}));
        QCOMPARE(s->filter().RankingFrom, 2);

        // A year without races: nothing to print.
        OnNextDialog<frmWedstrijdFilter>([](frmWedstrijdFilter*) {
            // From last year, one Down reaches two years back, which has no race.
            key(Qt::Key_Down);
            key(Qt::Key_F10);
        });
        key(Qt::Key_F7);
        c.activate();
        QCOMPARE(listed(s), Keys{});
        QCOMPARE(s->summary("lblCount"), QString("0"));
        QVERIFY(!c.child<QPushButton>("cmdPrint")->isEnabled());
        // Print is disabled, so F5 must not call the callback again.
        key(Qt::Key_F5);
        QCOMPARE(prints, 1);
    }

    void aRangeThatHoldsNothingIsRefused()
    {
        Centre c;
        ShowResultsBrowser(c.session, c.frame);
        auto* s = qobject_cast<frmWedstrijd*>(c.frame.currentScreen());
        // Watches for message boxes, answers each with Return and keeps their texts, so the
        // refusal does not block the dialog.
        MessageWatcher messages(Qt::Key_Return);
        QString after;
        OnNextDialog<frmWedstrijdFilter>([&](frmWedstrijdFilter*) {
            // Return moves from the year to ranking-from. From 50 and to 10 form a range with
            // nothing in it. F10 is refused with one message, focus goes back to the from field,
            // and Escape then closes the dialog.
            key(Qt::Key_Return);
            typeIn("50");
            typeIn("10");
            key(Qt::Key_F10);
            after = focused();
            key(Qt::Key_Escape);
        });
        key(Qt::Key_F7);
        c.activate();
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().contains("ranking"));
        QCOMPARE(after, QString("txtRankingFrom"));
        QCOMPARE(s->filter().RankingFrom, 1);
        QCOMPARE(listed(s).size(), 6);
    }

    void aLongListIsReadAPageAtATime()
    {
        Centre c;
        Database& db = c.session.db();
        // Returning false from the lambda stops the loop on a failed insert, and the transaction
        // reports failure.
        QVERIFY(db.transaction([&] {
            // Dated later this year than any other race, so its 1000 entries, ranked 1 to 1000,
            // sort to the end of the default order.
            const int race = AddRace(db, {.datum = dateIn(Year, "08-01"), .location = c.pau, .deelnemers = 9000});
            for (int i = 0; i < 1000; ++i)
                if (!AddEntry(db, race, c.a, {.plaats = i + 1})) return false;
            return true;
        }));
        ShowResultsBrowser(c.session, c.frame);
        auto* s = qobject_cast<frmWedstrijd*>(c.frame.currentScreen());
        // 1000 new rows plus the six ranked ones make 1006. The model reports the full count while
        // having fetched fewer rows.
        QCOMPARE(s->model()->rowCount(), 1006);
        QVERIFY(s->model()->fetchedRows() < 1006);
        // The last row reads its own page.
        const QModelIndex last = s->model()->index(1005, ResultsModel::Ranking);
        // Row 1005 is the last and holds the entry ranked 1000. Reading it fetches its page on
        // demand.
        QCOMPARE(s->model()->data(last).toString(), QString("1000"));
    }
};

AVOLA_TEST_MAIN(TestResultsBrowser)
#include "tst_resultsbrowser.moc"

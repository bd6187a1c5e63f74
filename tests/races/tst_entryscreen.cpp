// The entries screen driven from the keyboard: opened from the race register, rankings and
// arrivals typed with their checks, the pedigree flag, basketing by housing and one by one,
// removing, Update (stored at once, or refused with every edit kept) and Cancel (nothing
// written), the result file, the headings per language and the colours of the centre's places.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "RaceFixture.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/PigeonPickers.h"
#include "races/core/EntryStore.h"
#include "races/core/LocationDistance.h"
#include "races/screens/EntryGrid.h"
#include "races/screens/EntryGridModel.h"
#include "races/screens/frmEditDeelnemers.h"
#include "races/screens/frmRace.h"

#include <QBrush>
#include <QLabel>
#include <QListView>
#include <QPushButton>

using namespace avola;
using namespace avola::test;

namespace {

// Each instance is a fresh centre file with one race of 10 participants at one release location
// and a loft housing with four pigeons. The one with status 2 is left out when basketing by
// housing.
struct Centre {
    Session session;
    MainFrame frame{session};
    int noyon = 0, race = 0, loft = 0;
    int p100 = 0, p101 = 0, p102 = 0, sold = 0;

    Centre(bool autoSpeed = true)
    {
        // Closing the entry screen or a dialog must not end the test application.
        QApplication::setQuitOnLastWindowClosed(false);
        // A static counter, so every Centre opens a new file: entryscreen1.db, entryscreen2.db and
        // so on.
        static int n = 0;
        if (!OpenNewCentre(session.db(), QString("entryscreen%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        noyon = AddLocation(db, "NOYON", 3.00, 49.58);
        RaceSpec r;
        r.location = noyon;
        r.formula = 0;
        r.deelnemers = 10;
        r.lostijd = QString("07:30");
        race = AddRace(db, r);
        loft = AddHousing(db, "RACE", "RACE LOFT");
        p100 = AddPigeon(db, {.ring = "100", .hok = loft});
        p101 = AddPigeon(db, {.ring = "101", .hok = loft, .sex = 2});
        p102 = AddPigeon(db, {.ring = "102", .hok = loft});
        sold = AddPigeon(db, {.ring = "103", .hok = loft, .status = 2});
        // The loft is stored in single precision. The speed check computes its expected distance
        // from the same float values.
        session.config().LoftX = float(LoftX);
        session.config().LoftY = float(LoftY);
        // -1 makes the screen compute speeds from the arrival, and 0 leaves the speed cell to be
        // typed.
        session.config().AutoSpeed = autoSpeed ? -1 : 0;
        session.setDecimalSeparator(',');
        // The screen is opened for the race set here; the comma decimal separator set above gives
        // cells such as "40,0000" and "1.500,00".
        session.race().RaceID = race;
        frame.resize(1024, 700);
        frame.show();
        activate();
    }
    ~Centre() { session.db().close(); }
    void activate()
    {
        frame.activateWindow();
        // Key clicks go to the focused grid only when the frame is the active window. Failing
        // that, the call only warns, and the later comparisons fail.
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    frmEditDeelnemers* open()
    {
        ShowRaceParticipants(session, frame);
        activate();
        // Null when the frame's current screen is not the entries screen.
        return qobject_cast<frmEditDeelnemers*>(frame.currentScreen());
    }
    int count(const char* sql) { return session.db().scalar(QLatin1String(sql)).toInt(); }
    // Reads one column of the pigeon's entry as text. It is empty when the pigeon has no entry,
    // which shows a removed entry.
    QString stored(int duif, const char* column)
    {
        return session.db()
            .scalar(QString("SELECT %1 FROM WedstrijdDetail WHERE IDDuif = :d").arg(column), {{":d", duif}})
            .toString();
    }
};

// Keys as the user types them, into the grid (which has the focus while the screen is on top).
void type(frmEditDeelnemers* s, const QString& text)
{
    QTest::keyClicks(s->grid(), text);
}
void press(frmEditDeelnemers* s, Qt::Key key)
{
    QTest::keyClick(s->grid(), key);
}

// The text as the model shows it, formatted with the session's separator.
QString cell(frmEditDeelnemers* s, int row, int column)
{
    return s->model()->cellText(row, column);
}
// The grid cursor as (row, column), compared with QPoint values in the tests.
QPoint at(frmEditDeelnemers* s)
{
    const QModelIndex i = s->grid()->currentIndex();
    return {i.row(), i.column()};
}

}  // namespace

class TestEntryScreen : public QObject {
    Q_OBJECT
private slots:
    // Language 0 is restored after each test, because `headingsPerLanguage` changes the shared
    // catalogue.
    void cleanup() { TextCatalog::instance().setLanguage(0); }

    void openedFromTheRegister()
    {
        Centre c;
        // Pigeon 101 is ranked 4 and is the centre's first. Pigeon 100 is unranked with place
        // 999999, so 101 is shown on row 0.
        AddEntry(c.session.db(), c.race, c.p101, {.plaats = 4, .aankomst = "08:40:00", .avolaPlaats = 1});
        AddEntry(c.session.db(), c.race, c.p100, {.avolaPlaats = 999999});
        RaceRegisterHooks hooks;
        hooks.openParticipants = ShowRaceParticipants;
        ShowRaceRegister(c.session, c.frame, hooks);
        c.activate();
        // F5 on the register opens the participants through the hook set above.
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F5);
        auto* s = qobject_cast<frmEditDeelnemers*>(c.frame.currentScreen());
        QVERIFY(s);
        QCOMPARE(c.frame.headerTitle(), QString("RACE PARTICIPANTS"));
        QCOMPARE(s->header("lblLosplaats"), QString("NOYON"));
        QCOMPARE(s->header("lblDatum"), QString("02/05/2026"));
        QCOMPARE(s->header("lblDeelnemers"), QString("10"));
        QCOMPARE(s->header("lblLosTijd"), QString("07:30"));
        // By the centre's place, the cursor on the first ranking.
        QCOMPARE(cell(s, 0, ColBadge), QString("101"));
        QCOMPARE(cell(s, 0, ColSex), QString("Female"));
        QCOMPARE(cell(s, 0, ColCoefficient), QString("40,0000"));  // recomputed: 4 x 100 / 10
        QCOMPARE(cell(s, 0, ColPoints), QString("1"));
        QCOMPARE(cell(s, 1, ColNumber), QString("999999"));
        QCOMPARE(cell(s, 1, ColPedigree), QString("N"));
        QCOMPARE(at(s), QPoint(0, ColRanking));
        QCOMPARE(s->hint(), QString("Enter the ranking of the pigeon ..."));
        QVERIFY(s->grid()->hasFocus());
        // Each button must be visible and lie wholly inside the 1024 by 700 frame.
        for (const char* name : {"cmdUpdate", "cmdCancel", "cmdHousing", "cmdImport"}) {
            auto* b = s->findChild<QPushButton*>(name);
            const QRect r(b->mapTo(&c.frame, QPoint(0, 0)), b->size());
            QVERIFY2(b->isVisible() && c.frame.rect().contains(r), name);
        }
        // Escape without changes closes at once; the register comes back with the race.
        press(s, Qt::Key_Escape);
        QVERIFY(qobject_cast<frmRace*>(c.frame.currentScreen()));
        QCOMPARE(c.session.dialogResult(), qint16(DialogCancelled));
    }

    void rankingsAndArrivalsTypedWithTheirChecks()
    {
        Centre c;
        AddEntry(c.session.db(), c.race, c.p100, {.plaats = 3, .avolaPlaats = 1});
        AddEntry(c.session.db(), c.race, c.p101);
        AddEntry(c.session.db(), c.race, c.p102);
        auto* s = c.open();
        // The watcher answers each message with the given key. `last` and `count` tell what was
        // shown.
        MessageWatcher watcher(Qt::Key_Return);
        // Row 1: the ranking of row 0 again is refused, the cell becomes 0 and the cursor stays.
        press(s, Qt::Key_Down);
        type(s, "3");
        press(s, Qt::Key_Tab);
        QCOMPARE(watcher.last(), QString("There is already a pigeon with this ranking in the list !"));
        QCOMPARE(cell(s, 1, ColRanking), QString("0"));
        QCOMPARE(at(s), QPoint(1, ColRanking));
        type(s, "11");  // the next key replaces the 0
        // 11 exceeds the race's 10 participants.
        press(s, Qt::Key_Return);
        QCOMPARE(watcher.last(),
                 QString("The ranking cannot be greater than the number of participants of the race !"));
        QCOMPARE(at(s), QPoint(1, ColRanking));
        type(s, "1");
        press(s, Qt::Key_Tab);
        // Ranking 1 is valid and raises no third message.
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(at(s), QPoint(1, ColArrival));
        QCOMPARE(s->hint(),
                 QString("Enter the arrival time of the pigeon in the format [HH:MM:SS] without colons ..."));
        // Leaving the changed ranking recomputed the race: row 1 is now the centre's first.
        QCOMPARE(cell(s, 1, ColNumber), QString("1"));
        QCOMPARE(cell(s, 1, ColPoints), QString("1"));
        QCOMPARE(cell(s, 0, ColNumber), QString("2"));
        QCOMPARE(cell(s, 0, ColPoints), QString("4"));
        // Coefficient is ranking × 100 / participants: 1 × 100 / 10 = 10.
        QCOMPARE(cell(s, 1, ColCoefficient), QString("10,0000"));
        // Four digits are not a time: refused, the digits stay, the cursor too.
        type(s, "08:45");
        QCOMPARE(cell(s, 1, ColArrival), QString("0845"));  // the colon is not taken
        press(s, Qt::Key_Tab);
        QCOMPARE(watcher.last(), QString("Not a valid time stamp !"));
        QCOMPARE(at(s), QPoint(1, ColArrival));
        // Five digits are read as H:MM:SS. Backspace drops the last 2 and 3 replaces it, giving
        // 8:45:13.
        type(s, "84512");  // five digits: H:MM:SS
        press(s, Qt::Key_Backspace);
        type(s, "3");
        press(s, Qt::Key_Tab);
        QCOMPARE(cell(s, 1, ColArrival), QString("8:45:13"));
        // Automatic speed: the speed column is passed and computed.
        QCOMPARE(at(s), QPoint(1, ColMarks));
        // From a release at 07:30 to an arrival at 8:45:13 is 4513 s. Metres divided by 4513,
        // times 60, is metres per minute, rounded to two decimals.
        const qint32 metres = LocationDistance(double(float(LoftX)), double(float(LoftY)), 3.00, 49.58);
        QCOMPARE(cell(s, 1, ColSpeed), SpeedText(RoundTo(metres / 4513.0 * 60, 2), ','));
        // Marks 2 and gain 125 are stored on F10 below.
        type(s, "2");
        press(s, Qt::Key_Tab);
        type(s, "125");
        press(s, Qt::Key_Tab);
        QCOMPARE(at(s), QPoint(1, ColPedigree));
        QCOMPARE(s->hint(), QString("Press the spacebar to change the selection ..."));
        QCOMPARE(cell(s, 1, ColPedigree), QString("N"));
        // Space toggles N and Y; after three presses the flag is Y, stored as -1.
        press(s, Qt::Key_Space);
        QCOMPARE(cell(s, 1, ColPedigree), QString("Y"));
        press(s, Qt::Key_Space);
        QCOMPARE(cell(s, 1, ColPedigree), QString("N"));
        press(s, Qt::Key_Space);
        press(s, Qt::Key_Tab);
        QCOMPARE(at(s), QPoint(2, ColRanking));
        // An unranked row's pedigree flag does not move.
        s->grid()->goTo(2, ColPedigree);
        press(s, Qt::Key_Space);
        QCOMPARE(cell(s, 2, ColPedigree), QString("N"));
        QCOMPARE(watcher.count(), 3);

        // F10 stores the entries and closes the screen with the confirmed result.
        press(s, Qt::Key_F10);
        QVERIFY(!qobject_cast<frmEditDeelnemers*>(c.frame.currentScreen()));
        QCOMPARE(c.session.dialogResult(), qint16(DialogConfirmed));
        QCOMPARE(c.stored(c.p101, "Plaats"), QString("1"));
        QCOMPARE(c.stored(c.p101, "Aankomst"), QString("8:45:13"));
        QCOMPARE(c.stored(c.p101, "Getekend"), QString("2"));
        QCOMPARE(c.stored(c.p101, "Opbrengst"), QString("125"));
        QCOMPARE(c.stored(c.p101, "OPstamboom"), QString("-1"));
        QCOMPARE(c.stored(c.p101, "AvolaPunten"), QString("1"));
        QCOMPARE(c.stored(c.p100, "AvolaPunten"), QString("4"));
        QCOMPARE(c.stored(c.p102, "AvolaPlaats"), QString("999999"));
    }

    void aTypedSpeedWithoutAutomaticSpeeds()
    {
        // Without automatic speeds the speed column is typed rather than computed.
        Centre c(false);
        AddEntry(c.session.db(), c.race, c.p100, {.plaats = 1});
        auto* s = c.open();
        // 1500 is the speed AddEntry always stores, formatted with grouping and two decimals.
        QCOMPARE(cell(s, 0, ColSpeed), QString("1.500,00"));  // as stored, formatted
        press(s, Qt::Key_Tab);
        type(s, "091500");
        press(s, Qt::Key_Tab);
        QCOMPARE(at(s), QPoint(0, ColSpeed));
        QCOMPARE(cell(s, 0, ColSpeed), QString("1.500,00"));  // not computed
        type(s, "1234.5");
        // While typed, the point shows as the comma separator, without grouping or padded
        // decimals.
        QCOMPARE(cell(s, 0, ColSpeed), QString("1234,5"));
        press(s, Qt::Key_Tab);
        QCOMPARE(at(s), QPoint(0, ColMarks));
        press(s, Qt::Key_F10);
        QCOMPARE(c.stored(c.p100, "Snelheid").toDouble(), 1234.5);
    }

    void basketingByHousingAndOneByOne()
    {
        Centre c;
        auto* s = c.open();
        // Remove stays disabled while the race has no entries.
        QVERIFY(!s->findChild<QPushButton*>("cmdRemove")->isEnabled());
        // Two rounds of F2, each confirming the housing dialog with F10. The second adds nothing,
        // since those pigeons are already entered.
        for (int round = 0; round < 2; ++round) {
            OnNextDialog<ChooseHousingDialog>([](ChooseHousingDialog* h) { QTest::keyClick(h->grid(), Qt::Key_F10); });
            press(s, Qt::Key_F2);
            c.activate();
        }
        // The active pigeons of the housing, once, in badge order; the sold one stays home.
        QCOMPARE(s->model()->rowCount(), 3);
        QCOMPARE(cell(s, 0, ColBadge), QString("100"));
        QCOMPARE(cell(s, 2, ColBadge), QString("102"));
        // New rows carry entry key -1 until they are stored.
        QCOMPARE(cell(s, 0, ColEntryKey), QString("-1"));
        QCOMPARE(cell(s, 0, ColPedigree), QString("N"));  // unranked
        QVERIFY(s->changed());
        QVERIFY(s->findChild<QPushButton*>("cmdRemove")->isEnabled());

        // One by one: the quick find's pigeon; a pigeon gone from the register is reported.
        OnNextDialog<QuickFindDialog>([](QuickFindDialog* d) {
            QTest::keyClicks(d->list(), "103");
            QTest::keyClick(d->list(), Qt::Key_Return);
        });
        press(s, Qt::Key_F3);
        c.activate();
        QCOMPARE(s->model()->rowCount(), 4);
        QCOMPARE(at(s), QPoint(3, ColRanking));
        // A pigeon already entered is refused without a message; the watcher starts only
        // afterwards.
        QVERIFY(!s->addPigeonByKey(c.p100));  // already entered: nothing happens
        MessageWatcher watcher(Qt::Key_Return);
        QVERIFY(!s->addPigeonByKey(9999));
        QCOMPARE(watcher.last(), QString("The pigeon is no longer available in the database !"));

        // Remove asks first.
        watcher.answer(Qt::Key_N);
        press(s, Qt::Key_F4);
        QCOMPARE(s->model()->rowCount(), 4);
        watcher.answer(Qt::Key_J);
        press(s, Qt::Key_F4);
        QCOMPARE(watcher.last(), QString("Remove selected pigeon from the race participants ?"));
        QCOMPARE(s->model()->rowCount(), 3);
        // Removing the last row moves the cursor to the new last row.
        QCOMPARE(at(s), QPoint(2, ColRanking));

        press(s, Qt::Key_F10);
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 3);
        // The removed entry was the quick-found pigeon, which now has no row in the table.
        QCOMPARE(c.stored(c.sold, "IDDuif"), QString());  // the one removed
    }

    void updateRefusedKeepsEveryEdit()
    {
        Centre c;
        AddEntry(c.session.db(), c.race, c.p100, {.plaats = 2, .avolaPlaats = 1});
        auto* s = c.open();
        QVERIFY(s->addPigeonByKey(c.p101));
        type(s, "5");
        press(s, Qt::Key_Tab);
        // The participants drop below the typed ranking while the screen is open.
        QVERIFY(c.session.db().exec("UPDATE Wedstrijd SET Deelnemers = 3"));
        MessageWatcher watcher(Qt::Key_Return);
        press(s, Qt::Key_F10);
        QVERIFY(s == c.frame.currentScreen());
        QCOMPARE(watcher.last(),
                 QString("The ranking cannot be greater than the number of participants of the race !\n\n"
                         "Pigeon BE23-101 on row 2."));
        // The message names the pigeon and its row counting from 1, and the cursor moves to that
        // row, index 1.
        QCOMPARE(at(s), QPoint(1, ColRanking));
        QCOMPARE(cell(s, 1, ColRanking), QString("5"));  // kept for the user to correct
        // Nothing was stored: only the entry made before opening exists.
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 1);

        // A pigeon removed from the register meanwhile: nothing is written, the screen stays.
        type(s, "3");
        press(s, Qt::Key_Tab);
        QVERIFY(c.session.db().exec("DELETE FROM Duiven WHERE IDDuif = :id", {{":id", c.p101}}));
        press(s, Qt::Key_F10);
        QVERIFY(s == c.frame.currentScreen());
        QVERIFY2(watcher.last().startsWith("The pigeon is no longer available in the database !"),
                 qPrintable(watcher.last()));
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 1);
        // The earlier stored ranking is untouched by both refused updates.
        QCOMPARE(c.stored(c.p100, "Plaats"), QString("2"));
    }

    void cancelAsksAndLeavesTheStoredEntries()
    {
        Centre c;
        AddEntry(c.session.db(), c.race, c.p100, {.plaats = 2, .avolaPunten = 1, .avolaPlaats = 1});
        auto* s = c.open();
        type(s, "7");
        press(s, Qt::Key_Tab);
        // With an unsaved edit, Escape asks first. N keeps the screen and J closes it without
        // writing.
        MessageWatcher watcher(Qt::Key_N);
        press(s, Qt::Key_Escape);
        QCOMPARE(watcher.last(), QString("Discard the changes made to the entries of this race ?"));
        QVERIFY(s == c.frame.currentScreen());
        watcher.answer(Qt::Key_J);
        press(s, Qt::Key_Escape);
        QVERIFY(s != c.frame.currentScreen());
        QCOMPARE(c.session.dialogResult(), qint16(DialogCancelled));
        QCOMPARE(c.stored(c.p100, "Plaats"), QString("2"));
    }

    void theResultFileFromTheScreen()
    {
        Centre c;
        AddEntry(c.session.db(), c.race, c.p100);
        auto* s = c.open();
        // The typed ranking goes to pigeon 100's row.
        type(s, "4");  // an edit not yet stored goes in with the file
        const QString path = TempPath("screen-results.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("badge,ranking,arrival\nBE23-101,1,08:40:00\nBE23-999,2,08:41:00\n");
        f.close();
        MessageWatcher watcher(Qt::Key_Return);
        // One unknown badge refuses the whole file: no row added and nothing stored.
        QVERIFY(!s->importFile(path));
        QVERIFY(watcher.last().contains("Line 3: unknown badge BE23-999"));
        QCOMPARE(s->model()->rowCount(), 1);
        QCOMPARE(c.count("SELECT count(*) FROM WedstrijdDetail"), 1);

        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("badge,ranking,arrival\nBE23-101,1,08:40:00\n");
        f.close();
        QVERIFY(s->importFile(path));
        // The screen's pending edit is written with the file, giving two entries, one of them
        // newly basketed.
        QCOMPARE(watcher.last(), QString("1 results read: 2 entries written, of which 1 pigeons newly basketed."));
        QCOMPARE(c.stored(c.p100, "Plaats"), QString("4"));
        // The file's badge BE23-101 is pigeon 101, whose ranking 1 makes it the centre's first.
        QCOMPARE(c.stored(c.p101, "AvolaPlaats"), QString("1"));
        // The screen shows what was stored, by the centre's place, and nothing is left to save.
        QCOMPARE(cell(s, 0, ColBadge), QString("101"));
        // After the import the screen shows the stored entries and holds no unsaved change.
        QVERIFY(!s->changed());
    }

    void headingsPerLanguage_data()
    {
        QTest::addColumn<int>("taal");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("yes");
        QTest::newRow("English") << 0 << QStringList{"Number",  "Ctry",    "Badge Number",
                                                     "Sex",     "Ranking", "Coefficient",
                                                     "Arrival", "Points",  "Speed",
                                                     "Mark",    "Gain",    "",
                                                     "",        "Ped",     ""}
                                 << "Y";
        QTest::newRow("Dutch") << 1 << QStringList{"Nummer",   "Land",      "Ringnummer",
                                                   "Geslacht", "Plaats",    QString::fromUtf8("Coëfficiënt"),
                                                   "Aankomst", "Punten",    "Snelheid",
                                                   "Getekend", "Opbrengst", "",
                                                   "",         "Stam",      ""}
                               << "J";
        QTest::newRow("French") << 2
                                << QStringList{QString::fromUtf8("Numéro"),
                                               "Pays",
                                               QString::fromUtf8("N° de Bague"),
                                               "Sexe",
                                               "Place",
                                               QString::fromUtf8("Coéfficient"),
                                               QString::fromUtf8("Arrivé"),
                                               "Points",
                                               "Vitesse",
                                               QString::fromUtf8("Marqué"),
                                               "Gain",
                                               "",
                                               "",
                                               QString::fromUtf8("Péd"),
                                               ""}
                                << "O";
        QTest::newRow("German") << 3
                                << QStringList{"Nummer",      "Land",    "Ringnummer", "Geschlecht",      "Platz",
                                               "Koeffizient", "Ankunft", "Punkte",     "Geschwindigkeit", "Gesetzt",
                                               "Gewinn",      "",        "",           "Stamm",           ""}
                                << "Y";
    }
    void headingsPerLanguage()
    {
        QFETCH(int, taal);
        QFETCH(QStringList, headings);
        QFETCH(QString, yes);
        Centre c;
        // Both the stored setting and the session's language are set before the screen opens.
        c.session.settings().Taal = taal;
        c.session.setLanguage(taal);
        AddEntry(c.session.db(), c.race, c.p100, {.plaats = 1});
        // The pedigree flag is stored as -1, so the cell shows that language's letter for yes.
        QVERIFY(c.session.db().exec("UPDATE WedstrijdDetail SET OPstamboom = -1"));
        auto* s = c.open();
        QStringList shown;
        for (int i = 0; i < EntryColumnCount; ++i) shown << s->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(shown, headings);
        QCOMPARE(cell(s, 0, ColPedigree), yes);
        // These three columns stay hidden whatever the language.
        for (int hidden : {ColRace, ColEntryKey, ColPigeon}) QVERIFY(s->grid()->isColumnHidden(hidden));
    }

    void theCentresPlacesInColour()
    {
        Centre c;
        // 52 pigeons: the first 51 ranked 1 to 51, the last unranked.
        for (int i = 0; i < 52; ++i) {
            const int duif = AddPigeon(c.session.db(), {.ring = QString::number(1000 + i), .hok = c.loft});
            AddEntry(c.session.db(), c.race, duif, {.plaats = i < 51 ? i + 1 : 0});
        }
        // 100 participants keeps every ranking up to 51 within the race.
        c.session.db().exec("UPDATE Wedstrijd SET Deelnemers = 100");
        auto* s = c.open();
        const auto colour = [&](int row, int column) {
            return s->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color().name();
        };
        // Colours follow the centre's place: 1 is orange, up to 50 is cyan, and 51 and beyond, or
        // no place at all, is grey. Place 51 gets 2500 points.
        QCOMPARE(colour(0, ColNumber), QString("#ffc080"));   // the centre's first
        QCOMPARE(colour(49, ColNumber), QString("#c0ffff"));  // up to 50
        QCOMPARE(colour(50, ColNumber), QString("#e0e0e0"));  // 51 and beyond
        QCOMPARE(cell(s, 50, ColPoints), QString("2500"));
        QCOMPARE(colour(51, ColNumber), QString("#e0e0e0"));  // no place
        // The ranking cell is white, while coefficient and, with automatic speeds, speed are grey.
        QCOMPARE(colour(0, ColRanking), QString("#ffffff"));
        QCOMPARE(colour(0, ColCoefficient), QString("#e0e0e0"));
        QCOMPARE(colour(0, ColSpeed), QString("#e0e0e0"));  // computed with automatic speeds
    }
};

AVOLA_TEST_MAIN(TestEntryScreen)
#include "tst_entryscreen.moc"

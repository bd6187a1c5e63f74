// The owner's pigeon list: which pigeons an owner has, the results per distance class (an
// unranked entry beside ranked ones, no centre place, a distance never raced), the screen opened
// from the client register with its keys, the receipt on the recording surface (layout and page
// breaks), as a real PDF, and avola report owner-pigeons.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "PdfText.h"
#include "PigeonFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/MainMenu.h"
#include "app/shell/ReportCommand.h"
#include "data/core/DemoCentre.h"
#include "pigeons/core/DemoPigeonActions.h"
#include "pigeons/core/OwnerPigeonsStore.h"
#include "pigeons/core/OwnerReceiptReport.h"
#include "pigeons/screens/OwnerPigeonsScreen.h"
#include "pigeons/screens/PigeonActionDialogs.h"
#include "pigeons/screens/PigeonPickers.h"
#include "printing/core/Printers.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/core/RecordingSurface.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>

using namespace avola;
using namespace avola::ownerreceipt;

namespace {

bool near(double a, double b)
{
    // Layout positions are computed doubles, so they are compared with a 0.01 tolerance.
    return qAbs(a - b) < 0.01;
}

// A race at a location of the distance class, with the entries written as the entries screen
// would: (pigeon, place, centre place, points).
struct Entry {
    // A place of 0 marks an unranked entry, and a centre place of 999999 means the pigeon has no
    // centre place.
    int pigeon, plaats, avolaPlaats, punten;
};
// Creates a fresh release location with the given distance class, then a race on datum at it with
// fixed region, category, formula 0 and 500 participants. It writes one detail row per entry and
// returns the race key. A failed detail insert only logs a warning, so the test carries on and
// fails on its assertions instead.
int addRace(Database& db, int codering, const QString& datum, const QList<Entry>& entries)
{
    // Each race gets its own location, which lets every race carry its own distance class,
    // including class 0.
    const int loc = test::NextKey(db, "Losplaats", "IDLosplaats");
    db.exec("INSERT INTO Losplaats (IDLosplaats, Losplaats, X, Y, Codering) VALUES (:id, :n, 2.0, 47.0, :c)",
            {{":id", loc}, {":n", "Site " + QString::number(loc)}, {":c", codering}});
    const int race = test::NextKey(db, "Wedstrijd", "IDWedstrijd");
    db.exec(
        "INSERT INTO Wedstrijd (IDWedstrijd, Datum, IDLocation, IDRegio, IDKategorie, IDFormule, Deelnemers) "
        "VALUES (:id, :d, :l, 1, 1, 0, 500)",
        {{":id", race}, {":d", datum}, {":l", loc}});
    for (const Entry& e : entries)
        if (!db.exec("INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif, Plaats, AvolaPlaats, "
                     "AvolaPunten) VALUES (:id, :r, :d, :p, :ap, :pt)",
                     {{":id", test::NextKey(db, "WedstrijdDetail", "IDWedstrijdDetail")},
                      {":r", race},
                      {":d", e.pigeon},
                      {":p", e.plaats},
                      {":ap", e.avolaPlaats},
                      {":pt", e.punten}}))
            qWarning() << db.lastError();
    return race;
}

// The fixed owner printed on the receipt. Postcode and town print together on one line as "1500
// Halle".
OwnerBlock owner()
{
    OwnerBlock o;
    o.IDklant = 3;
    o.Naam = "Peeters";
    o.Voornaam = "Jan";
    o.Adres = "Kerkstraat 12";
    o.Postcode = "1500";
    o.Gemeente = "Halle";
    o.Land = "Belgium";
    return o;
}

// Keys run from 1 to count and rings from 6100000 up, so the 46th pigeon is BE23-6100045. Even
// indices are male. Only the first pigeon has bets 1 | 8 | 128, which the receipt marks under SP,
// LF and Avola.
QVector<OwnerPigeon> pigeons(int count)
{
    QVector<OwnerPigeon> list;
    for (int i = 0; i < count; ++i) {
        OwnerPigeon p;
        p.IDDuif = i + 1;
        p.LandCode = "BE";
        p.Jaar = "23";
        p.RingCode = QString::number(6100000 + i);
        p.Geslacht = i % 2 ? "Female" : "Male";
        p.Kleur = "Blue chequer";
        p.Geboortedatum = "2023-03-14";
        p.InzetWedstrijd = i == 0 ? (1 | 8 | 128) : 0;
        list << p;
    }
    return list;
}

}  // namespace

// The shared database holds one housing, two clients and five pigeons filled in initTestCase. The
// fields keep their keys for the assertions, while the screen tests open their own centres in
// their own sessions.
class TestOwnerPigeons : public QObject {
    Q_OBJECT
    Database db{"owner"};
    int hok = 0, peeters = 0, claes = 0;
    int a = 0, b = 0, raceOnly = 0, sold = 0, other = 0;

private slots:
    void initTestCase()
    {
        QVERIFY2(test::OpenNewCentre(db, "owner.db"), qPrintable(db.lastError()));
        hok = test::AddHousing(db, "A01", "LOFT");
        peeters = test::AddClient(db, "Peeters", "Jan");
        claes = test::AddClient(db, "Claes", "Marie");
        // b is added before a, so the list order cannot come from insertion. It is country first,
        // then number.
        b = test::AddPigeon(db, {.land = "NL", .ring = "200", .hok = hok, .owner = peeters, .inzet = 2});
        a = test::AddPigeon(db, {.land = "BE", .ring = "300", .hok = hok, .owner = peeters, .inzet = 1 | 8 | 128});
        raceOnly = test::AddPigeon(db, {.land = "BE", .ring = "100", .hok = hok, .owner = peeters, .raceOnly = true});
        sold = test::AddPigeon(db, {.land = "BE", .ring = "400", .hok = hok, .owner = peeters, .status = 2});
        other = test::AddPigeon(db, {.land = "BE", .ring = "500", .hok = hok, .owner = claes});
        // Speed: a ranked 12th and 3rd, and an unranked entry (place 0) between them.
        addRace(db, 1, "2024-04-06", {{a, 12, 40, 1600}, {b, 0, 999999, 2500}, {other, 1, 1, 1}});
        // An unranked entry still counts as an entry and its 2500 points still count, so the speed
        // total becomes 1600 + 2500 + 49 = 4149.
        addRace(db, 1, "2024-04-13", {{a, 0, 999999, 2500}});
        addRace(db, 1, "2024-04-20", {{a, 3, 7, 49}});
        // Fond: only an unranked entry.
        addRace(db, 3, "2024-06-01", {{a, 0, 999999, 2500}});
        // Large fond: a big total.
        addRace(db, 4, "2024-07-01", {{a, 5, 11, 6000}});
        // The two large fond entries give 6000 + 6500 = 12500 points and a best place of 5.
        addRace(db, 4, "2024-07-08", {{a, 9, 20, 6500}});
        // A location without a distance class counts nowhere.
        addRace(db, 0, "2024-05-01", {{a, 1, 1, 1}});
    }

    void theOwnersPigeons()
    {
        QStringList badges;
        // The expected list includes the sold pigeon (S) and the race-only pigeon, orders the BE
        // rings before NL, and leaves out Claes's BE23-500.
        for (const OwnerPigeon& p : OwnerPigeons(db, peeters)) badges << p.badge() + " " + p.StatusKort;
        // Every status and the race-only pigeon, by country and number; never another owner's.
        QCOMPARE(badges, QStringList({"BE23-100 A", "BE23-300 A", "BE23-400 S", "NL23-200 A"}));
        // An unknown owner key gives an empty list.
        QVERIFY(OwnerPigeons(db, 999).isEmpty());
        const auto o = LoadOwner(db, peeters);
        QVERIFY(o);
        QCOMPARE(o->name(), QString("Peeters Jan"));
        // The expected street number is the client key, so the check follows whatever key
        // AddClient returned.
        QCOMPARE(o->Adres, QString("Kerkstraat %1").arg(peeters));
    }

    void resultsPerDistanceClass()
    {
        // Each of the owner's pigeons maps to four optional results. Index 0 is distance class 1
        // (speed), index 1 is class 2, index 2 is class 3 (fond) and index 3 is class 4 (large
        // fond).
        const QHash<qint32, DistanceResults> results = OwnerResults(db, peeters);
        const DistanceResults& r = results.value(a);
        QVERIFY(r[0]);
        // Three speed entries count, including the unranked one. The class-0 race is not among
        // them.
        QCOMPARE(r[0]->entries, 3);
        QCOMPARE(r[0]->bestPlace, 3);  // not 0: the unranked entry is no best result
        QCOMPARE(r[0]->bestAvola, 7);
        QCOMPARE(r[0]->points, qint64(1600 + 2500 + 49));
        QVERIFY(!r[1]);  // never raced at the middle distance
        QVERIFY(r[2]);
        QCOMPARE(r[2]->entries, 1);
        // The fond's only entry is unranked, so both its best place and best centre place print as
        // "-".
        QCOMPARE(FormatPlace(r[2]->bestPlace), QString("-"));
        QCOMPARE(FormatPlace(r[2]->bestAvola), QString("-"));
        QCOMPARE(r[3]->points, qint64(12500));
        QCOMPARE(r[3]->bestPlace, 5);
        // Only entries of the owner's pigeons; a pigeon that never raced is absent.
        QVERIFY(results.contains(b));
        // b has only an unranked entry, so its best place stays 0 instead of taking the value of
        // some ranked entry.
        QCOMPARE(results.value(b)[0]->bestPlace, 0);
        QVERIFY(!results.contains(other));
        // Claes's pigeon and the sold pigeon never raced for Peeters, so neither has a key.
        QVERIFY(!results.contains(sold));
    }

    // Points are grouped in threes from the right with spaces: 12500 prints as "12 500" and
    // 1234567 as "1 234 567". Zero still prints "0".
    void formats_data()
    {
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three digits") << qint64(999) << "999";
        QTest::newRow("thousands") << qint64(12500) << "12 500";
        QTest::newRow("millions") << qint64(1234567) << "1 234 567";
    }
    void formats()
    {
        QFETCH(qint64, points);
        QFETCH(QString, shown);
        QCOMPARE(FormatPoints(points), shown);
    }

    // The demo centre shows the fifth bet and the for-sale marks the activation clears.
    void demoCentre()
    {
        Database demo("owner-demo");
        QVERIFY(test::OpenNewCentre(demo, "owner-demo.db"));
        QVERIFY(FillDemoCentre(demo, 1, 0));
        // (InzetWedstrijd / 4) % 2 tests the bet of value 4, the fond. It is counted before the
        // demo actions run.
        const int fond = demo.scalar("SELECT COUNT(*) FROM Duiven WHERE (InzetWedstrijd / 4) % 2 = 1").toInt();
        QVERIFY(demo.transaction([&] { return FillDemoPigeonActions(demo, 1, 0); }));
        // (InzetWedstrijd / 8) % 2 tests the bet of value 8, the large fond. After the actions it
        // must cover more than a fifth and less than half of the fond count, both using integer
        // division.
        const int largeFond = demo.scalar("SELECT COUNT(*) FROM Duiven WHERE (InzetWedstrijd / 8) % 2 = 1").toInt();
        QVERIFY2(largeFond > fond / 5 && largeFond < fond / 2,
                 qPrintable(QString("%1 of %2").arg(largeFond).arg(fond)));
        // Only pigeons entered for the fond go on to the large fond.
        QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Duiven WHERE (InzetWedstrijd / 8) % 2 = 1 AND "
                             "(InzetWedstrijd / 4) % 2 = 0")
                     .toInt(),
                 0);
        // The active for-sale marks must match the active offers one to one in count.
        QCOMPARE(demo.scalar("SELECT COUNT(*) FROM ForSale WHERE actived <> 0").toInt(),
                 demo.scalar("SELECT COUNT(*) FROM Verkoop WHERE Actived <> 0").toInt());
        QVERIFY(demo.scalar("SELECT COUNT(*) FROM ForSale").toInt() > 0);
        // Every for-sale mark belongs to a reserve pigeon with its price.
        QCOMPARE(demo.scalar("SELECT COUNT(*) FROM ForSale INNER JOIN Duiven ON ForSale.IDDuif = Duiven.IDDuif "
                             "WHERE Duiven.IDStatus <> 6 OR Duiven.Prijs <= 0")
                     .toInt(),
                 0);
        // Closes the demo database explicitly, so it does not stay open beside the shared one.
        demo.close();
    }

    // --- The screen, opened from the client register.

    void openedFromTheClientRegister()
    {
        // Uses its own session and centre so the main menu and screens run on a database with just
        // these rows.
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "owner-screen.db"));
        Database& d = session.db();
        const int h = test::AddHousing(d, "A01");
        const int jan = test::AddClient(d, "Peeters", "Jan");
        test::AddClient(d, "Claes", "Marie");
        const int first = test::AddPigeon(d, {.ring = "300", .hok = h, .owner = jan, .inzet = 1 | 128});
        const int second = test::AddPigeon(d, {.ring = "400", .hok = h, .owner = jan});
        // The first pigeon is ranked 4th with no centre place and 16 points, while the second is
        // unranked.
        addRace(d, 1, "2024-04-06", {{first, 4, 999999, 16}, {second, 0, 999999, 2500}});
        MainFrame frame(session);
        frame.resize(1200, 900);
        frame.show();
        ShowMainMenu(session, frame);
        // F1 opens the client register sorted by name, PageDown moves from Claes to Peeters, and
        // F8 opens that client's current pigeons.
        QTest::keyClick(frame.currentScreen(), Qt::Key_F1);  // clients: Claes first
        QTest::keyClick(frame.currentScreen(), Qt::Key_PageDown);
        QTest::keyClick(frame.currentScreen(), Qt::Key_F8);
        auto* s = qobject_cast<OwnerPigeonsScreen*>(frame.currentScreen());
        QVERIFY(s);
        QCOMPARE(frame.headerTitle(), QString("CURRENT PIGEONS"));
        QCOMPARE(s->count(), 2);
        // The screen opens on the first pigeon by ring, 300.
        QCOMPARE(s->currentKey(), first);
        QCOMPARE(s->findChild<QLabel*>("lblNaam")->text(), QString("Peeters Jan"));
        // The first pigeon's bets 1 and 128 tick speed and Avola, and the unset fond bet stays
        // unticked.
        QVERIFY(s->findChild<QCheckBox*>("chkSpeed")->isChecked());
        QVERIFY(s->findChild<QCheckBox*>("chkAvola")->isChecked());
        QVERIFY(!s->findChild<QCheckBox*>("chkFond")->isChecked());
        // resultShown(distance, field) reads the result grid. For distance 1, field 0 holds the
        // points (16), field 1 the centre place ("-" for 999999), field 2 the place (4) and field
        // 3 the entries (1).
        QCOMPARE(s->resultShown(1, 0), QString("16"));
        QCOMPARE(s->resultShown(1, 1), QString("-"));  // 999999: no centre place
        QCOMPARE(s->resultShown(1, 2), QString("4"));
        QCOMPARE(s->resultShown(1, 3), QString("1"));
        // Distance 2 was never raced, so even the entry count shows "-".
        QCOMPARE(s->resultShown(2, 3), QString("-"));
        // Moving the grid cursor refreshes the results and bet boxes for the newly selected
        // pigeon.
        QTest::keyClick(s->grid(), Qt::Key_Down);
        QCOMPARE(s->currentKey(), second);
        QCOMPARE(s->resultShown(1, 2), QString("-"));  // only unranked
        QVERIFY(!s->findChild<QCheckBox*>("chkSpeed")->isChecked());
        // F12 closes the screen and returns to the previous one.
        QTest::keyClick(s, Qt::Key_F12);
        QVERIFY(!qobject_cast<OwnerPigeonsScreen*>(frame.currentScreen()));
    }

    void clientWithoutPigeons()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "owner-empty.db"));
        const int nobody = test::AddClient(session.db(), "Maes", "Els");
        MainFrame frame(session);
        frame.show();
        // Opens the screen directly with the client key instead of going through the menu.
        ShowOwnerPigeons(session, frame, nobody);
        auto* s = qobject_cast<OwnerPigeonsScreen*>(frame.currentScreen());
        QCOMPARE(s->count(), 0);
        // With no pigeons, only Close stays enabled.
        for (const char* name : {"cmdActivation", "cmdEdit", "cmdPrint"})
            QVERIFY2(!s->findChild<QPushButton*>(name)->isEnabled(), name);
        QVERIFY(s->findChild<QPushButton*>("cmdClose")->isEnabled());
        // All sixteen result cells show "-" when no pigeon is selected.
        for (int d = 1; d <= 4; ++d)
            for (int f = 0; f < 4; ++f) QCOMPARE(s->resultShown(d, f), QString("-"));
        QCOMPARE(s->findChild<QLabel*>("lblNaam")->text(), QString("Maes Els"));
        test::MessageWatcher messages;
        // Disabled actions must also ignore their keys: F2 and F5 may open no dialog and no
        // message.
        QTest::keyClick(s, Qt::Key_F2);  // disabled: nothing opens
        QTest::keyClick(s, Qt::Key_F5);
        QCOMPARE(messages.count(), 0);
    }

    void activationAndQuickEditKeepTheListCurrent()
    {
        Session session;
        QVERIFY(test::OpenNewCentre(session.db(), "owner-keys.db"));
        Database& d = session.db();
        const int h = test::AddHousing(d, "A01");
        const int jan = test::AddClient(d, "Peeters", "Jan");
        test::AddPigeon(d, {.ring = "300", .hok = h, .owner = jan});
        const int second = test::AddPigeon(d, {.ring = "400", .hok = h, .owner = jan});
        // Gives the second pigeon an active offer at price 100, so activation later asks whether
        // to overwrite it.
        QVERIFY(d.exec("INSERT INTO Verkoop (IDDuif, Price, Date, Actived) VALUES (:id, 100, '2024-01-01', -1)",
                       {{":id", second}}));
        MainFrame frame(session);
        frame.resize(1200, 900);
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        ShowOwnerPigeons(session, frame, jan);
        auto* s = qobject_cast<OwnerPigeonsScreen*>(frame.currentScreen());
        QVERIFY(s->moveTo(second));
        // Reads the price column (6) of row 1, where the second pigeon sits while ring 400 sorts
        // after 300.
        const auto priceShown = [&] { return s->grid()->model()->index(1, 6).data().toString(); };

        // F2, F4, a price, Yes to overwrite the earlier offer.
        test::MessageWatcher messages(Qt::Key_J);
        // The price handler is registered inside the activation handler because the price dialog
        // only opens after F4 is pressed in the activation dialog. Registering both up front would
        // give them the wrong order.
        test::OnNextDialog<ChooseActivationDialog>([](ChooseActivationDialog* dialog) {
            test::OnNextDialog<EnterSalePriceDialog>([](EnterSalePriceDialog* p) {
                auto* field = p->findChild<MaskedEdit*>("txtPrijs");
                // The price field starts from the existing offer of 100.
                QCOMPARE(field->text(), QString("100"));
                field->selectAll();
                QTest::keyClicks(field, "750");
                QTest::keyClick(field, Qt::Key_Return);
            });
            QTest::keyClick(dialog, Qt::Key_F4);
        });
        QTest::keyClick(s->grid(), Qt::Key_F2);
        QCOMPARE(messages.texts(),
                 QStringList({"The pigeon is already for sale !\n\nDo you want to overwrite the data ?"}));
        QCOMPARE(s->currentKey(), second);
        QCOMPARE(priceShown(), QString("750"));
        QCOMPARE(d.scalar("SELECT Price FROM Verkoop WHERE IDDuif = :id", {{":id", second}}).toDouble(), 750.0);
        // Putting the pigeon up for sale changes its status column to "R".
        QCOMPARE(s->grid()->model()->index(1, 5).data().toString(), QString("R"));

        // Ctrl+E: the quick edit; a new badge number moves the pigeon, and the list follows it.
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        test::OnNextDialog<QuickEditPigeonDialog>([](QuickEditPigeonDialog* q) {
            auto* ring = q->findChild<MaskedEdit*>("txtRing");
            ring->setFocus();
            ring->selectAll();
            QTest::keyClicks(ring, "100");
            // F10 confirms the quick edit.
            QTest::keyClick(q, Qt::Key_F10);
        });
        QTest::keyClick(s->grid(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(s->currentKey(), second);
        // Ring 100 now sorts before 300, so the edited pigeon moves to row 0. The current key
        // still follows it.
        QCOMPARE(s->grid()->model()->index(0, 2).data().toString(), QString("100"));

        // F2, F2: active again; price and offer are cleared.
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // Choosing F2 in the activation dialog makes the pigeon active again.
        test::OnNextDialog<ChooseActivationDialog>(
            [](ChooseActivationDialog* dialog) { QTest::keyClick(dialog, Qt::Key_F2); });
        QTest::keyClick(s->grid(), Qt::Key_F2);
        // Reactivation empties the price column, restores status "A" and sets the offer's Actived
        // to 0.
        QCOMPARE(s->grid()->model()->index(0, 6).data().toString(), QString(""));
        QCOMPARE(s->grid()->model()->index(0, 5).data().toString(), QString("A"));
        QCOMPARE(d.scalar("SELECT Actived FROM Verkoop WHERE IDDuif = :id", {{":id", second}}).toInt(), 0);
    }

    void receiptPrintsOnTheListingPrinter_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("printed");
        // Each row gives a listing printer name and the answer to the print question. It also
        // lists the messages that must appear, in order, and whether a PDF must be written.
        const QString question = "Print current pigeons for the selected owner ?";
        QTest::newRow("yes") << "Avola PDF" << int(Qt::Key_J)
                             << QStringList({question, "The document was saved as a PDF file:"}) << true;
        QTest::newRow("no") << "Avola PDF" << int(Qt::Key_N) << QStringList({question}) << false;
        QTest::newRow("printer not installed")
            << "Gone" << int(Qt::Key_J)
            << QStringList({question, "The listing printer is not available on the system !"}) << false;
    }
    void receiptPrintsOnTheListingPrinter()
    {
        QFETCH(QString, printer);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, printed);
        Session session;
        // Reuses the shared database file so the receipt covers Peeters's pigeons from
        // initTestCase.
        QVERIFY(session.db().open(db.path()));
        session.printer(LogicalPrinter::Lijst).DeviceName = printer;
        // Empties the PDF folder so the file count below counts only this print.
        QDir(PdfFolder()).removeRecursively();
        MainFrame frame(session);
        frame.show();
        ShowOwnerPigeons(session, frame, peeters);
        // Every message is answered with Return by default, and answer() sets the key given to the
        // print question.
        test::MessageWatcher watcher(Qt::Key_Return);
        watcher.answer(Qt::Key(answer));
        QTest::keyClick(frame.currentScreen(), Qt::Key_F5);
        QCOMPARE(watcher.count(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(watcher.texts()[i].startsWith(messages[i]), qPrintable(watcher.texts()[i]));
        const QStringList files = QDir(PdfFolder()).entryList({"*.pdf"});
        // A "yes" with an installed printer writes exactly one PDF. Refusing the question or
        // having no printer writes none.
        QCOMPARE(files.size(), printed ? 1 : 0);
        if (printed) {
            const test::PdfText pdf = test::ReadPdfText(QDir(PdfFolder()).filePath(files.first()));
            QVERIFY(pdf.find("BE23-300"));
            QVERIFY(pdf.find("NL23-200"));
        }
    }

    // --- The receipt.

    void receiptLayout()
    {
        // The fixed date must print as "17/05/2024" right-aligned at 198, inside the box from 15
        // to 200 and 47 to 70.
        RecordingSurface s;
        PrintOwnerReceipt(s, owner(), pigeons(2), QDate(2024, 5, 17));
        QCOMPARE(s.pageCount(), 1);
        QCOMPARE(s.printQuality(), -4);
        QCOMPARE(s.orientation(), int(Portrait));
        // The three titles in Dutch, English and French are stacked at LeftX, each at its own
        // TitleY.
        const QStringList titles = {"ONTVANGSTBEWIJS INSCHRIJVING DUIVEN", "RECEIPT PIGEON SUBSCRIPTION",
                                    "RECU D'INSCRIPTION DES PIGEONS"};
        for (int i = 0; i < 3; ++i) {
            const PrintedItem* t = s.findText(titles[i]);
            QVERIFY2(t, qPrintable(titles[i]));
            QCOMPARE(t->x, LeftX);
            QVERIFY(near(t->y, TitleY[i]));
            QCOMPARE(t->font, (FontSpec{"Tahoma", 12, true}));
        }
        const QList<PrintedItem> boxes = s.ofKind(PrintedItem::Kind::Box);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(near(boxes[0].x, 15) && near(boxes[0].y, 47) && near(boxes[0].x2, 200) && near(boxes[0].y2, 70));
        const PrintedItem* date = s.findText("17/05/2024");
        QVERIFY(date);
        QVERIFY(near(date->right(), 198));
        QVERIFY(near(date->y, 49));
        QCOMPARE(date->font, (FontSpec{"Tahoma", 11, true}));
        const QStringList ownerLines = {"Peeters Jan", "Kerkstraat 12", "1500 Halle", "Belgium"};
        for (int i = 0; i < 4; ++i) {
            const PrintedItem* t = s.findText(ownerLines[i]);
            QVERIFY2(t, qPrintable(ownerLines[i]));
            QCOMPARE(t->x, OwnerX);
            QVERIFY(near(t->y, OwnerY[i]));
            // Only the name line, the first of the four, is bold.
            QCOMPARE(t->font, (FontSpec{"Tahoma", 11, i == 0}));
        }
        const QStringList heads = {"Badge Number", "Sex", "Color", "Birth"};
        for (int i = 0; i < 4; ++i) {
            const PrintedItem* t = s.findText(heads[i]);
            QCOMPARE(t->x, ColumnX[i]);
            QVERIFY(near(t->y, HeadsY));
            QCOMPARE(t->font, (FontSpec{"Tahoma", 10}));
        }
        const QStringList bets = {"SP", "SF", "F", "LF", "Avola"};
        for (int i = 0; i < 5; ++i) {
            const PrintedItem* t = s.findText(bets[i]);
            // The bet heads are placed by anchorX under align 2, so their x depends on their
            // width.
            QCOMPARE(t->align, 2);
            QVERIFY(near(t->anchorX, BetX[i]));
        }
        const QList<PrintedItem> lines = s.ofKind(PrintedItem::Kind::Line);
        QCOMPARE(lines.size(), 1);
        QVERIFY(near(lines[0].x, 15) && near(lines[0].y, 77) && near(lines[0].x2, 200));
        const PrintedItem* legend = s.findTextContaining("Avola = Avola Choice");
        QVERIFY(legend);
        // The legend is anchored at 105. Its y of 282.5 lies 14.5 above the 297 page height, below
        // the footer rule.
        QVERIFY(near(legend->anchorX, 105));
        QVERIFY(near(legend->y, 297 - 14.5));
        QCOMPARE(legend->font, (FontSpec{"Tahoma", 8}));
        const PrintedItem* page = s.findText("Blad/Page/Page : 1");
        QVERIFY(page);
        QVERIFY(near(page->y, 287));

        // The first row: badge, sex, colour, birth, and the bets 1, 8 and 128 checked.
        const QList<PrintedItem> texts = s.texts();
        // The four column texts of a row come first in draw order, and its five bet marks follow
        // them.
        int start = 0;
        while (texts[start].text != "BE23-6100000") ++start;
        // The stored birth date "2023-03-14" is printed as "14/03/2023".
        const QStringList row = {"BE23-6100000", "Male", "Blue chequer", "14/03/2023"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(texts[start + i].text, row[i]);
            QCOMPARE(texts[start + i].x, ColumnX[i]);
            QVERIFY(near(texts[start + i].y, FirstRowY));
            QCOMPARE(texts[start + i].font, (FontSpec{"Tahoma", 9}));
        }
        // A ticked bet prints character 214 in Symbol 11 bold. An unticked bet prints "-" in
        // Tahoma 9.
        const QString mark(QChar(214));
        const QStringList marks = {mark, "-", "-", mark, mark};
        for (int i = 0; i < 5; ++i) {
            const PrintedItem& t = texts[start + 4 + i];
            QCOMPARE(t.text, marks[i]);
            QVERIFY(near(t.anchorX, BetX[i]));
            QCOMPARE(t.font, t.text == mark ? (FontSpec{"Symbol", 11, true}) : (FontSpec{"Tahoma", 9}));
        }
        QVERIFY(near(s.findText("BE23-6100001")->y, FirstRowY + RowStep));
    }

    void receiptPageBreaks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("onLastPage");
        QTest::newRow("one") << 1 << 1 << 1;
        // A receipt page holds 45 rows, so 46 pigeons spill one row onto page 2, 90 fill two pages
        // and 91 start a third.
        QTest::newRow("a full page") << 45 << 1 << 45;
        QTest::newRow("one row more") << 46 << 2 << 1;
        QTest::newRow("two full pages") << 90 << 2 << 45;
        QTest::newRow("third page") << 91 << 3 << 1;
    }
    void receiptPageBreaks()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(int, onLastPage);
        RecordingSurface s;
        // No date is passed here, so only the rows, headers and page numbers are checked.
        PrintOwnerReceipt(s, owner(), pigeons(count));
        QCOMPARE(s.pageCount(), pages);
        int rows = 0;
        double lowest = 0;
        for (const PrintedItem& t : s.texts(pages))
            if (t.text.startsWith("BE23-")) {
                ++rows;
                lowest = qMax(lowest, t.y);
            }
        QCOMPARE(rows, onLastPage);
        QVERIFY(lowest <= s.scaleHeight() - BottomSpace);
        // Every page repeats the title, the owner, the column heads, the legend and its own page
        // number.
        for (int p = 1; p <= pages; ++p) {
            QVERIFY(s.findText("RECEIPT PIGEON SUBSCRIPTION", p));
            QVERIFY(s.findText("Peeters Jan", p));
            QVERIFY(s.findText("Badge Number", p));
            QVERIFY(s.findTextContaining("LF = Large Fond", p));
            QVERIFY(s.findText(QString("Blad/Page/Page : %1").arg(p), p));
        }
        // The 46th pigeon, BE23-6100045, must open page 2 at FirstRowY.
        if (pages > 1) QVERIFY(near(s.findText("BE23-6100045", 2)->y, FirstRowY));
    }

    void receiptAsAPdf()
    {
        const QString file = test::TempPath("receipt.pdf");
        auto surface = QtPrintSurface::toPdfFile(file, "Receipt");
        // With 46 pigeons the real PDF must have two pages.
        PrintOwnerReceipt(*surface, owner(), pigeons(46));
        QVERIFY(surface->endDocument());
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageWidths.size(), 2);
        const test::PdfWord* title = pdf.find("RECEIPT", 1);
        QVERIFY(title && qAbs(title->xMin - 15) < 0.3);
        const test::PdfWord* first = pdf.find("BE23-6100000", 1);
        const test::PdfWord* second = pdf.find("BE23-6100001", 1);
        QVERIFY(first && second);
        QVERIFY2(qAbs(first->xMin - 15) < 0.3, qPrintable(QString::number(first->xMin)));
        QVERIFY2(qAbs(second->yMin - first->yMin - RowStep) < 0.05, qPrintable(QString::number(second->yMin)));
        const test::PdfWord* sex = pdf.find("Male", 1);
        // The sex column starts at x 50.
        QVERIFY(sex && qAbs(sex->xMin - 50) < 0.3);
        QVERIFY(pdf.find("BE23-6100045", 2));
        QVERIFY(!pdf.find("BE23-6100045", 1));
    }

    void commandLine()
    {
        const QString file = test::TempPath("owner-cli.pdf");
        QString out, err;
        QTextStream o(&out), e(&err);
        // Runs the owner-pigeons command for Peeters on the shared database. It must exit 0 and
        // list pigeons of both countries.
        const int code = RunReportCommand(
            {"owner-pigeons", "--client", QString::number(peeters), "--database", db.path(), "--pdf", file}, o, e);
        e.flush();
        QVERIFY2(code == 0, qPrintable(err));
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QVERIFY(pdf.find("NL23-200"));
        QVERIFY(pdf.find("BE23-300"));
        QVERIFY(!pdf.find("BE23-500"));  // another owner's
        QVERIFY(pdf.find("Peeters"));
    }

    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // An unknown client exits with 1 and names the key, as does a key that is not a whole
        // number. A missing --client option exits with 2.
        QTest::newRow("no such client") << QStringList({"--client", "999"}) << 1 << "no client with the key 999";
        QTest::newRow("not a number") << QStringList({"--client", "DA000001"}) << 1 << "whole number";
        QTest::newRow("no client given") << QStringList() << 2 << "--client ID is required";
    }
    void commandLineRefusals()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString file = test::TempPath("owner-refused.pdf");
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(
            RunReportCommand(
                QStringList{"owner-pigeons"} + options + QStringList{"--database", db.path(), "--pdf", file}, o, e),
            code);
        e.flush();
        QVERIFY2(err.contains(message), qPrintable(err));
        // A refused command writes no PDF.
        QVERIFY(!QFile::exists(file));
    }
};

AVOLA_TEST_MAIN(TestOwnerPigeons)
#include "tst_ownerpigeons.moc"

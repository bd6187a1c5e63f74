// The pigeon actions: the owner change with its history, the condition check (its rule and what
// it writes), the racing status and sale offers, the remark and race bets, and the action menu
// of the pigeon screen driven from the keyboard (its digits act only on entries that can be
// chosen; the medical file opens the linked editor).
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "PigeonFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/MainMenu.h"
#include "clients/screens/frmKiesKlant.h"
#include "health/screens/MedicationScreens.h"
#include "pigeons/core/ConditionRules.h"
#include "pigeons/core/PigeonActionStore.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/PigeonActionDialogs.h"
#include "pigeons/screens/PigeonActions.h"
#include "pigeons/screens/PigeonScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

using namespace avola;

namespace {

// A fixed day keeps the expected dates independent of when the tests run.
const QDate kDay(2024, 5, 17);

QString day(int offset = 0)
{
    return kDay.addDays(offset).toString(Qt::ISODate);
}

// The owner rows of a pigeon in key order: "client from..until".
QStringList history(Database& db, int duif)
{
    // Rows come in the order they were added. An open row has no end text, so it ends in "..". For
    // example, client 3 from 2020-01-01 to 2021-06-01 reads "3 2020-01-01..2021-06-01".
    QStringList rows;
    for (const Row& r :
         db.rows("SELECT IDKlant, Datum, Verkoop FROM Eigenaar WHERE IDDuif = :d ORDER BY IDEigenaar", {{":d", duif}}))
        rows << QString("%1 %2..%3").arg(r.integer("IDKlant")).arg(r.text("Datum"), r.text("Verkoop"));
    return rows;
}

QVariant column(Database& db, const QString& sql, int id)
{
    // Runs a single-value query with the pigeon's key bound to `:id`.
    return db.scalar(sql, {{":id", id}});
}

// Screen fixture. It holds a session and a frame on a new database with housings A01 LOFT and B02
// YOUNG, and clients Peeters and Claes. It adds one pigeon, ring 1007, in the loft, owned by
// Peeters, with race bets 1|16, plus an open owner row for Peeters from 2023-01-10.
struct Centre {
    Session session;
    MainFrame frame{session};
    int loft = 0, young = 0, peeters = 0, claes = 0, pigeon = 0;

    Centre()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        static int n = 0;
        // Each fixture gets its own file name from the counter, so screen tests never share rows.
        if (!test::OpenNewCentre(session.db(), QString("actions-screen%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        loft = test::AddHousing(db, "A01", "LOFT");
        young = test::AddHousing(db, "B02", "YOUNG");
        peeters = test::AddClient(db, "Peeters", "Jan");
        claes = test::AddClient(db, "Claes", "Marie");
        pigeon = test::AddPigeon(db, {.ring = "1007", .hok = loft, .owner = peeters, .inzet = 1 | 16});
        test::AddOwner(db, pigeon, peeters, "2023-01-10");
        frame.resize(1200, 900);
        frame.show();
        frame.activateWindow();
        // The keyboard tests need the frame to be the active window. If it cannot be activated,
        // the fixture only warns and the tests still run.
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    ~Centre() { session.db().close(); }

    PigeonScreen* open(const PigeonActionLinks& links = {})
    {
        // Opens the pigeon screen with the given links. The cast gives null if the frame's current
        // screen is not a pigeon screen.
        ShowPigeonScreen(session, frame, links);
        return qobject_cast<PigeonScreen*>(frame.currentScreen());
    }
};

}  // namespace

class TestPigeonActions : public QObject {
    Q_OBJECT
    Database db{"actions"};
    // These tests share one database, opened once in `initTestCase`. Each test adds its own pigeon
    // with its own ring, so earlier tests' rows do not disturb it.
    int hok = 0, peeters = 0, claes = 0, dewolf = 0;

    int pigeon(const QString& ring, int owner = 0)
    {
        // New pigeons always go into facility A01, with the owner given, or 0 when none is given.
        return test::AddPigeon(db, {.ring = ring, .hok = hok, .owner = owner});
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(test::OpenNewCentre(db, "actions.db"), qPrintable(db.lastError()));
        hok = test::AddHousing(db, "A01");
        peeters = test::AddClient(db, "Peeters", "Jan");
        claes = test::AddClient(db, "Claes", "Marie");
        dewolf = test::AddClient(db, "De Wolf", "Piet");
    }

    void ownerChangeClosesTheOpenRow()
    {
        const int p = pigeon("O1", peeters);
        // Claes's row is already closed. Peeters's row is open, and it is the only one the change
        // may close.
        QVERIFY(test::AddOwner(db, p, claes, "2020-01-01", "2021-06-01"));
        QVERIFY(test::AddOwner(db, p, peeters, "2021-06-01"));
        // The change to De Wolf closes Peeters's row on the given day, opens a row for De Wolf on
        // that day, and sets the pigeon's owner and its owner-since date.
        QCOMPARE(ChangeOwner(db, p, dewolf, kDay), OwnerChange::Changed);
        QCOMPARE(history(db, p), QStringList({QString("%1 2020-01-01..2021-06-01").arg(claes),
                                              QString("%1 2021-06-01..%2").arg(peeters).arg(day()),
                                              QString("%1 %2..").arg(dewolf).arg(day())}));
        QCOMPARE(column(db, "SELECT IDEigenaar FROM Duiven WHERE IDDuif = :id", p).toInt(), dewolf);
        QCOMPARE(column(db, "SELECT Sinds FROM Duiven WHERE IDDuif = :id", p).toString(), day());
    }

    void twoChangesOnOneDay()
    {
        const int p = pigeon("O2", peeters);
        QVERIFY(test::AddOwner(db, p, peeters, "2022-03-01"));
        // Two changes on one day: Claes's row opens and closes on the same day, and De Wolf's
        // stays open.
        QCOMPARE(ChangeOwner(db, p, claes, kDay), OwnerChange::Changed);
        QCOMPARE(ChangeOwner(db, p, dewolf, kDay), OwnerChange::Changed);
        // Each change closed only the row that was open; exactly one stays open.
        QCOMPARE(history(db, p),
                 QStringList({QString("%1 2022-03-01..%2").arg(peeters).arg(day()),
                              QString("%1 %2..%2").arg(claes).arg(day()), QString("%1 %2..").arg(dewolf).arg(day())}));
    }

    void pigeonWithoutHistory()
    {
        // With no earlier row there is nothing to close, so the only row is the new open one.
        const int p = pigeon("O3");
        QCOMPARE(ChangeOwner(db, p, claes, kDay), OwnerChange::Changed);
        QCOMPARE(history(db, p), QStringList({QString("%1 %2..").arg(claes).arg(day())}));
    }

    void sameOwnerWritesNothing()
    {
        const int p = pigeon("O4", peeters);
        QVERIFY(test::AddOwner(db, p, peeters, "2022-03-01"));
        // Giving the current owner writes nothing: no new row, and the owner-since date stays
        // NULL.
        QCOMPARE(ChangeOwner(db, p, peeters, kDay), OwnerChange::SameOwner);
        QCOMPARE(history(db, p), QStringList({QString("%1 2022-03-01..").arg(peeters)}));
        QVERIFY(column(db, "SELECT Sinds FROM Duiven WHERE IDDuif = :id", p).isNull());
    }

    void ownerChangeToAClientThatIsGone()
    {
        const int p = pigeon("O5", peeters);
        QVERIFY(test::AddOwner(db, p, peeters, "2022-03-01"));
        // Client 999 does not exist, so the change fails and everything it wrote is undone.
        QCOMPARE(ChangeOwner(db, p, 999, kDay), OwnerChange::Failed);
        // Nothing of the change stays: the pigeon, the closed row and the new row go together.
        QCOMPARE(history(db, p), QStringList({QString("%1 2022-03-01..").arg(peeters)}));
        QCOMPARE(column(db, "SELECT IDEigenaar FROM Duiven WHERE IDDuif = :id", p).toInt(), peeters);
    }

    void conditionIsStoredWithColourSexAndStatus()
    {
        const int p = pigeon("C1", peeters);
        ConditionEntry e;
        e.date = kDay;
        // The total is the sum of the five scores: 1 + 2 + 3 + 4 + 0.5 = 10.5.
        e.scores = {1, 2, 3, 4, 0.5};  // throat, eyes, nose, feathers, droppings
        e.IDKleur = 5;
        e.IDGeslacht = 2;
        e.IDStatus = 6;
        QVERIFY2(StoreCondition(db, p, e), qPrintable(db.lastError()));
        const auto r = db.first("SELECT * FROM Toestand WHERE IDDuif = :id", {{":id", p}});
        QVERIFY(r);
        QCOMPARE(r->text("Datum"), day());
        QCOMPARE(r->number("Keel"), 1.0);
        QCOMPARE(r->number("Ogen"), 2.0);
        QCOMPARE(r->number("Neus"), 3.0);
        QCOMPARE(r->number("Pluimage"), 4.0);
        QCOMPARE(r->number("Mest"), 0.5);
        QCOMPARE(r->number("Totaal"), 10.5);
        const auto d = db.first("SELECT IDKleur, IDGeslacht, IDStatus FROM Duiven WHERE IDDuif = :id", {{":id", p}});
        QCOMPARE(d->integer("IDKleur"), 5);
        QCOMPARE(d->integer("IDGeslacht"), 2);
        QCOMPARE(d->integer("IDStatus"), 6);
        // A colour that does not exist: neither the pigeon nor the check is written.
        e.IDKleur = 99;
        // With colour 99 the store fails, and the count of checks stays at the one written before.
        QVERIFY(!StoreCondition(db, p, e));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Toestand WHERE IDDuif = :id", {{":id", p}}).toInt(), 1);
    }

    void activeClearsEverySaleMark()
    {
        const int p = pigeon("S1", peeters);
        QVERIFY(OfferForSale(db, p, 250, true, QDateTime(kDay, QTime(10, 0))));
        // A second sale mark is added straight into ForSale, so the test can check that
        // `MakeActive` clears every mark and not just the one `OfferForSale` wrote.
        QVERIFY(db.exec("INSERT INTO ForSale (IDDuif, actived) VALUES (:id, -1)", {{":id", p}}));
        QCOMPARE(column(db, "SELECT Prijs FROM Duiven WHERE IDDuif = :id", p).toDouble(), 250.0);
        QVERIFY(MakeActive(db, p));
        const auto d = db.first("SELECT IDStatus, ReserveDuif, Prijs FROM Duiven WHERE IDDuif = :id", {{":id", p}});
        // Active means status 1, no reserve flag and price 0, with the ForSale and Verkoop marks
        // both set to 0.
        QCOMPARE(d->integer("IDStatus"), 1);
        QCOMPARE(d->integer("ReserveDuif"), 0);
        QCOMPARE(d->number("Prijs"), 0.0);
        QCOMPARE(column(db, "SELECT actived FROM ForSale WHERE IDDuif = :id", p).toInt(), 0);
        QCOMPARE(column(db, "SELECT Actived FROM Verkoop WHERE IDDuif = :id", p).toInt(), 0);
    }

    void saleOffers()
    {
        const int p = pigeon("S2", peeters);
        const auto offer = [&] {
            // Shows the offer as "price date active", or "none" when the pigeon has no Verkoop
            // row.
            const auto r = db.first("SELECT Price, Date, Actived FROM Verkoop WHERE IDDuif = :id", {{":id", p}});
            return r ? QString("%1 %2 %3").arg(r->number("Price")).arg(r->text("Date")).arg(r->integer("Actived"))
                     : QString("none");
        };
        const auto pigeonState = [&] {
            // Shows the pigeon as "status reserve price". Status 6 with reserve -1 is what every
            // offer here produces.
            const auto r = db.first("SELECT IDStatus, ReserveDuif, Prijs FROM Duiven WHERE IDDuif = :id", {{":id", p}});
            return QString("%1 %2 %3")
                .arg(r->integer("IDStatus"))
                .arg(r->integer("ReserveDuif"))
                .arg(r->number("Prijs"));
        };
        // A price of 0 makes a reserve pigeon and touches neither price nor offer.
        QVERIFY(OfferForSale(db, p, 0, true, QDateTime(kDay, QTime(9, 0))));
        QCOMPARE(pigeonState(), QString("6 -1 0"));
        QCOMPARE(offer(), QString("none"));
        // The first offer.
        QVERIFY(OfferForSale(db, p, 300, true, QDateTime(kDay, QTime(9, 30))));
        QCOMPARE(pigeonState(), QString("6 -1 300"));
        QCOMPARE(offer(), QString("300 2024-05-17 09:30:00 -1"));
        // Not overwritten (the user said No): the price and the offer stay as they were.
        QVERIFY(MakeActive(db, p));
        // `MakeActive` has already set the price to 0 and the offer's active mark to 0. An offer
        // without overwrite makes the pigeon a reserve again but keeps that 0 price and the old
        // offer of 300.
        QVERIFY(OfferForSale(db, p, 500, false, QDateTime(kDay, QTime(11, 0))));
        QCOMPARE(pigeonState(), QString("6 -1 0"));
        QCOMPARE(offer(), QString("300 2024-05-17 09:30:00 0"));
        // Overwritten: price, date, and the offer is live again.
        QVERIFY(OfferForSale(db, p, 450, true, QDateTime(kDay, QTime(12, 0))));
        QCOMPARE(pigeonState(), QString("6 -1 450"));
        QCOMPARE(offer(), QString("450 2024-05-17 12:00:00 -1"));
        // `MakeReserve` on a pigeon that is already a reserve with an offer changes none of the
        // three values.
        QVERIFY(MakeReserve(db, p));
        QCOMPARE(pigeonState(), QString("6 -1 450"));
    }

    void remarkAndBets()
    {
        const int p = pigeon("R1", peeters);
        // The remark is stored trimmed. An empty remark is stored as an empty string, not as NULL.
        QVERIFY(SetPigeonRemark(db, p, "  Good flyer  "));
        QCOMPARE(column(db, "SELECT Opmerking FROM Duiven WHERE IDDuif = :id", p).toString(), QString("Good flyer"));
        QVERIFY(SetPigeonRemark(db, p, ""));
        QCOMPARE(column(db, "SELECT Opmerking FROM Duiven WHERE IDDuif = :id", p), QVariant(QString("")));
        // The bets are stored as the bit set given: 8 | 128 = 136.
        QVERIFY(SetRaceBets(db, p, 8 | 128));
        QCOMPARE(column(db, "SELECT InzetWedstrijd FROM Duiven WHERE IDDuif = :id", p).toInt(), 136);
        QVERIFY(!SetPigeonHousing(db, p, 999));  // refused by the relation
        QVERIFY(SetPigeonHousing(db, p, hok));
    }

    // --- The pigeon screen's action menu, from the keyboard.

    void digitsChooseOnlyEnabledEntries()
    {
        Centre c;
        PigeonScreen* s = c.open();
        // The terminal setting is changed after the screen opens and before A opens the menu. The
        // test expects both transponder entries to be disabled with a setting of 0.
        c.session.settings().Terminal = 0;
        QStringList seen;
        test::OnNextDialog<ChooseActionDialog>([&](ChooseActionDialog* d) {
            QVERIFY(!d->entry(ActionAssignTransponder)->isEnabled());
            QVERIFY(!d->entry(ActionReuseTransponder)->isEnabled());
            QVERIFY(!d->entry(ActionMedication)->isEnabled());  // no medication editor linked
            // After digits 6, 7 and 4 the menu is still open. Digit 4 is the medical file, which
            // other tests open, and here it is disabled because no editor is linked. Escape then
            // cancels.
            QTest::keyClick(d, Qt::Key_6);
            QTest::keyClick(d, Qt::Key_7);
            QTest::keyClick(d, Qt::Key_4);
            seen << (d->isVisible() ? "open" : "closed");
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(s, Qt::Key_A);
        QCOMPARE(seen, QStringList({"open"}));
        QCOMPARE(c.session.dialogResult(), qint16(DialogCancelled));
    }

    void transponderEntriesFollowTheTerminalSetting()
    {
        Centre c;
        // With 1|4 both transponder entries are available. With 2|4|8 both are off, while housing
        // and race parameters stay available.
        c.session.settings().Terminal = 1 | 4;
        const QVector<bool> on = AvailableActions(c.session, {});
        QVERIFY(on[ActionAssignTransponder] && on[ActionReuseTransponder]);
        c.session.settings().Terminal = 2 | 4 | 8;
        const QVector<bool> off = AvailableActions(c.session, {});
        QVERIFY(!off[ActionAssignTransponder] && !off[ActionReuseTransponder]);
        QVERIFY(off[ActionHousing] && off[ActionRaceParameters]);
    }

    void medicalFileOpensTheLinkedEditor()
    {
        Centre c;
        int openedFor = 0;
        PigeonActionLinks links;
        // The linked editor records the key it was called with. Digit 4 must call it with the
        // screen's current pigeon.
        links.editMedication = [&](QWidget*, qint32 id) { openedFor = id; };
        PigeonScreen* s = c.open(links);
        test::OnNextDialog<ChooseActionDialog>([](ChooseActionDialog* d) { QTest::keyClick(d, Qt::Key_4); });
        QTest::keyClick(s, Qt::Key_A);
        QCOMPARE(openedFor, c.pigeon);
    }

    // The program's own pigeon screen, opened from the main menu, links the medication editor.
    void medicalFileFromTheMainMenu()
    {
        Centre c;
        // F2 in the main menu opens the program's own pigeon screen.
        ShowMainMenu(c.session, c.frame);
        QTest::keyClick(c.frame.currentScreen(), Qt::Key_F2);
        auto* s = qobject_cast<PigeonScreen*>(c.frame.currentScreen());
        QVERIFY(s);
        bool enabled = false, opened = false;
        test::OnNextDialog<ChooseActionDialog>([&](ChooseActionDialog* d) {
            enabled = d->entry(ActionMedication)->isEnabled();
            // This handler is registered inside the menu's handler, so it waits for the editor
            // that digit 4 opens. Escape then closes that editor.
            test::OnNextDialog<frmEditMedicatie>([&](frmEditMedicatie* m) {
                opened = true;
                QTest::keyClick(m, Qt::Key_Escape);
            });
            QTest::keyClick(d, Qt::Key_4);
        });
        QTest::keyClick(s, Qt::Key_A);
        QVERIFY(enabled);
        QVERIFY(opened);
    }

    void changeHousingFromTheMenu()
    {
        Centre c;
        PigeonScreen* s = c.open();
        test::OnNextDialog<ChooseActionDialog>([](ChooseActionDialog* d) {
            test::OnNextDialog<ChooseHousingDialog>([](ChooseHousingDialog* h) {
                // Down moves from A01 to B02, and F10 returns it as the pigeon's new housing.
                QTest::keyClick(h->grid(), Qt::Key_Down);  // B02
                QTest::keyClick(h->grid(), Qt::Key_F10);
            });
            QTest::keyClick(d, Qt::Key_1);
        });
        QTest::keyClick(s, Qt::Key_A);
        // The menu opens the housing chooser with every option set (255).
        QCOMPARE(c.session.exchange().Options, 255);
        QCOMPARE(s->current()->IDHok, c.young);
    }

    void sameOwnerFromTheMenu()
    {
        Centre c;
        PigeonScreen* s = c.open();
        test::MessageWatcher messages(Qt::Key_Return);
        test::OnNextDialog<ChooseActionDialog>([](ChooseActionDialog* d) {
            test::OnNextDialog<frmKiesKlant>([](frmKiesKlant* k) {
                // P moves to Peeters, the current owner. The refusal message then leaves the
                // history unchanged.
                QTest::keyClick(k->grid(), Qt::Key_P);  // Peeters, the owner
                QTest::keyClick(k->grid(), Qt::Key_Return);
            });
            QTest::keyClick(d, Qt::Key_2);
        });
        QTest::keyClick(s, Qt::Key_A);
        QCOMPARE(messages.texts(), QStringList({"The new owner is the same as the previous owner !\n\n"
                                                "Choose a different owner ... "}));
        QCOMPARE(history(c.session.db(), c.pigeon), QStringList({QString("%1 2023-01-10..").arg(c.peeters)}));
    }

    void newOwnerFromTheMenu()
    {
        Centre c;
        PigeonScreen* s = c.open();
        // The client-database choice is set to 1 before the menu runs, and it is still 1
        // afterwards.
        c.session.clientDatabase() = 1;  // the contacts were browsed last
        test::OnNextDialog<ChooseActionDialog>([](ChooseActionDialog* d) {
            test::OnNextDialog<frmKiesKlant>([](frmKiesKlant* k) {
                QTest::keyClick(k->grid(), Qt::Key_C);
                QTest::keyClick(k->grid(), Qt::Key_Return);
            });
            QTest::keyClick(d, Qt::Key_2);
        });
        QTest::keyClick(s, Qt::Key_A);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The menu uses today's date, not the fixed day, to close Peeters's row and open Claes's.
        QCOMPARE(history(c.session.db(), c.pigeon), QStringList({QString("%1 2023-01-10..%2").arg(c.peeters).arg(today),
                                                                 QString("%1 %2..").arg(c.claes).arg(today)}));
        QCOMPARE(s->current()->IDEigenaar, c.claes);
        QCOMPARE(c.session.clientDatabase(), 1);
        // The owners grid is refreshed and shows both rows.
        QCOMPARE(s->panels()->ownersGrid()->model()->rowCount(), 2);
    }

    void conditionFromTheMenu()
    {
        Centre c;
        PigeonScreen* s = c.open();
        test::MessageWatcher messages(Qt::Key_Return);
        QStringList focusAfter;
        test::OnNextDialog<ChooseActionDialog>([&](ChooseActionDialog* d) {
            test::OnNextDialog<UpdateConditionDialog>([&](UpdateConditionDialog* u) {
                // After a message box closes offscreen no window is active: the user's window
                // is the dialog again.
                const auto back = [u] {
                    u->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(u));
                };
                auto* date = u->findChild<MaskedEdit*>("txtDatum");
                // The date starts as today in day/month/year form, and the colour starts as Blue.
                QCOMPARE(date->text(), QDate::currentDate().toString("dd/MM/yyyy"));
                QCOMPARE(u->findChild<QComboBox*>("cboKleur")->currentText(), QString("Blue"));
                // With every score 0 the store is refused, and focus goes to the throat field.
                QTest::keyClick(u, Qt::Key_F10);  // every score 0
                focusAfter << u->focusWidget()->objectName();
                back();
                date->setFocus();
                date->selectAll();
                // 31 February does not exist, so the store is refused with the date message and
                // focus goes back to the date.
                QTest::keyClicks(date, "31/02/2024");
                QTest::keyClick(u, Qt::Key_F10);
                focusAfter << u->focusWidget()->objectName();
                back();
                date->selectAll();
                QTest::keyClicks(date, "01/05/2024");
                // Return moves from the date to the throat. The 7 goes there, Return twice passes
                // the eyes, and 0.5 lands in the nose, so the total is 7 + 0.5 = 7.5.
                QTest::keyClick(date, Qt::Key_Return);  // on to the throat
                QTest::keyClicks(u->focusWidget(), "7");
                QTest::keyClick(u->focusWidget(), Qt::Key_Return);
                QTest::keyClick(u->focusWidget(), Qt::Key_Return);
                QTest::keyClicks(u->focusWidget(), "0.5");  // the nose
                auto* status = u->findChild<QComboBox*>("cboStatus");
                // Choosing Reserve stores status 6 on the pigeon.
                status->setCurrentIndex(status->findText("Reserve"));
                QTest::keyClick(u, Qt::Key_F10);
            });
            QTest::keyClick(d, Qt::Key_3);
        });
        QTest::keyClick(s, Qt::Key_A);
        QCOMPARE(messages.texts(),
                 QStringList({"At least one value must be greater than 0 !", "A valid date is required !"}));
        QCOMPARE(focusAfter, QStringList({"txtKeel", "txtDatum"}));
        const auto r = c.session.db().first("SELECT * FROM Toestand WHERE IDDuif = :id", {{":id", c.pigeon}});
        QVERIFY(r);
        QCOMPARE(r->text("Datum"), QString("2024-05-01"));
        QCOMPARE(r->number("Keel"), 7.0);
        QCOMPARE(r->number("Neus"), 0.5);
        QCOMPARE(r->number("Totaal"), 7.5);
        QCOMPARE(s->current()->IDStatus, 6);
    }

    void remarkFromTheMenu()
    {
        Centre c;
        PigeonScreen* s = c.open();
        test::OnNextDialog<ChooseActionDialog>([](ChooseActionDialog* d) {
            test::OnNextDialog<EditRemarkDialog>([](EditRemarkDialog* r) {
                auto* field = r->findChild<MaskedEdit*>("txtOpmerking");
                // The remark field opens with the pigeon's stored remark.
                QCOMPARE(field->text(), QString("Remark of 1007"));
                field->selectAll();
                // The typed text is trimmed when stored, and its apostrophe becomes U+00B4. That
                // turns " Wins at Orleans' " into "Wins at Orleans´".
                QTest::keyClicks(field, " Wins at Orleans' ");
                QTest::keyClick(r, Qt::Key_F10);
            });
            QTest::keyClick(d, Qt::Key_5);
        });
        QTest::keyClick(s, Qt::Key_A);
        QCOMPARE(s->current()->Opmerking, QString("Wins at Orleans\u00B4"));
    }

    void raceParametersFromTheMenu()
    {
        Centre c;
        PigeonScreen* s = c.open();
        test::OnNextDialog<ChooseActionDialog>([](ChooseActionDialog* d) {
            test::OnNextDialog<RaceParametersDialog>([](RaceParametersDialog* r) {
                // The fixture's bets 1|16 open with the speed box checked and the large-fond box
                // clear.
                QVERIFY(r->findChild<QCheckBox*>("chkSpeed")->isChecked());
                QVERIFY(!r->findChild<QCheckBox*>("chkFond")->isChecked());
                QTest::keyClick(r, Qt::Key_1);  // speed off
                QTest::keyClick(r, Qt::Key_4);  // large fond on
                QTest::keyClick(r, Qt::Key_5);  // Avola choice on
                QTest::keyClick(r, Qt::Key_F10);
            });
            QTest::keyClick(d, Qt::Key_8);
        });
        QTest::keyClick(s, Qt::Key_A);
        // Bit 16 is no bet of these boxes and stays as it was.
        QCOMPARE(s->current()->InzetWedstrijd, 8 | 16 | 128);
    }
};

AVOLA_TEST_MAIN(TestPigeonActions)
#include "tst_pigeonactions.moc"

// The pedigree editor as the staff use it, from the keyboard: opened by the pigeon screen's
// "Pedigree [2]", typing a father and letting Enter find his parents, a changed badge losing
// the ancestors above it, the cascade, Build, Clear, Save and Cancel with the offer to save,
// a refused own badge, a failed save, the bottom text, ancestor texts kept per badge, the
// hover panel, the pigeon's own text, printing, the colours dialog, and the layout on a
// 1024 x 700 screen.
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "PedigreeFixture.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/MainMenuRoutes.h"
#include "pedigree/core/AncestorTexts.h"
#include "pedigree/core/AncestryStore.h"
#include "pedigree/screens/FrmPedigreeInstelling.h"
#include "pedigree/screens/PedigreeTree.h"
#include "pedigree/screens/frmPedigree.h"
#include "pedigree/screens/frmStamtekst.h"
#include "pedigree/screens/frmtekst.h"
#include "pigeons/screens/PigeonScreen.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintDialogs.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace avola;
using test::B;

namespace {

// Each test builds its own Centre: a session on a new database file, the main frame, and three
// pigeons whose ids the tests read from the fields. The father, BE 20-4000, has a recorded parents
// pair (4001 and 4002 under code 11), so typing his badge gives the Enter search and Build
// something to find. The youngster and her sister, both BE 23 with sex 2, start without any
// pedigree.
struct Centre {
    Session session;
    MainFrame frame{session};
    // IDDuif keys returned by AddPigeon; fatherParents is the pair id AddPair returned, which the
    // saved pointers are later compared with.
    int youngster = 0, father = 0, sister = 0;
    int fatherParents = 0;

    Centre()
    {
        // Tests open and close screens and dialogs; this keeps the application from quitting when
        // the last window closes in between.
        QApplication::setQuitOnLastWindowClosed(false);
        // The counter gives each Centre its own file, editor1.db, editor2.db and so on, so no test
        // sees another's pigeons; a database that cannot be opened stops the whole run.
        static int n = 0;
        if (!test::OpenNewCentre(session.db(), QString("editor%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        test::AddHousing(db, "A01");
        father = test::AddPigeon(db, {.land = "BE", .jaar = "20", .ring = "4000"});
        youngster = test::AddPigeon(db, {.land = "BE", .jaar = "23", .ring = "4100", .sex = 2});
        sister = test::AddPigeon(db, {.land = "BE", .jaar = "23", .ring = "4101", .sex = 2});
        fatherParents = test::AddPair(db, B("BE", "18", "4001"), B("NL", "18", "4002"));
        // Code 11 is the parents pair (the IDOuders column in the rules test), so the father's own
        // pedigree names 4001 and 4002 as his parents.
        test::SetPointers(db, father, {{11, fatherParents}});
        // Larger than the 1024 x 700 screen that fitsTheSmallestScreen resizes to.
        frame.resize(1200, 900);
        frame.show();
        // Key clicks go to the focus widget, which needs the frame to be the active window; a
        // frame that does not become active is only warned about, so later focus checks may then
        // fail.
        activate();
    }
    ~Centre() { session.db().close(); }
    void activate()
    {
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    // Puts the pigeon's key in the session exchange for ShowPedigreeEditor, which returns false
    // when it refuses the pigeon; the result is null then, or when the current screen is not a
    // pedigree editor.
    frmPedigree* open(int idDuif)
    {
        session.exchange().Key = idDuif;
        if (!ShowPedigreeEditor(session, frame)) return nullptr;
        activate();
        return qobject_cast<frmPedigree*>(frame.currentScreen());
    }
    // Describes the focus as object name and slot, such as txtLand@0 for the country field of slot
    // 0; the slot is -1 with no editor open, and the result is empty when nothing has focus.
    QString focused() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() + "@" + QString::number(editor() ? editor()->tree()->slotOf(w) : -1) : "";
    }
    frmPedigree* editor() const { return qobject_cast<frmPedigree*>(frame.currentScreen()); }
};

void key(QWidget* w, Qt::Key k)
{
    QTest::keyClick(w, k);
}

// Types a slot's badge from the keyboard, Enter after each field (as the staff do).
void typeSlot(frmPedigree* e, int slot, const Badge& b)
{
    // Focus goes to the country field first; the ring field's Enter is the one the editor acts on,
    // in enterFindsTheParentsAndSaveStores by filling the parents and moving to the next slot's
    // country.
    const SlotFields& f = e->tree()->slot(slot);
    f.land->setFocus();
    QTest::keyClicks(f.land, b.land);
    key(f.land, Qt::Key_Return);
    QTest::keyClicks(f.jaar, b.jaar);
    key(f.jaar, Qt::Key_Return);
    QTest::keyClicks(f.stam, b.ring);
    key(f.stam, Qt::Key_Return);
}

}  // namespace

// Each test makes a fresh Centre, so screens, focus and stored pedigrees start the same every
// time; answers to message boxes are given to a MessageWatcher before the key that raises them.
class TestPedigreeEditor : public QObject {
    Q_OBJECT
private slots:
    void openedByThePigeonScreen()
    {
        Centre c;
        DefaultMainMenuRoutes(c.session, c.frame).pigeons();
        auto* pigeons = qobject_cast<PigeonScreen*>(c.frame.currentScreen());
        QVERIFY(pigeons);
        QVERIFY(pigeons->moveTo(c.youngster));
        auto* button = pigeons->findChild<QPushButton*>("cmdPedigree");
        QVERIFY(button->isEnabled());
        // Pressing 2 on the pigeon screen opens the editor for the pigeon moveTo selected.
        key(pigeons, Qt::Key_2);
        frmPedigree* e = c.editor();
        QVERIFY(e);
        QCOMPARE(e->pigeonKey(), c.youngster);
        QCOMPARE(c.frame.headerTitle(), QString("PEDIGREE"));
        QCOMPARE(e->findChild<QLabel*>("lblRing")->text(), QString("4100"));
        // The youngster was added with sex 2, shown as Female.
        QCOMPARE(e->findChild<QLabel*>("lblGeslacht")->text(), QString("Female"));
        QCOMPARE(e->prompt()->text(), QString("Press [ENTER] to find the next Ascendant ..."));
        // A new editor puts the focus in the father's country field.
        QCOMPARE(c.focused(), QString("txtLand@0"));
        // Nothing changed: Escape closes without a question.
        test::MessageWatcher watcher;
        key(e, Qt::Key_Escape);
        QCOMPARE(watcher.count(), 0);
        // Closing returns to the pigeon screen it was opened from.
        QCOMPARE(c.frame.currentScreen(), pigeons);
    }

    void anUnknownPigeonIsRefused()
    {
        Centre c;
        // Return is given to the watcher as its answer; the refusal shows exactly one message and
        // pushes no screen.
        test::MessageWatcher watcher(Qt::Key_Return);
        c.session.exchange().Key = 999999;
        QVERIFY(!ShowPedigreeEditor(c.session, c.frame));
        QCOMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().contains("not in the register"));
        QCOMPARE(c.frame.screenCount(), 0);
    }

    // The father typed from the keyboard: Enter on his badge finds his recorded parents.
    void enterFindsTheParentsAndSaveStores()
    {
        Centre c;
        frmPedigree* e = c.open(c.youngster);
        QVERIFY(e);
        // Enter on the father's ring fills slots 2 and 3 from his own pointer 11 pair, both in the
        // model and in the fields.
        typeSlot(e, 0, B("BE", "20", "4000"));
        QCOMPARE(e->ancestors().badge(2).ring, QString("4001"));
        QCOMPARE(e->ancestors().badge(3).land, QString("NL"));
        QCOMPARE(e->tree()->slot(3).stam->text(), QString("4002"));
        QVERIFY(e->tree()->slot(6).stam->isEnabled());    // the grandfather may now have parents typed
        QVERIFY(!e->tree()->slot(14).stam->isEnabled());  // but not the generation above him yet
        // After the search the focus moves on to the mother's country field.
        QCOMPARE(c.focused(), QString("txtLand@1"));
        QCOMPARE(e->prompt()->text(), QString("Press [ENTER] to find the next Ascendant ..."));

        typeSlot(e, 1, B("BE", "21", "4050"));
        // F12 saves and closes, leaving the pigeon's id in the exchange Value for the caller.
        key(e, Qt::Key_F12);
        QCOMPARE(c.frame.screenCount(), 0);
        QCOMPARE(c.session.exchange().Value.toInt(), c.youngster);
        Database& db = c.session.db();
        // The new couple, father 4000 and mother 4050, is found again as a stored pair; pointer 21
        // is the father's existing parents pair, and pointer 22 stays 0 since 4050 has no recorded
        // parents.
        QCOMPARE(test::Pointer(db, c.youngster, 11), FindPair(db, B("BE", "20", "4000"), B("BE", "21", "4050")));
        QCOMPARE(test::Pointer(db, c.youngster, 21), c.fatherParents);
        QCOMPARE(test::Pointer(db, c.youngster, 22), 0);
    }

    // A new number is another bird: the ancestors above it are emptied, and Enter searches.
    void aChangedBadgeLosesItsAncestors()
    {
        Centre c;
        Database& db = c.session.db();
        // Before editing, the father is BE 20-9 with grandparents 90 and 91 under pointer 21; only
        // the ring will change, to the real father's 4000.
        const int parents = test::AddPair(db, B("BE", "20", "9"), B("BE", "20", "8"));
        const int old = test::AddPair(db, B("BE", "18", "90"), B("BE", "18", "91"));
        test::SetPointers(db, c.youngster, {{11, parents}, {21, old}});
        frmPedigree* e = c.open(c.youngster);
        QCOMPARE(e->ancestors().badge(2).ring, QString("90"));
        const SlotFields& f = e->tree()->slot(0);
        f.stam->setFocus();
        // The field's text is selected on entering (as blankingAParentEmptiesHerSide relies on),
        // so typing replaces 9 with 4000.
        QTest::keyClicks(f.stam, "4000");
        key(f.stam, Qt::Key_Return);  // leaves the field: the old grandparents go, Enter finds the new
        QCOMPARE(e->ancestors().badge(2).ring, QString("4001"));
        key(e, Qt::Key_F12);
        // The saved grandparents are now the father's recorded pair, and the sister, who was never
        // edited, keeps none.
        QCOMPARE(test::Pointer(db, c.youngster, 21), c.fatherParents);
        QCOMPARE(test::Pointer(db, c.sister, 21), 0);
    }

    // Blanking the mother empties and locks her side of the tree.
    void blankingAParentEmptiesHerSide()
    {
        Centre c;
        Database& db = c.session.db();
        // Fills all 15 pairs, pair i with rings 100+2i and 101+2i, so slot s holds ring 100+s:
        // slot 21 is pair 10's dam, ring 121, and slot 14 is pair 7's sire, ring 114.
        for (int i = 0; i < kPairCount; ++i)
            test::SetPointers(db, c.youngster,
                              {{PairCode(i), test::AddPair(db, B("BE", "10", QString::number(100 + 2 * i)),
                                                           B("BE", "10", QString::number(101 + 2 * i)))}});
        frmPedigree* e = c.open(c.youngster);
        const SlotFields& mother = e->tree()->slot(1);
        mother.stam->setFocus();
        key(mother.stam, Qt::Key_Delete);  // the whole text was selected on entering
        QVERIFY(mother.stam->text().isEmpty());
        // Tab leaves the field, which applies the blank: every slot above the mother is emptied
        // and marked changed, 22 and 29 being two of generation 4's eight on her side.
        key(mother.stam, Qt::Key_Tab);
        for (int s : {4, 5, 10, 11, 12, 13, 22, 29}) {
            QVERIFY2(e->tree()->slot(s).stam->text().isEmpty(), qPrintable(QString::number(s)));
            QVERIFY(e->ancestors().changed(s));
        }
        // Her parents' slots are locked and her text button hidden, while the father's side, such
        // as slot 21, is untouched.
        for (int s : {4, 5}) QVERIFY(!e->tree()->slot(s).stam->isEnabled());
        QVERIFY(!e->tree()->slot(1).tekst->isVisible());
        QVERIFY(e->tree()->slot(0).tekst->isVisible());
        QCOMPARE(e->tree()->slot(21).stam->text(), QString("121"));
        // Enter on a generation-4 badge only moves on.
        const SlotFields& top = e->tree()->slot(14);
        top.stam->setFocus();
        // Generation 4 has no parent slots here, so Enter searches nothing and the ring keeps 114.
        key(top.stam, Qt::Key_Return);
        QCOMPARE(c.focused(), QString("txtLand@15"));
        QCOMPARE(e->tree()->slot(14).stam->text(), QString("114"));
        // Cancel offers to save; No leaves the stored pedigree as it was.
        test::MessageWatcher watcher;
        watcher.answer(Qt::Key_N);
        key(e, Qt::Key_Escape);
        QCOMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().contains("save the changes"));
        QCOMPARE(c.frame.screenCount(), 0);
        // Pointer 22, the mother's parents, is still set: answering No wrote nothing.
        QVERIFY(test::Pointer(db, c.youngster, 22) > 0);
    }

    void buildAndClear()
    {
        Centre c;
        Database& db = c.session.db();
        // The father as the only typed ancestor; build fills his parents, then theirs.
        const int gf = test::AddPigeon(db, {.land = "BE", .jaar = "18", .ring = "4001"});
        const int gfParents = test::AddPair(db, B("BE", "16", "1"), B("BE", "16", "2"));
        test::SetPointers(db, gf, {{11, gfParents}});
        // The youngster's stored pair has the father 4000 and a blank mother, so Build has only
        // his side to fill.
        test::SetPointers(db, c.youngster, {{11, test::AddPair(db, B("BE", "20", "4000"), Badge())}});
        frmPedigree* e = c.open(c.youngster);
        {
            test::MessageWatcher watcher;
            watcher.answer(Qt::Key_N);
            // F8 first asks to verify the pedigree; No leaves the tree as loaded, slot 2 still
            // blank.
            key(e, Qt::Key_F8);
            QVERIFY(watcher.last().contains("verify the pedigree"));
            QVERIFY(e->ancestors().isBlank(2));
        }
        {
            test::MessageWatcher watcher;
            watcher.answer(Qt::Key_J);
            // Yes runs the build: the father's recorded pair gives slot 2 its ring 4001, and gf, a
            // pigeon in the register with its own pointer 11, then gives slots 6 and 7.
            key(e, Qt::Key_F8);
            QCOMPARE(e->ancestors().badge(2).ring, QString("4001"));
            QCOMPARE(e->ancestors().badge(6).ring, QString("1"));
            QCOMPARE(e->tree()->slot(7).stam->text(), QString("2"));
        }
        {
            test::MessageWatcher watcher;
            watcher.answer(Qt::Key_J);
            // F7 asks before clearing; Yes blanks every slot and puts the focus back on the
            // father's country.
            key(e, Qt::Key_F7);
            QVERIFY(watcher.last().contains("Clear all entries"));
            // After the message box the frame is made active again so the focus can be read.
            c.activate();
            QCOMPARE(c.focused(), QString("txtLand@0"));
            for (int s = 0; s < kSlotCount; ++s) QVERIFY(e->ancestors().isBlank(s));
        }
        key(e, Qt::Key_F12);
        QCOMPARE(c.frame.screenCount(), 0);
        const auto pointers = ReadPedigreePointers(db, c.youngster);
        // Saving a cleared tree stores pointers equal to a PedigreePointers built with no values.
        QCOMPARE(*pointers, PedigreePointers{});
    }

    void ownBadgeAndFailedSaves()
    {
        Centre c;
        Database& db = c.session.db();
        frmPedigree* e = c.open(c.youngster);
        test::MessageWatcher watcher(Qt::Key_Return);
        typeSlot(e, 0, B("BE", "23", "4100"));  // the youngster itself
        QCOMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().contains("own ancestors"));
        c.activate();
        // The refused badge keeps the focus on slot 0's ring field for correction.
        QCOMPARE(c.focused(), QString("txtStam@0"));
        // Saving with the own badge still in slot 0 raises a second message and leaves the editor
        // open with nothing written.
        key(e, Qt::Key_F12);
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(c.frame.screenCount(), 1);
        QCOMPARE(test::Pointer(db, c.youngster, 11), 0);

        // A database that refuses the update: reported, and the editor stays with the changes.
        c.activate();
        typeSlot(e, 0, B("BE", "20", "4000"));
        // Updates of IDOuders in Duiven now fail for every row (condition 1 = 1) with the message
        // disk full, under the name refuse that AllowWrites takes away again.
        QVERIFY(test::RefuseWrites(db, "refuse", "Duiven", "UPDATE OF IDOuders", "1 = 1", "disk full"));
        key(e, Qt::Key_F12);
        // The database's own message is passed on in the report, and the changes stay marked for
        // another try.
        QVERIFY(watcher.last().contains("could not be saved"));
        QVERIFY(watcher.last().contains("disk full"));
        QCOMPARE(c.frame.screenCount(), 1);
        QVERIFY(e->ancestors().anyChanged());
        QVERIFY(test::AllowWrites(db, "refuse", "Duiven"));

        // The pigeon removed meanwhile: reported, and the editor closes.
        QVERIFY(db.exec("DELETE FROM Duiven WHERE IDDuif = :id", {{":id", c.youngster}}));
        c.activate();
        // With the pigeon gone the save cannot be made, so the editor reports it and closes
        // instead of staying open.
        key(e, Qt::Key_F12);
        QVERIFY(watcher.last().contains("no longer in the register"));
        QCOMPARE(c.frame.screenCount(), 0);
    }

    void bottomTextIsWrittenAtOnce()
    {
        Centre c;
        frmPedigree* e = c.open(c.youngster);
        // The callback runs on the frmtekst dialog that F6 below opens; F10 confirms it.
        test::OnNextDialog<frmtekst>([](frmtekst* d) {
            QTest::keyClicks(d->editor(), "  Bred by the centre");
            QTest::keyClick(d->editor(), Qt::Key_Return);  // a new line, not the next field
            QTest::keyClicks(d->editor(), "Second line");
            QTest::keyClick(d->editor(), Qt::Key_F10);
        });
        key(e, Qt::Key_F6);
        // Confirming writes the text at once: leading spaces kept and the typed line break stored
        // as CR LF.
        QCOMPARE(c.session.db()
                     .scalar("SELECT StamboomTekst FROM Duiven WHERE IDDuif = :id", {{":id", c.youngster}})
                     .toString(),
                 QString("  Bred by the centre\r\nSecond line"));
        // Cancel of the editor keeps it: it was written when the dialog confirmed.
        c.activate();
        // The editor is closed without saving and opened again below, to show the text survived.
        key(e, Qt::Key_Escape);
        QCOMPARE(c.frame.screenCount(), 0);
        test::OnNextDialog<frmtekst>([](frmtekst* d) {
            // The dialog shows the stored text with plain newline breaks again.
            QCOMPARE(d->editor()->toPlainText(), QString("  Bred by the centre\nSecond line"));
            QTest::keyClick(d->editor(), Qt::Key_Escape);
        });
        e = c.open(c.youngster);
        key(e, Qt::Key_F6);
    }

    // The text belongs to the badge: written from one pigeon's pedigree, shown in another's.
    void ancestorTextsPerBadge()
    {
        Centre c;
        Database& db = c.session.db();
        // Youngster and sister share one parents pair, so slot 0 holds father 4000 in both
        // pedigrees.
        const int parents = test::AddPair(db, B("BE", "20", "4000"), B("BE", "20", "3999"));
        test::SetPointers(db, c.youngster, {{11, parents}});
        test::SetPointers(db, c.sister, {{11, parents}});
        frmPedigree* e = c.open(c.youngster);
        QVERIFY(e->slotText(0).isEmpty());
        e->tree()->slot(0).stam->setFocus();
        bool wasNew = false;
        test::OnNextDialog<frmStamtekst>([&](frmStamtekst* d) {
            // IsNew in the exchange tells whether the dialog starts a new text for this badge;
            // 4000 has none yet.
            wasNew = d->session().exchange().IsNew;
            QTest::keyClicks(d->line(0), "  1e Nat. Bourges  ");
            QTest::keyClick(d->line(0), Qt::Key_Return);
            QTest::keyClicks(d->line(1), "Vader van de 1e asduif en nog veel meer");  // 28 at most
            QTest::keyClick(d->line(1), Qt::Key_F10);
        });
        key(e, Qt::Key_F9);
        QVERIFY(wasNew);
        QCOMPARE(e->slotText(0), QString("1e Nat. Bourges\nVader van de 1e asduif en no\n"));
        // The hover panel shows the slot's text, and a click on it hides it.
        e->showHover(0);
        QVERIFY(e->hoverPanel()->isVisible());
        QVERIFY(e->hoverPanel()->text().startsWith("1e Nat. Bourges"));
        QTest::mouseClick(e->hoverPanel(), Qt::LeftButton);
        QVERIFY(!e->hoverPanel()->isVisible());
        c.activate();
        key(e, Qt::Key_F12);

        frmPedigree* other = c.open(c.sister);
        // The sister's slot 0 carries the same badge, so the text written from the youngster's
        // pedigree shows here.
        QVERIFY(other->slotText(0).startsWith("1e Nat. Bourges"));
        other->tree()->slot(0).stam->setFocus();
        test::OnNextDialog<frmStamtekst>([&](frmStamtekst* d) {
            wasNew = d->session().exchange().IsNew;
            QCOMPARE(d->line(0)->text(), QString("1e Nat. Bourges"));
            QTest::keyClick(d->line(0), Qt::Key_F5);  // Clear
            QTest::keyClicks(d->line(0), "Olympiade 2021");
            QTest::keyClick(d->line(0), Qt::Key_F10);
        });
        key(other, Qt::Key_F9);
        // The existing text is edited in place: IsNew is false and Stamtekst still has one row,
        // now holding only the new first line after F5 cleared it.
        QVERIFY(!wasNew);
        QCOMPARE(db.scalar("SELECT count(*) FROM Stamtekst").toInt(), 1);
        QCOMPARE(other->slotText(0), QString("Olympiade 2021\n"));
        // A slot without a badge has no text to open.
        c.activate();
        // Slot 5, the mother's mother, is blank in the sister's pedigree, so F9 opens no dialog
        // and no row is added.
        other->tree()->slot(5).land->setFocus();
        key(other, Qt::Key_F9);
        QCOMPARE(db.scalar("SELECT count(*) FROM Stamtekst").toInt(), 1);
    }

    // The pigeon's own text, which its sheet prints under its badge.
    void thePigeonsOwnText()
    {
        Centre c;
        frmPedigree* e = c.open(c.youngster);
        QString badge;
        test::OnNextDialog<frmStamtekst>([&](frmStamtekst* d) {
            // The exchange carries the youngster's own badge to the dialog, joined here as
            // BE23-4100.
            badge =
                d->session().exchange().Country + d->session().exchange().Year + "-" + d->session().exchange().Badge;
            QTest::keyClicks(d->line(0), "Olympiade 2024");
            QTest::keyClick(d->line(0), Qt::Key_F10);
        });
        key(e, Qt::Key_F4);
        QCOMPARE(badge, QString("BE23-4100"));
        // The own text is stored per badge like an ancestor's, so LoadAncestorText finds it under
        // BE 23-4100.
        const auto text = LoadAncestorText(c.session.db(), B("BE", "23", "4100"));
        QVERIFY(text);
        QCOMPARE(text->lines[0], QString("Olympiade 2024"));
        // The cmdEigenTekst button's tooltip shows the text just written.
        QVERIFY(e->findChild<QPushButton*>("cmdEigenTekst")->toolTip().startsWith("Olympiade"));
    }

    void printing()
    {
        Centre c;
        // Printer settings are read so the print question can name the configured printer, shown
        // as (No Printer) here.
        LoadPrinterSettings(c.session);
        frmPedigree* e = c.open(c.youngster);
        typeSlot(e, 0, B("BE", "20", "4000"));
        test::MessageWatcher watcher;
        // Unsaved changes are offered for saving first; then the printer question.
        watcher.answer(Qt::Key_J);
        watcher.answer(Qt::Key_J);
        watcher.answer(Qt::Key_Return);
        // After the question, the header choice: with the header.
        test::OnNextDialog<frmHoofding>([](frmHoofding* d) { QTest::keyClick(d, Qt::Key_F1); });
        key(e, Qt::Key_F5);
        QCOMPARE(watcher.texts().size(), 3);
        QVERIFY(watcher.texts()[0].contains("Save the changes first"));
        QVERIFY(watcher.texts()[1].startsWith("Print pedigree on [(No Printer)]"));
        QVERIFY(watcher.texts()[2].contains("The picture printer [(No Printer)] is not available"));
        // The save before printing stored the pedigree: pointer 21 is the father's parents pair.
        QCOMPARE(test::Pointer(c.session.db(), c.youngster, 21), c.fatherParents);

        // With the picture printer set to the PDF printer, the second print writes a file to
        // PdfFolder.
        c.session.printer(LogicalPrinter::Foto).DeviceName = kAvolaPdfPrinter;
        watcher.clear();
        watcher.answer(Qt::Key_J);
        watcher.answer(Qt::Key_Return);
        c.activate();
        test::OnNextDialog<frmHoofding>([](frmHoofding* d) { QTest::keyClick(d, Qt::Key_F2); });
        key(e, Qt::Key_F5);
        // Two messages only: nothing changed since the first print, so there is no save question.
        QCOMPARE(watcher.texts().size(), 2);
        QVERIFY(watcher.texts()[1].contains(".pdf"));
        QCOMPARE(QDir(PdfFolder()).entryList({"*.pdf"}).size(), 1);
    }

    void coloursDialog()
    {
        Centre c;
        // The session starts from the stored config record, so its later change can be compared
        // with what was saved.
        c.session.config() = ReadConfigRecord();
        bool previewChanged = false;
        test::OnNextDialog<FrmPedigreeInstelling>([&](FrmPedigreeInstelling* d) {
            const auto before = d->malePreview();
            d->field(MaleLine)->setFocus();
            // 255 in the BGR form that BgrOf uses is pure red; the male preview's line colour
            // follows while typing and its fill stays.
            QTest::keyClicks(d->field(MaleLine), "255");  // red
            previewChanged = d->malePreview().first == QColor(Qt::red) && d->malePreview().second == before.second;
            QTest::keyClick(d->field(MaleLine), Qt::Key_Return);
            d->field(MaleFill)->setFocus();
            QTest::keyClicks(d->field(MaleFill), "GREEN");  // letters: no preview change, stored as 0
            QTest::keyClick(d->field(MaleFill), Qt::Key_F10);
        });
        // F10 confirms, so ShowPedigreeColours returns true and the record is written; the session
        // copy takes the new values too.
        QVERIFY(ShowPedigreeColours(c.session, &c.frame));
        QVERIFY(previewChanged);
        const ConfigRecord stored = ReadConfigRecord();
        QCOMPARE(stored.PedigreeColours[MaleLine], 255);
        QCOMPARE(stored.PedigreeColours[MaleFill], 0);
        // Colours not touched keep their default values.
        QCOMPARE(stored.PedigreeColours[FemaleLine], DefaultPedigreeColours()[FemaleLine]);
        QCOMPARE(c.session.config().PedigreeColours[MaleLine], 255);

        test::OnNextDialog<FrmPedigreeInstelling>([](FrmPedigreeInstelling* d) {
            QTest::keyClicks(d->field(FemaleFill), "123");
            QTest::keyClick(d->field(FemaleFill), Qt::Key_Escape);
        });
        // Escape cancels: the call returns false and the typed 123 is not stored.
        QVERIFY(!ShowPedigreeColours(c.session, &c.frame));
        QCOMPARE(ReadConfigRecord().PedigreeColours, stored.PedigreeColours);
    }

    void fitsTheSmallestScreen()
    {
        Centre c;
        // 1024 x 700 is the smallest screen the layout must fit.
        c.frame.resize(1024, 700);
        frmPedigree* e = c.open(c.youngster);
        // Lets the resize and the editor's layout take effect before any geometry is read.
        QApplication::processEvents();
        auto* save = e->findChild<QPushButton*>("cmdClosePedigree");
        QVERIFY(save->isVisible());
        // The save button's rectangle in frame coordinates must lie inside the frame; the failure
        // message gives its right and bottom edge.
        const QRect inFrame(save->mapTo(&c.frame, QPoint(0, 0)), save->size());
        QVERIFY2(c.frame.rect().contains(inFrame),
                 qPrintable(QString("%1,%2").arg(inFrame.right()).arg(inFrame.bottom())));
        const SlotFields& last = e->tree()->slot(29);
        // The last ring field must be wide enough for a seven-digit ring in its own font.
        QVERIFY(last.stam->width() >= last.stam->fontMetrics().horizontalAdvance("4000000"));
    }
};

AVOLA_TEST_MAIN(TestPedigreeEditor)
#include "tst_pedigreeeditor.moc"

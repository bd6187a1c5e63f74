// The health screens as the staff use them, from the keyboard: the medication entry (its checks
// in order, the apply-to choice for a facility, the empty facility, the single-pigeon option and
// the pigeon screen's opener), the medical screen (its two listings, captions, new and delete),
// and the vaccination register (a new vaccination, a product, the date filter, the batch picker
// and the certificate on the document printer).
#include "DialogDriver.h"
#include "HealthFixture.h"
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/shell/MainMenuRoutes.h"
#include "health/screens/HealthParts.h"
#include "health/screens/MedicationScreens.h"
#include "health/screens/VaccinationScreens.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/PigeonPickers.h"
#include "printing/core/Printers.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace avola;

namespace {

// A fresh centre per test. The session gets its own numbered database file, and the main frame is
// shown and active. There is a loft holding two active pigeons and a race-only one, an empty
// housing, and one type-1 product. b (ring 200) is added before a (ring 100), so listings ordered
// by badge and by key differ.
struct Centre {
    Session session;
    MainFrame frame{session};
    // Keys handed back by the fixture helpers. The pigeon keys stay 0 when a centre is made
    // without pigeons.
    int loft = 0, empty = 0, a = 0, b = 0, raceOnly = 0, pmv = 0;

    explicit Centre(bool pigeons = true)
    {
        // Stops the application from quitting when a dialog or message box closes and no other
        // window happens to be visible.
        QApplication::setQuitOnLastWindowClosed(false);
        static int n = 0;
        // The static counter gives each Centre in one run its own database file. A database that
        // cannot be opened aborts the run.
        if (!test::OpenNewCentre(session.db(), QString("healthscreens%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        loft = test::AddHousing(db, "A01", "LOFT");
        empty = test::AddHousing(db, "B01", "EMPTY");
        if (pigeons) {
            b = test::AddPigeon(db, {.ring = "200", .hok = loft});
            a = test::AddPigeon(db, {.ring = "100", .hok = loft});
            raceOnly = test::AddPigeon(db, {.ring = "2000001", .hok = loft, .raceOnly = true});
        }
        pmv = test::AddProduct(db, "COLUMBAVAC PMV", 1);
        // A comma separator: typed "21.5" shows as "21,5", and a stored 20.5 is listed as "20,50".
        session.setDecimalSeparator(',');
        frame.resize(1024, 700);
        frame.show();
        activate();
    }
    ~Centre() { session.db().close(); }
    // Waits for the frame to become active again, which a closed dialog does not bring about
    // offscreen. A timeout only warns, so the next check reports the failure.
    void activate()
    {
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    // Runs the count on the session's own database.
    int count(const QString& sql) { return test::Count(session.db(), sql); }
};

// The field that has the focus in the window (or will have it once the window is active again:
// offscreen, no window is active after a message box closes).
QString focused(QWidget* window)
{
    // focusWidget keeps the window's last focus even while another window is active, which is why
    // this works right after a message box.
    QWidget* f = window->focusWidget();
    return f ? f->objectName() : QString();
}

// Polls until the application really reports this window as active, because keys sent earlier
// could go elsewhere.
void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    // A dialog over the frame counts as active at once; wait until it really has the keyboard.
    QTRY_VERIFY(QApplication::activeWindow() == w);
}

// Reads the display text of column c over every row of the model, top to bottom; an empty model
// gives an empty list.
QStringList column(QAbstractItemModel* m, int c)
{
    QStringList s;
    for (int r = 0; r < m->rowCount(); ++r) s << m->index(r, c).data().toString();
    return s;
}

}  // namespace

class TestHealthScreens : public QObject {
    Q_OBJECT
private slots:
    // Resets the shared catalog after each test, since medicalCaptionsInDutch switches it to Dutch
    // through the session.
    void cleanup() { TextCatalog::instance().setLanguage(0); }

    void medicationChecksInOrder()
    {
        Centre c;
        frmEditMedicatie d(c.session, &c.frame);
        showActive(&d);
        // Defaults: housing option chosen, housing list enabled, pigeon list disabled, today's
        // date, and quantity 0.
        QVERIFY(d.optHok->isChecked());
        QVERIFY(d.lstHok->isEnabled() && !d.lstDuif->isEnabled());
        QCOMPARE(focused(&d), QString("lstHok"));
        QCOMPARE(d.txtDatum->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        QCOMPARE(d.txtHoeveelheid->text(), QString("0"));
        d.txtDatum->setText("31/02/2024");
        test::MessageWatcher watcher(Qt::Key_Return);
        QTest::keyClick(&d, Qt::Key_F10);
        QCOMPARE(watcher.texts(), QStringList({"You need to supply the diagnosis !"}));
        QCOMPARE(watcher.codes(), QList<int>({48}));
        QVERIFY(d.isVisible());
        QCOMPARE(focused(&d), QString("txtAard"));
        QTest::keyClicks(d.txtAard, "Canker");
        QTest::keyClick(d.txtAard, Qt::Key_F10);
        QCOMPARE(watcher.last(), QString("A valid date is required !"));
        QCOMPARE(focused(&d), QString("txtDatum"));
        QCOMPARE(c.count("SELECT count(*) FROM Medicatie"), 0);
    }

    void singlePigeonFromTheKeyboard()
    {
        Centre c;
        frmEditMedicatie d(c.session, &c.frame);
        showActive(&d);
        d.optDuif->setChecked(true);
        QVERIFY(!d.lstHok->isEnabled() && d.lstDuif->isEnabled());
        // The centre's own active pigeons by badge; the race-only pigeon is not one of them.
        QCOMPARE(column(d.lstDuif->model(), 0), QStringList({"BE23-100", "BE23-200"}));
        // The list is ordered by badge, so index 1 is BE23-200, which is pigeon b.
        d.lstDuif->setCurrentIndex(1);
        d.txtDatum->setFocus();
        QTest::keyClicks(d.txtDatum, "02/05/2024");
        // Return moves from field to field. In txtMedicatie, Shift+Return adds a line break while
        // a plain Return moves on. F10 then saves from any field.
        QTest::keyClick(d.txtDatum, Qt::Key_Return);
        QCOMPARE(focused(&d), QString("txtAard"));
        QTest::keyClicks(d.txtAard, "Eye infection");
        QTest::keyClick(d.txtAard, Qt::Key_Return);
        QTest::keyClicks(d.txtHoeveelheid, "3");
        QTest::keyClick(d.txtHoeveelheid, Qt::Key_Return);
        QCOMPARE(focused(&d), QString("txtMedicatie"));
        QTest::keyClicks(d.txtMedicatie, "Drops");
        QTest::keyClick(d.txtMedicatie, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(d.txtMedicatie, "twice a day");
        QTest::keyClick(d.txtMedicatie, Qt::Key_Return);
        QCOMPARE(focused(&d), QString("txtTempInt"));
        QTest::keyClicks(d.txtTempInt, "21.5");
        QCOMPARE(d.txtTempInt->text(), QString("21,5"));
        QTest::keyClick(d.txtTempInt, Qt::Key_F10);
        QVERIFY(!d.isVisible());
        QCOMPARE(c.session.dialogResult(), qint16(DialogConfirmed));
        // A single-pigeon entry stores the pigeon key with IDhok 0 and EnkelDuif −1. The date is
        // stored as ISO, the text keeps its line break, and the new entry's key is handed back
        // through session.exchange().
        const Row r = *c.session.db().first("SELECT * FROM Medicatie");
        QCOMPARE(r.integer("IDDuif"), qint64(c.b));
        QCOMPARE(r.integer("IDhok"), qint64(0));
        QCOMPARE(r.integer("EnkelDuif"), qint64(-1));
        QCOMPARE(r.text("Datum"), QString("2024-05-02"));
        QCOMPARE(r.text("Aard"), QString("Eye infection"));
        QCOMPARE(r.integer("Hoeveelheid"), qint64(3));
        QCOMPARE(r.text("Medicatie"), QString("Drops\ntwice a day"));
        QCOMPARE(r.number("TempInt"), 21.5);
        QCOMPARE(c.session.exchange().Value.toInt(), int(r.integer("IDMedicatie")));
    }

    void housingAsksWhatToApplyTo_data()
    {
        QTest::addColumn<bool>("emptyHousing");
        QTest::addColumn<int>("key");  // in the apply-to dialog
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("message");
        // Key 1 writes one row for the housing. Key 2 writes one row for each of the loft's two
        // active pigeons, leaving out the race-only one. Escape writes nothing and keeps the entry
        // open. For an empty housing, key 2 is refused with a message, while key 1 still writes
        // the housing row.
        QTest::newRow("apply housing") << false << int(Qt::Key_1) << 1 << true << "";
        QTest::newRow("apply pigeons in housing") << false << int(Qt::Key_2) << 2 << true << "";
        QTest::newRow("cancelled: the entry stays open") << false << int(Qt::Key_Escape) << 0 << false << "";
        QTest::newRow("empty housing") << true << int(Qt::Key_2) << 0 << false
                                       << "There is no active pigeon in the chosen housing facility: nothing was "
                                          "written !";
        QTest::newRow("empty housing itself") << true << int(Qt::Key_1) << 1 << true << "";
    }
    void housingAsksWhatToApplyTo()
    {
        QFETCH(bool, emptyHousing);
        QFETCH(int, key);
        QFETCH(int, rows);
        QFETCH(bool, closed);
        QFETCH(QString, message);
        Centre c;
        frmEditMedicatie d(c.session, &c.frame);
        showActive(&d);
        SelectListKey(d.lstHok, emptyHousing ? c.empty : c.loft);
        d.txtAard->setText("Coccidiosis");
        test::MessageWatcher watcher(Qt::Key_Return);
        // The handler has to be in place before the F10 that opens the apply-to dialog.
        test::OnNextDialog<ChooseApplyDialog>([key](ChooseApplyDialog* a) { QTest::keyClick(a, Qt::Key(key)); });
        QTest::keyClick(&d, Qt::Key_F10);
        QCOMPARE(c.count("SELECT count(*) FROM Medicatie"), rows);
        QCOMPARE(!d.isVisible(), closed);
        QCOMPARE(watcher.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // Rows for the pigeons of a housing carry EnkelDuif −1 together with that housing's key.
        if (key == Qt::Key_2 && rows > 0)
            QCOMPARE(
                c.count("SELECT count(*) FROM Medicatie WHERE EnkelDuif = -1 AND IDhok = " + QString::number(c.loft)),
                2);
    }

    void noActivePigeonNoSinglePigeonOption()
    {
        // Without active pigeons the single-pigeon option is disabled, so only the housing option
        // is left, and it is already chosen.
        Centre c(false);
        frmEditMedicatie d(c.session, &c.frame);
        QVERIFY(!d.optDuif->isEnabled());
        QVERIFY(d.optHok->isEnabled() && d.optHok->isChecked());
    }

    void openedForThePigeonOfThePigeonScreen()
    {
        Centre c;
        bool chosen = false;
        QString focus;
        test::OnNextDialog<frmEditMedicatie>([&](frmEditMedicatie* d) {
            chosen = d->optDuif->isChecked() && ListKey(d->lstDuif) == c.b;
            focus = focused(d);
            QTest::keyClicks(d->txtDatum, "03/05/2024");
            d->txtAard->setText("Cold");
            QTest::keyClick(d, Qt::Key_F10);
        });
        // Opened from the pigeon screen, the entry starts on the single-pigeon option with pigeon
        // b selected and focus on the date. It writes one single-pigeon row with IDhok 0.
        QVERIFY(EditMedicationForPigeon(c.session, &c.frame, c.b));
        QVERIFY(chosen);
        QCOMPARE(focus, QString("txtDatum"));
        QCOMPARE(c.count("SELECT count(*) FROM Medicatie WHERE EnkelDuif = -1 AND IDhok = 0 AND IDDuif = " +
                         QString::number(c.b)),
                 1);
    }

    void medicalScreenListsAndDeletes()
    {
        Centre c;
        Database& db = c.session.db();
        Medication m;
        m.Datum = "2024-03-01";
        m.Aard = "Canker";
        m.Medicatie = "Ronidazole";
        m.Hoeveelheid = 5;
        m.TempInt = 20.5;
        // StoreMedication returns the number of rows written: 1 for the housing, 2 for the loft's
        // two active pigeons.
        QCOMPARE(StoreMedication(db, m, MedicationTarget::Housing, c.loft), 1);
        m.Aard = "Worms";
        QCOMPARE(StoreMedication(db, m, MedicationTarget::PigeonsInHousing, c.loft), 2);

        ShowMedication(c.session, c.frame);
        auto* s = qobject_cast<frmMedicatie*>(c.frame.currentScreen());
        QVERIFY(s);
        QCOMPARE(c.frame.headerTitle(), QString("MEDICAL INFORMATION"));
        QCOMPARE(focused(&c.frame), QString("grdMedicatie"));
        // The housing listing shows only the housing row, labelled with the housing code. The
        // pigeon list offers "All Pigeons" first, then the badges.
        QCOMPARE(column(s->model(), 1), QStringList({"Canker"}));
        QCOMPARE(column(s->model(), 2), QStringList({"A01"}));
        QCOMPARE(s->model()->headerData(2, Qt::Horizontal).toString(), QString(" Housing"));
        QCOMPARE(s->lblHoeveelheid->text(), QString("5"));
        QCOMPARE(s->lblTempInt->text(), QString("20,50"));
        QCOMPARE(s->txtMedicatie->toPlainText(), QString("Ronidazole"));
        QCOMPARE(column(s->lstDuif->model(), 0), QStringList({"All Pigeons", "BE23-100", "BE23-200"}));

        // By badge: one row per pigeon of the course.
        s->optDuif->setChecked(true);
        QCOMPARE(column(s->model(), 2), QStringList({"BE23-200", "BE23-100"}));
        QCOMPARE(s->model()->headerData(2, Qt::Horizontal).toString(), QString(" Badge"));
        SelectListKey(s->lstDuif, c.a);
        QCOMPARE(column(s->model(), 2), QStringList({"BE23-100"}));

        // Deleting the last row of the list leaves Delete disabled.
        test::MessageWatcher watcher(Qt::Key_Return);
        // The confirmation is answered with J. One of the three rows goes, leaving 2 in the table
        // but none in the narrowed list, so Delete turns off. A second F4 raises no further
        // message.
        watcher.answer(Qt::Key_J);
        QTest::keyClick(s, Qt::Key_F4);
        QCOMPARE(watcher.texts(), QStringList({"Delete the selected medical entry from the database ?"}));
        QCOMPARE(watcher.codes(), QList<int>({36}));
        QCOMPARE(s->model()->rowCount(), 0);
        QVERIFY(!s->cmdDelete->isEnabled());
        QCOMPARE(c.count("SELECT count(*) FROM Medicatie"), 2);
        QTest::keyClick(s, Qt::Key_F4);  // a disabled button's key does nothing
        QCOMPARE(watcher.count(), 1);
    }

    void medicalScreenNewEntry()
    {
        Centre c;
        ShowMedication(c.session, c.frame);
        auto* s = qobject_cast<frmMedicatie*>(c.frame.currentScreen());
        QVERIFY(!s->cmdDelete->isEnabled());
        s->optDuif->setChecked(true);
        test::OnNextDialog<frmEditMedicatie>([&](frmEditMedicatie* d) {
            d->optDuif->setChecked(true);
            SelectListKey(d->lstDuif, c.a);
            d->txtAard->setText("Cold");
            QTest::keyClick(d, Qt::Key_F10);
        });
        // F2 opens the entry from an empty list. The frame has to be activated again afterwards
        // before focus can be checked.
        QTest::keyClick(s, Qt::Key_F2);
        c.activate();
        // The pigeon treated for the first time joins the list, and its entry is current.
        QCOMPARE(column(s->lstDuif->model(), 0), QStringList({"All Pigeons", "BE23-100"}));
        QCOMPARE(column(s->model(), 1), QStringList({"Cold"}));
        QCOMPARE(CurrentRow(s->grid()), 0);
        QVERIFY(s->cmdDelete->isEnabled());
        QCOMPARE(focused(&c.frame), QString("grdMedicatie"));
    }

    void medicalCaptionsInDutch()
    {
        Centre c;
        // Captions are read at the moment the screen is built, so the language is set before
        // ShowMedication.
        c.session.setLanguage(1);
        ShowMedication(c.session, c.frame);
        auto* s = qobject_cast<frmMedicatie*>(c.frame.currentScreen());
        QCOMPARE(c.frame.headerTitle(), QString("MEDISCHE INFORMATIE"));
        QCOMPARE(s->model()->headerData(0, Qt::Horizontal).toString(), QString("Datum"));
        QCOMPARE(s->model()->headerData(2, Qt::Horizontal).toString(), QString(" Hok"));
        s->optDuif->setChecked(true);
        QCOMPARE(s->model()->headerData(2, Qt::Horizontal).toString(), QString(" Ring"));
        QCOMPARE(s->lstHok->itemText(0), QString("Alle hokken"));
        QCOMPARE(s->cmdNew->text(), QString("Nieuw  [F2]"));
    }

    void vaccinationRegister()
    {
        Centre c;
        ShowVaccinations(c.session, c.frame);
        auto* s = qobject_cast<frmVaccinatie*>(c.frame.currentScreen());
        QVERIFY(s);
        QCOMPARE(c.frame.headerTitle(), QString("VACCINATIONS"));
        // Print stays disabled while the register has no rows.
        QVERIFY(!s->cmdPrint->isEnabled());

        // A new vaccination for the loft: its own active pigeons.
        test::MessageWatcher watcher(Qt::Key_Return);
        QString focus, housing;
        test::OnNextDialog<frmAddVaccinatie>([&](frmAddVaccinatie* d) {
            focus = focused(d);
            housing = d->lstHok->currentText();
            d->txtDatum->setText("12/04/2024");
            SelectListKey(d->lstType, 1);
            // The dialog opens on the date with every housing selected. Choosing the loft
            // vaccinates its two active pigeons but not the race-only one.
            SelectListKey(d->lstHok, c.loft);
            QTest::keyClick(d, Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F2);
        c.activate();
        QCOMPARE(focus, QString("txtDatum"));
        QCOMPARE(housing, QString("All Housing"));
        QCOMPARE(s->model()->rowCount(), 2);
        QCOMPARE(column(s->model(), 1), QStringList({"BE23-100", "BE23-200"}));
        QCOMPARE(column(s->model(), 3), QStringList({"COLUMBAVAC PMV", "COLUMBAVAC PMV"}));
        QVERIFY(s->cmdPrint->isEnabled());

        // Every facility: the race-only pigeon as well, on another day.
        test::OnNextDialog<frmAddVaccinatie>([&](frmAddVaccinatie* d) {
            d->txtDatum->setText("13/04/2024");
            QTest::keyClick(d, Qt::Key_F10);
        });
        QTest::keyClick(s, Qt::Key_F2);
        c.activate();
        QCOMPARE(s->model()->rowCount(), 5);
        QCOMPARE(s->lblFilter->text(), QString("All vaccinations: 5"));

        // The filter: a day that is no day is refused and the dialog stays; a day lists that day.
        bool stayed = false;
        // An impossible day raises a message and keeps the filter dialog open. A real day is kept
        // as ISO and narrows the list to that day's 3 rows.
        test::OnNextDialog<frmFilterVaccinatie>([&](frmFilterVaccinatie* d) {
            d->txtDatum->selectAll();
            QTest::keyClicks(d->txtDatum, "31/04/2024");
            QTest::keyClick(d->txtDatum, Qt::Key_Return);
            stayed = d->isVisible();
            d->txtDatum->setText("13/04/2024");
            QTest::keyClick(d->txtDatum, Qt::Key_Return);
        });
        QTest::keyClick(s, Qt::Key_F7);
        c.activate();
        QVERIFY(stayed);
        QCOMPARE(watcher.texts(), QStringList({"Invalid date entered !"}));
        QCOMPARE(s->filterDate(), QString("2024-04-13"));
        QCOMPARE(column(s->model(), 1), QStringList({"BE23-100", "BE23-200", "BE23-2000001"}));
        QCOMPARE(s->lblFilter->text(), QString("Vaccinations of 13/04/2024: 3"));

        // An empty date lists every day again; Escape keeps the filter as it is.
        test::OnNextDialog<frmFilterVaccinatie>([](frmFilterVaccinatie* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QTest::keyClick(s, Qt::Key_F7);
        c.activate();
        QCOMPARE(s->model()->rowCount(), 3);
        test::OnNextDialog<frmFilterVaccinatie>([](frmFilterVaccinatie* d) {
            d->txtDatum->clear();
            QTest::keyClick(d->txtDatum, Qt::Key_Return);
        });
        QTest::keyClick(s, Qt::Key_F7);
        c.activate();
        QCOMPARE(s->model()->rowCount(), 5);
    }

    void newVaccinationRefusals()
    {
        Centre c;
        frmAddVaccinatie d(c.session, &c.frame);
        showActive(&d);
        test::MessageWatcher watcher(Qt::Key_Return);
        // A bad date is reported with focus back on the date. An empty housing is reported with
        // focus on the housing list, the dialog stays open, and nothing is written.
        d.txtDatum->setText("12-13-2024");
        QTest::keyClick(&d, Qt::Key_F10);
        QCOMPARE(watcher.last(), QString("Enter a valid date !"));
        QCOMPARE(focused(&d), QString("txtDatum"));
        d.txtDatum->setText("12/04/2024");
        SelectListKey(d.lstHok, c.empty);
        QTest::keyClick(&d, Qt::Key_F10);
        QCOMPARE(watcher.last(),
                 QString("There is no active pigeon in the chosen housing facility: nothing was written !"));
        QCOMPARE(focused(&d), QString("lstHok"));
        QVERIFY(d.isVisible());
        QCOMPARE(c.count("SELECT count(*) FROM Vaccinatie"), 0);
    }

    void newProductFromTheVaccination()
    {
        Centre c;
        frmAddVaccinatie d(c.session, &c.frame);
        showActive(&d);
        test::MessageWatcher watcher(Qt::Key_Return);
        test::OnNextDialog<frmAddProduct>([&](frmAddProduct* p) {
            // F10 without a name is refused once. The product is then stored in upper case with
            // type 2 and becomes the current product of the vaccination dialog.
            QTest::keyClick(p, Qt::Key_F10);  // no name yet
            QTest::keyClicks(p->txtNaam, "poxoguard");
            SelectListKey(p->lstType, 2);
            QTest::keyClick(p, Qt::Key_F10);
        });
        QTest::keyClick(&d, Qt::Key_F3);
        QCOMPARE(watcher.texts(), QStringList({"You need to supply a name for the product !"}));
        QCOMPARE(d.lstProduct->currentText(), QString("POXOGUARD"));
        QCOMPARE(c.session.db().scalar("SELECT IDtype FROM Product WHERE Naam = 'POXOGUARD'").toInt(), 2);
    }

    void certificateFromTheBatchPicker_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("files");
        // A known printer saves a PDF in PdfFolder; an unknown printer name gives a message and no
        // file.
        QTest::newRow("the PDF printer") << "Avola PDF"
                                         << "The document was saved as a PDF file:" << 1;
        QTest::newRow("printer not installed") << "Gone"
                                               << "The document printer is not available on the system !" << 0;
    }
    void certificateFromTheBatchPicker()
    {
        QFETCH(QString, printer);
        QFETCH(QString, message);
        QFETCH(int, files);
        Centre c;
        const int pox = test::AddProduct(c.session.db(), "POXOGUARD", 2);
        // RecordVaccination returns the rows written: the loft's two active pigeons each time.
        QCOMPARE(RecordVaccination(c.session.db(), "2024-04-12", c.pmv, 1, c.loft), 2);
        QCOMPARE(RecordVaccination(c.session.db(), "2024-04-26", pox, 2, c.loft), 2);
        c.session.printer(LogicalPrinter::Document).DeviceName = printer;
        // The folder is emptied first so that the file count reflects only this print.
        QDir(PdfFolder()).removeRecursively();
        ShowVaccinations(c.session, c.frame);
        auto* s = c.frame.currentScreen();
        QStringList listed;
        test::OnNextDialog<frmKiesVaccinatie>([&](frmKiesVaccinatie* d) {
            listed = column(d->grid()->model(), 1);
            // The newest batch is listed first, so Down then Return picks the older PMV batch. Its
            // date, product and type come back through session.exchange() as Value, SecondValue
            // and Key.
            QTest::keyClick(d->grid(), Qt::Key_Down);
            QTest::keyClick(d->grid(), Qt::Key_Return);
        });
        test::MessageWatcher watcher(Qt::Key_Return);
        QTest::keyClick(s, Qt::Key_F5);
        QCOMPARE(listed, QStringList({"POXOGUARD", "COLUMBAVAC PMV"}));  // newest first
        QCOMPARE(c.session.exchange().Value.toString(), QString("2024-04-12"));
        QCOMPARE(c.session.exchange().SecondValue.toInt(), c.pmv);
        QCOMPARE(c.session.exchange().Key.toInt(), 1);
        QCOMPARE(watcher.count(), 1);
        QVERIFY2(watcher.last().startsWith(message), qPrintable(watcher.last()));
        QCOMPARE(QDir(PdfFolder()).entryList({"*.pdf"}).size(), files);
    }

    void mainMenuOpensBoth()
    {
        Centre c;
        const MainMenuRoutes routes = DefaultMainMenuRoutes(c.session, c.frame);
        QVERIFY(routes.health && routes.vaccinations);
        routes.health();
        QVERIFY(qobject_cast<frmMedicatie*>(c.frame.currentScreen()));
        // The medical screen is closed before the vaccination route opens its own screen.
        c.frame.currentScreen()->closeScreen();
        routes.vaccinations();
        QVERIFY(qobject_cast<frmVaccinatie*>(c.frame.currentScreen()));
    }

    void batchPickerWithoutBatches()
    {
        Centre c;
        frmKiesVaccinatie d(c.session, &c.frame);
        showActive(&d);
        // With no batches, Select is disabled and Return leaves the picker open. Escape closes it
        // with DialogCancelled.
        QVERIFY(!d.cmdSelect->isEnabled());
        QTest::keyClick(d.grid(), Qt::Key_Return);
        QVERIFY(d.isVisible());
        QTest::keyClick(d.grid(), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(c.session.dialogResult(), qint16(DialogCancelled));
    }
};

AVOLA_TEST_MAIN(TestHealthScreens)
#include "tst_healthscreens.moc"

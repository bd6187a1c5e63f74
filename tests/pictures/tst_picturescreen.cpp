// The picture register driven from the keyboard: a new badge with its checks, attaching a
// file by hand, the pigeon panel (with and without an owner), synchronising a folder with its
// summary, clearing, removing only after Yes, and printing on the picture printer.
#include "../pigeons/PigeonFixture.h"
#include "DialogDriver.h"
#include "MessageWatcher.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "pictures/screens/PictureDialogs.h"
#include "pictures/screens/PictureScreen.h"
#include "printing/core/Printers.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace avola;

namespace {

void makePicture(const QString& path)
{
    // The 60x40 image is filled with one colour and saved as JPEG at path; if the save fails,
    // QVERIFY records the failure and returns only from this helper.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path, "JPG"));
}

// Types a badge into the badge dialog and confirms it with F10.
void typeBadge(const QString& land, const QString& jaar, const QString& ring)
{
    // The handler runs later, when the screen opens the badge dialog, and typeBadge has returned
    // by then, so the strings are captured by value. The caller must register it before sending
    // the key that opens the dialog.
    test::OnNextDialog<frmPicturebadge>([=](frmPicturebadge* d) {
        QTest::keyClicks(d->country(), land);
        QTest::keyClick(d->country(), Qt::Key_Return);
        QTest::keyClicks(d->year(), jaar);
        QTest::keyClick(d->year(), Qt::Key_Return);
        QTest::keyClicks(d->number(), ring);
        QTest::keyClick(d->number(), Qt::Key_F10);
    });
}

void chooseFromMenu(Qt::Key key)
{
    // Like typeBadge, this only queues a key for the next frmFotoMenu. In the tests below, F1
    // attaches a file, F2 synchronises a folder, F3 clears and F4 removes.
    test::OnNextDialog<frmFotoMenu>([key](frmFotoMenu* d) { QTest::keyClick(d, key); });
}

}  // namespace

// Each test gets a fresh Session, a database file with its own number, an empty picture folder and
// a source picture from init, and cleanup drops them again.
class TestPictureScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<Session> s;
    std::unique_ptr<MainFrame> frame;
    // Counts the tests run so far, so the first test uses screen1.db, FOTO1/ and chosen1.jpg, the
    // second uses the next number, and nothing carries over between them.
    int m_no = 0;
    // The path that the replaced chooseFile returns, so that attaching a file by hand never opens
    // a file dialog.
    QString m_source;

    // Shows the picture screen in the frame and waits until the frame is active, because the key
    // clicks of the tests go to the active window. It then replaces chooseFile on the screen
    // before any test key is sent.
    PictureScreen* open()
    {
        ShowPictureScreen(*s, *frame);
        frame->show();
        frame->activateWindow();
        // A failed wait only warns here; the QVERIFY in key() reports it at the first key the test
        // sends.
        if (!QTest::qWaitForWindowActive(frame.get())) qWarning("the frame did not become active");
        auto* screen = qobject_cast<PictureScreen*>(frame->currentScreen());
        screen->chooseFile = [this](QWidget*) { return m_source; };
        return screen;
    }
    void key(PictureScreen* screen, Qt::Key k)
    {
        // A dialog or message from the previous step can leave another window active, so the frame
        // is made active again before each key reaches the grid.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(screen->grid(), k);
    }
    // Only plain files are listed, so the tests can see which pictures an action left in the
    // folder.
    QStringList pictureFiles() { return QDir(s->settings().PicturePath).entryList(QDir::Files); }

private slots:
    void init()
    {
        s = std::make_unique<Session>();
        QVERIFY(test::OpenNewCentre(s->db(), QString("screen%1.db").arg(++m_no)));
        s->settings().PicturePath = test::TempPath(QString("FOTO%1/").arg(m_no));
        // The folder is emptied and made again because a path from an earlier run can still hold
        // pictures, and the expected file lists would then fail.
        QDir(s->settings().PicturePath).removeRecursively();
        QDir().mkpath(s->settings().PicturePath);
        m_source = test::TempPath(QString("chosen%1.jpg").arg(m_no));
        makePicture(m_source);
        // The frame is built last, on a session whose database and picture path are already set.
        frame = std::make_unique<MainFrame>(*s);
    }
    void cleanup()
    {
        // The frame was made from *s, so it is dropped before the session.
        frame.reset();
        s.reset();
    }

    // With no rows, Update and Print are disabled and the first column header reads "Ctry". F12 on
    // the grid closes the screen, which leaves the frame with no screens.
    void emptyRegister()
    {
        auto* screen = open();
        QCOMPARE(frame->headerTitle(), QString("PICTURE CONTROL CENTER"));
        QCOMPARE(screen->count(), 0);
        QVERIFY(!screen->findChild<QPushButton*>("cmdUpdate")->isEnabled());
        QVERIFY(!screen->findChild<QPushButton*>("cmdPrint")->isEnabled());
        QCOMPARE(screen->grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("Ctry"));
        key(screen, Qt::Key_F12);
        QCOMPARE(frame->screenCount(), 0);
    }

    void newPictureAttachedByHand()
    {
        const int owner = test::AddClient(s->db(), "Peeters", "Jan");
        QVERIFY(test::AddPigeon(
            s->db(),
            {.land = "BE", .jaar = "23", .ring = "1234567", .hok = test::AddHousing(s->db(), "A1"), .owner = owner}));
        auto* screen = open();
        // The country is typed in lower case, yet the row below is expected to hold "BE".
        typeBadge("be", "23", "1234567");
        chooseFromMenu(Qt::Key_F1);
        key(screen, Qt::Key_F2);
        // QTRY_COMPARE polls because the row appears only after the badge dialog, the menu and the
        // copy have all finished.
        QTRY_COMPARE(screen->count(), 1);
        const auto row = screen->current();
        QVERIFY(row);
        QCOMPARE(row->badge.land, QString("BE"));
        // The first row gets id 1, and its file name is that id padded to eight digits, keeping
        // the source's .jpg suffix.
        QCOMPARE(row->FotoFile, QString("00000001.jpg"));
        QVERIFY(screen->showsPicture());
        // The size is shown as the source file's byte count in locale format, the same number the
        // copy holds.
        QCOMPARE(screen->sizeText(), QLocale().toString(QFileInfo(m_source).size()));
        // The owner is shown as last name, a space and first name, as the test client was added.
        QCOMPARE(screen->panelValue("lblOwner")->text(), QString("Peeters Jan"));
        QCOMPARE(screen->panelValue("lblFile")->text(), QString("00000001.jpg"));
        QCOMPARE(pictureFiles(), QStringList({"00000001.jpg"}));
        QVERIFY(screen->findChild<QPushButton*>("cmdUpdate")->isEnabled());
    }

    void badgeChecks()
    {
        // A row for BE 23 42 exists before the dialog opens, so a valid badge with those values
        // must be refused as a duplicate.
        auto* screen = open();
        PictureStore(s->db()).add({"BE", "23", "42"});
        // Every message box is answered with Return, so the three checks follow one another
        // without blocking.
        test::MessageWatcher watcher(Qt::Key_Return);
        QWidget* focusAfterBlank = nullptr;
        QWidget* focusAfterShortYear = nullptr;
        bool stayed = false;
        MaskedEdit *land = nullptr, *jaar = nullptr;
        // After each message the dialog is active again, and the focus is where the user was sent.
        const auto refocus = [](QDialog* d) {
            // The message box took activation, so the dialog is made active again before the focus
            // is read; the wait's result is ignored on purpose.
            d->activateWindow();
            (void)QTest::qWaitForWindowActive(d);
            return QApplication::focusWidget();
        };
        // The handler runs while the dialog exists; land and jaar are saved by reference so they
        // can be compared with the recorded focus after the dialog is gone.
        test::OnNextDialog<frmPicturebadge>([&](frmPicturebadge* d) {
            land = d->country();
            jaar = d->year();
            QTest::keyClick(d->country(), Qt::Key_F10);  // nothing typed
            focusAfterBlank = refocus(d);
            QTest::keyClicks(d->country(), "BE");
            d->number()->setFocus();
            QTest::keyClicks(d->number(), "42");
            d->year()->setFocus();
            QTest::keyClicks(d->year(), "2");
            QTest::keyClick(d->year(), Qt::Key_F10);
            focusAfterShortYear = refocus(d);
            // With "2" selected, typing "3" would replace it; after End the field reads "23",
            // which passes the two-digit check and reaches the duplicate check.
            QTest::keyClick(d->year(), Qt::Key_End);  // the field comes back with its text selected
            QTest::keyClicks(d->year(), "3");
            QTest::keyClick(d->year(), Qt::Key_F10);
            refocus(d);
            stayed = d->isVisible();  // the dialog stays
            QTest::keyClick(d->year(), Qt::Key_Escape);
        });
        // F2 opens the badge dialog, and the handler above runs inside it until Escape closes it.
        key(screen, Qt::Key_F2);
        QCOMPARE(focusAfterBlank, land);
        QCOMPARE(focusAfterShortYear, jaar);
        QVERIFY(stayed);
        // value() gives an empty string for a missing message, so a message that never came shows
        // up as a mismatch and not as an out-of-range index.
        QCOMPARE(watcher.texts().value(0), QString("You need to fill in at least 1 field !"));
        QCOMPARE(watcher.texts().value(1), QString("You need to fill in the year in two digits !"));
        QCOMPARE(watcher.texts().value(2), QString("This badge is already present in the database !\n\nUse [UPDATE "
                                                   "PICTURE] to change the picture ..."));
        // Escape cancelled the dialog, so only the row added before it remains.
        QCOMPARE(PictureStore(s->db()).rows().size(), 1);
    }

    void pigeonWithoutAnOwner()
    {
        // The pigeon keeps the BE and 23 defaults of PigeonSpec, so it matches the row BE 23 777
        // added next.
        QVERIFY(test::AddPigeon(s->db(), {.ring = "777", .hok = test::AddHousing(s->db(), "A1"), .owner = 0}));
        PictureStore(s->db()).add({"BE", "23", "777"});
        auto* screen = open();
        // The only row is current when the screen opens, so its pigeon panel is filled at once.
        QCOMPARE(screen->panelValue("lblOwner")->text(), QString("(no owner)"));
        QVERIFY(!screen->panelValue("lblSexe")->text().isEmpty());
    }

    void synchronizeFolderShowsTheSummary()
    {
        // BE021234567.jpg can be read as a badge and ABCD.jpg cannot, so one picture is added, one
        // is skipped, and the NL row already present brings the total to 2.
        const QString folder = test::TempPath(QString("sync%1").arg(m_no));
        QDir().mkpath(folder);
        makePicture(folder + "/BE021234567.jpg");
        makePicture(folder + "/ABCD.jpg");
        PictureStore(s->db()).add({"NL", "22", "1"});
        auto* screen = open();
        screen->chooseFolder = [folder](QWidget*) { return folder; };
        test::MessageWatcher watcher(Qt::Key_Return);
        chooseFromMenu(Qt::Key_F2);
        key(screen, Qt::Key_F3);
        QTRY_COMPARE(watcher.count(), 1);
        // The folder is shown with native separators, so the expected text builds it the same way;
        // on failure QVERIFY2 prints the whole message.
        QVERIFY2(watcher.last().startsWith("1 Pictures in directory \n[" + QDir::toNativeSeparators(folder) +
                                           "]\nsynchronized !"),
                 qPrintable(watcher.last()));
        QVERIFY(watcher.last().contains("Added: 1"));
        QVERIFY(watcher.last().contains("Skipped: 1"));
        QCOMPARE(screen->count(), 2);
    }

    void clearKeepsTheFileRemoveAsksFirst()
    {
        PictureStore store(s->db());
        const qint32 id = store.add({"BE", "23", "5"});
        // The picture is attached through the store before the screen opens, so it is shown at
        // once.
        QVERIFY(AttachPicture(store, *store.load(id), m_source, s->settings().PicturePath));
        auto* screen = open();
        QVERIFY(screen->showsPicture());

        chooseFromMenu(Qt::Key_F3);
        key(screen, Qt::Key_F3);
        // Clearing empties the row's FotoFile but keeps the file in the folder.
        QTRY_VERIFY(!screen->showsPicture());
        QCOMPARE(screen->current()->FotoFile, QString());
        QCOMPARE(pictureFiles(), QStringList({"00000001.jpg"}));

        // The first removal is answered with N: the message names the badge as BE23-5, and the row
        // stays.
        test::MessageWatcher watcher(Qt::Key_N);
        chooseFromMenu(Qt::Key_F4);
        key(screen, Qt::Key_F3);
        QTRY_COMPARE(watcher.count(), 1);
        QVERIFY(watcher.last().contains("BE23-5"));
        QCOMPARE(screen->count(), 1);

        // Attached again under the same name, then removed with its file.
        chooseFromMenu(Qt::Key_F1);
        key(screen, Qt::Key_F3);
        QTRY_VERIFY(screen->showsPicture());
        // From here the messages are answered with J, so the removal goes ahead and deletes both
        // the row and its file.
        watcher.answer(Qt::Key_J);
        chooseFromMenu(Qt::Key_F4);
        key(screen, Qt::Key_F3);
        QTRY_COMPARE(screen->count(), 0);
        QVERIFY(pictureFiles().isEmpty());
    }

    void printOnThePicturePrinter()
    {
        PictureStore store(s->db());
        const qint32 id = store.add({"BE", "23", "6"});
        QVERIFY(AttachPicture(store, *store.load(id), m_source, s->settings().PicturePath));
        auto* screen = open();

        // No picture printer: said so, nothing printed.
        s->printer(LogicalPrinter::Foto).DeviceName = QString("(No Printer)");
        test::MessageWatcher watcher(Qt::Key_J);
        watcher.answer(Qt::Key_J);
        watcher.answer(Qt::Key_Return);
        key(screen, Qt::Key_F5);
        QTRY_COMPARE(watcher.count(), 2);
        QCOMPARE(watcher.texts()[0], QString("Print Picture (A4 Format) on [(No Printer)] ?"));
        QCOMPARE(watcher.texts()[1], QString("The picture printer is not available on the system !"));

        // With the PDF printer and a PdfFolder set, the same two prompts lead to exactly one .pdf
        // in that folder; the second message names the file.
        s->printer(LogicalPrinter::Foto).DeviceName = QString(kAvolaPdfPrinter);
        SettingsStore::setText("Printers", "PdfFolder", test::TempPath(QString("pdf%1").arg(m_no)));
        // The watcher is cleared so that texts()[0] and texts()[1] refer to the second print run
        // only.
        watcher.clear();
        watcher.answer(Qt::Key_J);
        watcher.answer(Qt::Key_Return);
        key(screen, Qt::Key_F5);
        QTRY_COMPARE(watcher.count(), 2);
        QVERIFY(watcher.texts()[1].contains(".pdf"));
        QCOMPARE(QDir(test::TempPath(QString("pdf%1").arg(m_no))).entryList({"*.pdf"}).size(), 1);
    }
};

AVOLA_TEST_MAIN(TestPictureScreen)
#include "tst_picturescreen.moc"

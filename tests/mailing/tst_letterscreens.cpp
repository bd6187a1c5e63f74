// The status letters from the print menu, as the staff use them: the question, the run window
// with its progress and its account of every letter, Stop, the mail password asked for (and
// asked once more after a refusal), a mail server that is not set up, the letters on the PDF
// printer, the selective letter of one client, and the signatures asked for on the first run.
#include "DialogDriver.h"
#include "MailingFixture.h"
#include "MessageWatcher.h"
#include "SmtpTestServer.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "clients/screens/frmKiesKlant.h"
#include "mailing/core/StatusLetterOutput.h"
#include "mailing/screens/StatusLetterScreens.h"
#include "pigeons/screens/GridModel.h"
#include "printing/core/Printers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace avola;

namespace {

// The login the authenticating test server accepts; the logon dialog is driven with these strings.
const QString kUser = "centre";
const QString kPassword = "s3cret-Pa55";

// Shows a real main frame over a fresh centre. Each owner holds one pigeon; only AERTS and BOSMANS
// have an address, and extraMailOwners adds more with one, so Centre(60) makes 62 mail letters.
struct Centre {
    Session session;
    MainFrame frame{session};
    int aerts = 0, dubois = 0;

    explicit Centre(int extraMailOwners = 0)
    {
        // Without this, closing the run window or a dialog as the last window could end the test
        // application mid-run.
        QApplication::setQuitOnLastWindowClosed(false);
        static int n = 0;
        if (!test::OpenNewCentre(session.db(), QString("letterscreens%1.db").arg(++n))) qFatal("no database");
        Database& db = session.db();
        const int loft = test::AddHousing(db, "A01");
        aerts = test::AddOwner(db, {.naam = "AERTS", .voornaam = "An", .email = "aerts@example.com", .taal = "N"});
        const int bosmans = test::AddOwner(db, {.naam = "BOSMANS", .email = "bosmans@example.com"});
        dubois = test::AddOwner(db, {.naam = "DUBOIS", .voornaam = "Denise", .taal = "F"});
        const int engels = test::AddOwner(db, {.naam = "ENGELS"});
        QList<int> owners = {aerts, bosmans, dubois, engels};
        for (int i = 0; i < extraMailOwners; ++i)
            owners << test::AddOwner(db, {.naam = QString("ZOMER%1").arg(i, 2, 10, QChar('0')),
                                          .email = QString("zomer%1@example.com").arg(i)});
        int ring = 100;
        for (int owner : owners) test::AddPigeon(db, {.ring = QString::number(ring++), .hok = loft, .owner = owner});
        // Stored letter settings keep the first-run signature question from appearing;
        // firstRunAsksHowToSign removes them on purpose.
        WriteLetterSettings({"Halle", "Jan Peeters", "Avola Racing Loft"});
        frame.resize(1024, 700);
        frame.show();
        frame.activateWindow();
        // Key clicks go to the active window, so a frame that never becomes active is reported
        // instead of silently failing later.
        if (!QTest::qWaitForWindowActive(&frame)) qWarning("the frame is not active");
    }
    ~Centre()
    {
        session.db().close();
        // The mail settings go so the next test's Centre starts with no mail server, as
        // mailServerNotSetUp needs.
        for (const char* key : {"Server", "Port", "Security", "User", "Sender"}) SettingsStore::remove("Mail", key);
    }
    // Points the stored mail settings at the loopback test server; security and user name the
    // setting values the screens read.
    void mailThrough(int port, const QString& security = "None", const QString& user = QString())
    {
        SettingsStore::setText("Mail", "Server", "127.0.0.1");
        SettingsStore::setText("Mail", "Port", QString::number(port));
        SettingsStore::setText("Mail", "Security", security);
        SettingsStore::setText("Mail", "User", user);
        SettingsStore::setText("Mail", "Sender", "letters@centre.example.com");
        SettingsStore::setText("Mail", "CaFile", test::TestCertificate());
    }
};

// Watches for the run window while a test runs: once the letters are done it notes what the
// window showed and closes it. It stops watching when the test ends, shown or not.
class RunWatcher {
public:
    // The timer fires from the modal loops the screens run, which is what lets it see the run
    // window while the call under test has not yet returned.
    explicit RunWatcher(std::function<void(frmStatusLetters*)> whileRunning = {})
        : m_whileRunning(std::move(whileRunning))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    // Filled only once the run has finished and seen is set.
    QString summary;
    QStringList rows;  // "owner | by | outcome | reason or file"
    QString route;
    bool seen = false;

private:
    void poll()
    {
        // Never waits here: a poll may come while a dialog of the run is closing.
        auto* w = qobject_cast<frmStatusLetters*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        if (w->running()) {
            // The callback is cleared before it is called, so it runs once, on the first poll that
            // finds the window running.
            if (m_whileRunning) std::exchange(m_whileRunning, nullptr)(w);
            return;
        }
        // Stopped first so no later poll reads the window while it closes.
        m_timer.stop();
        seen = true;
        summary = w->summaryText();
        route = w->findChild<QLabel*>("lblRoute")->text();
        for (int r = 0; r < w->model()->rowCount(); ++r) {
            QStringList cells;
            for (int col = 0; col < 4; ++col) cells << w->model()->index(r, col).data().toString();
            rows << cells.join(" | ");
        }
        QCOMPARE(w->cmdClose->text(), QString("Close [ESC]"));
        // Escape on the finished window closes it, which lets the call under test return.
        QTest::keyClick(w, Qt::Key_Escape);
    }
    QTimer m_timer;
    std::function<void(frmStatusLetters*)> m_whileRunning;
};

}  // namespace

class TestLetterScreens : public QObject {
    Q_OBJECT
private slots:
    void answeringNoSendsNothing()
    {
        Centre c;
        test::SmtpTestServer server;
        c.mailThrough(server.port());
        // Answers the question with N; the code list checks the kind of question shown.
        test::MessageWatcher watcher(Qt::Key_N);
        RunWatcher seen;
        MailStatusLetters(c.session, &c.frame);
        QCOMPARE(watcher.texts(), QStringList({"Do you want to mail the documents with the pigeons' status ?"}));
        QCOMPARE(watcher.codes(), QList<int>({36}));
        QVERIFY(!seen.seen);
        QCOMPARE(server.messages().size(), 0);
    }

    void mailRunShowsWhatWentOut()
    {
        Centre c;
        test::SmtpTestServer server({.refuse = {"bosmans@example.com"}});
        c.mailThrough(server.port());
        // Answers yes; the only message box must then be the question, as the run reports in its
        // window.
        test::MessageWatcher watcher(Qt::Key_J);
        RunWatcher seen;
        MailStatusLetters(c.session, &c.frame);
        QVERIFY(seen.seen);
        QCOMPARE(watcher.count(), 1);  // only the question: the run reports in its window
        QCOMPARE(seen.route, QString("By e-mail through 127.0.0.1:%1").arg(server.port()));
        // AERTS sent, BOSMANS refused, DUBOIS and ENGELS without an address.
        QCOMPARE(seen.summary, QString("1 sent, 0 printed, 1 failed, 2 without a letter"));
        QCOMPARE(seen.rows.size(), 4);
        QCOMPARE(seen.rows[0], QString("AERTS An | E-mail | Sent | "));
        QVERIFY2(seen.rows[1].startsWith("BOSMANS | E-mail | Failed | recipient refused (550"),
                 qPrintable(seen.rows[1]));
        QCOMPARE(seen.rows[2],
                 QString("DUBOIS Denise |  | No letter | no e-mail address: the letter is printed, not mailed"));
        QCOMPARE(server.messages().size(), 1);
    }

    void stopEndsTheRunAfterTheCurrentLetter()
    {
        // 62 mail letters, enough that the run is still going when the watcher first sees the
        // window.
        Centre c(60);
        test::SmtpTestServer server;
        c.mailThrough(server.port());
        test::MessageWatcher watcher(Qt::Key_J);
        QString stopping;
        RunWatcher seen([&](frmStatusLetters* w) {
            QVERIFY(w->running());
            QVERIFY(w->progressText().startsWith("Owner "));
            // Escape while running asks the run to stop instead of closing the window, and the
            // progress label says so.
            QTest::keyClick(w, Qt::Key_Escape);
            stopping = w->findChild<QLabel*>("lblProgress")->text();
        });
        MailStatusLetters(c.session, &c.frame);
        QCOMPARE(stopping, QString("Stopping after the current letter ..."));
        const int sent = server.messages().size();
        QVERIFY(sent < 62);
        // Whatever number got out, the sent and stopped letters together must add up to all 62.
        QVERIFY2(
            seen.summary.startsWith(QString("%1 sent, 0 printed, 0 failed, 2 without a letter, %2 not sent (stopped)")
                                        .arg(sent)
                                        .arg(62 - sent)),
            qPrintable(seen.summary));
        QVERIFY(seen.rows.last().endsWith("| Not sent | not sent: the run was stopped"));
    }

    void passwordAskedAndAskedAgain()
    {
        Centre c;
        test::SmtpTestServer server({.user = kUser, .password = kPassword, .startTls = true});
        c.mailThrough(server.port(), "STARTTLS", kUser);
        test::MessageWatcher watcher(Qt::Key_J);
        QStringList prompts;
        // The second handler is registered from inside the first, so it catches the logon dialog
        // shown after the refusal; F10 confirms like Return.
        test::OnNextDialog<frmMailLogon>([&](frmMailLogon* d) {
            prompts << d->findChild<QLabel*>("lblPrompt")->text();
            QCOMPARE(d->txtPassword->echoMode(), QLineEdit::Password);
            QTest::keyClicks(d->txtPassword, "wrong");
            QTest::keyClick(d->txtPassword, Qt::Key_Return);
            test::OnNextDialog<frmMailLogon>([&](frmMailLogon* again) {
                prompts << again->findChild<QLabel*>("lblPrompt")->text();
                QTest::keyClicks(again->txtPassword, kPassword);
                QTest::keyClick(again, Qt::Key_F10);
            });
        });
        RunWatcher seen;
        MailStatusLetters(c.session, &c.frame);
        QCOMPARE(prompts, QStringList({"The mail server 127.0.0.1 asks for the password of centre.",
                                       "The mail server 127.0.0.1 refused the password. Type the password of centre "
                                       "again."}));
        QCOMPARE(seen.summary, QString("2 sent, 0 printed, 0 failed, 2 without a letter"));
        QCOMPARE(server.messages().size(), 2);
        // The password is in no setting.
        QFile ini(SettingsStore::fileName());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains(kPassword.toUtf8()));

        // The accepted password is kept for the rest of the session: the next run asks no more.
        QCOMPARE(StoredMailPassword(c.session, ReadSmtpAccount(c.session)), kPassword);
        // Any logon dialog in the second run is counted and rejected, so asked stays 0 only if
        // nothing was asked.
        int asked = 0;
        QTimer logonWatch;
        logonWatch.setInterval(10);
        QObject::connect(&logonWatch, &QTimer::timeout, [&] {
            auto* d = qobject_cast<frmMailLogon*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            ++asked;
            d->reject();
        });
        logonWatch.start();
        RunWatcher again;
        MailStatusLetters(c.session, &c.frame);
        logonWatch.stop();
        QCOMPARE(asked, 0);
        QCOMPARE(again.summary, QString("2 sent, 0 printed, 0 failed, 2 without a letter"));
        // Two messages from each run reach the same server.
        QCOMPARE(server.messages().size(), 4);
    }

    void mailServerNotSetUp()
    {
        Centre c;
        test::MessageWatcher watcher(Qt::Key_J);
        RunWatcher seen;
        MailStatusLetters(c.session, &c.frame);
        // The question and then the not-set-up message; no run window opens.
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(watcher.texts().last(), QString("The mail server is not set up: enter the server and the sender's "
                                                 "address in the system configuration (Mail)."));
        QVERIFY(!seen.seen);
    }

    void paperRunOnThePdfPrinter()
    {
        Centre c;
        // The PDF printer writes into PdfFolder, emptied here so the file count is exact.
        c.session.printer(LogicalPrinter::Document).DeviceName = kAvolaPdfPrinter;
        QDir(PdfFolder()).removeRecursively();
        test::MessageWatcher watcher(Qt::Key_J);
        RunWatcher seen;
        PrintStatusLetters(c.session, &c.frame);
        QCOMPARE(watcher.texts(), QStringList({"Do you want to print the documents with the pigeons' status ?"}));
        QCOMPARE(seen.route, QString("On the document printer [Avola PDF]"));
        QCOMPARE(seen.summary, QString("0 sent, 2 printed, 0 failed, 2 without a letter"));
        const QStringList files = QDir(PdfFolder()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        // Printed rows show the file path in native separators.
        QVERIFY2(seen.rows[2].startsWith("DUBOIS Denise | Paper | Printed | " + QDir::toNativeSeparators(PdfFolder())),
                 qPrintable(seen.rows[2]));
    }

    void paperRunWithoutTheDocumentPrinter()
    {
        Centre c;
        // A device name that is not on the system stops the run before the window opens.
        c.session.printer(LogicalPrinter::Document).DeviceName = "Gone";
        test::MessageWatcher watcher(Qt::Key_J);
        RunWatcher seen;
        PrintStatusLetters(c.session, &c.frame);
        QCOMPARE(watcher.texts().last(), QString("The document printer [Gone] is not available on the system !"));
        QVERIFY(!seen.seen);
    }

    void selectiveLetterOfOneClient()
    {
        Centre c;
        c.session.printer(LogicalPrinter::Document).DeviceName = kAvolaPdfPrinter;
        QDir(PdfFolder()).removeRecursively();
        // The selective letter asks for a client through the client screen and must not change
        // this session value.
        c.session.clientDatabase() = 1;
        test::OnNextDialog<frmKiesKlant>([](frmKiesKlant* d) {
            // Typing DU in the grid moves to DUBOIS, and Return picks him.
            QTest::keyClicks(d->grid(), "DU");
            QTest::keyClick(d->grid(), Qt::Key_Return);
        });
        RunWatcher seen;
        PrintSelectiveStatusLetter(c.session, &c.frame);
        QCOMPARE(c.session.clientDatabase(), 1);  // the client screen's choice stays
        // Only the picked owner is in the run, so nothing counts as without a letter.
        QCOMPARE(seen.summary, QString("0 sent, 1 printed, 0 failed, 0 without a letter"));
        QCOMPARE(seen.rows.size(), 1);
        QCOMPARE(QDir(PdfFolder()).entryList({"*.pdf"}).size(), 1);
    }

    void firstRunAsksHowToSign()
    {
        Centre c;
        c.session.printer(LogicalPrinter::Document).DeviceName = kAvolaPdfPrinter;
        // With the letter settings gone, the run first asks how to sign; the contact name fills
        // the first signatory.
        for (const char* key : {"Town", "Signatory1", "Signatory2"}) SettingsStore::remove("Letters", key);
        c.session.config().ContactName = "Jan Peeters";
        test::MessageWatcher watcher(Qt::Key_J);
        test::OnNextDialog<frmLetterSettings>([](frmLetterSettings* d) {
            QCOMPARE(d->txtSignatory1->text(), QString("Jan Peeters"));
            QTest::keyClicks(d->txtTown, "Halle");
            QTest::keyClick(d->txtTown, Qt::Key_Return);
            // Return in the town field moves on to the first signatory when the dialog has focus.
            QVERIFY(d->txtSignatory1->hasFocus() || !d->isActiveWindow());
            QTest::keyClick(d, Qt::Key_F10);
        });
        RunWatcher seen;
        PrintStatusLetters(c.session, &c.frame);
        QVERIFY(seen.seen);
        QVERIFY(LetterSettingsSaved());
        QCOMPARE(ReadLetterSettings(c.session.config()).Town, QString("Halle"));
        // Escape at that question runs nothing.
        for (const char* key : {"Town", "Signatory1", "Signatory2"}) SettingsStore::remove("Letters", key);
        RunWatcher again;
        // Escape at the question must save nothing and open no run window.
        test::OnNextDialog<frmLetterSettings>([](frmLetterSettings* d) { QTest::keyClick(d, Qt::Key_Escape); });
        PrintStatusLetters(c.session, &c.frame);
        QVERIFY(!again.seen);
        QVERIFY(!LetterSettingsSaved());
    }
};

AVOLA_TEST_MAIN(TestLetterScreens)
#include "tst_letterscreens.moc"

// The status-letter run: who gets what in each of the three modes, the mail run against a real
// SMTP server (a refused recipient, a server that is down, a refused password asked again
// once), stopping halfway, the account at the end where nothing is reported as sent that was
// not, the letters on paper as real PDF files, and "avola letters" on the command line.
#include "MailingFixture.h"
#include "PdfText.h"
#include "SmtpTestServer.h"
#include "TestMain.h"
#include "app/core/Settings.h"
#include "app/shell/LettersCommand.h"
#include "mailing/core/StatusLetterOutput.h"
#include "mailing/core/StatusLetterRun.h"

#include <QJsonArray>

using namespace avola;

namespace {

// The login the authenticating test server is started with; a run only sends once the password
// prompt hands back exactly kPassword.
const QString kUser = "centre";
const QString kPassword = "s3cret-Pa55";

// Fresh centre per test with six owners. Only AERTS, BOSMANS and CLAES have an e-mail address,
// DUBOIS and ENGELS have none, and FRANSEN has an address but no pigeons. So mail mode produces
// three letters, paper mode two, and the all-owner runs list five rows.
struct Centre {
    Database db{"letterrun"};
    int aerts = 0, bosmans = 0, claes = 0, dubois = 0, engels = 0, nopigeons = 0;
    // refusedMail defaults to the address the refusing test servers are told to reject, so BOSMANS
    // is the one failed letter in those tests.
    explicit Centre(const QString& refusedMail = "bosmans@example.com")
    {
        // The counter gives every Centre its own database file (letterrun1.db, letterrun2.db,
        // ...), so no test sees another's owners or pigeons.
        static int n = 0;
        if (!test::OpenNewCentre(db, QString("letterrun%1.db").arg(++n))) qFatal("no database");
        const int loft = test::AddHousing(db, "A01");
        aerts = test::AddOwner(db, {.naam = "AERTS", .voornaam = "An", .email = "aerts@example.com", .taal = "N"});
        bosmans = test::AddOwner(db, {.naam = "BOSMANS", .email = refusedMail, .taal = "E"});
        claes = test::AddOwner(db, {.naam = "CLAES", .email = "claes@example.com", .taal = "D", .land = "Belgien"});
        dubois = test::AddOwner(db, {.naam = "DUBOIS", .voornaam = "Hélène", .taal = "F", .land = "Belgique"});
        engels = test::AddOwner(db, {.naam = "ENGELS", .taal = ""});
        nopigeons = test::AddOwner(db, {.naam = "FRANSEN", .email = "fransen@example.com"});
        // Rings are numbered on from 100 in owner order, one status-1 and one status-6 pigeon
        // each. CLAES, the third owner, gets 104 (status 1) and 105 (status 6), which is why his
        // German letter lists BE23-104 under "Aktiv".
        int ring = 100;
        for (int owner : {aerts, bosmans, claes, dubois, engels})
            for (int status : {1, 6})
                test::AddPigeon(db, {.ring = QString::number(ring++), .hok = loft, .owner = owner, .status = status});
    }
    // The command-line tests close db and hand this path to the command, which opens the file
    // itself.
    QString path() const { return db.path(); }
};

// Points the sender at the loopback test server. CaFile trusts the test certificate so a STARTTLS
// handshake with that server can succeed, and ConnectTimeout bounds the wait when nothing listens.
SmtpAccount account(int port, SmtpSecurity security = SmtpSecurity::None, const QString& user = QString())
{
    SmtpAccount a;
    a.Server = "127.0.0.1";
    a.Port = port;
    a.Security = security;
    a.User = user;
    a.Sender = "letters@centre.example.com";
    a.SenderName = "Avola Racing Loft";
    a.CaFile = test::TestCertificate();
    a.ConnectTimeout = 5;
    return a;
}

// Each letter's owner with what happened to it: "AERTS An: Sent".
QStringList outcomes(const StatusLetterRun& run)
{
    QStringList out;
    // section(" (", 0, 0) keeps only the text before the first " (". A reason "recipient refused
    // (550 ...)" is compared as "recipient refused", so expectations do not depend on the server's
    // reply text, and an empty reason leaves just "AERTS An: Sent".
    for (const LetterDelivery& d : run.deliveries())
        out << d.owner.NameLine + ": " + LetterOutcomeText(d.outcome) +
                   (d.reason.isEmpty() ? QString() : " (" + d.reason.section(" (", 0, 0) + ")");
    return out;
}

// A printer that only remembers who it printed for.
PaperPrinter recorder(QStringList* printed)
{
    // The caller's list must outlive the run, since only the pointer is captured. Every call
    // reports success, so every paper letter handed to it comes out as Printed.
    return [printed](const OwnerLetter& o, const QString&) {
        *printed << o.NameLine;
        return PaperResult{true, QString(), QString()};
    };
}

// First RCPT TO of each message in arrival order; a refused recipient leaves no message, so it is
// simply absent from this list.
QStringList recipients(const test::SmtpTestServer& server)
{
    QStringList out;
    for (const QJsonObject& m : server.messages()) out << m["rcpt_tos"].toArray().first().toString();
    return out;
}

}  // namespace

class TestLetterRun : public QObject {
    Q_OBJECT
private slots:
    void whoGetsWhat_data()
    {
        QTest::addColumn<int>("mode");  // 0 mail, 1 paper, 2 one
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("expected");
        // printed is the recorder's list in order; mails is the number of .eml files the folder
        // transport must have written.
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<int>("mails");
        // No server is involved here, so BOSMANS is sent too. FRANSEN does not appear because the
        // all-owner runs list only owners holding pigeons.
        QTest::newRow("mail status") << 0 << ""
                                     << QStringList({"AERTS An: Sent", "BOSMANS: Sent", "CLAES: Sent",
                                                     "DUBOIS Hélène: No letter (no e-mail address: the letter is "
                                                     "printed, not mailed)",
                                                     "ENGELS: No letter (no e-mail address: the letter is printed, "
                                                     "not mailed)"})
                                     << QStringList() << 3;
        // The mirror of the mail row: the three owners with an address are skipped and the two
        // without are printed.
        QTest::newRow("document status") << 1 << ""
                                         << QStringList({"AERTS An: No letter (has an e-mail address: the letter is "
                                                         "mailed, not printed)",
                                                         "BOSMANS: No letter (has an e-mail address: the letter is "
                                                         "mailed, not printed)",
                                                         "CLAES: No letter (has an e-mail address: the letter is "
                                                         "mailed, not printed)",
                                                         "DUBOIS Hélène: Printed", "ENGELS: Printed"})
                                         << QStringList({"DUBOIS Hélène", "ENGELS"}) << 0;
        // Selective mode follows the same rule as the all-owner modes: an owner is printed only
        // when he has no e-mail address.
        QTest::newRow("selective, owner without e-mail")
            << 2 << "dubois" << QStringList({"DUBOIS Hélène: Printed"}) << QStringList({"DUBOIS Hélène"}) << 0;
        QTest::newRow("selective, owner with e-mail") << 2 << "aerts"
                                                      << QStringList({"AERTS An: No letter (has an e-mail address: "
                                                                      "the letter is mailed, not printed)"})
                                                      << QStringList() << 0;
        // A selective run names the owner even when he holds no pigeons, unlike the all-owner runs
        // that leave him out.
        QTest::newRow("selective, owner without pigeons") << 2 << "fransen"
                                                          << QStringList({"FRANSEN: No letter (holds no pigeons: no "
                                                                          "letter)"})
                                                          << QStringList() << 0;
    }
    void whoGetsWhat()
    {
        QFETCH(int, mode);
        QFETCH(QString, client);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, printed);
        QFETCH(int, mails);
        Centre c;
        // ids.value returns 0 for a name it does not hold; client is empty only in the mode 0 and
        // 1 rows, where ids is never consulted.
        const QHash<QString, int> ids = {{"dubois", c.dubois}, {"aerts", c.aerts}, {"fransen", c.nopigeons}};
        const StatusLetterJob job = mode == 0   ? StatusLetterJob::mailAll()
                                    : mode == 1 ? StatusLetterJob::paperAll()
                                                : StatusLetterJob::one(ids.value(client));
        // The same three values the screens test stores as the letter settings, town first.
        StatusLetterRun run(c.db, job, {"Halle", "A", "B"});
        QStringList paper;
        // One folder per data row, emptied first, so the .eml count below sees only this row's
        // messages.
        const QString folder = test::TempPath(QString("whogetswhat-%1").arg(QTest::currentDataTag()));
        QDir(folder).removeRecursively();
        // Writes each mail letter into the folder as a file, so mail mode runs without any server.
        MailFolderTransport transport(folder);
        run.setMailTransport(&transport, {"letters@centre.example.com", "Avola"});
        run.setPaperPrinter(recorder(&paper));
        // letters() is known before the run starts and counts only letters that will be produced,
        // not skipped owners. The selective aerts row expects 0 + 0 = 0.
        QCOMPARE(run.letters(), printed.size() + mails);
        run.runAll();
        QCOMPARE(outcomes(run), expected);
        QCOMPARE(paper, printed);
        QCOMPARE(QDir(folder).entryList({"*.eml"}).size(), mails);
        // A selective run for an existing owner is not "client missing" even when he gets no
        // letter.
        QVERIFY(!run.clientMissing());
    }

    void selectiveForAnUnknownClient()
    {
        Centre c;
        // No owner has the reference 999, so the run has nothing to do and is finished before any
        // step.
        StatusLetterRun run(c.db, StatusLetterJob::one(999), {});
        QVERIFY(run.clientMissing());
        QVERIFY(run.deliveries().isEmpty());
        QVERIFY(run.finished());
    }

    // A refused recipient fails that letter only; the others go out.
    void mailRunWithARefusedRecipient()
    {
        Centre c;
        test::SmtpTestServer server({.refuse = {"bosmans@example.com"}});
        SmtpSender sender(account(server.port()));
        StatusLetterRun run(c.db, StatusLetterJob::mailAll(), {"Halle", "A", "B"});
        run.setMailTransport(&sender, SenderOf(account(server.port())));
        run.runAll();
        // Only the first three rows, the mailed owners; rows 3 and 4 are the skipped DUBOIS and
        // ENGELS.
        QCOMPARE(outcomes(run).mid(0, 3),
                 QStringList({"AERTS An: Sent", "BOSMANS: Failed (recipient refused)", "CLAES: Sent"}));
        // The full reason keeps the server's reply code, which outcomes() cuts off.
        QVERIFY2(run.deliveries()[1].reason.contains("550"), qPrintable(run.deliveries()[1].reason));
        const LetterRunSummary s = run.summary();
        QCOMPARE(s.sent, 2);
        QCOMPARE(s.failed, 1);
        // The two owners without an address, not counted as failed.
        QCOMPARE(s.skipped, 2);
        QCOMPARE(recipients(server), QStringList({"aerts@example.com", "claes@example.com"}));

        // The German owner's letter as it arrived.
        const QJsonObject claes = server.messages().last();
        QCOMPARE(claes["subject"].toString(), QString("Avola Racing Loft - Wettbewerb"));
        QCOMPARE(claes["to"].toString(), QString("CLAES <claes@example.com>"));
        QCOMPARE(claes["from"].toString(), QString("Avola Racing Loft <letters@centre.example.com>"));
        // SMTP lines end in CRLF; normalising lets the layout checks use plain newlines.
        const QString body = claes["body"].toString().replace("\r\n", "\n");
        QVERIFY(body.startsWith("\t\t\t\t\t\tCLAES\n\n\n\t\t\t\t\t\tKerkstraat 3\n\t\t\t\t\t\t1500 Halle\n"));
        QVERIFY(body.contains("\tSehr geehrter Kunde\n"));
        QVERIFY(body.contains("\tMit freundlichem Gruß\n"));
        QVERIFY(body.contains("\tAktiv\n\t----------------\n\tO\tBE23-104"));
    }

    // A server that is down: every letter fails, the first tried and the rest not tried at all,
    // and none counts as sent.
    void mailRunWithTheServerDown()
    {
        Centre c;
        SmtpSender sender(account(test::ClosedPort()));
        StatusLetterRun run(c.db, StatusLetterJob::mailAll(), {"Halle", "A", "B"});
        run.setMailTransport(&sender, SenderOf(account(1)));
        // One step settles every mail letter: after the first connection fails, the rest are
        // marked as not tried instead of each waiting for its own timeout. That is why handled()
        // is 3 and the run is finished at once.
        QVERIFY(run.step());
        QVERIFY(run.finished());
        QCOMPARE(run.handled(), 3);
        QCOMPARE(outcomes(run).mid(0, 3),
                 QStringList({"AERTS An: Failed (connection failed)", "BOSMANS: Failed (not tried: connection failed)",
                              "CLAES: Failed (not tried: connection failed)"}));
        const LetterRunSummary s = run.summary();
        QCOMPARE(s.sent, 0);
        QCOMPARE(s.failed, 3);
    }

    void mailWithoutASetUpServer()
    {
        Centre c;
        // No transport is set, so each of the three mail letters fails with the not-set-up reason
        // instead of being skipped.
        StatusLetterRun run(c.db, StatusLetterJob::mailAll(), {});
        run.runAll();
        QCOMPARE(run.summary().failed, 3);
        QVERIFY(run.deliveries()[0].reason.startsWith("the mail server is not set up"));
    }

    void passwordAskedAgainOnce_data()
    {
        QTest::addColumn<QStringList>("typed");  // what the user types at each question; "-" declines
        QTest::addColumn<QList<bool>>("asked");  // the "again" flag of each question
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("reason");
        // One question, asked with again false, and the typed password is handed to the accepted
        // callback.
        QTest::newRow("right at once") << QStringList({kPassword}) << QList<bool>({false}) << 3 << kPassword << "";
        QTest::newRow("wrong, then right")
            << QStringList({"wrong", kPassword}) << QList<bool>({false, true}) << 3 << kPassword << "";
        // A second refusal ends the asking: exactly two questions, nothing sent, and every mailed
        // letter fails with the server's refusal.
        QTest::newRow("wrong twice") << QStringList({"wrong", "still wrong"}) << QList<bool>({false, true}) << 0 << ""
                                     << "authentication refused";
        // Declining at the first question fails all three letters without a second question.
        QTest::newRow("declined") << QStringList({"-"}) << QList<bool>({false}) << 0 << ""
                                  << "no password was given";
    }
    void passwordAskedAgainOnce()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<bool>, asked);
        QFETCH(int, sent);
        QFETCH(QString, accepted);
        QFETCH(QString, reason);
        Centre c;
        // This server demands STARTTLS and the kUser login, so every letter depends on the prompt.
        test::SmtpTestServer server({.user = kUser, .password = kPassword, .startTls = true});
        SmtpSender sender(account(server.port(), SmtpSecurity::StartTls, kUser));
        StatusLetterRun run(c.db, StatusLetterJob::mailAll(), {});
        run.setMailTransport(&sender, {"letters@centre.example.com", ""});
        QList<bool> questions;
        run.setPasswordPrompt([&](bool again) -> std::optional<QString> {
            questions << again;
            // Any question beyond the typed list counts as declining, so an unexpected extra
            // question still ends the run and shows up in questions.
            const QString t = typed.value(questions.size() - 1, "-");
            if (t == "-") return std::nullopt;
            return t;
        });
        QString kept;
        // kept stays empty unless the server accepted a password, which the "wrong twice" and
        // "declined" rows rely on.
        run.setPasswordAccepted([&](const QString& p) { kept = p; });
        run.runAll();
        QCOMPARE(questions, asked);
        QCOMPARE(run.summary().sent, sent);
        // The server's own count must equal the reported sent count, so no letter is reported sent
        // that did not arrive.
        QCOMPARE(server.messages().size(), sent);
        QCOMPARE(kept, accepted);
        if (!reason.isEmpty())
            for (int i = 0; i < 3; ++i)
                QVERIFY2(run.deliveries()[i].reason.contains(reason), qPrintable(run.deliveries()[i].reason));
    }

    // Stopping halfway: the letter under way is finished, the rest are reported as not sent.
    void stoppedHalfway()
    {
        Centre c;
        test::SmtpTestServer server;
        SmtpSender sender(account(server.port()));
        StatusLetterRun run(c.db, StatusLetterJob::mailAll(), {});
        run.setMailTransport(&sender, SenderOf(account(server.port())));
        // The first step mails AERTS; cancel() lets the letter under way finish and stops the
        // rest.
        QVERIFY(run.step());
        run.cancel();
        // After cancel() a step does no more sending and returns false, and the remaining letters
        // get the stopped reason.
        QVERIFY(!run.step());
        QCOMPARE(outcomes(run).mid(0, 3),
                 QStringList({"AERTS An: Sent", "BOSMANS: Not sent (not sent: the run was stopped)",
                              "CLAES: Not sent (not sent: the run was stopped)"}));
        QCOMPARE(run.summary().sent, 1);
        QCOMPARE(run.summary().cancelled, 2);
        QCOMPARE(server.messages().size(), 1);
    }

    // The paper run's letters as real PDF files, read back.
    void paperLettersAsPdf()
    {
        Centre c;
        const QString folder = test::TempPath("paper-letters");
        QDir(folder).removeRecursively();
        StatusLetterRun run(c.db, StatusLetterJob::paperAll(), {"Halle", "Jan Peeters", "Avola Racing Loft"});
        // Writes one PDF per letter into the folder, named with a four-digit sequence and the
        // owner's name line.
        run.setPaperPrinter(PrintIntoFolder(folder));
        run.runAll();
        QCOMPARE(run.summary().printed, 2);
        const QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
        QCOMPARE(files, QStringList({"0001 DUBOIS Hélène.pdf", "0002 ENGELS.pdf"}));
        // Index 3 is DUBOIS in owner order, and its delivery records the full path of its file.
        QCOMPARE(run.deliveries()[3].file, QDir(folder).filePath(files[0]));
        const test::PdfText pdf = test::ReadPdfText(QDir(folder).filePath(files[0]));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        const test::PdfWord* name = pdf.find("DUBOIS", 1);
        QVERIFY(name);
        // The name's left edge on page 1 must sit at 100, allowing 0.3 either way.
        QVERIFY2(qAbs(name->xMin - 100) < 0.3, qPrintable(QString::number(name->xMin)));
        // DUBOIS has taal "F", so his letter is in French.
        QVERIFY(pdf.find("Cher", 1) && pdf.find("Sincères", 1) && pdf.find("Actif", 1));
        // ENGELS has an empty taal and gets the English letter.
        const test::PdfText english = test::ReadPdfText(QDir(folder).filePath(files[1]));
        QVERIFY(english.find("Dear", 1) && english.find("Active", 1) && english.find("Reserve", 1));
    }

    void commandLineDryRun()
    {
        Centre c;
        const QString path = c.path();
        // Closed so the command opens the database file on its own, as it would from the shell.
        c.db.close();
        const QString folder = test::TempPath("dry-run");
        QDir(folder).removeRecursively();
        QString out, err;
        QTextStream o(&out), e(&err);
        // --dry-run with --out writes each mail as an .eml file named by sequence and address
        // instead of sending it.
        const int code =
            RunLettersCommand({"--mode", "mail", "--dry-run", "--out", folder, "--database", path}, o, e, {});
        o.flush();
        QVERIFY2(code == 0, qPrintable(out + err));
        QCOMPARE(
            QDir(folder).entryList({"*.eml"}, QDir::Files, QDir::Name),
            QStringList({"0001 aerts@example.com.eml", "0002 bosmans@example.com.eml", "0003 claes@example.com.eml"}));
        QVERIFY2(out.contains("3 sent, 0 printed, 0 failed, 2 without a letter"), qPrintable(out));
        // The report rows are tab-separated: owner reference, name line, channel, outcome, reason.
        QVERIFY2(out.contains(QString::number(c.aerts) + "\tAERTS An\tE-mail\tSent\t"), qPrintable(out));
        QFile eml(QDir(folder).filePath("0001 aerts@example.com.eml"));
        QVERIFY(eml.open(QIODevice::ReadOnly));
        const QByteArray message = eml.readAll();
        // AERTS has taal "N", so his subject carries the Dutch word.
        QVERIFY(message.contains("Subject: Avola Racing Loft - Competitie\r\n"));
        QVERIFY(message.contains("Content-Type: text/plain; charset=UTF-8\r\n"));

        out.clear();
        // The --mode=paper form is accepted as well. The folder is reused, so only the .pdf files
        // are counted.
        QCOMPARE(RunLettersCommand({"--mode=paper", "--dry-run", "--out", folder, "--database", path}, o, e, {}), 0);
        o.flush();
        QCOMPARE(QDir(folder).entryList({"*.pdf"}).size(), 2);
        // In paper mode the three owners with an address are the ones without a letter.
        QVERIFY2(out.contains("0 sent, 2 printed, 0 failed, 3 without a letter"), qPrintable(out));
    }

    void commandLineSendsAndReports()
    {
        Centre c;
        const QString path = c.path();
        c.db.close();
        test::SmtpTestServer server({.refuse = {"bosmans@example.com"}});
        // With no account passed in, the command reads the mail server from the stored settings.
        SettingsStore::setText("Mail", "Server", "127.0.0.1");
        SettingsStore::setText("Mail", "Port", QString::number(server.port()));
        SettingsStore::setText("Mail", "Security", "None");
        SettingsStore::setText("Mail", "User", "");
        SettingsStore::setText("Mail", "Sender", "letters@centre.example.com");
        QString out, err;
        QTextStream o(&out), e(&err);
        // Exit code 1 because one letter failed, even though the other two went out.
        QCOMPARE(RunLettersCommand({"--mode", "mail", "--database", path}, o, e, {}), 1);
        o.flush();
        e.flush();
        QVERIFY2(out.contains("2 sent, 0 printed, 1 failed, 2 without a letter"), qPrintable(out));
        QVERIFY2(out.contains("BOSMANS\tE-mail\tFailed\trecipient refused (550"), qPrintable(out));
        // Progress goes to the error stream as "n/total name", so the report on the output stream
        // stays machine-readable.
        QVERIFY2(err.contains("1/3 AERTS An"), qPrintable(err));
        QCOMPARE(recipients(server), QStringList({"aerts@example.com", "claes@example.com"}));
        // Removed so later tests in this binary find no mail server set up.
        for (const char* key : {"Server", "Port", "Security", "User", "Sender"}) SettingsStore::remove("Mail", key);
    }

    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Bad or missing arguments give exit code 2; a run that cannot start gives 1, as the last
        // two rows show.
        QTest::newRow("no mode") << QStringList() << 2 << "--mode must be mail, paper or one.";
        QTest::newRow("unknown mode") << QStringList({"--mode", "fax"}) << 2 << "--mode must be mail, paper or one.";
        QTest::newRow("one without a client") << QStringList({"--mode", "one"}) << 2 << "--mode one needs --client ID.";
        QTest::newRow("client not a number") << QStringList({"--mode", "one", "--client", "x"}) << 2
                                             << "--client needs the reference (IDklant) of a client, not \"x\".";
        QTest::newRow("out without dry run")
            << QStringList({"--mode", "mail", "--out", "x"}) << 2 << "--out goes with --dry-run.";
        QTest::newRow("unknown option") << QStringList({"--mode", "mail", "--fast"}) << 2 << "Unknown option: --fast";
        QTest::newRow("unknown client") << QStringList({"--mode", "one", "--client", "999"}) << 1
                                        << "There is no client with the reference 999.";
        // The fresh session has no document printer set, so the message names the placeholder
        // device.
        QTest::newRow("no document printer") << QStringList({"--mode", "paper"}) << 1
                                             << "The document printer [(No Printer)] is not available on the system !";
    }
    void commandLineRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        Centre c;
        const QString path = c.path();
        c.db.close();
        QString out, err;
        QTextStream o(&out), e(&err);
        // --database is appended after the arguments under test, so every row uses this test's
        // centre.
        QCOMPARE(RunLettersCommand(arguments + QStringList({"--database", path}), o, e, {}), code);
        e.flush();
        QVERIFY2(err.contains(message), qPrintable(err));
    }
};

AVOLA_TEST_MAIN(TestLetterRun)
#include "tst_letterrun.moc"

// Mail as it travels: the message's headers and encoding, and sending it to a real SMTP server
// on 127.0.0.1 (plain, STARTTLS, TLS from the first byte, with and without a password), one
// that refuses a recipient, a wrong password, an untrusted certificate and a port where nothing
// listens. The messages the server accepted are read back as a mail program decodes them.
#include "SmtpTestServer.h"
#include "TestMain.h"
#include "mailing/core/MailMessage.h"
#include "mailing/core/SmtpSender.h"

#include <QJsonArray>

using namespace avola;

namespace {

// User name and password the test server is set up with. The failure tests check that no failure
// text ever contains kPassword, and sendTo checks that the raw headers never do either.
const QString kUser = "centre";
const QString kPassword = "s3cret-Pa55";

// Builds one fixed letter that needs every encoding rule at once: the accented display name and
// subject need header encoding, the accented body needs quoted-printable, and the body line
// holding a lone dot would be the SMTP end-of-data marker if it were not escaped.
MailMessage frenchLetter()
{
    MailMessage m;
    m.fromAddress = "letters@centre.example.com";
    m.fromName = "Avola Racing Loft";
    m.toAddress = "marie.dubois@example.com";
    m.toName = "DUBOIS Hélène";
    m.subject = "Avola Racing Loft - Concours d'été";
    m.body =
        "\t\t\t\t\t\tDUBOIS Hélène\r\n\r\n\r\n\tCher client\r\n\tVeuillez trouver ci-joint une liste de vos "
        "pigeons qui sont encore présents dans le\r\n.\r\n\tSincères salutations\r\n\tO\tBE23-100   \tActif   "
        "           ............. EUR\r\n";
    // Fixed date with an offset of one hour, so the Date header the server sees must read Thu, 05
    // Mar 2026 09:30:15 +0100, the same text dateHeader expects.
    m.date = QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15), QTimeZone(3600));
    // Built from the sender address, so it ends in @centre.example.com; sendTo expects the server
    // to see it wrapped in angle brackets.
    m.messageId = NewMessageId(m.fromAddress);
    return m;
}

SmtpAccount account(int port, SmtpSecurity security, const QString& user = QString())
{
    SmtpAccount a;
    a.Server = "127.0.0.1";
    a.Port = port;
    a.Security = security;
    a.User = user;
    a.Sender = "letters@centre.example.com";
    a.CaFile = test::TestCertificate();
    a.ConnectTimeout = 5;
    a.Timeout = 20;
    return a;
}

// Takes a copy and turns CR LF into LF, so two bodies compare equal whatever line endings the
// decoding side returns.
QString normalised(QString s)
{
    return s.replace("\r\n", "\n");
}

}  // namespace

class TestSmtp : public QObject {
    Q_OBJECT
private slots:
    // Each row covers one quoted-printable rule. Bytes above 127 and '=' become =XX escapes. Tabs
    // and spaces stay inside a line but are escaped at its end. A dot that opens a line is
    // escaped, a bare LF becomes CR LF, and long lines get a soft break.
    void quotedPrintable_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("plain") << QByteArray("Kind regards") << QByteArray("Kind regards");
        QTest::newRow("accents as UTF-8") << QString("présents").toUtf8() << QByteArray("pr=C3=A9sents");
        QTest::newRow("equals sign") << QByteArray("a=b") << QByteArray("a=3Db");
        QTest::newRow("tabs inside stay") << QByteArray("\tO\tBE") << QByteArray("\tO\tBE");
        QTest::newRow("space at the end of a line") << QByteArray("EUR \r\nnext") << QByteArray("EUR=20\r\nnext");
        QTest::newRow("tab at the end") << QByteArray("x\t") << QByteArray("x=09");
        QTest::newRow("dot at the start of a line") << QByteArray("a\r\n.\r\n") << QByteArray("a\r\n=2E\r\n");
        QTest::newRow("bare line feed") << QByteArray("a\nb") << QByteArray("a\r\nb");
        // A 100-byte line folds after 75 bytes: 75 x, then the soft break '=' and CR LF, then the
        // remaining 25 x.
        QTest::newRow("long line folded")
            << QByteArray(100, 'x') << QByteArray(75, 'x') + "=\r\n" + QByteArray(25, 'x');
        // The 74 x leave room for one more character, but é needs the six characters =C3=A9. The
        // escape is not split; the line breaks before it instead, so the first line is 74 x plus
        // '='.
        QTest::newRow("an escape is never split")
            << QByteArray(74, 'x') + QString("é").toUtf8() << QByteArray(74, 'x') + "=\r\n=C3=A9";
    }
    void quotedPrintable()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QCOMPARE(QuotedPrintable(in), out);
        // After splitting on LF each line keeps its CR. The limit of 77 is therefore 76 characters
        // plus CR; for example, 75 x + '=' + CR = 77.
        for (const QByteArray& line : QuotedPrintable(in).split('\n')) QVERIFY(line.size() <= 77);
    }

    // Plain ASCII header text stays as it is. Any other text becomes a UTF-8 base64 encoded word.
    // CR and LF are removed, so no second header can be slipped into the text.
    void headerTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain ASCII") << "Avola Racing Loft - Wettbewerb"
                                     << QByteArray("Avola Racing Loft - Wettbewerb");
        QTest::newRow("accents") << "Concours d'été" << QByteArray("=?UTF-8?B?Q29uY291cnMgZCfDqXTDqQ==?=");
        // CR and LF each become a space, which is why two spaces stand before Bcc.
        QTest::newRow("line breaks dropped") << "a\r\nBcc: x@example.com" << QByteArray("a  Bcc: x@example.com");
    }
    void headerTexts()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(EncodeHeaderText(text), encoded);
    }

    // Four repeats give a subject of over a hundred characters that contains an umlaut, so its
    // encoded words must be spread over folded lines. Each line, split on LF, must stay within 76
    // characters, and any line that is longer is shown in the failure message.
    void longHeaderTextsAreFolded()
    {
        const QString subject = QString("Wettbewerb für Brieftauben ").repeated(4);
        const QByteArray h = EncodeHeaderText(subject);
        const QList<QByteArray> lines = h.split('\n');
        QVERIFY(lines.size() > 1);
        for (const QByteArray& l : lines) QVERIFY2(l.size() <= 76, l.constData());
    }

    // The offset is written as sign, hours and minutes. For example, 3600 s gives +0100, and
    // -5*3600-1800 = -19800 s gives -0530.
    void dateHeader()
    {
        QCOMPARE(MailDate(QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15), QTimeZone(3600))),
                 QByteArray("Thu, 05 Mar 2026 09:30:15 +0100"));
        QCOMPARE(MailDate(QDateTime(QDate(2026, 12, 13), QTime(23, 0), QTimeZone(-5 * 3600 - 1800))),
                 QByteArray("Sun, 13 Dec 2026 23:00:00 -0530"));
    }

    // The rows pin the plausibility check. An address needs exactly one @ and a dot in its domain.
    // A space, a line break or an angle bracket anywhere makes it implausible, and so does an
    // empty string.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("plausible");
        QTest::newRow("plain") << "jan.peeters@example.com" << true;
        QTest::newRow("plus and subdomain") << "jan+duiven@mail.example.be" << true;
        QTest::newRow("no at") << "jan.example.com" << false;
        QTest::newRow("no domain dot") << "jan@example" << false;
        QTest::newRow("two at") << "jan@x@example.com" << false;
        QTest::newRow("space") << "jan peeters@example.com" << false;
        QTest::newRow("line break") << "jan@example.com\r\nBcc: x@example.com" << false;
        QTest::newRow("angle bracket") << "jan@example.com>" << false;
        QTest::newRow("empty") << "" << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, plausible);
        QCOMPARE(PlausibleMailAddress(address), plausible);
    }

    // Two ids made for the same sender differ, and both take the sender's domain. An address with
    // no @ falls back to the domain avola.invalid.
    void messageIdsAreUnique()
    {
        const QString a = NewMessageId("letters@centre.example.com");
        QVERIFY(a.endsWith("@centre.example.com"));
        QVERIFY(a != NewMessageId("letters@centre.example.com"));
        QVERIFY(NewMessageId("nonsense").endsWith("@avola.invalid"));
    }

    // serverAuth makes the server ask for kUser. login is the user name the server recorded, which
    // is empty when nobody signed on. security is cast to SmtpSecurity and uses the same numbering
    // as serverTls in every row.
    void sendTo_data()
    {
        QTest::addColumn<bool>("serverAuth");
        QTest::addColumn<int>("serverTls");  // 0 none, 1 STARTTLS, 2 TLS from the first byte
        QTest::addColumn<int>("security");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("login");  // as the server saw it
        QTest::newRow("plain, no sign-on") << false << 0 << 0 << ""
                                           << ""
                                           << "";
        QTest::newRow("STARTTLS, no sign-on") << false << 1 << 1 << ""
                                              << ""
                                              << "";
        QTest::newRow("STARTTLS with password") << true << 1 << 1 << kUser << kPassword << kUser;
        QTest::newRow("TLS with password") << true << 2 << 2 << kUser << kPassword << kUser;
    }
    void sendTo()
    {
        QFETCH(bool, serverAuth);
        QFETCH(int, serverTls);
        QFETCH(int, security);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, login);
        // The server options follow the row: a user is set only when serverAuth is true, the
        // password is always kPassword, and at most one of startTls and implicitTls is set.
        test::SmtpTestServer server({.user = serverAuth ? kUser : "",
                                     .password = kPassword,
                                     .startTls = serverTls == 1,
                                     .implicitTls = serverTls == 2});
        // The password is handed to the sender separately from the account.
        SmtpSender sender(account(server.port(), SmtpSecurity(security), user), password);
        const MailMessage m = frenchLetter();
        // ComposeMail produces the full message text. The recipient is passed on its own, and the
        // server records it as rcpt_tos.
        const MailSendResult r = sender.send(m.toAddress, ComposeMail(m));
        QVERIFY2(r.ok(), qPrintable(MailFailureText(r)));
        // The connection stays usable for the next letter.
        QVERIFY(sender.send("second@example.com", ComposeMail(m)).ok());

        // messages() holds one JSON object for each accepted mail, in the order received. Each
        // object has the envelope fields and the headers as the server decoded them.
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 2);
        const QJsonObject& mail = got.first();
        QCOMPARE(mail["mail_from"].toString(), QString("letters@centre.example.com"));
        QCOMPARE(mail["rcpt_tos"].toArray().first().toString(), QString("marie.dubois@example.com"));
        QCOMPARE(got.last()["rcpt_tos"].toArray().first().toString(), QString("second@example.com"));
        // Empty in the rows without sign-on.
        QCOMPARE(mail["login"].toString(), login);
        // Headers and body as a mail program reads them.
        QCOMPARE(mail["subject"].toString(), m.subject);
        QCOMPARE(mail["from"].toString(), QString("Avola Racing Loft <letters@centre.example.com>"));
        QCOMPARE(mail["to"].toString(), QString("DUBOIS Hélène <marie.dubois@example.com>"));
        QCOMPARE(mail["date"].toString(), QString("Thu, 05 Mar 2026 09:30:15 +0100"));
        QCOMPARE(mail["message_id"].toString(), "<" + m.messageId + ">");
        QCOMPARE(mail["mime_version"].toString(), QString("1.0"));
        QCOMPARE(mail["content_type"].toString(), QString("text/plain"));
        QCOMPARE(mail["charset"].toString(), QString("utf-8"));
        QCOMPARE(mail["transfer_encoding"].toString(), QString("quoted-printable"));
        // The decoded body must equal the original, including the lone-dot line. This shows that
        // whatever escaping the wire needed was undone again.
        QCOMPARE(normalised(mail["body"].toString()), normalised(m.body));
        // Nothing but 7-bit text on the wire, and never the password.
        QVERIFY(!mail["eight_bit"].toBool());
        QVERIFY(!mail["raw_headers"].toString().contains(kPassword));
    }

    void failures_data()
    {
        QTest::addColumn<int>("server");  // 0 plain, 1 STARTTLS + password, 2 TLS + password, 3 nothing listening
        QTest::addColumn<int>("security");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("withCa");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("recipient refused")
            << 0 << 0 << ""
            << "" << true << "nobody@example.com" << int(MailFailure::RecipientRefused) << "recipient refused (550";
        QTest::newRow("wrong password") << 1 << 1 << kUser << "wrong" << true << "jan@example.com"
                                        << int(MailFailure::AuthenticationRefused) << "authentication refused";
        QTest::newRow("wrong password over TLS") << 2 << 2 << kUser << "wrong" << true << "jan@example.com"
                                                 << int(MailFailure::AuthenticationRefused) << "authentication refused";
        QTest::newRow("server wants a password")
            << 1 << 1 << ""
            << "" << true << "jan@example.com" << int(MailFailure::AuthenticationRequired)
            << "the mail server requires a user name and password (530";
        QTest::newRow("nothing listening")
            << 3 << 0 << ""
            << "" << true << "jan@example.com" << int(MailFailure::ConnectionFailed) << "connection failed";
        QTest::newRow("certificate not trusted")
            << 2 << 2 << kUser << kPassword << false << "jan@example.com" << int(MailFailure::SecureConnectionFailed)
            << "secure connection failed";
        // A plain server while the account asks for STARTTLS: the expected outcome is a
        // secure-connection failure, not delivery in plain text.
        QTest::newRow("server without STARTTLS")
            << 0 << 1 << ""
            << "" << true << "jan@example.com" << int(MailFailure::SecureConnectionFailed)
            << "secure connection failed";
        // A user name and password on an unencrypted account must end in PasswordInClear.
        QTest::newRow("password never in clear")
            << 0 << 0 << kUser << kPassword << true << "jan@example.com" << int(MailFailure::PasswordInClear)
            << "the connection to the mail server is not encrypted";
        QTest::newRow("no password given") << 1 << 1 << kUser << "" << true << "jan@example.com"
                                           << int(MailFailure::NoPassword) << "no password was given";
        // jan@example has no dot in its domain, so it fails the same check that the addresses test
        // pins.
        QTest::newRow("address that cannot be one")
            << 0 << 0 << ""
            << "" << true << "jan@example" << int(MailFailure::AddressInvalid) << "the e-mail address is not valid";
    }
    void failures()
    {
        QFETCH(int, server);
        QFETCH(int, security);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, withCa);
        QFETCH(QString, recipient);
        QFETCH(int, failure);
        QFETCH(QString, reason);
        // Stays null for row 3, where nothing is started and port keeps the closed port from
        // test::ClosedPort.
        std::unique_ptr<test::SmtpTestServer> s;
        int port = test::ClosedPort();
        if (server < 3) {
            s = std::make_unique<test::SmtpTestServer>(test::SmtpServerOptions{.user = server > 0 ? kUser : "",
                                                                               .password = kPassword,
                                                                               .startTls = server == 1,
                                                                               .implicitTls = server == 2,
                                                                               .refuse = {"nobody@example.com"}});
            port = s->port();
        }
        SmtpAccount a = account(port, SmtpSecurity(security), user);
        // Without the CA file the test certificate is not trusted, and the row expects
        // SecureConnectionFailed.
        if (!withCa) a.CaFile.clear();
        SmtpSender sender(a, password);
        const MailMessage m = frenchLetter();
        const MailSendResult r = sender.send(recipient, ComposeMail(m));
        QCOMPARE(int(r.failure), failure);
        QVERIFY2(MailFailureText(r).startsWith(reason), qPrintable(MailFailureText(r)));
        QVERIFY(!MailFailureText(r).contains(kPassword));
        // On a server that was started, no failure may leave a delivered message behind.
        if (s) QCOMPARE(s->messages().size(), 0);
    }

    // A refused recipient does not spoil the connection for the next letter.
    void refusedRecipientThenTheNext()
    {
        // Only the refusal is configured, so this is a plain server with no sign-on. The sender is
        // built without a password.
        test::SmtpTestServer server({.refuse = {"nobody@example.com"}});
        SmtpSender sender(account(server.port(), SmtpSecurity::None));
        const QByteArray mail = ComposeMail(frenchLetter());
        QCOMPARE(sender.send("nobody@example.com", mail).failure, MailFailure::RecipientRefused);
        QVERIFY(sender.send("jan@example.com", mail).ok());
        // Only the second letter was accepted.
        QCOMPARE(server.messages().size(), 1);
    }

    // accountProblem judges an account without connecting. A blank server, an empty sender or port
    // 0 gives NotConfigured. A user with no encryption gives PasswordInClear. A server name
    // without a dot, such as relay, is accepted.
    void accountProblems_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("security");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("problem");
        QTest::newRow("complete") << "mail.example.com" << 587 << "a@example.com" << 1 << "u" << int(MailFailure::None);
        QTest::newRow("relay without sign-on") << "relay" << 25 << "a@example.com" << 0 << "" << int(MailFailure::None);
        QTest::newRow("no server") << " " << 587 << "a@example.com" << 1 << "u" << int(MailFailure::NotConfigured);
        QTest::newRow("no sender") << "mail.example.com" << 587 << "" << 1 << "u" << int(MailFailure::NotConfigured);
        QTest::newRow("port 0") << "mail.example.com" << 0 << "a@example.com" << 1 << "u"
                                << int(MailFailure::NotConfigured);
        QTest::newRow("user without encryption")
            << "mail.example.com" << 25 << "a@example.com" << 0 << "u" << int(MailFailure::PasswordInClear);
    }
    void accountProblems()
    {
        QFETCH(QString, server);
        QFETCH(int, port);
        QFETCH(QString, sender);
        QFETCH(int, security);
        QFETCH(QString, user);
        QFETCH(int, problem);
        SmtpAccount a;
        a.Server = server;
        a.Port = port;
        a.Sender = sender;
        a.Security = SmtpSecurity(security);
        a.User = user;
        QCOMPARE(int(SmtpSender::accountProblem(a)), problem);
    }
};

AVOLA_TEST_MAIN(TestSmtp)
#include "tst_smtp.moc"

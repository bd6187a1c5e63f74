// The owners' web page without a network: sign-in against the stored hashes, sessions that end,
// failed sign-ins slowed down, and every page limited to the signed-in owner's own pigeons.
#include "PdfText.h"
#include "WebFixture.h"
#include "app/core/Texts.h"
#include "web/core/WebSite.h"
#include "web/core/WebStore.h"

using namespace avola;

namespace {

// Builds a GET request from the fixed test peer. A Cookie header is added only when a cookie is
// given, so an empty cookie makes an anonymous request; the style sheet and root checks rely on
// this.
WebRequest get(const QByteArray& path, const QByteArray& cookie = QByteArray())
{
    WebRequest r;
    r.method = "GET";
    r.path = path;
    r.peer = "192.0.2.7";
    if (!cookie.isEmpty()) r.headers.append(WebHeader{"Cookie", "avola_session=" + cookie});
    return r;
}

// Builds a form-encoded sign-in POST. Both fields are percent-encoded, so blanks, quotes, '%' and
// markup in the test data reach the site as typed instead of breaking the body. The peer can be
// changed, so throttling by address can be tested apart from throttling by login.
WebRequest signIn(const QString& login, const QString& password, const QString& peer = "192.0.2.7")
{
    WebRequest r;
    r.method = "POST";
    r.path = "/signin";
    r.peer = peer;
    r.headers.append(WebHeader{"Content-Type", "application/x-www-form-urlencoded"});
    r.body = "login=" + QUrl::toPercentEncoding(login) + "&password=" + QUrl::toPercentEncoding(password);
    return r;
}

// The part before the first ';' of Set-Cookie is the name=value pair, and CookieValue takes the
// session value from it. If there is no ';', indexOf gives -1 and left(-1) keeps the whole header.
// If there is no header at all, the result is empty, which the failed sign-in rows expect.
QByteArray sessionCookie(const WebResponse& r)
{
    const QByteArray set = r.header("Set-Cookie");
    return CookieValue(set.left(set.indexOf(';')), "avola_session");
}

}  // namespace

class TestWebSite : public QObject {
    Q_OBJECT
    Database writer{"web_writer"};
    // The site is handed only this read-only connection, in both argument slots. The writer
    // connection fills the database beforehand.
    Database db{"web_reader"};
    test::WebCentre c;
    // Every site reads this value through setClock. Idle timeouts, the twelve-hour limit and
    // sign-in waits are therefore tested by moving it forward rather than by sleeping.
    QDateTime clock = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

    // Each test builds its own site, so sessions and failure counters never carry over from one
    // test to the next. The tls flag decides whether the cookie gets Secure, as theCookieIsPrivate
    // checks.
    std::unique_ptr<WebSite> site(bool tls = false)
    {
        WebSettings s;
        s.tls = tls;
        s.equalTimingForUnknown = false;
        auto w = std::make_unique<WebSite>(db, db, s);
        w->setClock([this] { return clock; });
        return w;
    }
    // Returns the cookie only when the sign-in answers with a 303 redirect. A refused sign-in
    // gives an empty cookie, so the requests that follow go out anonymous.
    QByteArray signedIn(WebSite& w, const QString& login = "DA000001", const QString& password = "DEMO1")
    {
        const WebResponse r = w.handle(signIn(login, password));
        return r.status == 303 ? sessionCookie(r) : QByteArray();
    }

private slots:
    // Order matters: the centre is created and filled through the writer first, and only then is
    // the same file opened read-only. On failure, why carries the reason into the test message.
    void initTestCase()
    {
        QVERIFY(test::OpenNewCentre(writer, "web.db"));
        QVERIFY(test::FillWebCentre(writer, &c));
        QString why;
        QVERIFY2(OpenReadOnly(db, writer.path(), &why), qPrintable(why));
    }

    // Both writes must fail on the reader. The writer still reading the stored name shows that the
    // refused update changed nothing.
    void theConnectionOnlyReads()
    {
        QVERIFY(!db.exec("UPDATE Duiven SET Naam = 'x'"));
        QVERIFY(!db.exec("INSERT INTO Hok (IDHok, HokNummer) VALUES (99, 'X')"));
        QCOMPARE(writer.scalar("SELECT Naam FROM Duiven WHERE IDDuif = :d", {{":d", c.snelle}}).toString(),
                 QString("Snelle"));
    }

    // The rows pin down the matching rules: case is ignored in both fields and blanks around the
    // login are dropped. Quote and wildcard characters in the login must be refused like any
    // unknown login.
    void signingIn_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::newRow("as stored") << "DA000001"
                                   << "DEMO1" << 303;
        QTest::newRow("password typed in lower case") << "DA000001"
                                                      << "demo1" << 303;
        QTest::newRow("login typed in lower case, with blanks") << " da000001 "
                                                                << "DEMO1" << 303;
        QTest::newRow("wrong password") << "DA000001"
                                        << "DEMO2" << 401;
        QTest::newRow("another owner's password") << "DA000001"
                                                  << "GEHEIM" << 401;
        QTest::newRow("unknown login") << "DA000009"
                                       << "DEMO1" << 401;
        QTest::newRow("empty password") << "DA000001"
                                        << "" << 401;
        QTest::newRow("login with SQL in it") << "' OR 1=1 --"
                                              << "DEMO1" << 401;
        QTest::newRow("login with a wildcard") << "DA%"
                                               << "DEMO1" << 401;
    }
    // A success is a 303 with a 64-character token. Every refusal is a 401 with one shared
    // message, so the response does not reveal whether the login exists.
    void signingIn()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, status);
        auto w = site();
        const WebResponse r = w->handle(signIn(login, password));
        QCOMPARE(r.status, status);
        QCOMPARE(sessionCookie(r).size(), status == 303 ? 64 : 0);
        if (status == 401) QVERIFY(r.body.contains("The login or the password is wrong."));
    }

    void theCookieIsPrivate_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain HTTP behind a proxy") << false;
        QTest::newRow("TLS") << true;
    }
    // HttpOnly and SameSite=Strict are required in both modes, while Secure appears only with TLS.
    // A successful sign-in also lands on /pigeons and carries a restrictive content security
    // policy.
    void theCookieIsPrivate()
    {
        QFETCH(bool, tls);
        auto w = site(tls);
        const WebResponse r = w->handle(signIn("DA000001", "DEMO1"));
        const QByteArray cookie = r.header("Set-Cookie");
        QVERIFY2(cookie.contains("; HttpOnly") && cookie.contains("; SameSite=Strict"), cookie.constData());
        QCOMPARE(cookie.contains("; Secure"), tls);
        QCOMPARE(r.header("Location"), QByteArray("/pigeons"));
        QVERIFY(r.header("Content-Security-Policy").contains("default-src 'none'"));
    }

    // The list shows the owner's own ring, name and loft line, but never the other owner's ring.
    // The detail page adds race and check data for the same pigeon.
    void anOwnerSeesHisOwnPigeonsOnly()
    {
        auto w = site();
        const QByteArray jan = signedIn(*w);
        const WebResponse list = w->handle(get("/pigeons", jan));
        QCOMPARE(list.status, 200);
        QVERIFY(list.body.contains("BE23-1001"));
        QVERIFY(list.body.contains("Snelle"));
        QVERIFY(list.body.contains("H12 / Noord / 1"));
        QVERIFY(!list.body.contains("NL24-2001"));
        const WebResponse own = w->handle(get("/pigeons/" + QByteArray::number(c.snelle), jan));
        QCOMPARE(own.status, 200);
        QVERIFY(own.body.contains("Orleans"));
        QVERIFY(own.body.contains("1234.567"));
        QVERIFY(own.body.contains("2480"));
        QVERIFY(own.body.contains("02/04/2026"));  // the condition check
    }

    // Another owner's pigeon, a missing id, a malformed id, an unknown page and a path escape must
    // all answer the same 404. That way an outsider cannot tell a foreign pigeon from one that
    // does not exist.
    void anotherOwnersPigeonIsNotFound_data()
    {
        QTest::addColumn<QByteArray>("path");
        const QByteArray marie = "/pigeons/" + QByteArray::number(c.blauwe);
        QTest::newRow("page") << marie;
        QTest::newRow("pedigree") << marie + "/pedigree.pdf";
        QTest::newRow("picture") << marie + "/picture";
        QTest::newRow("no such pigeon") << QByteArray("/pigeons/999999");
        QTest::newRow("negative") << QByteArray("/pigeons/-3");
        QTest::newRow("SQL in the address") << QByteArray("/pigeons/1%20OR%201=1");
        QTest::newRow("digits then letters") << QByteArray("/pigeons/") + QByteArray::number(c.snelle) + "abc";
        QTest::newRow("too long") << QByteArray("/pigeons/99999999999999999999");
        QTest::newRow("unknown page") << QByteArray("/admin");
        QTest::newRow("a path outside") << QByteArray("/pigeons/../../etc/passwd");
    }
    // Even on the 404 page, nothing of the other owner's pigeon may leak.
    void anotherOwnersPigeonIsNotFound()
    {
        QFETCH(QByteArray, path);
        auto w = site();
        const WebResponse r = w->handle(get(path, signedIn(*w)));
        QCOMPARE(r.status, 404);
        QVERIFY(!r.body.contains("NL24-2001"));
        QVERIFY(!r.body.contains("Blauwe"));
    }

    void aScriptInANameIsShownAsText()
    {
        auto w = site();
        const QByteArray jan = signedIn(*w);
        // The stored script name must arrive escaped on both the list and the detail page, and no
        // raw "<script" may appear anywhere.
        for (const QByteArray& path : {QByteArray("/pigeons"), "/pigeons/" + QByteArray::number(c.script)}) {
            const WebResponse r = w->handle(get(path, jan));
            QCOMPARE(r.status, 200);
            QVERIFY2(r.body.contains("&lt;script&gt;alert(1)&lt;/script&gt;"), path.constData());
            QVERIFY2(!r.body.contains("<script"), path.constData());
        }
        // What the visitor typed comes back escaped as well.
        const WebResponse refused = w->handle(signIn("\"><b>x", "A"));
        QVERIFY(refused.body.contains("&quot;&gt;&lt;b&gt;x"));
    }

    // The page language follows the signed-in owner. The shared catalog's language must still be 0
    // afterwards, so a page request changes nothing for the rest of the program.
    void pagesComeInTheOwnersLanguage()
    {
        auto w = site();
        const WebResponse r = w->handle(get("/pigeons", signedIn(*w, "DA000002", "GEHEIM")));
        QCOMPARE(r.status, 200);
        QVERIFY(r.body.contains("<html lang=\"nl\">"));
        QVERIFY2(r.body.contains("Mijn duiven"), r.body.constData());
        QVERIFY(r.body.contains("NL24-2001"));
        QCOMPARE(TextCatalog::instance().language(), 0);  // the program's own language is left alone
    }

    void forgedAndEndedSessionsGoBackToSignIn()
    {
        auto w = site();
        const QByteArray jan = signedIn(*w);
        QByteArray forged = jan;
        // Flipping the first character gives a token exactly one character off from the real one,
        // whichever letter it began with.
        forged[0] = forged[0] == 'a' ? 'b' : 'a';
        // The cookies cover a forged token, an all-zero token, one that is too short and one that
        // is doubled. Each must redirect to sign-in, and none of them may end the real session,
        // which still answers 200 afterwards.
        for (const QByteArray& cookie : {forged, QByteArray(64, '0'), QByteArray("x"), jan + jan}) {
            const WebResponse r = w->handle(get("/pigeons", cookie));
            QCOMPARE(r.status, 303);
            QVERIFY(r.header("Location").startsWith("/signin"));
        }
        QCOMPARE(w->handle(get("/pigeons", jan)).status, 200);
        // Idle time counts from the last request. After 29 minutes the session still works and its
        // timer restarts; 31 more minutes then end it with ended=1. Once ended, the session stays
        // refused.
        clock = clock.addSecs(29 * 60);
        QCOMPARE(w->handle(get("/pigeons", jan)).status, 200);  // still in use: the idle time starts again
        clock = clock.addSecs(31 * 60);
        const WebResponse ended = w->handle(get("/pigeons", jan));
        QCOMPARE(ended.status, 303);
        QCOMPARE(ended.header("Location"), QByteArray("/signin?ended=1"));
        QCOMPARE(w->handle(get("/pigeons", jan)).status, 303);  // gone for good
    }

    void aSessionEndsAfterTwelveHoursInAnyCase()
    {
        auto w = site();
        const QByteArray jan = signedIn(*w);
        // 48 requests, 15 minutes apart, keep the session from ever idling and together reach
        // exactly 12 hours. The 49th request, at 12 hours 15 minutes, is refused anyway.
        for (int i = 0; i < 12 * 4; ++i) {
            clock = clock.addSecs(15 * 60);
            QCOMPARE(w->handle(get("/races", jan)).status, 200);
        }
        clock = clock.addSecs(15 * 60);
        QCOMPARE(w->handle(get("/races", jan)).status, 303);
    }

    void signingOutEndsTheSession()
    {
        auto w = site();
        const QByteArray jan = signedIn(*w);
        WebRequest out = get("/signout", jan);
        // A GET cannot sign out, only a POST. The POST clears the cookie with Max-Age=0 and ends
        // the session on the server, so the old token no longer works.
        QCOMPARE(w->handle(out).status, 405);  // a link cannot sign anyone out
        out.method = "POST";
        const WebResponse r = w->handle(out);
        QCOMPARE(r.status, 303);
        QVERIFY(r.header("Set-Cookie").contains("Max-Age=0"));
        QCOMPARE(w->handle(get("/pigeons", jan)).status, 303);
    }

    void twentyWrongPasswordsAreSlowedAndStillRefused()
    {
        auto w = site();
        QList<int> statuses;
        // With 20 wrong passwords, the first five are checked and refused with 401. The other
        // fifteen get 429 while the wait lasts.
        for (int i = 0; i < 20; ++i) statuses << w->handle(signIn("DA000001", "WRONG" + QString::number(i))).status;
        QCOMPARE(statuses.mid(0, 5), QList<int>(5, 401));
        QCOMPARE(statuses.mid(5), QList<int>(15, 429));
        // The right password is refused as well while the wait lasts, without being looked at.
        const WebResponse waiting = w->handle(signIn("da000001", "DEMO1"));
        QCOMPARE(waiting.status, 429);
        QCOMPARE(waiting.header("Retry-After"), QByteArray("1"));
        QVERIFY(waiting.body.contains("Too many failed sign-ins. Try again in 1 seconds."));
        // Another owner from another address is not held up.
        QCOMPARE(w->handle(signIn("DA000002", "GEHEIM", "198.51.100.4")).status, 303);
        // Each further failure doubles the wait.
        clock = clock.addSecs(1);
        QCOMPARE(w->handle(signIn("DA000001", "WRONG")).status, 401);
        QCOMPARE(w->handle(signIn("DA000001", "DEMO1")).header("Retry-After"), QByteArray("2"));
        clock = clock.addSecs(2);
        QCOMPARE(w->handle(signIn("DA000001", "DEMO1")).status, 303);
    }

    void oneAddressTryingManyLoginsIsSlowed()
    {
        auto w = site();
        // One address tries 20 different unknown logins. After that, even a correct sign-in from
        // that address gets 429, while the neighbouring address is untouched, so the counting is
        // per address as well as per login.
        for (int i = 0; i < 20; ++i) QCOMPARE(w->handle(signIn(QString("X%1").arg(i), "A", "203.0.113.9")).status, 401);
        QCOMPARE(w->handle(signIn("DA000001", "DEMO1", "203.0.113.9")).status, 429);
        QCOMPARE(w->handle(signIn("DA000001", "DEMO1", "203.0.113.10")).status, 303);
    }

    void theRacesPageShowsTheOwnersResultsOnly()
    {
        auto w = site();
        // The races page lists the owner's result and ring but not the other owner's ring.
        const WebResponse r = w->handle(get("/races", signedIn(*w)));
        QCOMPARE(r.status, 200);
        QVERIFY(r.body.contains("10/05/2026 Orleans"));
        QVERIFY(r.body.contains("BE23-1001"));
        QVERIFY(!r.body.contains("NL24-2001"));
    }

    void thePedigreeSheetComesAsAPdf()
    {
        auto w = site();
        const WebResponse r =
            w->handle(get("/pigeons/" + QByteArray::number(c.snelle) + "/pedigree.pdf", signedIn(*w)));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.contentType, QByteArray("application/pdf"));
        QVERIFY(r.header("Content-Disposition").contains("pedigree-BE231001.pdf"));
        // The PDF reader takes a file path, so the body is written to a temporary file first. The
        // text check then confirms the body is a readable PDF naming the pigeon.
        const QString file = test::TempPath("sheet.pdf");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(r.body);
        out.close();
        const test::PdfText text = test::ReadPdfText(file);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        // The sheet writes the country and the number as two words.
        QVERIFY2(text.find("BE23") && text.find("1001"), qPrintable(text.texts().join(' ')));
    }

    // Methods other than GET and POST are refused, and so is POST on a page that only reads. The
    // style sheet needs no session. The root redirects to sign-in or to the pigeon list depending
    // on whether a valid cookie is sent.
    void onlyGetAndPostAreAnswered()
    {
        auto w = site();
        const QByteArray jan = signedIn(*w);
        WebRequest r = get("/pigeons", jan);
        r.method = "DELETE";
        QCOMPARE(w->handle(r).status, 405);
        r.method = "POST";
        QCOMPARE(w->handle(r).status, 405);
        QCOMPARE(w->handle(get("/style.css")).status, 200);
        QCOMPARE(w->handle(get("/")).header("Location"), QByteArray("/signin"));
        QCOMPARE(w->handle(get("/", jan)).header("Location"), QByteArray("/pigeons"));
    }
};

AVOLA_TEST_MAIN(TestWebSite)
#include "tst_website.moc"

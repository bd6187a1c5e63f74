// The owners' web page as an owner meets it: `avola serve` started on 127.0.0.1 and a real
// headless Chromium driven over WebDriver (chromedriver) signs in, lists, opens a pigeon and
// downloads its pedigree; plain HTTP requests try what a browser would not send.
#include "WebFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

using namespace avola;

namespace {

// Listening on port 0 lets the system pick a free port. The probe stops listening when it goes out
// of scope on return, and chromedriver is then started on that number.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The reply's status, body and raw headers. The status is 0 when no HTTP status came back, for
// example after a timeout or a dropped connection.
struct Answer {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    QByteArray header(const QByteArray& name) const
    {
        // Header names are matched in any letter case; the first match wins, and an absent header
        // gives an empty array.
        for (const auto& [k, v] : headers)
            if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
        return {};
    }
};

// One HTTP exchange, waited for with the event loop running (the server is another process).
Answer exchange(QNetworkAccessManager& net, const QByteArray& verb, const QUrl& url, const QByteArray& body = {},
                const QList<std::pair<QByteArray, QByteArray>>& headers = {})
{
    QNetworkRequest request(url);
    // Redirects are not followed, so a test sees the 303 and its Location itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A 60-second limit, so a server that hangs still ends the local loop below instead of
    // blocking the test forever.
    request.setTransferTimeout(60000);
    for (const auto& [k, v] : headers) request.setRawHeader(k, v);
    QNetworkReply* reply = net.sendCustomRequest(request, verb, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Runs a local event loop until this reply finishes. The reply is deleted later, once control
    // is back in an event loop.
    loop.exec();
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
             reply->rawHeaderPairs()};
    reply->deleteLater();
    return a;
}

}  // namespace

// Uses one avola server and one chromedriver with one Chromium session for all test functions. Qt
// Test runs the slots in the order declared, and the browser keeps its cookie from one to the
// next. anotherOwnersPigeonIsNotFoundInTheBrowser relies on still being signed in as Jan, and the
// rate-limit test runs after the browser sign-ins so its lockout of DA000001 cannot affect them.
class TestWebBrowser : public QObject {
    Q_OBJECT
    test::WebCentre c;
    QProcess server, driver;
    QUrl base;
    QNetworkAccessManager net;
    QString driverUrl, session, downloads;

    // Sends a URL-encoded form, with the cookie header only when one is given; the path is
    // resolved against the server's base URL.
    Answer post(const QByteArray& path, const QByteArray& form, const QByteArray& cookie = {})
    {
        QList<std::pair<QByteArray, QByteArray>> h = {{"Content-Type", "application/x-www-form-urlencoded"}};
        if (!cookie.isEmpty()) h.append({"Cookie", cookie});
        return exchange(net, "POST", base.resolved(QUrl(QString::fromLatin1(path))), form, h);
    }
    Answer get(const QByteArray& path, const QByteArray& cookie = {})
    {
        QList<std::pair<QByteArray, QByteArray>> h;
        if (!cookie.isEmpty()) h.append({"Cookie", cookie});
        return exchange(net, "GET", base.resolved(QUrl(QString::fromLatin1(path))), {}, h);
    }

    // WebDriver: one command, its "value" back.
    QJsonValue wd(const QByteArray& verb, const QString& path, const QJsonObject& body = {})
    {
        const Answer a = exchange(net, verb, QUrl(driverUrl + path),
                                  verb == "GET" || verb == "DELETE" ? QByteArray() : QJsonDocument(body).toJson(),
                                  {{"Content-Type", "application/json"}});
        const QJsonValue v = QJsonDocument::fromJson(a.body).object().value("value");
        if (a.status != 200) qWarning() << "WebDriver" << path << a.status << a.body.left(300);
        return v;
    }
    // The driver answers with an object holding one entry whose value is the element id; an empty
    // string means nothing matched.
    QString element(const QString& using_, const QString& value)
    {
        const QJsonObject e =
            wd("POST", "/session/" + session + "/element", {{"using", using_}, {"value", value}}).toObject();
        return e.isEmpty() ? QString() : e.begin().value().toString();
    }
    // The field is cleared before typing, so any text already in it is replaced. A failed QVERIFY2
    // here returns from this helper only, not from the test function.
    void type(const QString& css, const QString& text)
    {
        const QString e = element("css selector", css);
        QVERIFY2(!e.isEmpty(), qPrintable(css));
        wd("POST", "/session/" + session + "/element/" + e + "/clear");
        wd("POST", "/session/" + session + "/element/" + e + "/value", {{"text", text}});
    }
    void click(const QString& using_, const QString& value)
    {
        const QString e = element(using_, value);
        QVERIFY2(!e.isEmpty(), qPrintable(value));
        wd("POST", "/session/" + session + "/element/" + e + "/click");
    }
    void open(const QString& path)
    {
        wd("POST", "/session/" + session + "/url", {{"url", base.resolved(QUrl(path)).toString()}});
    }
    QString script(const QString& js)
    {
        return wd("POST", "/session/" + session + "/execute/sync", {{"script", js}, {"args", QJsonArray()}})
            .toVariant()
            .toString();
    }
    QString pageText() { return script("return document.body.innerText;"); }
    // Only the path of the browser's current URL, so a query such as ?ended=1 does not affect the
    // comparisons.
    QString path() { return QUrl(wd("GET", "/session/" + session + "/url").toString()).path(); }
    void signInInBrowser(const QString& login, const QString& password)
    {
        open("/signin");
        type("#login", login);
        type("#password", password);
        click("css selector", "#signin");
    }

private slots:
    // The centre is written to a file and closed before the server process opens it.
    void initTestCase()
    {
        Database writer("browser_centre");
        QVERIFY(test::OpenNewCentre(writer, "browser.db"));
        QVERIFY(test::FillWebCentre(writer, &c));
        const QString file = writer.path();
        writer.close();

        // The avola program is expected one folder above the test executable, and listening on
        // port 0 lets it pick its own port.
        server.setProgram(QCoreApplication::applicationDirPath() + "/../avola");
        server.setArguments({"serve", "--listen", "127.0.0.1:0", "--database", file});
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start();
        QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains('\n') && waited.elapsed() < 60000 && server.state() == QProcess::Running) {
            server.waitForReadyRead(1000);
            said += server.readAllStandardOutput();
        }
        const qsizetype at = said.indexOf("http://");
        QVERIFY2(at >= 0, (said + server.readAllStandardError()).constData());
        base = QUrl(QString::fromUtf8(said.mid(at).trimmed()));
        QVERIFY(base.host() == "127.0.0.1" && base.port() > 0);

        downloads = test::TempPath("downloads");
        QDir().mkpath(downloads);
        const int port = freePort();
        driver.start("/usr/bin/chromedriver", {QString("--port=%1").arg(port)});
        QVERIFY2(driver.waitForStarted(), "chromedriver is installed (package chromium-driver)");
        driverUrl = QString("http://127.0.0.1:%1").arg(port);
        // Polls the driver's status up to 100 times, 100 ms apart, until it reports ready.
        for (int i = 0; i < 100 && !wd("GET", "/status").toObject().value("ready").toBool(); ++i) QTest::qWait(100);
        // Headless Chromium with a profile inside the test folder. Downloads go to the downloads
        // folder without a prompt, and PDFs are saved rather than shown, so the pedigree lands as
        // a file.
        const QJsonObject chrome{
            {"binary", "/usr/bin/chromium"},
            {"args", QJsonArray{"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                                "--user-data-dir=" + test::TempPath("chromium-profile")}},
            {"prefs", QJsonObject{{"download.default_directory", downloads},
                                  {"download.prompt_for_download", false},
                                  {"plugins.always_open_pdf_externally", true}}}};
        const QJsonObject caps{
            {"capabilities", QJsonObject{{"alwaysMatch", QJsonObject{{"goog:chromeOptions", chrome}}}}}};
        session = wd("POST", "/session", caps).toObject().value("sessionId").toString();
        QVERIFY2(!session.isEmpty(), "a Chromium session starts");
    }

    // The session is deleted first, so chromedriver closes Chromium. Each process then gets 5
    // seconds to stop before it is killed.
    void cleanupTestCase()
    {
        if (!session.isEmpty()) wd("DELETE", "/session/" + session);
        for (QProcess* p : {&driver, &server}) {
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
        }
    }

    void anOwnerSignsInOpensAPigeonAndDownloadsItsPedigree()
    {
        // Signing in also works in lower case.
        signInInBrowser("da000001", "demo1");  // typed on a phone, in lower case
        QTRY_COMPARE_WITH_TIMEOUT(path(), QString("/pigeons"), 20000);
        const QString list = pageText();
        QVERIFY2(list.contains("BE23-1001") && list.contains("Snelle"), qPrintable(list));
        QVERIFY(!list.contains("NL24-2001"));
        // The script tag in a pigeon's name is shown as its text, and nothing runs.
        QVERIFY(list.contains(test::kScriptName));
        // No script element exists in the page, so the name was not parsed as a tag.
        QCOMPARE(script("return String(document.scripts.length);"), QString("0"));
        // The session cookie is out of reach of scripts and of other sites.
        const QJsonArray cookies = wd("GET", "/session/" + session + "/cookie").toArray();
        // Exactly one cookie, the session, with both flags checked.
        QCOMPARE(cookies.size(), 1);
        QCOMPARE(cookies[0].toObject().value("httpOnly").toBool(), true);
        QCOMPARE(cookies[0].toObject().value("sameSite").toString(), QString("Strict"));

        click("link text", "BE23-1001");
        QTRY_COMPARE_WITH_TIMEOUT(path(), QString("/pigeons/%1").arg(c.snelle), 20000);
        const QString page = pageText();
        QVERIFY2(page.contains("Orleans") && page.contains("1234.567") && page.contains("2480"), qPrintable(page));

        click("css selector", "#pedigree");
        // The expected file name carries the ring without its dash.
        const QString pdf = QDir(downloads).filePath("pedigree-BE231001.pdf");
        // Waits until the file holds more than 1000 bytes, since the download is still being
        // written while it is in progress.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pdf).size() > 1000, 30000);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    void anotherOwnersPigeonIsNotFoundInTheBrowser()
    {
        // Blauwe is Marie's pigeon, asked for while Jan is still signed in from the previous test.
        open(QString("/pigeons/%1").arg(c.blauwe));
        const QString page = pageText();
        QVERIFY2(page.contains("Not found") && !page.contains("Blauwe"), qPrintable(page));
        open("/pigeons");
        // The first button in the navigation bar.
        click("css selector", "nav button");  // sign out
        QTRY_COMPARE_WITH_TIMEOUT(path(), QString("/signin"), 20000);
        // After signing out, the list leads back to the sign-in page.
        open("/pigeons");
        QTRY_COMPARE_WITH_TIMEOUT(path(), QString("/signin"), 20000);
    }

    void aWrongPasswordIsRefusedInTheBrowser()
    {
        // The right login, upper case, with a wrong password.
        signInInBrowser("DA000002", "WRONG");
        QTRY_VERIFY_WITH_TIMEOUT(pageText().contains("The login or the password is wrong."), 20000);
        QCOMPARE(path(), QString("/signin"));
    }

    void aForgedCookieGoesBackToSignIn()
    {
        // 64 characters shaped like a session token that the server never issued.
        const Answer a = get("/pigeons", "avola_session=" + QByteArray(64, 'a'));
        QCOMPARE(a.status, 303);
        QCOMPARE(a.header("Location"), QByteArray("/signin?ended=1"));
    }

    void twentyWrongPasswordsAreSlowedThenStillRefused()
    {
        QList<int> statuses;
        // Twenty wrong passwords in a row against one login, sent as plain requests without the
        // browser.
        for (int i = 0; i < 20; ++i)
            statuses << post("/signin", "login=DA000001&password=NOT" + QByteArray::number(i)).status;
        // The first five are refused as wrong (401); every attempt after them is refused as too
        // many (429).
        QCOMPARE(statuses.mid(0, 5), QList<int>(5, 401));
        QCOMPARE(statuses.mid(5), QList<int>(15, 429));
        // The right password is refused too while the limit holds: a Retry-After header and no
        // session cookie.
        const Answer right = post("/signin", "login=DA000001&password=DEMO1");
        QCOMPARE(right.status, 429);
        QVERIFY(!right.header("Retry-After").isEmpty());
        QVERIFY(right.header("Set-Cookie").isEmpty());
    }

    void aRequestThatIsNotHttpIsDropped()
    {
        QTcpSocket raw;
        raw.connectToHost(QHostAddress::LocalHost, quint16(base.port()));
        QVERIFY(raw.waitForConnected(5000));
        // The opening of a TLS hello, then text: no request line the server could read.
        static const char hello[] = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 not http at all\r\n\r\n";
        raw.write(hello, qint64(sizeof hello - 1));
        // 2000 bytes of 0xff follow, still with no line the server could read as HTTP.
        raw.write(QByteArray(2000, '\xff'));
        raw.waitForBytesWritten(5000);
        // The request is not parsed: the connection is closed without an answer.
        QTRY_COMPARE_WITH_TIMEOUT(raw.state(), QAbstractSocket::UnconnectedState, 10000);
        // Whatever came back before the close must not start with a 200 status line.
        QVERIFY(!raw.readAll().startsWith("HTTP/1.1 200"));
        // The server goes on serving.
        QCOMPARE(get("/signin").status, 200);
        QCOMPARE(server.state(), QProcess::Running);
    }
};

// Expands to main(): skip check, then the private environment, the application, the test run and
// FinishRun.
AVOLA_TEST_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"

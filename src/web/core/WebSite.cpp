/*
 * Serves the owners' web page. handle() passes each request to route() and adds the same
 * protective headers to every answer. route() dispatches on path and method. sessionOf() checks
 * the session cookie against the in-memory sessions, with an idle limit and an age limit. signIn()
 * first checks the wait earned by earlier failures, then verifies the password and creates a
 * session. Failures are counted per login and per address, and the wait doubles with each failure.
 * Every page handler loads the owner again and reaches only that owner's pigeons. PageLanguage
 * sets the text language for the length of one request.
 */
#include "web/core/WebSite.h"

#include "app/core/Texts.h"
#include "clients/core/InternetAccounts.h"
#include "pedigree/core/PedigreeSheet.h"
#include "pictures/core/PictureStore.h"
#include "printing/core/QtPrintSurface.h"
#include "web/core/WebPages.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

namespace avola {

namespace {

const QByteArray kCookie = QByteArrayLiteral("avola_session");
// The failure tables are pruned only when they have grown past this size.
constexpr int kMaxTracked = 10000;  // failure records kept before old ones are dropped

// Sets the text language for one page and puts the previous one back afterwards.
class PageLanguage {
public:
    // Saves the current language before switching. The destructor puts it back on every return
    // path, early returns included.
    explicit PageLanguage(int taal) : m_before(TextCatalog::instance().language())
    {
        TextCatalog::instance().setLanguage(taal);
    }
    ~PageLanguage() { TextCatalog::instance().setLanguage(m_before); }
    PageLanguage(const PageLanguage&) = delete;
    PageLanguage& operator=(const PageLanguage&) = delete;

private:
    int m_before;
};

WebResponse html(int status, const QByteArray& body)
{
    WebResponse r;
    r.status = status;
    r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    r.body = body;
    return r;
}

WebResponse redirect(const QByteArray& to)
{
    WebResponse r;
    // 303 makes the browser follow with a GET, as it must after the sign-in and sign-out POSTs.
    r.status = 303;
    r.contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    r.headers.append(WebHeader{QByteArrayLiteral("Location"), to});
    return r;
}

WebResponse plain(int status, const QByteArray& text)
{
    WebResponse r;
    r.status = status;
    r.contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    r.body = text;
    return r;
}

// The language a visitor's browser asks for, for the sign-in page: nl, fr, de or English.
int browserLanguage(const QByteArray& acceptLanguage)
{
    // The first supported tag in header order wins and quality values are ignored.
    // "fr-BE,nl;q=0.9" gives 2, since "fr-BE" cut to two letters is "fr". A header with no
    // supported tag gives 0.
    for (const QByteArray& part : acceptLanguage.split(',')) {
        const QByteArray tag = part.trimmed().left(2).toLower();
        if (tag == "en") return 0;
        if (tag == "nl") return 1;
        if (tag == "fr") return 2;
        if (tag == "de") return 3;
    }
    return 0;
}

// The pigeon key in "/pigeons/123..." (only plain digits, no sign, no leading zero games).
qint32 pigeonKey(const QByteArray& part)
{
    // Nine digits at most always fit a qint32, since 999,999,999 is below 2,147,483,647. An empty
    // or non-digit part gives 0, which route() treats as no pigeon.
    if (part.isEmpty() || part.size() > 9) return 0;
    for (char c : part)
        if (c < '0' || c > '9') return 0;
    return qint32(part.toInt());
}

}  // namespace

QByteArray WebRequest::header(const QByteArray& name) const
{
    // The name is matched without regard to case, and the first match is returned. A missing
    // header gives an empty array.
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return QByteArray();
}

QByteArray WebResponse::header(const QByteArray& name) const
{
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return QByteArray();
}

QString HtmlEscape(const QString& text)
{
    QString out;
    // Reserves room for about one escape per eight characters.
    out.reserve(text.size() + text.size() / 8);
    // These five characters cover element text and attribute values in either kind of quote.
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\'':
                out += QLatin1String("&#39;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Pairs are split on '&', and '+' becomes a space before percent-decoding, so "%2B" still decodes
// to '+'. A pair without '=' has an empty value, and empty pairs are skipped. The first pair with
// a given name wins: "login=AB+1&login=X" gives login "AB 1".
QHash<QString, QString> ParseForm(const QByteArray& body)
{
    QHash<QString, QString> form;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty()) continue;
        const qsizetype eq = pair.indexOf('=');
        QByteArray name = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        const QString key = QUrl::fromPercentEncoding(name);
        if (!form.contains(key)) form.insert(key, QUrl::fromPercentEncoding(value));
    }
    return form;
}

QByteArray CookieValue(const QByteArray& header, const QByteArray& name)
{
    for (const QByteArray& part : header.split(';')) {
        const QByteArray p = part.trimmed();
        // The '=' is part of the prefix, so a cookie named "avola_sessionX" does not match
        // "avola_session".
        if (p.startsWith(name + '=')) return p.mid(name.size() + 1);
    }
    return QByteArray();
}

WebSite::WebSite(Database& centre, Database& accounts, WebSettings settings)
    : m_db(centre), m_accounts(accounts), m_settings(std::move(settings))
{
    // An unknown login is checked against a hash of nothing, so it takes as long as a wrong
    // password and the answer's timing does not tell which logins exist.
    if (m_settings.equalTimingForUnknown) {
        // The hash is made from a random password that no one knows, so an unknown login costs the
        // same hashing work as a real one.
        QByteArray noise(16, '\0');
        QRandomGenerator::system()->generate(noise.begin(), noise.end());
        m_dummyHash = HashPassword(QString::fromLatin1(noise.toHex()));
    }
}

const WebSite::Session* WebSite::sessionOf(const WebRequest& request)
{
    const QByteArray token = CookieValue(request.header("Cookie"), kCookie);
    // Tokens from newSession are 32 random bytes in hex, so always 64 characters; any other length
    // is refused without a lookup.
    if (token.size() != 64) return nullptr;
    auto it = m_sessions.find(token);
    if (it == m_sessions.end()) return nullptr;
    const QDateTime t = now();
    // With idleMinutes 30, a session expires once more than 1800 seconds pass since its last
    // request. The qint64 casts keep the multiplications from overflowing int.
    if (it->lastSeen.secsTo(t) > qint64(m_settings.idleMinutes) * 60 ||
        it->started.secsTo(t) > qint64(m_settings.maxHours) * 3600) {
        m_sessions.erase(it);
        return nullptr;
    }
    // Each accepted request extends the idle limit. The age limit counts from the session's start
    // and is never extended.
    it->lastSeen = t;
    return &*it;
}

QByteArray WebSite::newSession(qint32 idKlant)
{
    const QDateTime t = now();
    // Every new session first sweeps out all expired ones, so sessions left behind without a
    // sign-out do not pile up.
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it->lastSeen.secsTo(t) > qint64(m_settings.idleMinutes) * 60 ||
            it->started.secsTo(t) > qint64(m_settings.maxHours) * 3600)
            it = m_sessions.erase(it);
        else
            ++it;
    }
    QByteArray raw(32, '\0');
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    const QByteArray token = raw.toHex();
    // Both timestamps start at the same moment, when the session is created.
    m_sessions.insert(token, Session{idKlant, t, t});
    return token;
}

// With free 3: a count of 2 gives no wait, 3 gives 1 second, and 5 gives 2^2 = 4 seconds, never
// more than maxWaitSeconds. The shift is held to 20 doublings. The time since the last failure is
// subtracted: 4 seconds with 3 already passed leaves 1.
qint64 WebSite::waitFor(const Failures& f, int free) const
{
    if (f.count < free) return 0;
    const int doublings = qMin(f.count - free, 20);
    const qint64 wait = qMin<qint64>(qint64(1) << doublings, m_settings.maxWaitSeconds);
    return qMax<qint64>(0, wait - f.last.secsTo(now()));
}

qint64 WebSite::waitBeforeSignIn(const QString& loginKey, const QString& peer) const
{
    qint64 wait = 0;
    // The login and the address each have their own allowance of free failures; the longer of the
    // two waits applies.
    if (auto it = m_loginFailures.constFind(loginKey); it != m_loginFailures.constEnd())
        wait = waitFor(*it, m_settings.freeFailures);
    if (auto it = m_addressFailures.constFind(peer); it != m_addressFailures.constEnd())
        wait = qMax(wait, waitFor(*it, m_settings.freeFailuresPerAddress));
    return wait;
}

void WebSite::noteFailure(const QString& loginKey, const QString& peer)
{
    const QDateTime t = now();
    for (QHash<QString, Failures>* table : {&m_loginFailures, &m_addressFailures}) {
        // A record older than maxWaitSeconds no longer causes any wait, because waitFor never asks
        // for more than that. Only such records are dropped, and only when the table is over
        // kMaxTracked.
        if (table->size() > kMaxTracked) {
            for (auto it = table->begin(); it != table->end();)
                it = it->last.secsTo(t) > m_settings.maxWaitSeconds ? table->erase(it) : std::next(it);
        }
    }
    // operator[] creates a record with a zero count on the first failure.
    Failures& byLogin = m_loginFailures[loginKey];
    byLogin.count++;
    byLogin.last = t;
    Failures& byAddress = m_addressFailures[peer];
    byAddress.count++;
    byAddress.last = t;
}

int WebSite::languageOf(qint32 idKlant)
{
    const auto owner = LoadWebOwner(m_db, idKlant);
    // An owner who can no longer be loaded gets language 0.
    return owner ? owner->taal : 0;
}

WebResponse WebSite::handle(const WebRequest& request)
{
    WebResponse r = route(request);
    // Pages are private and never framed, sniffed, cached or given scripts.
    r.headers.append(WebHeader{"Content-Security-Policy",
                               "default-src 'none'; style-src 'self'; img-src 'self'; "
                               "form-action 'self'; frame-ancestors 'none'; base-uri 'none'"});
    r.headers.append(WebHeader{"X-Content-Type-Options", "nosniff"});
    r.headers.append(WebHeader{"Referrer-Policy", "no-referrer"});
    r.headers.append(WebHeader{"Cache-Control", "no-store"});
    // Strict-Transport-Security is sent only when the site runs over TLS.
    if (m_settings.tls) r.headers.append(WebHeader{"Strict-Transport-Security", "max-age=31536000"});
    return r;
}

WebResponse WebSite::route(const WebRequest& request)
{
    const QByteArray& path = request.path;
    // HEAD is accepted wherever GET is.
    const bool get = request.method == "GET" || request.method == "HEAD";
    const bool post = request.method == "POST";
    // The style sheet, sign-in and sign-out are handled before the session lookup, so they work
    // without a session.
    if (path == "/style.css") {
        if (!get) return plain(405, "Method Not Allowed\n");
        WebResponse r;
        r.contentType = QByteArrayLiteral("text/css; charset=utf-8");
        r.body = StyleSheet();
        return r;
    }
    if (path == "/signin") {
        if (post) return signIn(request);
        if (!get) return plain(405, "Method Not Allowed\n");
        // A visitor who is already signed in is sent straight on to the pigeon list.
        if (sessionOf(request)) return redirect("/pigeons");
        PageLanguage language(browserLanguage(request.header("Accept-Language")));
        // "ended=1" is the query that the redirect below adds when an old cookie was sent.
        const bool ended = ParseForm(request.query).value(QStringLiteral("ended")) == QLatin1String("1");
        return signInPage(200, ended ? Text(6139, "Your session has ended. Please sign in again.") : QString(),
                          QString());
    }
    if (path == "/signout") {
        if (!post) return plain(405, "Method Not Allowed\n");
        return signOut(request);
    }

    const Session* session = sessionOf(request);
    if (path == "/") return redirect(session ? "/pigeons" : "/signin");
    // Any method but GET or HEAD is refused with 405 here, on unknown paths as well.
    if (!get) return plain(405, "Method Not Allowed\n");
    const bool known = path == "/pigeons" || path == "/races" || path.startsWith("/pigeons/");
    if (!session) {
        // Without a session, an unknown path gets 404 in the browser's language, and a known page
        // redirects to sign-in.
        if (!known) {
            PageLanguage language(browserLanguage(request.header("Accept-Language")));
            return notFound();
        }
        // Back to the sign-in page, saying why when an old cookie was sent along.
        const bool hadCookie = !CookieValue(request.header("Cookie"), kCookie).isEmpty();
        return redirect(hadCookie ? "/signin?ended=1" : "/signin");
    }
    const qint32 owner = session->IDklant;
    PageLanguage language(languageOf(owner));
    if (path == "/pigeons") return pigeonsPage(owner);
    if (path == "/races") return racesPage(owner);
    if (path.startsWith("/pigeons/")) {
        // mid(9) drops "/pigeons/": "/pigeons/12/picture" splits into "12" and "picture". A
        // trailing slash, as in "/pigeons/12/", leaves an empty second part and so falls through
        // to 404.
        const QList<QByteArray> parts = path.mid(9).split('/');
        const qint32 pigeon = pigeonKey(parts.value(0));
        if (pigeon > 0 && parts.size() == 1) return pigeonPage(owner, pigeon);
        if (pigeon > 0 && parts.size() == 2 && parts[1] == "pedigree.pdf") return pedigreePdf(owner, pigeon);
        if (pigeon > 0 && parts.size() == 2 && parts[1] == "picture") return picture(owner, pigeon);
    }
    return notFound();
}

WebResponse WebSite::signInPage(int status, const QString& message, const QString& login)
{
    // Uses whatever language the caller's PageLanguage has set.
    return html(status, HtmlPage(Text(6100, "Sign in"), SignInForm(message, login), QString(),
                                 TextCatalog::instance().language()));
}

WebResponse WebSite::signIn(const WebRequest& request)
{
    PageLanguage language(browserLanguage(request.header("Accept-Language")));
    // The body is cut to 4096 bytes before parsing. The login is trimmed and cut to 10 characters,
    // like the form's maxlength.
    const QHash<QString, QString> form = ParseForm(request.body.left(4096));
    const QString login = form.value(QStringLiteral("login")).trimmed().left(10);
    // The account dialog keeps the password in upper case; a phone types it as it likes.
    const QString password = form.value(QStringLiteral("password")).left(64).toUpper();
    // Upper-casing the login makes failures count against one record whatever case is typed.
    const QString loginKey = login.toUpper();

    // The wait is checked first, so a refused attempt does no hashing and adds no failure.
    if (const qint64 wait = waitBeforeSignIn(loginKey, request.peer); wait > 0) {
        WebResponse r =
            signInPage(429, Text(6104, "Too many failed sign-ins. Try again in %1 seconds.").arg(wait), login);
        r.headers.append(WebHeader{"Retry-After", QByteArray::number(wait)});
        return r;
    }
    const auto account = FindWebAccount(m_accounts, login);
    bool good = false;
    // A known login with an empty password fails without hashing. An unknown login is hashed
    // against the dummy when equalTimingForUnknown made one. Success also needs the account's
    // owner to load from the centre's database.
    if (account && !password.isEmpty())
        good = VerifyPassword(account->hash, password) && LoadWebOwner(m_db, account->IDklant).has_value();
    else if (!m_dummyHash.isEmpty())
        VerifyPassword(m_dummyHash, password);
    if (!good) {
        noteFailure(loginKey, request.peer);
        return signInPage(401, Text(6103, "The login or the password is wrong."), login);
    }
    // Only the login's record is cleared on success; the address keeps its count.
    m_loginFailures.remove(loginKey);
    WebResponse r = redirect("/pigeons");
    // The session cookie is HttpOnly and SameSite=Strict, and it is marked Secure only over TLS.
    QByteArray cookie = kCookie + '=' + newSession(account->IDklant) + "; Path=/; HttpOnly; SameSite=Strict";
    if (m_settings.tls) cookie += "; Secure";
    r.headers.append(WebHeader{"Set-Cookie", cookie});
    return r;
}

WebResponse WebSite::signOut(const WebRequest& request)
{
    // Removes the session named by the cookie, if there is one, and clears the cookie with
    // Max-Age=0.
    m_sessions.remove(CookieValue(request.header("Cookie"), kCookie));
    WebResponse r = redirect("/signin");
    QByteArray cookie = kCookie + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict";
    if (m_settings.tls) cookie += "; Secure";
    r.headers.append(WebHeader{"Set-Cookie", cookie});
    return r;
}

WebResponse WebSite::notFound()
{
    return html(404,
                HtmlPage(Text(6115, "Not found"), NotFoundContent(), QString(), TextCatalog::instance().language()));
}

WebResponse WebSite::pigeonsPage(qint32 idKlant)
{
    const auto owner = LoadWebOwner(m_db, idKlant);
    if (!owner) return notFound();
    return html(200, HtmlPage(Text(6105, "My pigeons"), PigeonList(OwnerWebPigeons(m_db, idKlant, owner->taal)),
                              owner->name, owner->taal));
}

WebResponse WebSite::pigeonPage(qint32 idKlant, qint32 idDuif)
{
    const auto owner = LoadWebOwner(m_db, idKlant);
    // The pigeon is looked up through its owner, so another owner's pigeon gets the same 404 as a
    // missing one.
    const auto pigeon = owner ? OwnerWebPigeon(m_db, idKlant, idDuif, owner->taal) : std::nullopt;
    if (!pigeon) return notFound();
    const QString title =
        pigeon->name.trimmed().isEmpty() ? pigeon->badge : pigeon->badge + QStringLiteral("  ") + pigeon->name;
    return html(200, HtmlPage(title,
                              PigeonDetails(*pigeon, PigeonWebResults(m_db, idDuif), PigeonWebConditions(m_db, idDuif),
                                            owner->taal),
                              owner->name, owner->taal));
}

WebResponse WebSite::pedigreePdf(qint32 idKlant, qint32 idDuif)
{
    const auto owner = LoadWebOwner(m_db, idKlant);
    const auto pigeon = owner ? OwnerWebPigeon(m_db, idKlant, idDuif, owner->taal) : std::nullopt;
    if (!pigeon) return notFound();
    // The temporary folder and the PDF in it are removed when the function returns, after the file
    // has been read into the body.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("pedigree.pdf"));
    QString error;
    {
        auto surface = QtPrintSurface::toPdfFile(file, pigeon->badge);
        // The checks run in order and stop at the first failure, so endDocument runs only after a
        // clean print. Any failure aborts the document and answers 500.
        if (!PrintPedigreeSheet(*surface, m_db, idDuif, m_settings.config, m_settings.pictureFolder, true, true, 0,
                                error) ||
            !surface->errorString().isEmpty() || !surface->endDocument()) {
            surface->abortDocument();
            return plain(500, Text(6143, "The pedigree sheet could not be made.").toUtf8() + '\n');
        }
    }
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return plain(500, Text(6143, "The pedigree sheet could not be made.").toUtf8() + '\n');
    WebResponse r;
    r.contentType = QByteArrayLiteral("application/pdf");
    r.body = pdf.readAll();
    // The badge is letters, digits and a dash once the rest is dropped: safe in a header.
    QByteArray name;
    // Only ASCII letters and digits are kept: "BE 1234567-21" gives "pedigree-BE123456721.pdf".
    for (const QChar c : pigeon->badge)
        if (c.isLetterOrNumber() && c.unicode() < 128) name += char(c.unicode());
    r.headers.append(WebHeader{"Content-Disposition", "attachment; filename=\"pedigree-" + name + ".pdf\""});
    return r;
}

WebResponse WebSite::picture(qint32 idKlant, qint32 idDuif)
{
    // Language 0 is enough here, since only the picture's file name is used. A pigeon that is not
    // the owner's gives no path and so a 404.
    const auto pigeon = OwnerWebPigeon(m_db, idKlant, idDuif, 0);
    const QString path = pigeon ? PictureFilePath(m_settings.pictureFolder, pigeon->fotoFile) : QString();
    if (path.isEmpty()) return notFound();
    QImageReader reader(path);
    // The picture's stored orientation is applied, so photos taken on their side show upright.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only pictures wider or taller than 640 pixels are scaled, keeping their proportions:
    // 1920×1080 becomes 640×360.
    if (size.isValid() && (size.width() > 640 || size.height() > 640))
        reader.setScaledSize(size.scaled(640, 640, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    // A file that cannot be read as an image gets a 404.
    if (image.isNull()) return notFound();
    WebResponse r;
    r.contentType = QByteArrayLiteral("image/jpeg");
    QBuffer buffer(&r.body);
    buffer.open(QIODevice::WriteOnly);
    // Every picture is sent re-encoded as a JPEG at quality 80, whatever its stored format.
    image.save(&buffer, "JPG", 80);
    return r;
}

WebResponse WebSite::racesPage(qint32 idKlant)
{
    const auto owner = LoadWebOwner(m_db, idKlant);
    if (!owner) return notFound();
    // The number of races listed comes from the site's settings.
    return html(200, HtmlPage(Text(6135, "Recent races"),
                              RaceList(RecentWebRaces(m_db, idKlant, m_settings.recentRaces), owner->taal), owner->name,
                              owner->taal));
}

}  // namespace avola

/*
 * Serves the owners' web page from the centre's database. RunServeCommand takes the listen
 * address, certificate and key from the stored Web settings, lets the command line override them,
 * and refuses plain HTTP on any non-loopback address. It opens the centre, and a separate accounts
 * database when there is one, read-only under their own connection names. Both are handed to a
 * WebSite. OwnersServer turns each request Qt has parsed into a WebRequest, lets the site answer
 * it, and writes the WebResponse back on the socket. The event loop then runs until the process is
 * stopped.
 */
#include "app/shell/ServeCommand.h"

#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/core/Texts.h"
#include "app/shell/StartSteps.h"
#include "clients/core/InternetAccounts.h"
#include "web/core/WebSite.h"
#include "web/core/WebStore.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

namespace avola {

namespace {

// Maps Qt's request method to the name the WebRequest carries; any method not listed becomes
// "OTHER".
QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Post:
            return "POST";
        case QHttpServerRequest::Method::Head:
            return "HEAD";
        case QHttpServerRequest::Method::Put:
            return "PUT";
        case QHttpServerRequest::Method::Delete:
            return "DELETE";
        case QHttpServerRequest::Method::Options:
            return "OPTIONS";
        case QHttpServerRequest::Method::Patch:
            return "PATCH";
        default:
            return "OTHER";
    }
}

// Qt's HTTP server reads and checks the requests; the site answers them.
class OwnersServer : public QAbstractHttpServer {
public:
    // The site is held by reference and must outlive the server; RunServeCommand keeps both as
    // locals until the event loop returns.
    OwnersServer(WebSite& site, bool behindProxy) : m_site(site), m_behindProxy(behindProxy) {}

protected:
    // It writes the status, content type, content length, the site's own headers and then the
    // body, and returns true for every request.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        WebRequest w;
        w.method = methodName(request.method());
        // Path and query stay percent-encoded, so the site decodes them itself.
        w.path = request.url().path(QUrl::FullyEncoded).toUtf8();
        w.query = request.url().query(QUrl::FullyEncoded).toUtf8();
        for (const auto& h : request.headers()) w.headers.append(WebHeader{h.first, h.second});
        w.body = request.body();
        w.peer = request.remoteAddress().toString();
        // Behind the centre's reverse proxy every request comes from the proxy: the address it
        // adds last is the visitor's, and the one that counts for slowing down sign-ins.
        if (m_behindProxy) {
            // Without the header, forwarded is empty and splitting gives one empty part, so the
            // peer stays the proxy. Given "a, b" the peer becomes "b", but only when it parses as
            // an IP address.
            const QByteArray forwarded = w.header("X-Forwarded-For");
            const QByteArray last = forwarded.split(',').last().trimmed();
            if (!last.isEmpty() && !QHostAddress(QString::fromLatin1(last)).isNull())
                w.peer = QString::fromLatin1(last);
        }
        const WebResponse r = m_site.handle(w);
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(QHttpServerResponder::StatusCode(r.status));
        responder.writeHeader("Content-Type", r.contentType);
        // The length is the full body's even for HEAD, so a HEAD answer shows the size a GET would
        // send.
        responder.writeHeader("Content-Length", QByteArray::number(r.body.size()));
        for (const auto& [name, value] : r.headers) responder.writeHeader(name, value);
        responder.writeBody(w.method == "HEAD" ? QByteArray() : r.body);
        return true;
    }
    // Left empty: handleRequest answers every request itself.
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    WebSite& m_site;
    bool m_behindProxy;
};

// listen, certificate and key are filled from the stored settings before parsing, so an option
// given on the command line replaces them.
struct ServeArguments {
    QString listen, database, certificate, key;
    bool behindProxy = false;
};

QString usage()
{
    return Text(6150,
                "Usage: avola serve [--listen ADDRESS:PORT] [--database PATH] [--certificate FILE --key FILE] "
                "[--behind-proxy]");
}

// Every option but --behind-proxy takes the next argument as its value, and that value must not be
// blank. The "--name=value" form is not read and counts as an unknown option. A repeated option
// keeps the last value.
QString parse(const QStringList& args, ServeArguments* out)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString option = args[i];
        if (option == QLatin1String("--behind-proxy")) {
            out->behindProxy = true;
            continue;
        }
        QString* target = option == QLatin1String("--listen")        ? &out->listen
                          : option == QLatin1String("--database")    ? &out->database
                          : option == QLatin1String("--certificate") ? &out->certificate
                          : option == QLatin1String("--key")         ? &out->key
                                                                     : nullptr;
        if (!target) return Text(6151, "Unknown option:") + QLatin1Char(' ') + option;
        if (i + 1 >= args.size() || args[i + 1].trimmed().isEmpty())
            return Text(6158, "The option %1 needs a value.").arg(option);
        *target = args[++i];
    }
    return QString();
}

// Splits at the last colon so IPv6 works: "[::1]:8080" gives host "::1" and port 8080, and
// "localhost:80" the IPv4 loopback. It fails when nothing precedes the colon, when the port is not
// a number up to 65535, or when the host is not an IP address, so host names other than localhost
// are refused.
bool splitAddress(const QString& text, QHostAddress* address, quint16* port)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0) return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint p = text.mid(colon + 1).toUInt(&ok);
    if (!ok || p > 65535) return false;
    *address = host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(host);
    *port = quint16(p);
    return !address->isNull();
}

}  // namespace

int RunServeCommand(const QStringList& arguments)
{
    QTextStream out(stdout), err(stderr);
    Session session;
    LoadSessionParameters(session);
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage() << "\n";
        return 0;
    }
    ServeArguments args;
    args.listen =
        SettingsStore::text(QStringLiteral("Web"), QStringLiteral("Listen"), QStringLiteral("127.0.0.1:8080"));
    args.certificate = SettingsStore::text(QStringLiteral("Web"), QStringLiteral("Certificate"), QString());
    args.key = SettingsStore::text(QStringLiteral("Web"), QStringLiteral("Key"), QString());
    if (const QString bad = parse(arguments, &args); !bad.isEmpty()) {
        err << bad << "\n" << usage() << "\n";
        return 2;
    }
    QHostAddress address;
    quint16 port = 0;
    if (!splitAddress(args.listen, &address, &port)) {
        err << Text(6152, "The address to listen on must be ADDRESS:PORT:") << " " << args.listen << "\n";
        return 2;
    }
    // Giving either file turns TLS on, and then both must be given.
    const bool tls = !args.certificate.isEmpty() || !args.key.isEmpty();
    if (tls && (args.certificate.isEmpty() || args.key.isEmpty())) {
        err << Text(6157, "A certificate needs its key, and a key its certificate.") << "\n";
        return 2;
    }
    // Passwords travel in the sign-in form: without TLS the page is served only to this
    // machine, where the centre's reverse proxy adds the encryption.
    if (!tls && !address.isLoopback()) {
        err << Text(6159,
                    "Without a certificate the page is served on this machine only (127.0.0.1), behind a "
                    "reverse proxy that adds TLS.")
            << "\n";
        return 2;
    }

    if (!args.database.isEmpty()) session.settings().DatabasePath = CommandLineCentre(args.database);
    // The site gets only read-only connections, so serving never writes to the centre.
    Database centre(QStringLiteral("avola_web"));
    QString why;
    if (!OpenReadOnly(centre, session.settings().DatabasePath, &why)) {
        err << Text(6153, "The database cannot be opened:") << " " << session.settings().DatabasePath << " (" << why
            << ")\n";
        return 1;
    }
    Database separate(QStringLiteral("avola_web_accounts"));
    // A separate accounts database is looked for next to the centre only when no --database was
    // given. When the lookup returns nothing, or --database was given, the centre is passed to
    // WebSite twice and holds the accounts itself.
    const QString accountsFile = args.database.isEmpty() ? SeparateInternetDatabase(centre.path()) : QString();
    if (!accountsFile.isEmpty() && !OpenReadOnly(separate, accountsFile, &why)) {
        err << Text(6153, "The database cannot be opened:") << " " << accountsFile << " (" << why << ")\n";
        return 1;
    }

    WebSettings settings;
    // Behind the proxy the visitor speaks TLS with the proxy: the cookie is for HTTPS only too.
    settings.tls = tls || args.behindProxy;
    settings.pictureFolder = session.settings().PicturePath;
    settings.config = session.config();
    WebSite site(centre, accountsFile.isEmpty() ? centre : separate, settings);
    OwnersServer server(site, args.behindProxy);
    if (tls) {
        // Both files must open before either is read; otherwise both byte arrays stay empty and
        // the null certificate is reported below.
        QFile certFile(args.certificate), keyFile(args.key);
        const bool read = certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly);
        const QByteArray keyBytes = read ? keyFile.readAll() : QByteArray();
        const QSslCertificate certificate(read ? certFile.readAll() : QByteArray(), QSsl::Pem);
        QSslKey key(keyBytes, QSsl::Rsa, QSsl::Pem);
        // The key is tried as RSA, then as EC, both as PEM with no passphrase.
        if (key.isNull()) key = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
        if (certificate.isNull() || key.isNull()) {
            err << Text(6156, "The certificate or key cannot be read:") << " " << args.certificate << ", " << args.key
                << "\n";
            return 1;
        }
        server.sslSetup(certificate, key);
    }
    // listen returns the port it bound, and 0 when it could not listen.
    const quint16 bound = server.listen(address, port);
    if (bound == 0) {
        err << Text(6154, "Cannot listen on %1.").arg(args.listen) << "\n";
        return 1;
    }
    // An IPv6 host is put in brackets so the printed address can be used as a URL.
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                             : address.toString();
    out << Text(6155, "Serving the owners' page on") << " " << (tls ? "https://" : "http://") << host << ":" << bound
        << "/\n";
    out.flush();
    // The databases, site and server above live until the event loop returns, and its return value
    // becomes the exit code.
    return QCoreApplication::exec();
}

}  // namespace avola

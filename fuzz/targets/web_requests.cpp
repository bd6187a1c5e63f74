// Requests to the owners' web page: whatever method, address, cookie and form arrive, the
// answer is one of the page's own, a name from the register never comes out as markup, and
// another owner's pigeon never shows, signed in or not.
#include "FuzzInput.h"
#include "clients/core/InternetAccounts.h"
#include "data/core/Database.h"
#include "data/core/Schema.h"
#include "web/core/WebSite.h"
#include "web/core/WebStore.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Built once and shared by every input; the site reads only through reader.
struct Centre {
    QTemporaryDir folder;
    avola::Database writer{QStringLiteral("fuzz_web_writer")};
    avola::Database reader{QStringLiteral("fuzz_web_reader")};
    std::unique_ptr<avola::WebSite> site;
    // Holds only the part of Set-Cookie before the first ';'.
    QByteArray cookie;  // a signed-in session of the first owner
};

// Two owners: owner 1's pigeon is named with a script tag, and owner 2's pigeon, NL24-2001
// "Blauwe", is what the checks require never to show. Both pigeons are in race 1.
bool fill(avola::Database& db)
{
    const QString sql[] = {
        QStringLiteral(
            "INSERT INTO Klanten (IDklant, Naam, Voornaam) VALUES (1, 'Peeters', 'Jan'), (2, 'Dumon', 'Marie')"),
        QStringLiteral("INSERT INTO Hok (IDHok, HokNummer) VALUES (1, 'H1')"),
        QStringLiteral("INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, Ringcompleet, Naam, IDGeslacht, IDKleur, "
                       "IDStatus, IDHok, IDEigenaar) VALUES (1, 'BE', '23', '1001', 'BE23-1001', "
                       "'<script>alert(1)</script>', 1, 1, 1, 1, 1), "
                       "(2, 'NL', '24', '2001', 'NL24-2001', 'Blauwe', 2, 1, 1, 1, 2)"),
        QStringLiteral("INSERT INTO Losplaats (IDLosplaats, Losplaats, Codering) VALUES (1, 'Orleans', 2)"),
        QStringLiteral("INSERT INTO Wedstrijd (IDWedstrijd, Datum, IDLocation, IDRegio, IDKategorie, IDFormule) "
                       "VALUES (1, '2026-05-10', 1, 1, 1, 0)"),
        QStringLiteral(
            "INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif, Plaats) VALUES (1, 1, 1, 3), "
            "(2, 1, 2, 1)"),
    };
    // Stops at the first statement that fails and returns false.
    for (const QString& s : sql)
        if (!db.exec(s)) return false;
    avola::InternetAccounts accounts(db);
    // Both accounts must report Saved; DA000001 with DEMO1 is the login used to sign in below.
    return accounts.save(1, QStringLiteral("DA000001"), QStringLiteral("DEMO1")) == avola::AccountSave::Saved &&
           accounts.save(2, QStringLiteral("DA000002"), QStringLiteral("M7Q2ZX9K4W")) == avola::AccountSave::Saved;
}

Centre& centre()
{
    // A static local is set up once, on the first call; the Centre and the application are never
    // freed, so the temporary folder lives as long as the process.
    static Centre* c = [] {
        // Set before the QGuiApplication is made, so no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QGuiApplication requires argc and argv to stay valid for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "fuzz_web_requests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        auto* made = new Centre;
        const QString path = QDir(made->folder.path()).filePath(QStringLiteral("web.db"));
        QString why;
        avola::fuzz::require(made->writer.open(path, avola::OpenMode::CreateIfMissing) &&
                                 avola::CreateSchema(made->writer, 0) && fill(made->writer),
                             "the centre is made");
        // The writer is closed before the same file is opened read-only.
        made->writer.close();
        avola::fuzz::require(avola::OpenReadOnly(made->reader, path, &why), "the centre opens read-only");
        avola::WebSettings settings;
        settings.equalTimingForUnknown = false;
        // reader is passed for both database parameters.
        made->site = std::make_unique<avola::WebSite>(made->reader, made->reader, settings);
        avola::WebRequest in;
        in.method = "POST";
        in.path = "/signin";
        in.peer = QStringLiteral("127.0.0.2");
        in.body = "login=DA000001&password=DEMO1";
        const avola::WebResponse r = made->site->handle(in);
        const QByteArray set = r.header("Set-Cookie");
        // If there is no ';', indexOf gives -1 and left(-1) returns the whole header.
        made->cookie = set.left(set.indexOf(';'));
        // A cookie longer than 64 bytes is taken as the sign that a session was set.
        avola::fuzz::require(made->cookie.size() > 64, "the first owner signs in");
        return made;
    }();
    return *c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Centre& c = centre();
    avola::fuzz::Input in(data, size);
    // flags % 6 picks the method, bit 0x10 adds owner 1's cookie and bit 0x20 allows the PDF;
    // flags 0x31 (49) gives POST, signed in, PDF allowed.
    const quint8 flags = in.byte();
    static const char* methods[] = {"GET", "POST", "HEAD", "PUT", "DELETE", "OPTIONS"};
    avola::WebRequest request;
    request.method = methods[flags % 6];
    request.path = in.text().toUtf8();
    request.query = in.text().toUtf8();
    request.peer = in.text();
    const QByteArray cookie = in.text().toUtf8();
    if (flags & 0x10) request.headers.append({"Cookie", c.cookie});
    // A fuzzed cookie comes after the signed-in one, so a request can carry two Cookie headers.
    if (!cookie.isEmpty()) request.headers.append({"Cookie", cookie});
    request.headers.append({"Accept-Language", in.text().toUtf8()});
    request.body = in.rest().toUtf8();
    // The pedigree sheet is a whole PDF: the fuzzer reaches it, but not on every run.
    if (request.path.endsWith("pedigree.pdf") && !(flags & 0x20)) return 0;

    // Only statuses from this list may come back.
    const avola::WebResponse r = c.site->handle(request);
    static const QList<int> statuses = {200, 303, 401, 404, 405, 429, 500};
    avola::fuzz::require(statuses.contains(r.status), "a status the page uses");
    avola::fuzz::require(!r.body.contains("<script"), "no markup from the register or the request");
    // Owner 2's ring and name must never appear, including in runs where owner 1's cookie is sent.
    avola::fuzz::require(!r.body.contains("NL24-2001") && !r.body.contains("Blauwe"), "no other owner's pigeon");
    // A Location holding "//" or a line break fails, so a redirect is refused if it could name
    // another host or add a header line.
    avola::fuzz::require(!r.header("Location").contains("//") && !r.header("Location").contains('\n'),
                         "redirects stay on the page");
    return 0;
}

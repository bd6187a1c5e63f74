// The owners' web page as requests and answers: sign-in, sessions, the slowing down of failed
// sign-ins and the pages themselves. It knows nothing of sockets, so the HTTP server in front
// of it is a thin layer and every rule here can be tried without a network.
#pragma once

#include "app/core/ConfigRecord.h"
#include "data/core/Database.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace avola {

using WebHeader = std::pair<QByteArray, QByteArray>;

struct WebRequest {
    QByteArray method;  // "GET", "POST", ...
    QByteArray path;    // percent-encoded, without the query
    QByteArray query;   // after the "?"
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString peer;  // the client's address
    QByteArray header(const QByteArray& name) const;
};

struct WebResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;  // besides Content-Type
    QByteArray header(const QByteArray& name) const;
};

struct WebSettings {
    bool tls = false;                   // the cookie is Secure only where the page is served over TLS
    int idleMinutes = 30;               // a session ends after this long without a request
    int maxHours = 12;                  // and after this long in any case
    int freeFailures = 5;               // failed sign-ins per login before each next one must wait
    int freeFailuresPerAddress = 20;    // the same per address
    int maxWaitSeconds = 15 * 60;       // the longest wait
    bool equalTimingForUnknown = true;  // an unknown login costs as much time as a wrong password
    QString pictureFolder;
    ConfigRecord config;  // the letterhead of the pedigree sheet
    int recentRaces = 10;
};

class WebSite {
public:
    // centre: the register (read only); accounts: the database holding Login (often the same).
    WebSite(Database& centre, Database& accounts, WebSettings settings);

    WebResponse handle(const WebRequest& request);

    // The clock; tests move it to expire sessions and waits.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    int sessionCount() const { return int(m_sessions.size()); }

private:
    struct Session {
        qint32 IDklant = 0;
        QDateTime started, lastSeen;
    };
    struct Failures {
        int count = 0;
        QDateTime last;
    };

    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }
    const Session* sessionOf(const WebRequest& request);
    QByteArray newSession(qint32 idKlant);
    // Seconds still to wait before a sign-in for this login from this address is looked at.
    qint64 waitBeforeSignIn(const QString& loginKey, const QString& peer) const;
    qint64 waitFor(const Failures& f, int free) const;
    void noteFailure(const QString& loginKey, const QString& peer);

    WebResponse route(const WebRequest& request);
    WebResponse signIn(const WebRequest& request);
    WebResponse signOut(const WebRequest& request);
    WebResponse signInPage(int status, const QString& message, const QString& login);
    WebResponse pigeonsPage(qint32 idKlant);
    WebResponse pigeonPage(qint32 idKlant, qint32 idDuif);
    WebResponse pedigreePdf(qint32 idKlant, qint32 idDuif);
    WebResponse picture(qint32 idKlant, qint32 idDuif);
    WebResponse racesPage(qint32 idKlant);
    WebResponse notFound();
    int languageOf(qint32 idKlant);

    Database& m_db;
    Database& m_accounts;
    WebSettings m_settings;
    std::function<QDateTime()> m_clock;
    QHash<QByteArray, Session> m_sessions;
    QHash<QString, Failures> m_loginFailures, m_addressFailures;
    QString m_dummyHash;
};

// Text made safe for HTML content and attribute values.
QString HtmlEscape(const QString& text);
// "name=value" pairs of a form body or a query (application/x-www-form-urlencoded).
QHash<QString, QString> ParseForm(const QByteArray& body);
// The value of one cookie in a Cookie header; empty when absent.
QByteArray CookieValue(const QByteArray& header, const QByteArray& name);

}  // namespace avola

// Saving internet accounts: the login row and the client's number change together, and no
// login is held twice in any letter case.
#include "CrashHarness.h"

#include "clients/core/InternetAccounts.h"
#include "data/core/Database.h"
#include "data/core/Values.h"

#include <QSet>

using namespace avola;
using namespace avola::crash;

// Three lambdas follow: a setup that calls MakeCentre, a workload that loops with no exit so it
// only ends from outside, and a check that adds to problems.
AVOLA_CRASH_DRIVER(
    QStringLiteral("account-save"), QStringLiteral("internet accounts and the client numbers they set"),
    [](CrashContext& c) { return MakeCentre(c, 1); },
    [](CrashContext& c) {
        InternetAccounts accounts(*c.db);
        for (;;) {
            // Clients run 1 to 40 and logins web0 to web29, so a login is often offered to a
            // second client; a draw of 7 gives client 8.
            const int client = 1 + int(c.random() % 40);
            const QString login = QStringLiteral("web%1").arg(c.random() % 30);
            // Half the time the login is upper-cased, so "web5" also arrives as "WEB5"; the save's
            // result is not looked at.
            accounts.save(client, c.random() % 2 ? login : login.toUpper(), QStringLiteral("PW"));
        }
    },
    [](CrashContext& c, QStringList& problems) {
        // seen holds each login as KeyText gives it, so two logins that KeyText maps to one key
        // count as held twice.
        QSet<QString> seen;
        // The LEFT JOIN keeps login rows that have no matching client, so those are compared with
        // a client number too.
        for (const Row& r : c.db->rows(
                 QStringLiteral("SELECT Login.IDklant, Login.Login, Klanten.KlantNummer FROM Login LEFT JOIN Klanten "
                                "ON Klanten.IDklant = Login.IDklant"))) {
            const QString login = r.text(QStringLiteral("Login"));
            if (seen.contains(KeyText(login))) problems << QStringLiteral("login %1 twice").arg(login);
            seen.insert(KeyText(login));
            // The login must equal its client's number as text, character for character.
            if (r.text(QStringLiteral("KlantNummer")) != login)
                problems << QStringLiteral("client %1: number %2, login %3")
                                .arg(r.integer(QStringLiteral("IDklant")))
                                .arg(r.text(QStringLiteral("KlantNummer")), login);
        }
    })

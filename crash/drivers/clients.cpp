// Saving clients: each new client takes the next free number of its prefix in the same
// transaction; names that start with characters a number cannot hold, or that differ only in
// letter case, must still give every client a number of its own.
#include "CrashHarness.h"

#include "clients/core/ClientStore.h"
#include "data/core/Database.h"

using namespace avola;
using namespace avola::crash;

AVOLA_CRASH_DRIVER(
    QStringLiteral("client-save"), QStringLiteral("new clients numbered in the same transaction"),
    [](CrashContext& c) { return MakeCentre(c, 1); },
    [](CrashContext& c) {
        static const char* const names[] = {
            "\xF0\x9F\x90\xA6Peeters", "\xEF\xBB\xBFPeeters", "peeters", "\xC3\x89mile", "Pe\xCC\x81rez", "!!"};
        ClientStore store(*c.db);
        for (;;) {
            Client k;
            k.Naam = QString::fromUtf8(names[c.random() % std::size(names)]);
            k.Voornaam = c.random() % 2 ? QString() : QStringLiteral("anna");
            store.save(k, true);
        }
    },
    [](CrashContext& c, QStringList& problems) {
        for (const Row& r : c.db->rows(
                 QStringLiteral("SELECT IDklant, KlantNummer FROM Klanten WHERE Kontakt = 0 AND KlantNummer NOT GLOB "
                                "'[A-Z]*[0-9][0-9][0-9][0-9][0-9][0-9]'")))
            problems << QStringLiteral("client %1 has the number %2")
                            .arg(r.integer(QStringLiteral("IDklant")))
                            .arg(r.text(QStringLiteral("KlantNummer")));
    })

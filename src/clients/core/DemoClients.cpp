/*
 * Seeds the demo database with four representatives, links each row with Kontakt = 0 to one of
 * them by its key, and gives the first five of those rows an internet account through
 * InternetAccounts. All three steps run inside one db.transaction. A failed step makes the lambda
 * return false, and that failure is what the function returns.
 */
#include "clients/core/DemoClients.h"

#include "clients/core/InternetAccounts.h"
#include "data/core/Database.h"

namespace avola {

bool FillDemoClientExtras(Database& db)
{
    struct Rep {
        int id;
        const char *naam, *adres, *gemeente;
        double commisie;
    };
    // The keys 1 to 4 are the only values the UPDATE below can write into TussenPersoon, so every
    // link made there points at one of these rows.
    static const Rep reps[] = {{1, "CLAES Marc", "Stationsstraat 14", "Lier", 5.0},
                               {2, "DUBOIS Philippe", "Rue de la Station 3", "Namur", 4.5},
                               {3, "JACOBS Ingrid", "Markt 7", "Tienen", 5.0},
                               {4, "VAN DER MEER Kees", "Dorpsstraat 88", "Eindhoven", 6.0}};
    return db.transaction([&] {
        for (const Rep& r : reps)
            if (!db.exec(QStringLiteral("INSERT INTO Vertegenwoordiger (IDVT, Naam, Adres, Gemeente, Commisie) "
                                        "VALUES (:id, :naam, :adres, :gemeente, :commisie)"),
                         {{QStringLiteral(":id"), r.id},
                          {QStringLiteral(":naam"), QString::fromUtf8(r.naam)},
                          {QStringLiteral(":adres"), QString::fromUtf8(r.adres)},
                          {QStringLiteral(":gemeente"), QString::fromUtf8(r.gemeente)},
                          {QStringLiteral(":commisie"), r.commisie}}))
                return false;
        // For a non-negative key the expression cycles through 1 to 4. For example, IDklant 6
        // gives 1 + 6 % 4 = 3 and IDklant 8 gives 1. A negative count from execute means failure,
        // not zero rows.
        if (db.execute(QStringLiteral("UPDATE Klanten SET TussenPersoon = 1 + IDklant % 4 WHERE Kontakt = 0")) < 0)
            return false;
        const auto clients = db.rows(QStringLiteral(
            "SELECT IDklant, KlantNummer FROM Klanten WHERE Kontakt = 0 ORDER BY IDklant LIMIT 5"));
        InternetAccounts accounts(db);
        for (const Row& c : clients) {
            const int id = int(c.integer(QStringLiteral("IDklant")));
            // The login is the client number in lower case, cut to the ten characters the login
            // field accepts. A row with an empty number gives a blank login, so save answers Blank
            // and the whole seeding fails. The password of key 3 is "DEMO3".
            const QString login = c.text(QStringLiteral("KlantNummer")).toLower().left(10);
            if (accounts.save(id, login, QStringLiteral("DEMO%1").arg(id)) != AccountSave::Saved) return false;
        }
        return true;
    });
}

}  // namespace avola

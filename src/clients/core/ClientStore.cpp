/*
 * The Klanten register behind clients and contacts. One column list drives the parameters, the
 * insert and the update, so their names always match. save() runs in a transaction. A new row gets
 * the next key, version 0 and, for clients, the smallest free number for its name prefix. An
 * update is written only over the version that was read, and stale() then tells a changed row from
 * a deleted one. Readers return an empty list or nothing when the query fails.
 */
#include "clients/core/ClientStore.h"

#include "clients/core/ClientRules.h"
#include "data/core/Database.h"
#include "data/core/Numbering.h"
#include "data/core/Values.h"

#include <QSet>

namespace avola {

namespace {

// Every column this register writes, in one place so insert and update cannot drift apart.
const char* const kColumns[] = {
    "Kontakt",    "KlantNummer",   "Voornaam",     "Naam",          "Adres",       "Postcode", "Gemeente",
    "Provincie",  "Land",          "Telefoon",     "Prive",         "Fax",         "GSM",      "Email",
    "BankNaam",   "BankAdres",     "Bankrekening", "KredietKaart",  "BetaalKaart", "Taal",     "ReclameBord",
    "StuurKaart", "GeboorteDatum", "Intekening",   "TussenPersoon", "Info",        "Opmerking"};

// The values array must follow kColumns one for one, since the two are paired by position below.
Params paramsOf(const Client& c)
{
    // Yes/no columns are stored as -1 for true and 0 for false.
    auto yes = [](bool b) { return QVariant(b ? -1 : 0); };
    const QVariant values[] = {c.Kontakt,
                               c.KlantNummer,
                               c.Voornaam,
                               c.Naam,
                               c.Adres,
                               c.Postcode,
                               c.Gemeente,
                               c.Provincie,
                               c.Land,
                               c.Telefoon,
                               c.Prive,
                               c.Fax,
                               c.GSM,
                               c.Email,
                               c.BankNaam,
                               c.BankAdres,
                               c.Bankrekening,
                               c.KredietKaart,
                               c.BetaalKaart,
                               c.Taal,
                               yes(c.ReclameBord),
                               yes(c.StuurKaart),
                               c.GeboorteDatum,
                               c.Intekening,
                               c.TussenPersoon,
                               c.Info,
                               c.Opmerking};
    Params p;
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        // Texts are stored as '' rather than NULL, also those a new row leaves unset; dates
        // stay null when there is no date.
        const QVariant& v = values[i];
        const bool text = v.metaType().id() == QMetaType::QString;
        p.push_back({QLatin1Char(':') + QLatin1String(kColumns[i]), text ? QVariant(NullToText(v)) : v});
    }
    // IDklant is added last. The insert uses it as the new key; the update uses it only in its
    // WHERE clause.
    p.push_back({QStringLiteral(":IDklant"), c.IDklant});
    return p;
}

// Builds "INSERT INTO Klanten (IDklant,Kontakt,…) VALUES (:IDklant,:Kontakt,…)". Versie is not
// among the columns written.
QString insertSql()
{
    QStringList cols{QStringLiteral("IDklant")}, marks{QStringLiteral(":IDklant")};
    for (const char* c : kColumns) {
        cols << QLatin1String(c);
        marks << QLatin1Char(':') + QLatin1String(c);
    }
    return QStringLiteral("INSERT INTO Klanten (%1) VALUES (%2)")
        .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString updateSql()
{
    QStringList sets;
    for (const char* c : kColumns) sets << QLatin1String(c) + QStringLiteral(" = :") + QLatin1String(c);
    // A row changed since it was read no longer matches :Versie, so the update writes nothing and
    // save() then asks why.
    return QStringLiteral("UPDATE Klanten SET %1 WHERE IDklant = :IDklant AND Versie = :Versie")
        .arg(sets.join(QLatin1Char(',')));
}

}  // namespace

QString Client::displayName() const
{
    return Naam + QLatin1Char(' ') + Voornaam;
}

QString ClientStore::listQuery()
{
    return QStringLiteral(
        "SELECT IDklant, Naam, Voornaam FROM Klanten WHERE Kontakt = :kontakt ORDER BY Naam, Voornaam");
}

QVector<int> ClientStore::keys(int kontakt)
{
    QVector<int> out;
    auto q = m_db.select(listQuery(), {{QStringLiteral(":kontakt"), kontakt}});
    // A failed query gives the same empty list as a database with no rows.
    if (!q) return out;
    while (q->next()) out.push_back(q->value(0).toInt());
    return out;
}

QVector<ClientName> ClientStore::names(int kontakt)
{
    QVector<ClientName> out;
    auto q = m_db.select(listQuery(), {{QStringLiteral(":kontakt"), kontakt}});
    if (!q) return out;
    while (q->next()) out.push_back({q->value(0).toInt(), q->value(1).toString(), q->value(2).toString()});
    return out;
}

std::optional<Client> ClientStore::load(int idKlant)
{
    // Every column is read, so load() gives back all the fields that paramsOf() writes, plus
    // Versie.
    const auto row =
        m_db.first(QStringLiteral("SELECT * FROM Klanten WHERE IDklant = :id"), {{QStringLiteral(":id"), idKlant}});
    if (!row) return std::nullopt;
    Client c;
    c.IDklant = int(row->integer(QStringLiteral("IDklant")));
    c.Kontakt = int(row->integer(QStringLiteral("Kontakt")));
    QString* texts[] = {&c.KlantNummer,  &c.Voornaam,     &c.Naam,        &c.Adres,    &c.Postcode,
                        &c.Gemeente,     &c.Provincie,    &c.Land,        &c.Telefoon, &c.Prive,
                        &c.Fax,          &c.GSM,          &c.Email,       &c.BankNaam, &c.BankAdres,
                        &c.Bankrekening, &c.KredietKaart, &c.BetaalKaart, &c.Taal};
    const char* names[] = {"KlantNummer",  "Voornaam",     "Naam",        "Adres",    "Postcode",
                           "Gemeente",     "Provincie",    "Land",        "Telefoon", "Prive",
                           "Fax",          "GSM",          "Email",       "BankNaam", "BankAdres",
                           "Bankrekening", "KredietKaart", "BetaalKaart", "Taal"};
    for (size_t i = 0; i < std::size(names); ++i) {
        const QVariant v = row->value(QLatin1String(names[i]));
        *texts[i] = v.isNull() ? QString() : v.toString();
    }
    c.Opmerking = row->value(QStringLiteral("Opmerking")).toString();
    c.ReclameBord = row->yes(QStringLiteral("ReclameBord"));
    c.StuurKaart = row->yes(QStringLiteral("StuurKaart"));
    c.GeboorteDatum = row->value(QStringLiteral("GeboorteDatum"));
    c.Intekening = row->value(QStringLiteral("Intekening"));
    c.TussenPersoon = int(row->integer(QStringLiteral("TussenPersoon")));
    // A NULL Info reads as 0, the first channel.
    c.Info = row->isNull(QStringLiteral("Info")) ? 0 : int(row->integer(QStringLiteral("Info")));
    // The version read here is the one save() will require when the row is updated.
    c.Versie = qint32(row->integer(QStringLiteral("Versie")));
    return c;
}

QString ClientStore::nextClientNumber(const QString& prefix)
{
    // Clients and contacts alike: a contact's old number is never handed out again. Numbers
    // are one key whatever their letter case (a login typed as "bp000000" became a number),
    // so BP000000 is taken while bp000000 exists.
    const QString wanted = KeyText(prefix);
    QSet<QString> taken;
    auto q = m_db.select(
        QStringLiteral("SELECT KlantNummer FROM Klanten WHERE upper(substr(trim(KlantNummer), 1, :n)) = :prefix"),
        {{QStringLiteral(":n"), int(wanted.size())}, {QStringLiteral(":prefix"), wanted}});
    // When the query fails, nothing counts as taken and the counter-0 number is returned.
    if (q)
        while (q->next()) taken.insert(KeyText(q->value(0).toString()));
    // Gaps are reused: with DA000000 and DA000001 taken the loop stops at 2 and returns
    // "DA000002".
    int n = 0;
    while (taken.contains(ClientNumber(wanted, n))) ++n;
    return ClientNumber(wanted, n);
}

bool ClientStore::save(Client& client, bool isNew)
{
    // All changes are made to a copy, so the caller's client gets its new key, number and version
    // only when the transaction commits.
    Client work = client;
    // Reset on every call, so stale() only ever describes the latest save.
    m_stale = StaleRow::No;
    const bool ok = m_db.transaction([&] {
        if (isNew) {
            work.IDklant = NextIDKlant(m_db);
            work.Versie = 0;
            // Only the client database gets a number; a new contact is stored with an empty one.
            if (work.Kontakt == ClientsDatabase)
                work.KlantNummer = nextClientNumber(ClientNumberPrefix(work.Naam, work.Voornaam));
            else
                work.KlantNummer.clear();
            return m_db.exec(insertSql(), paramsOf(work));
        }
        Params params = paramsOf(work);
        params.push_back({QStringLiteral(":Versie"), work.Versie});
        const int written = m_db.execute(updateSql(), params);
        if (written == 0)
            m_stale =
                WhyNotUpdated(m_db, QStringLiteral("Klanten"), QStringLiteral("IDklant"), work.IDklant, work.Versie);
        // Any count other than exactly one, including a failure, makes the transaction fail.
        if (written != 1) return false;
        ++work.Versie;  // the database raised it
        return true;
    });
    if (!ok) {
        m_error = m_db.lastError();
        return false;
    }
    client = work;
    return true;
}

int ClientStore::remove(int idKlant)
{
    return m_db.execute(QStringLiteral("DELETE FROM Klanten WHERE IDklant = :id"), {{QStringLiteral(":id"), idKlant}});
}

bool ClientStore::transferToClients(int idKlant)
{
    // The number is picked and written in one transaction, so no other save can take it in
    // between.
    const bool ok = m_db.transaction([&] {
        const auto c = load(idKlant);
        // A client that cannot be loaded ends the transaction with false, and nothing is changed.
        if (!c) return false;
        const QString number = nextClientNumber(ClientNumberPrefix(c->Naam, c->Voornaam));
        return m_db.execute(QStringLiteral("UPDATE Klanten SET Kontakt = 0, KlantNummer = :nr WHERE IDklant = :id"),
                            {{QStringLiteral(":nr"), number}, {QStringLiteral(":id"), idKlant}}) == 1;
    });
    if (!ok) m_error = m_db.lastError();
    return ok;
}

std::optional<int> ClientStore::firstByNamePrefix(int kontakt, const QString& typed)
{
    QString pattern = typed;
    // '!' is escaped first so the escapes added for '%' and '_' are not doubled. "50%_a!" becomes
    // "50!%!_a!!", and a trailing '%' makes it a prefix match.
    pattern.replace(QLatin1Char('!'), QLatin1String("!!"))
        .replace(QLatin1Char('%'), QLatin1String("!%"))
        .replace(QLatin1Char('_'), QLatin1String("!_"));
    const QVariant id = m_db.scalar(
        QStringLiteral("SELECT IDklant FROM Klanten WHERE Kontakt = :kontakt AND upper(Naam) LIKE upper(:p) ESCAPE '!' "
                       "ORDER BY Naam, Voornaam LIMIT 1"),
        {{QStringLiteral(":kontakt"), kontakt}, {QStringLiteral(":p"), pattern + QLatin1Char('%')}});
    // No matching row leaves the scalar null or invalid, which is reported as no result.
    if (id.isNull() || !id.isValid()) return std::nullopt;
    return id.toInt();
}

QVector<Representative> ClientStore::representatives()
{
    QVector<Representative> out;
    // The representatives come sorted by name, with their IDVT, for the TussenPersoon choice.
    for (const Row& r : m_db.rows(QStringLiteral("SELECT IDVT, Naam FROM Vertegenwoordiger ORDER BY Naam")))
        out.push_back({int(r.integer(QStringLiteral("IDVT"))), r.text(QStringLiteral("Naam"))});
    return out;
}

}  // namespace avola

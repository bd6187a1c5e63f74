/*
 * Builds and runs the read-only queries behind the owners' web page and turns their rows into the
 * plain Web structures. A few local helpers assemble the SQL: named picks a per-language column
 * with a fallback, pigeonSelect and kResultColumns hold the shared select lists, and pigeonOf and
 * resultOf each map one row. OpenReadOnly opens the connection first. After that, FindWebAccount
 * resolves a typed login on the accounts database and LoadWebOwner yields the language that the
 * pigeon queries take. The pigeon and race listings bind the owner's IDklant, except the
 * per-pigeon results and conditions, which are keyed by the pigeon alone.
 */
#include "web/core/WebStore.h"

namespace avola {

namespace {

// Latin-1 conversion for the ASCII literals used as SQL text and column names.
QString S(const char* s)
{
    return QString::fromLatin1(s);
}

// Only the first ten characters are parsed, so a value stored with a time part such as "YYYY-MM-DD
// hh:mm:ss" still gives its date. Text that does not parse gives an invalid QDate.
QDate isoDate(const Row& r, const QString& column)
{
    return QDate::fromString(r.text(column).left(10), Qt::ISODate);
}

// The reference tables carry their names per language; the suffix comes from this fixed list,
// never from a request. A blank translation falls back to the centre's own name.
QString named(const char* table, const char* column, int taal)
{
    // The index is clamped, so taal 2 gives "FR" while -1 or 7 fall back to "EN". For example,
    // named("Kleur", "Kleur", 1) yields COALESCE(NULLIF(Kleur.KleurNL, ''), Kleur.Kleur): an empty
    // or NULL translation moves on to the base column.
    static const char* suffix[] = {"EN", "NL", "FR", "D"};
    const QString t = S(table), c = S(column);
    const QString local = t + QLatin1Char('.') + c + S(suffix[taal >= 0 && taal <= 3 ? taal : 0]);
    return S("COALESCE(NULLIF(") + local + S(", ''), ") + t + QLatin1Char('.') + c + QLatin1Char(')');
}

QString pigeonSelect(int taal)
{
    // The text ends inside the WHERE clause with :owner unbound, so callers append either an ORDER
    // BY or a further AND condition and bind the owner themselves. Foto joins on the full badge,
    // and only for pigeons with a non-empty RingCode, so a pigeon without a ring code gets empty
    // photo columns.
    return S("SELECT Duiven.IDDuif, Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Duiven.Naam, "
             "Duiven.Geboortedatum, ") +
           named("Geslacht", "Geslacht", taal) + S(" AS Sex, ") + named("Kleur", "Kleur", taal) + S(" AS Colour, ") +
           named("Status", "Status", taal) +
           S(" AS State, Hok.HokNummer, Hok.Afdeling, Hok.Verdieping, Foto.IDFoto, Foto.FotoFile "
             "FROM ((((Duiven LEFT JOIN Geslacht ON Duiven.IDGeslacht = Geslacht.IDGeslacht) "
             "LEFT JOIN Kleur ON Duiven.IDKleur = Kleur.IDkleur) "
             "LEFT JOIN Status ON Duiven.IDStatus = Status.IDStatus) "
             "LEFT JOIN Hok ON Duiven.IDHok = Hok.IDHok) "
             "LEFT JOIN Foto ON Foto.Landcode = Duiven.LandCode AND Foto.Jaar = Duiven.Jaar "
             "AND Foto.RingCode = Duiven.RingCode AND Duiven.RingCode <> '' "
             "WHERE Duiven.IDEigenaar = :owner AND Duiven.EnkelSpeler = 0");
}

WebPigeon pigeonOf(const Row& r)
{
    WebPigeon p;
    p.IDDuif = qint32(r.integer(S("IDDuif")));
    // The badge is LandCode and Jaar run together, a dash, then RingCode: "BE", "2021" and
    // "1234567" give "BE2021-1234567".
    p.badge = r.text(S("LandCode")) + r.text(S("Jaar")) + QLatin1Char('-') + r.text(S("RingCode"));
    p.name = r.text(S("Naam"));
    p.sex = r.text(S("Sex"));
    p.colour = r.text(S("Colour"));
    p.status = r.text(S("State"));
    QStringList housing;
    // Blank parts are skipped so no stray separators appear: HokNummer "3", a blank Afdeling and
    // Verdieping "1" give "3 / 1".
    for (const char* c : {"HokNummer", "Afdeling", "Verdieping"})
        if (!r.text(S(c)).trimmed().isEmpty()) housing << r.text(S(c)).trimmed();
    p.housing = housing.join(QStringLiteral(" / "));
    p.born = isoDate(r, S("Geboortedatum"));
    p.IDFoto = qint32(r.integer(S("IDFoto")));
    p.fotoFile = r.text(S("FotoFile"));
    return p;
}

WebResult resultOf(const Row& r)
{
    WebResult w;
    w.IDWedstrijd = qint32(r.integer(S("IDWedstrijd")));
    w.IDDuif = qint32(r.integer(S("IDDuif")));
    w.date = isoDate(r, S("Datum"));
    w.race = r.text(S("Losplaats"));
    w.badge = r.text(S("LandCode")) + r.text(S("Jaar")) + QLatin1Char('-') + r.text(S("RingCode"));
    w.pigeonName = r.text(S("Naam"));
    const qint64 place = r.integer(S("Plaats"));
    // Only positive places other than 999999 are kept. Everything else becomes 0, which the header
    // defines as not ranked.
    w.place = place > 0 && place != 999999 ? int(place) : 0;
    const qint64 centre = r.integer(S("AvolaPlaats"), 999999);
    // The centre place gets the same filter as the place.
    w.centrePlace = centre > 0 && centre != 999999 ? int(centre) : 0;
    w.speed = r.number(S("Snelheid"));
    w.points = r.integer(S("AvolaPunten"));
    return w;
}

// The shared head of the result queries ends in a space and has no WHERE, so callers append their
// own WHERE and ORDER BY. The inner joins drop entries whose race or pigeon row is missing, while
// the release location is a left join and may come back empty.
const char* kResultColumns =
    "SELECT WedstrijdDetail.IDWedstrijd, WedstrijdDetail.IDDuif, Wedstrijd.Datum, Losplaats.Losplaats, "
    "Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Duiven.Naam, WedstrijdDetail.Plaats, WedstrijdDetail.AvolaPlaats, "
    "WedstrijdDetail.Snelheid, WedstrijdDetail.AvolaPunten "
    "FROM ((WedstrijdDetail INNER JOIN Wedstrijd ON WedstrijdDetail.IDWedstrijd = Wedstrijd.IDWedstrijd) "
    "INNER JOIN Duiven ON WedstrijdDetail.IDDuif = Duiven.IDDuif) "
    "LEFT JOIN Losplaats ON Wedstrijd.IDLocation = Losplaats.IDLosplaats ";

}  // namespace

bool OpenReadOnly(Database& db, const QString& path, QString* error)
{
    // The connection is opened again in read-only mode before the file is accepted, so
    // nothing the general open does afterwards can write to it.
    // On a server the session itself refuses writes, and keeps refusing them when the
    // connection is made again after a loss, as the option goes with every connection.
    const bool opened = db.open(path, OpenMode::MustExist, [](Database& d) {
        QSqlDatabase handle = d.handle();
        handle.close();
        if (d.isPostgres()) {
            const QString given = handle.connectOptions();
            // Options that are already set are kept and the read-only option is appended after a
            // ';'. For example, "connect_timeout=5" becomes "connect_timeout=5;options=...", and
            // an empty string gets no leading ';'.
            handle.setConnectOptions(given + (given.isEmpty() ? QString() : QStringLiteral(";")) +
                                     QStringLiteral("options=-cdefault_transaction_read_only=on"));
            if (!handle.open()) return handle.lastError().text();
            return QString();
        }
        // For SQLite the read-only flag replaces any earlier options, and query_only additionally
        // makes this connection reject writing statements.
        handle.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!handle.open()) return handle.lastError().text();
        if (!d.exec(QStringLiteral("PRAGMA query_only = ON"))) return d.lastError();
        return QString();
    });
    // The error pointer may be null, in which case only the return value reports the failure.
    if (!opened && error) *error = db.lastError();
    return opened;
}

std::optional<WebAccount> FindWebAccount(Database& accounts, const QString& typedLogin)
{
    const QString login = typedLogin.trimmed();
    // A login that is blank after trimming, or longer than ten characters, is rejected before any
    // query runs.
    if (login.isEmpty() || login.size() > 10) return std::nullopt;
    // UPPER on both sides finds every case variant. The loop then prefers the exact stored
    // spelling, keeping the last exact match, which is the highest IDklant under this ORDER BY.
    // Example: a typed "ab12" with only "AB12" stored returns that account, but with both "AB12"
    // and "Ab12" stored and neither exact, it returns nothing.
    const QVector<Row> rows =
        accounts.rows(S("SELECT IDklant, Login, Password FROM Login WHERE UPPER(Login) = :login ORDER BY IDklant"),
                      {{S(":login"), login.toUpper()}});
    const Row* chosen = nullptr;
    for (const Row& r : rows)
        if (r.text(S("Login")) == login) chosen = &r;
    if (!chosen && rows.size() == 1) chosen = &rows.front();
    if (!chosen) return std::nullopt;
    return WebAccount{qint32(chosen->integer(S("IDklant"))), chosen->text(S("Login")), chosen->text(S("Password"))};
}

std::optional<WebOwner> LoadWebOwner(Database& db, qint32 idKlant)
{
    // Only customers with Kontakt = 0 count as owners; any other row gives nullopt.
    const auto r = db.first(S("SELECT IDklant, Naam, Voornaam, Taal FROM Klanten WHERE IDklant = :id AND Kontakt = 0"),
                            {{S(":id"), idKlant}});
    if (!r) return std::nullopt;
    WebOwner o;
    o.IDklant = idKlant;
    // The outer trim removes the joining space when either part is blank, so a blank Voornaam
    // leaves just Naam.
    o.name = (r->text(S("Voornaam")).trimmed() + QLatin1Char(' ') + r->text(S("Naam")).trimmed()).trimmed();
    // Taal is stored as text, and non-numeric text converts to 0. Values outside 0 to 3 are reset
    // to 0, matching the clamp in named.
    const int taal = r->text(S("Taal")).trimmed().toInt();
    o.taal = taal >= 0 && taal <= 3 ? taal : 0;
    return o;
}

QVector<WebPigeon> OwnerWebPigeons(Database& db, qint32 idKlant, int taal)
{
    QVector<WebPigeon> list;
    // Ordering by the badge parts and then IDDuif gives a stable order even among equal badges.
    for (const Row& r : db.rows(pigeonSelect(taal) + S(" ORDER BY Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, "
                                                       "Duiven.IDDuif"),
                                {{S(":owner"), idKlant}}))
        list.push_back(pigeonOf(r));
    return list;
}

std::optional<WebPigeon> OwnerWebPigeon(Database& db, qint32 idKlant, qint32 idDuif, int taal)
{
    // Both the owner and the pigeon are bound, so an IDDuif belonging to another owner yields
    // nullopt.
    const auto r = db.first(pigeonSelect(taal) + S(" AND Duiven.IDDuif = :pigeon"),
                            {{S(":owner"), idKlant}, {S(":pigeon"), idDuif}});
    if (!r) return std::nullopt;
    return pigeonOf(*r);
}

QVector<WebResult> PigeonWebResults(Database& db, qint32 idDuif)
{
    QVector<WebResult> list;
    // Only the pigeon is bound here, so the caller decides whether the owner may see it. Ties on
    // the date are broken by the race id, descending.
    for (const Row& r :
         db.rows(S(kResultColumns) + S("WHERE WedstrijdDetail.IDDuif = :pigeon "
                                       "ORDER BY Wedstrijd.Datum DESC, WedstrijdDetail.IDWedstrijd DESC"),
                 {{S(":pigeon"), idDuif}}))
        list.push_back(resultOf(r));
    return list;
}

QVector<WebCondition> PigeonWebConditions(Database& db, qint32 idDuif)
{
    QVector<WebCondition> list;
    // Newest first, with checks made on the same date ordered by IDToestand, descending.
    for (const Row& r : db.rows(S("SELECT Datum, Keel, Mest, Neus, Ogen, Pluimage, Totaal FROM Toestand "
                                  "WHERE IDDuif = :pigeon ORDER BY Datum DESC, IDToestand DESC"),
                                {{S(":pigeon"), idDuif}})) {
        WebCondition c;
        c.date = isoDate(r, S("Datum"));
        c.throat = r.number(S("Keel"));
        c.droppings = r.number(S("Mest"));
        c.nose = r.number(S("Neus"));
        c.eyes = r.number(S("Ogen"));
        c.plumage = r.number(S("Pluimage"));
        c.total = r.number(S("Totaal"));
        list.push_back(c);
    }
    return list;
}

QVector<WebRace> RecentWebRaces(Database& db, qint32 idKlant, int count)
{
    QVector<WebRace> races;
    // Trainings are excluded and :count limits the number of races. Each race then costs one more
    // query for the owner's entries, so count races take count + 1 queries.
    const QVector<Row> rows = db.rows(
        S("SELECT Wedstrijd.IDWedstrijd, Wedstrijd.Datum, Wedstrijd.Deelnemers, Losplaats.Losplaats "
          "FROM Wedstrijd LEFT JOIN Losplaats ON Wedstrijd.IDLocation = Losplaats.IDLosplaats "
          "WHERE Wedstrijd.Training = 0 ORDER BY Wedstrijd.Datum DESC, Wedstrijd.IDWedstrijd DESC LIMIT :count"),
        {{S(":count"), count}});
    for (const Row& r : rows) {
        WebRace race;
        race.IDWedstrijd = qint32(r.integer(S("IDWedstrijd")));
        race.date = isoDate(r, S("Datum"));
        race.location = r.text(S("Losplaats"));
        race.participants = int(r.integer(S("Deelnemers")));
        // Entries with a positive Plaats come first in place order, then the unplaced ones by
        // Ringcompleet. The owner filter uses the pigeon's current IDEigenaar. A race with none of
        // the owner's pigeons is still listed, with empty results.
        for (const Row& e :
             db.rows(S(kResultColumns) + S("WHERE WedstrijdDetail.IDWedstrijd = :race AND Duiven.IDEigenaar = :owner "
                                           "ORDER BY CASE WHEN WedstrijdDetail.Plaats > 0 THEN 0 ELSE 1 END, "
                                           "WedstrijdDetail.Plaats, Duiven.Ringcompleet"),
                     {{S(":race"), race.IDWedstrijd}, {S(":owner"), idKlant}}))
            race.results.push_back(resultOf(e));
        races.push_back(race);
    }
    return races;
}

}  // namespace avola

/*
 * Writes a reproducible demo centre into an empty database through seven prepared INSERT
 * statements. FillDemoCentre checks the size and that Duiven and Klanten are empty. Then, inside
 * one transaction, it builds a Generator, writes the release sites once and calls unit() once per
 * unit of size. Each unit writes clients, contacts, housings, owned pigeons with owner history,
 * sale offers and condition checks, then a race-only series. All random choices come from one
 * seeded generator, so the call order decides what is written; SettleDemoLastChanges later raises
 * last-change dates to each pigeon's latest event.
 */
#include "data/core/DemoCentre.h"

#include "data/core/Database.h"
#include "data/core/DemoNames.h"
#include "data/core/Numbering.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtMath>

#include <initializer_list>
#include <utility>

namespace avola {

using namespace demo;

namespace {

// Turns a UTF-8 table text into a QString; the demo tables hold accented letters such as ü and é.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}
// Dates go to the database as ISO text, yyyy-MM-dd, which orders the same as text and as dates.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// One prepared statement run for many rows: the demo writes hundreds of thousands of them.
class Inserter {
public:
    // The statement is prepared once. A failed prepare is stored as the error, and every later
    // run() then returns false without executing.
    Inserter(Database& db, const QString& sql) : m_query(db.handle())
    {
        if (!m_query.prepare(sql)) m_error = m_query.lastError().text();
    }
    bool run(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        if (!m_error.isEmpty()) return false;
        // Placeholders are bound by name; each call here passes every placeholder of its
        // statement.
        for (const auto& [name, value] : values) m_query.bindValue(QLatin1String(name), value);
        if (m_query.exec()) return true;
        // The first failing exec sets the error for good, so error() names the first failure and
        // later runs do nothing.
        m_error = m_query.lastError().text();
        return false;
    }
    QString error() const { return m_error; }

private:
    QSqlQuery m_query;
    QString m_error;
};

// A possible owner. id links Eigenaar and Duiven rows to Klanten, country steers the pigeon's
// badge country, and since is the earliest date any ownership of this client may start.
struct Client {
    int id;
    Country country;
    QDate since;  // subscribed: the client owns no pigeon before
};

// Distance over the earth's surface, in kilometres.
double kilometres(double lon1, double lat1, double lon2, double lat2)
{
    // Haversine formula on a sphere of mean radius 6371.0088 km, with arguments in decimal
    // degrees, longitude first. From the demo loft at 4.24, 50.73 to a site at 3.00, 49.58 it
    // gives about 155 km, which is class 1.
    const double p1 = qDegreesToRadians(lat1), p2 = qDegreesToRadians(lat2);
    const double dp = p2 - p1, dl = qDegreesToRadians(lon2 - lon1);
    const double a = qSin(dp / 2) * qSin(dp / 2) + qCos(p1) * qCos(p2) * qSin(dl / 2) * qSin(dl / 2);
    return 2 * 6371.0088 * qAtan2(qSqrt(a), qSqrt(1 - a));
}

// Distance classes 1 speed, 2 middle distance, 3 long distance, 4 marathon.
int distanceClass(double km)
{
    // Upper bounds are exclusive: 299.9 km is class 1, 300 km is class 2, and 750 km or more is
    // class 4.
    return km < 300 ? 1 : km < 500 ? 2 : km < 750 ? 3 : 4;
}

// A housing number block per unit of size: A, B, ... Z, AA, AB ...
QString block(int unit)
{
    QString s;
    // Bijective base 26 on unit+1. Unit 0 gives A and 25 gives Z. Unit 26 gives n 27, whose
    // remainder 0 is A; then n 1 is A again, so AA. Unit 27 gives AB.
    for (int n = unit + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

QString asciiLower(const QString& s)
{
    QString out;
    // Decomposition splits é into e plus a combining mark, and only ASCII letters survive. So
    // Jürgen becomes jurgen and DE SMET becomes desmet; spaces, hyphens and marks drop out.
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.isLetter() && c.unicode() < 128) out.append(c.toLower());
    return out;
}

class Generator {
public:
    // The inserters are prepared in member declaration order, before the body runs. A prepare
    // error shows only through error() once the first run() on that statement fails.
    Generator(Database& db, int taal)
        : m_taal(taal),
          m_today(QDate::currentDate()),
          m_client(db,
                   QStringLiteral(
                       "INSERT INTO Klanten (IDklant, Kontakt, KlantNummer, Naam, Voornaam, Adres, Postcode, Gemeente, "
                       "Provincie, Land, Telefoon, Prive, Fax, GSM, Email, BankNaam, BankAdres, Bankrekening, Taal, "
                       "ReclameBord, StuurKaart, GeboorteDatum, Intekening, Info, Opmerking) VALUES (:id, :kontakt, "
                       ":nummer, :naam, :voornaam, :adres, :postcode, :gemeente, :provincie, :land, :telefoon, :prive, "
                       ":fax, :gsm, :email, :bank, :bankadres, :rekening, :taal, :bord, :kaart, :geboren, :intekening, "
                       ":info, :opmerking)")),
          m_hok(db, QStringLiteral("INSERT INTO Hok (IDHok, HokNummer, Afdeling, Verdieping) VALUES (:id, :nummer, "
                                   ":afdeling, :verdieping)")),
          m_duif(db,
                 QStringLiteral(
                     "INSERT INTO Duiven (IDDuif, LandCode, Jaar, RingCode, Ringcompleet, Naam, Geboortedatum, "
                     "IDGeslacht, IDKleur, IDStatus, IDHok, IDEigenaar, Sinds, ELCode, EnkelSpeler, ReserveDuif, "
                     "InzetWedstrijd, Prijs, Opmerking, LaatsteWijziging) VALUES (:id, :land, :jaar, :ring, :compleet, "
                     ":naam, :geboren, :geslacht, :kleur, :status, :hok, :eigenaar, :sinds, :el, :enkel, :reserve, "
                     ":inzet, :prijs, :opmerking, :gewijzigd)")),
          m_eigenaar(db, QStringLiteral("INSERT INTO Eigenaar (IDEigenaar, IDDuif, IDKlant, Datum, Verkoop) VALUES "
                                        "(:id, :duif, :klant, :datum, :verkoop)")),
          m_toestand(db, QStringLiteral("INSERT INTO Toestand (IDToestand, IDDuif, Datum, Keel, Mest, Neus, Ogen, "
                                        "Pluimage, Totaal) VALUES (:id, :duif, :datum, :keel, :mest, :neus, :ogen, "
                                        ":pluimage, :totaal)")),
          m_verkoop(db, QStringLiteral("INSERT INTO Verkoop (IDDuif, Price, Date, Actived) VALUES (:duif, :prijs, "
                                       ":datum, -1)")),
          m_losplaats(db, QStringLiteral("INSERT INTO Losplaats (IDLosplaats, Losplaats, Omschrijving, Land, X, Y, "
                                         "Codering) VALUES (:id, :naam, :omschrijving, :land, :x, :y, :codering)"))
    {
        // Keys follow on whatever the tables hold: taken here, inside the filling transaction.
        m_nextKlant = NextIDKlant(db);
        m_nextHok = NextIDHok(db);
        m_nextDuif = NextIDDuif(db);
        m_nextEigenaar = NextIDEigenaar(db);
        m_nextToestand = NextIDToestand(db);
        m_nextLosplaats = NextIDLosplaats(db);
        // Towns are bucketed by int(Country), so every Country must convert below 4 and own at
        // least one town, or person() would draw from an empty bucket.
        for (const Town& t : Towns()) m_towns[int(t.country)].push_back(&t);
    }

    // Order matters here. Pigeons need this unit's clients and housings, raceSeries needs the last
    // housing, and every random draw is taken in this sequence, so reordering these loops changes
    // the whole generated centre. Contacts are not passed on, so they never own a pigeon.
    bool unit(int u)
    {
        QVector<Client> clients;
        for (int i = 0; i < DemoUnit::Clients; ++i)
            if (!person(false, &clients)) return false;
        for (int i = 0; i < DemoUnit::Contacts; ++i)
            if (!person(true, nullptr)) return false;
        QVector<int> housings;
        for (int i = 0; i < DemoUnit::Housings; ++i) {
            // Only the last housing of the unit is the race loft and takes the last department.
            // With seven departments the other housings cycle through i % 6, so i 6 wraps back to
            // the first department.
            const bool raceLoft = i == DemoUnit::Housings - 1;
            const Words& dept = Departments()[raceLoft ? Departments().size - 1 : size_t(i) % (Departments().size - 1)];
            const int id = m_nextHok++;
            // Housing numbers join the unit's block and a two-digit index: unit 0, i 0 gives A01,
            // and unit 26, i 19 gives AA20. The floor is i / 7, so 0 for the first seven housings.
            if (!m_hok.run({{":id", id},
                            {":nummer", block(u) + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                            {":afdeling", U(InLanguage(dept, m_taal))},
                            {":verdieping", QString::number(i / 7)}}))
                return false;
            housings << id;
            ++m_summary.housings;
        }
        for (int i = 0; i < DemoUnit::Pigeons; ++i)
            if (!pigeon(clients, housings)) return false;
        // The race loft is housings.last(), which pigeon() never picks for an owned pigeon.
        return raceSeries(u, housings.last());
    }

    bool releaseSites()
    {
        for (size_t i = 0; i < ReleaseSites().size; ++i) {
            const ReleaseSite& s = ReleaseSites()[i];
            // The distance from the fixed demo loft decides the site's class; the sites are
            // written once for the whole centre, not per unit.
            const double km = kilometres(DemoLoftLongitude, DemoLoftLatitude, s.longitude, s.latitude);
            if (!m_losplaats.run({{":id", m_nextLosplaats++},
                                  {":naam", U(s.name)},
                                  {":omschrijving", U(InLanguage(SiteDescriptions()[size_t(s.description)], m_taal))},
                                  {":land", U(InLanguage(Countries()[size_t(s.country)], m_taal))},
                                  {":x", s.longitude},
                                  {":y", s.latitude},
                                  {":codering", distanceClass(km)}}))
                return false;
            ++m_summary.locations;
        }
        return true;
    }

    QString error() const
    {
        // Returns the first non-empty error in this fixed order, or an empty string while every
        // statement has succeeded.
        for (const Inserter* i : {&m_client, &m_hok, &m_duif, &m_eigenaar, &m_toestand, &m_verkoop, &m_losplaats})
            if (!i->error().isEmpty()) return i->error();
        return QString();
    }
    const DemoSummary& summary() const { return m_summary; }

private:
    // Both ends are inclusive: between(1, 3) yields 1, 2 or 3.
    int between(int lo, int hi) { return lo + int(m_rng.bounded(hi - lo + 1)); }
    // True for percent of the 100 equally likely draws, so chance(0) is never true and chance(100)
    // always is.
    bool chance(int percent) { return int(m_rng.bounded(100)) < percent; }
    template <typename T>
    const T& pick(const List<T>& l)
    {
        // The list must not be empty, as the index is drawn below its size.
        return l[m_rng.bounded(quint32(l.size))];
    }
    // A key from a weighted table {value, weight}.
    int weighted(std::initializer_list<std::pair<int, int>> table)
    {
        // Picks by cumulative weight. For {1,70},{6,10},… a draw of 75 passes value 1 (75-70
        // leaves 5) and returns 6, because 5 < 10.
        int total = 0;
        for (const auto& [value, weight] : table) total += weight;
        int r = int(m_rng.bounded(total));
        for (const auto& [value, weight] : table) {
            if (r < weight) return value;
            r -= weight;
        }
        return table.begin()->first;
    }
    QString digits(int count)
    {
        QString s;
        // Each character is an independent decimal digit, with leading zeros allowed.
        for (int i = 0; i < count; ++i) s.append(QChar(u'0' + m_rng.bounded(10)));
        return s;
    }
    // A date lo to hi days before today, both ends included.
    QDate daysAgo(int lo, int hi) { return m_today.addDays(-between(lo, hi)); }

    Country country()
    {
        // Shares out of 100: 55 Flanders, 20 Wallonia, 5 East Belgium and 20 Netherlands.
        const int r = int(m_rng.bounded(100));
        return r < 55   ? Country::Flanders
               : r < 75 ? Country::Wallonia
               : r < 80 ? Country::EastBelgium
                        : Country::Netherlands;
    }

    QString phone(const Town& t)
    {
        const QString zone = QLatin1String(t.phoneZone);
        // Dutch numbers have ten digits including the zone: 0118 takes six more digits and 040
        // takes seven.
        if (t.country == Country::Netherlands) return zone + QLatin1Char('-') + digits(10 - int(zone.size()));
        const QString rest = digits(9 - int(zone.size()));  // Belgian numbers have nine digits, zone included
        // The rest is split so the last two groups have two digits each: zone 09 gives 09/123 45
        // 67, and zone 016 gives 016/12 34 56.
        return zone + QLatin1Char('/') + rest.left(rest.size() - 4) + QLatin1Char(' ') + rest.mid(rest.size() - 4, 2) +
               QLatin1Char(' ') + rest.right(2);
    }
    QString mobile(Country c)
    {
        if (c == Country::Netherlands) return QStringLiteral("06-") + digits(8);
        // The first arg fills %1 with 6 to 9, then the four-argument arg fills %2 to %5, giving
        // for example 0475/12 34 56.
        return QStringLiteral("04%1%2/%3 %4 %5").arg(between(6, 9)).arg(digits(1), digits(2), digits(2), digits(2));
    }
    QString account(Country c, int bank)
    {
        if (c == Country::Netherlands) {
            // Indexed with bank % 4, in step with the four Dutch entries of Banks(), so the code
            // matches the bank name written for the same person.
            static const char* codes[] = {"RABO", "INGB", "ABNA", "SNSB"};
            return QStringLiteral("NL%1 %2 0%3 %4 %5")
                .arg(digits(2), QLatin1String(codes[bank % 4]), digits(3), digits(4), digits(2));
        }
        // The Belgian form is BE followed by two digits, then three groups of four random digits.
        return QStringLiteral("BE%1 %2 %3 %4").arg(digits(2), digits(4), digits(4), digits(4));
    }
    // The client number as the register gives it: initials and the first free six-digit counter.
    QString clientNumber(const QString& naam, const QString& voornaam)
    {
        const QString n = naam.trimmed(), v = voornaam.trimmed();
        // With a first name, the prefix is one initial from each name: PEETERS, Jan gives PJ.
        // Without a first name it is the first two letters of the surname.
        const QString prefix = v.isEmpty() ? n.left(2) : n.left(1) + v.left(1);
        // Each prefix has its own counter starting at 0, so the first PJ client gets PJ000000 and
        // the next gets PJ000001.
        return prefix + QStringLiteral("%1").arg(m_prefixes[prefix]++, 6, 10, QLatin1Char('0'));
    }

    bool person(bool contact, QVector<Client>* clients)
    {
        const Country c = country();
        // The town comes from the bucket of the drawn country, so the address, phone zone and name
        // tables all agree.
        const Town& town = *m_towns[int(c)][m_rng.bounded(quint32(m_towns[int(c)].size()))];
        const QString naam = U(pick(Surnames(c))), voornaam = U(pick(FirstNames(c)));
        QString postcode = QLatin1String(town.postcode);
        if (c == Country::Netherlands)
            postcode += QLatin1Char(' ') + QChar(u'A' + m_rng.bounded(26)) + QChar(u'A' + m_rng.bounded(26));
        // Contacts never get bank details; about 80 in 100 clients do.
        const bool hasBank = !contact && chance(80);
        const int bank = int(m_rng.bounded(quint32(Banks(c).size)));
        const int id = m_nextKlant++;
        const QString empty = QLatin1String("");
        // Most clients came years before any pigeon now in the centre was born; a few are new.
        const QDate born(between(1940, 1995), between(1, 12), between(1, 28));
        // About 85 in 100 persons subscribed 8 to 20 years ago, the others 30 days to 3 years ago.
        // A draw earlier than the 18th birthday is replaced by that birthday.
        const QDate since = qMax(chance(85) ? daysAgo(8 * 365, 20 * 365) : daysAgo(30, 3 * 365), born.addYears(18));
        if (!m_client.run({{":id", id},
                           {":kontakt", contact ? 1 : 0},
                           {":nummer", contact ? empty : clientNumber(naam, voornaam)},
                           {":naam", naam},
                           {":voornaam", voornaam},
                           {":adres", U(pick(Streets(c))) + QLatin1Char(' ') + QString::number(between(1, 180))},
                           {":postcode", postcode},
                           {":gemeente", U(town.name)},
                           {":provincie", U(town.province)},
                           {":land", U(CountryName(c))},
                           {":telefoon", chance(40) ? phone(town) : empty},
                           {":prive", chance(80) ? phone(town) : empty},
                           {":fax", chance(10) ? phone(town) : empty},
                           {":gsm", chance(70) ? mobile(c) : empty},
                           {":email", chance(70) ? asciiLower(voornaam) + QLatin1Char('.') + asciiLower(naam) +
                                                       QStringLiteral("@example.com")
                                                 : empty},
                           {":bank", hasBank ? U(Banks(c)[size_t(bank)]) : empty},
                           {":bankadres", hasBank ? U(town.name) : empty},
                           {":rekening", hasBank ? account(c, bank) : empty},
                           {":taal", U(LanguageLetter(c))},
                           {":bord", chance(15) ? -1 : 0},
                           {":kaart", chance(60) ? -1 : 0},
                           {":geboren", iso(born)},
                           {":intekening", iso(since)},
                           {":info", between(0, 3)},
                           {":opmerking", chance(15) ? U(InLanguage(pick(ClientRemarks()), m_taal)) : empty}}))
            return false;
        if (contact)
            ++m_summary.contacts;
        else
            ++m_summary.clients;
        // Only clients are collected; contacts pass null here and are never chosen as owners.
        if (clients) clients->push_back({id, c, since});
        return true;
    }

    // A badge number nobody else has: per country and year, rising with small random steps.
    QString ringCode(const QString& land, const QString& jaar)
    {
        // The counters are kept per land plus two-digit year, so BE and NL of the same year count
        // separately.
        const int n = m_badges[land + jaar]++;
        const int base = land == QLatin1String("NL") ? 1000000 : 6000000;
        // Each counter value owns a slot of three numbers, with a random offset inside it. For BE,
        // n 0 gives 6000000 to 6000002 and n 1 gives 6000003 to 6000005, so numbers in one series
        // never repeat.
        return QString::number(base + n * 3 + between(0, 2));
    }

    bool pigeon(const QVector<Client>& clients, const QVector<int>& housings)
    {
        const Client& owner = clients[int(m_rng.bounded(quint32(clients.size())))];
        // Comparing two bools with != acts as exclusive or: about 10 in 100 pigeons get the badge
        // country opposite to the owner's.
        const bool dutch = (owner.country == Country::Netherlands) != chance(10);
        const QString land = dutch ? QStringLiteral("NL") : QStringLiteral("BE");
        // About 35 in 100 pigeons are from this year; the rest are one to six years older.
        const int year = m_today.year() - (chance(35) ? 0 : between(1, 6));
        const QString jaar = QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
        const QString ring = ringCode(land, jaar);
        // Birth falls in the first 151 days of the year, but never after today for this year's
        // birds.
        const QDate born = qMin(QDate(year, 1, 1).addDays(between(0, 150)), m_today);
        // The weights sum to 100, so each weight is a percentage.
        const int status = weighted({{1, 70}, {6, 10}, {2, 7}, {3, 5}, {4, 3}, {5, 5}});
        // Only status 6 pigeons are offered, about 40 in 100 of them. The price is a multiple of
        // 50 from 100 to 2500.
        const bool forSale = status == 6 && chance(40);
        const double price = forSale ? between(2, 50) * 50.0 : 0.0;
        int bets = 0;
        // Only status 1 pigeons get bet bits. Each bit has its own chance, so bets ranges from 0
        // to 135.
        if (status == 1)
            for (const auto& [bit, percent] : {std::pair{1, 50}, {2, 40}, {4, 30}, {128, 20}})
                if (chance(percent)) bets |= bit;

        // Every date follows from the one before: born, then the owners (each a client by then,
        // oldest first, the last one owning the pigeon today), the condition checks while it is
        // in the centre, the offer for sale, and the last change after all of them.
        QVector<std::pair<int, QDate>> owners;
        // The first owner takes the pigeon 20 to 90 days after birth, and never later than today.
        QDate from = qMin(born.addDays(between(20, 90)), m_today);
        // k is the total number of owners, 1 to 3. The loop adds the k-1 earlier owners, each
        // holding the pigeon 60 to 500 days.
        for (int k = weighted({{1, 70}, {2, 22}, {3, 8}}); k > 1; --k) {
            const QDate next = from.addDays(between(60, 500));
            // A hand-over after today would push the chain past the present, so the chain stops
            // there instead.
            if (next > m_today) break;
            const Client* previous = nullptr;
            // Up to 20 random clients are tried. A candidate must be neither the final owner nor
            // the owner just before, and must have subscribed by the start date. If none is found,
            // the chain simply ends.
            for (int tries = 0; tries < 20 && !previous; ++tries) {
                const Client& c = clients[int(m_rng.bounded(quint32(clients.size())))];
                if (c.id != owner.id && (owners.isEmpty() || c.id != owners.last().first) && c.since <= from)
                    previous = &c;
            }
            if (!previous) break;
            owners.push_back({previous->id, from});
            from = next;
        }
        // The final owner starts where the chain ended, or at his own subscription if that is
        // later, capped at today. This keeps the dates ascending along the owners.
        owners.push_back({owner.id, qMin(qMax(from, owner.since), m_today)});
        const QDate arrived = owners.first().second;
        const QDate since = owners.last().second;

        QVector<QDate> checks;
        // Only statuses 1, 5 and 6 get condition checks.
        if (status == 1 || status == 5 || status == 6) {
            // In the centre within the last year, a month after it came at the earliest.
            const QDate first = qMax(arrived.addDays(30), m_today.addDays(-365));
            // If the pigeon arrived within the last 30 days, first lies after today and no check
            // is drawn. Otherwise 0 to 3 dates fall uniformly between first and today, and they
            // are sorted so that checks.last() is the latest.
            if (first <= m_today)
                for (int k = between(0, 3); k > 0; --k) checks << first.addDays(between(0, int(first.daysTo(m_today))));
            std::sort(checks.begin(), checks.end());
        }
        // An offer lies in the last 60 days but not before the current ownership; since both
        // bounds are at most today, so is the offer.
        const QDate offered = forSale ? qMax(daysAgo(0, 60), since) : QDate();
        QDate latest = qMax(born, since);
        if (!checks.isEmpty()) latest = qMax(latest, checks.last());
        if (offered.isValid()) latest = qMax(latest, offered);
        // The last change is a random day between the latest event and today. Every input is at
        // most today, so daysTo is never negative.
        const QDate changed = latest.addDays(between(0, int(latest.daysTo(m_today))));

        const int id = m_nextDuif++;
        const QString empty = QLatin1String("");
        // Eight hex digits, distinct for distinct pigeons (an odd multiplier is a bijection).
        const QString el =
            chance(60) ? QString::number(0x10000000u + ((quint32(id) * 2654435761u) & 0x0FFFFFFFu), 16).toUpper()
                       : empty;
        if (!m_duif.run(
                {{":id", id},
                 {":land", land},
                 {":jaar", jaar},
                 {":ring", ring},
                 {":compleet", land + jaar + QLatin1Char('-') + ring},
                 {":naam", chance(25) ? U(pick(PigeonNames())) : empty},
                 {":geboren", iso(born)},
                 {":geslacht", between(1, 2)},
                 {":kleur",
                  weighted(
                      {{1, 20}, {2, 30}, {3, 15}, {4, 8}, {5, 3}, {6, 5}, {7, 6}, {8, 5}, {9, 4}, {10, 3}, {11, 1}})},
                 {":status", status},
                 {":hok", housings[int(m_rng.bounded(quint32(housings.size() - 1)))]},
                 {":eigenaar", owner.id},
                 {":sinds", iso(since)},
                 {":el", el},
                 {":enkel", 0},
                 {":reserve", status == 6 ? -1 : 0},
                 {":inzet", bets},
                 {":prijs", price},
                 {":opmerking", chance(10) ? U(InLanguage(pick(PigeonRemarks()), m_taal)) : empty},
                 {":gewijzigd", iso(changed)}}))
            return false;
        ++m_summary.pigeons;
        for (int i = 0; i < owners.size(); ++i) {
            const bool current = i == owners.size() - 1;
            if (!m_eigenaar.run(
                    {{":id", m_nextEigenaar++},
                     {":duif", id},
                     {":klant", owners[i].first},
                     {":datum", iso(owners[i].second)},
                     {":verkoop", current ? QVariant(QMetaType(QMetaType::QString)) : iso(owners[i + 1].second)}}))
                return false;
            ++m_summary.owners;
        }
        if (forSale) {
            // The sale row repeats the price and offer date written with the pigeon.
            if (!m_verkoop.run({{":duif", id}, {":prijs", price}, {":datum", iso(offered)}})) return false;
            ++m_summary.forSale;
        }
        for (const QDate& d : checks) {
            double scores[5], total = 0;
            // Five scores from 5.0 to 10.0 in steps of 0.1. The sum is rounded to one decimal so
            // floating-point remainders do not reach Totaal.
            for (double& sc : scores) total += (sc = between(50, 100) / 10.0);
            if (!m_toestand.run({{":id", m_nextToestand++},
                                 {":duif", id},
                                 {":datum", iso(d)},
                                 {":keel", scores[0]},
                                 {":mest", scores[1]},
                                 {":neus", scores[2]},
                                 {":ogen", scores[3]},
                                 {":pluimage", scores[4]},
                                 {":totaal", qRound(total * 10) / 10.0}}))
                return false;
            ++m_summary.conditions;
        }
        return true;
    }

    // A series of race-only pigeons: consecutive badge numbers, no owner, colour 0, sex 3.
    bool raceSeries(int u, int raceLoft)
    {
        const QString land = QStringLiteral("BE");
        // The series is always BE with the current two-digit year.
        const QString jaar = QStringLiteral("%1").arg(m_today.year() % 100, 2, 10, QLatin1Char('0'));
        const QString empty = QLatin1String("");
        for (int i = 0; i < DemoUnit::RaceOnly; ++i) {
            // With RaceOnly at 50, unit 0 takes 2000000 to 2000049 and unit 1 starts at 2000050,
            // so the series of different units never overlap.
            const QString ring = QString::number(2000000 + u * DemoUnit::RaceOnly + i);
            if (!m_duif.run({{":id", m_nextDuif++},
                             {":land", land},
                             {":jaar", jaar},
                             {":ring", ring},
                             {":compleet", land + jaar + QLatin1Char('-') + ring},
                             {":naam", empty},
                             {":geboren", QVariant(QMetaType(QMetaType::QString))},
                             {":geslacht", 3},
                             {":kleur", 0},
                             {":status", 1},
                             {":hok", raceLoft},
                             {":eigenaar", 0},
                             {":sinds", QVariant(QMetaType(QMetaType::QString))},
                             {":el", empty},
                             {":enkel", -1},
                             {":reserve", 0},
                             {":inzet", 0},
                             {":prijs", 0.0},
                             {":opmerking", empty},
                             {":gewijzigd", iso(m_today)}}))
                return false;
            ++m_summary.raceOnly;
        }
        return true;
    }

    int m_taal;
    QDate m_today;
    // A fixed seed makes the same size draw the same sequence, so only today's date changes the
    // output.
    QRandomGenerator m_rng{20240517u};
    Inserter m_client, m_hok, m_duif, m_eigenaar, m_toestand, m_verkoop, m_losplaats;
    // These values are overwritten in the constructor body by the next free keys.
    int m_nextKlant = 1, m_nextHok = 1, m_nextDuif = 1, m_nextEigenaar = 1, m_nextToestand = 1, m_nextLosplaats = 1;
    QVector<const Town*> m_towns[4];
    // Holds the next counter for each client-number prefix.
    QHash<QString, int> m_prefixes;
    // Holds the next badge slot for each land plus year.
    QHash<QString, int> m_badges;
    DemoSummary m_summary;
};

}  // namespace

// Delegates with an empty std::function, which the loop tests before calling.
bool FillDemoCentre(Database& db, int size, int taal, DemoSummary* summary)
{
    return FillDemoCentre(db, size, taal, summary, {});
}

bool FillDemoCentre(Database& db, int size, int taal, DemoSummary* summary,
                    const std::function<void(int unitsDone)>& progress)
{
    // Sizes below 1 are refused before anything is read or written.
    if (size < 1) {
        db.setLastError(QStringLiteral("The size of the demo centre must be at least 1."));
        return false;
    }
    // A single existing pigeon or client is enough to refuse the fill.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Duiven")).toInt() > 0 ||
        db.scalar(QStringLiteral("SELECT count(*) FROM Klanten")).toInt() > 0) {
        db.setLastError(
            QStringLiteral("The demo centre goes into a new database only; this one holds a centre already."));
        return false;
    }
    DemoSummary done;
    const bool ok = db.transaction([&] {
        Generator g(db, taal);
        // Release sites come first and only once; units then run until one of them fails.
        bool filled = g.releaseSites();
        for (int u = 0; filled && u < size; ++u) {
            filled = g.unit(u);
            // Called after each unit attempt with the count so far, including a unit that failed.
            if (progress) progress(u + 1);
        }
        // The first statement error is preferred. If no statement failed, the error already in db
        // stays.
        if (!filled) db.setLastError(g.error().isEmpty() ? db.lastError() : g.error());
        // The summary is taken even on failure, but it reaches the caller only when the
        // transaction succeeds.
        done = g.summary();
        return filled;
    });
    if (ok && summary) *summary = done;
    return ok;
}

bool SettleDemoLastChanges(Database& db)
{
    // Each event table: the latest date of the pigeon's events there. Names from this fixed list.
    static const char* const kLatest[] = {
        "SELECT max(Toestand.Datum) FROM Toestand WHERE Toestand.IDDuif = Duiven.IDDuif",
        "SELECT max(Vaccinatie.Datum) FROM Vaccinatie WHERE Vaccinatie.IDDuif = Duiven.IDDuif",
        "SELECT max(Medicatie.Datum) FROM Medicatie WHERE Medicatie.IDDuif = Duiven.IDDuif",
        "SELECT max(Wedstrijd.Datum) FROM WedstrijdDetail INNER JOIN Wedstrijd ON Wedstrijd.IDWedstrijd = "
        "WedstrijdDetail.IDWedstrijd WHERE WedstrijdDetail.IDDuif = Duiven.IDDuif",
    };
    // A row is updated only where the subquery's date is later. A pigeon with no event in that
    // table gets NULL, the comparison is then not true, and the row keeps its date. Dates compare
    // as the ISO text written for them.
    return db.transaction([&] {
        for (const char* latest : kLatest) {
            const QString sub = QLatin1String(latest);
            // %1 appears twice in the statement, and arg fills both places with the same subquery.
            const QString sql =
                QStringLiteral("UPDATE Duiven SET LaatsteWijziging = (%1) WHERE LaatsteWijziging < (%1)").arg(sub);
            // A negative result stops at the first failing table and makes the transaction's
            // function return false.
            if (db.execute(sql) < 0) return false;
        }
        return true;
    });
}

}  // namespace avola

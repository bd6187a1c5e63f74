/*
 * Fills a demo database with two seasons of races and their entries. FillDemoRaces drives a
 * RaceFiller through four steps in a fixed order: add the training sites, code every site's
 * distance class, read the sites and the pigeons that can be basketed, then write each calendar
 * race. That order matters, because the site and distance maps and the candidate list read in the
 * third step are what race() uses for lookups, baskets and arrival times. Two random generators
 * with fixed seeds drive the draws, one for the baskets and race figures and one for the results.
 */
#include "races/core/DemoRaces.h"

#include "app/core/ConfigRecord.h"
#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/DemoNames.h"
#include "data/core/Numbering.h"
#include "data/core/Values.h"
#include "races/core/LocationDistance.h"
#include "races/core/LocationStore.h"
#include "races/core/PrizeRule.h"
#include "races/core/RaceResults.h"
#include "races/core/RaceRules.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace avola {

using namespace demo;

namespace {

// Training sites around the loft, as the federations list them (WGS84, six decimals).
struct TrainingSite {
    const char* name;
    double longitude, latitude;
    int country;      // index into Countries
    int description;  // index into SiteDescriptions
};
// Each site is inserted with the next free IDLosplaats. Its country and description are indices
// into the demo name tables, written in the language given by taal.
const TrainingSite kTrainingSites[] = {
    {"NIVELLES", 4.328728, 50.598290, 2, 2},      {"GEMBLOUX", 4.691389, 50.561389, 2, 1},
    {"BEAUMONT", 4.237778, 50.236944, 2, 0},      {"MOMIGNIES", 4.166667, 50.028333, 2, 2},
    {"CHIMAY", 4.316944, 50.048056, 2, 1},        {"COUVIN", 4.494722, 50.052778, 2, 0},
    {"SAINT-QUENTIN", 3.287222, 49.848056, 0, 0},
};

// These values are written as the category and region ids. race() also compares regions by order
// (<= Interprovincial, >= Provincial), so the numbering from International down to Local matters.
enum Category { OldBirds = 1, Yearlings = 2, YoungBirds = 3, OldAndYearlings = 4 };
enum Region {
    International = 1,
    National = 2,
    Zonal = 3,
    Interprovincial = 4,
    Provincial = 5,
    Regional = 6,
    Local = 7
};

// One race of the calendar: its week in the season (0 = mid April) and day (-1 Friday, 0
// Saturday, 1 Sunday), where from, for which birds, at which level, and the usual release.
struct CalendarRace {
    int week, day;
    const char* site;
    int category, region, formula;
    const char* release;
    bool training;
};
// Sites not in kTrainingSites must already exist as release sites of the database. race() looks
// each one up by name and fails with a message when it is missing. The whole calendar is written
// once for the previous season and once for the current one.
const CalendarRace kCalendar[] = {
    {-2, 0, "NIVELLES", OldAndYearlings, Local, 0, "09:00", true},
    {-1, 0, "BEAUMONT", OldAndYearlings, Local, 0, "08:30", true},
    {-1, 3, "CHIMAY", OldAndYearlings, Local, 0, "09:15", true},
    {0, 0, "QUIEVRAIN", OldAndYearlings, Regional, 0, "08:00", false},
    {1, 0, "SAINT-QUENTIN", OldAndYearlings, Provincial, 0, "07:45", false},
    {2, 0, "NOYON", OldBirds, Provincial, 0, "07:30", false},
    {2, 1, "CLERMONT", Yearlings, Interprovincial, 0, "08:15", false},
    {3, 0, "SOISSONS", OldAndYearlings, Interprovincial, 1, "07:30", false},
    {4, 0, "MELUN", OldBirds, Zonal, 1, "07:00", false},
    {5, 1, "SENS", Yearlings, Zonal, 1, "07:15", false},
    {6, 0, "ORLEANS", OldBirds, Zonal, 1, "07:00", false},
    {7, 0, "BOURGES", OldBirds, National, 2, "06:45", false},
    {8, 0, "CHATEAUROUX", Yearlings, National, 2, "07:00", false},
    {9, 0, "LIMOGES", OldBirds, National, 2, "06:30", false},
    {10, 0, "CAHORS", OldBirds, National, 3, "06:30", false},
    {11, -1, "BARCELONA", OldBirds, International, 3, "07:45", false},
    {12, 0, "AGEN", Yearlings, National, 3, "06:45", false},
    {13, -1, "PAU", OldBirds, International, 3, "08:00", false},
    {14, -1, "PERPIGNAN", OldBirds, International, 3, "07:30", false},
    {11, 0, "GEMBLOUX", YoungBirds, Local, 0, "10:00", true},
    {12, 3, "MOMIGNIES", YoungBirds, Local, 0, "09:30", true},
    {13, 3, "COUVIN", YoungBirds, Local, 0, "09:30", true},
    {14, 0, "QUIEVRAIN", YoungBirds, Regional, 0, "08:30", false},
    {15, 0, "NOYON", YoungBirds, Provincial, 0, "08:00", false},
    {16, 0, "CLERMONT", YoungBirds, Provincial, 0, "07:45", false},
    {17, 0, "SOISSONS", YoungBirds, Interprovincial, 1, "07:45", false},
    {18, 0, "MELUN", YoungBirds, Zonal, 1, "07:30", false},
    {19, 0, "BOURGES", YoungBirds, National, 2, "07:15", false},
    {20, 0, "ARGENTON", YoungBirds, National, 2, "07:00", false},
    {21, 0, "LA SOUTERRAINE", YoungBirds, National, 2, "07:00", false},
};

// Distance classes of the demo sites: speed up to 300 km, middle distance to 500, long
// distance to 750, marathon beyond.
struct Band {
    int code;
    KilometreRange range;
};
// Ranges are in kilometres and are passed with each band's code to CodeLocations. The last band
// reaches 100000 km, so every farther site still gets code 4.
const Band kBands[] = {{1, {0, 300}}, {2, {300, 500}}, {3, {500, 750}}, {4, {750, 100000}}};

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// A pigeon that can be basketed: its badge year, its birth and the day it came to the centre.
struct Candidate {
    qint32 id;
    int year;
    QDate born;
    QDate arrived;  // its first owner's date; invalid when unknown
};

// Holds the state the steps share: the name-to-id and id-to-metres maps, the candidates, the two
// prepared inserts, the next free ids and the running summary. With the same database contents and
// the same day, the fixed seeds repeat the baskets and the results.
class RaceFiller {
public:
    RaceFiller(Database& db, int size, int taal) : m_db(db), m_size(size), m_taal(taal)
    {
        // Between 1 April and the season's opening Saturday, the current year is chosen even
        // though none of its races has been flown yet.
        m_today = QDate::currentDate();
        // The season of this year once April has come, else last year's.
        m_season = m_today >= QDate(m_today.year(), 4, 1) ? m_today.year() : m_today.year() - 1;
    }

    bool trainingSites()
    {
        // A non-positive id means no free id could be found, and the step fails.
        qint32 next = NextIDLosplaats(m_db);
        if (next <= 0) return false;
        for (const TrainingSite& s : kTrainingSites) {
            if (!m_db.exec(QStringLiteral("INSERT INTO Losplaats (IDLosplaats, Losplaats, Omschrijving, Land, X, Y, "
                                          "Codering) VALUES (:id, :naam, :omschrijving, :land, :x, :y, 1)"),
                           {{QStringLiteral(":id"), next++},
                            {QStringLiteral(":naam"), U(s.name)},
                            {QStringLiteral(":omschrijving"),
                             U(InLanguage(SiteDescriptions()[size_t(s.description)], m_taal))},
                            {QStringLiteral(":land"), U(InLanguage(Countries()[size_t(s.country)], m_taal))},
                            {QStringLiteral(":x"), s.longitude},
                            {QStringLiteral(":y"), s.latitude}}))
                return false;
            ++m_summary.locations;
        }
        return true;
    }

    // Every site gets the class of its distance from the loft, as the coding dialog gives it.
    bool distanceClasses()
    {
        // Each band recodes the sites whose distance from the demo loft falls in its range; a
        // negative result from CodeLocations means failure.
        for (const Band& b : kBands)
            if (CodeLocations(m_db, DemoLoftLongitude, DemoLoftLatitude, b.code, b.range) < 0) return false;
        return true;
    }

    bool readSitesAndPigeons()
    {
        // The distances count from the loft as the demo's configuration record holds it.
        const ConfigRecord loft = DemoConfigRecord();
        // The sites are read after trainingSites, so the new sites are included. A later row with
        // the same name replaces the earlier id in m_sites.
        for (const Row& r : m_db.rows(QStringLiteral("SELECT IDLosplaats, Losplaats, X, Y FROM Losplaats"))) {
            const qint32 id = qint32(r.integer(QStringLiteral("IDLosplaats")));
            m_sites.insert(r.text(QStringLiteral("Losplaats")), id);
            m_metres.insert(id, DistanceFromLoft(loft, r.number(QStringLiteral("X")), r.number(QStringLiteral("Y"))));
        }
        // Only pigeons whose status is active (-1), with EnkelSpeler 0 and an owner, are read.
        // Aankomst is the earliest Eigenaar date. Ordering by id keeps the candidate order, and
        // with it the seeded draws, the same from run to run.
        auto q = m_db.select(
            QStringLiteral("SELECT Duiven.IDDuif, Duiven.Jaar, Duiven.Geboortedatum, (SELECT min(Eigenaar.Datum) FROM "
                           "Eigenaar WHERE Eigenaar.IDDuif = Duiven.IDDuif) AS Aankomst FROM Duiven INNER JOIN Status "
                           "ON Duiven.IDStatus = Status.IDStatus WHERE Status.Actief = -1 AND Duiven.EnkelSpeler = 0 "
                           "AND Duiven.IDEigenaar <> 0 ORDER BY Duiven.IDDuif"));
        if (!q) return false;
        while (q->next()) {
            // Jaar holds two digits, so 24 gives 2024; text that is not a number reads as 0 and
            // gives 2000.
            const int yy = q->value(1).toString().toInt();
            m_candidates.push_back({q->value(0).toInt(), 2000 + yy,
                                    QDate::fromString(q->value(2).toString(), Qt::ISODate),
                                    QDate::fromString(q->value(3).toString(), Qt::ISODate)});
        }
        return true;
    }

    bool races()
    {
        m_nextRace = NextIDWedstrijd(m_db);
        m_nextEntry = NextIDWedstrijdDetail(m_db);
        if (m_nextRace <= 0 || m_nextEntry <= 0) return false;
        // Both inserts are prepared once, so each race and entry only rebinds its values.
        if (!m_race.prepare(QStringLiteral(
                "INSERT INTO Wedstrijd (IDWedstrijd, Datum, IDLocation, IDRegio, IDKategorie, IDFormule, LosTijd, "
                "Deelnemers, Inzet, Snelheid1, Training) VALUES (:id, :datum, :location, :regio, :kategorie, "
                ":formule, :lostijd, :deelnemers, :inzet, :snelheid, :training)")) ||
            !m_entry.prepare(QStringLiteral(
                "INSERT INTO WedstrijdDetail (IDWedstrijdDetail, IDWedstrijd, IDDuif, Getekend, Aankomst, Honderdsten, "
                "Plaats, Coefficient, Opbrengst, AvolaPlaats, AvolaPunten, Snelheid, OPstamboom) VALUES (:id, :race, "
                ":duif, :getekend, :aankomst, :honderdsten, :plaats, :coefficient, :opbrengst, :avolaPlaats, :punten, "
                ":snelheid, :stamboom)")))
            return fail(m_race.lastError().isValid() ? m_race.lastError() : m_entry.lastError());
        // The previous season is written first, then the current one, each in calendar order.
        for (int season : {m_season - 1, m_season})
            for (const CalendarRace& c : kCalendar)
                if (!race(season, c)) return false;
        return true;
    }

    const DemoRacesSummary& summary() const { return m_summary; }

private:
    // Both bounds are included: between(-4, 4) draws one of nine values.
    int between(int lo, int hi) { return lo + int(m_rng.bounded(hi - lo + 1)); }

    bool fail(const QSqlError& e)
    {
        m_db.setLastError(e.text());
        return false;
    }

    // The second Saturday of April opens the season.
    static QDate seasonStart(int year)
    {
        // The second Saturday of April falls between the 8th and the 14th, so the first Saturday
        // from the 8th onward is the one wanted.
        QDate d(year, 4, 8);
        while (d.dayOfWeek() != Qt::Saturday) d = d.addDays(1);
        return d;
    }

    bool fits(const Candidate& p, int category, const QDate& date) const
    {
        const int y = date.year();
        // For a race in year Y, young birds carry badge year Y, yearlings Y-1, old birds Y-2 or
        // earlier, and OldAndYearlings any year up to Y-1. A 2023 badge in a 2024 race therefore
        // fits both Yearlings and OldAndYearlings.
        const bool age = category == YoungBirds  ? p.year == y
                         : category == Yearlings ? p.year == y - 1
                         : category == OldBirds  ? p.year <= y - 2
                                                 : p.year <= y - 1;
        // Basketed at least two months after hatching, and only once it is in the centre.
        return age && p.born.isValid() && p.born.addDays(60) <= date && (!p.arrived.isValid() || p.arrived <= date);
    }

    bool race(int season, const CalendarRace& c)
    {
        const qint32 site = m_sites.value(U(c.site));
        if (site == 0) {
            m_db.setLastError(QStringLiteral("The demo races need the demo centre's release site %1.").arg(U(c.site)));
            return false;
        }
        // Week 3 with day 0 is the third Saturday after the opening; day -1 is the Friday before
        // it.
        const QDate date = seasonStart(season).addDays(c.week * 7 + c.day);
        // A race after today gets no basket, no release time, no participants and no speed.
        const bool flown = date <= m_today;

        QVector<qint32> basket;
        if (flown) {
            QVector<qint32> pool;
            for (const Candidate& p : m_candidates)
                if (fits(p, c.category, date)) pool.push_back(p.id);
            // Example: size 2 wants 40 pigeons for a competition or 20 for a training, or fewer
            // when the pool is smaller.
            const int wanted = std::min<int>(int(pool.size()), (c.training ? 10 : 20) * m_size);
            // The first `wanted` of a partial shuffle: distinct pigeons, the same ones every run.
            for (int i = 0; i < wanted; ++i) {
                // j lies between i and the end of the pool, so each pick comes from the pigeons
                // not yet taken.
                const int j = i + int(m_rng.bounded(quint32(pool.size() - i)));
                std::swap(pool[i], pool[j]);
                basket.push_back(pool[i]);
            }
            std::sort(basket.begin(), basket.end());
        }

        int participants = c.training                    ? between(150, 600)
                           : c.region == International   ? between(12000, 30000)
                           : c.region == National        ? between(6000, 18000)
                           : c.region <= Interprovincial ? between(2500, 8000)
                                                         : between(600, 3000);
        // The field is made at least three times the basket, so the centre's pigeons are at most a
        // third of it.
        participants = std::max(participants, int(basket.size()) * 3);
        // Speeds are in metres per minute, since fly turns metres / speed * 60 into seconds. Young
        // birds and provincial-or-lower races fly 1300 to 1750, international races 950 to 1250,
        // and the rest 1150 to 1500.
        const double speed = c.category == YoungBirds || c.region >= Provincial ? between(130000, 175000) / 100.0
                             : c.region == International                        ? between(95000, 125000) / 100.0
                                                                                : between(115000, 150000) / 100.0;
        const int bet = c.training ? 0 : QVector<int>{0, 5, 10, 25}[int(m_rng.bounded(4))];
        const qint32 id = m_nextRace++;
        // A null value typed as a string, written as the release time of a race to come.
        const QVariant noText{QMetaType(QMetaType::QString)};
        m_race.bindValue(QStringLiteral(":id"), id);
        m_race.bindValue(QStringLiteral(":datum"), date.toString(Qt::ISODate));
        m_race.bindValue(QStringLiteral(":location"), site);
        m_race.bindValue(QStringLiteral(":regio"), c.region);
        m_race.bindValue(QStringLiteral(":kategorie"), c.category);
        m_race.bindValue(QStringLiteral(":formule"), c.formula);
        // A race to come has its release time fixed on the morning itself.
        m_race.bindValue(QStringLiteral(":lostijd"), flown ? QVariant(U(c.release)) : noText);
        m_race.bindValue(QStringLiteral(":deelnemers"), flown ? participants : 0);
        m_race.bindValue(QStringLiteral(":inzet"), bet);
        // Only a flown competition stores the winner's speed; trainings and races to come store 0.
        m_race.bindValue(QStringLiteral(":snelheid"), flown && !c.training ? speed : 0.0);
        // True is written as -1, as the Status.Actief test in the pigeon query expects.
        m_race.bindValue(QStringLiteral(":training"), c.training ? -1 : 0);
        if (!m_race.exec()) return fail(m_race.lastError());
        ++m_summary.races;

        QVector<RaceEntry> entries;
        entries.reserve(basket.size());
        for (qint32 pigeon : basket) {
            RaceEntry e;
            e.IDDuif = pigeon;
            // Negative draws clamp to 0, so five of the nine draws leave a pigeon unmarked and the
            // others give marks 1 to 4.
            e.Getekend = c.training ? 0 : std::max(0, between(-4, 4));
            entries.push_back(e);
        }
        if (flown) {
            RaceFigures figures;
            figures.participants = participants;
            figures.formula = c.formula;
            figures.metres = m_metres.value(site);
            figures.release = U(c.release);
            // fly sets places, arrival times, hundredths, pedigree flags and gains, and
            // RecomputeEntries then receives the same figures with automatic speed on.
            figures.autoSpeed = true;
            fly(entries, figures, speed, bet, c.training);
            RecomputeEntries(entries, figures);
        }
        for (const RaceEntry& e : entries) {
            m_entry.bindValue(QStringLiteral(":id"), m_nextEntry++);
            m_entry.bindValue(QStringLiteral(":race"), id);
            m_entry.bindValue(QStringLiteral(":duif"), e.IDDuif);
            m_entry.bindValue(QStringLiteral(":getekend"), e.Getekend);
            m_entry.bindValue(QStringLiteral(":aankomst"), NullToText(e.Aankomst));
            // A missing Honderdsten is bound as a null of integer type.
            m_entry.bindValue(QStringLiteral(":honderdsten"),
                              e.Honderdsten.isNull() ? QVariant(QMetaType(QMetaType::Int)) : e.Honderdsten);
            m_entry.bindValue(QStringLiteral(":plaats"), e.Plaats);
            m_entry.bindValue(QStringLiteral(":coefficient"), e.Coefficient);
            m_entry.bindValue(QStringLiteral(":opbrengst"), e.Opbrengst);
            m_entry.bindValue(QStringLiteral(":avolaPlaats"), e.AvolaPlaats);
            m_entry.bindValue(QStringLiteral(":punten"), e.AvolaPunten);
            m_entry.bindValue(QStringLiteral(":snelheid"), e.Snelheid.value_or(0.0));
            m_entry.bindValue(QStringLiteral(":stamboom"), e.OPstamboom ? -1 : 0);
            if (!m_entry.exec()) return fail(m_entry.lastError());
            ++m_summary.entries;
            // Only entries that received a place count as ranked.
            if (e.Plaats > 0) ++m_summary.ranked;
        }
        return true;
    }

    // How the centre's pigeons flew a race: about one in three wins a prize (is ranked within
    // the places that win a prize per 3), the better placed the faster; most of the others
    // arrive later, a few not on the day. Arrival times follow from the distance and the speed
    // flown; the organiser's clock gives hundredths. Prizes pay more with the mark of the bet;
    // the pedigree shows the prizes per 10.
    void fly(QVector<RaceEntry>& entries, const RaceFigures& race, double winnerSpeed, int bet, bool training)
    {
        // At least one prize, so the divisions by prizes below stay defined; with one prize every
        // ranked pigeon is drawn for place 1.
        const int prizes = std::max(1, PrizeLimit(race.participants, 3));
        // A release time that cannot be read counts as 08:00.
        const int release = TimeOfDaySeconds(race.release).value_or(8 * 3600);
        QSet<qint32> taken;
        for (RaceEntry& e : entries) {
            const double form = m_results.generateDouble();
            // Every entry draws its form and whether it arrives; about 7% do not arrive on the
            // day.
            const bool arrived = m_results.generateDouble() < 0.93;
            double speed = winnerSpeed * (0.70 + 0.16 * m_results.generateDouble());
            if (arrived && form < 0.38) {
                // Example: with 100 prizes and form 0.19, (0.5)^1.4 is about 0.379, times 99 is
                // 37.5, giving place 38; better form means a lower place.
                qint32 place = 1 + qint32(std::pow(form / 0.38, 1.4) * (prizes - 1));
                while (taken.contains(place)) ++place;
                // Place 1 flies the winner's speed, and each later place is slower by 12% times
                // (place - 1) / prizes; place 38 of 100 flies about 95.6% of it.
                speed = winnerSpeed * (1.0 - 0.12 * double(place - 1) / prizes);
                const double flight = race.metres / speed * 60.0;
                // No pigeon is clocked after a second nightfall.
                if (flight < 23 * 3600) {
                    taken.insert(place);
                    e.Plaats = place;
                    e.OPstamboom = WinsPrize(place, race.participants, 10);
                    // Example: place 38 of 100 earns round(30 * 0.63) = 19; with mark 2 and a bet
                    // of 10, 10 * (6 - 2) = 40 is added, giving 59.
                    if (!training)
                        e.Opbrengst = int(std::lround(30.0 * (1.0 - double(place - 1) / prizes))) +
                                      (e.Getekend > 0 ? bet * (6 - e.Getekend) : 0);
                }
            }
            // The flight time is worked out again with the speed finally chosen: the ranked speed,
            // or the slower base speed for the rest.
            const double flight = race.metres / speed * 60.0;
            if (!arrived || flight >= 23 * 3600) continue;
            // The arrival wraps past midnight: a 07:00 release with an 18-hour flight is clocked
            // at 01:00.
            const int at = (release + int(std::lround(flight))) % 86400;
            e.Aankomst = QStringLiteral("%1:%2:%3")
                             .arg(at / 3600, 2, 10, QLatin1Char('0'))
                             .arg(at / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(at % 60, 2, 10, QLatin1Char('0'));
            e.Honderdsten = int(m_results.bounded(100));
        }
    }

    Database& m_db;
    int m_size, m_taal;
    QDate m_today;
    int m_season = 0;
    // The fixed seeds make the baskets and the race figures repeat for the same data and day.
    QRandomGenerator m_rng{20250412u};
    QRandomGenerator m_results{20250519u};  // the results, apart from the baskets
    QHash<QString, qint32> m_sites;
    QHash<qint32, qint32> m_metres;  // site -> distance from the loft
    QVector<Candidate> m_candidates;
    QSqlQuery m_race{m_db.handle()}, m_entry{m_db.handle()};
    qint32 m_nextRace = 1, m_nextEntry = 1;
    DemoRacesSummary m_summary;
};

}  // namespace

// A size below 1 counts as 1. The && chain stops at the first step that fails, whose reason is
// already in db, and the summary is copied out only when the transaction succeeds.
bool FillDemoRaces(Database& db, int size, int taal, DemoRacesSummary* summary)
{
    DemoRacesSummary done;
    const bool ok = db.transaction([&] {
        RaceFiller f(db, std::max(size, 1), taal);
        const bool filled = f.trainingSites() && f.distanceClasses() && f.readSitesAndPigeons() && f.races();
        done = f.summary();
        return filled;
    });
    if (ok && summary) *summary = done;
    return ok;
}

ConfigRecord DemoConfigRecord()
{
    ConfigRecord r;
    r.CompanyName = QStringLiteral("AVOLA PIGEON CENTRE");
    r.ContactName = QStringLiteral("Jan Vandenbroucke");
    r.AddressLine = {QStringLiteral("Bergensesteenweg 421"),
                     QStringLiteral("1500 Halle"),
                     QStringLiteral("Belgium"),
                     QStringLiteral("Tel. +32 2 356 00 00"),
                     QStringLiteral("info@avola-demo.example"),
                     QString(),
                     QString()};
    // The loft's position is narrowed to float in the record; distances from it are computed by
    // DistanceFromLoft in readSitesAndPigeons.
    r.LoftX = float(DemoLoftLongitude);
    r.LoftY = float(DemoLoftLatitude);
    r.SpeedUnit = 0;
    r.AutoSpeed = -1;
    r.MetresPerMile = 1609;
    r.HeaderFontName = QStringLiteral("Arial");
    r.HeaderFontSize = 12;
    return r;
}

}  // namespace avola

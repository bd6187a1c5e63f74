/*
 * Fills the health tables with generated demo data inside one database transaction. Products come
 * first, then vaccinations by groups of housings, then medications and follow-up condition checks
 * per housing. HealthGenerator reads the active pigeons per housing once and draws dates and
 * values from a fixed-seed random generator. It writes through one prepared Inserter per table,
 * and each new row takes the next id from a counter started by the Next... functions. The first
 * failing insert stops the run, and its error becomes the database's last error.
 */
#include "health/core/DemoHealth.h"

#include "data/core/Database.h"
#include "data/core/DemoNames.h"
#include "data/core/Numbering.h"
#include "pigeons/core/ConditionRules.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <initializer_list>
#include <utility>

namespace avola {

using demo::InLanguage;
using demo::Words;

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// One prepared statement run for many rows.
class Inserter {
public:
    // A failed prepare is stored as the error, so every later run refuses at once and the first
    // failure is the one reported.
    Inserter(Database& db, const QString& sql) : m_query(db.handle())
    {
        if (!m_query.prepare(sql)) m_error = m_query.lastError().text();
    }
    bool run(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        if (!m_error.isEmpty()) return false;
        for (const auto& [name, value] : values) m_query.bindValue(QLatin1String(name), value);
        if (m_query.exec()) return true;
        // The error sticks, so later calls fail without executing.
        m_error = m_query.lastError().text();
        return false;
    }
    QString error() const { return m_error; }

private:
    QSqlQuery m_query;
    QString m_error;
};

// The vaccines of the demo: made-up names, each for one vaccine type.
struct DemoProduct {
    const char* name;
    int type;
};
// The order matches the enum below, whose values index both this array and m_productIds.
const DemoProduct kProducts[] = {
    {"COLUMBAVAC PMV", 1}, {"PARAMYXOSHIELD", 1}, {"POXOGUARD", 2}, {"SALMOPROTECT", 3}, {"DUOVAC PMV-POX", 4},
};
enum { ParamyxoA, ParamyxoB, Pox, Paratyphoid, Duo };

// A treatment: the diagnosis, the medication with its instructions, the usual quantity.
struct Treatment {
    Words diagnosis;
    Words medication;
    int quantity;
};
// Each Words holds four translations, chosen by InLanguage with the taal setting; the last entry,
// the preventive course, is never drawn for single pigeons.
const Treatment kTreatments[] = {
    {{"Canker (trichomoniasis)", "Geel (trichomoniasis)", "Chancre (trichomonose)", "Gelber Knopf (Trichomoniasis)"},
     {"Ronidazole 10 %, 1 g per 2 litres of drinking water, 5 days",
      "Ronidazol 10 %, 1 g per 2 liter drinkwater, 5 dagen", "Ronidazole 10 %, 1 g pour 2 litres d'eau, 5 jours",
      "Ronidazol 10 %, 1 g auf 2 Liter Trinkwasser, 5 Tage"},
     5},
    {{"Respiratory infection (ornithosis)", "Luchtweginfectie (ornithose)", "Infection respiratoire (ornithose)",
      "Atemwegsinfektion (Ornithose)"},
     {"Doxycycline, 1 g per litre of drinking water, 7 days", "Doxycycline, 1 g per liter drinkwater, 7 dagen",
      "Doxycycline, 1 g par litre d'eau, 7 jours", "Doxycyclin, 1 g pro Liter Trinkwasser, 7 Tage"},
     7},
    {{"Coccidiosis", "Coccidiose", "Coccidiose", "Kokzidiose"},
     {"Toltrazuril 2.5 %, 1 ml per litre of drinking water, 2 days",
      "Toltrazuril 2,5 %, 1 ml per liter drinkwater, 2 dagen", "Toltrazuril 2,5 %, 1 ml par litre d'eau, 2 jours",
      "Toltrazuril 2,5 %, 1 ml pro Liter Trinkwasser, 2 Tage"},
     2},
    {{"Worms (roundworm)", "Wormen (spoelworm)", "Vers (ascaris)", "Würmer (Spulwurm)"},
     {"Flubendazole tablet, one per pigeon", "Flubendazol tablet, één per duif", "Flubendazole comprimé, un par pigeon",
      "Flubendazol-Tablette, eine pro Taube"},
     1},
    {{"Eye infection (one-eye cold)", "Oogontsteking (eenogige verkoudheid)", "Infection oculaire (coryza)",
      "Augenentzündung (Einseitiger Schnupfen)"},
     {"Eye drops with chloramphenicol, twice a day, 5 days",
      "Oogdruppels met chlooramfenicol, tweemaal per dag, 5 dagen",
      "Collyre au chloramphénicol, deux fois par jour, 5 jours",
      "Augentropfen mit Chloramphenicol, zweimal täglich, 5 Tage"},
     10},
    {{"Preventive course after the racing season", "Preventieve kuur na het vliegseizoen",
      "Cure préventive après la saison", "Vorbeugende Kur nach der Reisesaison"},
     {"Vitamins and electrolytes in the drinking water, 3 days", "Vitaminen en elektrolyten in het drinkwater, 3 dagen",
      "Vitamines et électrolytes dans l'eau, 3 jours", "Vitamine und Elektrolyte im Trinkwasser, 3 Tage"},
     3},
};

struct Pigeon {
    qint32 id;
    QDate born;     // invalid when unknown
    QDate arrived;  // its first owner's date: in the centre since then; invalid when unknown
};

class HealthGenerator {
public:
    HealthGenerator(Database& db, int taal)
        : m_db(db),
          m_taal(taal),
          m_today(QDate::currentDate()),
          m_product(db, QStringLiteral("INSERT INTO Product (IDProduct, Naam, IDtype) VALUES (:id, :naam, :type)")),
          m_vaccinatie(db, QStringLiteral("INSERT INTO Vaccinatie (IDVaccinatie, IDDuif, Datum, IDProduct, IDType) "
                                          "VALUES (:id, :duif, :datum, :product, :type)")),
          m_medicatie(db, QStringLiteral("INSERT INTO Medicatie (IDMedicatie, Datum, Aard, Hoeveelheid, Medicatie, "
                                         "TempInt, TempExt, Luchtvochtigheid, EnkelDuif, IDDuif, IDhok) VALUES (:id, "
                                         ":datum, :aard, :hoeveelheid, :medicatie, :tempint, :tempext, :vocht, "
                                         ":enkel, :duif, :hok)")),
          m_toestand(db, QStringLiteral("INSERT INTO Toestand (IDToestand, IDDuif, Datum, Keel, Mest, Neus, Ogen, "
                                        "Pluimage, Totaal) VALUES (:id, :duif, :datum, :keel, :mest, :neus, :ogen, "
                                        ":pluimage, :totaal)"))
    {
        m_nextProduct = NextIDProduct(db);
        m_nextVaccinatie = NextIDVaccinatie(db);
        m_nextMedicatie = NextIDMedicatie(db);
        m_nextToestand = NextIDToestand(db);
    }

    bool run()
    {
        // Products go first because vaccinations refer to their ids.
        if (!products()) return false;
        readPigeons();
        // Housings without pigeons of their own (the race lofts) have nothing to vaccinate or treat.
        QVector<qint32> lofts;
        // QMap iterates in ascending key order, so the lofts are sorted by housing id.
        for (auto it = m_housed.cbegin(); it != m_housed.cend(); ++it) lofts << it.key();
        // Housings are vaccinated three, one or two at a time: declarations of two forms, of
        // one form, and of one or two.
        static constexpr int kTogether[] = {3, 1, 2};
        // With seven housings, rounds 0 to 3 take 3, 1, 2 and then the one that remains, because
        // mid clips at the end: housings 0-2, 3, 4-5 and 6.
        for (int i = 0, round = 0; i < lofts.size(); ++round) {
            const int n = kTogether[round % 3];
            if (!vaccinationRound(lofts.mid(i, n), round)) return false;
            i += n;
        }
        // The position i also drives the one-in-ten rule in treatments.
        for (int i = 0; i < lofts.size(); ++i)
            if (!treatments(lofts[i], i)) return false;
        return true;
    }

    QString error() const
    {
        // The first Inserter with an error, in table order, gives the message.
        for (const Inserter* i : {&m_product, &m_vaccinatie, &m_medicatie, &m_toestand})
            if (!i->error().isEmpty()) return i->error();
        return QString();
    }
    DemoHealthSummary summary() const
    {
        DemoHealthSummary s = m_summary;
        // batches counts distinct pairs of date and product.
        s.batches = int(m_batches.size());
        return s;
    }

private:
    // Both ends are included, so between(7, 14) gives 7 to 14.
    int between(int lo, int hi) { return lo + int(m_rng.bounded(hi - lo + 1)); }
    bool chance(int percent) { return int(m_rng.bounded(100)) < percent; }
    QDate daysAgo(int lo, int hi) { return m_today.addDays(-between(lo, hi)); }
    // An unknown birth date counts as already born.
    static bool bornBy(const Pigeon& p, const QDate& d) { return !p.born.isValid() || p.born <= d; }
    // Vaccinated, treated and checked only once it is in the centre.
    static bool inCentreBy(const Pigeon& p, const QDate& d)
    {
        return bornBy(p, d) && (!p.arrived.isValid() || p.arrived <= d);
    }

    bool products()
    {
        for (const DemoProduct& p : kProducts) {
            const qint32 id = m_nextProduct++;
            if (!m_product.run({{":id", id}, {":naam", U(p.name)}, {":type", p.type}})) return false;
            m_productIds << id;
            ++m_summary.products;
        }
        return true;
    }

    // The centre's own active pigeons by housing, in key order.
    void readPigeons()
    {
        auto q = m_db.select(
            QStringLiteral("SELECT Duiven.IDDuif, Duiven.IDHok, Duiven.Geboortedatum, (SELECT min(Eigenaar.Datum) FROM "
                           "Eigenaar WHERE Eigenaar.IDDuif = Duiven.IDDuif) AS Aankomst FROM Duiven INNER JOIN Status "
                           "ON Duiven.IDStatus = Status.IDStatus WHERE Status.Actief = -1 AND Duiven.EnkelSpeler = 0 "
                           "ORDER BY Duiven.IDHok, Duiven.IDDuif"));
        // A failed select leaves m_housed empty, so only the products are generated.
        if (!q) return;
        while (q->next())
            m_housed[q->value(1).toInt()].push_back({q->value(0).toInt(),
                                                     QDate::fromString(q->value(2).toString(), Qt::ISODate),
                                                     QDate::fromString(q->value(3).toString(), Qt::ISODate)});
    }

    bool vaccinate(const Pigeon& p, const QDate& date, int product)
    {
        // A pigeon not yet in the centre on that date is skipped, and that is not a failure.
        if (!inCentreBy(p, date)) return true;
        const int type = kProducts[product].type;
        if (!m_vaccinatie.run({{":id", m_nextVaccinatie++},
                               {":duif", p.id},
                               {":datum", iso(date)},
                               {":product", m_productIds[product]},
                               {":type", type}}))
            return false;
        ++m_summary.vaccinations;
        // The key joins the date and the product index, so all pigeons vaccinated on one day with
        // one product make a single batch.
        m_batches.insert(iso(date) + QLatin1Char('/') + QString::number(product), true);
        return true;
    }

    // Housings vaccinated together against paramyxo; every third round also against pox two
    // weeks later, and now and then a round with the combined vaccine instead.
    bool vaccinationRound(const QVector<qint32>& housings, int index)
    {
        const QDate date = daysAgo(30, 200);
        // Rounds 6, 13, 20 and so on use Duo; the other odd rounds use ParamyxoB and the even ones
        // ParamyxoA. Round 0 gives ParamyxoA with pox, round 3 ParamyxoB with pox, and round 6 Duo
        // without pox.
        const int product = index % 7 == 6 ? Duo : index % 2 ? ParamyxoB : ParamyxoA;
        const bool pox = product != Duo && index % 3 == 0;
        for (qint32 hok : housings)
            for (const Pigeon& p : m_housed[hok]) {
                if (!vaccinate(p, date, product)) return false;
                // The pox date gets its own centre check, so a pigeon that arrived in the fourteen
                // days between gets only the pox.
                if (pox && !vaccinate(p, date.addDays(14), Pox)) return false;
            }
        return true;
    }

    bool medication(const QDate& date, const Treatment& t, bool forOnePigeon, qint32 duif, qint32 hok)
    {
        if (!m_medicatie.run({{":id", m_nextMedicatie++},
                              {":datum", iso(date)},
                              {":aard", U(InLanguage(t.diagnosis, m_taal))},
                              {":hoeveelheid", t.quantity},
                              {":medicatie", U(InLanguage(t.medication, m_taal))},
                              {":tempint", between(160, 240) / 10.0},
                              {":tempext", between(20, 250) / 10.0},
                              {":vocht", between(550, 800) / 10.0},
                              {":enkel", forOnePigeon ? -1 : 0},
                              {":duif", duif},
                              {":hok", hok}}))
            return false;
        ++m_summary.medications;
        return true;
    }

    // The check of a treated pigeon a week or two after its treatment, when that day has come.
    bool followUp(const Pigeon& p, const QDate& treated)
    {
        const QDate date = treated.addDays(between(7, 14));
        // A check that would fall after today is left out.
        if (date > m_today) return true;
        // The five scores are drawn in tenths: the first three from 6.0 to 10.0 and the last two
        // from 5.0 to 10.0.
        const ConditionScores scores{between(60, 100) / 10.0, between(60, 100) / 10.0, between(60, 100) / 10.0,
                                     between(50, 100) / 10.0, between(50, 100) / 10.0};
        // Only scores that CheckCondition passes are stored, with the date given as dd/MM/yyyy
        // text. A failing draw leaves the pigeon without a check and is not an error.
        if (!CheckCondition(date.toString(QStringLiteral("dd/MM/yyyy")), scores).passed()) return true;
        if (!m_toestand.run({{":id", m_nextToestand++},
                             {":duif", p.id},
                             {":datum", iso(date)},
                             {":keel", scores.keel},
                             {":mest", scores.mest},
                             {":neus", scores.neus},
                             {":ogen", scores.ogen},
                             {":pluimage", scores.pluimage},
                             {":totaal", ConditionTotal(scores)}}))
            return false;
        ++m_summary.conditions;
        return true;
    }

    // A housing's medication: now and then a course for the housing itself, in one housing in
    // ten a course for each of its pigeons, and a few pigeons treated on their own.
    bool treatments(qint32 hok, int index)
    {
        const QVector<Pigeon>& pigeons = m_housed[hok];
        const int count = int(std::size(kTreatments));
        // About 40 % of housings get a course for the whole housing, entered with pigeon 0.
        if (chance(40) && !medication(daysAgo(5, 360), kTreatments[between(0, count - 1)], false, 0, hok)) return false;
        // At positions 3, 13, 23 and so on, each pigeon already in the centre on the drawn date
        // gets its own row, with the same treatment and the housing.
        if (index % 10 == 3) {
            const QDate date = daysAgo(10, 300);
            const Treatment& t = kTreatments[between(0, count - 1)];
            for (const Pigeon& p : pigeons)
                if (inCentreBy(p, date) && !medication(date, t, true, p.id, hok)) return false;
        }
        // Each pigeon has a 2 % chance of a treatment of its own, drawn up to count - 2, followed
        // by a possible check.
        for (const Pigeon& p : pigeons) {
            if (!chance(2)) continue;
            QDate date = daysAgo(1, 360);
            // A pigeon not yet in the centre on the drawn day is treated today instead.
            if (!inCentreBy(p, date)) date = m_today;
            // Pigeons chosen one by one are entered without their housing.
            if (!medication(date, kTreatments[between(0, count - 2)], true, p.id, 0) || !followUp(p, date))
                return false;
        }
        return true;
    }

    Database& m_db;
    int m_taal;
    QDate m_today;
    QRandomGenerator m_rng{20240912u};
    Inserter m_product, m_vaccinatie, m_medicatie, m_toestand;
    qint32 m_nextProduct = 1, m_nextVaccinatie = 1, m_nextMedicatie = 1, m_nextToestand = 1;
    QVector<qint32> m_productIds;
    QMap<qint32, QVector<Pigeon>> m_housed;
    // Only the keys matter; the map serves as a set of batches.
    QHash<QString, bool> m_batches;
    DemoHealthSummary m_summary;
};

}  // namespace

bool FillDemoHealth(Database& db, int taal, DemoHealthSummary* summary)
{
    DemoHealthSummary done;
    // The generator is built inside the transaction, so all its ids and rows come from within it.
    const bool ok = db.transaction([&] {
        HealthGenerator g(db, taal);
        const bool filled = g.run();
        // The generator's first insert error becomes the database's last error for the caller.
        if (!filled) db.setLastError(g.error().isEmpty() ? db.lastError() : g.error());
        done = g.summary();
        return filled;
    });
    // The summary is written only when the transaction succeeded and the caller asked for it.
    if (ok && summary) *summary = done;
    return ok;
}

}  // namespace avola

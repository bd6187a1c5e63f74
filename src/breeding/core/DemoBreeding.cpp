/*
 * Fills a demo centre with a breeding season. It picks couples from the register's active adult
 * pigeons and stores a box per couple with dates that follow a plausible laying and hatching
 * rhythm. It then rings youngsters of the hatched rounds, makes some of the weaned ones into
 * register pigeons and closes one box in three. All writes go through SaveBox, SaveYoungster,
 * MakePedigree and CloseBox, so the screen's checks apply, and FillDemoBreeding runs the whole
 * Season in one db.transaction. The random generator has a fixed seed, so the same register on the
 * same day gives the same season.
 */
#include "breeding/core/DemoBreeding.h"

#include "app/core/Texts.h"
#include "breeding/core/BreedingStore.h"
#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/DemoNames.h"

#include <QRandomGenerator>

namespace avola {

namespace {

using demo::InLanguage;
using demo::Words;

const Words kBox = {"Box", "Bak", "Case", "Box"};
const Words kRemarks[] = {
    {"Good feeders, a calm couple.", "Goede voederaars, een rustig koppel.", "Bons nourrisseurs, un couple calme.",
     "Gute Fütterer, ein ruhiges Paar."},
    {"Hen laid late: keep an eye on her condition.", "Duivin legde laat: haar conditie opvolgen.",
     "La femelle a pondu tard : surveiller sa condition.", "Täubin legte spät: Kondition beobachten."},
    {"Youngsters ringed at seven days.", "Jongen geringd op zeven dagen.", "Jeunes bagués à sept jours.",
     "Jungtiere mit sieben Tagen beringt."},
    {"Couple of the centre's best line.", "Koppel uit de beste lijn van het centrum.",
     "Couple de la meilleure lignée du centre.", "Paar aus der besten Linie des Zentrums."},
    {"Nest bowl changed after the first round.", "Nestschaal vervangen na de eerste ronde.",
     "Coupe de nid changée après la première ronde.", "Nistschale nach der ersten Runde gewechselt."},
};
const Words kClearEggs = {"The eggs of round %1 were clear.", "De eieren van ronde %1 waren onbevrucht.",
                          "Les œufs de la ronde %1 étaient clairs.", "Die Eier der Runde %1 waren unbefruchtet."};

// Colours as common as they are in a loft: blue and blue chequer most of all.
constexpr int kColours[] = {1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11};

struct Parent {
    Badge badge;
    QString naam;
};

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Lower-cases the text, then upper-cases the first letter and each letter that follows a space or
// a hyphen: "DE SNELLE-BLAUW" -> "De Snelle-Blauw".
QString titleCase(const QString& upper)
{
    QString s = upper.toLower();
    for (qsizetype i = 0; i < s.size(); ++i)
        if (i == 0 || s[i - 1] == QLatin1Char(' ') || s[i - 1] == QLatin1Char('-')) s[i] = s[i].toUpper();
    return s;
}

QString typed(const QDate& d)
{
    // An invalid date gives a null text, which CheckBox and CheckYoungster accept as a blank date.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

class Season {
public:
    // Today is fixed once at construction, so every date of the season is counted from the same
    // day.
    Season(Database& db, int size, int taal) : m_db(db), m_size(size), m_taal(taal), m_today(QDate::currentDate()) {}

    bool run(DemoBreedingSummary& summary)
    {
        // The season's size gives the number of boxes wanted: size 2 asks for 10 cocks and 10
        // hens.
        const int boxes = 6 + 2 * m_size;
        QVector<Parent> cocks = parents(1, boxes), hens = parents(2, boxes);
        // The smaller list decides the number of couples, so a register short of adults gets fewer
        // boxes.
        const int couples = int(qMin(cocks.size(), hens.size()));
        // The first housings by key are taken, stopping once DemoUnit::Housings - 1 have been
        // collected.
        for (const auto& row : m_db.rows(QStringLiteral("SELECT IDHok FROM Hok ORDER BY IDHok")))
            if (m_housings.size() < DemoUnit::Housings - 1) m_housings << qint32(row.integer(QStringLiteral("IDHok")));
        if (m_housings.isEmpty()) return true;  // a centre without housings breeds nothing here
        for (int i = 0; i < couples; ++i)
            if (!box(i, cocks[i], hens[i], summary)) return false;
        return true;
    }

private:
    // Both ends are included: bounded(hi - lo + 1) yields 0..hi-lo, so between(8, 12) returns 8 to
    // 12.
    int between(int lo, int hi) { return lo + int(m_rng.bounded(hi - lo + 1)); }
    bool chance(int percent) { return int(m_rng.bounded(100)) < percent; }
    QString tr(const Words& w) const { return U(InLanguage(w, m_taal)); }

    // Active pigeons of the sex at least a year and a half old, those with a pedigree first, so
    // that the youngsters' derived pedigrees reach back; shuffled, one box each.
    QVector<Parent> parents(int sex, int count)
    {
        QVector<Parent> list;
        // The limit of three times the count leaves room for the shuffle, and the CASE ordering
        // makes that pool favour pigeons with parents. The date bound keeps pigeons born at least
        // 540 days ago.
        auto q = m_db.select(
            QStringLiteral("SELECT Duiven.LandCode, Duiven.Jaar, Duiven.RingCode, Duiven.Naam FROM Duiven INNER JOIN "
                           "Status ON Duiven.IDStatus = Status.IDStatus WHERE Status.Actief <> 0 AND "
                           "Duiven.EnkelSpeler = 0 AND Duiven.IDGeslacht = :sex AND Duiven.Geboortedatum <= :born "
                           "ORDER BY CASE WHEN Duiven.IDOuders <> 0 THEN 0 ELSE 1 END, Duiven.IDDuif LIMIT :n"),
            {{QStringLiteral(":sex"), sex},
             {QStringLiteral(":born"), m_today.addDays(-540).toString(Qt::ISODate)},
             {QStringLiteral(":n"), count * 3}});
        if (!q) return list;
        while (q->next())
            list.push_back(
                {{q->value(0).toString(), q->value(1).toString(), q->value(2).toString()}, q->value(3).toString()});
        // A Fisher-Yates shuffle with the seeded generator; mid keeps at most count parents.
        for (qsizetype i = list.size() - 1; i > 0; --i) list.swapItemsAt(i, qsizetype(m_rng.bounded(quint32(i + 1))));
        return list.mid(0, count);
    }

    QString description(int i, const Parent& cock, const Parent& hen) const
    {
        // The letter advances every 20 boxes and wraps after Z, and the number runs from 01 to 20:
        // i 0 -> "A-01", i 23 -> "B-04".
        QString d = tr(kBox) + QLatin1Char(' ') + QChar(u'A' + (i / 20) % 26) + QLatin1Char('-') +
                    QStringLiteral("%1").arg(i % 20 + 1, 2, 10, QLatin1Char('0'));
        if (!cock.naam.isEmpty() && !hen.naam.isEmpty())
            d += QLatin1Char(' ') + titleCase(cock.naam) + QStringLiteral(" x ") + titleCase(hen.naam);
        return d.left(50);
    }

    QString ringCode()
    {
        // Apart from the register's and the ancestors' numbers, rising with small steps.
        return QString::number(8000000 + m_ring++ * 3 + between(0, 2));
    }

    bool box(int i, const Parent& cock, const Parent& hen, DemoBreedingSummary& summary)
    {
        // A third of the boxes were coupled early in the season and are closed by now.
        const bool closed = i % 3 == 0;
        const QDate coupled = m_today.addDays(closed ? -between(130, 175) : -between(20, 110));
        BoxInput input;
        input.description = description(i, cock, hen);
        input.male = cock.badge;
        input.female = hen.badge;
        input.dates[Coupled] = typed(coupled);

        // The rounds: the first egg some days after coupling or after the last hatching, the
        // second two days later, the youngsters out seventeen or eighteen days after the first.
        struct Round {
            QDate hatched;
            bool clear = false;
        };
        QVector<Round> rounds;
        QDate last = coupled;
        const int roundsWanted = closed ? between(2, 3) : 3;
        QStringList remarks;
        for (int r = 1; r <= roundsWanted; ++r) {
            // The first round lays 8 to 12 days after coupling; each later round lays 16 to 26
            // days after the previous hatching.
            const QDate firstEgg = last.addDays(r == 1 ? between(8, 12) : between(16, 26));
            const QDate secondEgg = firstEgg.addDays(between(1, 2));
            const QDate hatched = firstEgg.addDays(between(17, 18));
            // A closed box ended its season a month after its last youngsters.
            if (firstEgg > m_today || (closed && hatched > m_today.addDays(-30))) break;
            input.dates[size_t(RoundDate(r, 0))] = typed(firstEgg);
            // A second egg still to come leaves its date blank.
            if (secondEgg <= m_today) input.dates[size_t(RoundDate(r, 1))] = typed(secondEgg);
            // A hatching still to come stops the season after the egg dates have been recorded.
            if (hatched > m_today) break;
            const bool clear = chance(8);
            if (clear) remarks << tr(kClearEggs).arg(r);
            // A clear round gets no hatching date but still counts as a round, so the next round's
            // laying is counted from its expected hatching day.
            if (!clear) input.dates[size_t(RoundDate(r, 2))] = typed(hatched);
            rounds.push_back({hatched, clear});
            last = hatched;
        }
        // The end date falls 25 to 35 days after the last hatching (or after coupling when no
        // round was kept) and never later than yesterday.
        if (closed) input.dates[BreedingEnd] = typed(qMin(last.addDays(between(25, 35)), m_today.addDays(-1)));
        if (chance(50)) remarks.prepend(tr(kRemarks[m_rng.bounded(quint32(std::size(kRemarks)))]));
        input.remark = remarks.join(QLatin1Char('\n'));

        // Key 0 with isNew makes SaveBox always insert a new, open box.
        const BoxSaveOutcome saved = SaveBox(m_db, 0, true, input);
        if (!saved.stored) return false;
        ++summary.boxes;

        // Youngsters are ringed when they are a week old; some weaned ones joined the register.
        QVector<qint32> weaned;
        for (int r = 0; r < rounds.size(); ++r) {
            const Round& round = rounds[r];
            // Clear rounds and youngsters less than a week old get no ring.
            if (round.clear || round.hatched > m_today.addDays(-7)) continue;
            // Four times in five a round gives two youngsters, otherwise one.
            for (int n = chance(80) ? 2 : 1; n > 0; --n) {
                YoungsterInput y;
                // The badge year is the hatching year in two digits: a hatching in 2025 gives
                // "25".
                y.badge = {cock.badge.land,
                           QStringLiteral("%1").arg(round.hatched.year() % 100, 2, 10, QLatin1Char('0')), ringCode()};
                y.IDGeslacht = between(1, 2);
                y.IDKleur = kColours[m_rng.bounded(quint32(std::size(kColours)))];
                y.birthText = typed(round.hatched);
                // Rounds are stored as 1-3; the vector holds them without gaps because the date
                // loop stops at the first round it cannot keep.
                y.roundText = QString::number(r + 1);
                const YoungsterSaveOutcome stored = SaveYoungster(m_db, saved.IDBak, 0, true, y);
                if (!stored.stored) return false;
                ++summary.youngsters;
                // Only youngsters at least 25 days old can be chosen, at 55% in closed boxes and
                // 20% in open ones.
                if (round.hatched <= m_today.addDays(-25) && chance(closed ? 55 : 20)) weaned << stored.IDKweek;
            }
        }
        for (qint32 idKweek : weaned) {
            const qint32 hok = m_housings[m_rng.bounded(quint32(m_housings.size()))];
            const MakePedigreeOutcome made = MakePedigree(m_db, idKweek, hok, m_today);
            if (made.result != MakePedigreeResult::Made) {
                // A Failed result keeps the database's own error; any other refusal gets a message
                // naming the check.
                if (made.result != MakePedigreeResult::Failed)
                    m_db.setLastError(Text(5446, "A youngster of the demo could not be made into a pigeon:") +
                                      QLatin1Char(' ') + made.check.text());
                return false;
            }
            ++summary.registered;
        }
        // Closing comes last because SaveYoungster refuses youngsters of a closed box.
        if (closed) return CloseBox(m_db, saved.IDBak);
        ++summary.openBoxes;
        return true;
    }

    Database& m_db;
    int m_size;
    int m_taal;
    QDate m_today;
    // The fixed seed makes the season repeat for the same register and day.
    QRandomGenerator m_rng{20250317u};
    QVector<qint32> m_housings;
    int m_ring = 0;
};

}  // namespace

bool FillDemoBreeding(Database& db, int size, int taal, DemoBreedingSummary* summary)
{
    DemoBreedingSummary made;
    // Joins the demo's transaction: the centre is written as one change.
    const bool ok = db.transaction([&] {
        Season season(db, size, taal);
        return season.run(made);
    });
    // The summary is written only on success, and a null pointer skips it.
    if (ok && summary) *summary = made;
    return ok;
}

}  // namespace avola

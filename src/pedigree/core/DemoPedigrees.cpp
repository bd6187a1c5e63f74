#include "pedigree/core/DemoPedigrees.h"

#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/DemoNames.h"
#include "data/core/Numbering.h"
#include "pedigree/core/AncestorTexts.h"
#include "pedigree/core/AncestryModel.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <map>
#include <memory>

namespace avola {

namespace {

using demo::InLanguage;
using demo::Words;

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// "PONT-SAINTE-MAXENCE" -> "Pont-Sainte-Maxence", as people type names in a text.
QString titleCase(const QString& upper)
{
    QString s = upper.toLower();
    for (qsizetype i = 0; i < s.size(); ++i)
        if (i == 0 || s[i - 1] == QLatin1Char(' ') || s[i - 1] == QLatin1Char('-')) s[i] = s[i].toUpper();
    return s;
}

// A prepared statement run many times: the demo writes hundreds of thousands of rows, so the
// values are bound by position, in the order of the statement's "?".
class Statement {
public:
    Statement(Database& db, const QString& sql) : m_query(db.handle())
    {
        if (!m_query.prepare(sql)) m_error = m_query.lastError().text();
    }
    bool run(const QVariantList& values)
    {
        if (!m_error.isEmpty()) return false;
        for (int i = 0; i < values.size(); ++i) m_query.bindValue(i, values[i]);
        if (m_query.exec()) return true;
        m_error = m_query.lastError().text();
        return false;
    }
    QString error() const { return m_error; }

private:
    QSqlQuery m_query;
    QString m_error;
};

constexpr int kNoParents = -1;
constexpr int kNotDecided = -2;

// An ancestor: a registered pigeon of the centre or a bird known only by its badge.
struct Bird {
    Badge badge;
    int year = 0;
    bool male = true;
    int parents = kNotDecided;  // index of its parents' pair
    qint32 idDuif = 0;          // registered: the pigeon
    bool hasPedigree = false;   // registered: its own pointers are written
};

struct Pair {
    int sire = 0, dam = 0;
    qint32 id = 0;
};

struct Registered {
    qint32 id = 0;
    Badge badge;
    int year = 0;
    bool male = true;
};

const Words kBreeder = {"Breeder: ", "Kweker: ", "Éleveur: ", "Züchter: "};
const Words kFatherOf = {"Father of ", "Vader van ", "Père de ", "Vater von "};
const Words kMotherOf = {"Mother of ", "Moeder van ", "Mère de ", "Mutter von "};
const Words kOlympiad = {"Olympiad pigeon ", "Olympiadeduif ", "Pigeon Olympiade ", "Olympiadetaube "};
const Words kAce = {"Ace pigeon ", "Asduif ", "As-pigeon ", "As-Vogel "};
const Words kBirds = {" b.", " d.", " p.", " T."};
const Words kLevels[] = {{"Nat.", "Nat.", "Nat.", "Nat."},
                         {"Int.", "Int.", "Int.", "Int."},
                         {"Prov.", "Prov.", "Prov.", "Prov."},
                         {"Zone", "Zone", "Zone", "Zone"}};
const Words kBottomTexts[] = {
    {"Bred from the best line of the loft. Brothers and sisters won prizes from %1 to %2.",
     "Gekweekt uit de beste lijn van het hok. Broers en zussen wonnen prijzen van %1 tot %2.",
     "Issu de la meilleure lignée du colombier. Frères et sœurs primés de %1 à %2.",
     "Aus der besten Linie des Schlages. Geschwister erflogen Preise von %1 bis %2."},
    {"Direct child of the centre's breeding couple.\nFor the middle and long distance (%1, %2).",
     "Rechtstreeks kind van het kweekkoppel van het centrum.\nVoor de halve fond en fond (%1, %2).",
     "Enfant direct du couple reproducteur du centre.\nPour le demi-fond et le fond (%1, %2).",
     "Direktes Kind des Zuchtpaares des Zentrums.\nFür Mittel- und Langstrecke (%1, %2)."},
    {"Line of the famous \"%3\". Raced as a youngster from %1.",
     "Lijn van de befaamde \"%3\". Als jonge duif gespeeld vanaf %1.",
     "Lignée du célèbre \"%3\". Joué comme jeune depuis %1.",
     "Linie des berühmten \"%3\". Als Jungtaube ab %1 gespielt."},
};

class Generator {
public:
    Generator(Database& db, int taal)
        : m_db(db),
          m_taal(taal),
          m_thisYear(QDate::currentDate().year()),
          m_pair(db, QStringLiteral("INSERT INTO Afstamming (IDAfstamming, LandDuiver, JaarDuiver, Duiver, LandDuivin, "
                                    "JaarDuivin, Duivin) VALUES (?, ?, ?, ?, ?, ?, ?)")),
          m_text(db, QStringLiteral("INSERT INTO Stamtekst (IDTekst, Landcode, Jaar, RingCode, Lijn1, Lijn2, Lijn3, "
                                    "Lijn4, Lijn5, Lijn6, Lijn7, Lijn8) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
    {
        m_nextPair = NextIDAfstamming(db);
        m_nextText = NextIDTekst(db);
    }

    bool run(DemoPedigreeSummary& summary)
    {
        QVector<Registered> pigeons;
        auto q =
            m_db.select(QStringLiteral("SELECT IDDuif, LandCode, Jaar, RingCode, IDGeslacht FROM Duiven WHERE "
                                       "EnkelSpeler = 0 ORDER BY IDDuif"));
        if (!q) return false;
        while (q->next()) {
            const Badge b = {q->value(1).toString(), q->value(2).toString(), q->value(3).toString()};
            pigeons.push_back({q->value(0).toInt(), b, fullYear(b.jaar), q->value(4).toInt() != 2});
        }
        // The pigeons of one unit of the demo are one centre's worth of families.
        for (qsizetype from = 0; from < pigeons.size(); from += DemoUnit::Pigeons)
            if (!family(pigeons.mid(from, DemoUnit::Pigeons), summary)) return false;
        return true;
    }

    QString error() const
    {
        for (const Statement* s : {&m_pair, &m_text})
            if (!s->error().isEmpty()) return s->error();
        for (const auto& [columns, update] : m_updates)
            if (!update->error().isEmpty()) return update->error();
        return QString();
    }

private:
    int between(int lo, int hi) { return lo + int(m_rng.bounded(hi - lo + 1)); }
    bool chance(int percent) { return int(m_rng.bounded(100)) < percent; }
    template <typename T>
    const T& pick(const demo::List<T>& l)
    {
        return l[m_rng.bounded(quint32(l.size))];
    }
    QString tr(const Words& w) const { return U(InLanguage(w, m_taal)); }

    int fullYear(const QString& jaar) const
    {
        const int yy = jaar.toInt();
        const int year = (m_thisYear / 100) * 100 + yy;
        return year > m_thisYear ? year - 100 : year;
    }

    // One unit's families: its older pigeons are the registered breeders, its young ones the
    // youngsters that get a pedigree.
    bool family(const QVector<Registered>& pigeons, DemoPedigreeSummary& summary)
    {
        m_birds.clear();
        m_pairs.clear();
        m_pool.clear();
        m_couples.clear();
        m_breeders[0].clear();
        m_breeders[1].clear();
        QVector<int> youngsters;
        for (const Registered& p : pigeons) {
            const int b = int(m_birds.size());
            m_birds.push_back({p.badge, p.year, p.male, kNotDecided, p.id, false});
            if (p.year <= m_thisYear - 3)
                m_breeders[p.male ? 0 : 1] << b;
            else if (chance(65))
                youngsters << b;
        }
        for (int y : youngsters) {
            const int parents = parentsFor(y, true);
            m_birds[y].parents = parents;
            m_birds[y].hasPedigree = true;
        }
        // Pointers of every pigeon with a pedigree (an older pigeon that turns out to be a parent
        // gets its own, so passes repeat until none is added), then the pairs, then the pointers.
        QVector<std::pair<qint32, PedigreePointers>> pedigrees;
        QVector<bool> done(pigeons.size(), false);
        for (bool added = true; added;) {
            added = false;
            for (int b = 0; b < pigeons.size(); ++b) {
                if (done[b] || !m_birds[b].hasPedigree) continue;
                done[b] = added = true;
                if (m_birds[b].parents == kNotDecided) {
                    const int parents = parentsFor(b, false);
                    m_birds[b].parents = parents;
                }
                // Read before the walk, which may add birds (and move the list).
                const qint32 idDuif = m_birds[b].idDuif;
                const int parents = m_birds[b].parents;
                if (parents >= 0) {
                    const PedigreePointers pointers = pointersOf(parents);
                    pedigrees.push_back({idDuif, pointers});
                }
            }
        }
        for (const Pair& p : m_pairs) {
            const Badge& m = m_birds[p.sire].badge;
            const Badge& f = m_birds[p.dam].badge;
            if (!m_pair.run({p.id, m.land, m.jaar, m.ring, f.land, f.jaar, f.ring})) return false;
            ++summary.pairs;
        }
        for (const auto& [id, pointers] : pedigrees) {
            const bool bottom = chance(12);
            if (!writePedigree(id, pointers, bottom ? bottomText() : QString())) return false;
            ++summary.pedigrees;
            if (bottom) ++summary.bottomTexts;
        }
        // Texts: a share of the known ancestors, and of the centre's pigeons with a pedigree.
        for (const Bird& b : m_birds) {
            const bool used = b.idDuif ? b.hasPedigree && chance(8) : chance(9);
            if (!used) continue;
            if (!ancestorText(b)) return false;
            ++summary.texts;
        }
        return true;
    }

    // The pair of a bird's parents: often one that a brother or sister already has; otherwise a
    // new couple. Parents are born one to four years before the bird; birds from long ago, and
    // a share of the others, have no known parents unless they must.
    int parentsFor(int bird, bool must)
    {
        const int year = m_birds[bird].year;
        if (!must && (year < m_thisYear - 16 || !chance(88))) return kNoParents;
        const QVector<int>& siblings = m_pool[year];
        if (!siblings.isEmpty() && chance(must ? 45 : 15))
            return siblings[int(m_rng.bounded(quint32(siblings.size())))];
        const QString land = m_birds[bird].badge.land;
        Pair p;
        p.sire = parent(year, true, land);
        p.dam = parent(year, false, land);
        // Two of the centre's own pigeons may meet twice: the couple stays one pair.
        const auto couple = std::pair{p.sire, p.dam};
        if (m_couples.contains(couple)) return m_couples.value(couple);
        p.id = m_nextPair++;
        const int index = int(m_pairs.size());
        m_pairs.push_back(p);
        m_couples.insert(couple, index);
        // The couple breeds for a few seasons after the younger of the two is old enough.
        const int from = qMax(m_birds[p.sire].year, m_birds[p.dam].year) + 1;
        for (int y = from; y <= from + 2; ++y) m_pool[y] << index;
        return index;
    }

    // A parent: one of the unit's own older pigeons now and then, otherwise a bird known only by
    // its badge, mostly of the child's country.
    int parent(int childYear, bool male, const QString& childLand)
    {
        const QVector<int>& breeders = m_breeders[male ? 0 : 1];
        if (!breeders.isEmpty() && chance(30))
            for (int tries = 0; tries < 4; ++tries) {
                const int b = breeders[int(m_rng.bounded(quint32(breeders.size())))];
                if (m_birds[b].year < childYear && m_birds[b].year >= childYear - 4) {
                    m_birds[b].hasPedigree = true;
                    return b;
                }
            }
        const int year = childYear - between(1, 4);
        const int r = between(0, 99);
        const QString other = childLand == QLatin1String("NL") ? QStringLiteral("BE") : QStringLiteral("NL");
        const QString land = r < 85 ? childLand : r < 95 ? other : QStringLiteral("DV");
        const QString jaar = QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
        m_birds.push_back({{land, jaar, ringCode(land, jaar)}, year, male, kNotDecided, 0, false});
        return int(m_birds.size() - 1);
    }

    // Numbers apart from those of the register's own pigeons, so an ancestor known only by its
    // badge is never taken for a registered pigeon.
    QString ringCode(const QString& land, const QString& jaar)
    {
        const int n = m_rings[land + jaar]++;
        if (land == QLatin1String("DV")) return QStringLiteral("0%1-%2").arg(between(1000, 9999)).arg(100 + n);
        return QString::number((land == QLatin1String("NL") ? 4000000 : 3000000) + n * 7 + between(0, 6));
    }

    // Writes only the pointers that hold a pair (the row's others are 0 already): a pedigree
    // of three generations then costs no checks and index entries for the fourth. One prepared
    // statement per set of columns.
    bool writePedigree(qint32 idDuif, const PedigreePointers& pointers, const QString& bottom)
    {
        int columns = bottom.isEmpty() ? 0 : 1 << kPairCount;
        for (int i = 0; i < kPairCount; ++i)
            if (pointers[size_t(i)] != 0) columns |= 1 << i;
        std::unique_ptr<Statement>& update = m_updates[columns];
        if (!update) {
            QStringList sets;
            for (int i = 0; i < kPairCount; ++i)
                if (columns & (1 << i)) sets << PointerColumn(i) + QStringLiteral(" = ?");
            if (!bottom.isEmpty()) sets << QStringLiteral("StamboomTekst = ?");
            update = std::make_unique<Statement>(m_db, QStringLiteral("UPDATE Duiven SET ") +
                                                           sets.join(QStringLiteral(", ")) +
                                                           QStringLiteral(" WHERE IDDuif = ?"));
        }
        QVariantList values;
        for (int i = 0; i < kPairCount; ++i)
            if (columns & (1 << i)) values << pointers[size_t(i)];
        if (!bottom.isEmpty()) values << bottom;
        values << idDuif;
        return update->run(values);
    }

    PedigreePointers pointersOf(int parentsPair)
    {
        PedigreePointers p{};
        std::array<int, kPairCount> pairOf;
        pairOf.fill(kNoParents);
        pairOf[0] = parentsPair;
        p[0] = m_pairs[parentsPair].id;
        for (int slot : BuildOrder()) {
            const SlotPosition at = SlotInfo(slot);
            if (pairOf[size_t(at.pairIndex)] < 0) continue;
            const Pair pair = m_pairs[pairOf[size_t(at.pairIndex)]];  // a copy: the search below may add pairs
            const int bird = at.isMale() ? pair.sire : pair.dam;
            if (m_birds[bird].parents == kNotDecided) {
                const int found = parentsFor(bird, false);
                m_birds[bird].parents = found;
            }
            const int parents = m_birds[bird].parents;
            if (parents < 0) continue;
            pairOf[size_t(at.parentPairIndex)] = parents;
            p[size_t(at.parentPairIndex)] = m_pairs[parents].id;
        }
        return p;
    }

    QString siteName() { return titleCase(U(pick(demo::ReleaseSites()).name)); }
    QString ordinal(int rank) const
    {
        switch (m_taal) {
            case 1:
                return QStringLiteral("%1e").arg(rank);
            case 2:
                return rank == 1 ? QStringLiteral("1er") : QStringLiteral("%1e").arg(rank);
            case 3:
                return QStringLiteral("%1.").arg(rank);
            default: {
                const int last = rank % 10, tens = rank % 100;
                const char* suffix = tens >= 11 && tens <= 13 ? "th"
                                     : last == 1              ? "st"
                                     : last == 2              ? "nd"
                                     : last == 3              ? "rd"
                                                              : "th";
                return QString::number(rank) + QLatin1String(suffix);
            }
        }
    }
    QString resultLine()
    {
        const int level = between(0, 3);
        const int rank = level < 2 ? between(1, 150) : between(1, 40);
        const int birds = level < 2 ? between(4000, 26000) : between(300, 5000);
        const QString count = QStringLiteral("%1%2%3")
                                  .arg(birds / 1000)
                                  .arg(m_taal == 0 ? QLatin1Char(',') : QLatin1Char('.'))
                                  .arg(birds % 1000, 3, 10, QLatin1Char('0'));
        const QString line = ordinal(rank) + QLatin1Char(' ') + tr(kLevels[level]) + QLatin1Char(' ') + siteName();
        const QString full = line + QLatin1Char(' ') + count + tr(kBirds);
        return full.size() <= kAncestorTextWidth ? full : line.left(kAncestorTextWidth);
    }

    bool ancestorText(const Bird& b)
    {
        AncestorTextLines lines;
        int n = 0;
        const auto add = [&](const QString& line) {
            if (n < kAncestorTextLines) lines[size_t(n++)] = StoredLine(line);
        };
        if (chance(25)) {
            const QString name = U(pick(demo::PigeonNames()));
            add(titleCase(name));
        }
        for (int k = between(1, 4); k > 0; --k) add(resultLine());
        if (chance(30)) add(tr(chance(50) ? kAce : kOlympiad) + QString::number(qMin(b.year + 1, m_thisYear)));
        if (chance(30)) {
            const QString child = U(pick(demo::PigeonNames()));
            add(tr(b.male ? kFatherOf : kMotherOf) + QLatin1Char('"') + titleCase(child) + QLatin1Char('"'));
        }
        if (chance(40)) {
            const auto c = demo::Country(between(0, 3));
            add(tr(kBreeder) + U(pick(demo::FirstNames(c))).left(1) + QStringLiteral(". ") +
                U(pick(demo::Surnames(c))));
        }
        QVariantList values = {m_nextText++, b.badge.land, b.badge.jaar, b.badge.ring};
        for (const QString& line : lines) values << (line.isNull() ? QString(QLatin1String("")) : line);
        return m_text.run(values);
    }

    QString bottomText()
    {
        const Words& w = kBottomTexts[m_rng.bounded(quint32(std::size(kBottomTexts)))];
        // Not every text names all three: each place holder is filled where it stands.
        QString text = tr(w);
        text.replace(QLatin1String("%1"), siteName())
            .replace(QLatin1String("%2"), siteName())
            .replace(QLatin1String("%3"), titleCase(U(pick(demo::PigeonNames()))));
        return BottomTextResult(text);
    }

    Database& m_db;
    int m_taal;
    int m_thisYear;
    QRandomGenerator m_rng{20240611u};
    Statement m_pair, m_text;
    std::map<int, std::unique_ptr<Statement>> m_updates;  // by the set of columns written
    qint32 m_nextPair = 1, m_nextText = 1;
    QVector<Bird> m_birds;
    QVector<Pair> m_pairs;
    QHash<int, QVector<int>> m_pool;            // pairs by the year of the young they may have
    QHash<std::pair<int, int>, int> m_couples;  // (sire, dam) -> pair
    QVector<int> m_breeders[2];                 // the unit's older pigeons: males, females
    QHash<QString, int> m_rings;                // per country and year, across units
};

}  // namespace

bool FillDemoPedigrees(Database& db, int taal, DemoPedigreeSummary* summary)
{
    DemoPedigreeSummary made;
    // Joins the demo's transaction: the centre is written as one change.
    const bool ok = db.transaction([&] {
        Generator g(db, taal);
        if (g.run(made)) return true;
        if (!g.error().isEmpty()) db.setLastError(g.error());
        return false;
    });
    if (ok && summary) *summary = made;
    return ok;
}

}  // namespace avola

// How pedigrees feel on a large centre (the 100x demo centre: about 95,000 pigeons and a few
// hundred thousand ancestor pairs): the parents search of one slot, the build run over a whole
// pedigree, deriving a youngster's pedigree, storing an edited slot, opening the editor and
// reading and drawing the sheet. The search and the build should stay well under 20 ms and
// opening the editor under 100 ms.
// Usage: bench_pedigree [DATABASE]   (default: a new 100x demo centre in a temporary folder)
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "clients/core/DemoClients.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"
#include "pedigree/core/AncestryStore.h"
#include "pedigree/core/DemoPedigrees.h"
#include "pedigree/core/PedigreeSheet.h"
#include "pedigree/core/PedigreeSlots.h"
#include "pedigree/screens/frmPedigree.h"
#include "printing/core/RecordingSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <numeric>

using namespace avola;

namespace {

QTextStream out(stdout);

// The processor time this program used, in milliseconds: on a machine shared with others the
// wall-clock figures include waiting for a processor, this does not.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Mean and worst of a series of timings, in milliseconds, wall clock and processor time.
struct Timings {
    QVector<double> ms, cpu;
    void add(double wall, double used)
    {
        ms << wall;
        cpu << used;
    }
    static double mean(const QVector<double>& v)
    {
        return v.isEmpty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    }
    static double worst(const QVector<double>& v) { return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end()); }
};

// Times one run of work into t.
template <typename Work>
void measure(Timings& t, Work&& work)
{
    QElapsedTimer wall;
    const double cpu = cpuMs();
    wall.start();
    work();
    t.add(wall.nsecsElapsed() / 1e6, cpuMs() - cpu);
}

void report(const char* what, const Timings& t, const QString& note = QString())
{
    out << QStringLiteral("  %1 mean %2 ms, worst %3 ms (processor: mean %4 ms, worst %5 ms)")
               .arg(QLatin1String(what), -44)
               .arg(Timings::mean(t.ms), 6, 'f', 2)
               .arg(Timings::worst(t.ms), 6, 'f', 2)
               .arg(Timings::mean(t.cpu), 6, 'f', 2)
               .arg(Timings::worst(t.cpu), 6, 'f', 2);
    if (!note.isEmpty()) out << "   " << note;
    out << "\n";
    out.flush();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    Database& db = session.db();
    QString path = app.arguments().value(1);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (path.isEmpty()) path = dir.filePath(QStringLiteral("demo100.db"));
        if (!db.open(path, OpenMode::CreateIfMissing) || !CreateSchema(db, 0)) {
            out << "cannot make the database: " << db.lastError() << "\n";
            return 1;
        }
        db.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
        Timings centre, pedigrees;
        DemoPedigreeSummary made;
        bool ok = true;
        db.transaction([&] {
            measure(centre, [&] { ok = FillDemoCentre(db, 100, 0) && FillDemoClientExtras(db); });
            if (ok) measure(pedigrees, [&] { ok = FillDemoPedigrees(db, 0, &made); });
            return ok;
        });
        if (!ok) {
            out << "cannot make the demo centre: " << db.lastError() << "\n";
            return 1;
        }
        out << QStringLiteral(
                   "100x demo centre: centre %1 ms (processor %2 ms), pedigrees %3 ms (processor %4 ms; "
                   "%5 pigeons with a pedigree, %6 pairs, %7 texts): ")
                   .arg(centre.ms[0], 0, 'f', 0)
                   .arg(centre.cpu[0], 0, 'f', 0)
                   .arg(pedigrees.ms[0], 0, 'f', 0)
                   .arg(pedigrees.cpu[0], 0, 'f', 0)
                   .arg(made.pedigrees)
                   .arg(made.pairs)
                   .arg(made.texts)
            << path << "\n";
    } else if (!db.open(path, OpenMode::MustExist)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    out << "Pairs in the file: " << db.scalar(QStringLiteral("SELECT count(*) FROM Afstamming")).toInt() << "\n";

    // Pigeons with a pedigree, spread over the register.
    QVector<qint32> sample;
    for (const Row& r : db.rows(QStringLiteral("SELECT IDDuif FROM Duiven WHERE IDOuders <> 0 ORDER BY IDDuif")))
        sample << qint32(r.integer(QStringLiteral("IDDuif")));
    if (sample.isEmpty()) {
        out << "no pigeon has a pedigree\n";
        return 1;
    }
    const qsizetype step = qMax<qsizetype>(1, sample.size() / 300);
    QVector<qint32> picked;
    for (qsizetype i = 0; i < sample.size(); i += step) picked << sample[i];
    out << "Sample: " << picked.size() << " of " << sample.size() << " pigeons with a pedigree\n";

    out << "Parents search and build\n";
    Timings father, generation3, build, derive, read;
    int found = 0;
    for (qint32 id : picked) {
        std::optional<StoredPedigree> stored;
        measure(read, [&] { stored = ReadPedigree(db, id); });
        const PedigreeOwner owner = OwnerOf(db, id);
        measure(father, [&] { found += FindParentsPair(db, stored->ancestors[0], true, owner) ? 1 : 0; });
        measure(generation3, [&] { FindParentsPair(db, stored->ancestors[9], false, owner); });
        PedigreeSlots pedigree;
        pedigree.load(stored->ancestors);
        measure(build, [&] {
            BuildRun(pedigree, [&](const Badge& a, bool male) -> std::optional<AncestorPair> {
                const qint32 pair = FindParentsPair(db, a, male, owner);
                if (!pair) return std::nullopt;
                return LoadPair(db, pair).value_or(AncestorPair{pair, {}, {}});
            });
        });
        measure(derive, [&] { DerivePedigree(db, stored->ancestors[0], stored->ancestors[1], {0, {}}); });
    }
    report("read a pedigree (one query)", read);
    report("parents search, the father", father, QStringLiteral("%1 found").arg(found));
    report("parents search, a great-grandmother", generation3);
    report("Build [F8] over the whole pedigree", build);
    report("derive a youngster's pedigree", derive);

    out << "Store\n";
    Timings store;
    for (int i = 0; i < 20; ++i) {
        const qint32 id = picked[i];
        auto stored = ReadPedigree(db, id);
        std::array<bool, kSlotCount> changed{};
        changed[5] = true;  // re-finds the mother's parents' pair and writes the row
        measure(store, [&] { StorePedigree(db, id, stored->ancestors, changed); });
    }
    report("Save [F12] of one changed slot (committed)", store);

    out << "Sheet\n";
    Timings sheet;
    for (int i = 0; i < 50; ++i) {
        RecordingSurface s;
        QString error;
        measure(sheet,
                [&] { PrintPedigreeSheet(s, db, picked[i], session.config(), QString(), true, true, 0, error); });
    }
    report("read and draw the sheet (recording surface)", sheet);

    out << "Editor\n";
    MainFrame frame(session);
    frame.resize(1280, 1000);
    frame.show();
    QApplication::processEvents();
    Timings open;
    for (int i = 0; i < 30; ++i) {
        session.exchange().Key = picked[i * 7 % picked.size()];
        measure(open, [&] {
            ShowPedigreeEditor(session, frame);
            QApplication::processEvents();
        });
        frame.closeScreen(frame.currentScreen());
        QApplication::processEvents();
    }
    report("open the editor (shown and painted)", open);
    return 0;
}

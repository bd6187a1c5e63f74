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

using namespace avola;

namespace {

QTextStream out(stdout);

// Mean and worst of a series of timings, in milliseconds.
struct Timings {
    QVector<double> ms;
    void add(double v) { ms << v; }
    double mean() const { return ms.isEmpty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size(); }
    double worst() const { return ms.isEmpty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void report(const char* what, const Timings& t, const QString& note = QString())
{
    out << QStringLiteral("  %1 mean %2 ms, worst %3 ms")
               .arg(QLatin1String(what), -46)
               .arg(t.mean(), 7, 'f', 2)
               .arg(t.worst(), 7, 'f', 2);
    if (!note.isEmpty()) out << "   " << note;
    out << "\n";
    out.flush();
}

double elapsed(QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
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
    QElapsedTimer t;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (path.isEmpty()) path = dir.filePath(QStringLiteral("demo100.db"));
        if (!db.open(path, OpenMode::CreateIfMissing) || !CreateSchema(db, 0)) {
            out << "cannot make the database: " << db.lastError() << "\n";
            return 1;
        }
        db.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
        double centre = 0, pedigrees = 0;
        DemoPedigreeSummary made;
        t.start();
        const bool ok = db.transaction([&] {
            if (!FillDemoCentre(db, 100, 0) || !FillDemoClientExtras(db)) return false;
            centre = elapsed(t);
            t.start();
            const bool filled = FillDemoPedigrees(db, 0, &made);
            pedigrees = elapsed(t);
            return filled;
        });
        if (!ok) {
            out << "cannot make the demo centre: " << db.lastError() << "\n";
            return 1;
        }
        out << QStringLiteral(
                   "100x demo centre: centre %1 ms, pedigrees %2 ms (%3 pigeons with a pedigree, %4 pairs, "
                   "%5 texts): ")
                   .arg(centre, 0, 'f', 0)
                   .arg(pedigrees, 0, 'f', 0)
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
        t.start();
        const auto stored = ReadPedigree(db, id);
        read.add(elapsed(t));
        const PedigreeOwner owner = OwnerOf(db, id);
        t.start();
        if (FindParentsPair(db, stored->ancestors[0], true, owner)) ++found;
        father.add(elapsed(t));
        t.start();
        FindParentsPair(db, stored->ancestors[9], false, owner);
        generation3.add(elapsed(t));

        PedigreeSlots ancestors;
        ancestors.load(stored->ancestors);
        t.start();
        BuildRun(ancestors, [&](const Badge& a, bool male) -> std::optional<AncestorPair> {
            const qint32 pair = FindParentsPair(db, a, male, owner);
            if (!pair) return std::nullopt;
            return LoadPair(db, pair).value_or(AncestorPair{pair, {}, {}});
        });
        build.add(elapsed(t));

        t.start();
        DerivePedigree(db, stored->ancestors[0], stored->ancestors[1], {0, {}});
        derive.add(elapsed(t));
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
        t.start();
        StorePedigree(db, id, stored->ancestors, changed);
        store.add(elapsed(t));
    }
    report("Save [F12] of one changed slot (committed)", store);

    out << "Sheet\n";
    Timings sheet;
    for (int i = 0; i < 50; ++i) {
        RecordingSurface s;
        t.start();
        QString error;
        PrintPedigreeSheet(s, db, picked[i], session.config(), QString(), true, true, 0, error);
        sheet.add(elapsed(t));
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
        t.start();
        ShowPedigreeEditor(session, frame);
        QApplication::processEvents();
        open.add(elapsed(t));
        frame.closeScreen(frame.currentScreen());
        QApplication::processEvents();
    }
    report("open the editor (shown and painted)", open);
    return 0;
}

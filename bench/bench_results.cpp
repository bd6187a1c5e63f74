// How the entries of a big race feel on a large centre: opening the entries screen on a race
// with about 2,000 of the centre's pigeons, one recomputation after a changed ranking, Update,
// and reading the organiser's result file for the whole race, on the 100x demo centre. Each
// should stay well under a tenth of a second. The writes are rolled back: the file stays as it
// was.
// Usage: bench_results [DATABASE]   (default: a new 100x demo centre in a temporary folder)
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"
#include "races/core/DemoRaces.h"
#include "races/core/EntryStore.h"
#include "races/core/RaceStore.h"
#include "races/core/ResultsImport.h"
#include "races/screens/EntryGrid.h"
#include "races/screens/EntryGridModel.h"
#include "races/screens/frmEditDeelnemers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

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

// Wall-clock and processor time since start().
struct Stopwatch {
    QElapsedTimer wall;
    double cpu = 0;
    void start()
    {
        cpu = cpuMs();
        wall.start();
    }
};

void report(const char* what, const Stopwatch& t, int runs = 1, const QString& note = QString())
{
    const double wall = t.wall.nsecsElapsed() / 1e6 / runs, cpu = (cpuMs() - t.cpu) / runs;
    out << QStringLiteral("  %1 %2 ms (processor %3 ms)")
               .arg(QLatin1String(what), -50)
               .arg(wall, 8, 'f', 2)
               .arg(cpu, 7, 'f', 2);
    if (!note.isEmpty()) out << "   " << note;
    out << "\n";
    out.flush();
}

void key(QWidget* w, int k, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void settle()
{
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    QString path = app.arguments().value(1);
    Stopwatch t;
    Database& db = session.db();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (path.isEmpty()) path = dir.filePath(QStringLiteral("demo100.db"));
        if (!db.open(path, OpenMode::CreateIfMissing) || !CreateSchema(db, 0) || !FillDemoCentre(db, 100, 0)) {
            out << "cannot make the demo centre: " << db.lastError() << "\n";
            return 1;
        }
        t.start();
        DemoRacesSummary races;
        if (!FillDemoRaces(db, 100, 0, &races)) {
            out << "cannot make the demo races: " << db.lastError() << "\n";
            return 1;
        }
        out << "100x demo races with their results written in " << t.wall.elapsed() << " ms: " << races.races
            << " races, " << races.entries << " entries, " << races.ranked << " ranked\n";
    } else if (!db.open(path, OpenMode::MustExist)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    session.config() = DemoConfigRecord();
    session.setDecimalSeparator(QLatin1Char(','));

    int biggest = 0, most = 0;
    for (const RaceListRow& r : RaceRegister(db, {})) {
        const int n = RaceEntryCount(db, r.IDWedstrijd);
        if (n > most) most = n, biggest = r.IDWedstrijd;
    }
    const ResultSettings settings = ResultSettingsOf(session.config());
    out << "Race " << biggest << " with " << most << " entries\n";

    out << "Core\n";
    t.start();
    QVector<RaceEntry> entries = LoadRaceEntries(db, biggest);
    report("read the entries", t, 1, QStringLiteral("%1 entries").arg(entries.size()));
    const RaceFigures figures = FiguresOf(*LoadResultRace(db, biggest), settings);
    t.start();
    for (int i = 0; i < 10; ++i) RecomputeEntries(entries, figures);
    report("recompute every entry (mean of 10)", t, 10);
    db.transaction([&] {
        t.start();
        const StoreOutcome stored = StoreRaceEntries(db, biggest, entries, settings);
        report("check, compute and replace every entry", t, 1, stored.stored ? QString() : stored.error);
        return false;
    });
    // The organiser's file for the whole race: every entry, its ranking and arrival.
    QByteArray file("badge;ranking;arrival;marks;gain\n");
    for (const RaceEntry& e : entries)
        file += QStringLiteral("%1;%2;%3;%4;%5\n")
                    .arg(e.badge())
                    .arg(e.Plaats)
                    .arg(e.Aankomst)
                    .arg(e.Getekend)
                    .arg(e.Opbrengst)
                    .toUtf8();
    db.transaction([&] {
        t.start();
        const ImportOutcome imported = ImportRaceResults(db, biggest, file, LoadRaceEntries(db, biggest), settings);
        report("import the race's result file", t, 1,
               QStringLiteral("%1 lines, %2 written%3")
                   .arg(imported.listed)
                   .arg(imported.written)
                   .arg(imported.problems.isEmpty() ? QString() : QStringLiteral(", refused")));
        return false;
    });

    MainFrame frame(session);
    frame.resize(1024, 700);
    frame.show();
    settle();
    session.race().RaceID = biggest;

    out << "Entries screen\n";
    // The first screen of a process pays for Qt's first layout and fonts; then five more.
    t.start();
    ShowRaceParticipants(session, frame);
    settle();
    report("open, the first time (read, compute, show)", t);
    qobject_cast<frmEditDeelnemers*>(frame.currentScreen())->cancel();
    settle();
    t.start();
    for (int i = 0; i < 5; ++i) {
        ShowRaceParticipants(session, frame);
        settle();
        if (i < 4) {
            qobject_cast<frmEditDeelnemers*>(frame.currentScreen())->cancel();
            settle();
        }
    }
    report("open (mean of 5, closing included)", t, 5);
    auto* s = qobject_cast<frmEditDeelnemers*>(frame.currentScreen());
    EntryGrid* grid = s->grid();
    EntryGridModel* model = s->model();
    // Rankings that no pigeon holds, typed into unranked rows, each followed by Tab.
    const QVector<qint32> rankings = model->rankings();
    const QSet<qint32> held(rankings.begin(), rankings.end());
    const qint32 participants = RaceParticipants(db, biggest);
    QVector<qint32> free;
    for (qint32 r = 1; r <= participants && free.size() < 20; ++r)
        if (!held.contains(r)) free.push_back(r);
    QVector<int> unranked;
    for (int row = 0; row < rankings.size() && unranked.size() < free.size(); ++row)
        if (rankings[row] == 0) unranked.push_back(row);
    QElapsedTimer wall;
    double wallMs = 0, cpu = 0;
    for (int i = 0; i < unranked.size(); ++i) {
        grid->goTo(unranked[i], ColRanking);
        for (QChar c : QString::number(free[i])) key(grid, Qt::Key_0 + (c.unicode() - '0'), QString(c));
        const double before = cpuMs();
        wall.start();
        key(grid, Qt::Key_Tab, QStringLiteral("\t"));
        settle();
        wallMs += wall.nsecsElapsed() / 1e6;
        cpu += cpuMs() - before;
    }
    const int changes = qMax(1, int(unranked.size()));
    out << QStringLiteral("  %1 %2 ms (processor %3 ms)   %4 changes\n")
               .arg(QLatin1String("changed ranking, Tab: check and recompute (mean)"), -50)
               .arg(wallMs / changes, 8, 'f', 2)
               .arg(cpu / changes, 7, 'f', 2)
               .arg(unranked.size());
    db.transaction([&] {
        t.start();
        key(grid, Qt::Key_F10);
        settle();
        report("Update (check, compute, store, close)", t, 1,
               frame.currentScreen() == s ? QStringLiteral("not stored") : QString());
        return false;
    });
    return 0;
}

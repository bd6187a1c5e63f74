// How the race screens feel on a large centre: the release locations and the race register
// opening and moving row by row, the filter, the race picker, the race-only pigeons, a coding
// run and copying a race with its entries, on the 100x demo centre (100,000 pigeons, two
// seasons of races with up to 2,000 of the centre's pigeons basketed per race). Every figure
// should stay well under a keystroke (~100 ms).
// Usage: bench_races [DATABASE]   (default: a new 100x demo centre in a temporary folder)
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"
#include "races/core/DemoRaces.h"
#include "races/core/LocationStore.h"
#include "races/core/RaceStore.h"
#include "races/screens/RaceDialogs.h"
#include "races/screens/RacePigeons.h"
#include "races/screens/frmLocatie.h"
#include "races/screens/frmRace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

using namespace avola;

namespace {

// Every report flushes this stream, so each figure appears as soon as it is measured, even if a
// later step fails or hangs.
QTextStream out(stdout);

// Left-justifies the label in 44 characters (the negative field width) and prints the milliseconds
// 8 wide with 2 decimals; a note, when given, follows after three spaces.
void report(const char* what, double ms, const QString& note = QString())
{
    out << QStringLiteral("  %1 %2 ms").arg(QLatin1String(what), -44).arg(ms, 8, 'f', 2);
    if (!note.isEmpty()) out << "   " << note;
    out << "\n";
    out.flush();
}

// Sends the press and the release straight to the widget with sendEvent, so they are handled at
// once, whichever widget has the focus; no text goes with them, only the key code.
void type(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Runs the events already queued, so the work a key press posted is done before the timer is read.
void settle()
{
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[])
{
    // Without a display the benchmark still runs; a platform set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared before the session, so it is destroyed after it and the database file is removed
    // only once the session is gone.
    QTemporaryDir dir;
    Session session;
    QString path = app.arguments().value(1);
    QElapsedTimer t;
    // A path that is given but does not exist is kept, and the demo centre is built there; only an
    // empty path falls back to the temporary folder.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (path.isEmpty()) path = dir.filePath(QStringLiteral("demo100.db"));
        t.start();
        if (!session.db().open(path, OpenMode::CreateIfMissing) || !CreateSchema(session.db(), 0) ||
            !FillDemoCentre(session.db(), 100, 0)) {
            out << "cannot make the demo centre: " << session.db().lastError() << "\n";
            return 1;
        }
        out << "100x demo centre written in " << t.elapsed() << " ms: " << path << "\n";
        t.start();
        DemoRacesSummary races;
        if (!FillDemoRaces(session.db(), 100, 0, &races)) {
            out << "cannot make the demo races: " << session.db().lastError() << "\n";
            return 1;
        }
        out << "  its races written in " << t.elapsed() << " ms: " << races.races << " races, " << races.entries
            << " entries\n";
    } else if (!session.db().open(path, OpenMode::MustExist)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    // The loft coordinates used by the coding run below come from this record, whatever file was
    // opened.
    session.config() = DemoConfigRecord();
    // Its result is discarded; this read runs once before any timer starts.
    session.db().scalar(QStringLiteral("SELECT count(*) FROM WedstrijdDetail"));

    out << "Store reads\n";
    t.start();
    // nsecsElapsed divided by 1e6 keeps fractions of a millisecond, which elapsed() would round
    // away.
    const int locations = int(RegisterLocations(session.db()).size());
    report("release locations", t.nsecsElapsed() / 1e6, QStringLiteral("%1 locations").arg(locations));
    t.start();
    const QVector<RaceListRow> all = RaceRegister(session.db(), {});
    report("race register, no filter", t.nsecsElapsed() / 1e6, QStringLiteral("%1 races").arg(all.size()));
    t.start();
    const int training = int(RaceRegister(session.db(), {-1, -1, -1, OnlyTraining}).size());
    report("race register, only training", t.nsecsElapsed() / 1e6, QStringLiteral("%1 races").arg(training));
    // The strict > keeps the first of several races with the same count; if no race has entries,
    // biggest stays 0 and the reads below use race 0. One count query per race runs here, outside
    // any timer.
    int biggest = 0, most = 0;
    for (const RaceListRow& r : all) {
        const int n = RaceEntryCount(session.db(), r.IDWedstrijd);
        if (n > most) most = n, biggest = r.IDWedstrijd;
    }
    t.start();
    const int entries = int(RaceEntries(session.db(), biggest).size());
    report("entries of the largest race", t.nsecsElapsed() / 1e6, QStringLiteral("%1 entries").arg(entries));
    t.start();
    const int pickable = int(RacesWithEntries(session.db()).size());
    report("races with entries and prizes (picker)", t.nsecsElapsed() / 1e6, QStringLiteral("%1 races").arg(pickable));
    t.start();
    const int racePigeons = int(RacePigeons(session.db()).size());
    report("race-only pigeons", t.nsecsElapsed() / 1e6, QStringLiteral("%1 pigeons").arg(racePigeons));

    // The frame is shown at a fixed size, so the screens lay out their grids as on a real window
    // before anything is timed.
    MainFrame frame(session);
    frame.resize(1024, 700);
    frame.show();
    settle();

    out << "Release locations\n";
    t.start();
    ShowRaceLocations(session, frame);
    settle();
    auto* locationsScreen = qobject_cast<frmLocatie*>(frame.currentScreen());
    report("open", t.nsecsElapsed() / 1e6, QStringLiteral("%1 listed").arg(locationsScreen->locations().size()));
    t.start();
    // rows - 1 Down presses walk from the first row to the last; with 250 locations that is 249
    // presses, and the total is divided by 249. qMax keeps the divisor at 1 for zero or one row.
    const int rows = int(locationsScreen->locations().size());
    for (int i = 1; i < rows; ++i) {
        type(locationsScreen->grid(), Qt::Key_Down);
        settle();
    }
    report("Down, panels and flight times (mean)", t.nsecsElapsed() / 1e6 / qMax(1, rows - 1));
    // The changes are rolled back: the benchmark leaves the file as it found it.
    session.db().transaction([&] {
        t.start();
        CodeLocations(session.db(), double(session.config().LoftX), double(session.config().LoftY), 2, {300, 500});
        report("coding run (300-500 km)", t.nsecsElapsed() / 1e6);
        return false;
    });
    // Closed, so the second open below builds the screen again instead of finding it open.
    frame.closeScreen(locationsScreen);
    settle();
    // The first screen of a process pays for Qt's first layout and fonts; once more without.
    t.start();
    ShowRaceLocations(session, frame);
    settle();
    report("open again", t.nsecsElapsed() / 1e6);
    frame.closeScreen(frame.currentScreen());
    settle();

    out << "Race register\n";
    t.start();
    ShowRaceRegister(session, frame);
    settle();
    auto* register_ = qobject_cast<frmRace*>(frame.currentScreen());
    report(
        "open (newest race and its entries)", t.nsecsElapsed() / 1e6,
        QStringLiteral("%1 races, %2 entries shown").arg(register_->races().size()).arg(register_->entries().size()));
    // Each Down moves to the next race, and shownEntries records the most entries any race showed
    // along the way, for the note.
    const int races = int(register_->races().size());
    t.start();
    int shownEntries = 0;
    for (int i = 1; i < races; ++i) {
        type(register_->grid(), Qt::Key_Down);
        settle();
        shownEntries = qMax(shownEntries, int(register_->entries().size()));
    }
    report("Down, information and entries (mean)", t.nsecsElapsed() / 1e6 / qMax(1, races - 1),
           QStringLiteral("up to %1 entries").arg(shownEntries));
    t.start();
    // Times a re-read positioned on the race with the most entries, the heaviest case of the
    // register.
    register_->reload(biggest);
    settle();
    report("re-read on the largest race", t.nsecsElapsed() / 1e6,
           QStringLiteral("%1 entries").arg(register_->entries().size()));

    out << "Dialogs\n";
    t.start();
    {
        frmKiesWedstrijd picker(session, &frame);
        picker.show();
        settle();
        report("race picker open", t.nsecsElapsed() / 1e6, QStringLiteral("%1 races").arg(picker.races().size()));
    }
    t.start();
    {
        RacePigeonsDialog list(session, &frame);
        list.show();
        settle();
        report("race-only pigeons open", t.nsecsElapsed() / 1e6,
               QStringLiteral("%1 listed").arg(list.pigeons().size()));
    }
    session.db().transaction([&] {
        t.start();
        // The race is loaded, its id is cleared and it is stored with the largest race passed
        // along; the note counts the entries under the id StoreRace returns.
        Race copy = *LoadRace(session.db(), biggest);
        copy.IDWedstrijd = 0;
        const qint32 copied = StoreRace(session.db(), copy, biggest);
        report("copy the largest race with its entries", t.nsecsElapsed() / 1e6,
               QStringLiteral("%1 entries copied").arg(RaceEntryCount(session.db(), copied)));
        // Returning false undoes the copy, as with the coding run above.
        return false;
    });
    // Always 0: the figures are for reading, and no time limit is checked.
    return 0;
}

// The crash test: every write of several rows must survive the program being killed at any
// moment. A driver runs one write path over and over in a child process; the harness kills
// the child with SIGKILL at a random moment and then checks the file: SQLite's integrity and
// foreign-key checks, the centre's own integrity check, the invariants every centre keeps
// (one badge text per badge, no badge or client number twice, one language per display
// column) and the driver's own.
//
// A new write path adds one file to crash/drivers/ with one AVOLA_CRASH_DRIVER(...) in it:
//
//     AVOLA_CRASH_DRIVER(races, "entries of a race rewritten in one go",
//         [](CrashContext& c) { return MakeCentre(c, 1); },          // prepare the file
//         [](CrashContext& c) { for (;;) { ... write ...; } },       // work until killed
//         [](CrashContext& c, QStringList& problems) { ... })        // its own invariants
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <random>

namespace avola {
class Database;
}

namespace avola::crash {

struct CrashContext {
    QString folder;          // the driver's own folder; the centre is folder/centre.db
    Database* db = nullptr;  // open on the centre (prepare and work), or nullptr
    std::mt19937 random;     // seeded per run, so a failure can be replayed with --seed
    QString centre() const;
    QString file(const QString& name) const;
};

struct Driver {
    QString name;
    QString what;
    // Makes the starting file; true when it is ready. Runs once, or before every kill when
    // freshEachKill (a path that runs once, such as an upgrade).
    std::function<bool(CrashContext&)> prepare;
    // Writes until it is killed (or returns when its work is done).
    std::function<void(CrashContext&)> work;
    // Problems found in the file after a kill, beyond the common checks.
    std::function<void(CrashContext&, QStringList&)> check;
    bool freshEachKill = false;
    // Whether the work opens the centre itself (e.g. through the start-up path).
    bool opensItself = false;
};

QVector<Driver>& Drivers();

struct Registrar {
    explicit Registrar(Driver d);
};

// Helpers for drivers.
// A new centre at c.centre(): the layout and a demo centre of the given size.
bool MakeCentre(CrashContext& c, int demoSize);
// Opens c.centre() the way the program does (accepted, upgraded) on c.db.
bool OpenCentre(CrashContext& c);
// The checks every centre passes, whatever was killed.
void CommonChecks(Database& db, QStringList& problems);

}  // namespace avola::crash

#define AVOLA_CRASH_CONCAT2(a, b) a##b
#define AVOLA_CRASH_CONCAT(a, b) AVOLA_CRASH_CONCAT2(a, b)
#define AVOLA_CRASH_DRIVER(...)                                             \
    static const ::avola::crash::Registrar AVOLA_CRASH_CONCAT(crashDriver_, \
                                                              __LINE__)(::avola::crash::Driver{__VA_ARGS__});

// The demo centre: written in one transaction, so a stopped run leaves a file without a single
// table, which the next run fills.
#include "CrashHarness.h"

#include "app/shell/DemoCommand.h"
#include "data/core/Database.h"
#include "data/core/DemoCentre.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

using namespace avola;
using namespace avola::crash;

namespace {
QString demoFile(CrashContext& c)
{
    return c.file(QStringLiteral("demo.db"));
}

// The demo's summary is not the crash test's to print.
int Quietly(const std::function<int()>& run)
{
    fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    const int code = run();
    fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(null);
    close(saved);
    return code;
}
}  // namespace

AVOLA_CRASH_DRIVER(
    QStringLiteral("demo"), QStringLiteral("the demo centre written in one go"), [](CrashContext&) { return true; },
    [](CrashContext& c) {
        RunDemoCommand({QStringLiteral("--database"), demoFile(c)});
    },
    [](CrashContext& c, QStringList& problems) {
        if (!QFileInfo::exists(demoFile(c))) return;
        Database db(QStringLiteral("crash-demo"));
        if (!db.open(demoFile(c), OpenMode::MustExist)) {
            if (QFileInfo(demoFile(c)).size() != 0)
                problems << QStringLiteral("the demo file does not open: ") + db.lastError();
            return;
        }
        const int tables = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt();
        if (tables > 0) {
            const int clients = db.scalar(QStringLiteral("SELECT count(*) FROM Klanten WHERE Kontakt = 0")).toInt();
            const int accounts = db.scalar(QStringLiteral("SELECT count(*) FROM Login")).toInt();
            const int reps = db.scalar(QStringLiteral("SELECT count(*) FROM Vertegenwoordiger")).toInt();
            if (clients != DemoUnit::Clients || accounts != 5 || reps != 4)
                problems << QStringLiteral("half a demo centre: %1 clients, %2 accounts, %3 representatives")
                                .arg(clients)
                                .arg(accounts)
                                .arg(reps);
            return;
        }
        // Stopped before it was written: the next run fills the same file.
        db.close();
        if (Quietly([&] { return RunDemoCommand({QStringLiteral("--database"), demoFile(c)}); }) != 0)
            problems << QStringLiteral("a second demo run into the stopped one's file was refused");
        QFile::remove(demoFile(c));
    },
    /*freshEachKill=*/true, /*opensItself=*/true)

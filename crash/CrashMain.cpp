// avola_crash: the crash test's runner and its child.
//   avola_crash list
//   avola_crash run [--kills N] [--seed S] [--max-delay MS] [--folder DIR] [DRIVER ...]
//   avola_crash work DRIVER FOLDER SEED      (the child the runner kills)
#include "CrashHarness.h"

#include "app/core/Texts.h"
#include "data/core/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <optional>

using namespace avola;
using namespace avola::crash;

namespace {

// A function-local static, created on first use; the child writes its ready line with stdio
// instead.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// Linear search by name; nullptr for an unknown name, which work turns into exit code 2 and run
// into a failed path.
const Driver* find(const QString& name)
{
    for (const Driver& d : Drivers())
        if (d.name == name) return &d;
    return nullptr;
}

// The child's side: exit code 2 for an unknown driver, 3 when the centre does not open, 0 when the
// work returns by itself.
int work(const QString& name, const QString& folder, quint32 seed)
{
    const Driver* d = find(name);
    if (!d) return 2;
    Database db(QStringLiteral("crash-work"));
    // The seed comes from the runner, so the same run seed gives the child the same random
    // sequence again.
    CrashContext c{folder, &db, std::mt19937(seed)};
    // A driver that opens the centre itself gets the connection unopened.
    if (!d->opensItself && !OpenCentre(c)) {
        fprintf(stderr, "work: the centre does not open: %s\n", qPrintable(db.lastError()));
        return 3;
    }
    // The runner kills only after this line: the write path is under way from here on.
    fputs("ready\n", stdout);
    // stdout to a pipe is fully buffered; without the flush the runner would not see ready until
    // the buffer filled or the child exited, and would time out.
    fflush(stdout);
    d->work(c);
    return 0;
}

// Runs in the runner after each kill, on a fresh connection and with a fixed seed, so a driver's
// check draws the same numbers every time.
QStringList check(const Driver& d, const QString& folder)
{
    QStringList problems;
    Database db(QStringLiteral("crash-check"));
    CrashContext c{folder, &db, std::mt19937(1)};
    // With no centre file, the common checks are skipped, but the driver's own check still runs.
    if (QFileInfo::exists(c.centre())) {
        if (!OpenCentre(c)) return {QStringLiteral("the centre does not open: ") + db.lastError()};
        CommonChecks(db, problems);
    }
    if (d.check) d.check(c, problems);
    return problems;
}

// The folder is emptied first, so every prepare starts from nothing; a driver without a prepare
// counts as ready.
bool prepare(const Driver& d, const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    CrashContext c{folder, nullptr, std::mt19937(7)};
    return !d.prepare || d.prepare(c);
}

int run(const QStringList& args)
{
    // The seed defaults to the clock and is printed, so a failing run can be repeated with --seed.
    int kills = 20, maxDelay = 150;
    quint32 seed = quint32(QDateTime::currentMSecsSinceEpoch());
    QString base;
    QStringList names;
    // Any argument that is not one of the four options is taken as a driver name; an option given
    // last reads an empty value, which toInt and toUInt turn into 0.
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        const QString v = args.value(i + 1);
        if (a == QLatin1String("--kills"))
            kills = v.toInt(), ++i;
        else if (a == QLatin1String("--seed"))
            seed = v.toUInt(), ++i;
        else if (a == QLatin1String("--max-delay"))
            maxDelay = v.toInt(), ++i;
        else if (a == QLatin1String("--folder"))
            base = v, ++i;
        else
            names << a;
    }
    QTemporaryDir temp;
    if (base.isEmpty()) base = temp.path();
    if (names.isEmpty())
        for (const Driver& d : Drivers()) names << d.name;
    out() << "crash test: " << kills << " kills per path, seed " << seed << "\n";
    out().flush();
    // One generator yields both the children's seeds and the kill delays, so the same seed and
    // names repeat the same sequence of both.
    std::mt19937 random(seed);
    int failed = 0;
    for (const QString& name : names) {
        const Driver* d = find(name);
        if (!d) {
            out() << name << ": no such driver\n";
            ++failed;
            continue;
        }
        const QString folder = QDir(base).filePath(name);
        QElapsedTimer timer;
        timer.start();
        // Without freshEachKill the file is prepared once and every kill lands on what the kills
        // before left behind.
        if (!d->freshEachKill && !prepare(*d, folder)) {
            out() << name << ": FAILED to prepare\n";
            ++failed;
            continue;
        }
        int midWrite = 0;
        QStringList problems;
        // The loop stops at the first kill that leaves any problem.
        for (int k = 1; k <= kills && problems.isEmpty(); ++k) {
            if (d->freshEachKill && !prepare(*d, folder)) {
                problems << QStringLiteral("prepare failed");
                break;
            }
            QProcess child;
            // The child's stderr appears on the runner's; its stdout stays readable for the ready
            // line.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("work"), name, folder, QString::number(random())});
            // Waits up to 20 seconds, and the first line must start with ready.
            if (!child.waitForReadyRead(20000) || !child.readLine().startsWith("ready")) {
                child.kill();
                child.waitForFinished();
                problems << QStringLiteral("kill %1: the work did not start").arg(k);
                break;
            }
            // The delay is drawn uniformly in microseconds: a max delay of 150 gives 0 to 150,000.
            QThread::usleep(std::uniform_int_distribution<int>(0, maxDelay * 1000)(random));
            // A child that finished its work during the delay is not killed; midWrite counts only
            // the kills that landed during the work.
            if (child.state() == QProcess::Running) {
                ::kill(pid_t(child.processId()), SIGKILL);
                ++midWrite;
            }
            child.waitForFinished(20000);
            // Every problem is tagged with the kill it followed.
            for (const QString& p : check(*d, folder)) problems << QStringLiteral("after kill %1: %2").arg(k).arg(p);
        }
        if (!problems.isEmpty()) {
            ++failed;
            // The damaged file is kept beside the folders as NAME-failed.db, since the next
            // prepare would remove it.
            QFile::copy(QDir(folder).filePath(QStringLiteral("centre.db")),
                        QDir(base).filePath(name + QStringLiteral("-failed.db")));
            // Only the first 20 problems are printed.
            out() << name << ": FAILED\n  " << problems.mid(0, 20).join(QStringLiteral("\n  ")) << "\n";
        } else {
            out() << name << ": " << kills << " kills (" << midWrite << " during the work), file sound after each ("
                  << timer.elapsed() / 1000.0 << " s)\n";
        }
        out().flush();
    }
    // Only the temporary folder is at risk of removal; a folder given with --folder stays anyway.
    if (failed != 0 && base == temp.path()) {
        // The damaged files are what a failure is studied from.
        temp.setAutoRemove(false);
        out() << "the files of the failed paths are kept in " << base << "\n";
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The runner and its children keep their settings and data in a folder of their own, never
    // the machine's (the children inherit it).
    // Only the runner makes the folder: a child is killed before it could remove one of its own.
    std::optional<QTemporaryDir> home;
    // The variable also marks the children: they inherit it and so skip this block, using the
    // runner's folder for their settings and data.
    if (qEnvironmentVariableIsEmpty("AVOLA_CRASH_HOME")) {
        home.emplace(QDir::tempPath() + QStringLiteral("/avola-crash-XXXXXX"));
        qputenv("AVOLA_CRASH_HOME", home->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home->path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home->path() + QStringLiteral("/data")).toUtf8());
    }
    // The demo draws its pictures, which needs fonts and so a GUI application (offscreen).
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Avola"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("list")) {
        for (const Driver& d : Drivers()) out() << d.name << "  " << d.what << "\n";
        return 0;
    }
    // Arguments are driver, folder and seed; a missing seed reads as 0.
    if (command == QLatin1String("work")) return work(args.value(1), args.value(2), args.value(3).toUInt());
    if (command == QLatin1String("run")) return run(args.mid(1));
    // An unknown or missing command prints the usage and exits with 2.
    fputs("usage: avola_crash list | run [--kills N] [--seed S] [--max-delay MS] [--folder DIR] [DRIVER ...]\n",
          stderr);
    return 2;
}

/*
 * Moves a whole centre from the command line. RunTransferCommand loads only the settings and
 * language, reads --from and --to with optionValue, and calls TransferCentre. TransferCentre's
 * progress callback draws a one-line progress display on a terminal and returns false once Ctrl+C
 * has been pressed. InterruptGuard sets the shared interrupted flag's handler for the length of
 * the transfer. Afterwards each table that reached the target is listed with its row count and
 * whether the counts and checksums agree.
 */
#include "app/shell/TransferCommand.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/shell/StartSteps.h"
#include "backup/core/CentreTransfer.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <unistd.h>
#include <atomic>
#include <csignal>

namespace avola {

namespace {

// Set only by onInterrupt and read by the progress callback; atomic because the signal handler
// writes it while the transfer reads it.
std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int)
{
    // The handler only sets the flag; the transfer stops the next time it asks for progress.
    interrupted = true;
}

QString usage()
{
    return Text(
        5975, "Usage: avola transfer --from SOURCE --to TARGET  (a database file or postgresql://user@host:port/name)");
}

// "--name value" or "--name=value"; false when args[i] is not that option.
bool optionValue(const QStringList& args, int& i, const QString& name, QString* value)
{
    // "--from x" gives "x". When the next argument starts with "--", or there is none, the value
    // is empty and i is not advanced, so the next option is still read.
    const QString& a = args[i];
    if (a == name) {
        *value = i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")) ? args[++i] : QString();
        return true;
    }
    if (a.startsWith(name + QLatin1Char('='))) {
        *value = a.mid(name.size() + 1);
        return true;
    }
    return false;
}

// Ctrl+C stops the move between two batches of rows, so that it is rolled back and a file made
// for it is removed, instead of the process dying in the middle.
class InterruptGuard {
public:
    InterruptGuard()
    {
        // Cleared first so an earlier Ctrl+C in the same process cannot stop this transfer.
        interrupted = false;
        m_previous = std::signal(SIGINT, onInterrupt);
    }
    // The previous handler is restored when RunTransferCommand returns, on every path after the
    // guard is made.
    ~InterruptGuard() { std::signal(SIGINT, m_previous); }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*m_previous)(int) = nullptr;
};

}  // namespace

int RunTransferCommand(const QStringList& arguments)
{
    QTextStream out(stdout), err(stderr);
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage() << "\n";
        return 0;
    }
    // The language of the messages and of the layout's reference rows (which the source's
    // replace) is the machine's; the command changes no settings.
    Session session;
    session.settings() = ReadSettings();
    // Unusable settings leave the session's default language in place instead of stopping; the
    // command writes no settings.
    if (session.settings().usable()) session.setLanguage(session.settings().Taal);

    QString from, to;
    for (int i = 0; i < arguments.size(); ++i) {
        QString value;
        QString* slot = nullptr;
        if (optionValue(arguments, i, QStringLiteral("--from"), &value))
            slot = &from;
        else if (optionValue(arguments, i, QStringLiteral("--to"), &value))
            slot = &to;
        if (!slot) {
            err << Text(5977, "Unknown option:") << ' ' << arguments[i] << "\n" << usage() << "\n";
            return 2;
        }
        if (value.trimmed().isEmpty()) {
            err << Text(5976, "The options --from and --to each need a database file or a postgresql:// address.")
                << "\n"
                << usage() << "\n";
            return 2;
        }
        *slot = value;
    }
    if (from.isEmpty() || to.isEmpty()) {
        err << Text(5976, "The options --from and --to each need a database file or a postgresql:// address.") << "\n"
            << usage() << "\n";
        return 2;
    }

    // Progress is drawn only when stderr is a terminal, so redirected output gets no carriage
    // returns.
    const bool terminal = ::isatty(2) != 0;
    QElapsedTimer clock;
    clock.start();
    int shownPercent = -1;
    QString shownTable;
    const InterruptGuard guard;
    const TransferProgress progress = [&](TransferPhase phase, const QString& table, qint64 done, qint64 total) {
        if (interrupted) return false;
        if (!terminal) return true;
        // An empty table counts as done: total 0 gives 100. Otherwise 250 of 1000 rows gives 25,
        // and the line is redrawn only when the percentage or the table changes.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent == shownPercent && table == shownTable) return true;
        shownPercent = percent;
        shownTable = table;
        const QString line =
            phase == TransferPhase::Copying
                ? Text(5987, "Copying %1: %2% (%3 s)").arg(table).arg(percent).arg(clock.elapsed() / 1000)
                : Text(5988, "Checking %1: %2% (%3 s)").arg(table).arg(percent).arg(clock.elapsed() / 1000);
        // The carriage return and the erase-line escape overwrite the previous progress line in
        // place.
        err << "\r\033[K" << line;
        err.flush();
        return true;
    };
    const TransferResult result = TransferCentre(from, to, session.settings().Taal, progress);
    // The progress line is erased only if one was drawn, so the table list starts on a clean line.
    if (terminal && shownPercent >= 0) err << "\r\033[K";
    err.flush();

    for (const TransferredTable& t : result.tables) {
        // A negative targetRows marks a table without a target count; it is left out of the list.
        if (t.targetRows < 0) continue;
        // A negative field width pads the name on the right to 20 characters, and the row count is
        // right-aligned in 9.
        out << QStringLiteral("  %1 %2  %3\n")
                   .arg(t.name, -20)
                   .arg(t.sourceRows, 9)
                   .arg(t.matches()
                            ? Text(5991, "rows, counted and checksum equal")
                            : Text(5994, "rows in the source, %1 in the target, checksum differs").arg(t.targetRows));
    }
    out.flush();
    // The tables are listed even on failure, before the reason, so a refused move still shows how
    // far the counts agreed.
    if (!result.ok) {
        err << result.failure << "\n";
        return 1;
    }
    out << Text(5990, "The centre was moved to %1: %2 tables, %3 rows, each table counted and its checksum compared.")
               .arg(to)
               .arg(result.tables.size())
               .arg(result.rows())
        << "\n";
    return 0;
}

}  // namespace avola

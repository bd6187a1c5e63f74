/*
 * Sends a command-line run to the sub-command named by the first argument after the program name.
 * A table maps each name to a one-line summary and its run function. Unknown names and the help
 * forms print a usage listing, built from that same table, to standard error and exit with 2. A
 * known command gets the arguments after its name, and its return value becomes the exit code.
 */
#include "app/shell/CommandLine.h"

#include "app/shell/BackupCommands.h"
#include "app/shell/DemoCommand.h"
#include "app/shell/LettersCommand.h"
#include "app/shell/ReportCommand.h"
#include "app/shell/ResultsCommand.h"
#include "app/shell/ServeCommand.h"
#include "app/shell/TransferCommand.h"

#include <QTextStream>

#include <functional>
#include <map>

namespace avola {

namespace {

struct Command {
    const char* summary;
    std::function<int(const QStringList&)> run;
};

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

const std::map<QString, Command>& commands()
{
    // Built once, on first call. The map sorts the usage listing by name, not in the order written
    // here.
    static const std::map<QString, Command> table = {
        {QStringLiteral("backup"), {"[--to FOLDER]  an archive of the whole centre", RunBackupCommand}},
        {QStringLiteral("check"), {"[--database PATH]  checks the database and its relations", RunCheckCommand}},
        {QStringLiteral("restore"), {"ARCHIVE --to FOLDER [--switch]  restores a backup into a new folder",
                                     RunRestoreCommand}},
        {QStringLiteral("demo"),
         {"--database FILE [--size N]  fill a new database with a demo centre", RunDemoCommand}},
        {QStringLiteral("report"),
         {"renders a report into a PDF file (avola report --help)",
          [](const QStringList& a) { return RunReportCommand(a); }}},
        {QStringLiteral("results"),
         {"import --race ID --file FILE [--database PATH]  read a race's result file (CSV)",
          [](const QStringList& a) { return RunResultsCommand(a); }}},
        {QStringLiteral("serve"),
         {"[--listen ADDRESS:PORT] [--database PATH]  the owners' web page",
          [](const QStringList& a) { return RunServeCommand(a); }}},
        {QStringLiteral("transfer"),
         {"--from SOURCE --to TARGET  moves a whole centre between a file and a PostgreSQL server",
          [](const QStringList& a) { return RunTransferCommand(a); }}},
        {QStringLiteral("letters"), {"--mode mail|paper|one [--client ID] [--dry-run]  the owners' status letters",
                                     [](const QStringList& a) { return RunLettersCommand(a); }}},
    };
    return table;
}

int usage()
{
    err() << "Usage: avola [COMMAND [OPTIONS]]\n"
             "Without a command the program opens its window.\n\nCommands:\n";
    for (const auto& [name, c] : commands()) err() << "  " << name << "  " << c.summary << "\n";
    err().flush();
    return 2;
}

}  // namespace

bool IsCommandLineRun(const QStringList& arguments)
{
    // Any argument after the program name counts, even an unknown one, so a mistyped command
    // reaches the usage message instead of opening the window.
    return arguments.size() > 1;
}

int RunCommandLine(const QStringList& arguments)
{
    // value(1) is empty when there is no argument after the program name.
    const QString name = arguments.value(1);
    const auto it = commands().find(name);
    if (it == commands().end()) {
        // --help, -h and help print the usage without an "Unknown command" line, but still exit
        // with 2.
        if (name != QLatin1String("--help") && name != QLatin1String("-h") && name != QLatin1String("help"))
            err() << "Unknown command: " << name << "\n";
        return usage();
    }
    // mid(2) drops both the program name and the command name.
    return it->second.run(arguments.mid(2));
}

}  // namespace avola

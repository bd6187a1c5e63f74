/*
 * Imports a race organiser's result file from the command line. parse checks the arguments after
 * "results" into an ImportArguments. RunResultsCommand then reads the whole file, opens the
 * configured or given database, checks that the race exists and hands the bytes to
 * ImportRaceResults. Each failure writes to err and returns at once, so nothing later runs. The
 * one-argument overload only binds the streams to stdout and stderr.
 */
#include "app/shell/ResultsCommand.h"

#include "app/core/Session.h"
#include "app/core/Startup.h"
#include "app/shell/StartSteps.h"
#include "races/core/ResultsImport.h"

#include <QFile>
#include <QTextStream>

namespace avola {

namespace {

// The race stays 0 and the file empty until they are given, and parse reports either as missing.
struct ImportArguments {
    qint32 race = 0;
    QString file, database;
};

QString usage()
{
    return Text(4460, "Usage: avola results import --race ID --file FILE [--database PATH]");
}

// Empty when the arguments are good, else the message to show.
QString parse(const QStringList& args, ImportArguments* out)
{
    if (args.value(0) != QLatin1String("import")) return Text(4461, "The only results command is import.");
    bool raceGiven = false;
    // An option is "--name=value" or "--name value". In the second form the next argument is taken
    // whatever it is, so "--race --file" gives race the value "--file" and fails there. Example:
    // "import --race=12 --file r.csv" sets race 12 and file "r.csv" and leaves the database empty.
    for (int i = 1; i < args.size(); ++i) {
        QString option = args[i], value;
        if (!option.startsWith(QLatin1String("--")))
            return Text(4462, "Unexpected argument:") + QLatin1Char(' ') + option;
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = option.mid(eq + 1);
            option = option.left(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        if (option == QLatin1String("--race")) {
            bool ok = false;
            out->race = value.trimmed().toInt(&ok);
            // A missing value is an empty string, which toInt refuses too, so zero, negative,
            // non-numeric and absent values all end here.
            if (!ok || out->race <= 0)
                return Text(4463, "--race needs the number of a race:") + QLatin1Char(' ') + value;
            raceGiven = true;
        } else if (option == QLatin1String("--file") || option == QLatin1String("--database")) {
            if (value.trimmed().isEmpty()) return Text(4464, "The option %1 needs a file name.").arg(option);
            (option == QLatin1String("--file") ? out->file : out->database) = value;
        } else {
            return Text(4465, "Unknown option:") + QLatin1Char(' ') + option;
        }
    }
    if (!raceGiven) return Text(4466, "The option --race ID is required.");
    if (out->file.isEmpty()) return Text(4467, "The option --file FILE is required.");
    return QString();
}

}  // namespace

int RunResultsCommand(const QStringList& arguments)
{
    QTextStream out(stdout), err(stderr);
    return RunResultsCommand(arguments, out, err);
}

int RunResultsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Session session;
    LoadSessionParameters(session);
    // Help is checked before parsing, so --help anywhere wins over any bad option.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage() << "\n";
        out.flush();
        return 0;
    }
    ImportArguments args;
    const QString bad = parse(arguments, &args);
    if (!bad.isEmpty()) {
        err << bad << "\n" << usage() << "\n";
        err.flush();
        // Exit code 2 is kept for bad arguments; refusals and failures below return 1.
        return 2;
    }

    QFile file(args.file);
    if (!file.open(QIODevice::ReadOnly)) {
        err << Text(4450, "The file cannot be read:") << " " << args.file << " (" << file.errorString() << ")\n";
        err.flush();
        return 1;
    }
    const QByteArray content = file.readAll();

    // A given --database replaces the configured path: a file path is made absolute, a server
    // address kept as given.
    if (!args.database.isEmpty()) session.settings().DatabasePath = CommandLineCentre(args.database);
    // A command never creates a database: the file must be there.
    session.settings().DatabaseConfigured = true;
    QString reason;
    // Only OpenOutcome::Failed stops; any other outcome goes on with session.db().
    if (OpenDatabase(session, &reason) == OpenOutcome::Failed) {
        err << Text(4468, "The database cannot be opened:") << " " << session.settings().DatabasePath << " (" << reason
            << ")\n";
        err.flush();
        return 1;
    }
    Database& db = session.db();
    if (!LoadResultRace(db, args.race)) {
        err << Text(4469, "There is no race %1 in the register.").arg(args.race) << "\n";
        err.flush();
        db.close();
        return 1;
    }

    const ImportOutcome done =
        ImportRaceResults(db, args.race, content, LoadRaceEntries(db, args.race), ResultSettingsOf(session.config()));
    // The database is closed as soon as the import returns; what follows only reports the outcome.
    db.close();
    // Bad lines mean the whole file was refused. A file without bad lines can still fail to be
    // stored, which done.stored and done.error report.
    if (!done.problems.isEmpty()) {
        err << Text(4454, "The file was refused and nothing was written. Bad lines:") << "\n";
        for (const LineProblem& p : done.problems) err << "  " << p.text() << "\n";
        err.flush();
        return 1;
    }
    if (!done.stored) {
        err << Text(4424, "The entries could not be stored; the race's entries are as they were.") << "\n"
            << done.error << "\n";
        err.flush();
        return 1;
    }
    out << Text(4455, "%1 results read: %2 entries written, of which %3 pigeons newly basketed.")
               .arg(done.listed)
               .arg(done.written)
               .arg(done.basketed)
        << "\n";
    out.flush();
    return 0;
}

}  // namespace avola

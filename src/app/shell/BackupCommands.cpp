/*
 * Runs the backup, restore and check commands without a window. Each command parses its arguments
 * with the shared option reader and loads the session parameters where it needs the settings. It
 * then calls the backup or check code, writing results to standard output and messages and
 * progress to standard error. Exit codes follow one scheme: usageError gives 2, failed gives 1,
 * success gives 0, and check gives 1 when its report is not ok.
 */
#include "app/shell/BackupCommands.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/shell/StartSteps.h"
#include "backup/core/CentreBackup.h"
#include "backup/core/DatabaseCheck.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace avola {

namespace {

// One stream per process, made on first use, so every helper here writes through the same buffer.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Prints the problem, if there is one, then the usage line, and returns exit code 2. An empty
// problem prints only the usage.
int usageError(const QString& usage, const QString& problem)
{
    if (!problem.isEmpty()) err() << problem << "\n";
    err() << usage << "\n";
    err().flush();
    return 2;
}

int failed(const QString& why)
{
    err() << why << "\n";
    err().flush();
    return 1;
}

// "--name value" or "--name=value"; false when args[i] is not that option.
bool optionValue(const QStringList& args, int& i, const QString& name, QString* value, bool* missing)
{
    const QString& a = args[i];
    *missing = false;
    if (a == name) {
        // A following argument that starts with "--" is taken as the next option rather than the
        // value. So "--to --switch" counts as --to without a value, and i is not advanced.
        if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))) {
            *missing = true;
        } else {
            *value = args[++i];
        }
        return true;
    }
    // The '=' is required, so "--toX" does not match. With "=", a blank value also counts as
    // missing: "--to=" and "--to= " both do.
    if (a.startsWith(name + QLatin1Char('='))) {
        *value = a.mid(name.size() + 1);
        *missing = value->trimmed().isEmpty();
        return true;
    }
    return false;
}

QString needsValue(const QString& option)
{
    return Text(6040, "The option %1 needs a value.").arg(option);
}

QString unknownOption(const QString& a)
{
    return Text(2954, "Unknown option:") + QLatin1Char(' ') + a;
}

// Progress on the error stream in steps of ten per cent, so that output stays readable.
BackupProgress percentages()
{
    // The last shown percentage sits behind a shared_ptr, so the copied callback keeps it from one
    // call to the next.
    auto last = std::make_shared<int>(-1);
    return [last](qint64 done, qint64 total) {
        // A total of zero or less gives 0 instead of dividing by zero, and done beyond total is
        // capped at 100. A value is printed only when its tens digit differs from the last one
        // shown: 37 after 29 prints, and 39 after 37 does not.
        const int pct = total > 0 ? int(qMin<qint64>(100, done * 100 / total)) : 0;
        if (pct / 10 != *last / 10) {
            *last = pct;
            err() << pct << "%\n";
            err().flush();
        }
        // Returning true lets the run go on; this callback never asks it to stop.
        return true;
    };
}

QString megabytes(qint64 bytes)
{
    // The C locale keeps a dot as the decimal separator whatever the language, so 1572864 bytes
    // gives "1.5 MB".
    return QLocale::c().toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

}  // namespace

int RunBackupCommand(const QStringList& args)
{
    const QString usage = Text(6041, "Usage: avola backup [--to FOLDER]");
    QString folder;
    // --to is the only accepted argument; when it is repeated, the last value wins.
    for (int i = 0; i < args.size(); ++i) {
        bool missing = false;
        if (optionValue(args, i, QStringLiteral("--to"), &folder, &missing)) {
            if (missing) return usageError(usage, needsValue(QStringLiteral("--to")));
        } else {
            return usageError(usage, unknownOption(args[i]));
        }
    }
    Session session;
    if (!LoadSessionParameters(session)) return failed(SettingsProblemMessage(session.settings()));
    // Without --to, BackupFolder supplies the folder. Either way the path is made absolute against
    // the current directory before the backup runs.
    if (folder.isEmpty()) folder = BackupFolder();
    const BackupRun run = BackUpCentre(CurrentCentreSources(session.settings()), QFileInfo(folder).absoluteFilePath(),
                                       QDateTime::currentDateTime(), percentages());
    if (!run.ok) return failed(run.error);
    out() << Text(6042, "Backup written:") << ' ' << run.archivePath << "\n";
    out() << Text(6043, "Files: %1, size before packing: %2")
                 .arg(run.manifest.files.size())
                 .arg(megabytes(run.manifest.totalSize()))
          << "\n";
    if (!run.thinned.isEmpty())
        out() << Text(6044, "Older archives removed:") << ' ' << run.thinned.join(QStringLiteral(", ")) << "\n";
    out().flush();
    return 0;
}

int RunRestoreCommand(const QStringList& args)
{
    const QString usage = Text(6045, "Usage: avola restore ARCHIVE --to FOLDER [--switch]");
    QString archive, folder;
    bool switchTo = false;
    for (int i = 0; i < args.size(); ++i) {
        bool missing = false;
        if (optionValue(args, i, QStringLiteral("--to"), &folder, &missing)) {
            if (missing) return usageError(usage, needsValue(QStringLiteral("--to")));
        } else if (args[i] == QLatin1String("--switch")) {
            switchTo = true;
        } else if (!args[i].startsWith(QLatin1String("--")) && archive.isEmpty()) {
            archive = args[i];
        } else {
            return usageError(usage, unknownOption(args[i]));
        }
    }
    // Both the archive and --to are required. The message does not say which one is missing; only
    // the usage is printed.
    if (archive.isEmpty() || folder.isEmpty()) return usageError(usage, QString());
    Session session;
    if (!LoadSessionParameters(session)) return failed(SettingsProblemMessage(session.settings()));
    const RestoreResult r =
        RestoreCentreArchive(QFileInfo(archive).absoluteFilePath(), QFileInfo(folder).absoluteFilePath(),
                             session.settings().Taal, percentages());
    if (!r.ok) return failed(r.error);
    out() << Text(6046, "The centre was restored into:") << ' ' << r.folder << "\n";
    for (const QString& p : r.problems) out() << "  " << p << "\n";
    // The settings are pointed at the restored centre only after a successful restore, and only
    // when --switch was given.
    if (switchTo) {
        if (!SwitchToRestoredCentre(r))
            return failed(Text(6047, "The settings could not be pointed at the restored centre."));
        out() << Text(6048, "Avola will open the restored centre from now on.") << "\n";
    } else {
        out() << Text(6049, "The current centre is unchanged; add --switch to use the restored one.") << "\n";
    }
    out().flush();
    return 0;
}

int RunCheckCommand(const QStringList& args)
{
    const QString usage = Text(6050, "Usage: avola check [--database PATH]");
    QString database;
    for (int i = 0; i < args.size(); ++i) {
        bool missing = false;
        if (optionValue(args, i, QStringLiteral("--database"), &database, &missing)) {
            if (missing) return usageError(usage, needsValue(QStringLiteral("--database")));
        } else {
            return usageError(usage, unknownOption(args[i]));
        }
    }
    // Settings are loaded only when no --database is given, so a named file can be checked even
    // where the settings cannot be read.
    if (database.isEmpty()) {
        Session session;
        if (!LoadSessionParameters(session)) return failed(SettingsProblemMessage(session.settings()));
        database = session.settings().DatabasePath;
    }
    const DatabaseCheckReport report = CheckCentreDatabaseFile(CommandLineCentre(database));
    for (const QString& line : report.lines) out() << line << "\n";
    out().flush();
    // The report's lines are printed whatever the outcome; the exit code alone tells whether
    // problems were found.
    return report.ok() ? 0 : 1;
}

}  // namespace avola

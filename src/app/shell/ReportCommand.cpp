/*
 * Parses the report command line against the table of reports, then renders the chosen report into
 * a PDF. All arguments are checked before any session or file work: the name is looked up, each
 * option is matched against the report's own options plus --pdf and --database, and required
 * options are enforced. Only then are the settings loaded, the target checked against the
 * program's own files, and the database opened when needed. The report's writer then draws into a
 * .part file, which replaces the target only after every step has succeeded.
 */
#include "app/shell/ReportCommand.h"

#include "app/core/ConfigRecord.h"
#include "app/core/OutputFiles.h"
#include "app/core/Session.h"
#include "app/core/Startup.h"
#include "app/core/Texts.h"
#include "app/shell/ReportRegistry.h"
#include "app/shell/StartSteps.h"
#include "printing/core/QtPrintSurface.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace avola {

namespace {

// The two options every report accepts besides its own; they are held apart from ReportArguments,
// so a writer never receives them.
const QString kPdf = QStringLiteral("pdf");
const QString kDatabase = QStringLiteral("database");

void printReportOptions(QTextStream& out, const ReportEntry& r)
{
    if (r.options.isEmpty()) out << "      (no options of its own)\n";
    for (const ReportOption& o : r.options) {
        // Flags show only their name, while valued options show their placeholder, e.g. "--race
        // ID". The text is padded to 24 characters so the help column lines up.
        const QString left = QStringLiteral("--") + o.name + (o.flag ? QString() : QLatin1Char(' ') + o.value);
        out << "      " << left.leftJustified(24) << ' ' << o.help << (o.required ? " (required)" : "") << '\n';
    }
}

void printHelp(QTextStream& out, const ReportEntry* only = nullptr)
{
    out << "Usage: avola report NAME [OPTIONS] [--database PATH] --pdf FILE\n"
           "Renders a report into a PDF file with the report writers the screens print with.\n"
           "Options may come in any order after NAME.\n\n"
           "  --pdf FILE           the PDF file to write (required)\n"
           "  --force              replace FILE even when it is not a PDF\n"
           "  --database PATH      the database to read (default: the database of the settings)\n\n"
        << (only ? "Report:\n" : "Reports:\n");
    for (const ReportEntry& r : Reports()) {
        // With only set, the help lists just that entry, matched by address because it came from
        // this same Reports() list.
        if (only && only != &r) continue;
        out << "  " << r.name << "  " << r.summary << '\n';
        printReportOptions(out, r);
    }
    out.flush();
}

// Usage errors end with the hint to --help; run errors give the message alone.
int usageError(QTextStream& err, const QString& message)
{
    err << "avola report: " << message << "\n(avola report --help lists the reports and their options)\n";
    err.flush();
    return 2;
}

int runError(QTextStream& err, const QString& message)
{
    err << "avola report: " << message << '\n';
    err.flush();
    return 1;
}

}  // namespace

int RunReportCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunReportCommand(arguments, out, err);
}

int RunReportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString name = arguments.value(0);
    // Help is recognised here only as the first word; after a report name, --help prints that
    // report's help alone.
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printHelp(out);
        return 0;
    }
    if (name.isEmpty()) return usageError(err, QStringLiteral("name the report to print"));
    const ReportEntry* report = FindReport(name);
    if (!report) return usageError(err, QStringLiteral("there is no report \"%1\"").arg(name));

    // Options in any order: --name VALUE or --name=VALUE.
    ReportArguments args;
    QString pdf;
    QString database;
    bool pdfGiven = false;
    bool databaseGiven = false;
    bool force = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            printHelp(out, report);
            return 0;
        }
        if (a == QLatin1String("--force")) {
            force = true;
            continue;
        }
        // A bare "--" or any word not starting with "--" is refused, so a free-standing word is
        // accepted only as the value that follows an option.
        if (!a.startsWith(QLatin1String("--")) || a.size() == 2)
            return usageError(err, QStringLiteral("unexpected argument \"%1\"").arg(a));
        QString option = a.mid(2);
        QString value;
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        // For "--race=12" the option becomes "race" with eq 4, and the value is later a.mid(2 + 4
        // + 1), which is "12".
        if (eq >= 0) option = option.left(eq);
        const auto own = std::find_if(report->options.begin(), report->options.end(),
                                      [&](const ReportOption& o) { return o.name == option; });
        const bool known = option == kPdf || option == kDatabase || own != report->options.end();
        if (!known) return usageError(err, QStringLiteral("%1 has no option --%2").arg(report->name, option));
        // Flags refuse "=value" and are stored as "yes", so writers test them with has() rather
        // than by their text.
        if (own != report->options.end() && own->flag) {
            if (eq >= 0) return usageError(err, QStringLiteral("--%1 takes no value").arg(option));
            value = QStringLiteral("yes");
        } else if (eq >= 0) {
            value = a.mid(2 + eq + 1);
        } else {
            // A valued option given as the last word has nothing after it and is refused.
            if (i + 1 >= arguments.size()) return usageError(err, QStringLiteral("--%1 needs a value").arg(option));
            value = arguments.at(++i);
        }
        // Repeating any option is refused, including --pdf and --database, which are tracked apart
        // from args.
        if ((option == kPdf && pdfGiven) || (option == kDatabase && databaseGiven) || args.has(option))
            return usageError(err, QStringLiteral("--%1 is given twice").arg(option));
        if (option == kPdf) {
            pdf = value;
            pdfGiven = true;
        } else if (option == kDatabase) {
            database = value;
            databaseGiven = true;
        } else {
            args.values.insert(option, value);
        }
    }
    // A blank --pdf value counts as missing.
    if (pdf.trimmed().isEmpty()) return usageError(err, QStringLiteral("--pdf FILE is required"));
    if (databaseGiven && database.trimmed().isEmpty())
        return usageError(err, QStringLiteral("--database needs a path"));
    for (const ReportOption& o : report->options)
        if (o.required && !args.has(o.name))
            return usageError(err, QStringLiteral("--%1 %2 is required").arg(o.name, o.value));

    Session session;
    if (!LoadSessionParameters(session)) return runError(err, SettingsProblemMessage(session.settings()));
    // The named path replaces the settings' database path in this session before the
    // protected-file check uses it.
    if (databaseGiven) session.settings().DatabasePath = CommandLineCentre(database);
    // Neither the database nor any other file the program lives on is ever the report's target.
    const QString refused = OutputFileProblem(pdf, ProtectedFiles(session.settings().DatabasePath), force);
    if (!refused.isEmpty()) return runError(err, refused);
    // A partly read configuration only produces a warning; the run goes on.
    if (!session.config().ReadComplete)
        err << Text(4058, "The configuration record could not be read completely:") << " " << configRecordPath()
            << "\n";
    // A named database is opened even for a report that needs none, so a bad --database path is
    // still reported.
    if (databaseGiven || report->needsDatabase) {
        // A command never creates a database: the file must be an existing centre.
        QString reason;
        if (!OpenExistingDatabase(session, &reason))
            return runError(
                err,
                QStringLiteral("the database cannot be opened: %1 (%2)").arg(session.settings().DatabasePath, reason));
    }

    // Written beside the target and put in its place only when complete, so a failed run
    // leaves no file and an earlier file of that name stays as it was.
    const QString target = QFileInfo(pdf).absoluteFilePath();
    // For --pdf out.pdf the writer draws into the absolute path plus ".part"; a leftover .part
    // from an earlier run is removed first.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    auto surface = QtPrintSurface::toPdfFile(partial, report->name);
    QString error;
    // From here on each failure aborts the document before returning, so no half-written PDF is
    // finished.
    if (!report->write(session, args, *surface, error)) {
        surface->abortDocument();
        QFile::remove(partial);
        return runError(err, error.isEmpty() ? QStringLiteral("%1 cannot be printed").arg(report->name) : error);
    }
    if (!surface->errorString().isEmpty()) {
        surface->abortDocument();
        QFile::remove(partial);
        return runError(err, surface->errorString());
    }
    // A writer that reports success but draws nothing is still an error.
    if (!surface->hasOutput()) {
        surface->abortDocument();
        return runError(err, QStringLiteral("%1 has nothing to print").arg(report->name));
    }
    // endDocument finishes the PDF; only after it succeeds is the existing target touched.
    if (!surface->endDocument()) {
        QFile::remove(partial);
        return runError(err, surface->errorString());
    }
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        return runError(err, QStringLiteral("%1 cannot be replaced").arg(target));
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return runError(err, QStringLiteral("%1 cannot be written").arg(target));
    }
    // On success the absolute path is the only thing written to out.
    out << target << '\n';
    out.flush();
    return 0;
}

}  // namespace avola

/*
 * Runs the status letters from the command line. parse turns the arguments into LettersArguments,
 * the database is opened, and a StatusLetterRun is built for the chosen job and given a mail
 * transport and a paper printer. The run is then stepped letter by letter with progress on err,
 * and finally a tab-separated line per delivery and a summary go to out. In a dry run, mail and
 * paper output both go into one folder. Otherwise SMTP is set up only when the account passes its
 * check, and the document printer is selected only when some delivery is on paper.
 */
#include "app/shell/LettersCommand.h"

#include "app/core/Session.h"
#include "app/core/Startup.h"
#include "app/core/Texts.h"
#include "app/shell/StartSteps.h"
#include "mailing/core/StatusLetterOutput.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"

#include <QDir>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <string>

namespace avola {

namespace {

// The parsed command line. client 0 means no --client was given, since parse rejects any value
// that is not above zero.
struct LettersArguments {
    QString mode;
    qint32 client = 0;
    bool dryRun = false;
    QString out;
    QString database;
};

QString usage()
{
    return Text(5770,
                "Usage: avola letters --mode mail|paper|one [--client ID] [--dry-run [--out DIR]] [--database PATH]\n"
                "  mail   every owner with an e-mail address gets his letter by mail\n"
                "  paper  every owner without one gets it printed on the document printer\n"
                "  one    the printed letter of the owner --client ID\n"
                "  --dry-run writes the letters into DIR (default: the current folder) instead of\n"
                "  sending or printing them: each mail as a message file, each letter as a PDF file.");
}

// Empty when the arguments are good, else the message.
QString parse(const QStringList& args, LettersArguments& a)
{
    for (int i = 0; i < args.size(); ++i) {
        QString option = args[i];
        QString value;
        // --dry-run is the only flag without a value. Every other option, known or not, takes the
        // next argument unless it carries its own after '='.
        const bool takesValue = option != QLatin1String("--dry-run");
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        // eq > 0 rather than >= 0, so an argument that starts with '=' is not split. Example:
        // "--client=12" gives option "--client" and value "12".
        if (eq > 0) {
            value = option.mid(eq + 1);
            option = option.left(eq);
        } else if (takesValue) {
            // A value-taking option given as the last argument, e.g. "--mode" alone, stops parsing
            // with this message.
            if (i + 1 >= args.size()) return Text(5771, "The option %1 needs a value.").arg(option);
            value = args[++i];
        }
        if (option == QLatin1String("--mode")) {
            a.mode = value.trimmed().toLower();
        } else if (option == QLatin1String("--client")) {
            bool ok = false;
            a.client = value.trimmed().toInt(&ok);
            if (!ok || a.client <= 0)
                return Text(5772, "--client needs the reference (IDklant) of a client, not \"%1\".").arg(value);
        } else if (option == QLatin1String("--dry-run")) {
            a.dryRun = true;
        } else if (option == QLatin1String("--out")) {
            a.out = value;
        } else if (option == QLatin1String("--database")) {
            if (value.trimmed().isEmpty()) return Text(5773, "The option --database needs a file name.");
            a.database = value;
        } else {
            return Text(5774, "Unknown option:") + QLatin1Char(' ') + option;
        }
    }
    // Checked after the loop, so the order of the options does not matter. A missing --mode leaves
    // mode empty and fails here.
    if (a.mode != QLatin1String("mail") && a.mode != QLatin1String("paper") && a.mode != QLatin1String("one"))
        return Text(5775, "--mode must be mail, paper or one.");
    if (a.mode == QLatin1String("one") && a.client == 0) return Text(5776, "--mode one needs --client ID.");
    // --out alone is refused because the folder is only written in a dry run.
    if (!a.out.isEmpty() && !a.dryRun) return Text(5777, "--out goes with --dry-run.");
    return QString();
}

// Returns no password when stdin is not a terminal or the typed line is empty, so the caller then
// has nothing to try.
std::optional<QString> passwordFromTerminal(bool again)
{
    if (!isatty(STDIN_FILENO)) return std::nullopt;
    std::cerr << (again ? Text(5778, "The mail server refused the password. Password:") : Text(5779, "Mail password:"))
                     .toLocal8Bit()
                     .constData()
              << ' ' << std::flush;
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    // Only echo is turned off, so the typed password is not shown. The old settings are restored
    // right after getline, whatever it read.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::cerr << std::endl;
    const QString password = QString::fromLocal8Bit(line.c_str());
    // The std::string copy is overwritten with zeros once it is converted, leaving only the
    // QString holding the password.
    std::fill(line.begin(), line.end(), '\0');
    if (password.isEmpty()) return std::nullopt;
    return password;
}

}  // namespace

int RunLettersCommand(const QStringList& arguments)
{
    QTextStream out(stdout), err(stderr);
    return RunLettersCommand(arguments, out, err, passwordFromTerminal);
}

int RunLettersCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                      const std::function<std::optional<QString>(bool again)>& askPassword)
{
    Session session;
    LoadSessionParameters(session);
    // --help or -h anywhere in the arguments wins over every other option and every argument
    // error, and returns 0 without opening the database.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage() << '\n';
        out.flush();
        return 0;
    }
    LettersArguments args;
    const QString bad = parse(arguments, args);
    if (!bad.isEmpty()) {
        err << bad << '\n' << usage() << '\n';
        err.flush();
        return 2;
    }
    // Every failure after parsing prints its message alone, without the usage text, and gives exit
    // code 1.
    const auto fail = [&](const QString& message) {
        err << message << '\n';
        err.flush();
        return 1;
    };

    // --database goes through CommandLineCentre before it replaces the configured path.
    // DatabaseConfigured is set whether or not the path was given.
    if (!args.database.isEmpty()) session.settings().DatabasePath = CommandLineCentre(args.database);
    session.settings().DatabaseConfigured = true;
    QString reason;
    if (OpenDatabase(session, &reason) == OpenOutcome::Failed)
        return fail(Text(5780, "The database cannot be opened:") + QLatin1Char(' ') + session.settings().DatabasePath +
                    QStringLiteral(" (") + reason + QLatin1Char(')'));

    // mode is already mail, paper or one here, so the last branch is "one". job.client is then
    // overwritten with the --client value for every mode.
    StatusLetterJob job = args.mode == QLatin1String("mail")    ? StatusLetterJob::mailAll()
                          : args.mode == QLatin1String("paper") ? StatusLetterJob::paperAll()
                                                                : StatusLetterJob::one(args.client);
    job.client = args.client;
    StatusLetterRun run(session.db(), job, ReadLetterSettings(session.config()));
    if (run.clientMissing()) return fail(Text(5781, "There is no client with the reference %1.").arg(args.client));

    // Absolute folder: --out when it is given, else the working folder. It is built in both modes,
    // but only the dry-run branch hands it on.
    const QString folder = QDir(args.out.isEmpty() ? QDir::currentPath() : args.out).absolutePath();
    const SmtpAccount account = ReadSmtpAccount(session);
    MailFolderTransport folderTransport(folder);
    std::unique_ptr<SmtpSender> smtp;
    if (args.dryRun) {
        run.setMailTransport(&folderTransport, SenderOf(account));
        run.setPaperPrinter(PrintIntoFolder(folder));
    } else {
        // The SMTP sender and the password prompt are set only when the account check reports no
        // problem.
        if (SmtpSender::accountProblem(account) == MailFailure::None) {
            smtp = std::make_unique<SmtpSender>(account);
            run.setMailTransport(smtp.get(), SenderOf(account));
            run.setPasswordPrompt(askPassword);
        }
        const PrinterSetting printer = session.printer(LogicalPrinter::Document);
        // The printer has to exist only when at least one delivery is on paper, so a run with mail
        // deliveries only never fails for a missing document printer.
        const bool paperLetters =
            std::any_of(run.deliveries().begin(), run.deliveries().end(),
                        [](const LetterDelivery& d) { return d.channel == LetterChannel::Paper; });
        if (paperLetters) {
            if (!SelectPrinter(session, printer.DeviceName))
                return fail(Text(2052, "The document printer [") + printer.DeviceName +
                            Text(2053, "] is not available on the system !"));
            run.setPaperPrinter(PrintOnSelectedPrinter(session, PrintQuality(printer)));
        }
    }

    const int total = run.letters();
    int n = 0;
    // next() gives the index of the next delivery, or a negative number when none is left. The
    // progress line is written before step(), so it names the owner about to be handled. With
    // three letters the lines read 1/3, 2/3, 3/3.
    for (int i = run.next(); i >= 0; i = run.next()) {
        err << QStringLiteral("%1/%2 ").arg(++n).arg(total) << run.deliveries()[i].owner.NameLine << '\n';
        err.flush();
        run.step();
    }

    // One line per delivery, whatever its outcome: reference, name line, channel and outcome, then
    // reason and file only when they are set.
    for (const LetterDelivery& d : run.deliveries()) {
        out << d.owner.IDklant << '\t' << d.owner.NameLine << '\t' << LetterChannelText(d.channel) << '\t'
            << LetterOutcomeText(d.outcome);
        if (!d.reason.isEmpty()) out << '\t' << d.reason;
        if (!d.file.isEmpty()) out << '\t' << QDir::toNativeSeparators(d.file);
        out << '\n';
    }
    const LetterRunSummary s = run.summary();
    out << Text(5782, "%1 sent, %2 printed, %3 failed, %4 without a letter")
               .arg(s.sent)
               .arg(s.printed)
               .arg(s.failed)
               .arg(s.skipped)
        << '\n';
    out.flush();
    // Owners without a letter do not raise the exit code; only failed or cancelled letters do, and
    // the cancelled count is not printed in the summary line.
    return s.failed > 0 || s.cancelled > 0 ? 1 : 0;
}

}  // namespace avola

#include "app/shell/DemoCommand.h"

#include "clients/core/DemoClients.h"
#include "pictures/core/DemoPictures.h"
#include "races/core/DemoRaces.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/shell/StartSteps.h"
#include "breeding/core/DemoBreeding.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"
#include "health/core/DemoHealth.h"
#include "mailing/core/DemoMailing.h"
#include "pedigree/core/DemoPedigrees.h"
#include "pigeons/core/DemoPigeonActions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>
#include <cstdio>

namespace avola {

namespace {

struct DemoArguments {
    QString database;
    int size = 1;
};

QString usage()
{
    return Text(2950, "Usage: avola demo --database FILE [--size N]");
}

// The value of an option given as "--name value" or "--name=value"; false when it is absent.
bool optionValue(const QStringList& args, int& i, const QString& name, QString* value)
{
    const QString& a = args[i];
    if (a == name) {
        *value = i + 1 < args.size() ? args[++i] : QString();
        return true;
    }
    if (a.startsWith(name + QLatin1Char('='))) {
        *value = a.mid(name.size() + 1);
        return true;
    }
    return false;
}

// Empty when the arguments are good, else the message to show.
QString parse(const QStringList& args, DemoArguments* out)
{
    for (int i = 0; i < args.size(); ++i) {
        QString value;
        if (optionValue(args, i, QStringLiteral("--database"), &value)) {
            if (value.trimmed().isEmpty() || value.startsWith(QLatin1String("--")))
                return Text(2952, "The option --database needs a file name.");
            out->database = value;
        } else if (optionValue(args, i, QStringLiteral("--size"), &value)) {
            bool ok = false;
            const int n = value.trimmed().toInt(&ok);
            if (!ok || n < 1 || n > MaxDemoSize)
                return Text(2953, "The size must be a whole number from 1 to 1000:") + QLatin1Char(' ') + value;
            out->size = n;
        } else {
            return Text(2954, "Unknown option:") + QLatin1Char(' ') + args[i];
        }
    }
    if (out->database.isEmpty()) return Text(2952, "The option --database needs a file name.");
    return QString();
}

// The line that tells, on a terminal, how far a large demo centre is: the units of clients,
// housings and pigeons are most of the work, each part after them counts as one more unit.
class DemoProgress {
public:
    DemoProgress(QTextStream& err, int units) : m_err(err), m_total(units + kLaterParts), m_shown(::isatty(2) != 0)
    {
        m_clock.start();
    }
    // Units of the centre written so far.
    void units(int done) { show(done); }
    // A part after the centre written: passes ok on.
    bool part(bool ok)
    {
        if (ok) show(m_total - kLaterParts + ++m_parts);
        return ok;
    }
    void finish()
    {
        if (m_shown && m_percent >= 0) m_err << "\n";
        m_err.flush();
    }

    static constexpr int kLaterParts = 9;

private:
    void show(int done)
    {
        const int percent = int(qint64(done) * 100 / m_total);
        if (!m_shown || percent == m_percent) return;
        m_percent = percent;
        m_err << '\r' << Text(5900, "Writing the demo centre: %1% (%2 s)").arg(percent).arg(m_clock.elapsed() / 1000);
        m_err.flush();
    }
    QTextStream& m_err;
    int m_total;
    bool m_shown;
    int m_parts = 0;
    int m_percent = -1;
    QElapsedTimer m_clock;
};

// Undoes a failed run: a file the run made goes; a file that was there is left empty.
void removeDatabaseFiles(const QString& path, bool existed)
{
    for (const char* suffix : {"-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    if (existed) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
    } else {
        QFile::remove(path);
    }
}

}  // namespace

int RunDemoCommand(const QStringList& arguments)
{
    QTextStream out(stdout), err(stderr);
    // Only the language is taken from the machine's settings: the command leaves the
    // configuration record and the default database alone.
    Session session;
    session.settings() = ReadSettings();
    if (!session.settings().usable()) {
        err << SettingsProblemMessage(session.settings()) << "\n";
        return 1;
    }
    session.setLanguage(session.settings().Taal);

    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage() << "\n";
        return 0;
    }
    DemoArguments args;
    const QString bad = parse(arguments, &args);
    if (!bad.isEmpty()) {
        err << bad << "\n" << usage() << "\n";
        return 2;
    }

    // The demo never overwrites anything: only a new file, or one that holds nothing yet (empty,
    // or a database without a single table, as a stopped earlier run leaves it), is filled.
    const QFileInfo file(args.database);
    const bool existed = file.exists() || file.isSymLink();
    const bool existedEmpty = existed && file.isFile() && file.size() == 0;
    Database& db = session.db();
    const auto holdsNothing = [](Database& d) {
        const QVariant tables = d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return tables.isValid() && tables.toInt() == 0 ? QString() : QStringLiteral("not empty");
    };
    if (existed && !existedEmpty && !db.open(args.database, OpenMode::MustExist, holdsNothing)) {
        err << Text(2955, "The file exists and is not empty; the demo centre is written to a new file only:") << " "
            << args.database << "\n";
        return 1;
    }

    // The pictures go into a folder of their own beside the database, never the user's.
    const QString pictures = DemoPictureFolder(args.database);
    if (QFileInfo::exists(pictures) && !QDir(pictures).isEmpty()) {
        err << Text(4133, "The demo's picture folder exists and is not empty; it is written to a new folder only:")
            << " " << pictures << "\n";
        return 1;
    }
    const bool picturesExisted = QFileInfo::exists(pictures);

    const int taal = session.settings().Taal;
    DemoSummary made;
    int pictured = 0;
    DemoHealthSummary health;
    DemoRacesSummary races;
    DemoMailingSummary mailing;
    DemoPedigreeSummary pedigrees;
    DemoBreedingSummary breeding;
    // One transaction for the whole centre: a run that is stopped leaves no half centre behind
    // (a centre without representatives or accounts), and the next run can fill the file.
    DemoProgress progress(err, args.size);
    const auto p = [&](bool partOk) { return progress.part(partOk); };
    const bool ok = (db.isOpen() || db.open(args.database, OpenMode::CreateIfMissing)) && db.transaction([&] {
        return CreateSchema(db, taal) &&
               FillDemoCentre(db, args.size, taal, &made, [&](int units) { progress.units(units); }) &&
               p(FillDemoClientExtras(db)) && p(FillDemoHealth(db, taal, &health)) &&
               p(FillDemoRaces(db, args.size, taal, &races)) && p(FillDemoPedigrees(db, taal, &pedigrees)) &&
               p(FillDemoPictures(db, pictures, &pictured)) && p(FillDemoPigeonActions(db, args.size, taal)) &&
               p(FillDemoBreeding(db, args.size, taal, &breeding)) && p(FillDemoMailing(db, &mailing)) &&
               p(SettleDemoLastChanges(db));
    });
    progress.finish();
    if (!ok) {
        const QString why = db.lastError();
        db.close();
        if (QFileInfo::exists(args.database)) removeDatabaseFiles(args.database, existed);
        if (!picturesExisted) QDir(pictures).removeRecursively();
        err << Text(2956, "The demo database could not be made:") << " " << args.database << "\n" << why << "\n";
        return 1;
    }
    db.refreshStatistics();
    db.close();
    out << Text(2957, "Demo centre written to") << " " << args.database << "\n"
        << Text(2958,
                "%1 clients, %2 contacts, %3 housings, %4 pigeons and %5 race-only pigeons, %6 owner records, "
                "%7 condition checks, %8 pigeons for sale, %9 release locations")
               .arg(made.clients)
               .arg(made.contacts)
               .arg(made.housings)
               .arg(made.pigeons)
               .arg(made.raceOnly)
               .arg(made.owners)
               .arg(made.conditions)
               .arg(made.forSale)
               .arg(made.locations)
        << "\n"
        << Text(5590, "%1 vaccinations in %2 batches with %3 products, %4 medication entries, %5 follow-up checks")
               .arg(health.vaccinations)
               .arg(health.batches)
               .arg(health.products)
               .arg(health.medications)
               .arg(health.conditions)
        << "\n"
        << Text(4304, "%1 training sites, %2 races and %3 race entries")
               .arg(races.locations)
               .arg(races.races)
               .arg(races.entries)
        << "\n"
        << Text(4456, "%1 of the entries ranked, with arrival times, speeds, coefficients and points").arg(races.ranked)
        << "\n"
        << Text(5200, "%1 pigeons with a pedigree, %2 ancestor pairs, %3 ancestor texts")
               .arg(pedigrees.pedigrees)
               .arg(pedigrees.pairs)
               .arg(pedigrees.texts)
        << "\n"
        << Text(5443, "%1 breeding boxes (%2 open), %3 youngsters, %4 of them registered with their pedigree")
               .arg(breeding.boxes)
               .arg(breeding.openBoxes)
               .arg(breeding.youngsters)
               .arg(breeding.registered)
        << "\n"
        << Text(5866, "%1 clients on the address-label list; status letters: %2 by e-mail, %3 on paper")
               .arg(mailing.onLabelList)
               .arg(mailing.byMail)
               .arg(mailing.onPaper)
        << "\n"
        << Text(4134, "%1 pictures written to").arg(pictured) << " " << QDir::toNativeSeparators(pictures) << "\n"
        << Text(4138, "To see them, set Foto in the section [Database] of the settings to that folder:") << " "
        << QDir::toNativeSeparators(SettingsStore::fileName()) << "\n";
    // The distances need a loft: a machine without a configuration record (or with the empty
    // one a first start leaves) gets the demo's.
    const QString record = configRecordPath();
    if (!QFileInfo::exists(record) || QFileInfo(record).size() == 0) {
        ConfigRecord demo = DemoConfigRecord();
        QString why;
        if (WriteConfigRecord(demo, &why))
            out << Text(4302, "The demo's letterhead and loft position were written to a new configuration record:")
                << " " << record << "\n";
        else
            err << Text(4305, "The configuration record could not be written:") << " " << record << "\n" << why << "\n";
    } else {
        out << Text(4303, "The configuration record exists and was left as it is; distances count from its loft:")
            << " " << record << "\n";
    }
    return 0;
}

}  // namespace avola

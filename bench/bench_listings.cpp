// The pigeon listing of the 100x demo centre (about 100,000 pigeons) to a PDF file: the data
// query alone, the drawing alone (the same number of rows from memory) and the whole listing
// as the designer prints it. The whole should stay within three times query plus drawing.
// Usage: bench_listings [DATABASE]   (default: a new 100x demo centre in a temporary folder)
#include "app/core/Session.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"
#include "printing/core/QtPrintSurface.h"
#include "printing/core/RecordingSurface.h"
#include "printing/core/ReportFonts.h"
#include "races/core/DemoRaces.h"
#include "races/core/Listings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

using namespace avola;

namespace {

QTextStream out(stdout);

// Processor time used by the whole process, in milliseconds, from CLOCK_PROCESS_CPUTIME_ID. It
// counts every thread of the process and leaves out any time spent waiting for a processor.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Pairs a wall clock with a processor-time mark. start() must run before report() reads it,
// because the mark starts at zero and the timer starts invalid.
struct Stopwatch {
    QElapsedTimer wall;
    double cpu = 0;
    void start()
    {
        cpu = cpuMs();
        wall.start();
    }
    double cpuElapsed() const { return cpuMs() - cpu; }
};

// Prints the wall and processor milliseconds with the label padded to 44 columns. It returns the
// processor figure, so the final ratio compares processor times and not wall times.
double report(const char* what, const Stopwatch& t, const QString& note = QString())
{
    const double wall = t.wall.nsecsElapsed() / 1e6, cpu = t.cpuElapsed();
    out << QStringLiteral("  %1 %2 ms (processor %3 ms)")
               .arg(QLatin1String(what), -44)
               .arg(wall, 9, 'f', 1)
               .arg(cpu, 9, 'f', 1);
    if (!note.isEmpty()) out << "   " << note;
    out << "\n";
    out.flush();
    return cpu;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Unless a platform is already set, the offscreen one lets the program draw without a display.
    // A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LoadReportFonts();
    QTemporaryDir dir;
    Session session;
    QString path = app.arguments().value(1);
    Database& db = session.db();
    // If no path is given, the demo is written into the temporary folder. If a path is given but
    // the file does not exist yet, the demo centre is created at that path and is kept after the
    // run.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (path.isEmpty()) path = dir.filePath(QStringLiteral("demo100.db"));
        if (!db.open(path, OpenMode::CreateIfMissing) || !CreateSchema(db, 0) || !FillDemoCentre(db, 100, 0) ||
            !FillDemoRaces(db, 100, 0, nullptr)) {
            out << "cannot make the demo centre: " << db.lastError() << "\n";
            return 1;
        }
    } else if (!db.open(path, OpenMode::MustExist)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    // PrintListing takes session.config(), so the demo configuration has to be in place before any
    // printing.
    session.config() = DemoConfigRecord();

    // A typical list: housing, badge, sex, colour, status, entries, prizes, best coefficient,
    // sorted by housing and badge.
    const ListingCatalogue& catalogue = PigeonListingCatalogue();
    ListingLayout layout = DefaultListingLayout(ListingKind::Pigeons);
    // Each number indexes the catalogue's fields, and the order given becomes the order of the
    // columns.
    for (int field : {7, 0, 1, 2, 4, 5, 9, 10, 17}) layout.fieldCodes << catalogue.fields[field].defaultCode;
    layout.fieldCodes[4] = WithWidth(layout.fieldCodes[4], 20);
    layout.portrait = false;
    layout.sortCodes = {SortCode(catalogue.fields[7].defaultCode, false),
                        SortCode(catalogue.fields[1].defaultCode, false)};

    Stopwatch t;
    out << "Pigeon listing of " << path << "\n";
    t.start();
    bool any = false;
    const QVector<PigeonListingRow> rows = PigeonListingRows(db, layout, &any);
    const double query = report("the one aggregate query, rows read", t, QStringLiteral("%1 pigeons").arg(rows.size()));

    // Drawing alone: the same rows as plain texts from memory.
    QVector<QStringList> texts;
    // The cells are formatted before the timer starts, so the drawing figure does not include
    // turning rows into texts.
    texts.reserve(rows.size());
    for (const PigeonListingRow& r : rows) {
        QStringList cells;
        for (int code : layout.fieldCodes) cells << PigeonListingCell(r, FieldNumber(code), QLatin1Char(','));
        texts << cells;
    }
    ListingRows plain;
    plain.count = int(texts.size());
    plain.queryHadRecords = true;
    // Finds the column of a field number by scanning the layout's codes for each cell. A field
    // that is not in the layout gives an empty text.
    plain.cell = [&texts, &layout](int row, int field) {
        for (int i = 0; i < layout.fieldCodes.size(); ++i)
            if (FieldNumber(layout.fieldCodes[i]) == field) return texts[row][i];
        return QString();
    };
    // The job is built before t.start(), so its cost stays out of the drawing figure.
    ListingPrintJob bare = ListingJob(db, ListingKind::Pigeons, layout, QLatin1Char(','), 0);
    t.start();
    {
        // The block ends before the time is read, so the surface is destroyed and the file closed
        // within the timing. The file size read in the report is therefore the finished PDF.
        auto pdf = QtPrintSurface::toPdfFile(dir.filePath(QStringLiteral("drawing.pdf")), QStringLiteral("bench"));
        PrintListing(*pdf, bare, plain, session.config());
        pdf->endDocument();
    }
    const double drawing =
        report("drawing the same rows into a PDF", t,
               QStringLiteral("%1 KB").arg(QFileInfo(dir.filePath(QStringLiteral("drawing.pdf"))).size() / 1024));

    t.start();
    {
        // This step reads and draws in one go, the path the designer takes. It includes the query
        // that the first step timed on its own.
        auto data = ReadListing(db, ListingKind::Pigeons, layout, QLatin1Char(','), 0);
        auto pdf = QtPrintSurface::toPdfFile(dir.filePath(QStringLiteral("listing.pdf")), QStringLiteral("bench"));
        PrintListing(*pdf, data->job, data->rows, session.config());
        pdf->endDocument();
    }
    const double whole = report("the whole listing into a PDF", t);
    // Ratio of processor times. For example, query 400 ms, drawing 600 ms and whole 2500 ms give
    // 2.50.
    out << QStringLiteral("  whole / (query + drawing) = %1 (target at most 3)\n")
               .arg(whole / (query + drawing), 0, 'f', 2);
    return 0;
}

// avola report NAME ... --pdf FILE end to end: the test page comes out as a PDF with its texts
// at their millimetres, options in any order, and every bad call is refused with a message,
// a non-zero exit and no file.
#include "PdfText.h"
#include "TestMain.h"
#include "app/core/AppPaths.h"
#include "app/core/ConfigRecord.h"
#include "app/core/Session.h"
#include "app/core/Settings.h"
#include "app/core/Startup.h"
#include "app/shell/CommandLine.h"
#include "app/shell/ReportCommand.h"
#include "app/shell/ReportRegistry.h"
#include "data/core/Database.h"
#include "data/core/Schema.h"
#include "printing/core/TestPage.h"

#include <QDir>
#include <QTextStream>

using namespace avola;

namespace {

// Run holds the command's exit code together with everything it wrote to standard output and
// standard error.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run report(const QStringList& args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    // The command runs in this process, writing into the two strings. QTextStream buffers its
    // output, so both streams are flushed before the strings are read.
    r.code = RunReportCommand(args, out, err);
    out.flush();
    err.flush();
    return r;
}

// Lines 1 and 5 of the letterhead only.
void writeLetterhead()
{
    ConfigRecord c;
    c.CompanyName = "Duivencentrum";
    c.AddressLine[2] = "Kerkstraat";
    c.HeaderFontName = "Arial";
    c.HeaderFontSize = 10;
    QVERIFY(WriteConfigRecord(c));
}

}  // namespace

class TestReportCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { writeLetterhead(); }

    void testPageEndToEnd()
    {
        const QString file = test::TempPath("test-page.pdf");
        const Run r = report({"test-page", "--pdf", file});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // On success, stdout holds only the absolute path of the written file. No file named after
        // it with ".part" appended may be left behind.
        QCOMPARE(r.out.trimmed(), QFileInfo(file).absoluteFilePath());
        QVERIFY(!QFileInfo::exists(file + ".part"));
        const test::PdfText pdf = test::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageWidths.size(), 1);
        // The address block: lines 1 and 5 at 15 and 19 mm, at x 15.
        const test::PdfWord* company = pdf.find("Duivencentrum");
        const test::PdfWord* street = pdf.find("Kerkstraat");
        QVERIFY(company && street);
        QVERIFY2(qAbs(company->yMin - 15) < 0.05, qPrintable(QString::number(company->yMin)));
        QVERIFY(qAbs(street->yMin - 19) < 0.05);
        QVERIFY(qAbs(company->xMin - 15) < 0.05);
        // The title centred on the page, the texts left and right at their edges.
        const test::PdfWord* first = pdf.find("AVOLA");
        const test::PdfWord* last = pdf.find("PAGE");
        QVERIFY(first && last);
        // The title is centred when the midpoint between the left edge of its first word and the
        // right edge of its last word lies at x 105.
        QVERIFY(qAbs((first->xMin + last->xMax) / 2 - 105) < 0.1);
        QVERIFY(qAbs(first->yMin - testpage::TitleY) < 0.05);
        const test::PdfWord* left = pdf.find("Left");
        QVERIFY(qAbs(left->xMin - 15) < 0.05 && qAbs(left->yMin - testpage::AlignY) < 0.05);
        // The right-aligned text ends on the 200 mm margin.
        QVERIFY(qAbs(pdf.find("margin")->xMax - 200) < 0.1);
        // The Symbol tick and the page number.
        QVERIFY(pdf.find(QString(QChar(0x221A))));
        QVERIFY(pdf.find("Page") && pdf.find("1"));
        QFile::remove(file);
    }

    void optionsInAnyOrder_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("--side before --pdf") << QStringList{"--side", "right", "--pdf", "@"};
        QTest::newRow("--pdf before --side") << QStringList{"--pdf", "@", "--side", "right"};
        QTest::newRow("name=value") << QStringList{"--pdf=@", "--side=right"};
    }
    void optionsInAnyOrder()
    {
        QFETCH(QStringList, options);
        const QString file = test::TempPath("right.pdf");
        // "@" in each row stands for the temporary PDF path. The three rows spell the same two
        // options in different orders and forms.
        options.replaceInStrings("@", file);
        const Run r = report(QStringList{"test-page"} + options);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const test::PdfText pdf = test::ReadPdfText(file);
        // The address block on the right: its lines end at the right margin.
        QVERIFY(qAbs(pdf.find("Duivencentrum")->xMax - 200) < 0.1);
        QVERIFY(qAbs(pdf.find("Kerkstraat")->yMin - 19) < 0.05);
        QFile::remove(file);
    }

    void throughTheProgramsCommandTable()
    {
        const QString file = test::TempPath("table.pdf");
        // This time the full command line runs, with the program name and the "report" subcommand.
        // Exit 0 and a non-empty file show that it dispatched to the report command.
        QCOMPARE(RunCommandLine({"avola", "report", "test-page", "--pdf", file}), 0);
        QVERIFY(QFileInfo(file).size() > 0);
        QFile::remove(file);
    }

    void withAGivenDatabase()
    {
        const QString dbPath = test::TempPath("centre.db");
        {
            // The session lives only inside this block, so it is gone before the command opens the
            // same database.
            Session s;
            s.settings().DatabasePath = dbPath;
            QCOMPARE(OpenDatabase(s), OpenOutcome::CreatedNew);
        }
        // The stored database setting is cleared, so the command can find the file only through
        // --database.
        SettingsStore::remove("Database", "Database");
        const QString file = test::TempPath("withdb.pdf");
        const Run r = report({"test-page", "--database", dbPath, "--pdf", file});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(QFileInfo::exists(file));
        QFile::remove(file);
    }

    void badCalls_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Exit code 2 marks a call that is malformed: missing, unknown, repeated or stray
        // arguments. Exit code 1 marks a call that is well formed but cannot be carried out. An
        // empty --pdf value counts as no --pdf at all.
        QTest::newRow("no report named") << QStringList{} << 2 << "name the report";
        QTest::newRow("unknown report") << QStringList{"race-list", "--pdf", "@"} << 2 << "no report \"race-list\"";
        QTest::newRow("no --pdf") << QStringList{"test-page"} << 2 << "--pdf FILE is required";
        QTest::newRow("--pdf without a value") << QStringList{"test-page", "--pdf"} << 2 << "--pdf needs a value";
        QTest::newRow("empty --pdf") << QStringList{"test-page", "--pdf", ""} << 2 << "--pdf FILE is required";
        QTest::newRow("unknown option") << QStringList{"test-page", "--race", "12", "--pdf", "@"} << 2
                                        << "test-page has no option --race";
        QTest::newRow("option given twice")
            << QStringList{"test-page", "--side", "left", "--side", "right", "--pdf", "@"} << 2
            << "--side is given twice";
        QTest::newRow("stray argument") << QStringList{"test-page", "extra", "--pdf", "@"} << 2
                                        << "unexpected argument \"extra\"";
        QTest::newRow("bad option value")
            << QStringList{"test-page", "--side", "middle", "--pdf", "@"} << 1 << "--side must be left or right";
        QTest::newRow("database that is not there")
            << QStringList{"test-page", "--database", "@.db", "--pdf", "@"} << 1 << "the database cannot be opened";
        QTest::newRow("folder that is not there")
            << QStringList{"test-page", "--pdf", "@/missing/x.pdf"} << 1 << "cannot be written";
    }
    void badCalls()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString file = test::TempPath("bad.pdf");
        args.replaceInStrings("@", file);
        const Run r = report(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused call leaves neither the target file nor its ".part" file.
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(file + ".part"));
    }

    // Only the file asked for is written, and never a file the program lives on.
    void targetsThatAreNeverWritten_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("message");
        // "@" becomes the database path. The rows reach the database through another path, its
        // side files, the settings and the configuration record. Some rows add --force, which must
        // not lift the refusal.
        QTest::newRow("the database") << "@" << QStringList{} << "own files";
        QTest::newRow("the database by another path") << "@dir/../centre-target.db" << QStringList{} << "own files";
        QTest::newRow("its write-ahead log") << "@-wal" << QStringList{} << "own files";
        QTest::newRow("its shared memory") << "@-shm" << QStringList{"--force"} << "own files";
        QTest::newRow("the settings") << "settings" << QStringList{"--force"} << "own files";
        QTest::newRow("the configuration record") << "config" << QStringList{"--force"} << "own files";
        QTest::newRow("a folder") << "@dir" << QStringList{} << "is a folder";
        QTest::newRow("a text file") << "@.txt" << QStringList{} << "not a PDF";
        QTest::newRow("a name that was not UTF-8") << "@-\uFFFD.pdf" << QStringList{} << "not valid UTF-8";
    }
    void targetsThatAreNeverWritten()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, extra);
        QFETCH(QString, message);
        const QString dbPath = test::TempPath("centre-target.db");
        // The database and its schema are created only once, then shared by every row.
        if (!QFileInfo::exists(dbPath)) {
            Database make(QStringLiteral("make"));
            QVERIFY(make.open(dbPath, OpenMode::CreateIfMissing) && CreateSchema(make, 0));
        }
        QDir().mkpath(dbPath + "dir");
        QFile text(dbPath + ".txt");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("notes\n");
        text.close();
        for (const char* suffix : {"-wal", "-shm"}) {
            QFile f(dbPath + suffix);
            // Opening a missing file for writing creates it empty, so the -wal and -shm targets
            // exist on disk.
            if (!f.exists()) f.open(QIODevice::WriteOnly);
        }
        if (target == "settings")
            target = SettingsStore::fileName();
        else if (target == "config")
            target = configRecordPath();
        else
            target.replace("@", dbPath);
        // The target's bytes are taken before the run, or empty when the target cannot be read,
        // such as a folder. They must be unchanged afterwards.
        const QByteArray before = [&] {
            QFile f(target);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const Run r = report(QStringList{"test-page", "--database", dbPath, "--pdf", target} + extra);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QFile f(target);
        if (f.open(QIODevice::ReadOnly)) QCOMPARE(f.readAll(), before);
        Database db(QStringLiteral("check"));
        // The database must still open as it stands and pass SQLite's integrity check, showing
        // that the refused run did not touch it.
        QVERIFY2(db.open(dbPath, OpenMode::MustExist), qPrintable(db.lastError()));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    void anotherFileIsReplacedWithForce()
    {
        const QString file = test::TempPath("notes.txt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("notes\n");
        f.close();
        // An existing file that is not a PDF is refused without --force and replaced with it. The
        // replacement then starts with the PDF header.
        QCOMPARE(report({"test-page", "--pdf", file}).code, 1);
        QCOMPARE(report({"test-page", "--pdf", file, "--force"}).code, 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    // A run that fails leaves an earlier file of the same name as it was.
    void failedRunKeepsTheEarlierFile()
    {
        const QString file = test::TempPath("kept.pdf");
        QCOMPARE(report({"test-page", "--pdf", file}).code, 0);
        const QByteArray before = [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // "up" is not a valid side, so the run fails with exit 1 and the PDF written earlier under
        // this name keeps its bytes.
        QCOMPARE(report({"test-page", "--side", "up", "--pdf", file}).code, 1);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void help()
    {
        // Help exits 0 whether it is asked at the top level or after a report name, and both forms
        // print the same usage lines.
        for (const QStringList& args : {QStringList{"--help"}, QStringList{"test-page", "--help"}}) {
            const Run r = report(args);
            QCOMPARE(r.code, 0);
            QVERIFY(r.out.contains("avola report NAME"));
            QVERIFY(r.out.contains("--pdf FILE"));
            QVERIFY(r.out.contains("--database PATH"));
            QVERIFY(r.out.contains("test-page"));
            QVERIFY(r.out.contains("--side left|right"));
        }
        // Every report of the table is listed.
        const Run all = report({"--help"});
        // Every entry of the report table must appear in the top-level help.
        for (const ReportEntry& e : Reports()) QVERIFY2(all.out.contains(e.name), qPrintable(e.name));
    }
};

AVOLA_TEST_MAIN(TestReportCommand)
#include "tst_reportcommand.moc"

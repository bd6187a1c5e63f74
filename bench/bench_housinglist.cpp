// What a long housing list costs: 80,000 pigeons in one housing, read as a stream and drawn into
// a PDF as they come, against the bare query and against the rows copied first. Memory is the
// growth of the process's peak while each step runs, so the steps run from the leanest up.
// Usage: bench_housinglist [DATABASE [SIZE]]   (default: a new demo centre of SIZE (100); the
// pigeons are moved into one housing inside a transaction that is rolled back at the end; an
// existing DATABASE is brought up to the current layout first)
#include "data/core/DemoCentre.h"
#include "data/core/RowStream.h"
#include "data/core/Schema.h"
#include "pigeons/core/HousingListReport.h"
#include "pigeons/core/HousingStore.h"
#include "printing/core/QtPrintSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

using namespace avola;

namespace {

QTextStream out(stdout);

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void report(const char* what, qint64 ns, int rows, long kbBefore)
{
    out << QStringLiteral("  %1 %2 ms, %3 µs a row, peak memory +%4 MB\n")
               .arg(QLatin1String(what), -44)
               .arg(ns / 1e6, 9, 'f', 1)
               .arg(rows ? ns / 1e3 / rows : 0.0, 6, 'f', 2)
               .arg((peakKb() - kbBefore) / 1024.0, 6, 'f', 1);
    out.flush();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Database db;
    QString path = app.arguments().value(1);
    const int size = app.arguments().size() > 2 ? app.arguments().at(2).toInt() : 100;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (path.isEmpty()) path = dir.filePath(QStringLiteral("demo.db"));
        if (!db.open(path, OpenMode::CreateIfMissing) ||
            !db.transaction([&] { return CreateSchema(db, 0) && FillDemoCentre(db, size, 0); })) {
            out << "cannot make the demo centre: " << db.lastError() << "\n";
            return 1;
        }
    } else if (!db.open(path, OpenMode::MustExist)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    // A centre written by an earlier version is brought up to the current layout (its indexes).
    if (db.userVersion() < CurrentSchemaVersion() && !UpgradeSchema(db)) {
        out << "cannot upgrade " << path << ": " << db.lastError() << "\n";
        return 1;
    }

    Transaction undo(db);  // never committed: the file keeps its housings
    const qint32 hok = qint32(db.scalar(QStringLiteral("SELECT min(IDHok) FROM Hok")).toLongLong());
    db.exec(QStringLiteral("UPDATE Duiven SET IDHok = :hok WHERE IDDuif IN (SELECT IDDuif FROM Duiven INNER JOIN "
                           "Status ON Duiven.IDStatus = Status.IDStatus WHERE Status.Actief = -1 AND "
                           "Duiven.EnkelSpeler = 0 AND Duiven.IDEigenaar > 0 ORDER BY IDDuif LIMIT 80000)"),
            {{QStringLiteral(":hok"), hok}});
    const auto facility = LoadHousing(db, hok);
    if (!facility) return 1;
    int rows = 0;
    EachHousedPigeon(db, hok, [&](const HousedPigeon&) { ++rows; });  // and the file into the page cache
    out << "Housing list of " << rows << " pigeons\n";

    QElapsedTimer t;
    long kb = peakKb();
    t.start();
    int n = 0;
    EachHousedPigeon(db, hok, [&](const HousedPigeon&) { ++n; });
    report("query, read as a stream", t.nsecsElapsed(), n, kb);

    kb = peakKb();
    t.start();
    {
        auto surface = QtPrintSurface::toPdfFile(dir.filePath(QStringLiteral("streamed.pdf")), QStringLiteral("list"));
        QString error;
        PrintHousingList(*surface, db, hok, 0, error);
        surface->endDocument();
    }
    const qint64 streamed = t.nsecsElapsed();
    report("to PDF, drawn as read", streamed, rows, kb);

    const QVector<HousedPigeon> held = HousedPigeons(db, hok);
    kb = peakKb();
    t.start();
    {
        auto surface = QtPrintSurface::toPdfFile(dir.filePath(QStringLiteral("drawn.pdf")), QStringLiteral("list"));
        PrintHousingList(*surface, *facility, held, 0);
        surface->endDocument();
    }
    report("to PDF, drawing only (rows held)", t.nsecsElapsed(), rows, kb);

    kb = peakKb();
    t.start();
    const QVector<Row> copied = db.rows(
        QStringLiteral(
            "SELECT Duiven.IDDuif, Duiven.Ringcompleet, Geslacht.GeslachtKort, Status.StatusKort, Kleur.Kleur, "
            "Klanten.Naam || ' ' || Klanten.Voornaam AS N FROM ((((Duiven INNER JOIN Kleur ON Duiven.IDKleur = "
            "Kleur.IDkleur) INNER JOIN Geslacht ON Duiven.IDGeslacht = Geslacht.IDGeslacht) INNER JOIN Hok ON "
            "Duiven.IDHok = Hok.IDHok) INNER JOIN Status ON Duiven.IDStatus = Status.IDStatus) INNER JOIN Klanten ON "
            "Duiven.IDEigenaar = Klanten.IDklant WHERE Status.Actief = -1 AND Duiven.EnkelSpeler = 0 AND Hok.IDHok = "
            ":hok ORDER BY Duiven.Ringcompleet, Duiven.IDDuif"),
        {{QStringLiteral(":hok"), hok}});
    report("the same query copied into Rows (for reference)", t.nsecsElapsed(), int(copied.size()), kb);
    return 0;
}

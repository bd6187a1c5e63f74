// How long a new centre takes: the layout of a new database, and the demo centre at the sizes
// used for measuring the registers (the 100x centre must be written well within a minute).
// Usage: bench_demo [SIZE ...]   (default 1 10 100)
#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/Integrity.h"
#include "data/core/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace avola;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (const QString& a : app.arguments().mid(1)) sizes << a.toInt();
    if (sizes.isEmpty()) sizes = {1, 10, 100};
    QTemporaryDir dir;
    QTextStream out(stdout);
    for (int size : sizes) {
        Database db(QStringLiteral("bench%1").arg(size));
        if (!db.open(dir.filePath(QStringLiteral("demo%1.db").arg(size)), OpenMode::CreateIfMissing)) return 1;
        QElapsedTimer t;
        t.start();
        if (!CreateSchema(db, 1)) return 1;
        const qint64 layout = t.restart();
        DemoSummary made;
        if (!FillDemoCentre(db, size, 1, &made)) {
            out << db.lastError() << "\n";
            return 1;
        }
        const qint64 fill = t.restart();
        const int problems = int(CheckIntegrity(db).size());
        const qint64 check = t.elapsed();
        out << "size " << size << ": layout " << layout << " ms, " << made.pigeons + made.raceOnly << " pigeons in "
            << fill << " ms, integrity check " << check << " ms (" << problems << " problems)\n";
        out.flush();
    }
    return 0;
}

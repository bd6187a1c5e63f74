// How the health records keep up with a large centre: writing the demo's vaccinations and
// medication, opening the vaccination list (all keys, the first page of rows), the batch
// picker, the declaration of the largest batch, and the medication listed by badge.
// Usage: bench_health [SIZE ...]   (default 1 10 100)
#include "app/core/ConfigRecord.h"
#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"
#include "health/core/DemoHealth.h"
#include "health/core/MedicationStore.h"
#include "health/core/VaccinationCertificate.h"
#include "health/core/VaccinationStore.h"
#include "printing/core/RecordingSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace avola;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);  // the recording surface measures texts with fonts
    QList<int> sizes;
    for (const QString& a : app.arguments().mid(1)) sizes << a.toInt();
    if (sizes.isEmpty()) sizes = {1, 10, 100};
    QTemporaryDir dir;
    QTextStream out(stdout);
    for (int size : sizes) {
        Database db(QStringLiteral("bench%1").arg(size));
        if (!db.open(dir.filePath(QStringLiteral("health%1.db").arg(size)), OpenMode::CreateIfMissing) ||
            !CreateSchema(db, 1) || !FillDemoCentre(db, size, 1))
            return 1;
        QElapsedTimer t;
        t.start();
        DemoHealthSummary made;
        if (!FillDemoHealth(db, 1, &made)) {
            out << db.lastError() << "\n";
            return 1;
        }
        const qint64 fill = t.restart();
        const QVector<qint32> keys = VaccinationKeys(db);
        const QVector<Row> firstPage = VaccinationRows(db, keys.mid(0, 128));
        const qint64 list = t.restart();
        const QVector<VaccinationBatch> batches = VaccinationBatches(db);
        const qint64 picker = t.restart();
        VaccinationBatch largest;
        for (const VaccinationBatch& b : batches)
            if (b.pigeons > largest.pigeons) largest = b;
        t.restart();
        RecordingSurface s;
        PrintVaccinationCertificate(s, ConfigRecord{}, BatchCertificate(db, largest));
        const qint64 certificate = t.restart();
        const int medication = int(MedicationList(db, MedicationListing::ByBadge, 0).size());
        const qint64 byBadge = t.elapsed();
        out << "size " << size << ": " << made.vaccinations << " vaccinations and " << made.medications
            << " medication entries written in " << fill << " ms; vaccination list " << keys.size() << " keys + "
            << firstPage.size() << " rows in " << list << " ms; " << batches.size() << " batches in " << picker
            << " ms; declaration of " << largest.pigeons << " pigeons (" << s.pageCount() << " forms) in "
            << certificate << " ms; " << medication << " entries by badge in " << byBadge << " ms\n";
        out.flush();
    }
    return 0;
}

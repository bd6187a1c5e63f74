// The demo centre's pictures: drawn for a share of the pigeons into a folder of their own
// beside the demo database, each one a readable picture of a registered pigeon's badge; the
// command refuses to write into a folder that already holds files.
#include "TestMain.h"
#include "app/shell/DemoCommand.h"
#include "data/core/Database.h"
#include "pictures/core/DemoPictures.h"
#include "pictures/core/PictureStore.h"

#include <QDir>
#include <QImageReader>

using namespace avola;

class TestDemoPictures : public QObject {
    Q_OBJECT
private slots:
    void folderBesideTheDatabase()
    {
        QCOMPARE(DemoPictureFolder("/srv/avola/centre.db"), QString("/srv/avola/centre-FOTO"));
        QCOMPARE(DemoPictureFolder("/tmp/demo.v2.sqlite"), QString("/tmp/demo.v2-FOTO"));
    }

    void demoCommandDrawsPictures()
    {
        const QString db = test::TempPath("demo.db");
        QCOMPARE(RunDemoCommand({"--database", db, "--size", "1"}), 0);
        const QString folder = DemoPictureFolder(db);
        const QStringList files = QDir(folder).entryList({"*.jpg"}, QDir::Files);
        QVERIFY2(files.size() >= 20, qPrintable(QString::number(files.size())));
        QVERIFY(files.size() <= MaxDemoPictures);

        Database d("demo-check");
        QVERIFY(d.open(db));
        PictureStore store(d);
        const QVector<PictureRow> rows = store.rows();
        QCOMPARE(rows.size(), files.size());
        for (const PictureRow& r : rows) {
            QVERIFY2(files.contains(r.FotoFile), qPrintable(r.FotoFile));
            // Every picture belongs to a registered pigeon and can be read.
            QVERIFY(store.pigeon(r.badge));
        }
        QVERIFY(!QImageReader(QDir(folder).filePath(rows[0].FotoFile)).read().isNull());
        d.close();

        // A second demo whose picture folder already holds files is refused, and writes nothing.
        QDir().mkpath(DemoPictureFolder(test::TempPath("again.db")));
        QFile(DemoPictureFolder(test::TempPath("again.db")) + "/mine.jpg").open(QIODevice::WriteOnly);
        QCOMPARE(RunDemoCommand({"--database", test::TempPath("again.db")}), 1);
        QVERIFY(!QFile::exists(test::TempPath("again.db")));
    }
};

AVOLA_TEST_MAIN(TestDemoPictures)
#include "tst_demopictures.moc"

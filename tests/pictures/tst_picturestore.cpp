// The picture register's rules and files: the badge a file name stands for, what an import
// adds, replaces and skips (the picture folder itself, a file onto itself, a copy that fails),
// attaching a file by hand, clearing and removing, and names that would lead out of the folder.
#include "../pigeons/PigeonFixture.h"
#include "TestMain.h"
#include "pictures/core/PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace avola;

namespace {

void makePicture(const QString& path, Qt::GlobalColor colour = Qt::blue)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    // The format follows the suffix in any case, so .png files get real PNG data, and .JPG and
    // .jpeg files get JPEG.
    const QString format = QFileInfo(path).suffix().toUpper() == "PNG" ? "PNG" : "JPG";
    QVERIFY2(image.save(path, qPrintable(format)), qPrintable(path));
}

QString newFolder(const QString& name)
{
    // The folder is emptied and made again, so each test starts with nothing from earlier runs or
    // tests.
    const QString path = test::TempPath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QStringList filesIn(const QString& folder)
{
    // The names are sorted, so the comparisons with fixed lists do not depend on the order of the
    // directory.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace

class TestPictureStore : public QObject {
    Q_OBJECT
    Database db{"pictures"};
    int m_no = 0;
    QString m_pictures;

private slots:
    void init()
    {
        db.close();
        QVERIFY2(test::OpenNewCentre(db, QString("pictures%1.db").arg(++m_no)), qPrintable(db.lastError()));
        m_pictures = newFolder(QString("FOTO%1").arg(m_no));
    }

    // The rows fix how a file name becomes a badge. The first two characters give land and the
    // next two give jaar, and what remains up to the first dot gives the ring, all upper-cased.
    // "BE02123.45.jpg" gives ring "123", and "NL99A" gives ring "A", while four characters leave
    // no ring. "IMG_1234", "B1021234" and a ring of 21 characters are refused.
    void badgeFromName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("badge");  // "land|jaar|ring", empty: skipped
        QTest::newRow("the usual") << "BE021234567.jpg"
                                   << "BE|02|1234567";
        QTest::newRow("four characters") << "ABCD.jpg"
                                         << "";
        QTest::newRow("five characters") << "NL99A.jpg"
                                         << "NL|99|A";
        QTest::newRow("up to the first dot") << "BE02123.45.jpg"
                                             << "BE|02|123";
        QTest::newRow("upper-cased") << "be22abc12.JPG"
                                     << "BE|22|ABC12";
        QTest::newRow("jpeg") << "DE2112345.jpeg"
                              << "DE|21|12345";
        QTest::newRow("png") << "FR2055555.PNG"
                             << "FR|20|55555";
        QTest::newRow("no year") << "IMG_1234.jpg"
                                 << "";
        QTest::newRow("country with a digit") << "B1021234.jpg"
                                              << "";
        QTest::newRow("badge number too long") << "BE02123456789012345678901.jpg"
                                               << "";
        QTest::newRow("no extension") << "BE0212345"
                                      << "BE|02|12345";
    }
    void badgeFromName()
    {
        QFETCH(QString, file);
        QFETCH(QString, badge);
        const auto b = BadgeFromPictureName(file);
        // A refused name compares as an empty QString, and a read badge compares as
        // land|jaar|ring.
        QCOMPARE(b ? b->land + "|" + b->jaar + "|" + b->ring : QString(), badge);
    }

    // The suffix decides, in any case: jpg, jpeg, png, gif and bmp are pictures, while
    // "a.jpg.part", no suffix, .txt and .pdf are not.
    void pictureKinds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("picture");
        for (const char* name : {"a.jpg", "a.JPG", "a.jpeg", "a.Jpeg", "a.png", "a.PNG", "a.gif", "a.bmp"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"a.txt", "a.jpg.part", "a", "a.pdf"}) QTest::newRow(name) << name << false;
    }
    void pictureKinds()
    {
        QFETCH(QString, file);
        QFETCH(bool, picture);
        QCOMPARE(IsPictureFile(file), picture);
    }

    void targetNames()
    {
        // The id is padded to eight digits; a .JPG source gives a lower-case .jpg, and the folder
        // part of the source is ignored.
        QCOMPARE(PictureTargetName(42, "/x/BE021234567.JPG"), QString("00000042.jpg"));
        QCOMPARE(PictureTargetName(12345678, "a.png"), QString("12345678.png"));
        // A name that climbs out of the folder, or an absolute path, gives an empty path, so
        // callers get no file outside the picture folder.
        QVERIFY(PictureFilePath(m_pictures, "../Avola.db").isEmpty());
        QVERIFY(PictureFilePath(m_pictures, "/etc/passwd").isEmpty());
        QCOMPARE(PictureFilePath(m_pictures, "00000001.jpg"), QDir(m_pictures).filePath("00000001.jpg"));
    }

    void importAddsReplacesAndSkips()
    {
        const QString folder = newFolder(QString("import%1").arg(m_no));
        makePicture(folder + "/BE021234567.jpg");
        makePicture(folder + "/NL99A.JPG");
        makePicture(folder + "/BE02123.45.jpeg");
        makePicture(folder + "/ABCD.jpg");
        makePicture(folder + "/DE2177777.png");
        // A non-picture file is ignored entirely: it is not counted even among the skipped files.
        QFile(folder + "/notes.txt").open(QIODevice::WriteOnly);
        PictureStore store(db);
        // A badge that already has a row without a picture gets it: added, not a new row.
        const qint32 existing = store.add({"DE", "21", "77777"});

        ImportSummary first = ImportPictureFolder(store, folder, m_pictures);
        // The four added files are BE021234567, NL99A, BE02123 and DE2177777, and the last fills
        // the existing DE row; ABCD.jpg is the one skipped. That gives 3 new rows plus the
        // existing one, 4 in all.
        QCOMPARE(first.added, 4);
        QCOMPARE(first.replaced, 0);
        QCOMPARE(first.skipped, 1);
        QCOMPARE(first.skippedFiles, QStringList({"ABCD.jpg"}));
        QCOMPARE(first.failed, 0);
        const auto be = store.find({"BE", "02", "1234567"});
        QVERIFY(be);
        QCOMPARE(be->FotoFile, PictureTargetName(be->IDFoto, "x.jpg"));
        QVERIFY(QFile::exists(QDir(m_pictures).filePath(be->FotoFile)));
        QCOMPARE(store.find({"NL", "99", "A"})->FotoFile,
                 PictureTargetName(store.find({"NL", "99", "A"})->IDFoto, "x.jpg"));
        // The .jpeg suffix is kept as .jpeg, while NL99A.JPG becomes .jpg.
        QCOMPARE(store.find({"BE", "02", "123"})->FotoFile.right(5), QString(".jpeg"));
        QCOMPARE(store.find({"DE", "21", "77777"})->IDFoto, existing);
        QCOMPARE(store.rows().size(), 4);
        // No file ending in .part is left in the picture folder after the copies.
        QVERIFY(!filesIn(m_pictures).join(",").contains(".part"));

        // Twice: no new rows, every file counted again.
        ImportSummary second = ImportPictureFolder(store, folder, m_pictures);
        // On the second run, each of the four badges already has a row with a file, so each file
        // is counted as replaced, and the folder still holds four files.
        QCOMPARE(second.added, 0);
        QCOMPARE(second.replaced, 4);
        QCOMPARE(store.rows().size(), 4);
        QCOMPARE(filesIn(m_pictures).size(), 4);
    }

    void importingThePictureFolderItselfAddsNothing()
    {
        makePicture(m_pictures + "/BE021234567.jpg");
        makePicture(m_pictures + "/00000001.jpg");
        PictureStore store(db);
        // The same folder, written another way.
        const ImportSummary s =
            ImportPictureFolder(store, m_pictures + "/../" + QFileInfo(m_pictures).fileName() + "/", m_pictures);
        QVERIFY(s.pictureFolderItself);
        QCOMPARE(s.imported(), 0);
        // Both files are skipped, the one named like a badge too; no row is written and both files
        // stay as they were.
        QCOMPARE(s.skipped, 2);
        QVERIFY(store.rows().isEmpty());
        QCOMPARE(filesIn(m_pictures), QStringList({"00000001.jpg", "BE021234567.jpg"}));
    }

    void aFileOntoItselfIsSkipped()
    {
        // The picture folder seen through a link: the file named after the badge is the target.
        PictureStore store(db);
        const qint32 id = store.add({"BE", "23", "4444"});
        QVERIFY(store.setFile(id, PictureTargetName(id, "x.jpg")));
        makePicture(QDir(m_pictures).filePath(PictureTargetName(id, "x.jpg")));
        const QString linked = test::TempPath(QString("link%1").arg(m_no));
        QDir(linked).removeRecursively();
        QDir().mkpath(linked);
        // QFile::link makes a symbolic link here, so BE234444.jpg reads as the badge of the row,
        // and its target is that row's own file.
        QVERIFY(QFile::link(QDir(m_pictures).filePath(PictureTargetName(id, "x.jpg")), linked + "/BE234444.jpg"));
        const ImportSummary s = ImportPictureFolder(store, linked, m_pictures);
        QCOMPARE(s.skipped, 1);
        QCOMPARE(s.imported(), 0);
        QCOMPARE(s.failed, 0);
        // The size check shows the target was not emptied by a copy onto itself.
        QVERIFY(QFileInfo(QDir(m_pictures).filePath(PictureTargetName(id, "x.jpg"))).size() > 0);
    }

    void copyThatFailsIsReportedNotCounted()
    {
        const QString folder = newFolder(QString("unreadable%1").arg(m_no));
        makePicture(folder + "/BE021111111.jpg");
        makePicture(folder + "/BE022222222.jpg");
        QFile locked(folder + "/BE022222222.jpg");
        // The permissions are cleared, so a normal user can no longer read the second file.
        QVERIFY(locked.setPermissions(QFileDevice::Permissions()));
        PictureStore store(db);
        const bool root = QFile(folder + "/BE022222222.jpg").open(QIODevice::ReadOnly);  // root reads anything
        ImportSummary s = ImportPictureFolder(store, folder, m_pictures);
        // The permissions are given back before any skip, so the folder can be removed again
        // later.
        locked.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (root) QSKIP("running as root: every file can be read");
        QCOMPARE(s.added, 1);
        QCOMPARE(s.failed, 1);
        QCOMPARE(s.failures.size(), 1);
        // Each failure is reported as the file name, a colon and a space, then the reason; the
        // failed badge gets no row while the readable one is added.
        QVERIFY(s.failures[0].startsWith("BE022222222.jpg: "));
        QVERIFY(!store.find({"BE", "02", "2222222"}));
    }

    void copyIntoAFolderThatRefusesFailsAndWritesNoRow()
    {
        const QString folder = newFolder(QString("src%1").arg(m_no));
        makePicture(folder + "/BE021111111.jpg");
        // The picture folder is a file: nothing can be copied into it.
        const QString notAFolder = test::TempPath(QString("notafolder%1").arg(m_no));
        // An empty file takes the place of the picture folder, so the copy fails, and the test
        // checks that no row is written without its file.
        QFile(notAFolder).open(QIODevice::WriteOnly);
        PictureStore store(db);
        const ImportSummary s = ImportPictureFolder(store, folder, notAFolder);
        QCOMPARE(s.imported(), 0);
        QCOMPARE(s.failed, 1);
        QVERIFY(store.rows().isEmpty());
    }

    void cancelledImportWritesNothing()
    {
        const QString folder = newFolder(QString("cancel%1").arg(m_no));
        makePicture(folder + "/BE021111111.jpg");
        makePicture(folder + "/BE022222222.jpg");
        makePicture(folder + "/BE023333333.jpg");
        PictureStore store(db);
        // The callback gets the count of files done so far and returns whether to go on; it says
        // stop once two are done. The test expects even those files to leave no row and no file.
        const ImportSummary s = ImportPictureFolder(store, folder, m_pictures, [](int done, int) { return done < 2; });
        QVERIFY(s.cancelled);
        QCOMPARE(s.imported(), 0);
        QVERIFY(store.rows().isEmpty());
        QVERIFY(filesIn(m_pictures).isEmpty());
    }

    void attachClearAndRemove()
    {
        PictureStore store(db);
        const qint32 id = store.add({"BE", "23", "1000"});
        // The source name has a space and an upper-case .JPG; the target still becomes the
        // id-based .jpg name.
        const QString source = newFolder(QString("manual%1").arg(m_no)) + "/any name.JPG";
        makePicture(source);
        QVERIFY(AttachPicture(store, *store.load(id), source, m_pictures));
        const QString name = PictureTargetName(id, "x.jpg");
        QCOMPARE(store.load(id)->FotoFile, name);
        QVERIFY(QFile::exists(QDir(m_pictures).filePath(name)));

        // Clearing keeps the file; attaching again uses the same name.
        QVERIFY(store.setFile(id, QString()));
        QVERIFY(QFile::exists(QDir(m_pictures).filePath(name)));
        // The red picture now overwrites the same target name, because attaching again reuses it.
        makePicture(source, Qt::red);
        QVERIFY(AttachPicture(store, *store.load(id), source, m_pictures));
        QCOMPARE(store.load(id)->FotoFile, name);
        // JPEG is lossy, so the red channel is checked against a bound and not against an exact
        // 255.
        QCOMPARE(QImage(QDir(m_pictures).filePath(name)).pixelColor(5, 5).red() > 200, true);

        // A png replaces the jpg: the old file goes.
        const QString png = source.left(source.lastIndexOf('/')) + "/other.png";
        makePicture(png);
        QVERIFY(AttachPicture(store, *store.load(id), png, m_pictures));
        QCOMPARE(filesIn(m_pictures), QStringList({PictureTargetName(id, "x.png")}));
        // The row's own file chosen again is only recorded.
        QVERIFY(AttachPicture(store, *store.load(id), QDir(m_pictures).filePath(PictureTargetName(id, "x.png")),
                              m_pictures));
        QCOMPARE(filesIn(m_pictures), QStringList({PictureTargetName(id, "x.png")}));

        // Removing drops both the row and its file, which leaves the folder empty.
        QVERIFY(RemovePicture(store, *store.load(id), m_pictures));
        QVERIFY(!store.load(id));
        QVERIFY(filesIn(m_pictures).isEmpty());
    }

    void removingARowWhoseFileIsGone()
    {
        PictureStore store(db);
        const qint32 id = store.add({"BE", "23", "2000"});
        // The row names a file that was never made; removing it must still succeed and delete the
        // row.
        QVERIFY(store.setFile(id, "00000099.jpg"));
        QVERIFY(RemovePicture(store, *store.load(id), m_pictures));
        QVERIFY(!store.load(id));
    }

    void removeNeverLeavesThePictureFolder()
    {
        const QString outside = test::TempPath(QString("outside%1.jpg").arg(m_no));
        makePicture(outside);
        PictureStore store(db);
        const qint32 id = store.add({"BE", "23", "3000"});
        // The stored name climbs out of the picture folder; the removal succeeds for the row, but
        // the outside file must stay.
        QVERIFY(store.setFile(id, "../" + QFileInfo(outside).fileName()));
        QVERIFY(RemovePicture(store, *store.load(id), m_pictures));
        QVERIFY(QFile::exists(outside));
    }

    void pigeonPanelShowsPigeonsWithoutAnOwner()
    {
        PictureStore store(db);
        const int hok = test::AddHousing(db, "A01");
        const int owner = test::AddClient(db, "Peeters", "Jan");
        // The pigeon with an owner and the pigeon without one share a housing, so the owner alone
        // tells them apart.
        QVERIFY(test::AddPigeon(db, {.ring = "111", .hok = hok, .owner = owner}));
        QVERIFY(test::AddPigeon(db, {.ring = "222", .hok = hok, .owner = 0}));
        const auto owned = store.pigeon({"BE", "23", "111"});
        QVERIFY(owned);
        // The owner is composed as last name, a space and first name; Geslacht and Kleur come from
        // the default sex and colour of PigeonSpec.
        QCOMPARE(owned->owner, QString("Peeters Jan"));
        QVERIFY(!owned->Geslacht.isEmpty());
        QVERIFY(!owned->Kleur.isEmpty());
        const auto ownerless = store.pigeon({"BE", "23", "222"});
        QVERIFY(ownerless);
        // A pigeon without an owner is still found, with an empty owner.
        QCOMPARE(ownerless->owner, QString());
        QVERIFY(!store.pigeon({"BE", "23", "333"}));
        // Matched on the whole badge: another year is another pigeon.
        QVERIFY(!store.pigeon({"BE", "22", "111"}));
    }

    void listOrder()
    {
        PictureStore store(db);
        store.add({"NL", "22", "5"});
        store.add({"BE", "23", "1"});
        store.add({"BE", "22", "9"});
        QStringList order;
        for (const PictureRow& r : store.rows()) order << ComposeRingcompleet(r.badge);
        // The rows come ordered by jaar first and then by land: 22 comes before 23, and within 22,
        // BE comes before NL.
        QCOMPARE(order, QStringList({"BE22-9", "NL22-5", "BE23-1"}));
    }
};

AVOLA_TEST_MAIN(TestPictureStore)
#include "tst_picturestore.moc"

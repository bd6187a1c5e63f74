// The pigeon's complete dossier: the pigeon card, the pedigree sheet and the results sheet in
// one document, written as a real PDF and read back; a pigeon that never ranked, an owner-less
// pigeon and an unknown key.
#include "../races/RaceFixture.h"
#include "PdfText.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/shell/PigeonDossier.h"
#include "pigeons/core/PigeonCard.h"
#include "printing/core/QtPrintSurface.h"

#include <QFile>
#include <QTest>

using namespace avola;

// All tests share one Session, whose database initTestCase fills; it must run before the other
// slots.
class TestPigeonDossier : public QObject {
    Q_OBJECT
    Session session;
    // The keys of the three pigeons added in initTestCase; they stay 0 until it runs.
    int raced = 0, unraced = 0, ownerless = 0;

    // Prints one pigeon's dossier to a PDF in the temp folder and returns the text read back.
    // drawn and error report the result of PrintPigeonDossier.
    test::PdfText dossier(int duif, const QString& name, bool& drawn, QString& error)
    {
        const QString file = test::TempPath(name);
        QFile::remove(file);
        auto surface = QtPrintSurface::toPdfFile(file, name);
        drawn = PrintPigeonDossier(*surface, session.db(), duif, session.config(), test::TempPath("pictures"), true, 0,
                                   QChar(','), error);
        // A failed print is aborted before it is ended, and unknownPigeonIsRefused then requires
        // that no file exists.
        if (!drawn) surface->abortDocument();
        surface->endDocument();
        return test::ReadPdfText(file);
    }

private slots:
    void initTestCase()
    {
        Database& db = session.db();
        QVERIFY2(test::OpenNewCentre(db, "dossier.db"), qPrintable(db.lastError()));
        const int location = test::AddLocation(db, "Orleans", 1.9, 47.9);
        const int hok = test::AddHousing(db, "A01", "Loft", "2");
        const int owner = test::AddClient(db, "Peeters", "Jan");
        // Only 77 gets a name; 78 and 79 share the loft, and 79 has no owner.
        raced = test::AddPigeon(db, {.ring = "77", .hok = hok, .owner = owner, .naam = "Blue Star"});
        unraced = test::AddPigeon(db, {.ring = "78", .hok = hok, .owner = owner});
        ownerless = test::AddPigeon(db, {.ring = "79", .hok = hok});
        const int race = test::AddRace(db, {.location = location, .deelnemers = 30});
        // Only the raced pigeon is entered, ranked 2nd of 30, so only its dossier has a results
        // page.
        QVERIFY(test::AddEntry(db, race, raced, {.plaats = 2, .aankomst = "11:00:00", .avolaPlaats = 1}));
    }

    void pagesOfTheDossier_data()
    {
        QTest::addColumn<int>("which");  // 0 raced, 1 never ranked, 2 without an owner
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("owner");  // on the card; empty: none printed
        QTest::newRow("card, pedigree and results") << 0 << 3 << "BE23-77"
                                                    << "Peeters";
        QTest::newRow("never ranked: card and pedigree") << 1 << 2 << "BE23-78"
                                                         << "Peeters";
        QTest::newRow("without an owner") << 2 << 2 << "BE23-79"
                                          << "";
    }
    void pagesOfTheDossier()
    {
        QFETCH(int, which);
        QFETCH(int, pages);
        QFETCH(QString, badge);
        QFETCH(QString, owner);
        // 0, 1 and 2 pick the raced, the never-ranked and the owner-less pigeon.
        const int duif = which == 0 ? raced : which == 1 ? unraced : ownerless;
        bool drawn = false;
        QString error;
        const test::PdfText pdf = dossier(duif, QString("dossier%1.pdf").arg(which), drawn, error);
        QVERIFY2(drawn, qPrintable(error));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(int(pdf.pageWidths.size()), pages);
        // Page 1, the card: its title, the badge, the record.
        QVERIFY2(pdf.find("CARD", 1), qPrintable(pdf.texts(1).join(' ')));
        QVERIFY(pdf.find(badge, 1));
        QVERIFY(pdf.find("A01", 1));
        // The transponder is "EL" plus the ring: badge "BE23-77" gives "EL77".
        QVERIFY(pdf.find("EL" + badge.right(2), 1));
        if (!owner.isEmpty()) QVERIFY(pdf.find(owner, 1));
        const test::PdfWord* caption = pdf.find("Owner", 1);
        QVERIFY(caption);
        // The "Owner" caption must start at the card's left margin; both sides are rounded to
        // allow for float positions in the PDF.
        QCOMPARE(qRound(caption->xMin), qRound(pigeoncard::LeftX));
        // Page 2, the pedigree; page 3, the results.
        QVERIFY2(pdf.find("PEDIGREE", 2), qPrintable(pdf.texts(2).join(' ')));
        if (pages == 3) QVERIFY2(pdf.find("RESULTS", 3), qPrintable(pdf.texts(3).join(' ')));
        // The CARD title appears only on page 1, so page 2 is not a second card.
        QVERIFY(!pdf.find("CARD", 2));
    }

    void cardOfTheRecord()
    {
        const auto card = LoadPigeonCard(session.db(), raced, test::TempPath("pictures"));
        QVERIFY(card);
        QCOMPARE(card->badge, QString("BE23-77"));
        QCOMPARE(card->name, QString("Blue Star"));
        // The owner is the surname then the first name; the housing joins its three fields with "
        // - ".
        QCOMPARE(card->owner, QString("Peeters Jan"));
        QCOMPARE(card->housing, QString("A01 - Loft - 2"));
        QCOMPARE(card->transponder, QString("EL77"));
        QCOMPARE(card->remark, QString("Remark of 77"));
        QVERIFY(card->picture.isEmpty());
        // An unknown key gives an empty result even with no picture folder.
        QVERIFY(!LoadPigeonCard(session.db(), 999, QString()));
    }

    void unknownPigeonIsRefused()
    {
        bool drawn = true;
        QString error;
        const test::PdfText pdf = dossier(999, "unknown.pdf", drawn, error);
        QVERIFY(!drawn);
        QCOMPARE(error, QString("There is no pigeon with the key 999."));
        // A refused pigeon leaves no PDF behind.
        QVERIFY(!QFile::exists(test::TempPath("unknown.pdf")));
    }
};

AVOLA_TEST_MAIN(TestPigeonDossier)
#include "tst_pigeondossier.moc"

// The one prize rule every report counts with: the C++ rule and its SQL form must agree, also
// for the places at the edge of each fraction, unranked entries and a race without participants.
#include "TestMain.h"
#include "data/core/Database.h"
#include "races/core/PrizeRule.h"

using namespace avola;

class TestPrizeRule : public QObject {
    Q_OBJECT
private slots:
    void wins_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("participants");
        QTest::addColumn<int>("d");
        QTest::addColumn<bool>("wins");
        QTest::newRow("1001 per 3: 334 is the last") << 334 << 1001 << 3 << true;
        QTest::newRow("1001 per 3: 335 is out") << 335 << 1001 << 3 << false;
        QTest::newRow("1001 per 100: 11 in") << 11 << 1001 << 100 << true;
        QTest::newRow("1001 per 100: 12 out") << 12 << 1001 << 100 << false;
        QTest::newRow("exact multiple: 1000 per 10, 100 in") << 100 << 1000 << 10 << true;
        QTest::newRow("exact multiple: 1000 per 10, 101 out") << 101 << 1000 << 10 << false;
        QTest::newRow("one participant wins per 100") << 1 << 1 << 100 << true;
        QTest::newRow("unranked never wins") << 0 << 1001 << 1 << false;
        QTest::newRow("no place never wins") << 999999 << 2000000 << 1 << false;
        QTest::newRow("no participants, nobody wins") << 1 << 0 << 1 << false;
        QTest::newRow("every ranked entry per 1") << 1001 << 1001 << 1 << true;
    }
    void wins()
    {
        QFETCH(int, place);
        QFETCH(int, participants);
        QFETCH(int, d);
        QFETCH(bool, wins);
        QCOMPARE(WinsPrize(place, participants, d), wins);

        // The SQL form gives the same answer, with the values bound as an aggregate would see them.
        Database db(QStringLiteral("prize"));
        QVERIFY(db.open(test::TempPath(QStringLiteral("prize.db")), OpenMode::CreateIfMissing));
        const QVariant sql = db.scalar(
            QStringLiteral("SELECT %1 FROM (SELECT :place AS Plaats, :n AS Deelnemers) t")
                .arg(WinsPrizeSql(d, QStringLiteral("t.Plaats"), QStringLiteral("t.Deelnemers"))),
            {{QStringLiteral(":place"), place}, {QStringLiteral(":n"), participants}});
        QCOMPARE(sql.toInt(), wins ? 1 : 0);
    }

    void missingValuesCountAsZero()
    {
        Database db(QStringLiteral("prize-null"));
        QVERIFY(db.open(test::TempPath(QStringLiteral("prize-null.db")), OpenMode::CreateIfMissing));
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1").arg(WinsPrizeSql(1, QStringLiteral("NULL"), QStringLiteral("5"))))
                     .toInt(),
                 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1").arg(WinsPrizeSql(1, QStringLiteral("1"), QStringLiteral("NULL"))))
                     .toInt(),
                 0);
    }
};

AVOLA_TEST_MAIN(TestPrizeRule)
#include "tst_prizerule.moc"

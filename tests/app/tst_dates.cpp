// Dates as typed on the screens and as stored.
#include "TestMain.h"
#include "app/core/Dates.h"

using namespace avola;

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("stored");
        // A blank entry counts as parsed and gives a null stored date, so clearing a date field is
        // never reported as an error.
        QTest::newRow("empty is allowed") << "  " << true << "";
        QTest::newRow("DD/MM/YYYY") << "07/05/2024" << true << "2024-05-07";
        QTest::newRow("dashes and single digits") << "7-5-2024" << true << "2024-05-07";
        QTest::newRow("leap day") << "29/02/2024" << true << "2024-02-29";
        QTest::newRow("31 February refused") << "31/02/2026" << false << "";
        QTest::newRow("29 February of a common year") << "29/02/2026" << false << "";
        QTest::newRow("month 13") << "01/13/2026" << false << "";
        QTest::newRow("two-digit year") << "01/01/26" << false << "";
        QTest::newRow("words") << "yesterday" << false << "";
    }
    void parse()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, stored);
        // The flag starts as the opposite of the expected answer, so the test fails if
        // ParseDisplayDate leaves it unwritten.
        bool parsed = !ok;
        const auto d = ParseDisplayDate(typed, &parsed);
        QCOMPARE(parsed, ok);
        // A refused entry must still give a null date here, not some fallback date.
        QCOMPARE(StoredDate(d).toString(), stored);
        QCOMPARE(StoredDate(d).isNull(), stored.isEmpty());
    }

    void display()
    {
        QCOMPARE(DisplayDate(QStringLiteral("2024-05-07")), QStringLiteral("07/05/2024"));
        // A stored value with a time of day shows only its date part.
        QCOMPARE(DisplayDate(QStringLiteral("2024-05-07 13:45:00")), QStringLiteral("07/05/2024"));
        // A null variant and an empty text both show as an empty string.
        QCOMPARE(DisplayDate(QVariant()), QString());
        QCOMPARE(DisplayDate(QStringLiteral("")), QString());
    }
};

AVOLA_TEST_MAIN(TestDates)
#include "tst_dates.moc"

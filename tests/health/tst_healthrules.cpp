// The checks a condition check and the health dialogs pass before anything is written: the
// condition scores (a real date first, then no score below 0, then at least one above 0, with
// the field each failure points at), the total, and the medication, vaccination, product and
// date-filter checks in their order.
#include "TestMain.h"
#include "app/core/Texts.h"
#include "health/core/HealthRules.h"
#include "pigeons/core/ConditionRules.h"

using namespace avola;

// Registers ConditionField with the meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(avola::ConditionField)

class TestHealthRules : public QObject {
    Q_OBJECT
private slots:
    // TextCatalog is one shared instance. conditionMessages switches it to Dutch or German, so
    // language 0 is restored after every test function to keep later texts in English.
    void cleanup() { TextCatalog::instance().setLanguage(0); }

    void conditionCheck_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QList<double>>("scores");  // throat, eyes, nose, feathers, droppings
        QTest::addColumn<int>("message");
        QTest::addColumn<ConditionField>("field");
        // A valid date is used in every row except the date rows, so those rows reach the score
        // checks.
        const QString day = "14/03/2024";
        QTest::newRow("one score above 0") << day << QList<double>{1, 0, 0, 0, 0} << 0 << ConditionField::None;
        QTest::newRow("half a point in the droppings")
            << day << QList<double>{0, 0, 0, 0, 0.5} << 0 << ConditionField::None;
        QTest::newRow("all five scored") << day << QList<double>{8, 7.5, 9, 6, 7} << 0 << ConditionField::None;
        // With no negative score and all scores at 0, message 2018 points at the first field,
        // Keel.
        QTest::newRow("all zero") << day << QList<double>{0, 0, 0, 0, 0} << 2018 << ConditionField::Keel;
        QTest::newRow("a negative alone") << day << QList<double>{-2, 0, 0, 0, 0} << 5500 << ConditionField::Keel;
        // Negatives are checked score by score, not on the total. Here 3 − 1 sums to 2, yet the −1
        // on Neus is refused with 5500. Likewise, 1 − 1 sums to 0 but gives 5500 on Ogen, not
        // 2018.
        QTest::newRow("negatives adding up to a positive")
            << day << QList<double>{0, 3, -1, 0, 0} << 5500 << ConditionField::Neus;
        QTest::newRow("scores adding up to 0") << day << QList<double>{1, -1, 0, 0, 0} << 5500 << ConditionField::Ogen;
        QTest::newRow("negative droppings") << day << QList<double>{5, 5, 5, 5, -0.1} << 5500 << ConditionField::Mest;
        // The date is checked before the scores: an impossible 31 February together with a
        // negative score gives 2017 on Date.
        QTest::newRow("the date comes first")
            << "31/02/2024" << QList<double>{-2, 0, 0, 0, 0} << 2017 << ConditionField::Date;
        QTest::newRow("no date") << "" << QList<double>{5, 5, 5, 5, 5} << 2017 << ConditionField::Date;
        QTest::newRow("not a date") << "14-3" << QList<double>{5, 5, 5, 5, 5} << 2017 << ConditionField::Date;
        // Single-digit day and month separated by dashes still count as a date.
        QTest::newRow("date with dashes") << "1-3-2024" << QList<double>{5, 0, 0, 0, 0} << 0 << ConditionField::None;
    }
    void conditionCheck()
    {
        QFETCH(QString, date);
        QFETCH(QList<double>, scores);
        QFETCH(int, message);
        QFETCH(ConditionField, field);
        // The five scores go in the order throat, eyes, nose, feathers, droppings.
        const ConditionCheck check = CheckCondition(date, {scores[0], scores[1], scores[2], scores[3], scores[4]});
        QCOMPARE(check.message, message);
        QCOMPARE(check.field, field);
        // passed() is true exactly when no message was set.
        QCOMPARE(check.passed(), message == 0);
    }

    void conditionMessages_data()
    {
        QTest::addColumn<int>("taal");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("2017 English") << 0 << 2017 << "A valid date is required !";
        QTest::newRow("2018 English") << 0 << 2018 << "At least one value must be greater than 0 !";
        QTest::newRow("5500 English") << 0 << 5500 << "A score cannot be below 0 !";
        QTest::newRow("2018 Dutch") << 1 << 2018 << QString::fromUtf8("Minstens één waarde moet groter zijn dan 0 !");
        QTest::newRow("5500 German") << 3 << 5500 << "Eine Bewertung kann nicht kleiner als 0 sein !";
    }
    void conditionMessages()
    {
        QFETCH(int, taal);
        QFETCH(int, message);
        QFETCH(QString, text);
        TextCatalog::instance().setLanguage(taal);
        // The text depends only on the message number and the current language; the field does not
        // affect it.
        QCOMPARE((ConditionCheck{message, ConditionField::Date}.text()), text);
    }

    void conditionTotal_data()
    {
        QTest::addColumn<QList<double>>("scores");
        QTest::addColumn<double>("total");
        QTest::newRow("half a point") << QList<double>{0, 0, 0, 0, 0.5} << 0.5;
        // In binary doubles 0.1 + 0.2 is not exactly 0.3, and the total must still compare equal
        // to 0.3.
        QTest::newRow("tenths that do not add up in binary") << QList<double>{0.1, 0.2, 0, 0, 0} << 0.3;
        QTest::newRow("full marks") << QList<double>{10, 10, 10, 10, 10} << 50.0;
        QTest::newRow("mixed") << QList<double>{8.5, 7.3, 9, 6.1, 7} << 37.9;
    }
    void conditionTotal()
    {
        QFETCH(QList<double>, scores);
        QFETCH(double, total);
        QCOMPARE(ConditionTotal({scores[0], scores[1], scores[2], scores[3], scores[4]}), total);
    }

    void medicationEntry_data()
    {
        QTest::addColumn<QString>("diagnose");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("message");
        QTest::newRow("complete") << "Canker"
                                  << "02/05/2024" << 0;
        // The diagnosis is checked before the date, so both faults give 2071. A diagnosis of
        // blanks is treated as no diagnosis.
        QTest::newRow("no diagnosis, bad date: the diagnosis first") << ""
                                                                     << "32/05/2024" << 2071;
        QTest::newRow("blanks are no diagnosis") << "   "
                                                 << "02/05/2024" << 2071;
        // 2023 has no 29 February, so the date check gives 2072. The leap-day row shows the same
        // day accepted in 2024.
        QTest::newRow("bad date") << "Canker"
                                  << "29/02/2023" << 2072;
        QTest::newRow("no date") << "Canker"
                                 << "" << 2072;
        QTest::newRow("leap day") << "Canker"
                                  << "29/02/2024" << 0;
    }
    void medicationEntry()
    {
        QFETCH(QString, diagnose);
        QFETCH(QString, date);
        QFETCH(int, message);
        QCOMPARE(CheckMedicationEntry(diagnose, date).message, message);
    }

    void otherChecks_data()
    {
        QTest::addColumn<int>("kind");  // 0 vaccination date, 1 product name, 2 filter date
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("message");
        // A vaccination date is required (2060), and month 13 is not a day. A product name of only
        // blanks counts as empty (2054).
        QTest::newRow("vaccination date") << 0 << "12/04/2024" << 0;
        QTest::newRow("vaccination without date") << 0 << "" << 2060;
        QTest::newRow("vaccination on no day") << 0 << "12/13/2024" << 2060;
        QTest::newRow("product") << 1 << "COLUMBAVAC" << 0;
        QTest::newRow("product without name") << 1 << "" << 2054;
        QTest::newRow("product of blanks") << 1 << "  " << 2054;
        // The filter date is optional: empty or blank input passes, but any other text has to be a
        // real date (2078), which rules out day 00.
        QTest::newRow("no filter") << 2 << "" << 0;
        QTest::newRow("filter of blanks") << 2 << "   " << 0;
        QTest::newRow("filter date") << 2 << "01/10/2023" << 0;
        QTest::newRow("filter on no day") << 2 << "00/10/2023" << 2078;
        QTest::newRow("filter text") << 2 << "yesterday" << 2078;
    }
    void otherChecks()
    {
        QFETCH(int, kind);
        QFETCH(QString, input);
        QFETCH(int, message);
        const HealthCheck check = kind == 0   ? CheckVaccinationDate(input)
                                  : kind == 1 ? CheckProductName(input)
                                              : CheckFilterDate(input);
        QCOMPARE(check.message, message);
        // text() is empty exactly when the message number is 0.
        QCOMPARE(check.text().isEmpty(), message == 0);
    }
};

AVOLA_TEST_MAIN(TestHealthRules)
#include "tst_healthrules.moc"

// Texts follow the language at once, and no text number used by the code may be missing
// from the Dutch, French or German catalogue.
#include "TestMain.h"
#include "app/core/CalendarLists.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardItemModel>

using namespace avola;

// Qt Test runs each private slot as one test, in the order declared; the tests share the
// process-wide TextCatalog instance, so any language a test sets stays active until cleanup resets
// it.
class TestTexts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function, even one that failed part-way, so each test
    // starts with language 0, the English rows of eachLanguage.
    void cleanup() { TextCatalog::instance().setLanguage(0); }

    void languageBase()
    {
        // The base rises by 10000 for each language from 1 to 3, and language 0 lies 10000 below
        // language 1.
        QCOMPARE(LanguageBase(0), -9000);
        QCOMPARE(LanguageBase(1), 1000);
        QCOMPARE(LanguageBase(2), 11000);
        QCOMPARE(LanguageBase(3), 21000);
    }

    // One row per language number 0 to 3, with the text that number 1183 must give in that
    // language.
    void eachLanguage_data()
    {
        QTest::addColumn<int>("taal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << 0 << "All Years";
        QTest::newRow("Dutch") << 1 << "Alle jaren";
        QTest::newRow("French") << 2 << QString::fromUtf8("Toutes les années");
        QTest::newRow("German") << 3 << "Alle Jahre";
    }
    void eachLanguage()
    {
        QFETCH(int, taal);
        QFETCH(QString, expected);
        Session s;
        s.setLanguage(taal);
        // The language is set through a Session, not on the catalogue directly, and both a direct
        // lookup and the first entry of BuildCalendarLists().Years must already follow it.
        QCOMPARE(Text(1183, "All Years"), expected);
        QCOMPARE(BuildCalendarLists().Years[0], expected);
    }

    void missingNumberFallsBackToEnglish()
    {
        // Language 2 is set on the catalogue itself; number 99999 has no entry there, so Text
        // returns the English literal it was given.
        TextCatalog::instance().setLanguage(2);
        QCOMPARE(Text(99999, "Not translated"), QStringLiteral("Not translated"));
    }

    void switchingBackToEnglishIsImmediate()
    {
        Session s;
        s.setLanguage(1);
        // Dutch text for 1127 while language 1 is active; right after setLanguage(0) the English
        // literal comes back, so no earlier translation is kept.
        QCOMPARE(Text(1127, "Exit Manager ?"), QStringLiteral("Avola Management afsluiten ?"));
        s.setLanguage(0);
        QCOMPARE(Text(1127, "Exit Manager ?"), QStringLiteral("Exit Manager ?"));
    }

    void catalogueFormat()
    {
        // The comment line and the line without a tab are dropped, "\\n" in the text becomes a
        // real newline, the trailing "\r" of the CRLF line is removed, and "13\t" still makes an
        // entry, with no text, so exactly 2 entries result.
        const auto t = TextCatalog::parse(QStringLiteral("# comment\n12\tEen\\ntwee\r\nbad line\n13\t\n"));
        QCOMPARE(t.size(), 2);
        QCOMPARE(t.value(12), QStringLiteral("Een\ntwee"));
        QCOMPARE(t.value(13), QString());
    }

    void gridColumnsFollowTheLanguage()
    {
        // No rows and three columns, because only the horizontal header captions are translated.
        QStandardItemModel model(0, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("Month"), QStringLiteral("Year"), QStringLiteral("Free")});
        // One number per column, where 0 leaves that column's caption as it is; under language 0
        // every caption stays as set above.
        TranslateGridColumns(&model, {1171, 1183, 0});
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Month"));  // Taal 0: unchanged
        TextCatalog::instance().setLanguage(3);
        TranslateGridColumns(&model, {1171, 1183, 0});
        // In German, number 1171 replaces "Month" with "Januar" and 1183 replaces "Year"; the
        // third column, numbered 0, keeps "Free".
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Januar"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Alle Jahre"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Free"));
    }

    // Every Text(number, ...) in the program has its Dutch, French and German entry.
    void everyUsedNumberIsTranslated()
    {
        // Captures the number in a call such as Text(1183, "..."); a call whose first argument is
        // not written as digits is not collected.
        static const QRegularExpression call(QStringLiteral(R"(\bText\(\s*(\d+)\s*,)"));
        // Matches TranslateGridColumns( up to its first brace without crossing a ';' or '{', and
        // captures the list inside the braces, which may hold only digits, commas and whitespace.
        static const QRegularExpression grid(QStringLiteral(R"(\bTranslateGridColumns\([^;{]*\{([\d,\s]*)\})"));
        // QMap keeps its keys sorted, so the failure message lists the numbers in ascending order
        // for each language.
        QMap<int, QString> used;  // number -> first file using it
        QDirIterator it(test::SourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString code = QString::fromUtf8(f.readAll());
            for (auto m = call.globalMatch(code); m.hasNext();) {
                const int n = m.next().captured(1).toInt();
                // The stored path is relative to the source folder, and only the first file that
                // uses a number is kept.
                if (!used.contains(n)) used.insert(n, path.mid(test::SourceDir().size() + 1));
            }
            // Grid captions are numbers too, listed per column (0: the column keeps its caption).
            for (auto m = grid.globalMatch(code); m.hasNext();) {
                for (const QString& number : m.next().captured(1).split(QLatin1Char(','))) {
                    const int n = number.trimmed().toInt();
                    // n > 0 skips the 0 columns and any empty piece, since toInt of an empty
                    // string gives 0.
                    if (n > 0 && !used.contains(n)) used.insert(n, path.mid(test::SourceDir().size() + 1));
                }
            }
        }
        // Numbers 1170 to 1182 are always checked; insert replaces any file recorded for them, so
        // the report names them "calendar lists".
        for (int n = 1170; n <= 1182; ++n) used.insert(n, QStringLiteral("calendar lists"));
        QVERIFY(used.size() > 10);
        QStringList missing;
        // Indexed by language number; index 0 stays unused because the check runs from 1 to 3.
        const char* names[] = {"", "Dutch", "French", "German"};
        for (int taal = 1; taal <= 3; ++taal)
            for (auto u = used.cbegin(); u != used.cend(); ++u)
                if (TextCatalog::instance().lookup(taal, u.key()).isNull())
                    missing << QStringLiteral("%1 %2 (%3)").arg(QLatin1String(names[taal])).arg(u.key()).arg(u.value());
        if (!missing.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Missing texts: ") + missing.join(QStringLiteral(", "))));
    }

    // A caption, label, title or button written as a plain literal would stay English in every
    // language: visible texts go through Text(n, ...). (tst_screenfit checks the screens as shown.)
    void noVisibleTextBypassesTheCatalogue()
    {
        // The name alternatives are capture 1, the widget class 2, the string wrapper 3 and the
        // literal 4; a literal counts only if it holds at least one ASCII letter, so texts such as
        // "%1" or ":" pass, and a bare "..." without a wrapper is not matched.
        static const QRegularExpression literal(QStringLiteral(
            R"re(\b(setText|setWindowTitle|setTitle|setPlaceholderText|setToolTip|addRow|MakeButton|MakeLabel|)re"
            R"re(addItem|new\s+(QPushButton|QLabel|QCheckBox|QGroupBox|QRadioButton))\(\s*)re"
            R"re((QStringLiteral|QLatin1String|QString::fromUtf8|tr)\(\s*"([^"]*[A-Za-z][^"]*)")re"));
        QStringList found;
        QDirIterator it(test::SourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Only paths outside a "/core/" folder are searched.
            if (path.contains(QStringLiteral("/core/"))) continue;  // no widgets there
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString code = QString::fromUtf8(f.readAll());
            for (auto m = literal.globalMatch(code); m.hasNext();) {
                const auto match = m.next();
                // The line is the number of newlines before the match start plus one.
                const int line = int(code.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
                found << QStringLiteral("%1:%2 \"%3\"")
                             .arg(path.mid(test::SourceDir().size() + 1))
                             .arg(line)
                             .arg(match.captured(4));
            }
        }
        if (!found.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Visible texts without a number: ") + found.join(QStringLiteral(", "))));
    }

    // One number is one text: catalogue files of different subsystems must agree.
    void numbersAreNotDefinedTwiceDifferently()
    {
        // Each language is checked on its own; the same number may appear in several files of one
        // language as long as the text is the same.
        for (const char* lang : {"nl", "fr", "de"}) {
            QMap<int, QString> seen;
            // ":/texts/" is a Qt resource path, so the catalogue files built into the program are
            // read, not files on disk.
            QDir dir(QStringLiteral(":/texts/") + QLatin1String(lang));
            for (const QString& name : dir.entryList({QStringLiteral("*.txt")})) {
                QFile f(dir.filePath(name));
                QVERIFY(f.open(QIODevice::ReadOnly));
                const auto texts = TextCatalog::parse(QString::fromUtf8(f.readAll()));
                for (auto t = texts.cbegin(); t != texts.cend(); ++t) {
                    // Only a repeated number with a different text fails; QFAIL ends the test at
                    // the first such number.
                    if (seen.contains(t.key()) && seen.value(t.key()) != t.value())
                        QFAIL(qPrintable(
                            QStringLiteral("%1: %2 differs in %3").arg(QLatin1String(lang)).arg(t.key()).arg(name)));
                    seen.insert(t.key(), t.value());
                }
            }
        }
    }
};

AVOLA_TEST_MAIN(TestTexts)
#include "tst_texts.moc"

// Every screen and dialog of ScreenCatalogue, opened on a 1024 x 700 screen in each language:
// the frame never grows past the screen, every button is wholly in view, the focus lands inside,
// and in Dutch, French and German no visible text is left in English.
#include "ScreenCatalogue.h"
#include "TestMain.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/shell/CommandLine.h"
#include "data/core/Schema.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <memory>

using namespace avola;

namespace {

const char* const kLanguages[] = {"EN", "NL", "FR", "D"};

// The part of w that can be seen: its rectangle in its window, cut by every widget around it
// (a scroll area's viewport, a panel, the window itself).
QRect visiblePart(const QWidget* w)
{
    const QWidget* window = w->window();
    QRect part(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        part &= p == window ? QRect(QPoint(0, 0), p->size()) : QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (p == window) break;
    }
    return part;
}

// The texts a user sees in a window: captions, labels, buttons, group titles, grid heads and
// the window's title. Drop-down lists are left out: they hold reference data, not captions.
QStringList visibleTexts(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            texts << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            texts << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            texts << g->title();
        else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            auto* table = qobject_cast<QTableView*>(v);
            if (table && table->horizontalHeader()->isHidden()) continue;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                texts << v->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    // Each line on its own: a block of lines is made of texts of its own.
    QStringList out;
    for (const QString& t : texts)
        for (const QString& line : t.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) out << line.trimmed();
    return out;
}

// Texts that read the same in every language: language codes, the program's and the maker's
// names, the build and system lines, measures with their unit ("1200 m/min"), badges with
// their country ("BE21 6000123"), and anything without a letter (numbers, dates).
bool sameInEveryLanguage(const QString& text)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    static const QRegularExpression allowed(
        QStringLiteral("^(EN|NL|FR|D|Avola Management|Manager|Avola Software|www\\..*|Build : .*|OS : .*|.*@.*|"
                       "[0-9.,]+ ?(m/min|km/h|km|mm|m|%)|[A-Z]{1,3}[ -]?[0-9]{2}[ -][0-9A-Z]+)$"));
    return !text.contains(letter) || allowed.match(text).hasMatch();
}

QSet<QString> catalogueTexts(int taal)
{
    QSet<QString> texts;
    for (int n : TextCatalog::instance().numbers(taal)) texts.insert(TextCatalog::instance().lookup(taal, n).trimmed());
    return texts;
}

// Whether a text shown is the catalogue's own, or made of it as the screens compose texts: a
// caption with a key added ("Name [Ctrl+4]"), a caption and its value ("Helpdesk : +32 ...").
bool fromCatalogue(const QString& text, const QSet<QString>& catalogue)
{
    if (catalogue.contains(text) || sameInEveryLanguage(text)) return true;
    static const QRegularExpression key(QStringLiteral("^(.*\\S)\\s*\\[[^\\]]+\\]$"));
    if (const auto m = key.match(text); m.hasMatch()) return fromCatalogue(m.captured(1), catalogue);
    const int colon = int(text.indexOf(QStringLiteral(" : ")));
    return colon > 0 && catalogue.contains(text.left(colon).trimmed()) && sameInEveryLanguage(text.mid(colon + 3));
}

// One screen or dialog open on its own frame, in one language, over one database.
struct Opened {
    Session session;
    std::unique_ptr<MainFrame> frame;
    std::unique_ptr<QWidget> dialog;  // set when the entry is a dialog
    QWidget* shown = nullptr;         // the screen or the dialog

    Opened(const test::ScreenEntry& entry, const QString& database, int taal)
    {
        session.setLanguage(taal);
        if (!session.db().open(database)) qFatal("cannot open %s", qPrintable(database));
        frame = std::make_unique<MainFrame>(session);
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame.get())) qWarning("the frame is not exposed");
        frame->fitWorkArea();
        shown = entry.open(session, *frame);
        if (shown->isWindow()) {
            dialog.reset(shown);
            shown->show();
            if (!QTest::qWaitForWindowExposed(shown)) qWarning("the dialog is not exposed");
        }
        if (entry.then) entry.then(shown);
        QApplication::processEvents();
    }
    ~Opened()
    {
        dialog.reset();
        frame.reset();
        session.db().close();
        TextCatalog::instance().setLanguage(0);
    }
    QWidget* window() const { return dialog ? dialog.get() : frame.get(); }
};

}  // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
    QString m_demo;   // a demo centre: screens full of data
    QString m_empty;  // a new centre: only the program's own texts on the screens

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 700));
        m_demo = test::TempPath(QStringLiteral("demo.db"));
        QCOMPARE(
            RunCommandLine({QStringLiteral("avola"), QStringLiteral("demo"), QStringLiteral("--database"), m_demo}), 0);
        m_empty = test::TempPath(QStringLiteral("empty.db"));
        Database db(QStringLiteral("empty"));
        QVERIFY(db.open(m_empty, OpenMode::CreateIfMissing));
        QVERIFY(CreateSchema(db, 0));
        db.close();
    }

    void init()
    {
        // A caption that lost its key in some language leaves its key unusable.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not show its key")));
    }

    void fits_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("taal");
        for (int e = 0; e < test::AllScreens().size(); ++e)
            for (int taal = 0; taal <= 3; ++taal)
                QTest::addRow("%s %s", qPrintable(test::AllScreens()[e].name), kLanguages[taal]) << e << taal;
    }
    // On the smallest screen the program accepts, less a task bar: every button in view, the
    // frame no larger than the screen, the focus on a control of the screen.
    void fits()
    {
        QFETCH(int, entry);
        QFETCH(int, taal);
        const Opened o(test::AllScreens()[entry], m_demo, taal);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget* window = o.window();
        const QRect placed = window->frameGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("window at %1,%2 %3x%4")
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())));

        QStringList cut;
        for (QPushButton* b : o.shown->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(window)) continue;
            const QRect part = visiblePart(b);
            if (part.size() != b->size())
                cut << QStringLiteral("%1 \"%2\" (%3 of %4 px high, %5 of %6 wide)")
                           .arg(b->objectName(), b->text())
                           .arg(part.height())
                           .arg(b->height())
                           .arg(part.width())
                           .arg(b->width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("buttons cut off: ") + cut.join(QStringLiteral(", "))));

        // On a control of the screen; a dialog that takes its keys itself (the message box) may
        // keep it.
        QWidget* focus = window->focusWidget();
        QVERIFY2(
            focus && (focus == o.shown ? o.shown->isWindow() : o.shown->isAncestorOf(focus)),
            qPrintable(
                QStringLiteral("the focus is on %1").arg(focus ? focus->objectName() : QStringLiteral("nothing"))));
    }

    void translated_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("taal");
        for (int e = 0; e < test::AllScreens().size(); ++e)
            for (int taal = 1; taal <= 3; ++taal)
                QTest::addRow("%s %s", qPrintable(test::AllScreens()[e].name), kLanguages[taal]) << e << taal;
    }
    // A text shown in Dutch, French or German that is exactly what the English screen shows,
    // and is not the catalogue's text for that language, never went through the catalogue.
    void translated()
    {
        QFETCH(int, entry);
        QFETCH(int, taal);
        const test::ScreenEntry& e = test::AllScreens()[entry];
        QSet<QString> english;
        {
            const Opened o(e, m_empty, 0);
            for (const QString& t : visibleTexts(o.window())) english.insert(t);
        }
        const QSet<QString> catalogue = catalogueTexts(taal);
        const Opened o(e, m_empty, taal);
        QStringList untranslated;
        for (const QString& t : visibleTexts(o.window()))
            if (english.contains(t) && !fromCatalogue(t, catalogue)) untranslated << t;
        QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("left in English: \"") +
                                                    untranslated.join(QStringLiteral("\", \"")) + QLatin1Char('"')));
    }
};

int main(int argc, char* argv[])
{
    avola::test::PrepareEnvironment();
    // The smallest work area the screens are made for: a 1024 x 768 screen less a task bar,
    // rounded down.
    const QString config = avola::test::TempPath(QStringLiteral("screen.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(R"({ "screens": [ { "name": "s", "x": 0, "y": 0, "width": 1024, "height": 700,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Avola"));
    TestScreenFit tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return avola::test::FinishRun(QTest::qExec(&tc, argc, argv));
}

#include "tst_screenfit.moc"

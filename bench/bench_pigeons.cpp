// How the pigeon register feels on a large centre: opening the pigeon screen, Page Down, the
// quick find while digits are typed, and the badge search opening and re-sorting, on the 100x
// demo centre (100,000 pigeons). Every figure should stay well under a keystroke (~100 ms).
// Usage: bench_pigeons [DATABASE]   (default: a new 100x demo centre in a temporary folder)
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"
#include "pigeons/screens/BadgeSearchModel.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/PigeonPickers.h"
#include "pigeons/screens/PigeonScreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

using namespace avola;

namespace {

QTextStream out(stdout);

void report(const char* what, double ms, const QString& note = QString())
{
    out << QStringLiteral("  %1 %2 ms").arg(QLatin1String(what), -44).arg(ms, 8, 'f', 2);
    if (!note.isEmpty()) out << "   " << note;
    out << "\n";
    out.flush();
}

void type(QWidget* w, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Lets the view lay out and paint what it shows, as the user would see it.
void settle()
{
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    QString path = app.arguments().value(1);
    QElapsedTimer t;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (path.isEmpty()) path = dir.filePath(QStringLiteral("demo100.db"));
        t.start();
        if (!session.db().open(path, OpenMode::CreateIfMissing) || !CreateSchema(session.db(), 0) ||
            !FillDemoCentre(session.db(), 100, 0)) {
            out << "cannot make the demo centre: " << session.db().lastError() << "\n";
            return 1;
        }
        out << "100x demo centre written in " << t.elapsed() << " ms: " << path << "\n";
    } else if (!session.db().open(path, OpenMode::MustExist)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    // A first read, so that every figure below is taken with the file in the page cache.
    session.db().scalar(QStringLiteral("SELECT count(*) FROM Duiven"));

    out << "Store reads\n";
    t.start();
    const int browse = int(PigeonBrowseKeys(session.db()).size());
    report("browse keys", t.nsecsElapsed() / 1e6, QStringLiteral("%1 keys").arg(browse));
    t.start();
    const int entries = int(QuickFindEntries(session.db()).size());
    report("quick find entries", t.nsecsElapsed() / 1e6, QStringLiteral("%1 entries").arg(entries));
    const char* orders[] = {"opening", "country", "badge", "name", "sex"};
    for (int o = 0; o < 5; ++o) {
        t.start();
        BadgeSearchKeys(session.db(), BadgeOrder(o));
        report(qPrintable(QStringLiteral("badge search keys, %1 order").arg(QLatin1String(orders[o]))),
               t.nsecsElapsed() / 1e6);
    }

    MainFrame frame(session);
    frame.resize(1280, 1000);
    frame.show();
    settle();

    out << "Pigeon screen\n";
    t.start();
    ShowPigeonScreen(session, frame);
    settle();
    auto* screen = qobject_cast<PigeonScreen*>(frame.currentScreen());
    report("open (keys in badge order, first pigeon)", t.nsecsElapsed() / 1e6,
           QStringLiteral("%1 pigeons listed").arg(screen->count()));
    constexpr int steps = 200;
    t.start();
    for (int i = 0; i < steps; ++i) {
        type(screen, Qt::Key_PageDown, QString());
        settle();
    }
    report("Page Down (mean of 200)", t.nsecsElapsed() / 1e6 / steps);
    t.start();
    for (int i = 0; i < steps; ++i) {
        type(screen, Qt::Key_PageUp, QString());
        settle();
    }
    report("Page Up (mean of 200)", t.nsecsElapsed() / 1e6 / steps);
    t.start();
    screen->moveTo(screen->currentKey());
    report("move to a key (quick find's answer)", t.nsecsElapsed() / 1e6);

    out << "Quick find\n";
    t.start();
    QuickFindDialog quick(session, &frame);
    quick.show();
    settle();
    report("open (every pigeon listed)", t.nsecsElapsed() / 1e6,
           QStringLiteral("%1 listed").arg(quick.shownTexts().size()));
    for (const QString& digit : {QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("1")}) {
        const QString before = quick.filter();
        t.start();
        type(quick.list(), Qt::Key_0 + digit.toInt(), digit);
        settle();
        report(qPrintable(QStringLiteral("type \"%1\" after \"%2\"").arg(digit, before)), t.nsecsElapsed() / 1e6,
               QStringLiteral("%1 listed").arg(quick.shownTexts().size()));
    }
    t.start();
    type(quick.list(), Qt::Key_Backspace, QString());
    settle();
    report("Backspace", t.nsecsElapsed() / 1e6);
    quick.reject();

    out << "Badge search\n";
    t.start();
    SearchBadgeDialog search(session, &frame);
    search.resize(700, 600);
    search.show();
    settle();
    report(
        "open (keys in opening order, first page)", t.nsecsElapsed() / 1e6,
        QStringLiteral("%1 listed, %2 rows read").arg(search.model()->rowCount()).arg(search.model()->fetchedRows()));
    const char* heads[] = {"CTRY", "Year (no re-sort)", "Badge", "Name", "Sexe"};
    for (int column = 0; column < 5; ++column) {
        t.start();
        search.sortByColumn(column);
        settle();
        report(qPrintable(QStringLiteral("sort by %1").arg(QLatin1String(heads[column]))), t.nsecsElapsed() / 1e6);
    }
    t.start();
    SelectRow(search.grid(), search.model()->rowCount() - 1);
    settle();
    report("jump to the last row", t.nsecsElapsed() / 1e6);
    search.reject();
    return 0;
}

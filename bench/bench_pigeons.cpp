// How the pigeon register feels on a large centre: opening the pigeon screen, Page Down, the
// quick find while digits are typed, and the badge search opening, re-sorting and paging, on the 100x
// demo centre (100,000 pigeons), with the query plans of the browse reads. Every figure should
// stay well under a keystroke (~100 ms).
// Usage: bench_pigeons [DATABASE [SIZE]]   (default: a new demo centre of SIZE (100) in a
// temporary folder; a DATABASE that exists is used, brought up to
// the current layout first). DATABASE may be a postgresql:// address of a centre on a server
// (made beforehand with `avola demo --database ADDRESS --size N` or `avola transfer`), for the
// same figures on the server.
#include "app/core/Session.h"
#include "app/screens/MainFrame.h"
#include "data/core/BadgeIndexes.h"
#include "data/core/DemoCentre.h"
#include "data/core/RowStream.h"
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
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

using namespace avola;

namespace {

QTextStream out(stdout);

// Prints the label padded to 44 columns, the time with two decimals, and the note if there is one.
// It flushes each line so that results appear while later steps run.
void report(const char* what, double ms, const QString& note = QString())
{
    out << QStringLiteral("  %1 %2 ms").arg(QLatin1String(what), -44).arg(ms, 8, 'f', 2);
    if (!note.isEmpty()) out << "   " << note;
    out << "\n";
    out.flush();
}

// sendEvent delivers the press and then the release synchronously, so the widget has handled the
// key before this returns. Anything the handler posts waits for settle().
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
    // Runs only the events already queued and does not wait for more. The timings below therefore
    // cover the work one key or call sets off.
    QApplication::processEvents();
}

// The plans of the reads a keystroke triggers (the texts the stores run, with the values left as
// placeholders): each should SEARCH an index, never SCAN Duiven whole.
void plans(Database& db)
{
    // The engine-specific end-of-badge expression is wrapped in parentheses so that >= and <
    // compare the whole expression.
    const QString end = QLatin1Char('(') + RingCodeEndExpression(db.engine()) + QLatin1Char(')');
    const std::pair<const char*, QString> reads[] = {
        {"first / last pigeon",
         QStringLiteral("SELECT IDDuif FROM Duiven WHERE EnkelSpeler = 0 ORDER BY LandCode, Jaar, RingCode, IDDuif "
                        "LIMIT 1")},
        {"Page Down",
         QStringLiteral("SELECT IDDuif FROM Duiven WHERE EnkelSpeler = 0 AND (LandCode, Jaar, RingCode, IDDuif) > "
                        "(:l, :j, :r, :i) ORDER BY LandCode, Jaar, RingCode, IDDuif LIMIT 1")},
        {"Page Up",
         QStringLiteral("SELECT IDDuif FROM Duiven WHERE EnkelSpeler = 0 AND (LandCode, Jaar, RingCode, IDDuif) < "
                        "(:l, :j, :r, :i) ORDER BY LandCode DESC, Jaar DESC, RingCode DESC, IDDuif DESC LIMIT 1")},
        {"move to a pigeon", QStringLiteral("SELECT IDDuif FROM Duiven WHERE IDDuif = :id AND EnkelSpeler = 0")},
        {"quick find, 1-2 digits, next page",
         QStringLiteral(
             "SELECT IDDuif, LandCode, Jaar, RingCode FROM Duiven WHERE coalesce(RingCode, '') LIKE /*case-exact*/ :e "
             "AND (LandCode, Jaar, RingCode, IDDuif) > (:l, :j, :r, :i) "
             "ORDER BY LandCode, Jaar, RingCode, IDDuif LIMIT :n")},
        {"quick find, 3+ digits", QStringLiteral("SELECT IDDuif, LandCode, Jaar, RingCode FROM Duiven WHERE ") + end +
                                      QStringLiteral(" >= :low AND ") + end +
                                      QStringLiteral(" < :high ORDER BY LandCode, Jaar, RingCode, IDDuif LIMIT :n")},
    };
    out << "Query plans\n";
    const auto explain = [&](const QString& what, const QString& sql) {
        out << "  " << what << ":";
        // PostgreSQL cannot plan a text with unbound placeholders, so it gets a filled-in copy.
        // SQLite plans the text as it stands.
        if (db.isPostgres()) {
            // The server plans a text with values in it: the placeholders get sample values.
            QString text = sql;
            // The named placeholders are replaced first. \b stops ":n" from matching the start of
            // a longer name such as ":next". The catch-all that follows turns every placeholder
            // still left into '0'. If the catch-all ran first, these samples would never be
            // applied.
            const std::pair<const char*, const char*> samples[] = {
                {":limit", "128"}, {":n", "128"}, {":e", "'%77'"}, {":low", "'477'"}, {":high", "'478'"}};
            for (const auto& [name, value] : samples)
                text.replace(QRegularExpression(QLatin1String(name) + QStringLiteral("\\b")), QLatin1String(value));
            text.replace(QRegularExpression(QStringLiteral(":[a-z][a-z0-9]*\\b")), QStringLiteral("'0'"));
            // Each line of PostgreSQL's EXPLAIN output is in column 0.
            RowStream r = StreamRows(db, QStringLiteral("EXPLAIN ") + text);
            while (r.next()) out << "  " << r.text(0).trimmed() << ";";
        } else {
            // Column 3 of SQLite's EXPLAIN QUERY PLAN rows holds the readable plan step.
            RowStream r = StreamRows(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            while (r.next()) out << "  " << r.text(3) << ";";
        }
        out << "\n";
    };
    for (const auto& [what, sql] : reads) explain(QLatin1String(what), sql);
    // The badge search's pages in each order, as the store writes them.
    const char* orders[] = {"opening", "country", "badge", "name", "sex"};
    const char* pages[] = {"first page", "last page", "page after", "page before"};
    // A default entry is passed as the anchor so that the after and before pages are written with
    // their anchor placeholders.
    const BadgeSearchEntry someone;
    // Five orders times four pages gives 20 plans. The label arrays are indexed by the enum
    // values, so their order must match BadgeOrder and BadgePage.
    for (int o = 0; o < 5; ++o)
        for (int page = 0; page < 4; ++page)
            explain(
                QStringLiteral("badge search, %1 order, %2").arg(QLatin1String(orders[o]), QLatin1String(pages[page])),
                BadgeSearchPageQuery(BadgeOrder(o), BadgePage(page), &someone));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    QString path = app.arguments().value(1);
    // The size is used only when a new demo centre is written.
    const int size = app.arguments().size() > 2 ? app.arguments().at(2).toInt() : 100;
    QElapsedTimer t;
    // A server address is checked first and is only ever opened. Nothing is created on a server.
    if (IsServerAddress(path)) {
        if (!session.db().open(path, OpenMode::MustExist)) {
            out << "cannot open " << path << ": " << session.db().lastError()
                << "\n(put a centre there first: avola demo --database ADDRESS --size N)\n";
            return 1;
        }
    } else if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (path.isEmpty()) path = dir.filePath(QStringLiteral("demo.db"));
        t.start();
        // The schema and the demo are written inside one transaction. The time printed covers
        // both.
        if (!session.db().open(path, OpenMode::CreateIfMissing) || !session.db().transaction([&] {
                return CreateSchema(session.db(), 0) && FillDemoCentre(session.db(), size, 0);
            })) {
            out << "cannot make the demo centre: " << session.db().lastError() << "\n";
            return 1;
        }
        out << size << "x demo centre written in " << t.elapsed() << " ms: " << path << "\n";
    } else if (!session.db().open(path, OpenMode::MustExist)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    // A centre written by an earlier version is brought up to the current layout (its indexes).
    if (session.db().userVersion() < CurrentSchemaVersion() && !UpgradeSchema(session.db())) {
        out << "cannot upgrade " << path << ": " << session.db().lastError() << "\n";
        return 1;
    }
    // A first read, so that every figure below is taken with the file in the page cache.
    session.db().scalar(QStringLiteral("SELECT count(*) FROM Duiven"));

    plans(session.db());
    out << "Store reads\n";
    t.start();
    // The keys are kept for later: the move-to-a-key step picks its targets from them.
    const auto browseKeys = PigeonBrowseKeys(session.db());
    const int browse = int(browseKeys.size());
    report("every browse key (a whole walk, for reference)", t.nsecsElapsed() / 1e6,
           QStringLiteral("%1 keys").arg(browse));
    t.start();
    qint32 key = PigeonBrowseSeek(session.db(), BrowseStep::First);
    report("seek the first pigeon", t.nsecsElapsed() / 1e6);
    t.start();
    PigeonBrowseSeek(session.db(), BrowseStep::Last);
    report("seek the last pigeon", t.nsecsElapsed() / 1e6);
    t.start();
    // Walks up to 1000 pigeons from the first one and stops early once the seek returns no
    // positive key.
    for (int i = 0; i < 1000 && key > 0; ++i) {
        const auto p = LoadPigeon(session.db(), key);
        key = PigeonBrowseSeek(session.db(), BrowseStep::Next, &*p);
    }
    report("load + seek the next (mean of 1000)", t.nsecsElapsed() / 1e6 / 1000);
    // Filters of one and two digits follow the LIKE paging plan. Three digits or more follow the
    // range plan.
    for (const char* filter : {"", "7", "77", "774", "7741", "77410"}) {
        t.start();
        const int n = int(QuickFindPage(session.db(), QLatin1String(filter), nullptr, 200).size());
        report(qPrintable(QStringLiteral("quick find page, filter \"%1\"").arg(QLatin1String(filter))),
               t.nsecsElapsed() / 1e6, QStringLiteral("%1 listed").arg(n));
    }
    t.start();
    const int entries = int(QuickFindEntries(session.db()).size());
    report("every quick find entry (for reference)", t.nsecsElapsed() / 1e6, QStringLiteral("%1 entries").arg(entries));
    const char* orders[] = {"opening", "country", "badge", "name", "sex"};
    for (int o = 0; o < 5; ++o) {
        const BadgeOrder order = BadgeOrder(o);
        t.start();
        // For each order, four reads are timed: the first page, the last page, the page after the
        // first page's last row, and the page before the last page's first row. An empty page
        // skips the follow-up read, which then times close to zero.
        const QVector<BadgeSearchEntry> first = BadgeSearchPage(session.db(), order, BadgePage::First, nullptr, 128);
        const double firstMs = t.nsecsElapsed() / 1e6;
        t.start();
        const QVector<BadgeSearchEntry> last = BadgeSearchPage(session.db(), order, BadgePage::Last, nullptr, 128);
        const double lastMs = t.nsecsElapsed() / 1e6;
        t.start();
        if (!first.isEmpty()) BadgeSearchPage(session.db(), order, BadgePage::After, &first.constLast(), 128);
        const double afterMs = t.nsecsElapsed() / 1e6;
        t.start();
        if (!last.isEmpty()) BadgeSearchPage(session.db(), order, BadgePage::Before, &last.constFirst(), 128);
        const double beforeMs = t.nsecsElapsed() / 1e6;
        report(qPrintable(QStringLiteral("badge search page of 128, %1 order").arg(QLatin1String(orders[o]))), firstMs,
               QStringLiteral("last %1 ms, next %2 ms, previous %3 ms")
                   .arg(lastMs, 0, 'f', 2)
                   .arg(afterMs, 0, 'f', 2)
                   .arg(beforeMs, 0, 'f', 2));
    }

    MainFrame frame(session);
    frame.resize(1280, 1000);
    frame.show();
    settle();

    out << "Pigeon screen\n";
    t.start();
    ShowPigeonScreen(session, frame);
    settle();
    // The cast assumes that ShowPigeonScreen made a PigeonScreen the current screen.
    auto* screen = qobject_cast<PigeonScreen*>(frame.currentScreen());
    report("open (first pigeon sought)", t.nsecsElapsed() / 1e6);
    t.start();
    // Counting is timed on its own because opening the screen does not count.
    const int listed = screen->count();
    report("count the register (not on the open path)", t.nsecsElapsed() / 1e6,
           QStringLiteral("%1 pigeons listed").arg(listed));
    constexpr int steps = 200;
    t.start();
    // Each key is settled before the next one, so the mean includes the repaint after every step.
    for (int i = 0; i < steps; ++i) {
        type(screen, Qt::Key_PageDown, QString());
        settle();
    }
    report("Page Down (mean of 200)", t.nsecsElapsed() / 1e6 / steps);
    t.start();
    // The same 200 steps back up, from where Page Down left off.
    for (int i = 0; i < steps; ++i) {
        type(screen, Qt::Key_PageUp, QString());
        settle();
    }
    report("Page Up (mean of 200)", t.nsecsElapsed() / 1e6 / steps);
    // The quick find's answer lands anywhere in the register: a hundred keys spread over it.
    constexpr int moves = 100;
    t.start();
    // The product is taken as qsizetype, so it cannot overflow int on large registers. With
    // 100,000 keys this picks keys 0, 1000, …, 99000.
    for (int i = 0; i < moves && browse > 0; ++i) {
        screen->moveTo(browseKeys[qsizetype(i) * browse / moves]);
        settle();
    }
    report("move to a key (quick find's answer, mean of 100)", t.nsecsElapsed() / 1e6 / moves);

    out << "Quick find\n";
    t.start();
    // The open is timed up to the listing of its first page.
    QuickFindDialog quick(session, &frame);
    quick.show();
    settle();
    report("open (first page listed)", t.nsecsElapsed() / 1e6,
           QStringLiteral("%1 listed").arg(quick.shownTexts().size()));
    // A keystroke takes a few milliseconds: typing "7741" and wiping it again twenty times gives
    // each keystroke's mean instead of one reading.
    constexpr int rounds = 20;
    const QString typed = QStringLiteral("7741");
    // One slot per digit position. Each reading is divided by rounds before it is added, so after
    // all rounds each slot holds the mean.
    QVector<double> typing(typed.size()), wiping(typed.size());
    QVector<int> typingListed(typed.size()), wipingListed(typed.size());
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < typed.size(); ++i) {
            const QString digit = typed.mid(i, 1);
            t.start();
            // Qt's digit keys are consecutive codes, so Key_0 plus the digit gives that digit's
            // key.
            type(quick.list(), Qt::Key_0 + digit.toInt(), digit);
            settle();
            typing[i] += t.nsecsElapsed() / 1e6 / rounds;
            // The count is overwritten every round, so the report shows the last round's count.
            typingListed[i] = int(quick.shownTexts().size());
        }
        // Four Backspaces bring the filter back to empty, so each round starts from the same
        // state.
        for (int i = 0; i < typed.size(); ++i) {
            t.start();
            type(quick.list(), Qt::Key_Backspace, QString());
            settle();
            wiping[i] += t.nsecsElapsed() / 1e6 / rounds;
            wipingListed[i] = int(quick.shownTexts().size());
        }
    }
    for (int i = 0; i < typed.size(); ++i)
        report(qPrintable(QStringLiteral("type \"%1\" after \"%2\" (mean of %3)")
                              .arg(typed.mid(i, 1), typed.left(i))
                              .arg(rounds)),
               typing[i], QStringLiteral("%1 listed").arg(typingListed[i]));
    // Labels run from "7741" down to "7", which is the filter in place before each Backspace.
    for (int i = 0; i < typed.size(); ++i)
        report(qPrintable(
                   QStringLiteral("Backspace after \"%1\" (mean of %2)").arg(typed.left(typed.size() - i)).arg(rounds)),
               wiping[i], QStringLiteral("%1 listed").arg(wipingListed[i]));
    quick.reject();

    out << "Badge search\n";
    t.start();
    SearchBadgeDialog search(session, &frame);
    search.resize(700, 600);
    search.show();
    settle();
    // fetchedRows tells how many rows the model has read so far, which shows how far the open had
    // to read.
    report("open (first page in the opening order)", t.nsecsElapsed() / 1e6,
           QStringLiteral("%1 rows read").arg(search.model()->fetchedRows()));
    const char* heads[] = {"CTRY", "Year (no re-sort)", "Badge", "Name", "Sex"};
    // Clicking the five heads in turn, ten times over: each re-sort's mean.
    constexpr int sortRounds = 10;
    // Sums each column's readings divided by sortRounds, giving the mean per head.
    double sorting[5] = {};
    for (int round = 0; round < sortRounds; ++round)
        for (int column = 0; column < 5; ++column) {
            t.start();
            search.sortByColumn(column);
            settle();
            sorting[column] += t.nsecsElapsed() / 1e6 / sortRounds;
        }
    for (int column = 0; column < 5; ++column)
        report(qPrintable(QStringLiteral("sort by %1 (mean of %2)").arg(QLatin1String(heads[column])).arg(sortRounds)),
               sorting[column]);
    // Sends the key to the grid with its modifiers and settles, so each timing includes the
    // repaint.
    const auto press = [&](int k, Qt::KeyboardModifiers modifiers) {
        QKeyEvent down(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(search.grid(), &down);
        QKeyEvent up(QEvent::KeyRelease, k, modifiers);
        QApplication::sendEvent(search.grid(), &up);
        settle();
    };
    t.start();
    // From the last page, the 200 Page Up steps that follow read back up the list. The rows held
    // show what the model keeps after that.
    press(Qt::Key_End, Qt::ControlModifier);
    report("Ctrl+End (last page sought)", t.nsecsElapsed() / 1e6);
    t.start();
    for (int i = 0; i < steps; ++i) press(Qt::Key_PageUp, Qt::NoModifier);
    report("Page Up up the list (mean of 200)", t.nsecsElapsed() / 1e6 / steps,
           QStringLiteral("%1 rows held").arg(search.model()->fetchedRows()));
    t.start();
    // Goes back to the first page before the Page Down run, so both runs start from an end of the
    // list.
    press(Qt::Key_Home, Qt::ControlModifier);
    report("Ctrl+Home (first page sought)", t.nsecsElapsed() / 1e6);
    t.start();
    for (int i = 0; i < steps; ++i) press(Qt::Key_PageDown, Qt::NoModifier);
    report("Page Down down the list (mean of 200)", t.nsecsElapsed() / 1e6 / steps,
           QStringLiteral("%1 rows held").arg(search.model()->fetchedRows()));
    search.reject();
    return 0;
}

/*
 * Shows and edits the entries of one race: an EntryGridModel holds the rows, an EntryGrid edits
 * them, and a header box shows the race as it was loaded. load reads the entries' version before
 * the entries themselves, and update hands that version to StoreRaceEntries, so a change made
 * elsewhere in between makes the store refuse. Every change to the rows follows the same order:
 * m_grid->settle() first, then the model change, markChanged, and recompute, which rereads the
 * participant count and has the model recompute its figures. Update, Cancel and a successful store
 * all end in finish, which writes the dialog result to the session and closes the screen.
 */
#include "races/screens/frmEditDeelnemers.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "app/screens/StaleRecordMessage.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/HousingDialogs.h"
#include "pigeons/screens/PigeonPickers.h"
#include "races/core/ResultsImport.h"
#include "races/screens/EntryGrid.h"
#include "races/screens/EntryGridModel.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace avola {

namespace {

// The most bad lines one message lists; the rest are counted.
constexpr int kListedProblems = 15;

// Lists the texts of the first kListedProblems problems and adds a count line for the rest. For
// example, 20 problems give 15 lines plus "... and 5 more.", and no problems give an empty string.
QString problemList(const QVector<LineProblem>& problems)
{
    QStringList lines;
    for (int i = 0; i < problems.size() && i < kListedProblems; ++i) lines << problems[i].text();
    if (problems.size() > kListedProblems)
        lines << Text(4452, "... and %1 more.").arg(problems.size() - kListedProblems);
    return lines.join(QLatin1Char('\n'));
}

// Maps a stored problem's field to the grid column that takes the cursor: Arrival goes to the
// arrival column, and every other field goes to the ranking column.
int columnOf(EntryField field)
{
    return field == EntryField::Arrival ? ColArrival : ColRanking;
}

}  // namespace

// When the race is not found, m_found stays false and m_race keeps its default values. The screen
// is still built, but updateButtons leaves Housing, Pigeon and Import disabled and load shows no
// rows.
frmEditDeelnemers::frmEditDeelnemers(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmEditDeelnemers"));
    const auto race = LoadResultRace(session.db(), session.race().RaceID);
    m_found = race.has_value();
    if (race) m_race = *race;

    const bool autoSpeed = session.config().AutoSpeed != 0;
    m_model = new EntryGridModel(m_race.IDWedstrijd, session.decimalSeparator(),
                                 PedigreeYesLetter(session.settings().Taal), autoSpeed, this);
    m_grid = new EntryGrid(m_model, this);
    // The grid's participants callback reads the count from the database on every call rather than
    // using the count loaded with the race.
    m_grid->participants = [this] { return RaceParticipants(this->session().db(), m_race.IDWedstrijd); };
    m_grid->recompute = [this] { recompute(); };
    connect(m_grid, &EntryGrid::edited, this, &frmEditDeelnemers::markChanged);
    connect(m_grid, &EntryGrid::columnEntered, this, &frmEditDeelnemers::showHint);
    // Column widths from the headings and the widest value a column holds, not from the rows.
    const QFontMetrics fm(m_grid->font());
    // One sample per column, in column order. The width is the larger of the sample's and the
    // heading's advance plus 18, so an empty sample leaves the heading alone to set the width.
    const char* widest[] = {"999999",   "WW",    "WWWWWWWWWWWW", "Female", "99999", "9999,9999", "00:00:00", "2500",
                            "9.999,99", "99999", "99999",        "",       "",      "W",         ""};
    for (int c = 0; c < EntryColumnCount; ++c)
        m_grid->setColumnWidth(c, std::max(fm.horizontalAdvance(QLatin1String(widest[c])),
                                           fm.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString())) +
                                      18);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    setFocusProxy(m_grid);

    m_hint = MakeLabel(QString(), "lblHint", this);
    m_housing = MakeButton(Text(4419, "Housing [F2]"), "cmdHousing", this);
    m_pigeon = MakeButton(Text(4420, "Pigeon [F3]"), "cmdPigeon", this);
    m_remove = MakeButton(Text(4421, "Remove [F4]"), "cmdRemove", this);
    m_import = MakeButton(Text(4422, "Import [F6]"), "cmdImport", this);
    m_update = MakeButton(Text(4230, "Update [F10]"), "cmdUpdate", this);
    m_cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    connect(m_housing, &QPushButton::clicked, this, &frmEditDeelnemers::addHousing);
    connect(m_pigeon, &QPushButton::clicked, this, &frmEditDeelnemers::addPigeon);
    connect(m_remove, &QPushButton::clicked, this, &frmEditDeelnemers::removePigeon);
    connect(m_import, &QPushButton::clicked, this, &frmEditDeelnemers::chooseImport);
    connect(m_update, &QPushButton::clicked, this, &frmEditDeelnemers::update);
    connect(m_cancel, &QPushButton::clicked, this, &frmEditDeelnemers::cancel);
    // The buttons are reached by their keys; Tab stays in the grid.
    for (QPushButton* b : {m_housing, m_pigeon, m_remove, m_import, m_update, m_cancel}) b->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_housing, m_pigeon, m_remove, m_import}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_update);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_hint);
    layout->addLayout(buttons);

    // Each key clicks its button, which is how the unfocusable buttons are reached.
    setKeyTable({{Qt::Key_F2, m_housing},
                 {Qt::Key_F3, m_pigeon},
                 {Qt::Key_F4, m_remove},
                 {Qt::Key_F6, m_import},
                 {Qt::Key_F10, m_update},
                 {Qt::Key_Escape, m_cancel}});
    // Runs last because load needs the model, the grid, the hint label and the buttons to exist.
    load();
}

// Lays out six caption/value pairs in two column pairs of three rows: row is i % 3 and the caption
// column is (i / 3) * 2. For example, i = 4 gives row 1 with the caption in column 2 and the value
// in column 3. The value labels carry the object names that header() looks up. The values are set
// once here and are not refreshed afterwards.
QWidget* frmEditDeelnemers::buildHeader()
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("fraRace"));
    m_header = box;
    auto* grid = new QGridLayout(box);
    const struct {
        QString caption;
        const char* value;
        QString text;
    } fields[] = {
        {Text(4413, "Race : "), "lblLosplaats", m_race.Losplaats},
        {Text(4414, "Date : "), "lblDatum", DisplayDate(m_race.Datum)},
        {Text(4415, "Category : "), "lblKategorie", m_race.Kategorie},
        {Text(4416, "Region : "), "lblRegio", m_race.Regio},
        {Text(4417, "Participants : "), "lblDeelnemers", QString::number(m_race.Deelnemers)},
        {Text(4418, "Release : "), "lblLosTijd", m_race.LosTijd},
    };
    for (int i = 0; i < 6; ++i) {
        const int row = i % 3, column = (i / 3) * 2;
        grid->addWidget(MakeLabel(fields[i].caption, "lblCaption", box), row, column);
        QLabel* value = MakeValue(fields[i].value, box);
        value->setText(fields[i].text);
        grid->addWidget(value, row, column + 1);
    }
    // Only the value columns stretch, the first twice as much as the second.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

QString frmEditDeelnemers::headerTitle() const
{
    return Text(4400, "RACE PARTICIPANTS");
}

void frmEditDeelnemers::activated()
{
    m_grid->setFocus();
}

QString frmEditDeelnemers::hint() const
{
    return m_hint->text();
}

// Finds the value label among the header box's children by object name; an unknown name gives an
// empty string.
QString frmEditDeelnemers::header(const char* field) const
{
    const auto* label = m_header->findChild<QLabel*>(QLatin1String(field));
    return label ? label->text() : QString();
}

void frmEditDeelnemers::load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The versions before the entries: a change in between makes the save refuse, never miss it.
    m_seen = m_found ? ReadEntriesVersion(session().db(), m_race.IDWedstrijd) : EntriesVersion();
    // A race that was not found loads an empty list, and its version is left default.
    m_model->setEntries(m_found ? LoadRaceEntries(session().db(), m_race.IDWedstrijd) : QVector<RaceEntry>());
    recompute();
    QApplication::restoreOverrideCursor();
    // Cleared after recompute, so loading or reloading never counts as a change that Cancel would
    // ask about.
    m_changed = false;
    // The cursor starts on the first row's ranking column, with the matching hint.
    m_grid->goTo(0, ColRanking);
    showHint(ColRanking);
    updateButtons();
}

// Works on a copy of the race, so m_race and the header keep the count as loaded while only the
// model's figures see the fresh count.
void frmEditDeelnemers::recompute()
{
    // The participants are read again every time: the register may have changed them.
    ResultRace race = m_race;
    race.Deelnemers = RaceParticipants(session().db(), m_race.IDWedstrijd);
    m_model->recompute(FiguresOf(race, ResultSettingsOf(session().config())));
}

// Remove depends only on there being rows; the other three depend only on the race having been
// found.
void frmEditDeelnemers::updateButtons()
{
    m_housing->setEnabled(m_found);
    m_pigeon->setEnabled(m_found);
    m_import->setEnabled(m_found);
    m_remove->setEnabled(m_model->rowCount() > 0);
}

// Columns with no hint of their own clear the hint line.
void frmEditDeelnemers::showHint(int column)
{
    switch (column) {
        case ColRanking:
            m_hint->setText(Text(131, "Enter the ranking of the pigeon ..."));
            break;
        case ColArrival:
            m_hint->setText(
                Text(132, "Enter the arrival time of the pigeon in the format [HH:MM:SS] without colons ..."));
            break;
        case ColMarks:
            m_hint->setText(Text(133, "Enter the marking place of the pigeon ..."));
            break;
        case ColGain:
            m_hint->setText(Text(134, "Enter the amount of money the pigeon collected ..."));
            break;
        case ColPedigree:
            m_hint->setText(Text(135, "Press the spacebar to change the selection ..."));
            break;
        default:
            m_hint->clear();
    }
}

void frmEditDeelnemers::markChanged()
{
    m_changed = true;
}

// A pigeon already in the list is refused with false and no message. A pigeon the database no
// longer yields is refused with a message. Otherwise the row is appended, the figures are
// recomputed, and the cursor moves to the new last row.
bool frmEditDeelnemers::addPigeonByKey(qint32 idDuif)
{
    if (m_model->hasPigeon(idDuif)) return false;
    const auto entry = EntryForPigeon(session().db(), idDuif);
    if (!entry) {
        ShowMessage(Text(2034, "The pigeon is no longer available in the database !"), MsgExclamation,
                    ManagementTitle());
        return false;
    }
    m_grid->settle();
    m_model->addEntry(*entry);
    markChanged();
    recompute();
    updateButtons();
    m_grid->goTo(m_model->rowCount() - 1, ColRanking);
    return true;
}

void frmEditDeelnemers::addHousing()
{
    // Options is reset before the chooser opens. The chosen housing's key comes back in the
    // exchange Value.
    session().exchange().Options = 0;
    if (ChooseHousing(session(), this)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_grid->settle();
        int added = 0;
        // Only rows that addEntry accepts are counted, so a basket whose pigeons are all in the
        // list already marks nothing as changed and skips the recompute.
        for (const RaceEntry& e : HousingBasket(session().db(), session().exchange().Value.toInt()))
            if (m_model->addEntry(e)) ++added;
        if (added > 0) {
            markChanged();
            recompute();
        }
        QApplication::restoreOverrideCursor();
        updateButtons();
        // The cursor moves to the first row only when no cell is current, for example after adding
        // to an empty list.
        if (!m_grid->currentIndex().isValid()) m_grid->goTo(0, ColRanking);
    }
    m_grid->setFocus();
}

void frmEditDeelnemers::addPigeon()
{
    // QuickFind leaves the found pigeon's key in the exchange Value.
    if (QuickFind(session(), this)) addPigeonByKey(session().exchange().Value.toInt());
    m_grid->setFocus();
}

void frmEditDeelnemers::removePigeon()
{
    const int row = m_grid->currentIndex().row();
    // Does nothing without a current row or when the list is empty.
    if (row < 0 || m_model->rowCount() == 0) return;
    if (ShowMessage(Text(1151, "Remove selected pigeon from the race participants ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) == AnswerYes) {
        m_grid->settle();
        m_model->removeEntry(row);
        markChanged();
        // The places and points of the others follow at once.
        recompute();
        // The cursor stays on the same row index, which after the removal holds the next pigeon.
        m_grid->goTo(row, ColRanking);
        updateButtons();
    }
    m_grid->setFocus();
}

void frmEditDeelnemers::chooseImport()
{
    // An empty path means the user cancelled, and nothing is imported.
    const QString path = QFileDialog::getOpenFileName(this, Text(4448, "Race results file"), QString(),
                                                      Text(4449, "Result files (*.csv *.txt);;All files (*)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty()) importFile(path);
    m_grid->setFocus();
}

bool frmEditDeelnemers::importFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(
            TwoPartMessage(Text(4450, "The file cannot be read:") + QLatin1Char(' ') + path, file.errorString()),
            MsgExclamation, ManagementTitle());
        return false;
    }
    // The whole file is read into memory before anything is parsed.
    const QByteArray content = file.readAll();
    m_grid->settle();
    // The range 0..1 is only a starting value; the callback sets the maximum to the real total on
    // each call. The dialog appears only after 400 ms, so short imports show nothing.
    QProgressDialog progress(Text(4451, "Reading the race results ..."), Text(4231, "Cancel [ESC]"), 0, 1, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    // The callback's return value tells the import whether to go on: it returns false once Cancel
    // has been pressed. The current rows of the model are passed along with the file.
    const ImportOutcome out = ImportRaceResults(session().db(), m_race.IDWedstrijd, content, m_model->entries(),
                                                ResultSettingsOf(session().config()), [&](int done, int total) {
                                                    progress.setMaximum(total);
                                                    progress.setValue(done);
                                                    return !progress.wasCanceled();
                                                });
    progress.reset();
    // The outcomes are checked in this order: cancelled, refused lines, failed store. Each of them
    // leaves the screen's rows untouched and returns false.
    if (out.cancelled) {
        ShowMessage(Text(4453, "The results import was cancelled; nothing was written."), MsgExclamation,
                    ManagementTitle());
        return false;
    }
    if (!out.problems.isEmpty()) {
        ShowMessage(TwoPartMessage(Text(4454, "The file was refused and nothing was written. Bad lines:"),
                                   problemList(out.problems)),
                    MsgExclamation, ManagementTitle());
        return false;
    }
    if (!out.stored) {
        ShowMessage(TwoPartMessage(Text(4424, "The entries could not be stored; the race's entries are as they were."),
                                   out.error),
                    MsgExclamation, ManagementTitle());
        return false;
    }
    // After a successful store, the rows, the version and the changed flag are read again from the
    // database, so the screen shows what was written.
    load();
    ShowMessage(Text(4455, "%1 results read: %2 entries written, of which %3 pigeons newly basketed.")
                    .arg(out.listed)
                    .arg(out.written)
                    .arg(out.basketed),
                MsgInformation, ManagementTitle());
    return true;
}

void frmEditDeelnemers::update()
{
    m_grid->settle();
    // The row falls back to 0 when no cell is current, because currentIndex().row() is then
    // negative.
    const int row = qMax(0, m_grid->currentIndex().row());
    m_grid->goTo(row, ColRanking);
    // The copy sent to the store is the same list the problem rows index into when the pigeon's
    // badge is looked up below.
    QVector<RaceEntry> entries = m_model->entries();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StoreOutcome out =
        StoreRaceEntries(session().db(), m_race.IDWedstrijd, entries, ResultSettingsOf(session().config()), &m_seen);
    QApplication::restoreOverrideCursor();
    if (out.stale != StaleRow::No) {
        // Stored or changed on another workstation meanwhile: nothing was stored.
        if (AskAboutStaleRecord(out.stale, true) == StaleChoice::Reload) load();
        m_grid->setFocus();
        return;
    }
    if (!out.problems.isEmpty()) {
        // The first faulty cell takes the cursor; every edit stays on the screen.
        const EntryProblem& p = out.problems.first();
        m_grid->goTo(p.row, columnOf(p.field));
        ShowMessage(
            TwoPartMessage(p.text(), Text(4425, "Pigeon %1 on row %2.").arg(entries[p.row].badge()).arg(p.row + 1)),
            MsgExclamation, ManagementTitle());
        m_grid->setFocus();
        return;
    }
    if (!out.stored) {
        ShowMessage(TwoPartMessage(Text(4424, "The entries could not be stored; the race's entries are as they were."),
                                   out.error),
                    MsgExclamation, ManagementTitle());
        m_grid->setFocus();
        return;
    }
    finish(DialogConfirmed);
}

void frmEditDeelnemers::cancel()
{
    // The question is asked only when something has changed; any answer but Yes keeps the screen
    // open.
    if (m_changed && ShowMessage(Text(4423, "Discard the changes made to the entries of this race ?"),
                                 MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) {
        m_grid->setFocus();
        return;
    }
    finish(DialogCancelled);
}

void frmEditDeelnemers::finish(qint16 result)
{
    session().dialogResult() = result;
    closeScreen();
}

void ShowRaceParticipants(Session& session, MainFrame& frame)
{
    // The race is checked before the screen is built, so a race that has been deleted gives a
    // message instead of an empty entries screen.
    if (!LoadResultRace(session.db(), session.race().RaceID)) {
        ShowMessage(Text(4430, "The race is no longer in the register."), MsgExclamation, ManagementTitle());
        return;
    }
    frame.pushScreen(new frmEditDeelnemers(session, frame));
}

}  // namespace avola

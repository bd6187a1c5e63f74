/*
 * Runs the race register screen. The constructor builds the race list, the participants list, the
 * information panel and the buttons; activated reads the list each time the screen comes on top.
 * reload fills the race grid from RaceRegister and picks a row. showCurrent then fills the panel
 * and, through showEntries, the participants grid for that race, and updateButtons enables the
 * actions to match. The actions put the race into the session's RaceContext or exchange values
 * before calling an editor or hook, then re-read with the key of the race that should stay
 * current. m_filter, m_showAll and m_refresh carry state from one call to the next.
 */
#include "races/screens/frmRace.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "clients/screens/frmKiesKlant.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "races/core/Coordinates.h"
#include "races/core/LocationDistance.h"
#include "races/screens/RaceDialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

// Shared by the Train column and the Status value.
QString yesNo(bool b)
{
    return b ? Text(4264, "Yes") : Text(4265, "No");
}

// Any value other than OnlyCompetition and OnlyTraining reads as All Races, AllRaces included.
QString raceTypeText(int type)
{
    switch (type) {
        case OnlyCompetition:
            return Text(1156, "Only Competition");
        case OnlyTraining:
            return Text(1157, "Only Training");
        default:
            return Text(1155, "All Races");
    }
}

}  // namespace

frmRace::frmRace(Session& session, MainFrame& frame, RaceRegisterHooks hooks)
    : Screen(session, frame), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmRace"));
    // Each visit starts without a filter.
    FilterState& f = session.filters();
    f.RaceLocation = {};
    f.RaceCategory = {};
    f.RaceRegion = {};
    // filterRaces copies the IDs of these four session values into m_filter after a confirmed
    // dialog, so each visit starts the dialog from the cleared values.
    f.RaceType = {AllRaces, QString()};

    m_model = new GridModel({QStringLiteral("Date"), QStringLiteral("Race"), QStringLiteral("CAT"), QStringLiteral("R"),
                             QStringLiteral("Depart"), QStringLiteral("Train")},
                            this);
    TranslateGridColumns(m_model, {1073, 1074, 1075, 1076, 1077, 1078});
    m_grid = MakeGrid(m_model, "grdWedstrijd", this);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column widths from the rows in view, not from every row of a long list.
    m_grid->horizontalHeader()->setResizeContentsPrecision(0);
    // Column 1, the release site, takes whatever width the content-sized columns leave.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Row changes that reload makes while m_reading is set are ignored here; reload calls
    // showCurrent itself once the row is chosen.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_reading) showCurrent();
    });
    // The list has the focus whenever the screen comes on top.
    setFocusProxy(m_grid);
    m_filterText = MakeLabel(QString(), "lblFilter", this);

    m_entryModel = new GridModel({QStringLiteral(" Badge"), QStringLiteral("Ranking "), QStringLiteral("Arrival"),
                                  QStringLiteral("Coefficient"), QStringLiteral("Marked")},
                                 this);
    TranslateGridColumns(m_entryModel, {1079, 1080, 1081, 1082, 1083});
    // Columns 1, 3 and 4 are ranking, coefficient and marked count, all numbers.
    m_entryModel->setRightAligned({1, 3, 4});
    m_entryGrid = MakeGrid(m_entryModel, "grdDeelnemers", this);
    m_entryGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column widths from the rows in view, not from every row of a long list.
    m_entryGrid->horizontalHeader()->setResizeContentsPrecision(0);
    // The whole row shows while the grid has the focus, no marker otherwise.
    QPalette p = m_entryGrid->palette();
    // The inactive highlight takes the normal base and text colours, so without the focus the
    // selected entry looks like any other row.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    m_entryGrid->setPalette(p);
    // Sends the grid's key presses through eventFilter, which handles the + and - keys.
    m_entryGrid->installEventFilter(this);

    m_new = MakeButton(Text(4248, "New/Copy Race [F2]"), "cmdNew", this);
    m_edit = MakeButton(Text(4249, "Edit Race [F3]"), "cmdEdit", this);
    m_remove = MakeButton(Text(4250, "Remove Race [F4]"), "cmdRemove", this);
    m_participants = MakeButton(Text(4251, "Participants [F5]"), "cmdDeelnemers", this);
    m_filterButton = MakeButton(Text(4252, "Filter [F7]"), "cmdFilter", this);
    m_close = MakeButton(Text(4215, "Close [F12]"), "cmdClose", this);
    // m_print must exist before buildInformation runs, because that panel places it; it is kept
    // out of the button row below.
    m_print = MakeButton(Text(4253, "Result List [F8]"), "cmdPrint", this);
    connect(m_new, &QPushButton::clicked, this, &frmRace::newOrCopy);
    connect(m_edit, &QPushButton::clicked, this, &frmRace::editRace);
    connect(m_remove, &QPushButton::clicked, this, &frmRace::removeRace);
    connect(m_participants, &QPushButton::clicked, this, &frmRace::participants);
    connect(m_filterButton, &QPushButton::clicked, this, &frmRace::filterRaces);
    connect(m_close, &QPushButton::clicked, this, &Screen::closeScreen);
    connect(m_print, &QPushButton::clicked, this, &frmRace::printResultList);

    auto* left = new QVBoxLayout;
    left->addWidget(m_grid, 1);
    left->addWidget(m_filterText);
    auto* entriesBox = new QGroupBox(Text(4255, " PARTICIPANTS"), this);
    entriesBox->setObjectName(QStringLiteral("fraDeelnemers"));
    auto* entries = new QVBoxLayout(entriesBox);
    entries->addWidget(m_entryGrid);
    auto* right = new QVBoxLayout;
    right->addWidget(buildInformation());
    right->addWidget(entriesBox, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 5);
    body->addLayout(right, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_remove, m_participants, m_filterButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // F8 reaches m_print even though the button sits in the information panel rather than the
    // button row.
    setKeyTable({{Qt::Key_F2, m_new},
                 {Qt::Key_F3, m_edit},
                 {Qt::Key_F4, m_remove},
                 {Qt::Key_F5, m_participants},
                 {Qt::Key_F7, m_filterButton},
                 {Qt::Key_F8, m_print},
                 {Qt::Key_F12, m_close}});
    // The list is read when the screen comes on top (activated).
}

// Each value label gets an object name so that showCurrent and information can find it again with
// findChild. Captions go in column 0 and values in column 1, which takes the spare width.
QWidget* frmRace::buildInformation()
{
    auto* box = new QGroupBox(Text(4254, " INFORMATION"), this);
    box->setObjectName(QStringLiteral("fraInformatie"));
    m_information = box;
    auto* grid = new QGridLayout(box);
    const struct {
        QString caption;
        const char* captionName;
        const char* value;
    } fields[] = {
        {Text(4256, "Participants : "), "lblDeelnemersCaption", "lblDeelnemers"},
        {Text(4257, "Distance : "), "lblDistanceCaption", "lblDistance"},
        {Text(4258, "X-Coordinate : "), "lblXCaption", "lblX"},
        {Text(4259, "Y-Coordinate : "), "lblYCaption", "lblY"},
        {Text(4220, "Country :"), "lblLandCaption", "lblLand"},
        {Text(4261, " Status : "), "lblStatusCaption", "lblStatus"},
        {Text(4262, " Formula : "), "lblFormuleCaption", "lblFormule"},
        {Text(4263, "Local : "), "lblLocalCaption", "lblLocal"},
    };
    int row = 0;
    for (const auto& f : fields) {
        grid->addWidget(MakeLabel(f.caption, f.captionName, box), row, 0);
        grid->addWidget(MakeValue(f.value, box), row++, 1);
    }
    // The result list button sits at the top right of the panel, in column 2 beside the first
    // rows.
    grid->addWidget(m_print, 0, 2, Qt::AlignTop | Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    return box;
}

QString frmRace::headerTitle() const
{
    return Text(1258, "RACES");
}

void frmRace::activated()
{
    // Keeps the race that was current before the screen was covered. After the entries screen was
    // opened, the race in RaceContext is used instead, and the flag is cleared so later visits
    // return to the current row.
    const auto c = current();
    qint32 key = c ? c->IDWedstrijd : 0;
    if (m_refresh) {
        m_refresh = false;
        key = session().race().RaceID;
    }
    reload(key);
    m_grid->setFocus();
}

std::optional<RaceListRow> frmRace::current() const
{
    // A row outside m_rows, as on an empty list, gives nothing.
    const int row = CurrentRow(m_grid);
    if (row < 0 || row >= m_rows.size()) return std::nullopt;
    return m_rows[row];
}

QString frmRace::information(const char* field) const
{
    // An unknown field name gives an empty string.
    const auto* label = m_information->findChild<QLabel*>(QLatin1String(field));
    return label ? label->text() : QString();
}

void frmRace::reload(qint32 key)
{
    // m_showAll replaces the filter with a default RaceFilter, so every race is read.
    m_rows = RaceRegister(session().db(), m_showAll ? RaceFilter{} : m_filter);
    // The model's lambda captures its own copies of the rows and the yes/no texts, so the cells do
    // not follow later changes to m_rows.
    const QVector<RaceListRow> rows = m_rows;
    const QString yes = yesNo(true), no = yesNo(false);
    m_model->reset(int(rows.size()), [rows, yes, no](int r, int c) {
        const RaceListRow& w = rows[r];
        switch (c) {
            case 0:
                return DisplayDate(w.Datum);
            case 1:
                return w.Losplaats;
            case 2:
                return w.Lettercode;
            case 3:
                return w.RegioKort;
            case 4:
                return w.LosTijd.toString();
            default:
                // Column 5, and any column past it, shows the training flag.
                return w.Training ? yes : no;
        }
    });
    // Key 0 or an empty list gives row 0. Otherwise the last row is used unless a row carries the
    // key, and the last matching row wins. With keys 5, 9 and 12, key 9 selects row 1, while key 7
    // selects row 2.
    int row = 0;
    if (key > 0 && !m_rows.isEmpty()) {
        row = int(m_rows.size()) - 1;
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].IDWedstrijd == key) row = i;
    }
    // The row is shown once, after it is chosen, not again for the selection's signal.
    m_reading = true;
    SelectRow(m_grid, row);
    m_reading = false;
    // Called directly so the panel is refreshed even when the re-read leaves the same row
    // selected.
    showCurrent();
    showFilter();
}

void frmRace::showCurrent()
{
    const auto w = current();
    const auto set = [this](const char* field, const QString& text) {
        if (auto* label = m_information->findChild<QLabel*>(QLatin1String(field))) label->setText(text);
    };
    // With no current race, every value is blanked, the participants list is emptied and the race
    // buttons are disabled.
    if (!w) {
        for (const char* field :
             {"lblDeelnemers", "lblDistance", "lblX", "lblY", "lblLand", "lblStatus", "lblFormule", "lblLocal"})
            set(field, QString());
        showEntries(0);
        updateButtons();
        return;
    }
    const ConfigRecord& config = session().config();
    const QChar separator = session().decimalSeparator();
    // The distance needs both coordinates; if either is missing it counts as 0 metres. SpeedUnit 1
    // shows miles, and any other value shows grouped metres.
    const qint32 metres = w->X && w->Y ? DistanceFromLoft(config, *w->X, *w->Y) : 0;
    set("lblDeelnemers", QString::number(w->Deelnemers));
    set("lblDistance",
        config.SpeedUnit == 1
            ? MilesText(metres, MetresPerMile(config), separator) + QLatin1Char(' ') + Text(1150, "miles")
            : GroupedMetresText(metres, separator) + QLatin1Char(' ') + Text(1149, "meters"));
    set("lblX", w->X ? CoordinateText(*w->X, separator) : QString());
    set("lblY", w->Y ? CoordinateText(*w->Y, separator) : QString());
    set("lblLand", w->Land);
    set("lblStatus", yesNo(w->OpenWedstrijd));
    set("lblFormule", w->Formule);
    set("lblLocal", QString::number(RaceEntryCount(session().db(), w->IDWedstrijd)));
    showEntries(w->IDWedstrijd);
    updateButtons();
}

void frmRace::showEntries(qint32 idWedstrijd)
{
    // An id of 0 or less reads nothing and leaves the list empty.
    m_entries = idWedstrijd > 0 ? RaceEntries(session().db(), idWedstrijd) : QVector<RaceEntryRow>();
    const QVector<RaceEntryRow> rows = m_entries;
    const QChar separator = session().decimalSeparator();
    m_entryModel->reset(int(rows.size()), [rows, separator](int r, int c) {
        const RaceEntryRow& e = rows[r];
        switch (c) {
            case 0:
                return e.Ringcompleet;
            case 1:
                return QString::number(e.Plaats);
            case 2:
                return e.Aankomst;
            case 3:
                // Four decimals with the session's separator: 1.25 becomes "1.2500", or "1,2500"
                // with a comma.
                return QString::number(e.Coefficient, 'f', 4).replace(QLatin1Char('.'), separator);
            default:
                return QString::number(e.Getekend);
        }
    });
    // The first entry is selected after each refill.
    SelectRow(m_entryGrid, 0);
}

void frmRace::updateButtons()
{
    // Edit and remove need a current race. Participants and print also need their hook, so they
    // stay disabled while the hook is empty.
    const bool race = current().has_value();
    m_edit->setEnabled(race);
    m_remove->setEnabled(race);
    m_participants->setEnabled(race && bool(m_hooks.openParticipants));
    m_print->setEnabled(race && bool(m_hooks.printResultList));
}

void frmRace::showFilter()
{
    // -1 marks a criterion that is not used. When none is used, or m_showAll bypasses the filter,
    // the label reads All Races.
    if (m_showAll || (m_filter.location == -1 && m_filter.category == -1 && m_filter.region == -1 &&
                      m_filter.raceType == AllRaces)) {
        m_filterText->setText(Text(4267, "Filter : ") + raceTypeText(AllRaces));
        return;
    }
    // m_filter decides which criteria appear, while their captions come from the session texts.
    // For example, a location and OnlyTraining give "Filter : <location> - Only Training".
    const FilterState& f = session().filters();
    QStringList parts;
    if (m_filter.location != -1) parts << f.RaceLocation.Text;
    if (m_filter.category != -1) parts << f.RaceCategory.Text;
    if (m_filter.region != -1) parts << f.RaceRegion.Text;
    if (m_filter.raceType != AllRaces) parts << raceTypeText(m_filter.raceType);
    m_filterText->setText(Text(4267, "Filter : ") + parts.join(QStringLiteral(" - ")));
}

void frmRace::newOrCopy()
{
    const auto source = current();
    // The copy caption exists only when a race is current; otherwise it is empty.
    const QString copyCaption = source ? Text(1147, "Copy Race [") + DisplayDate(source->Datum) +
                                             QStringLiteral("   ") + source->Losplaats + QStringLiteral("]  [F2]")
                                       : QString();
    const int choice = ChooseNewOrCopy(session(), this, copyCaption);
    // A negative choice means cancel, and RaceContext is left untouched.
    if (choice < 0) {
        m_grid->setFocus();
        return;
    }
    RaceContext& race = session().race();
    race.IsNew = true;
    // Choice 1 means copy, and it counts only when there is a source race. For a copy, RaceID
    // names the source; for a new race, RaceID is left as it was.
    race.IsCopy = choice == 1 && source.has_value();
    if (race.IsCopy) race.RaceID = source->IDWedstrijd;
    // The editor stores a copy together with its source's entries.
    if (!EditRace(session(), this)) {
        m_grid->setFocus();
        return;
    }
    // The new race shows even when the filter would hide it.
    m_showAll = true;
    // Selects whatever RaceContext.RaceID holds once the editor returns; if that key is not
    // listed, the last row is selected.
    reload(race.RaceID);
    // With the entries hook set, that screen opens at once, and m_refresh makes activated re-read
    // with RaceContext.RaceID on return.
    if (m_hooks.openParticipants) {
        m_refresh = true;
        m_hooks.openParticipants(session(), frame());
    }
    m_grid->setFocus();
}

void frmRace::editRace()
{
    const auto w = current();
    if (!w) return;
    // Both the exchange key and RaceContext name the race before the editor opens.
    session().exchange().Key = w->IDWedstrijd;
    RaceContext& race = session().race();
    race.RaceID = w->IDWedstrijd;
    race.IsNew = false;
    race.IsCopy = false;
    if (EditRace(session(), this)) {
        // After an edit the filter applies again. If the edited race no longer passes it, reload
        // makes the last row current.
        m_showAll = false;
        reload(w->IDWedstrijd);
    }
    m_grid->setFocus();
}

void frmRace::removeRace()
{
    const auto w = current();
    if (!w) return;
    // The count decides whether the question also warns about the entries removed with the race.
    const int entries = RaceEntryCount(session().db(), w->IDWedstrijd);
    QString question = Text(1148, "Remove the selected race permanently from the database ?");
    if (entries > 0)
        question = TwoPartMessage(
            question,
            Text(4266, "The %1 entries of the centre's pigeons in this race are removed with it.").arg(entries));
    if (ShowMessage(question, MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) {
        m_grid->setFocus();
        return;
    }
    // A result of 0 means nothing was removed, a negative result adds the database's last error
    // text, and a positive result shows no message.
    const int removed = RemoveRace(session().db(), w->IDWedstrijd);
    if (removed == 0)
        ShowMessage(Text(2028, "The selected race can't be or is already removed from the database !"), MsgExclamation,
                    ManagementTitle());
    else if (removed < 0)
        ShowMessage(TwoPartMessage(Text(2028, "The selected race can't be or is already removed from the database !"),
                                   session().db().lastError()),
                    MsgExclamation, ManagementTitle());
    m_showAll = false;
    // After a successful removal the key is no longer listed, so the last row becomes current;
    // after a failure the same race stays current.
    reload(w->IDWedstrijd);
    m_grid->setFocus();
}

void frmRace::participants()
{
    const auto w = current();
    if (!w || !m_hooks.openParticipants) return;
    // Set before the hook opens the entries screen, so activated re-reads with RaceContext.RaceID
    // when this screen comes back on top.
    m_refresh = true;
    session().race().RaceID = w->IDWedstrijd;
    m_hooks.openParticipants(session(), frame());
}

void frmRace::filterRaces()
{
    if (FilterRaces(session(), this)) {
        const FilterState& f = session().filters();
        // Only the four IDs are copied; their Text parts stay in the session, where showFilter
        // reads them.
        m_filter = {f.RaceLocation.ID, f.RaceCategory.ID, f.RaceRegion.ID, f.RaceType.ID};
        m_showAll = false;
        // Key 0 makes the first row current.
        reload(0);
    }
    m_grid->setFocus();
}

void frmRace::printResultList()
{
    const auto w = current();
    if (!w || !m_hooks.printResultList) return;
    // The client is chosen in a modal picker. The confirmation and the client id are then read
    // from the session's dialog result and exchange Value.
    frmKiesKlant picker(session(), this);
    picker.exec();
    if (session().dialogResult() == DialogConfirmed) {
        // The wait cursor stays up for the whole print hook call.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_hooks.printResultList(session(), w->IDWedstrijd, session().exchange().Value.toInt());
        QApplication::restoreOverrideCursor();
    }
    m_grid->setFocus();
}

bool frmRace::eventFilter(QObject* watched, QEvent* event)
{
    // "-" moves the entries one row down, "+" one row up, staying at the ends.
    if (watched == m_entryGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // "-" gives a step of 1 and "+" a step of -1; any other key gives 0 and goes on to
        // Screen::eventFilter.
        const int step = key->text() == QLatin1String("-") ? 1 : key->text() == QLatin1String("+") ? -1 : 0;
        if (step != 0) {
            const int rows = m_entryModel->rowCount();
            // qBound holds the row at the ends: with 10 rows, "-" at row 9 stays at 9. The key is
            // consumed even when the list has no rows.
            if (rows > 0) SelectRow(m_entryGrid, qBound(0, CurrentRow(m_entryGrid) + step, rows - 1));
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void ShowRaceRegister(Session& session, MainFrame& frame, RaceRegisterHooks hooks)
{
    // The pushed screen reads its list only when activated is called.
    frame.pushScreen(new frmRace(session, frame, std::move(hooks)));
}

}  // namespace avola

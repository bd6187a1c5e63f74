/*
 * Runs the breeding screen: the boxes on the right, the chosen box in a BoxPanel, its youngsters
 * below it, and two button panels. While browsing, choosing a box loads it and its youngsters. The
 * buttons open dialogs that exchange their input and results through the session's Exchange, then
 * reload. New Box and Modify Box choose a couple first; editWith then makes the panel editable and
 * swaps the menu for Update and Cancel. update saves with SaveBox and cancel reloads. m_box,
 * m_young and m_editing are the state that updateButtons reads.
 */
#include "breeding/screens/frmKweek.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "breeding/screens/BoxPanel.h"
#include "breeding/screens/BreedingDialogs.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/HousingDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

// Set as the frame's title on its own when the screen hides, and with " / " and the screen's name
// while it is shown.
const QString kFrameTitle = QStringLiteral("Avola Pigeon Management");

}  // namespace

frmKweek::frmKweek(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmKweek"));
    m_panel = new BoxPanel(session, this);
    auto* panelBox = new QGroupBox(this);
    auto* panelLayout = new QVBoxLayout(panelBox);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->addWidget(m_panel);
    // The panel scrolls rather than being cut off on a small screen.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(panelBox);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);

    m_youngModel = new GridModel({QStringLiteral("Ctry"), QStringLiteral("Year"), QStringLiteral(" Badge"),
                                  QStringLiteral(" Color"), QStringLiteral(" Sex"), QStringLiteral(" DOB"),
                                  QStringLiteral(" R")},
                                 this);
    // Each number gives the translated header for the column at the same position.
    TranslateGridColumns(m_youngModel, {1052, 1053, 1054, 1055, 1056, 1057, 1058});
    m_youngGrid = MakeGrid(m_youngModel, "grdKweek", this);
    m_youngGrid->horizontalHeader()->setStretchLastSection(false);
    // Badge (column 2) and colour (column 3) take the spare width; the other columns fit their
    // contents.
    for (int c = 0; c < 7; ++c)
        m_youngGrid->horizontalHeader()->setSectionResizeMode(
            c, c == 2 || c == 3 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    m_youngGrid->setMinimumHeight(120);

    m_boxModel = new GridModel({QStringLiteral(" Breeding Box")}, this);
    TranslateGridColumns(m_boxModel, {1059});
    m_boxGrid = MakeGrid(m_boxModel, "grdBakken", this);
    m_boxGrid->setMinimumWidth(220);
    // m_reading is set by reload while it selects a row itself, so the box is not loaded twice.
    connect(m_boxGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_reading) showCurrentBox();
    });
    // The boxes have the focus whenever the screen comes on top.
    setFocusProxy(m_boxGrid);

    // The buttons take no focus, so clicking one leaves the focus in the grid or field the user
    // was in.
    const auto button = [this](QPushButton*& b, const QString& caption, const char* name, QWidget* panel,
                               void (frmKweek::*slot)()) {
        b = MakeButton(caption, name, panel);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
    };
    m_menuPanel = new QWidget(this);
    m_menuPanel->setObjectName(QStringLiteral("fraMenu"));
    button(cmdNieuw, Text(5410, "Add Pigeon [F2]"), "cmdNieuw", m_menuPanel, &frmKweek::addYoungster);
    button(cmdWijzig, Text(5411, "Edit Pigeon [F3]"), "cmdWijzig", m_menuPanel, &frmKweek::editYoungster);
    button(cmdVerwijder, Text(5412, "Remove Pigeon [F4]"), "cmdVerwijder", m_menuPanel, &frmKweek::removeYoungster);
    button(cmdstamboom, Text(5417, "Make Pedigree [F11]"), "cmdstamboom", m_menuPanel, &frmKweek::makePedigree);
    button(cmdNieuweBak, Text(5413, "New Box [F6]"), "cmdNieuweBak", m_menuPanel, &frmKweek::newBox);
    button(cmdWijzigBak, Text(5414, "Modify Box [F7]"), "cmdWijzigBak", m_menuPanel, &frmKweek::modifyBox);
    button(cmdVerwijderbak, Text(5415, "Remove Box [F8]"), "cmdVerwijderbak", m_menuPanel, &frmKweek::removeBox);
    button(cmdAfsluiten, Text(5416, "Close Box [F9]"), "cmdAfsluiten", m_menuPanel, &frmKweek::closeBox);
    cmdClose = MakeButton(Text(5418, "Close [F12]"), "cmdClose", m_menuPanel);
    cmdClose->setFocusPolicy(Qt::NoFocus);
    // Leaving the screen reports a confirmed result through the session before the screen is
    // closed.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        this->session().dialogResult() = DialogConfirmed;
        closeScreen();
    });
    // The youngsters' keys above, the boxes' keys below.
    auto* menu = new QGridLayout(m_menuPanel);
    menu->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    for (QPushButton* b : {cmdNieuw, cmdWijzig, cmdVerwijder, cmdstamboom}) menu->addWidget(b, 0, column++);
    column = 0;
    for (QPushButton* b : {cmdNieuweBak, cmdWijzigBak, cmdVerwijderbak, cmdAfsluiten}) menu->addWidget(b, 1, column++);
    // The empty column 4 stretches, pushing Close to the right edge of the second row.
    menu->setColumnStretch(4, 1);
    menu->addWidget(cmdClose, 1, 5);

    m_updatePanel = new QWidget(this);
    m_updatePanel->setObjectName(QStringLiteral("fraUpdate"));
    auto* updateRow = new QHBoxLayout(m_updatePanel);
    updateRow->setContentsMargins(0, 0, 0, 0);
    updateRow->addStretch(1);
    button(cmdUpdate, Text(5419, "Update [F10]"), "cmdUpdate", m_updatePanel, &frmKweek::update);
    button(cmdcancelUpdate, Text(5420, "Cancel [ESC]"), "cmdcancelUpdate", m_updatePanel, &frmKweek::cancel);
    updateRow->addWidget(cmdUpdate);
    updateRow->addWidget(cmdcancelUpdate);

    auto* left = new QVBoxLayout;
    left->addWidget(scroll, 3);
    left->addWidget(m_youngGrid, 2);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(m_boxGrid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(m_menuPanel);
    layout->addWidget(m_updatePanel);

    // The menu keys act only while browsing and F10/Escape only while editing: the panel that
    // is hidden takes its buttons, and so their keys, with it.
    setKeyTable({
        {Qt::Key_F2, cmdNieuw},
        {Qt::Key_F3, cmdWijzig},
        {Qt::Key_F4, cmdVerwijder},
        {Qt::Key_F6, cmdNieuweBak},
        {Qt::Key_F7, cmdWijzigBak},
        {Qt::Key_F8, cmdVerwijderbak},
        {Qt::Key_F9, cmdAfsluiten},
        {Qt::Key_F10, cmdUpdate},
        {Qt::Key_F11, cmdstamboom},
        {Qt::Key_F12, cmdClose},
        {Qt::Key_Escape, cmdcancelUpdate},
    });
    setEditing(false);
    // The boxes are read when the screen comes on top (activated).
}

QString frmKweek::headerTitle() const
{
    return Text(1351, "BREEDING");
}

// While a box is being edited the screen is not reloaded, so typed input survives coming back on
// top. Otherwise the box shown before stays selected, or the first one when there was none.
void frmKweek::activated()
{
    frame().setWindowTitle(kFrameTitle + QStringLiteral(" / ") + Text(1351, "BREEDING"));
    if (!m_editing) {
        reload(m_box ? m_box->IDBak : 0);
        m_boxGrid->setFocus();
    }
}

void frmKweek::hideEvent(QHideEvent* event)
{
    frame().setWindowTitle(kFrameTitle);
    Screen::hideEvent(event);
}

// The box list is read again and the row with idBak is selected; when no row has it, row 0 is
// selected. The lambda keeps its own copy of the rows, so the model's texts do not depend on
// m_boxes changing later.
void frmKweek::reload(qint32 idBak)
{
    m_boxes = BreedingBoxes(session().db());
    const QVector<BoxEntry> rows = m_boxes;
    m_boxModel->reset(int(rows.size()), [rows](int r, int) { return rows[r].Omschrijving; });
    int row = 0;
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i].IDBak == idBak) row = i;
    // The box is shown once, after it is chosen, not again for the selection's signal.
    m_reading = true;
    SelectRow(m_boxGrid, row);
    m_reading = false;
    // Called directly because SelectRow gives no selection signal when the row does not change,
    // and the signal is ignored here anyway. Otherwise the panel would keep showing stale data.
    showCurrentBox();
}

void frmKweek::showCurrentBox()
{
    const int row = CurrentRow(m_boxGrid);
    // An empty list or no current row leaves m_box empty, and the panel then shows its no-box
    // captions.
    m_box = row >= 0 && row < m_boxes.size() ? LoadBox(session().db(), m_boxes[row].IDBak) : std::nullopt;
    m_panel->showBox(m_box ? &*m_box : nullptr);
    reloadYoungsters(0);
}

void frmKweek::reloadYoungsters(qint32 idKweek)
{
    // Without a box the youngster list is emptied. reloadYoungsters(0) follows every box change so
    // the list always belongs to m_box.
    m_young = m_box ? Youngsters(session().db(), m_box->IDBak) : QVector<YoungsterLine>();
    const QVector<YoungsterLine> rows = m_young;
    m_youngModel->reset(int(rows.size()), [rows](int r, int c) {
        const Youngster& y = rows[r].youngster;
        switch (c) {
            case 0:
                return y.badge.land;
            case 1:
                return y.badge.jaar;
            case 2:
                return y.badge.ring;
            case 3:
                return rows[r].colour;
            case 4:
                return rows[r].sexShort;
            case 5:
                return DisplayDate(y.GeboorteDatum);
            default:
                return QString::number(y.Ronde);
        }
    });
    // The youngster with idKweek is selected, or the first row when none has it.
    int row = 0;
    for (int i = 0; i < m_young.size(); ++i)
        if (m_young[i].youngster.IDKweek == idKweek) row = i;
    SelectRow(m_youngGrid, row);
    updateButtons();
}

void frmKweek::updateButtons()
{
    // ButtonsFor decides from three facts: whether a box is shown, whether it is open, and whether
    // it has youngsters.
    const BoxButtons b = ButtonsFor(m_box.has_value(), m_box && m_box->BakOpen, !m_young.isEmpty());
    // Editing a box leaves its youngsters and its pedigree keys alone.
    cmdNieuw->setEnabled(b.addPigeon && !m_editing);
    cmdWijzig->setEnabled(b.editPigeon && !m_editing);
    cmdVerwijder->setEnabled(b.removePigeon && !m_editing);
    cmdstamboom->setEnabled(b.makePedigree && !m_editing);
    // The box buttons need no !m_editing check: their panel is hidden while editing.
    cmdNieuweBak->setEnabled(b.newBox);
    cmdWijzigBak->setEnabled(b.modifyBox);
    cmdVerwijderbak->setEnabled(b.removeBox);
    cmdAfsluiten->setEnabled(b.closeBox);
}

void frmKweek::setEditing(bool editing)
{
    // Set before updateButtons runs, since that reads m_editing.
    m_editing = editing;
    m_panel->setEditing(editing);
    m_boxGrid->setEnabled(!editing);
    m_youngGrid->setEnabled(!editing);
    m_menuPanel->setVisible(!editing);
    // Hiding a panel also hides its buttons, and so their keys, which is what makes the key table
    // depend on the mode.
    m_updatePanel->setVisible(editing);
    updateButtons();
}

// Returns a copy of the current line, or nothing when no row is current.
std::optional<YoungsterLine> frmKweek::currentYoungster() const
{
    const int row = CurrentRow(m_youngGrid);
    if (row < 0 || row >= m_young.size()) return std::nullopt;
    return m_young[row];
}

void frmKweek::editWith(const BadgeTexts& sire, const BadgeTexts& dam, qint32 key, bool isNew)
{
    // The key and couple are kept here because the panel only shows the couple as text and input()
    // leaves it out; update adds them back. Cancel reloads m_editKey.
    m_editKey = key;
    m_editIsNew = isNew;
    m_editMale = FromBadgeTexts(sire);
    m_editFemale = FromBadgeTexts(dam);
    session().exchange().Key = key;
    // A new box starts from empty fields, while a modified box keeps the values showBox put in.
    if (isNew) m_panel->clear();
    m_panel->showCouple(m_editMale, m_editFemale);
    setEditing(true);
    m_panel->description()->setFocus();
}

void frmKweek::newBox()
{
    Exchange& ex = session().exchange();
    ex.IsNew = true;
    if (!ChooseCouple(session(), this)) {
        m_boxGrid->setFocus();
        return;
    }
    // The current box's id is passed as the key of a new box so that Cancel returns to the box
    // that was shown; SaveBox receives isNew as true.
    editWith(ex.Sire, ex.Dam, m_box ? m_box->IDBak : 0, true);
}

void frmKweek::modifyBox()
{
    if (!m_box || !m_box->BakOpen) return;
    Exchange& ex = session().exchange();
    if (!ChooseBoxChange(session(), this)) {
        m_boxGrid->setFocus();
        return;
    }
    // Value 1 means the couple is changed too. The box's couple is put in Exchange first, so
    // ChooseCouple preselects it, and so it is what editWith gets when only the box data are
    // modified.
    const bool couple = ex.Value.toInt() == 1;
    ex.Sire = ToBadgeTexts(m_box->male);
    ex.Dam = ToBadgeTexts(m_box->female);
    ex.IsNew = false;
    if (couple && !ChooseCouple(session(), this)) {
        m_boxGrid->setFocus();
        return;
    }
    editWith(ex.Sire, ex.Dam, m_box->IDBak, false);
}

void frmKweek::update()
{
    BoxInput input = m_panel->input();
    input.male = m_editMale;
    input.female = m_editFemale;
    // SaveBox checks the typed input first; a failed check stores nothing and names the field at
    // fault.
    const BoxSaveOutcome outcome = SaveBox(session().db(), m_editKey, m_editIsNew, input);
    if (!outcome.check.passed()) {
        ShowMessage(outcome.check.text(), MsgExclamation, ManagementTitle());
        // Check 2088 concerns the description; every other failed check points at a date field by
        // its index.
        if (outcome.check.message == 2088)
            m_panel->description()->setFocus();
        else
            m_panel->dateField(outcome.check.dateField)->setFocus();
        return;
    }
    if (!outcome.stored) {
        ShowMessage(TwoPartMessage(Text(5440, "The breeding box could not be stored !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // The stored box's id is handed back through Exchange and selected again after the reload.
    session().exchange().Value = outcome.IDBak;
    setEditing(false);
    reload(outcome.IDBak);
    m_boxGrid->setFocus();
}

void frmKweek::cancel()
{
    session().dialogResult() = DialogCancelled;
    setEditing(false);
    // Reloading m_editKey discards the typed input: it shows the edited box again, or after New
    // Box the box shown before.
    reload(m_editKey);
    m_boxGrid->setFocus();
}

void frmKweek::closeBox()
{
    if (!m_box || !m_box->BakOpen) return;
    const qint32 id = m_box->IDBak;
    if (ShowMessage(TwoPartMessage(Text(1345, "Do you want to close the breeding box ?"),
                                   Text(1346, "After you have closed the breeding box no more changes can be made to "
                                              "it !")),
                    MsgYesNo | MsgQuestion, ManagementTitle()) == AnswerYes) {
        CloseBox(session().db(), id);
        // Reloading the same box shows it closed, which disables the buttons that need an open
        // box.
        reload(id);
    }
    m_boxGrid->setFocus();
}

void frmKweek::removeBox()
{
    if (!m_box) return;
    const qint32 id = m_box->IDBak;
    if (ShowMessage(TwoPartMessage(Text(1350, "Remove breeding box ?"),
                                   Text(1349, "The breeding records of the youngsters in this box are removed with "
                                              "it; pigeons already made from them stay in the register.")),
                    MsgYesNo | MsgQuestion, ManagementTitle()) == AnswerYes) {
        // After a removal the first box is selected. A failed removal keeps the same box and shows
        // the database's reason.
        if (RemoveBox(session().db(), id))
            reload(0);
        else {
            ShowMessage(TwoPartMessage(Text(5441, "The breeding box could not be removed; nothing was changed."),
                                       session().db().lastError()),
                        MsgExclamation, ManagementTitle());
            reload(id);
        }
    }
    m_boxGrid->setFocus();
}

void frmKweek::addYoungster()
{
    if (!m_box || !m_box->BakOpen) return;
    Exchange& ex = session().exchange();
    ex.IsNew = true;
    ex.Box = m_box->IDBak;
    // EditYoungster puts the stored youngster's IDKweek in Value, so the new or edited line is
    // selected after the reload.
    if (EditYoungster(session(), this)) reloadYoungsters(ex.Value.toInt());
    updateButtons();
    m_youngGrid->setFocus();
}

void frmKweek::editYoungster()
{
    const auto y = currentYoungster();
    if (!m_box || !m_box->BakOpen || !y) return;
    Exchange& ex = session().exchange();
    ex.IsNew = false;
    ex.Key = y->youngster.IDKweek;
    ex.Box = m_box->IDBak;
    if (EditYoungster(session(), this)) reloadYoungsters(ex.Value.toInt());
    updateButtons();
    m_youngGrid->setFocus();
}

void frmKweek::removeYoungster()
{
    const auto y = currentYoungster();
    if (!m_box || !m_box->BakOpen || !y) return;
    if (ShowMessage(Text(1348, "Remove the selected pigeon from the breeding box ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) == AnswerYes) {
        // The list is read again after the removal and its first row selected.
        RemoveYoungster(session().db(), y->youngster.IDKweek);
        reloadYoungsters(0);
    }
    updateButtons();
    m_youngGrid->setFocus();
}

void frmKweek::makePedigree()
{
    const auto y = currentYoungster();
    if (!y) return;
    const qint32 idKweek = y->youngster.IDKweek;
    // Every way out reloads the youngsters with this one kept selected and gives the focus back to
    // their grid.
    const auto done = [this, idKweek] {
        reloadYoungsters(idKweek);
        m_youngGrid->setFocus();
    };
    if (ShowMessage(Text(1347, "Do you want to create a pedigree for the selected pigeon ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) != AnswerYes)
        return done();

    // Returns true when the outcome was a refusal that has now been shown. It is used both for the
    // check before the housing dialog and for the final result.
    const auto refuse = [](const MakePedigreeOutcome& o) {
        switch (o.result) {
            case MakePedigreeResult::BadgeRefused:
                ShowMessage(o.check.text(), MsgExclamation, ManagementTitle());
                return true;
            case MakePedigreeResult::OwnBadge:
                ShowMessage(Text(5445, "The youngster carries the badge of one of the couple: a pigeon cannot be bred "
                                       "from itself !"),
                            MsgExclamation, ManagementTitle());
                return true;
            default:
                return false;
        }
    };
    // Whatever would refuse the pigeon is said before a housing is chosen for it.
    const MakePedigreeOutcome check = CheckMakePedigree(session().db(), idKweek);
    // A missing youngster ends the action silently, and a refusal is shown before any housing is
    // asked for.
    if (check.result == MakePedigreeResult::NoYoungster || refuse(check)) return done();
    if (!ChooseHousing(session(), this)) return done();

    // ChooseHousing leaves the chosen housing's id in Exchange.Value.
    const qint32 idHok = session().exchange().Value.toInt();
    const MakePedigreeOutcome made = MakePedigree(session().db(), idKweek, idHok, QDate::currentDate());
    // Made is reported with the new badge. A refusal found only at this point is shown by refuse,
    // and any other result shows the database's reason.
    if (made.result == MakePedigreeResult::Made)
        ShowMessage(Text(5438, "The pigeon %1 is now in the register, with the pedigree of its parents.")
                        .arg(ComposeRingcompleet(made.badge)),
                    MsgInformation, ManagementTitle());
    else if (!refuse(made))
        ShowMessage(TwoPartMessage(Text(5437, "The pigeon could not be made from the youngster !"),
                                   session().db().lastError()),
                    MsgExclamation, ManagementTitle());
    done();
}

void ShowBreeding(Session& session, MainFrame& frame)
{
    frame.pushScreen(new frmKweek(session, frame));
}

}  // namespace avola

/*
 * Runs the user parameters screen: one grid per shown reference list in a stack, the row buttons
 * New, Edit and Delete, the list buttons, and Close, each reachable by a function key. m_shown
 * names the list that the row buttons work on. reload reads a list's rows from ReferenceStore and
 * puts the cursor back by key. The editor and delete paths both end in reload and backToList, so
 * the grid keeps the focus. Closing copies the language columns before the screen leaves.
 */
#include "data/screens/UserParameters.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "data/core/LanguageCopy.h"
#include "data/screens/ReferenceEditor.h"
#include "data/screens/ReferenceListModel.h"
#include "data/screens/ReferenceTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);  // the keys are the way in; the focus stays on the list
    b->setMinimumWidth(170);
    return b;
}

}  // namespace

UserParametersScreen::UserParametersScreen(Session& session, MainFrame& frame) : Screen(session, frame)
{
    setObjectName(QStringLiteral("frmUserParameters"));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblPanel"));
    m_title->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; font-weight: bold; color: #1d3f6e; }"));
    m_stack = new QStackedWidget(this);
    // Builds one panel per list in ReferenceListsShown order, and panel() later finds each panel
    // by its list.
    for (ReferenceList list : ReferenceListsShown()) {
        const ReferenceListInfo& info = ReferenceListOf(list);
        // The model and the grid are parented to the screen, so Qt deletes them with it.
        Panel p{list, new ReferenceListModel(info, this), new QTableView(this)};
        p.grid->setObjectName(QStringLiteral("grd") + info.table);
        p.grid->setModel(p.model);
        p.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        p.grid->setSelectionMode(QAbstractItemView::SingleSelection);
        // Rows change only through the editor dialog, never in the cell.
        p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        p.grid->setTabKeyNavigation(false);
        p.grid->verticalHeader()->hide();
        // Abbreviation columns size to their content, while the name columns share the remaining
        // width.
        for (int c = 0; c < p.model->columnCount(); ++c)
            p.grid->horizontalHeader()->setSectionResizeMode(
                c, p.model->isBriefColumn(c) ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
        m_stack->addWidget(p.grid);
        m_panels.push_back(p);
    }

    m_new = button(CaptionNew(), "cmdNew", this);
    m_edit = button(CaptionEdit(), "cmdEdit", this);
    m_delete = button(CaptionDelete(), "cmdDelete", this);
    auto* colour = button(Text(3500, "Color [F5]"), "cmdColor", this);
    auto* status = button(Text(3501, "Status [F6]"), "cmdStatus", this);
    auto* region = button(Text(3502, "Region [F7]"), "cmdRegion", this);
    auto* coding = button(Text(3503, "Race Coding [F8]"), "cmdCoding", this);
    auto* category = button(Text(3504, "Category [F9]"), "cmdCategory", this);
    auto* close = button(CaptionClose(), "cmdClose", this);
    connect(m_new, &QPushButton::clicked, this, &UserParametersScreen::newRow);
    connect(m_edit, &QPushButton::clicked, this, &UserParametersScreen::editRow);
    connect(m_delete, &QPushButton::clicked, this, &UserParametersScreen::deleteRow);
    connect(colour, &QPushButton::clicked, this, [this] { showList(ReferenceList::Colour); });
    connect(status, &QPushButton::clicked, this, [this] { showList(ReferenceList::Status); });
    connect(region, &QPushButton::clicked, this, [this] { showList(ReferenceList::Region); });
    connect(coding, &QPushButton::clicked, this, [this] { showList(ReferenceList::DistanceCode); });
    connect(category, &QPushButton::clicked, this, [this] { showList(ReferenceList::Category); });
    connect(close, &QPushButton::clicked, this, &UserParametersScreen::closeParameters);

    auto* left = new QVBoxLayout;
    left->addWidget(m_title);
    left->addWidget(m_stack, 1);
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_delete}) rowButtons->addWidget(b);
    rowButtons->addStretch(1);
    left->addLayout(rowButtons);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {colour, status, region, coding, category}) right->addWidget(b);
    right->addStretch(1);
    right->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(left, 1);
    layout->addSpacing(16);
    layout->addLayout(right);

    // F2-F4 act on rows, F5-F9 switch the list and F12 closes.
    setKeyTable({{Qt::Key_F2, m_new},
                 {Qt::Key_F3, m_edit},
                 {Qt::Key_F4, m_delete},
                 {Qt::Key_F5, colour},
                 {Qt::Key_F6, status},
                 {Qt::Key_F7, region},
                 {Qt::Key_F8, coding},
                 {Qt::Key_F9, category},
                 {Qt::Key_F12, close}});

    // All five lists are read at once; the colours are shown first.
    for (ReferenceList list : ReferenceListsShown()) reload(list, -1);
    // Colour is already the default of m_shown, but showList also sets the stack page, title,
    // focus proxy and buttons.
    showList(ReferenceList::Colour);
}

QString UserParametersScreen::headerTitle() const
{
    return Text(1241, "USER PARAMETERS");
}

void UserParametersScreen::activated()
{
    // When the screen comes back on top, the buttons and focus are restored for the list shown.
    refreshButtons();
    backToList();
}

const UserParametersScreen::Panel& UserParametersScreen::panel(ReferenceList list) const
{
    for (const Panel& p : m_panels)
        if (p.list == list) return p;
    return m_panels.front();  // unreachable: every list has its panel
}

QTableView* UserParametersScreen::grid(ReferenceList list) const
{
    return panel(list).grid;
}

ReferenceListModel* UserParametersScreen::model(ReferenceList list) const
{
    return panel(list).model;
}

void UserParametersScreen::showList(ReferenceList list)
{
    m_shown = list;
    // shown() reads m_shown, so m_shown has to be set before this line.
    m_stack->setCurrentWidget(shown().grid);
    // The frame gives the focus to the screen when it comes on top: it goes on to the list.
    setFocusProxy(shown().grid);
    // The title is looked up anew each time, so it follows a language change.
    m_title->setText(ReferenceTextsOf(list).panelTitle);
    refreshButtons();
    backToList();
}

int UserParametersScreen::currentKey() const
{
    // With no current index the row is -1, which rowAt turns into null, so the result is -1.
    const ReferenceRow* r = shown().model->rowAt(shown().grid->currentIndex().row());
    return r ? r->key : -1;
}

void UserParametersScreen::reload(ReferenceList list, int key, int fallbackRow)
{
    const Panel& p = panel(list);
    // The rows are re-read from the database, and the model reset drops the old cursor.
    p.model->setRows(ReferenceStore(session().db(), list).rows());
    int row = p.model->rowOfKey(key);
    // When the key is gone, the fallback row is clamped to the last row. For example, deleting the
    // last of five rows leaves four, so fallback 4 becomes 3. With no rows left the row is -1 and
    // no cursor is set; on the first load, key -1 falls back to row 0.
    if (row < 0) row = qMin(fallbackRow, p.model->rowCount() - 1);
    if (row >= 0) p.grid->setCurrentIndex(p.model->index(row, 0));
    // Only the shown list's rows decide whether Edit and Delete are enabled.
    if (list == m_shown) refreshButtons();
}

void UserParametersScreen::refreshButtons()
{
    // Edit and Delete need a row to work on.
    const bool hasRows = shown().model->rowCount() > 0;
    m_edit->setEnabled(hasRows);
    m_delete->setEnabled(hasRows);
}

void UserParametersScreen::backToList()
{
    // The focus moves only while the screen is visible; activated calls this again once it is.
    if (isVisible()) shown().grid->setFocus();
}

void UserParametersScreen::newRow()
{
    // Key 0 asks the editor for a new row.
    openEditor(0);
}

void UserParametersScreen::editRow()
{
    const int key = currentKey();
    // Without a current row there is nothing to edit.
    if (key < 0) return;
    // A key-0 row stands for "not given"; an editor would take key 0 for a new row.
    if (ReferenceStore::isProtected(key)) {
        ShowMessage(ReferenceTextsOf(m_shown).protectedRow, MsgOk | MsgExclamation, ManagementTitle());
        backToList();
        return;
    }
    openEditor(key);
}

void UserParametersScreen::openEditor(int key)
{
    // The current key is kept so that a cancelled edit puts the cursor back on that row.
    const int previous = currentKey();
    // The key reaches the editor through the session's exchange, and on confirmation the saved
    // row's key is read back from exchange().Value.
    session().exchange().Key = key;
    const bool saved = EditReferenceRow(session(), m_shown, this) == DialogConfirmed;
    // A cancelled edit reloads too, and puts the cursor back on the row it started from.
    reload(m_shown, saved ? session().exchange().Value.toInt() : previous);
    backToList();
}

void UserParametersScreen::deleteRow()
{
    const int key = currentKey();
    if (key < 0) return;
    const ReferenceTexts texts = ReferenceTextsOf(m_shown);
    ReferenceStore store(session().db(), m_shown);
    // A fixed row is refused before the question is asked.
    if (store.isFixed(key)) {
        ShowMessage(texts.fixedRow, MsgOk | MsgExclamation, ManagementTitle());
        backToList();
        return;
    }
    if (ShowMessage(texts.question, MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) {
        backToList();
        return;
    }
    // The grid row is taken before the remove, so reload can fall back to that position once the
    // key is gone.
    const int row = shown().grid->currentIndex().row();
    // Every outcome reloads below: a removed row's place goes to its neighbour, while a refused
    // row keeps the cursor on its key.
    switch (store.remove(key)) {
        case RemoveResult::Removed:
            break;
        case RemoveResult::InUse:
            ShowMessage(texts.inUse, MsgOk | MsgExclamation, ManagementTitle());
            break;
        case RemoveResult::Failed:
            ShowMessage(DatabaseRefusedMessage(session().db().lastError()), MsgOk | MsgExclamation, ManagementTitle());
            break;
    }
    // The cursor stays on the row, or moves to the one now in its place.
    reload(m_shown, key, row);
    backToList();
}

void UserParametersScreen::closeParameters()
{
    // The copy uses the system language setting; a failure is shown, but the screen still closes.
    if (!CopyLanguageColumns(session().db(), session().settings().Taal))
        ShowMessage(DatabaseRefusedMessage(session().db().lastError()), MsgOk | MsgExclamation, ManagementTitle());
    closeScreen();
}

void ShowUserParameters(Session& session, MainFrame& frame)
{
    frame.pushScreen(new UserParametersScreen(session, frame));
}

}  // namespace avola

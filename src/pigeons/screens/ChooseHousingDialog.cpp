/*
 * Lists the housing facilities in a grid and lets the user pick one, and, as the caller's
 * Exchange.Options bits allow, add, change or remove one. The caller fills Exchange.Options, calls
 * ChooseHousing, and reads Exchange.Value when it returns true. After each edit or removal, reload
 * re-reads the facilities from the database, rebuilds the grid and re-applies the button rules in
 * updateButtons. New and Edit go through EditHousing, passing the key in Exchange.Key and getting
 * the stored key back in Exchange.Value. Since both dialogs use the same Exchange fields, a nested
 * edit overwrites what the caller had put there.
 */
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MessageBox.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/HousingDialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {
// Bits of Exchange.Options: 1 shows New, 2 shows Remove, and 3 shows both.
constexpr int kOptionNew = 1;
constexpr int kOptionRemove = 2;
}  // namespace

// The outcome is read from the session's dialog result, not from the return value of exec().
bool ChooseHousing(Session& session, QWidget* parent)
{
    ChooseHousingDialog dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

ChooseHousingDialog::ChooseHousingDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesHok"));
    setWindowTitle(Text(3399, "Housing Facility"));
    m_model = new GridModel({QStringLiteral("Housing Facility"), QStringLiteral("Department"), QStringLiteral("Floor")},
                            this);
    TranslateGridColumns(m_model, {1029, 1030, 1031});
    m_grid = MakeGrid(m_model, "grdHok", this);
    m_grid->setMinimumSize(480, 320);

    m_new = MakeButton(CaptionNew(), "cmdNew", this);
    m_edit = MakeButton(CaptionEdit(), "cmdEdit", this);
    m_remove = MakeButton(Text(3400, "Remove [F4]"), "cmdRemove", this);
    m_select = MakeButton(CaptionSelect(), "cmdSelect", this);
    m_cancel = MakeButton(CaptionCancel(), "cmdCancel", this);
    // Key 0 makes the edit dialog start with empty fields; a key taken from the current row loads
    // that facility.
    connect(m_new, &QPushButton::clicked, this, [this] { editFacility(0); });
    connect(m_edit, &QPushButton::clicked, this, [this] { editFacility(currentKey()); });
    connect(m_remove, &QPushButton::clicked, this, &ChooseHousingDialog::removeFacility);
    connect(m_select, &QPushButton::clicked, this, &ChooseHousingDialog::select);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_remove, m_select, m_cancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    setKeyTable({{Qt::Key_F2, m_new},
                 {Qt::Key_F3, m_edit},
                 {Qt::Key_F4, m_remove},
                 {Qt::Key_F10, m_select},
                 {Qt::Key_Escape, m_cancel}});
    // Key 0 selects the first row, unless some facility actually carries key 0.
    reload(0);
}

void ChooseHousingDialog::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // The buttons are set again on show because the options may have changed since the constructor
    // ran.
    updateButtons();
    m_grid->setFocus();
}

qint32 ChooseHousingDialog::currentKey() const
{
    const int row = CurrentRow(m_grid);
    // Gives 0 when there is no current row, which is also the key editFacility treats as a new
    // facility.
    return row >= 0 && row < m_rows.size() ? m_rows[row].IDHok : 0;
}

void ChooseHousingDialog::reload(qint32 key)
{
    m_rows = Housings(session().db());
    // The model's cell function keeps its own copy of the rows, so it does not depend on m_rows
    // staying as it is.
    const QVector<Housing> rows = m_rows;
    m_model->reset(int(rows.size()), [rows](int r, int c) {
        const Housing& h = rows[r];
        // Column 0 shows the number, 1 the department, and any other column the floor.
        return c == 0 ? h.HokNummer : c == 1 ? h.Afdeling : h.Verdieping;
    });
    int row = 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].IDHok == key) row = i;
    SelectRow(m_grid, row);
    updateButtons();
}

void ChooseHousingDialog::updateButtons()
{
    // The options are read each time, as the caller left them.
    const int options = session().exchange().Options;
    const bool rows = !m_rows.isEmpty();
    // New depends only on bit 1. Remove is shown only with bit 2, but once shown it is enabled
    // whenever rows exist, whatever the bit. For example, with Options 2 and three rows, New is
    // hidden and Remove is shown and enabled.
    m_new->setVisible((options & kOptionNew) != 0);
    m_new->setEnabled((options & kOptionNew) != 0);
    m_remove->setVisible((options & kOptionRemove) != 0);
    m_remove->setEnabled(rows);
    m_edit->setEnabled(rows);
    m_select->setEnabled(rows);
}

void ChooseHousingDialog::editFacility(qint32 key)
{
    // EditHousingDialog reads this key in its constructor, so it has to be set before EditHousing
    // is called.
    session().exchange().Key = key;
    // On success the grid reselects the key the edit dialog stored, which may be a newly created
    // facility.
    if (EditHousing(session(), this)) reload(session().exchange().Value.toInt());
    m_grid->setFocus();
}

void ChooseHousingDialog::removeFacility()
{
    const int row = CurrentRow(m_grid);
    if (row < 0 || row >= m_rows.size()) return;
    // A copy is taken because reload replaces m_rows.
    const Housing h = m_rows[row];
    if (ShowMessage(Text(1131, "Delete housing facility [") + h.HokNummer + QStringLiteral("] ?"),
                    MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes)
        return;
    // 0 means nothing was removed, which the message puts down to pigeons still housed there; a
    // negative value means a database error.
    const int removed = RemoveHousing(session().db(), h.IDHok);
    if (removed == 0)
        ShowMessage(
            TwoPartMessage(
                Text(2007, "Unable to remove selected housing facility !"),
                Text(2010, "Probable cause : There are probably still some pigeons housed in the facility ...")),
            MsgExclamation, ManagementTitle());
    else if (removed < 0)
        ShowMessage(session().db().lastError(), MsgExclamation, ManagementTitle());
    // Runs after both failure and success, so the first row becomes current again; declining the
    // question returns before this point and leaves the selection alone.
    reload(0);
    m_grid->setFocus();
}

void ChooseHousingDialog::select()
{
    const int row = CurrentRow(m_grid);
    if (row < 0 || row >= m_rows.size()) return;
    // The chosen key goes to the caller through Exchange.Value; accept then ends the dialog as
    // confirmed.
    session().exchange().Value = m_rows[row].IDHok;
    accept();
}

}  // namespace avola

/*
 * Chooses a breeding couple. frmKoppel lists the candidate cocks and hens side by side and shows
 * the name of the current row in each list. On confirm it writes both badges into the session's
 * Exchange as Sire and Dam, then accepts. ChooseCouple builds the dialog and preselects from
 * Exchange before running it. ToBadgeTexts and FromBadgeTexts convert between a Badge and the text
 * form carried in Exchange.
 */
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "breeding/screens/BreedingDialogs.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

// land, jaar and ring map to Country, Year and Number, and FromBadgeTexts maps them back, so a
// badge survives the round trip through Exchange.
BadgeTexts ToBadgeTexts(const Badge& badge)
{
    return {badge.land, badge.jaar, badge.ring};
}

Badge FromBadgeTexts(const BadgeTexts& texts)
{
    return {texts.Country, texts.Year, texts.Number};
}

// preselect runs before exec so the rows and names are already set when the dialog opens. The
// answer is the session's dialog result, not exec's return value.
bool ChooseCouple(Session& session, QWidget* parent)
{
    frmKoppel dialog(session, parent);
    dialog.preselect();
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

namespace {

// Both lists share these settings: a single centred header and room for about a screenful of
// badges.
QTableView* coupleList(GridModel* model, const char* name, QWidget* parent)
{
    QTableView* grid = MakeGrid(model, name, parent);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->setMinimumSize(240, 300);
    return grid;
}

}  // namespace

frmKoppel::frmKoppel(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKoppel"));
    setWindowTitle(Text(5422, " BREEDING COUPLE").trimmed());
    // The candidates are read once here, and a row number of either list indexes straight into
    // m_cocks or m_hens.
    m_cocks = CoupleCandidates(session.db(), 1);
    m_hens = CoupleCandidates(session.db(), 2);

    m_maleModel = new GridModel({Text(5423, " MALE PIGEONS")}, this);
    m_femaleModel = new GridModel({Text(5424, "FEMALE PIGEONS")}, this);
    // Row r of a list shows the badge text of list[r]; the column argument is ignored because each
    // list has one column.
    const auto fill = [](GridModel* model, const QVector<CoupleCandidate>& list) {
        model->reset(int(list.size()), [&list](int r, int) { return CoupleBadgeText(list[r].badge); });
    };
    fill(m_maleModel, m_cocks);
    fill(m_femaleModel, m_hens);
    m_males = coupleList(m_maleModel, "lstMan", this);
    m_females = coupleList(m_femaleModel, "lstVrouw", this);
    m_maleName = MakeValue("lblNaamMan", this);
    m_femaleName = MakeValue("lblNaamVrouw", this);
    // Moving the current row in either list refreshes both name labels.
    for (QTableView* list : {m_males, m_females})
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmKoppel::showNames);

    m_update = MakeButton(Text(5419, "Update [F10]"), "cmdUpdate", this);
    m_cancel = MakeButton(Text(5420, "Cancel [ESC]"), "cmdCancel", this);
    connect(m_update, &QPushButton::clicked, this, &frmKoppel::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Without a cock or a hen there is no couple to confirm.
    m_update->setEnabled(!m_cocks.isEmpty() && !m_hens.isEmpty());

    auto* lists = new QGridLayout;
    lists->addWidget(m_males, 0, 0);
    lists->addWidget(m_females, 0, 1);
    lists->addWidget(m_maleName, 1, 0);
    lists->addWidget(m_femaleName, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_update);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // F10 and Escape act through the same buttons as a click, so a disabled Update also ignores
    // F10.
    setKeyTable({{Qt::Key_F10, m_update}, {Qt::Key_Escape, m_cancel}});
}

void frmKoppel::preselect()
{
    Exchange& ex = session().exchange();
    int male = 0, female = 0;
    // A new box starts on the first cock and hen. An existing box looks up its couple, and a
    // member no longer listed (index below zero) is announced and replaced by row 0. For example,
    // a removed cock gives message 2086 and the first cock selected.
    if (!ex.IsNew) {
        male = FindCandidate(m_cocks, FromBadgeTexts(ex.Sire));
        if (male < 0) {
            ShowMessage(Text(2086, "The male pigeon is no longer an active pigeon or is removed from the database !"),
                        MsgExclamation, ManagementTitle());
            male = 0;
        }
        female = FindCandidate(m_hens, FromBadgeTexts(ex.Dam));
        if (female < 0) {
            ShowMessage(
                Text(2087, "The female pigeon is no longer an active pigeon or is removed from the database !"),
                MsgExclamation, ManagementTitle());
            female = 0;
        }
    }
    SelectRow(m_males, male);
    SelectRow(m_females, female);
    showNames();
}

void frmKoppel::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_males->setFocus();
}

QString frmKoppel::maleName() const
{
    return m_maleName->text();
}

QString frmKoppel::femaleName() const
{
    return m_femaleName->text();
}

void frmKoppel::showNames()
{
    // A row outside the list, such as -1 when nothing is current, leaves that name empty.
    const int male = CurrentRow(m_males), female = CurrentRow(m_females);
    m_maleName->setText(male >= 0 && male < m_cocks.size() ? m_cocks[male].Naam : QString());
    m_femaleName->setText(female >= 0 && female < m_hens.size() ? m_hens[female].Naam : QString());
}

void frmKoppel::confirm()
{
    const int male = CurrentRow(m_males), female = CurrentRow(m_females);
    // Without a valid current row in both lists nothing is written and the dialog stays open.
    if (male < 0 || male >= m_cocks.size() || female < 0 || female >= m_hens.size()) return;
    session().exchange().Sire = ToBadgeTexts(m_cocks[male].badge);
    session().exchange().Dam = ToBadgeTexts(m_hens[female].badge);
    accept();
}

}  // namespace avola

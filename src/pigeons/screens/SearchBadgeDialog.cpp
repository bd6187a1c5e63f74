#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "pigeons/screens/BadgeSearchModel.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

bool SearchBadge(Session& session, QWidget* parent)
{
    SearchBadgeDialog dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

SearchBadgeDialog::SearchBadgeDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmZoekRing"));
    setWindowTitle(QStringLiteral("Select"));
    m_model = new BadgeSearchModel(session.db(), this);
    // The year keeps its caption in every language.
    TranslateGridColumns(m_model, {3000, 0, 3001, 3002, 3003, 3004});
    m_grid = MakeGrid(m_model, "grdDuiven", this);
    m_grid->setMinimumSize(640, 420);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->setColumnWidth(BadgeSearchModel::Country, 60);
    m_grid->setColumnWidth(BadgeSearchModel::Year, 60);
    m_grid->setColumnWidth(BadgeSearchModel::BadgeNumber, 130);
    m_grid->setColumnWidth(BadgeSearchModel::Name, 180);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &SearchBadgeDialog::sortByColumn);
    connect(m_grid, &QTableView::doubleClicked, this, &SearchBadgeDialog::select);

    auto* select = MakeButton(QStringLiteral("Select [F10]"), "cmdSelect", this);
    auto* cancel = MakeButton(QStringLiteral("Cancel  [ESC]"), "cmdCancel", this);
    connect(select, &QPushButton::clicked, this, &SearchBadgeDialog::select);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    setKeyTable({{Qt::Key_F10, select}, {Qt::Key_Escape, cancel}});
    SelectRow(m_grid, 0);
    m_grid->setFocus();
}

void SearchBadgeDialog::sortByColumn(int column)
{
    const auto order = BadgeSearchModel::OrderOfColumn(column);
    if (!order) return;
    m_model->setOrder(*order);
    SelectRow(m_grid, 0);
}

void SearchBadgeDialog::enterPressed(QWidget*)
{
    select();
}

void SearchBadgeDialog::select()
{
    const int row = CurrentRow(m_grid);
    if (row < 0) return;
    session().exchange().Value = m_model->keyAt(row);
    accept();
}

}  // namespace avola

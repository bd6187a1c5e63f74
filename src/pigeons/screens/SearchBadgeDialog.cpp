#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/ScreenLayout.h"
#include "pigeons/screens/BadgeSearchModel.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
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
    setWindowTitle(Text(3396, "Badge Search"));
    m_model = new BadgeSearchModel(session.db(), this);
    TranslateGridColumns(m_model, {3000, 3397, 3001, 3002, 3003, 3004});
    // The heads that sort the list show their key: Ctrl and the column's place, counted from 1.
    KeyTable keys;
    for (int column = 0; column < BadgeSearchModel::ColumnCount; ++column) {
        if (!BadgeSearchModel::OrderOfColumn(column)) continue;
        const int key = Qt::Key_1 + column;
        const QString head = m_model->headerData(column, Qt::Horizontal).toString().trimmed();
        m_model->setHeaderData(column, Qt::Horizontal, head + QLatin1Char(' ') + KeyCaption(key, Qt::ControlModifier));
        keys.push_back({key, nullptr, [this, column] { sortByColumn(column); }, Qt::ControlModifier});
    }
    m_grid = MakeGrid(m_model, "grdDuiven", this);
    m_grid->setMinimumSize(600, 300);
    // Every column in view: the name takes what the others leave, so no horizontal scroll bar.
    QHeaderView* heads = m_grid->horizontalHeader();
    heads->setSectionsClickable(true);
    heads->setStretchLastSection(false);
    const QFontMetrics fm(heads->font());
    const int padding = 2 * heads->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heads) + 12;
    const auto fit = [&](int column, const QString& widestValue) {
        const QString head = m_model->headerData(column, Qt::Horizontal).toString();
        m_grid->setColumnWidth(column, qMax(fm.horizontalAdvance(head), fm.horizontalAdvance(widestValue)) + padding);
    };
    fit(BadgeSearchModel::Country, QStringLiteral("WW"));
    fit(BadgeSearchModel::Year, QStringLiteral("00"));
    fit(BadgeSearchModel::BadgeNumber, QStringLiteral("0000000000"));
    fit(BadgeSearchModel::Sex, QStringLiteral("WWWW"));
    fit(BadgeSearchModel::Status, QStringLiteral("WWWW"));
    heads->setSectionResizeMode(BadgeSearchModel::Name, QHeaderView::Stretch);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(heads, &QHeaderView::sectionClicked, this, &SearchBadgeDialog::sortByColumn);
    connect(m_grid, &QTableView::doubleClicked, this, &SearchBadgeDialog::select);

    auto* select = MakeButton(CaptionSelect(), "cmdSelect", this);
    auto* cancel = MakeButton(CaptionCancel(), "cmdCancel", this);
    for (QPushButton* b : {select, cancel}) b->setFocusPolicy(Qt::NoFocus);
    connect(select, &QPushButton::clicked, this, &SearchBadgeDialog::select);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new ButtonRow(this, Qt::AlignRight);
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);

    keys.push_back({Qt::Key_F10, select});
    keys.push_back({Qt::Key_Escape, cancel});
    setKeyTable(keys);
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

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
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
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
    // The list holds a window of the register: scrolled to its top, the page above is read.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_grid->verticalScrollBar()->minimum()) readAbove();
    });
    m_grid->installEventFilter(this);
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
    m_seeking = true;
    m_model->setOrder(*order);
    m_seeking = false;
    SelectRow(m_grid, 0);
}

void SearchBadgeDialog::readAbove()
{
    if (m_seeking || m_model->atStart()) return;
    // The rows in view stay in view: the grid scrolls down past the rows put in front.
    const int top = qMax(0, m_grid->rowAt(0));
    const int added = m_model->fetchBefore();
    if (added > 0) m_grid->scrollTo(m_model->index(top + added, 0), QAbstractItemView::PositionAtTop);
}

void SearchBadgeDialog::seekEnd(bool last)
{
    m_seeking = true;
    if (last)
        m_model->toLast();
    else
        m_model->toFirst();
    m_seeking = false;
    SelectRow(m_grid, last ? m_model->rowCount() - 1 : 0);
}

bool SearchBadgeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress) return ModalDialog::eventFilter(watched, event);
    // The keys that move through the list read what they move into before the grid moves:
    // Ctrl+Home and Ctrl+End seek the ends of the list; Up and Page Up near the top of the window
    // read the page above it, Down and Page Down near its bottom the page below.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const int row = CurrentRow(m_grid);
    const int visible = qMax(1, m_grid->viewport()->height() / qMax(1, m_grid->verticalHeader()->defaultSectionSize()));
    switch (key->key()) {
        case Qt::Key_Home:
        case Qt::Key_End:
            if (!ctrl) break;
            seekEnd(key->key() == Qt::Key_End);
            return true;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            if (row <= visible) readAbove();
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            if (row + visible >= m_model->rowCount() - 1 && m_model->canFetchMore(QModelIndex()))
                m_model->fetchMore(QModelIndex());
            break;
        default:
            break;
    }
    return ModalDialog::eventFilter(watched, event);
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

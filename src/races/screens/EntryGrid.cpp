/*
 * Drives the entries grid from the keyboard without Qt's item editors. typeKey turns each key into
 * the cell's new text through the EntryCells helpers and writes it to the EntryGridModel.
 * leaveCell checks the cell being left and asks for a recompute when it changed. Three flags carry
 * state between these steps: m_replace makes the first key in a newly entered cell replace it,
 * m_changed records an unchecked edit, and m_moving stops currentChanged from checking again
 * during goTo's own moves. Tab goes to moveOn, and the navigation keys and mouse moves go through
 * currentChanged.
 */
#include "races/screens/EntryGrid.h"

#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"
#include "races/core/EntryCells.h"
#include "races/core/RaceResults.h"
#include "races/screens/EntryGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace avola {

namespace {

bool isMove(int key)
{
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

// CheckRankingCell returns 2035 for a ranking already in the list; any other code shows the
// participants message.
QString rankingMessage(int message)
{
    return message == 2035 ? Text(2035, "There is already a pigeon with this ranking in the list !")
                           : Text(2036, "The ranking cannot be greater than the number of participants of the race !");
}

}  // namespace

EntryGrid::EntryGrid(EntryGridModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setObjectName(QStringLiteral("grdDeelnemers"));
    setModel(model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // No item editor ever opens, so typeKey sees every key and writes the texts into the model
    // itself.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Off, so Tab is caught in event() and handled as moveOn rather than moving between cells on
    // its own.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // These columns hold keys only; they stay in the model but are never shown.
    for (int column : {ColRace, ColEntryKey, ColPigeon}) setColumnHidden(column, true);
}

void EntryGrid::goTo(int row, int column)
{
    // Does nothing on an empty grid. The row is clamped to the grid; the column is used as given.
    if (m_model->rowCount() == 0) return;
    row = qBound(0, row, m_model->rowCount() - 1);
    // Stops currentChanged from checking the cell being left, because moveOn has already checked
    // it. goTo emits columnEntered itself for the same reason.
    m_moving = true;
    setCurrentIndex(m_model->index(row, column));
    m_moving = false;
    scrollTo(currentIndex());
    m_replace = true;
    emit columnEntered(column);
}

bool EntryGrid::leaveCell(const QModelIndex& cell, bool strict)
{
    const int row = cell.row(), column = cell.column();
    const QString text = m_model->cellText(row, column);
    if (column == ColRanking) {
        const qint32 value = text.toInt();
        // A non-numeric text reads as 0 here, so blanks and junk are stored as "0", meaning no
        // ranking.
        if (value <= 0) {
            if (text != QLatin1String("0")) {
                m_model->setCellText(row, column, QStringLiteral("0"));
                m_changed = true;
            }
        } else if (const int refused =
                       CheckRankingCell(m_model->rankings(), row, value, participants ? participants() : 0)) {
            // When not strict, a refused ranking is kept as typed and the check is left to a later
            // strict pass.
            if (strict) {
                ShowMessage(rankingMessage(refused), MsgExclamation, ManagementTitle());
                m_model->setCellText(row, column, QStringLiteral("0"));
                m_changed = true;
                m_replace = true;
                return false;
            }
        }
    } else if (column == ColArrival) {
        const ArrivalTime arrival = ParseArrival(text);
        if (arrival.ok) {
            if (arrival.text != text) m_model->setCellText(row, column, arrival.text);
        } else if (strict) {
            // The cell is given whatever text ParseArrival returned for the bad input before the
            // message appears.
            m_model->setCellText(row, column, arrival.text);
            ShowMessage(Text(2037, "Not a valid time stamp !"), MsgExclamation, ManagementTitle());
            m_replace = true;
            return false;
        }
    }
    // Only a changed cell recomputes, and only when a recompute callback is set. The flag is
    // cleared either way.
    if (m_changed && recompute) recompute();
    m_changed = false;
    m_replace = true;
    return true;
}

bool EntryGrid::moveOn()
{
    const QModelIndex cell = currentIndex();
    // With no current cell yet, Tab just lands on the first row's ranking cell.
    if (!cell.isValid()) {
        goTo(0, ColRanking);
        return true;
    }
    if (!leaveCell(cell, true)) return false;
    // The next cell depends on whether speed is computed, since a typed speed column is one more
    // stop.
    const CellPosition next = NextEntryCell(cell.row(), cell.column(), m_model->rowCount(), m_model->autoSpeed());
    goTo(next.row, next.column);
    return true;
}

void EntryGrid::settle()
{
    const QModelIndex cell = currentIndex();
    if (cell.isValid()) leaveCell(cell, false);
}

bool EntryGrid::event(QEvent* event)
{
    // Tab moves on within the grid (Enter arrives here as a Tab too); it never leaves the grid.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl or Alt with Tab goes on to QTableView.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            moveOn();
            return true;
        }
    }
    return QTableView::event(event);
}

bool EntryGrid::typeKey(QKeyEvent* event)
{
    const QModelIndex cell = currentIndex();
    if (!cell.isValid()) return false;
    const int row = cell.row(), column = cell.column();
    const QString text = m_model->cellText(row, column);
    std::optional<QString> after;
    if (event->key() == Qt::Key_Backspace) {
        // Backspace can still return no text, for a cell the helper does not edit.
        after = BackspaceEntryCell(column, text, m_model->autoSpeed());
    } else if (column == ColPedigree) {
        // Only a ranked pigeon's result can be shown on its pedigree.
        if (event->text() == QLatin1String(" ") && m_model->ranking(row) != 0)
            after = text != QLatin1String("N") ? QStringLiteral("N") : QString(m_model->yesLetter());
    } else if (event->text().size() == 1) {
        after = TypeIntoEntryCell(column, text, event->text().at(0), m_replace, m_model->autoSpeed(),
                                  m_model->decimalSeparator());
    }
    // A key the cell's rules refuse leaves both the text and the flags as they were.
    if (!after) return false;
    m_model->setCellText(row, column, *after);
    // Later keys in this cell append instead of replacing.
    m_replace = false;
    m_changed = true;
    emit edited();
    return true;
}

void EntryGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys with Ctrl or Alt go to QTableView's own handling.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (isMove(event->key())) {
        // Moving away from a changed cell checks it as Tab does.
        const QModelIndex cell = currentIndex();
        // An unchanged cell is left without a check; a refused changed cell keeps the cursor where
        // it is.
        if (cell.isValid() && m_changed && !leaveCell(cell, true)) return;
        QTableView::keyPressEvent(event);
        return;
    }
    // Whether or not the key was taken, it is accepted below.
    typeKey(event);
    // Every other key is the grid's own: none reaches another control.
    event->accept();
}

void EntryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // goTo has already checked the cell and emits columnEntered itself.
    if (m_moving) return;
    // Moved by the mouse or the arrow keys: the cell left is taken as it stands.
    if (previous.isValid() && previous != current && m_changed) leaveCell(previous, false);
    m_replace = true;
    if (current.isValid()) emit columnEntered(current.column());
}

}  // namespace avola

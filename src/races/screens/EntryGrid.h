// The entries grid takes the staff's keys itself, cell by cell: digits into the ranking,
// arrival, marks and gain, a decimal number into the speed, the space bar on the pedigree
// flag of a ranked pigeon, Backspace. Tab and Enter move on in the fixed order of the columns
// after checking the cell (a ranking held twice or above the participants, an arrival that is
// not a time); leaving a changed cell recomputes the race. The first key typed into a cell
// just entered replaces it.
#pragma once

#include <QTableView>
#include <functional>

namespace avola {

class EntryGridModel;

class EntryGrid : public QTableView {
    Q_OBJECT
public:
    EntryGrid(EntryGridModel* model, QWidget* parent = nullptr);

    // The race's participants as they are now (read afresh for every check).
    std::function<qint32()> participants;
    // Recomputes the race after a changed cell.
    std::function<void()> recompute;

    // Tab and Enter: checks the cell and moves on; false when the cell was refused.
    bool moveOn();
    // Leaves the cell the cursor is on as if it moved elsewhere, without messages: a value that
    // would be refused stays for the final check. Used before the race is stored.
    void settle();
    // Puts the cursor on a cell (no checks); the next key replaces the cell.
    void goTo(int row, int column);

    bool replaceNext() const { return m_replace; }
    void setReplaceNext(bool replace) { m_replace = replace; }
    bool cellChanged() const { return m_changed; }

signals:
    // A cell was changed by a key.
    void edited();
    // The cursor is on another column (the hint line follows it).
    void columnEntered(int column);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Applies the column's check to the cell being left. strict: a refused value is reported,
    // reset as the column says, and the cursor stays (false).
    bool leaveCell(const QModelIndex& cell, bool strict);
    bool typeKey(QKeyEvent* event);

    EntryGridModel* m_model;
    bool m_replace = true;
    bool m_changed = false;
    bool m_moving = false;
};

}  // namespace avola

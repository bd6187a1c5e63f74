// The read-only grids of the register (owners, condition checks, results, facilities, the
// pigeons of a facility): a small table model that shows whatever rows it is given, cell by
// cell, with English captions that TranslateGridColumns may replace.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class QTableView;
class QWidget;

namespace avola {

// A table model whose column captions start in English and may be replaced by
// TranslateGridColumns (through setHeaderData); one column per caption.
class CaptionedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CaptionedTableModel(const QStringList& captions, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    QStringList m_captions;
};

class GridModel : public CaptionedTableModel {
    Q_OBJECT
public:
    // cell(row, column) gives the text shown.
    using Cell = std::function<QString(int row, int column)>;

    explicit GridModel(const QStringList& captions, QObject* parent = nullptr);

    // Replaces every row: rows rows, each cell given by cell.
    void reset(int rows, Cell cell);
    void clear() { reset(0, {}); }
    // Columns whose texts are right-aligned (numbers).
    void setRightAligned(const QList<int>& columns) { m_right = columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<int> m_right;
    int m_rows = 0;
    Cell m_cell;
};

// A read-only grid that selects whole rows, one at a time, over the model.
QTableView* MakeGrid(QAbstractItemModel* model, const char* objectName, QWidget* parent);

// The current row of a grid, or -1.
int CurrentRow(const QTableView* grid);
// Makes row the current, selected row (the first when row is out of range; none when empty).
void SelectRow(QTableView* grid, int row);

}  // namespace avola

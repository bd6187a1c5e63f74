/*
 * Table models and helpers for the read-only grids. CaptionedTableModel holds one header caption
 * per column, which can be replaced through setHeaderData. GridModel adds a row count and a cell
 * function that supplies each display text on demand, so the caller decides where the rows live.
 * MakeGrid builds the view, and CurrentRow and SelectRow read and set the single current row.
 */
#include "pigeons/screens/GridModel.h"

#include <QHeaderView>
#include <QTableView>

namespace avola {

CaptionedTableModel::CaptionedTableModel(const QStringList& captions, QObject* parent)
    : QAbstractTableModel(parent), m_captions(captions)
{
}

int CaptionedTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant CaptionedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CaptionedTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_captions[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

GridModel::GridModel(const QStringList& captions, QObject* parent) : CaptionedTableModel(captions, parent)
{
}

void GridModel::reset(int rows, Cell cell)
{
    beginResetModel();
    // Without a cell function the row count drops to 0, so data never calls an empty function;
    // clear depends on this.
    m_rows = cell ? rows : 0;
    m_cell = std::move(cell);
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Only the row is checked. The cell function receives any column the view asks for, up to
    // columnCount.
    if (!index.isValid() || index.row() >= m_rows) return QVariant();
    if (role == Qt::DisplayRole) return m_cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (m_right.contains(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    return QVariant();
}

QTableView* MakeGrid(QAbstractItemModel* model, const char* objectName, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(objectName));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    // With Tab navigation off, Tab leaves the grid instead of moving between cells.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

int CurrentRow(const QTableView* grid)
{
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void SelectRow(QTableView* grid, int row)
{
    QAbstractItemModel* m = grid->model();
    if (!m || m->rowCount() == 0) {
        grid->setCurrentIndex(QModelIndex());
        return;
    }
    // A row out of range falls back to the first row; an empty model leaves no current index.
    if (row < 0 || row >= m->rowCount()) row = 0;
    grid->setCurrentIndex(m->index(row, 0));
    grid->selectRow(row);
    grid->scrollTo(m->index(row, 0));
}

}  // namespace avola

/*
 * Draws a sheet's label positions as a grid of numbered cells scaled to the widget, and lets the
 * user pick the start position with the mouse or the arrow keys. setSheet fixes the grid's shape
 * and label proportions; cellRect maps a position to its cell and serves both painting and hit
 * testing. User input moves the start only through choose, which emits startChosen.
 */
#include "mailing/screens/LabelScreens.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace avola {

LabelPositionMap::LabelPositionMap(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(150, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LabelPositionMap::setSheet(const LabelSheet& sheet)
{
    // Counts below 1 are raised to 1, so the divisions and modulo in cellRect never work with
    // zero.
    m_columns = qMax(1, sheet.Columns);
    m_rows = qMax(1, sheet.Rows);
    m_aspect = sheet.Height > 0 ? sheet.Width / sheet.Height : 1;
    // A start beyond the new grid goes back to 0; with 2 columns and 8 rows, positions 0 to 15 are
    // kept.
    if (m_start >= m_columns * m_rows) m_start = 0;
    update();
}

void LabelPositionMap::setStart(int position)
{
    m_start = position;
    update();
}

QSize LabelPositionMap::sizeHint() const
{
    return {240, 240};
}

QRect LabelPositionMap::cellRect(int position) const
{
    // The sheet drawn as large as fits, its labels in their own proportions.
    const double sheetAspect = m_aspect * m_columns / m_rows;
    double w = width() - 2, h = height() - 2;
    if (w / h > sheetAspect)
        w = h * sheetAspect;
    else
        h = w / sheetAspect;
    // Example: a 242 by 162 widget with 2 columns, 8 rows and square labels has sheet aspect 0.25,
    // so the 240 by 160 area narrows to 40 by 160 and each cell is 20 by 20; position 5 is column
    // 1, row 2, drawn at (22, 42) with size 18 by 18.
    const double cw = w / m_columns, ch = h / m_rows;
    const int column = position % m_columns, row = position / m_columns;
    return QRectF(1 + column * cw, 1 + row * ch, cw, ch).toRect().adjusted(1, 1, -1, -1);
}

int LabelPositionMap::positionAt(const QPoint& point) const
{
    for (int p = 0; p < m_columns * m_rows; ++p)
        if (cellRect(p).contains(point)) return p;
    return -1;
}

void LabelPositionMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int p = 0; p < m_columns * m_rows; ++p) {
        const QRect r = cellRect(p);
        const bool start = p == m_start;
        painter.fillRect(r, start ? palette().color(QPalette::Highlight) : QColor(Qt::white));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(r);
        painter.setPen(start ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        painter.drawText(r, Qt::AlignCenter, QString::number(p));
    }
    // The dotted frame, one pixel outside the start cell, appears only while the map has keyboard
    // focus.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(cellRect(m_start).adjusted(-1, -1, 1, 1));
    }
}

void LabelPositionMap::choose(int position)
{
    // Positions off the grid, such as -1 from positionAt or a step past an edge, are ignored and
    // emit nothing.
    if (position < 0 || position >= m_columns * m_rows) return;
    m_start = position;
    update();
    emit startChosen(position);
}

void LabelPositionMap::mousePressEvent(QMouseEvent* event)
{
    choose(positionAt(event->position().toPoint()));
}

void LabelPositionMap::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        // Positions run row by row, so Right from the last cell of a row moves to the first cell
        // of the next row, and Up from the top row is ignored.
        case Qt::Key_Left:
            choose(m_start - 1);
            break;
        case Qt::Key_Right:
            choose(m_start + 1);
            break;
        case Qt::Key_Up:
            choose(m_start - m_columns);
            break;
        case Qt::Key_Down:
            choose(m_start + m_columns);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace avola

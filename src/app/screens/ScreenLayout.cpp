#include "app/screens/ScreenLayout.h"

#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace avola {

namespace {

// Lays its items out left to right and starts a new line when the next one does not fit.
class FlowLayout : public QLayout {
public:
    FlowLayout(QWidget* parent, Qt::Alignment alignment) : QLayout(parent), m_right(alignment & Qt::AlignRight)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~FlowLayout() override
    {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    // No height for width: the layouts around would give the whole screen its preferred height
    // and scroll it, button row and all. The row sets its own minimum height instead.
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        // As many lines as the width asks for (and the buttons shown now): the row asks the layout
        // around it for that much room.
        const int needed = arrange(rect, true);
        if (QWidget* row = parentWidget(); row && needed != row->minimumHeight()) row->setMinimumHeight(needed);
    }
    // On one line when there is room for it.
    QSize sizeHint() const override
    {
        int width = 0, height = 0, shown = 0;
        for (QLayoutItem* item : m_items) {
            if (item->isEmpty()) continue;
            const QSize s = item->sizeHint();
            width += s.width();
            height = qMax(height, s.height());
            ++shown;
        }
        const QMargins m = contentsMargins();
        return QSize(width + qMax(0, shown - 1) * gap() + m.left() + m.right(), height + m.top() + m.bottom());
    }
    // The widest button alone: everything else may go onto lines of its own.
    QSize minimumSize() const override
    {
        QSize size;
        for (QLayoutItem* item : m_items)
            if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    int gap() const
    {
        const int s = spacing();
        if (s >= 0) return s;
        const QWidget* w = parentWidget();
        return w ? w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w) : 6;
    }

    // Places the items (when apply) and returns the height they need.
    int arrange(const QRect& rect, bool apply) const
    {
        const QRect area = rect.marginsRemoved(contentsMargins());
        const int space = gap();
        // Split into lines first, so that a right-aligned line can be moved as a whole.
        QVector<QVector<QLayoutItem*>> lines(1);
        int lineWidth = 0;
        for (QLayoutItem* item : m_items) {
            if (item->isEmpty()) continue;
            const int w = item->sizeHint().width();
            if (!lines.last().isEmpty() && lineWidth + space + w > area.width()) {
                lines.append(QVector<QLayoutItem*>());
                lineWidth = 0;
            }
            lineWidth += (lines.last().isEmpty() ? 0 : space) + w;
            lines.last().append(item);
        }
        int y = area.y();
        for (const auto& line : lines) {
            if (line.isEmpty()) continue;
            int width = 0, height = 0;
            for (QLayoutItem* item : line) {
                width += item->sizeHint().width();
                height = qMax(height, item->sizeHint().height());
            }
            width += int(line.size() - 1) * space;
            int x = m_right ? area.right() + 1 - width : area.x();
            if (apply)
                for (QLayoutItem* item : line) {
                    const QSize s = item->sizeHint();
                    item->setGeometry(
                        QRect(QPoint(qMax(x, area.x()), y), QSize(qMin(s.width(), area.width()), height)));
                    x += s.width() + space;
                }
            y += height + space;
        }
        const QMargins m = contentsMargins();
        return y - area.y() - (y > area.y() ? space : 0) + m.top() + m.bottom();
    }

    QList<QLayoutItem*> m_items;
    bool m_right = false;
};

}  // namespace

ButtonRow::ButtonRow(QWidget* parent, Qt::Alignment alignment) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlButtons"));
    new FlowLayout(this, alignment);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ButtonRow::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(QSize(0, minimumHeight()));
}

void ButtonRow::addWidget(QWidget* button)
{
    layout()->addWidget(button);
}

ContentScrollArea::ContentScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrContent"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(content);
    // The content's own background shows through.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QSize ContentScrollArea::sizeHint() const
{
    // As large as the content wants (QScrollArea caps its hint at a few hundred pixels); the
    // window it is in keeps it within the screen.
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const QMargins m = contentsMargins();
    return content->sizeHint().expandedTo(content->minimumSizeHint()) +
           QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize ContentScrollArea::minimumSizeHint() const
{
    // Enough for the scroll bars: below that the content scrolls.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QSize(4 * bar, 3 * bar);
}

QVBoxLayout* LayOutScreen(QWidget* host, QWidget* content, QWidget* buttonRow)
{
    auto* layout = new QVBoxLayout(host);
    layout->addWidget(new ContentScrollArea(content, host), 1);
    if (buttonRow) layout->addWidget(buttonRow);
    return layout;
}

QVBoxLayout* LayOutScreen(QWidget* host, QLayout* content, QWidget* buttonRow)
{
    auto* holder = new QWidget(host);
    holder->setObjectName(QStringLiteral("pnlContent"));
    holder->setLayout(content);
    return LayOutScreen(host, holder, buttonRow);
}

}  // namespace avola

/*
 * Lays out equal-width columns whose row heights follow their tallest item. One routine, `place`,
 * serves both measuring and moving, so the height reported for a width matches what is then laid
 * out.
 */
#include "switcher/views/SwitcherTileGrid.h"

#include <QWidget>

#include <algorithm>

namespace deze::switcher {

SwitcherTileGrid::SwitcherTileGrid(int columnWidth, QWidget* parent)
    : QLayout(parent), columnWidth_(std::max(1, columnWidth))
{
    setContentsMargins(0, 0, 0, 0);
}

SwitcherTileGrid::~SwitcherTileGrid()
{
    // The layout owns its items; `takeAt` returns null once the list is empty, which ends the
    // loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

int SwitcherTileGrid::columnsFor(int width, int columnWidth)
{
    // The extra spacing on the left makes up for the last column having no gap after it. Width 800
    // with columns of 172 gives 808 / 180 = 4; at least one column is always returned.
    return std::max(1, (width + spacing) / (std::max(1, columnWidth) + spacing));
}

void SwitcherTileGrid::addItem(QLayoutItem* item)
{
    items_.append(item);
}

QLayoutItem* SwitcherTileGrid::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

QSize SwitcherTileGrid::minimumSize() const
{
    int height = 0;
    for (const QLayoutItem* item : items_)
        height = std::max(height, item->sizeHint().height());
    // One column and the tallest item; the full height comes from `heightForWidth`.
    return { columnWidth_, height };
}

void SwitcherTileGrid::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int SwitcherTileGrid::place(const QRect& rect, bool apply) const
{
    if (items_.isEmpty())
        return 0;
    // No more columns than items, so a single short row is centred as well. Four columns of 172
    // use 712 of 800 and start 44 in.
    const int columns = std::min(columnsFor(rect.width(), columnWidth_), static_cast<int>(items_.size()));
    const int used = columns * columnWidth_ + (columns - 1) * spacing;
    const int left = rect.x() + std::max(0, (rect.width() - used) / 2);
    int y = rect.y();
    int rowHeight = 0;
    for (int i = 0; i < items_.size(); ++i) {
        const int column = i % columns;
        if (column == 0 && i > 0) {
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        const QSize size = items_[i]->sizeHint();
        if (apply)
            items_[i]->setGeometry(QRect(QPoint(left + column * (columnWidth_ + spacing), y), size));
        rowHeight = std::max(rowHeight, size.height());
    }
    // Adds the last row, which the loop leaves uncounted in `y`.
    return y + rowHeight - rect.y();
}

} // namespace deze::switcher

/*
 * Computes a stack's total size and each row's frame by plain arithmetic, without touching
 * widgets.
 */
#include "taskbar/view/VerticalLayout.h"

#include <algorithm>

namespace deze::taskbar {

QSizeF VerticalLayout::size(const QList<QSizeF>& rows, std::optional<double> proposedWidth) const
{
    double height = 0;
    double widest = 0;
    for (const QSizeF& r : rows) {
        height += r.height();
        widest = std::max(widest, r.width());
    }
    // Gaps lie only between rows: two rows of 28 with spacing -4 give 52, and no rows give 0.
    height += spacing * std::max<qsizetype>(rows.size() - 1, 0);
    return { proposedWidth.value_or(widest), std::max(height, 0.0) };
}

QList<QRectF> VerticalLayout::place(const QRectF& bounds, const QList<double>& rowHeights) const
{
    QList<QRectF> frames(rowHeights.size());
    double y = bounds.top();
    for (qsizetype k = 0; k < rowHeights.size(); ++k) {
        // With three rows and `topEdge`, row 2 is placed first, at the top; `frames` keeps the
        // caller's indices.
        const qsizetype i = topEdge ? rowHeights.size() - 1 - k : k;
        frames[i] = QRectF(bounds.left(), y, bounds.width(), rowHeights[i]);
        y += rowHeights[i] + spacing;
    }
    return frames;
}

} // namespace deze::taskbar

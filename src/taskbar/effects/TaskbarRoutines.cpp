/*
 * Layout arithmetic and location tests for the taskbar, all free of state: stacking items down a
 * side bar, stretching task slots to fill a row, and sorting location names into classes.
 */
#include "taskbar/effects/TaskbarRoutines.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

QList<QRectF> placeVerticalSubviews(
    const QRectF& bounds, const QList<double>& heights, bool topEdge, double spacing)
{
    QList<QRectF> placed(heights.size());
    double y = bounds.top();
    for (qsizetype k = 0; k < heights.size(); ++k) {
        // Only the visiting order is reversed; each rectangle is stored under its item's own
        // index, so callers can pair results with items directly.
        const qsizetype i = topEdge ? heights.size() - 1 - k : k;
        placed[i] = QRectF(bounds.left(), y, bounds.width(), heights[i]);
        y += heights[i] + spacing;
    }
    return placed;
}

QList<double> stretchedTaskWidths(
    const QList<double>& widths, const QList<TaskbarEntry>& entries, double available)
{
    if (widths.size() != entries.size())
        return widths;
    QList<bool> stretchable(entries.size());
    qsizetype m = 0;
    double fixed = 0.0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto& content = entries[i].content;
        const bool holdsTask = std::holds_alternative<RunningAppItem>(content)
            || std::holds_alternative<RunningAppGroup>(content);
        // Only single tasks and groups stretch; the "deze-all-windows" entry keeps its width even
        // if it holds one.
        stretchable[i] = entries[i].id != u"deze-all-windows"_s && holdsTask;
        if (stretchable[i])
            ++m;
        else
            fixed += widths[i];
    }
    if (m == 0)
        return widths;
    const auto n = double(entries.size());
    // Equal share left after the fixed slots and gaps of 4. With 308 available, one fixed slot of
    // 100 and two tasks, it is floor((308 - 100 - 8) / 2) = 100.
    const double share = std::floor((available - fixed - 4.0 * (n - 1.0)) / double(m));
    for (qsizetype i = 0; i < widths.size(); ++i) {
        // Stretching is all or nothing: one task already at the share or wider leaves the whole
        // row as it was. This also covers a share of zero or less, so slots are not shrunk.
        if (stretchable[i] && widths[i] >= share)
            return widths;
    }
    QList<double> result = widths;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (stretchable[i])
            result[i] = share;
    }
    return result;
}

bool isTopLocation(const QString& location)
{
    return location == u"topL"_s || location == u"topR"_s || location == u"topOnTop"_s
        || location == u"topOnTopR"_s;
}

bool isSideLocation(const QString& location)
{
    return location == u"leftSide"_s || location == u"rightSide"_s || location == u"leftAlt"_s;
}

bool isRightAnchoredLocation(const QString& location)
{
    return location == u"topR"_s || location == u"topOnTopR"_s || location == u"bottomR"_s;
}

} // namespace deze

/*
 * Decides how many tabs a row can hold and how the rows that take the rest are measured and drawn.
 * fitTaskWidths starts from the count of countFittingTabs and tries to squeeze in one more tab.
 * The remaining functions work on finished OverflowRow values or plain flags, and nothing is kept
 * between calls.
 */
#include "taskbar/view/TaskWidthFitting.h"

#include <algorithm>
#include <numeric>

namespace deze::taskbar {

using namespace fitting;

int countFittingTabs(const QList<double>& widths, double available)
{
    const double limit = std::max(available, defaultMinimumTabWidth);
    if (widths.isEmpty())
        return 0;
    double sum = widths.front();
    for (qsizetype i = 1; i < widths.size(); ++i) {
        // Tabs of 100 in a space of 210 add up to 100, 204, 308, so two fit; a sum equal to the
        // limit still fits.
        sum += tabSpacing + widths[i];
        if (sum > limit)
            return int(i);
    }
    return int(widths.size());
}

FittedWidths fitTaskWidths(
    const QList<double>& widths, const std::optional<QList<double>>& minimums, double available)
{
    // An empty list returns here too, so widths[n] below exists.
    const int n = countFittingTabs(widths, available);
    if (n >= widths.size())
        return { n, widths.mid(0, n) };

    QList<double> candidate = widths.mid(0, n + 1);
    const double next = widths[n];
    const auto minimumAt = [&](qsizetype i) {
        return minimums && i < minimums->size() ? (*minimums)[i] : defaultMinimumTabWidth;
    };

    double excess = tabSpacing * n + std::accumulate(candidate.begin(), candidate.end(), 0.0) - available;
    double shrinkable = 0;
    for (qsizetype i = 0; i < candidate.size(); ++i)
        shrinkable += std::max(0.0, candidate[i] - minimumAt(i));
    if (excess <= 0 || excess > squeezeLimit * next || excess > shrinkable)
        return { n, widths.mid(0, n) };

    QList<qsizetype> order(candidate.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return candidate[a] > candidate[b]; });
    // Widest first, each down to its minimum before the next is touched: three tabs of 100 in 260
    // are 48 over, so the first drops to 64, the second to 88 and the third stays at 100.
    for (const qsizetype i : order) {
        if (excess <= 0)
            break;
        const double cut = std::min(candidate[i] - minimumAt(i), excess);
        if (cut <= 0)
            continue;
        candidate[i] -= cut;
        excess -= cut;
    }
    return { n + 1, candidate };
}

double overflowRowWidth(const OverflowRow& row)
{
    const double tabs = std::accumulate(row.widths.begin(), row.widths.end(), 0.0);
    // A row without tabs has no gaps; the max keeps its count of 0 from subtracting one.
    return tabs + tabSpacing * std::max(row.count - 1, 0) + row.bufferWidth + rowWidthExtra;
}

std::optional<OverflowRow> previousOverflowRow(const OverflowRow& row, const QList<OverflowRow>& rows)
{
    for (const auto& other : rows)
        if (other.id == row.id - 1)
            return other;
    return std::nullopt;
}

bool isOverflowRowCollapsed(bool taskRowsExpanded, bool autoHideOverflow, bool overflowOpen)
{
    // With auto-hide on, only overflowOpen matters; with it off, only taskRowsExpanded does.
    return !(taskRowsExpanded && !autoHideOverflow) && !(autoHideOverflow && overflowOpen);
}

double overflowRowVisibleHeight(const OverflowRow& row, bool collapsed, double tuckAwayOverflowPixels)
{
    return collapsed ? std::min(row.height, tuckAwayOverflowPixels) : row.height;
}

double overflowRowStepRadius(const OverflowRow& row, const QList<OverflowRow>& rows, bool collapsed)
{
    if (!collapsed || row.id < 2)
        return 0;
    const auto previous = previousOverflowRow(row, rows);
    if (!previous)
        return 0;
    return overflowRowWidth(row) > overflowRowWidth(*previous) + stepThreshold ? 8 : 0;
}

double overflowBackdropTop(const QList<OverflowRow>& rows, double barTop, double barBottom, bool topStyle,
    double overlap, double height)
{
    // Rows of 40 and 36 overlapping by 6 extend 34 + 30 = 64, so over a bar whose top is at 1000
    // the backdrop starts at 936.
    double extent = 0;
    for (const OverflowRow& row : rows)
        extent += row.height - overlap;
    return topStyle ? barBottom + extent - height : barTop - extent;
}

} // namespace deze::taskbar

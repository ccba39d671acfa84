#pragma once

#include "taskbar/view/OverflowRow.h"

#include <QList>

#include <optional>

namespace deze::taskbar {

namespace fitting {
inline constexpr double defaultMinimumTabWidth = 64;
inline constexpr double tabSpacing = 4;
inline constexpr double rowWidthExtra = 28;
inline constexpr double squeezeLimit = 0.5;
inline constexpr double stepThreshold = 0.5;
} // namespace fitting

struct FittedWidths {
    int count = 0;
    QList<double> widths;

    friend bool operator==(const FittedWidths&, const FittedWidths&) = default;
};

// How many leading tabs fit into `available` (never less than 64); the first tab always fits.
int countFittingTabs(const QList<double>& widths, double available);

// The tabs that fit at their own widths, plus one more when it overflows by at most half its
// width and the widest tabs can give that much without going below their minimums (64 each when
// no minimums are given; otherwise at least one per width).
FittedWidths fitTaskWidths(
    const QList<double>& widths, const std::optional<QList<double>>& minimums, double available);

// The row's tabs, their gaps, its buffer and the fixed extra.
double overflowRowWidth(const OverflowRow& row);

// The row whose id is one less than the given row's.
std::optional<OverflowRow> previousOverflowRow(const OverflowRow& row, const QList<OverflowRow>& rows);

// A row is drawn collapsed unless the rows are expanded without auto-hide, or auto-hidden rows
// are open.
bool isOverflowRowCollapsed(bool taskRowsExpanded, bool autoHideOverflow, bool overflowOpen);
double overflowRowVisibleHeight(const OverflowRow& row, bool collapsed, double tuckAwayOverflowPixels);

// Radius of the inner corner where a collapsed row sticks out beyond the previous one.
double overflowRowStepRadius(const OverflowRow& row, const QList<OverflowRow>& rows, bool collapsed);

// The top of the backdrop behind the overflow rows (y down), `height` high: it starts at the far
// edge of the rows, which stack outward from the bar row between `barTop` and `barBottom` at
// their full heights, each overlapping the one before by `overlap`, and reaches `height` back
// toward the bar, so the farthest row has it behind its whole length.
double overflowBackdropTop(const QList<OverflowRow>& rows, double barTop, double barBottom, bool topStyle,
    double overlap, double height);

} // namespace deze::taskbar

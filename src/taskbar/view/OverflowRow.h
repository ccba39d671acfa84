#pragma once

#include <QList>

namespace deze::taskbar {

// One overflow row: a plain value, copies are independent.
struct OverflowRow {
    int id = 1; // 1 next to the bar, counting outward
    int lower = 0; // position of the row's first entry in the display entries
    int count = 0; // 0 for the placeholder row shown when nothing overflows
    bool reversed = true; // the row shows its entries (and widths) in reverse order
    double leading = 0; // blank space before the row, from the bar's leading edge
    QList<double> widths; // one per entry, in entry order
    double height = 34;
    double bufferWidth = 0; // the area at the row's end: buffer tab, or row 1's controls

    friend bool operator==(const OverflowRow&, const OverflowRow&) = default;
};

} // namespace deze::taskbar

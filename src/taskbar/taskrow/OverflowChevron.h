#pragma once

#include <QString>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

class OverflowRowHover;

// The chevron at the trailing end of the task area, which opens and closes the overflow rows.
// With self-hiding rows it latches them open and shut; otherwise it expands and collapses them.
struct OverflowChevron {
    // Whether the rows count as open for the chevron's direction.
    static bool expanded(bool autoHideOverflow, bool latchedOpen, bool taskRowsExpanded);
    // "chevron.up" or "chevron.down": towards where the rows open while they are shut, back
    // while they are open (a top taskbar opens them downwards).
    static QString symbol(bool topTaskbar, bool expanded);
    // The chevron's action: the latch with self-hiding rows, else the expanded state.
    static void toggle(AppModel& model, OverflowRowHover& hover);
};

} // namespace deze::taskbar

/*
 * Places the main row's tabs inside the task area. The widths are settled first and summed with
 * their gaps; the shift, the span of the center arrows and the drop zone behind the last tab build
 * on that total. For the shift, later rules replace earlier ones: plain alignment, then centering
 * on the bar, then the shift held during a resize.
 */
#include "taskbar/view/TaskRowPlacement.h"

#include "taskbar/view/TaskbarContentPlan.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace deze::taskbar {

TaskRowPlacement placeTaskRow(const TaskRowPlacementInputs& in)
{
    TaskRowPlacement out;
    out.stretched
        = in.stretchToFitActive && !in.hasOverflowRows && !in.sideLocation && !in.armedResizeID && in.stretch;
    out.widths = out.stretched ? in.stretch(in.widths, in.entries, in.taskAreaWidth) : in.widths;

    const auto count = out.widths.size();
    out.totalWidth = std::accumulate(out.widths.begin(), out.widths.end(), 0.0)
        + fitting::tabSpacing * double(std::max<qsizetype>(0, count - 1));

    double allWindows = 0;
    for (qsizetype i = 0; i < in.entries.size() && i < count; ++i) {
        if (in.entries[i].id == entryid::allWindows) {
            allWindows = out.widths[i] + fitting::tabSpacing;
            break;
        }
    }

    const double free = std::max(0.0, in.taskAreaWidth - out.totalWidth);
    const bool center = in.tabLocation == u"Center";
    // The all-windows tab's share is left out of the centering: with 600 free and that tab taking
    // 44 including its gap, the shift is 278.
    if (center)
        out.shift = std::trunc(std::max(0.0, (free - allWindows) * 0.5));
    else if (in.tabLocation == u"Reversed")
        out.shift = std::trunc(free);

    const bool autoShift = center && in.centerAutoShift && !in.sideLocation;
    if (autoShift) {
        // Aims the tabs' middle at the bar's middle: for a bar from 0 to 1000, an area starting at
        // 100 and tabs 300 wide in total, d is 400 and the shift 250, so the tabs span 350 to 650.
        const double middle = in.barFrame.center().x();
        const double d
            = in.rightVariant ? in.taskAreaFrame.right() - middle : middle - in.taskAreaFrame.left();
        out.shift = std::min(std::max(0.0, std::floor(d - out.totalWidth * 0.5)),
            std::max(0.0, in.taskAreaWidth - out.totalWidth));
    }
    if (in.armedResizeID && in.tabShiftDuringResize)
        out.shift = *in.tabShiftDuringResize;

    out.showsCenterArrows = center && in.centerArrowsEnabled;
    if (autoShift) {
        out.centerArrowsWidth = in.barFrame.width();
        out.centerArrowsOffset = in.rightVariant ? -(in.barFrame.right() - in.taskAreaFrame.right())
                                                 : -(in.taskAreaFrame.left() - in.barFrame.left());
    } else {
        out.centerArrowsWidth = in.taskAreaWidth;
    }

    out.trailingZoneX = out.totalWidth + out.shift;
    out.trailingZoneWidth = std::max(4.0, in.taskAreaWidth - out.totalWidth - out.shift);
    return out;
}

bool captureLayoutWidths(LayoutCapture& capture, double barWidth, double areaWidth)
{
    if (!capture.pending && capture.savedTaskbarScreenWidth > 0 && capture.savedTaskAreaWidth > 0)
        return false;
    // A failed call leaves the capture as it was, so a later call with positive widths can still
    // fill it.
    if (barWidth <= 0 || areaWidth <= 0)
        return false;
    capture.savedTaskbarScreenWidth = barWidth;
    capture.savedTaskAreaWidth = areaWidth;
    capture.pending = false;
    return true;
}

} // namespace deze::taskbar

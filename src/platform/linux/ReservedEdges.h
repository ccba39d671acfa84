#pragma once

#include "platform/PanelWindows.h"

#include <QRectF>

#include <vector>

namespace deze::native {

// The strips along screen edges that the program's own panels keep free of other windows. The
// screens' visible frames leave them out: a panel is placed by the visible frame, and were its own
// strip taken off that frame, every placement would push the panel further in (and every change
// of the work area would build the panels anew).
//
// The window manager reports a new work area a moment after a strip is set or given back, so
// the last strip on each edge is remembered: whenever the reported frame still ends exactly at
// that strip's inner side, the strip is taken as ours. Main thread.
class ReservedEdges {
public:
    struct Strip {
        platform::ScreenEdge edge = platform::ScreenEdge::Bottom;
        QRectF panel; // the panel reserving it, layer coordinates

        friend bool operator==(const Strip&, const Strip&) = default;
    };

    void remember(const Strip& strip);
    // The visible frame of the screen with `frame`, given that the window manager reports `visible`.
    QRectF withoutOwnStrips(const QRectF& frame, const QRectF& visible) const;

private:
    std::vector<Strip> strips_; // the last one per edge of each screen
};

} // namespace deze::native

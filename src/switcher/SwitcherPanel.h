#pragma once

#include <QRectF>

namespace deze::switcher {

// The switcher's window as the controller sees it: made on the first show, kept across
// dismissals. It covers a whole screen above every window and never takes the focus.
class SwitcherPanel {
public:
    virtual ~SwitcherPanel() = default;

    virtual bool isVisible() const = 0;
    // Gives the panel the screen's frame (layer coordinates), redraws it and shows it in front.
    virtual void showOnScreen(const QRectF& screenFrame) = 0;
    // Back in front of every window (after another window was raised).
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
};

} // namespace deze::switcher

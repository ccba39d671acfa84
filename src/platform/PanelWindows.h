#pragma once

#include <QList>
#include <QRect>

#include <optional>

class QWindow;

namespace deze::platform {

// The screen edge a panel lies along.
enum class ScreenEdge { Top, Bottom, Left, Right };

// What kind of floating panel a window is. None of them gets a taskbar or pager entry.
enum class PanelKind {
    Dock, // taskbars and strips along a screen edge
    Utility, // content modals, the settings window
    Dialog, // alerts: a question or notice of the program, with only a close button
    Notification, // banners
};

// The program owns no ordinary window: every window it shows is a panel.
class PanelWindows {
public:
    virtual ~PanelWindows() = default;

    // Marks the native window; call it each time before the window is shown (window managers
    // drop the states of a window that was hidden).
    virtual void markAsPanel(QWindow& window, PanelKind kind) = 0;
    // Makes `window` a dialog of `owner`: the window manager keeps it with that window and above
    // it; with none, a dialog of the program as a whole. Call it before the window is shown.
    virtual void setTransientOwner(QWindow& window, QWindow* owner) = 0;
    // A compositing manager runs, so translucent top-level windows blend with what lies below.
    virtual bool compositingAvailable() = 0;

    // Where the window takes pointer input, in its own coordinates: nothing for the whole
    // window, an empty list to let every press through to the windows beneath. A press that
    // began inside keeps the pointer until it is released.
    virtual void setInputRegion(QWindow& window, const std::optional<QList<QRect>>& region) = 0;

    // On every desktop, and above normal windows while `above`; call it before the window is
    // shown, and again to change a shown one.
    virtual void setPanelPlacement(QWindow& window, bool allDesktops, bool above) = 0;

    // The whole window drawn at `opacity` (0–1) over what lies below; it shows only where a
    // compositing manager runs. 1 is opaque again.
    virtual void setOpacity(QWindow& window, double opacity) = 0;

    // Gives the shown window the input focus and brings it to the front, asking the window
    // manager as a pager does, so that its focus-stealing rules let our own windows through.
    virtual void activate(QWindow& window) = 0;

    // While `frame` (screen coordinates) is given, an invisible window right under `above`
    // covers it and takes every press there, passing none on, not even to the desktop; none
    // puts it away, kept for the next frame. Call it again after `above` was raised, to keep the
    // two together.
    virtual void setClickShield(QWindow& above, const std::optional<QRect>& frame) = 0;
    // Destroys the shield of `above`; call it before `above` goes.
    virtual void removeClickShield(QWindow& above) = 0;

    // Keeps the strip from `edge` of the screen to the inner side of the panel's `frame` (window
    // coordinates) free of other windows: maximized and newly placed windows stay clear of it.
    // Nothing gives the strip back. Call it again whenever the frame changes.
    virtual void reserveScreenEdge(QWindow& window, std::optional<ScreenEdge> edge, const QRect& frame) = 0;
};

} // namespace deze::platform

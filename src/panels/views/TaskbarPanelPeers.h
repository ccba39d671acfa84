#pragma once

#include <QRect>

namespace deze::panels {

// What the taskbar's panels ask of the windows around them (the Start Menu, the workspace list,
// the magnifier) and of the refresh cycle, which hears whether the taskbar is hidden. The program
// implements it. Main thread.
class TaskbarPanelPeers {
public:
    virtual ~TaskbarPanelPeers() = default;

    // The Start Menu opens as when the start button is hovered, beside `anchor` (window
    // coordinates).
    virtual void showStartMenuOnHover(QRect anchor) = 0;
    // The Start Menu holds the pointer; its opacity follows the taskbar's.
    virtual bool startMenuContainsPointer() const = 0;
    virtual void setStartMenuOpacity(double alpha) = 0;
    // Closes the pop-ups that belong to a shown taskbar, once per hide.
    virtual void dismissOpenPopups() = 0;
    // Closes the shared workspace pop-up; the views ask for it when the full workspace menu is
    // switched off.
    virtual void closeWorkspacePopup() = 0;
    // The workspace list is shown and its menu is tracked or it holds the pointer.
    virtual bool workspacePopupHoldsPointer() const = 0;
    // Stops the magnified copies' rocking: a panel that moves leaves them behind.
    virtual void cancelMagnifiedRocks() = 0;
    // The taskbar was hidden or shown (the refresh cycle's timers and observers follow).
    virtual void setTaskbarHidden(bool hidden) = 0;
};

} // namespace deze::panels

#pragma once

#include <QRect>

namespace deze::taskbar {

// What a taskbar view asks of the panel that shows it: the Start Menu opened beside the start
// button (its frame in the view's window) by a click or by the pointer resting on it, the
// taskbar hidden, and the shared workspace list closed.
class TaskbarViewOwner {
public:
    virtual ~TaskbarViewOwner() = default;

    virtual void startButtonClicked(QRect frame) = 0;
    virtual void startButtonRested(QRect frame) = 0;
    virtual void hideTaskbar() = 0;
    virtual void closeWorkspacePopup() = 0;
};

} // namespace deze::taskbar

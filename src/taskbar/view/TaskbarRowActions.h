#pragma once

#include <QString>

namespace deze::taskbar {

// The actions of other subsystems that the taskbar's rows run: the task list (tracking), the
// workspaces and the task buttons' bulk actions. The composition root implements it over those
// components.
class TaskbarRowActions {
public:
    virtual ~TaskbarRowActions() = default;

    virtual void reapplyTaskbarState() = 0;
    virtual void rebuildTaskbarState() = 0;
    virtual void hideAllWindows() = 0;
    virtual void closeAllWindows() = 0;
    // The task order: move an entry beside another, or drop it where it stood relative to it.
    virtual void moveTaskEntry(const QString& dragged, const QString& target, bool after) = 0;
    virtual void dropTaskEntry(const QString& dragged, const QString& target) = 0;
    // The refresh timers after a drag: only the background one while the taskbar is hidden.
    virtual void rescheduleRefreshTimers() = 0;
    virtual void restartBackgroundTaskbarRefreshTimer() = 0;
    // Asks, then ends the program.
    virtual void confirmQuit() = 0;
};

} // namespace deze::taskbar

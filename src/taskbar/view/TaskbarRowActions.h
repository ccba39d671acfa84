#pragma once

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
};

} // namespace deze::taskbar

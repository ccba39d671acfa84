#pragma once

#include "workspaces/timers/Deferred.h"

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::workspaces {

class SpaceSwitcher;

// The detour of actions that belong on the desktop workspace: when a full-screen workspace is
// current, switch to the desktop one and run the action 0.35 s later; otherwise run it at once.
class DesktopFirst {
public:
    DesktopFirst(const AppModel& model, platform::Scheduler& scheduler, SpaceSwitcher& switcher)
        : model_(model), switcher_(switcher), deferred_(scheduler)
    { }

    // Only in the "desktop" behaviour of the taskbar.
    void runOnDesktop(std::function<void()> action);
    // Whenever the current workspace is not a desktop Space.
    void runOnDesktopWhateverBehaviour(std::function<void()> action);

private:
    void detour(bool needed, std::function<void()> action);

    const AppModel& model_;
    SpaceSwitcher& switcher_;
    Deferred deferred_;
};

} // namespace deze::workspaces

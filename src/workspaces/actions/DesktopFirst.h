#pragma once

#include <functional>

namespace deze::workspaces {

class WindowOperations;

// The detour of actions that belong on the desktop workspace: when a full-screen workspace is
// current, switch to the desktop one and run the action 0.35 s later; otherwise run it at once.
class DesktopFirst {
public:
    explicit DesktopFirst(WindowOperations& ops) : ops_(ops) { }

    // Only in the "desktop" behaviour of the taskbar.
    void runOnDesktop(std::function<void()> action);
    // Whenever the current workspace is not a desktop Space.
    void runOnDesktopWhateverBehaviour(std::function<void()> action);

private:
    void detour(bool needed, std::function<void()> action);

    WindowOperations& ops_;
};

} // namespace deze::workspaces

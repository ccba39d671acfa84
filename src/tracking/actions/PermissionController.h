#pragma once

#include <functional>

namespace deze::tracking {

// The onboarding side's shared permission window, as window tracking drives it: one instance,
// whose window exists while it is open. Main thread only.
class PermissionController {
public:
    virtual ~PermissionController() = default;

    virtual bool hasWindow() const = 0;
    // A reset of the grants runs in the window.
    virtual bool isResetting() const = 0;
    virtual void bringWindowToFront() = 0;
    // Shows the window a moment later (0.15 s), on the main thread.
    virtual void present() = 0;
    // Asks the window's own reset question and resets on confirmation.
    virtual void confirmReset() = 0;

    bool presentationQueued = false;
    bool resetOnPresentation = false;
    // Installed by the model before the first presentation.
    std::function<void(bool accessibility, bool screenCapture)> onStatus;
    std::function<bool()> canChangePermissions;
    std::function<void()> onRestart;
    std::function<void()> onUseDirectMethod;
};

} // namespace deze::tracking

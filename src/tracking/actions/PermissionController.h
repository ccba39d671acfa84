#pragma once

#include <memory>

namespace deze::tracking {

// What the permission window asks of window tracking, which opens it.
class PermissionWindowOwner {
public:
    virtual ~PermissionWindowOwner() = default;

    virtual void permissionStatusChanged(bool accessibility, bool screenCapture) = 0;
    // False, after saying why, while a window close is still under way.
    virtual bool canChangePermissions() = 0;
    // The program restarts for the new grants to take effect.
    virtual void restartForPermissions() = 0;
    // The grants asked for directly, without the window's steps.
    virtual void useDirectMethod() = 0;
};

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
    // Named by window tracking before each presentation, let go when the window goes; gone with
    // window tracking.
    std::weak_ptr<PermissionWindowOwner> owner;
};

} // namespace deze::tracking

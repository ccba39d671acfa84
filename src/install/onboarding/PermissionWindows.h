#pragma once

#include <QRectF>

#include <memory>

namespace deze::install {

class DezePermissionController;

// The onboarding window as its controller drives it. Frames are in screen points, origin top left.
class PermissionWindow {
public:
    virtual ~PermissionWindow() = default;
    // Above normal windows (the floating level), or among them so the settings can come in front.
    virtual void setFloating(bool floating) = 0;
    // Activates the program and makes the window key and front.
    virtual void bringToFront() = 0;
    virtual QRectF frame() const = 0;
};

// The helper beside the settings application; never key.
class PermissionHelperWindow {
public:
    virtual ~PermissionHelperWindow() = default;
    virtual void orderFront() = 0;
    virtual void setFrame(const QRectF& frame) = 0;
};

// Makes the two windows; dropping one closes it. Main thread only.
class PermissionWindows {
public:
    virtual ~PermissionWindows() = default;
    // Shown, sized to its content and centred on the screen.
    virtual std::unique_ptr<PermissionWindow> makeSetupWindow(DezePermissionController& controller) = 0;
    virtual std::unique_ptr<PermissionHelperWindow> makeHelperWindow(DezePermissionController& controller) = 0;
    virtual bool modalWindowIsUp() const = 0;
};

} // namespace deze::install

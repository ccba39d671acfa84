#pragma once

#include <QString>

#include <functional>

namespace deze::platform {
class Scripting;
class SessionActions;
class Workspace;
} // namespace deze::platform
namespace deze::tracking {
class ApplicationOpening;
}
namespace deze::startmenu {

class CustomKeyPresses;

// The eight system actions a custom command can perform, by their exact names: "Sleep",
// "Lock Screen", "Show Desktop", "Mission Control", "Notification Center", "Screen Saver",
// "Empty Trash", "Activity Monitor". Any other name does nothing.
class CustomSystemActions {
public:
    struct Services {
        CustomKeyPresses& keys;
        platform::SessionActions& session;
        platform::Scripting& scripting;
        platform::Workspace& workspace;
        tracking::ApplicationOpening& opening;
        // The refresh cycle's Show Desktop, with its detour to the desktop workspace.
        std::function<void()> showDesktop;
    };

    explicit CustomSystemActions(Services services) : s_(std::move(services)) { }

    void performStartMenuSystemAction(const QString& name);

    static inline const QString screenSaverPath
        = QStringLiteral("/System/Library/CoreServices/ScreenSaverEngine.app");

private:
    Services s_;
};

} // namespace deze::startmenu

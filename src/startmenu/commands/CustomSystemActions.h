#pragma once

#include <QString>

namespace deze::platform {
class Scripting;
class SessionActions;
class Workspace;
} // namespace deze::platform
namespace deze::tracking {
class ApplicationOpening;
}
namespace deze::workspaces {
class WindowOperations;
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
        workspaces::WindowOperations& windows;
    };

    explicit CustomSystemActions(Services services) : s_(services) { }

    void performStartMenuSystemAction(const QString& name);

    static inline const QString screenSaverPath
        = QStringLiteral("/System/Library/CoreServices/ScreenSaverEngine.app");

private:
    Services s_;
};

} // namespace deze::startmenu

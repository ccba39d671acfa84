#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "workspaces/timers/Deferred.h"

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class InputEvents;
class Workspace;
} // namespace deze::platform
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

// The attention item whose activation opens the system's notification list.
inline const QString notificationCenterTaskID = QStringLiteral("deze:notification-center");

class SpaceSwitcher;
class WorkspaceWindowActions;

// The small actions on other applications' windows: minimizing a group, opening a group's list,
// taking a full-screen workspace out of full screen, bringing an attention item's application
// forward, the Show Desktop key and the launchers' raise; and the Accessibility gate before them.
class WindowAppActions {
public:
    WindowAppActions(AppModel& model, platform::Accessibility& accessibility, platform::Workspace& workspace,
        platform::InputEvents& inputEvents, platform::Scheduler& scheduler, tracking::Tracking& tracking,
        SpaceSwitcher& switcher, WorkspaceWindowActions& windowActions, bool legacyPermissionReset)
        : model_(model),
          accessibility_(accessibility),
          workspace_(workspace),
          inputEvents_(inputEvents),
          tracking_(tracking),
          switcher_(switcher),
          windowActions_(windowActions),
          legacyPermissionReset_(legacyPermissionReset),
          deferred_(scheduler)
    { }

    bool requireAccessibilityTrust();
    void minimizeGroupWindows(const RunningAppGroup& group);
    void minimizeGroup(const RunningAppGroup& group);
    void setGroupedListOpen(bool open, const QString& id);
    void unfullscreenWorkspace(const ManagedWorkspaceTask& workspace);
    void activateApplicationForTask(const AttentionAppItem& item);
    void pressShowDesktopKey();
    void runLauncherActionThenRaise(const std::function<void()>& action, const QString& bundleIdentifier);

private:
    // Posts the keys in order with their flags; nothing at all when one cannot be made.
    void postKeys(const QList<std::pair<std::uint16_t, bool>>& keys, const QList<std::uint64_t>& flags,
        bool allOrNothing);
    std::optional<platform::AXElement> axWindowForItem(const RunningAppItem& item);

    AppModel& model_;
    platform::Accessibility& accessibility_;
    platform::Workspace& workspace_;
    platform::InputEvents& inputEvents_;
    tracking::Tracking& tracking_;
    SpaceSwitcher& switcher_;
    WorkspaceWindowActions& windowActions_;
    bool legacyPermissionReset_;
    Deferred deferred_;
};

} // namespace deze::workspaces

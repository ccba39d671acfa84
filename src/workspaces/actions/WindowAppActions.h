#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"

#include <functional>
#include <optional>

namespace deze::workspaces {

class WindowOperations;

// The small actions on other applications' windows: minimizing a group, opening a group's list,
// taking a full-screen workspace out of full screen, bringing an attention item's application
// forward, the Show Desktop key and the launchers' raise; and the Accessibility gate before them.
class WindowAppActions {
public:
    explicit WindowAppActions(WindowOperations& ops) : ops_(ops) { }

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

    WindowOperations& ops_;
};

} // namespace deze::workspaces

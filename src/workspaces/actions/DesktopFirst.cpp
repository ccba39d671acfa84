/*
 * Both entry points only decide whether a detour is needed; detour() looks up the desktop
 * workspace, starts the switch and leaves the action with the deferred timer.
 */
#include "workspaces/actions/DesktopFirst.h"

#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/switching/SpaceSwitcher.h"

namespace deze::workspaces {

namespace {
constexpr double detourDelaySeconds = 0.35;
}

void DesktopFirst::runOnDesktop(std::function<void()> action)
{
    detour(tracking::isCurrentWorkspaceNonDesktop(model_), std::move(action));
}

void DesktopFirst::runOnDesktopWhateverBehaviour(std::function<void()> action)
{
    const auto current = tracking::currentManagedWorkspace(model_);
    detour(current && !current->isDesktopSpace, std::move(action));
}

void DesktopFirst::detour(bool needed, std::function<void()> action)
{
    const auto desktop = needed ? tracking::desktopManagedWorkspace(model_) : std::nullopt;
    // Also taken when a detour is needed but no desktop workspace is known: the action still runs.
    if (!desktop) {
        action();
        return;
    }
    switcher_.switchToManagedWorkspace(*desktop);
    deferred_.after(detourDelaySeconds, std::move(action));
}

} // namespace deze::workspaces

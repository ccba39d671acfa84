#include "workspaces/actions/DesktopFirst.h"

#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"

namespace deze::workspaces {

namespace {
constexpr double detourDelaySeconds = 0.35;
}

void DesktopFirst::runOnDesktop(std::function<void()> action)
{
    detour(ops_.workspaces().isCurrentWorkspaceNonDesktop(), std::move(action));
}

void DesktopFirst::runOnDesktopWhateverBehaviour(std::function<void()> action)
{
    const auto current = ops_.workspaces().currentWorkspace();
    detour(current && !current->isDesktopSpace, std::move(action));
}

void DesktopFirst::detour(bool needed, std::function<void()> action)
{
    auto& ws = ops_.workspaces();
    const auto desktop = needed ? ws.desktopWorkspace() : std::nullopt;
    if (!desktop) {
        action();
        return;
    }
    ws.switchToManagedWorkspace(*desktop);
    ws.after(detourDelaySeconds, std::move(action));
}

} // namespace deze::workspaces

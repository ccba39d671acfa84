/*
 * Relates a workspace to the windows and applications on its Space. Window numbers come from the
 * Space itself, their owners from the full window list, and the application's details from the
 * running applications, so a process must appear in all three to be counted.
 */
#include "workspaces/spaces/SpaceWindows.h"

#include "platform/WindowServer.h"

namespace deze::workspaces {

std::optional<QSet<quint32>> SpaceWindows::windowNumbersInSpace(const ManagedWorkspaceTask& workspace)
{
    if (workspace.spaceID == 0)
        return std::nullopt;
    const auto numbers = windowServer_.windowsInSpace(workspace.spaceID);
    if (!numbers)
        return std::nullopt;
    return QSet<quint32>(numbers->begin(), numbers->end());
}

PidSet SpaceWindows::processIDsInWorkspace(const ManagedWorkspaceTask& workspace)
{
    PidSet pids;
    const auto numbers = windowNumbersInSpace(workspace);
    if (!numbers || numbers->isEmpty())
        return pids;
    const auto list = windowServer_.copyWindowList(platform::WindowListAll);
    if (!list)
        return pids;
    // A window without a number or an owner cannot be matched and is passed over.
    QSet<qint32> owners;
    for (const auto& info : *list)
        if (info.number && info.ownerPid && numbers->contains(*info.number))
            owners.insert(*info.ownerPid);
    const auto own = workspace_.ownPid();
    for (const auto& app : workspace_.runningApplications())
        if (owners.contains(app.pid) && app.pid != own && !app.isTerminated
            && app.activationPolicy == platform::ActivationPolicy::Regular)
            pids.insert(app.pid);
    return pids;
}

std::optional<platform::RunningApplication> SpaceWindows::runningApplicationForWorkspace(
    const ManagedWorkspaceTask& workspace)
{
    // ManagedSpacesReader joins the names of several tiles with " + ", so such a name stands for
    // no single application. The comparison below ignores case, and the first match wins.
    if (workspace.isDesktopSpace || workspace.name.contains(QStringLiteral(" + ")))
        return std::nullopt;
    for (const auto& app : workspace_.runningApplications())
        if (app.localizedName.compare(workspace.name, Qt::CaseInsensitive) == 0)
            return app;
    return std::nullopt;
}

} // namespace deze::workspaces

/*
 * Joins window server data with the running applications to tell which windows and processes
 * belong to a workspace. Two sources are used: the plain list of window numbers on a Space, and
 * the description of each display's Spaces, which names the windows and owners of full-screen
 * tiles. workspaceContainsWindow tries the first and then the second, and spaceOfTaskEntry applies
 * it to each managed workspace after finding the task's window number. Results reflect the moment
 * of the call, so two calls in a row may differ.
 */
#include "tracking/spaces/SpaceWindows.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Platform.h"
#include "tracking/accessibility/WindowServerLists.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/order/WorkspaceTaskItems.h"

namespace deze::tracking {

SpaceWindows::SpaceWindows(const AppModel& model, platform::Platform& platform, TaskActivation& activation)
    : model_(model), platform_(platform), activation_(activation)
{ }

bool SpaceWindows::isRegular(qint32 pid)
{
    const auto app = platform_.workspace.runningApplication(pid);
    // A process that is no longer known, has ended or is not a regular application is refused.
    return app && !app->isTerminated && app->activationPolicy == platform::ActivationPolicy::Regular;
}

std::optional<QSet<quint32>> SpaceWindows::windowNumbersInSpace(const ManagedWorkspaceTask& workspace)
{
    if (workspace.spaceID == 0)
        return std::nullopt;
    const auto numbers = platform_.windowServer.windowsInSpace(workspace.spaceID);
    if (!numbers)
        return std::nullopt;
    // An empty set is a real answer, a Space without windows, and differs from the empty optional
    // above.
    return QSet<quint32>(numbers->cbegin(), numbers->cend());
}

PidSet SpaceWindows::processIDsInWorkspace(const ManagedWorkspaceTask& workspace)
{
    PidSet pids;
    // Asked even for Space 0: the window server decides what that means.
    const auto numbers = platform_.windowServer.windowsInSpace(workspace.spaceID);
    // Leaving here spares the costly list of all windows when there is nothing to match.
    if (!numbers || numbers->isEmpty())
        return pids;
    const QSet<quint32> windowNumbers(numbers->cbegin(), numbers->cend());
    const auto list = platform_.windowServer.copyWindowList(platform::WindowListAll);
    if (!list)
        return pids;
    // Regular processes are gathered once, so the loop over the windows needs no application
    // lookup for each entry.
    PidSet regular;
    for (const auto& app : platform_.workspace.runningApplications())
        if (!app.isTerminated && app.activationPolicy == platform::ActivationPolicy::Regular)
            regular.insert(app.pid);
    // Several windows of one process yield a single pid, as the result is a set.
    for (const auto& entry : *list)
        if (const auto pid = WindowServerLists::windowOwnerPID(entry, windowNumbers, regular))
            pids.insert(*pid);
    return pids;
}

QList<WorkspaceWindowCloseTarget> SpaceWindows::fullScreenWindowTargets(
    const WorkspaceList& workspaces, const std::optional<PidSet>& processFilter)
{
    QList<WorkspaceWindowCloseTarget> targets;
    const auto displays = platform_.windowServer.managedDisplaySpaces();
    if (!displays)
        return targets;
    const auto own = platform_.workspace.ownPid();
    // Spans all displays, so a window described under two of them becomes one target.
    QSet<QString> seen;
    for (const auto& display : *displays) {
        if (!display.spaces)
            continue;
        for (const auto& space : *display.spaces) {
            if (space.type != 4)
                continue;
            // id64 has precedence over managedSpaceId; with neither, the number is 0 and the uuid
            // is left to identify the Space.
            const std::uint64_t managedID = space.id64.value_or(space.managedSpaceId.value_or(0));
            const QString uuid = space.uuid.value_or(QString());
            // Either the number or the uuid is enough. The test for an empty uuid keeps a Space
            // without one from matching a workspace whose id is empty too.
            const auto workspace = std::find_if(workspaces.cbegin(), workspaces.cend(), [&](const auto& w) {
                return !w.isDesktopSpace && (w.spaceID == managedID || (!uuid.isEmpty() && w.id == uuid));
            });
            if (workspace == workspaces.cend())
                continue;
            struct Candidate {
                qint32 pid;
                quint32 window;
            };
            QList<Candidate> candidates;
            // A Space shared by two windows has a tile for each, and both become candidates.
            // tileWindowId wins over fsWid: a tile with pid 500, no tileWindowId and fsWid 77
            // gives the pair 500 and 77. Tiles lacking a pid or both numbers are passed over.
            for (const auto& tile : space.tiles.value_or(QList<platform::SpaceTile> {}))
                if (tile.pid && (tile.tileWindowId || tile.fsWid))
                    candidates.append({ *tile.pid, tile.tileWindowId.value_or(tile.fsWid.value_or(0)) });
            // The Space's own owner and window serve only when no tile was usable, so tile data is
            // not mixed with it.
            if (candidates.isEmpty() && space.pid && (space.tileWindowId || space.fsWid))
                candidates.append({ *space.pid, space.tileWindowId.value_or(space.fsWid.value_or(0)) });
            for (const auto& c : candidates) {
                // The own process is left out, so these targets never include this application's
                // windows.
                if (c.pid < 1 || c.pid == own || c.window == 0)
                    continue;
                if (processFilter && !processFilter->contains(c.pid))
                    continue;
                // This asks the system about the process, so it comes after the cheap tests.
                if (!isRegular(c.pid))
                    continue;
                const QString key = QStringLiteral("%1:%2").arg(c.pid).arg(c.window);
                if (seen.contains(key))
                    continue;
                // Marked only after passing all tests. The key joins both values, as in "500:77",
                // so two windows of one process remain separate targets.
                seen.insert(key);
                targets.append({ c.pid, c.window, workspace->name, *workspace });
            }
        }
    }
    return targets;
}

bool SpaceWindows::workspaceContainsWindow(
    const ManagedWorkspaceTask& workspace, quint32 windowNumber, const RunningAppItem& task)
{
    // A desktop Space is never reported as containing a window, even if the window is there.
    if (workspace.isDesktopSpace)
        return false;
    if (const auto numbers = windowNumbersInSpace(workspace); numbers && numbers->contains(windowNumber))
        return true;
    // The second look covers windows the plain list misses, or a workspace without a Space number.
    // Limiting it to the task's process avoids checking other applications.
    const auto targets = fullScreenWindowTargets({ workspace }, PidSet { task.processIdentifier });
    return std::any_of(
        targets.cbegin(), targets.cend(), [&](const auto& t) { return t.windowID == windowNumber; });
}

std::optional<ManagedWorkspaceTask> SpaceWindows::spaceOfTaskEntry(const RunningAppItem& task)
{
    // An entry that is itself a workspace is answered by its id alone, with no window lookup; this
    // is the one way a desktop Space can be returned.
    for (const auto& workspace : model_.managedWorkspaceTasks())
        if (EntryId::workspace(workspace.id).text() == task.id)
            return workspace;
    const auto element = activation_.axWindowForTask(task);
    std::optional<quint32> number;
    // The stored number has precedence. Accessibility is read only without one, and its 0 counts
    // as no number.
    if (const auto known = model_.knownWindowIDByTaskID().constFind(task.id);
        known != model_.knownWindowIDByTaskID().cend())
        number = *known;
    else if (element)
        if (const auto read = platform_.accessibility.windowNumber(*element); read && *read != 0)
            number = *read;
    if (!number)
        return std::nullopt;
    // The first containing workspace in the model's order wins.
    for (const auto& workspace : model_.managedWorkspaceTasks())
        if (workspaceContainsWindow(workspace, *number, task))
            return workspace;
    return std::nullopt;
}

} // namespace deze::tracking

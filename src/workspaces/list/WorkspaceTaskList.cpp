/*
 * Brings the model's workspace list in line with the Spaces reader, and then everything keyed by a
 * workspace id. A refresh compares the old and new lists to find new workspaces and a change of
 * the current one, stores the list, places the workspaces, prunes the tables and gives out display
 * names. The order matters, since placement reads the stored list and naming reuses names that
 * pruning has freed. New full-screen workspaces can also get a title, read from their windows
 * through accessibility.
 */
#include "workspaces/list/WorkspaceTaskList.h"

#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/placement/WorkspacePlacement.h"
#include "workspaces/spaces/ManagedSpacesReader.h"
#include "workspaces/spaces/SpaceWindows.h"
#include "workspaces/state/WorkspaceStateTables.h"
#include "workspaces/timers/RefreshTimers.h"

namespace deze::workspaces {

WorkspaceTaskList::WorkspaceTaskList(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    ManagedSpacesReader& spaces, SpaceWindows& spaceWindows, WorkspaceStateTables& states,
    WorkspacePlacement& placement, RefreshTimers& timers)
    : model_(model),
      platform_(platform),
      tracking_(tracking),
      spaces_(spaces),
      spaceWindows_(spaceWindows),
      states_(states),
      placement_(placement),
      timers_(timers),
      deferred_(platform.scheduler)
{ }

void WorkspaceTaskList::refreshManagedWorkspaceTasks()
{
    const auto read = spaces_.readManagedWorkspaceTasks();
    // Both parts are needed: the same read can still call for work if something else changed the
    // model. Two failed reads in a row also count as equal.
    if (last_ && last_->revision == model_.revision() && last_->read == read) {
        // The tables other than the model's and the title timer are kept in step all the same.
        if (read) {
            StringSet ids;
            for (const auto& task : *read)
                ids.insert(task.id);
            states_.pruneTaskbarStates(ids);
        }
        timers_.updateWorkspaceTitleResolveTimer();
        return;
    }

    // Taken before the new list is stored, as the comparisons below need the previous state.
    const auto old = model_.managedWorkspaceTasks();
    StringSet oldIDs;
    for (const auto& task : old)
        oldIDs.insert(task.id);

    // A failed read becomes an empty list here; read itself is kept to tell "no answer" from "no
    // workspaces" further down.
    WorkspaceList list = read.value_or(WorkspaceList());

    // Later steps need a current workspace. If none is marked, the first desktop Space is chosen,
    // or the first entry when there is no desktop. The check for an empty list keeps first()
    // valid.
    if (!list.isEmpty() && !tracking::currentWorkspaceID(list)) {
        auto it = std::find_if(list.begin(), list.end(), [](const auto& t) { return t.isDesktopSpace; });
        (it != list.end() ? *it : list.first()).isCurrent = true;
    }
    StringSet newIDs;
    for (const auto& task : list)
        newIDs.insert(task.id);
    // Only full-screen workspaces count as discovered. When the old list is empty, as after a
    // failed read, all of them do.
    WorkspaceList discovered;
    for (const auto& task : list)
        if (!task.isDesktopSpace && !oldIDs.contains(task.id))
            discovered.append(task);

    // Without an answer from the window server the stored placements and per-workspace tables are
    // kept: the Spaces are most likely still there and come back with the next read.
    if (read) {
        const auto desktopIDs = model_.forcedDesktopWorkspaceIDs() & newIDs;
        model_.set(setting::forcedDesktopWorkspaceIDs, desktopIDs);
        auto hosts = model_.forcedWorkspacePlacementHosts();
        // A placement needs both ends: with A placed under B, the entry goes when either A or B is
        // gone.
        hosts.removeIf(
            [&](const auto& e) { return !newIDs.contains(e.key()) || !newIDs.contains(e.value()); });
        model_.set(setting::forcedWorkspacePlacementHosts, hosts);
    }

    const auto oldCurrent = tracking::currentWorkspaceID(old);
    const auto newCurrent = tracking::currentWorkspaceID(list);
    // In this behaviour no restore is left waiting, whichever workspace is current.
    if (model_.workspaceTaskbarBehavior() == QStringLiteral("desktop")) {
        model_.set(state::pendingWorkspaceColorRestoreID, std::nullopt);
        model_.set(state::pendingWorkspaceTaskbarRestoreID, std::nullopt);
    } else if (oldCurrent && newCurrent && *oldCurrent != *newCurrent) {
        // Moving from A to B schedules both restores for B and keeps A as the previous workspace.
        // Both ids must be known, so a failed read does not pass for a switch.
        model_.set(state::pendingWorkspaceColorRestoreID, newCurrent);
        model_.set(state::pendingWorkspaceTaskbarRestoreID, newCurrent);
        model_.set(state::previousManagedWorkspaceID, oldCurrent);
    } else if (!oldCurrent && newCurrent && model_.restoredRestartWorkspaceBackup()) {
        // After a restart there is no old current workspace to compare with, so a restore is
        // scheduled only where saved state exists. Clearing the flag below makes this happen once.
        if (model_.workspaceTemporaryColorTables().contains(*newCurrent))
            model_.set(state::pendingWorkspaceColorRestoreID, newCurrent);
        if (states_.hasTaskbarState(*newCurrent))
            model_.set(state::pendingWorkspaceTaskbarRestoreID, newCurrent);
        model_.set(state::restoredRestartWorkspaceBackup, false);
    }

    if (list != model_.managedWorkspaceTasks()) {
        model_.set(state::managedWorkspaceTasks, list);
        TaskList items = model_.runningApps();
        for (const auto& task : list)
            items.append(tracking_.workspaceTaskItems().makeWorkspaceTaskItem(task));
        tracking_.workspaceTaskItems().updateTabTimestamps(items);
    }

    if (!discovered.isEmpty()) {
        tracking_.reconcileWorkspaceTaskState(discovered);
        if (model_.expertRemoveDuplicateTabWhenWSDiscovered()) {
            StringSet ids;
            for (const auto& task : discovered)
                ids.insert(task.id);
            // Looks again after 0.25 s and 0.75 s. Ids are captured instead of tasks because the
            // list may have changed by then.
            for (const double delay : { 0.25, 0.75 })
                deferred_.after(delay, [this, ids] { reconcileDiscoveredWorkspaces(ids); });
        }
    }

    placement_.placeWorkspacesForDesktopBehavior();

    // After a failed read newIDs is empty, and pruning with it would wipe every table.
    if (read)
        pruneWorkspaceTables(newIDs);

    // Read after pruning, so names of closed workspaces are free again. Workspaces that already
    // have a name keep it.
    auto assigned = model_.workspaceAssignedDisplayNames();
    StringSet taken(assigned.cbegin(), assigned.cend());
    WorkspaceList toResolve;
    for (const auto& task : list) {
        if (assigned.contains(task.id))
            continue;
        const QString base = task.isDesktopSpace ? QStringLiteral("Desktop") : task.name;
        // Takes the lowest free number: with "Desktop WS1" and "Desktop WS3" taken, the next
        // desktop becomes "Desktop WS2".
        for (int n = 1;; ++n) {
            const QString name = base + QStringLiteral(" WS") + QString::number(n);
            if (taken.contains(name))
                continue;
            assigned.insert(task.id, name);
            // Reserved at once, so two new workspaces with the same base name in one refresh get
            // different numbers.
            taken.insert(name);
            break;
        }
        if (model_.expertAttemptResolveWorkspaceTitles() && !task.isDesktopSpace)
            toResolve.append(task);
    }
    model_.set(state::workspaceAssignedDisplayNames, assigned);
    for (const auto& task : toResolve)
        resolveWorkspaceTitle(task);

    timers_.updateWorkspaceTitleResolveTimer();
    // The revision is recorded last, so this refresh's own changes don't defeat the next
    // comparison. The raw read is stored, not the list, whose current mark may have been filled in
    // above.
    last_ = LastRefresh { read, model_.revision() };
}

// Keeps only entries whose workspace id is in ids; an empty set therefore clears these tables.
void WorkspaceTaskList::pruneWorkspaceTables(const StringSet& ids)
{
    auto stale = [&ids](const auto& e) { return !ids.contains(e.key()); };
    model_.modify(state::workspaceCustomTitles, [&](StringMap& m) { m.removeIf(stale); });
    model_.set(state::userNamedWorkspaceIDs, model_.userNamedWorkspaceIDs() & ids);
    model_.modify(state::workspaceAssignedDisplayNames, [&](StringMap& m) { m.removeIf(stale); });
    model_.modify(state::workspaceTemporaryColorTables, [&](ColorTables& m) { m.removeIf(stale); });
    states_.pruneTaskbarStates(ids);
}

void WorkspaceTaskList::reconcileDiscoveredWorkspaces(const StringSet& ids)
{
    // The setting may have been turned off during the delay.
    if (!model_.expertRemoveDuplicateTabWhenWSDiscovered())
        return;
    // Tasks are looked up afresh, so a workspace closed in the meantime drops out.
    WorkspaceList tasks;
    for (const auto& task : model_.managedWorkspaceTasks())
        if (!task.isDesktopSpace && ids.contains(task.id))
            tasks.append(task);
    if (!tasks.isEmpty())
        tracking_.reconcileWorkspaceTaskState(tasks);
}

// Matches the Space's window numbers against the accessibility windows of running applications and
// stores the first title that isn't blank. A name given by the user is left alone, and when
// nothing matches the present title stays.
void WorkspaceTaskList::resolveWorkspaceTitle(const ManagedWorkspaceTask& workspace)
{
    if (!model_.expertAttemptResolveWorkspaceTitles() || model_.userNamedWorkspaceIDs().contains(workspace.id))
        return;
    const auto numbers = spaceWindows_.windowNumbersInSpace(workspace);
    if (!numbers || numbers->isEmpty())
        return;
    const auto own = platform_.workspace.ownPid();
    for (const auto& app : platform_.workspace.runningApplications()) {
        // This process and applications without a regular activation policy are passed over as
        // sources of a title.
        if (app.pid == own || app.activationPolicy != platform::ActivationPolicy::Regular)
            continue;
        const auto windows = platform_.accessibility.copyAttributeValue(
            platform_.accessibility.applicationElement(app.pid), platform::ax::Windows);
        const auto* list = platform::axAs<platform::AXElementList>(windows);
        if (!list)
            continue;
        for (const auto& window : *list) {
            const auto number = platform_.accessibility.windowNumber(window);
            if (!number || !numbers->contains(*number))
                continue;
            const auto title = platform_.accessibility.copyAttributeValue(window, platform::ax::Title);
            const auto* text = platform::axAs<QString>(title);
            // A blank title doesn't end the search; another window of the same Space may have one.
            if (!text || text->trimmed().isEmpty())
                continue;
            // An unchanged title is not written again, which leaves the model alone on repeated
            // calls.
            if (model_.workspaceCustomTitles().value(workspace.id) != *text)
                model_.modify(
                    state::workspaceCustomTitles, [&](StringMap& m) { m.insert(workspace.id, *text); });
            return;
        }
    }
}

} // namespace deze::workspaces

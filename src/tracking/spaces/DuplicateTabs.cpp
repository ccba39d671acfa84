/*
 * Finds the tasks whose windows lie on given Spaces and takes them out of the model. Window
 * numbers link the two sides: the Spaces supply a set of them, and each task is resolved to its
 * own number, from stored data where allowed and otherwise through accessibility. The matching ids
 * are collected first, then removed from the task lists, the order, the group data and the number
 * map, and the result is saved last. Outside the "desktop" behavior nothing is changed.
 */
#include "tracking/spaces/DuplicateTabs.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Accessibility.h"
#include "tracking/RefreshCycle.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/SpaceWindows.h"

namespace deze::tracking {

bool DuplicateTabs::isOnWindowNumbers(
    const RunningAppItem& task, const QSet<quint32>& windowNumbers, bool cheapFirst)
{
    // A workspace entry stands for a Space and not for a window, so it must survive the removal.
    if (EntryId::kindOf(task.id) == EntryId::Kind::Workspace)
        return false;
    if (cheapFirst) {
        const auto& known = model_.knownWindowIDByTaskID();
        // A known number settles the question either way; a miss here does not fall back to
        // accessibility.
        if (const auto it = known.constFind(task.id); it != known.cend())
            return windowNumbers.contains(*it);
        if (EntryId::kindOf(task.id) == EntryId::Kind::ListedWindow) {
            // The last piece of the id is taken as the window number: an id ending in ":4211"
            // gives 4211. If that piece is no number, accessibility decides below.
            const auto pieces = task.id.split(u':', Qt::SkipEmptyParts);
            bool ok = false;
            const auto number = pieces.isEmpty() ? 0u : pieces.last().toUInt(&ok, 10);
            if (ok)
                return windowNumbers.contains(number);
        }
    }
    const auto windows = access_.copyAXWindows(task.processIdentifier);
    if (!windows || windows->isEmpty())
        return false;
    const auto element = access_.axWindowForItem(task, *windows);
    if (!element)
        return false;
    const auto number = ax_.windowNumber(*element);
    // Number 0 counts as unreadable, and a task without a readable number is kept.
    return number && *number != 0 && windowNumbers.contains(*number);
}

StringSet DuplicateTabs::taskIDsOnWindowNumbers(const TaskList& tasks, const QSet<quint32>& windowNumbers)
{
    const bool cheapFirst = model_.expertRemoveDuplicateTabWhenWSDiscovered();
    StringSet ids;
    for (const auto& task : tasks)
        if (isOnWindowNumbers(task, windowNumbers, cheapFirst))
            ids.insert(task.id);
    return ids;
}

void DuplicateTabs::removeDuplicateTabsForDiscoveredWorkspaces(const StringSet& workspaceIDs)
{
    auto& model = model_;
    if (!model.expertRemoveDuplicateTabWhenWSDiscovered())
        return;
    WorkspaceList selected;
    // Desktop Spaces are left out, because their windows belong on the taskbar as ordinary tasks.
    for (const auto& workspace : model.managedWorkspaceTasks())
        if (!workspace.isDesktopSpace && workspaceIDs.contains(workspace.id))
            selected.append(workspace);
    if (!selected.isEmpty())
        reconcileWorkspaceTaskState(selected);
}

void DuplicateTabs::reconcileWorkspaceTaskState(const WorkspaceList& workspaces)
{
    auto& model = model_;
    if (model.workspaceTaskbarBehavior() != QStringLiteral("desktop") || workspaces.isEmpty())
        return;
    // The windows of all given Spaces form one set. A Space that cannot be read adds nothing, so
    // its tasks stay.
    QSet<quint32> windows;
    for (const auto& workspace : workspaces)
        if (const auto numbers = spaces_.windowNumbersInSpace(workspace))
            windows.unite(*numbers);
    if (windows.isEmpty())
        return;
    // Ids are collected from both lists before the first change, since the matching may read
    // knownWindowIDByTaskID, which is trimmed further down.
    auto ids = taskIDsOnWindowNumbers(model.runningApps(), windows);
    const auto scanned = model.scannedRunningApps();
    if (scanned)
        ids.unite(taskIDsOnWindowNumbers(*scanned, windows));
    // Without a match nothing is written, saved or signalled.
    if (ids.isEmpty())
        return;

    // The list is taken by value, so the model's own list stays untouched until set receives the
    // reduced copy.
    auto without = [&](TaskList list) {
        list.removeIf([&](const RunningAppItem& t) { return ids.contains(t.id); });
        return list;
    };
    model.set(state::runningApps, without(model.runningApps()));
    workspaceItems_.refreshTabTimestamps();
    if (scanned)
        model.set(state::scannedRunningApps, without(*scanned));
    auto order = model.taskOrder();
    order.removeIf([&](const QString& id) { return ids.contains(id); });
    model.set(setting::taskOrder, order);
    auto members = model.customGroupMembers();
    members.removeIf([&](const auto& e) { return ids.contains(e.key()); });
    model.set(setting::customGroupMembers, members);
    model.set(setting::forcedUngroupedWindows, model.forcedUngroupedWindows() - ids);
    model.modify(state::knownWindowIDByTaskID, [&](WindowNumberMap& known) {
        known.removeIf([&](const auto& e) { return ids.contains(e.key()); });
    });
    // Removing members may have left groups empty, so pruning follows that removal and precedes
    // the saving of the groups.
    customGroups_.pruneEmptyCustomGroups();
    model.persist(SettingId::taskOrder);
    customGroups_.saveCustomGroups();
    // Emitted last, so that a directly connected receiver finds every list already reduced.
    emit cycle_.saveCurrentWorkspaceTaskbarState();
}

} // namespace deze::tracking

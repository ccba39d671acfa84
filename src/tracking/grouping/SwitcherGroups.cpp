/*
 * Splits the windows of the running applications into priority and regular groups by a set of
 * marked ids, and orders windows by time. Marked custom groups are taken first, then the automatic
 * groups of each process. A shared set of claimed window ids keeps a window that went into a
 * priority group from turning up again in a later one.
 */
#include "tracking/grouping/SwitcherGroups.h"

#include "model/AppModel.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/utilities/SmallRoutines.h"

#include <algorithm>

namespace deze::tracking {

std::pair<QList<RunningAppGroup>, QList<RunningAppGroup>> SwitcherGroups::pivoSwitcherGroups() const
{
    const auto& marked = model_.piVoPriorityIDs();
    StringSet claimed;
    QList<RunningAppGroup> priority;
    QList<RunningAppGroup> regular;
    // Only custom groups are used from this list. Automatic ones come from automaticGroups below,
    // which holds every running window, so the windows of an unmarked custom group turn up there.
    for (const auto& entry : groups_.taskbarGroups(true, false)) {
        const auto* group = std::get_if<RunningAppGroup>(&entry.content);
        if (!group || !group->isCustom || !marked.contains(group->id))
            continue;
        RunningAppGroup kept = *group;
        kept.windows.clear();
        for (const auto& window : group->windows)
            if (!claimed.contains(window.id)) {
                claimed.insert(window.id);
                kept.windows.append(window);
            }
        if (!kept.windows.isEmpty())
            priority.append(kept);
    }
    for (const auto& group : groups_.automaticGroups()) {
        TaskList remaining;
        for (const auto& window : group.windows)
            if (!claimed.contains(window.id))
                remaining.append(window);
        if (remaining.isEmpty())
            continue;
        auto made = [&](const QString& id, const TaskList& windows) {
            return RunningAppGroup { id, group.appName, group.icon, windows, false, std::nullopt };
        };
        // A marked group takes all its remaining windows, whether or not they are marked
        // themselves.
        if (marked.contains(group.id)) {
            priority.append(made(group.id, remaining));
            for (const auto& window : remaining)
                claimed.insert(window.id);
            continue;
        }
        TaskList markedWindows;
        TaskList others;
        for (const auto& window : remaining)
            (marked.contains(window.id) ? markedWindows : others).append(window);
        if (!markedWindows.isEmpty()) {
            // The prefix keeps the two halves of a split group apart: of windows 1, 2 and 3 with
            // only 2 marked, 2 goes to priority under the prefixed id, while 1 and 3 stay regular
            // under the group's own.
            priority.append(made(QStringLiteral("pivo-priority:") + group.id, markedWindows));
            for (const auto& window : markedWindows)
                claimed.insert(window.id);
        }
        if (!others.isEmpty())
            regular.append(made(group.id, others));
    }
    return { priority, regular };
}

TaskList SwitcherGroups::groupStackSortingOrder(const TaskList& windows, const QString& sorting) const
{
    if (sorting == QStringLiteral("none"))
        return windows;
    const bool ascending = sorting == QStringLiteral("oldToNew");
    QList<std::pair<int, RunningAppItem>> paired;
    // std::sort does not keep equal elements in order, so the comparison is given each window's
    // input position too.
    for (int i = 0; i < windows.size(); ++i)
        paired.append({ i, windows.at(i) });
    const auto& times = model_.tabCreationOrModificationTimes();
    std::sort(paired.begin(), paired.end(),
        [&](const auto& a, const auto& b) { return tabTimeOrderPrecedes(times, a, b, ascending); });
    TaskList sorted;
    for (const auto& [position, window] : paired)
        sorted.append(window);
    return sorted;
}

} // namespace deze::tracking

/*
 * Derives the taskbar's workspace entries and the order of all entries from the model on each
 * call, keeping no results between calls. Fewer than two workspaces count as nothing to group or
 * switch between. Sorting takes one snapshot of the tracked places, asks for each entry's position
 * in it, and puts workspace groups ahead of everything else.
 */
#include "workspaces/entries/WorkspaceEntries.h"

#include "model/AppModel.h"
#include "tracking/Tracking.h"

#include <algorithm>

namespace deze::workspaces {

namespace {
// Stands for an entry without a place. The search for a group's lowest place starts from it, so it
// has to compare greater than any real place.
constexpr qint64 notInOrder = tracking::TaskEntryPlaces::none;
}

QList<TaskbarEntry> WorkspaceEntries::workspaceGroupEntries() const
{
    if (!model_.displayFullWSMenuByQuicklyLaunch() || model_.managedWorkspaceTasks().size() < 2)
        return {};
    return { TaskbarEntry {
        QStringLiteral("workspace-group"), WorkspaceGroup { model_.managedWorkspaceTasks() } } };
}

WorkspaceList WorkspaceEntries::workspaceTasksForSwitcher() const
{
    const auto& list = model_.managedWorkspaceTasks();
    return list.size() >= 2 ? list : WorkspaceList();
}

qint64 WorkspaceEntries::taskOrderPosition(const TaskbarEntry& entry, const tracking::TaskEntryPlaces& places)
{
    auto indexOf = [&places](const QString& key) { return places.place(key); };
    if (std::holds_alternative<ManagedWorkspaceTask>(entry.content))
        return indexOf(entry.id);
    if (const auto* item = std::get_if<RunningAppItem>(&entry.content))
        return indexOf(item->id);
    if (const auto* group = std::get_if<RunningAppGroup>(&entry.content)) {
        // A custom group sits where its first window does, wherever its other windows are.
        if (group->isCustom)
            return group->windows.isEmpty() ? notInOrder : indexOf(group->windows.first().id);
        // Other groups take the lowest place among their windows: places 7, 3 and 5 give 3. With
        // no windows, or none in the order, the result stays notInOrder.
        qint64 best = notInOrder;
        for (const auto& window : group->windows)
            best = std::min(best, indexOf(window.id));
        return best;
    }
    return notInOrder;
}

QList<TaskbarEntry> WorkspaceEntries::sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries) const
{
    // Each id's place, looked up per entry in the order's own tables: a search of the list for
    // each would make the sort quadratic in the windows, and making the list every window's cost.
    const auto places = tracking_.taskEntryPlaces();
    QList<TaskbarEntry> groups;
    // Pointers into the input avoid copying entries during the sort; they stay valid because the
    // input is not changed here.
    QList<std::pair<qint64, const TaskbarEntry*>> others;
    groups.reserve(entries.size());
    others.reserve(entries.size());
    for (const auto& entry : entries) {
        if (std::holds_alternative<WorkspaceGroup>(entry.content))
            groups.append(entry);
        else
            others.append({ taskOrderPosition(entry, places), &entry });
    }
    // Stable: equal positions keep their input order.
    std::stable_sort(
        others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Groups already lead the result. A window at 4, a group and a window at 2 come out as the
    // group, 2, 4.
    for (const auto& [position, entry] : others)
        groups.append(*entry);
    return groups;
}

} // namespace deze::workspaces

/*
 * Decides whether a tab's title shows and whether the tab counts as active or previous. A stored
 * override, keyed by slot id, wins over the default that follows from the mode and the
 * forced-ungrouped windows. The toggles write the opposite of the present state into that same
 * map, so a toggled slot stops following the default.
 */
#include "tracking/grouping/TabTitles.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "tracking/actions/RecentWindows.h"

namespace deze::tracking {

// Nullopt means nothing is stored, which is not the same as a stored false: only the first lets
// the default decide.
std::optional<bool> TabTitles::taskTitleVisibilityOverride(const QString& slotID) const
{
    const auto& overrides = model_.taskTitleVisibilityOverrides();
    const auto it = overrides.constFind(slotID);
    if (it == overrides.cend())
        return std::nullopt;
    return *it;
}

bool TabTitles::defaultTaskTitleVisibility(const RunningAppItem& task) const
{
    if (!model_.zudizovDovrinMode())
        return true;
    return model_.forcedUngroupedWindows().contains(task.id);
}

bool TabTitles::groupTitleVisible(const RunningAppGroup& group) const
{
    return taskTitleVisibilityOverride(group.id).value_or(!model_.zudizovDovrinMode());
}

bool TabTitles::showsTaskTitle(const TaskbarEntry& entry) const
{
    if (const auto stored = taskTitleVisibilityOverride(entry.id))
        return *stored;
    if (!model_.zudizovDovrinMode())
        return true;
    // In this mode a group hides its title by default, and a single task shows it only when it was
    // forced out of its group.
    if (std::holds_alternative<RunningAppGroup>(entry.content))
        return false;
    if (const auto* task = std::get_if<RunningAppItem>(&entry.content))
        return defaultTaskTitleVisibility(*task);
    return false;
}

void TabTitles::toggleTaskTitleVisibility(const RunningAppItem& task)
{
    // With the mode on, no override and no forced mark, current is false and true is stored. The
    // next toggle stores false; it does not remove the entry.
    const bool current = taskTitleVisibilityOverride(task.id).value_or(
        model_.zudizovDovrinMode() ? defaultTaskTitleVisibility(task) : true);
    model_.modify(
        state::taskTitleVisibilityOverrides, [&](BoolMap& overrides) { overrides[task.id] = !current; });
}

void TabTitles::toggleGroupTitleVisibility(const RunningAppGroup& group)
{
    const bool visible = groupTitleVisible(group);
    model_.modify(
        state::taskTitleVisibilityOverrides, [&](BoolMap& overrides) { overrides[group.id] = !visible; });
}

bool TabTitles::isPreviousWindowOfApplication(const RunningAppItem& task) const
{
    if (task.isActive)
        return false;
    const auto& previous = model_.previousWindowIDsByApplication();
    const auto it = previous.constFind(RecentWindows::applicationKey(task));
    return it != previous.cend() && *it == task.id;
}

bool TabTitles::isPreviousTaskEntry(const RunningAppItem& task) const
{
    // A workspace entry is judged by its workspace, as long as the model still lists it.
    if (EntryId::kindOf(task.id) == EntryId::Kind::Workspace)
        for (const auto& workspace : model_.managedWorkspaceTasks())
            if (EntryId::workspace(workspace.id).text() == task.id)
                return isPreviousManagedWorkspace(workspace);
    if (!isPreviousWindowOfApplication(task))
        return false;
    // A second window of the same application is enough to confirm the strip. A lone window also
    // needs the setting below and must be the one the model recorded.
    const auto key = RecentWindows::applicationKey(task);
    for (const auto& other : model_.runningApps())
        if (other.id != task.id && RecentWindows::applicationKey(other) == key)
            return true;
    if (!model_.includeSingleAppWindowsInPreviousStrips())
        return false;
    return model_.singleAppPreviousWindowID() == task.id;
}

bool TabTitles::isPreviousManagedWorkspace(const ManagedWorkspaceTask& workspace) const
{
    if (workspace.isCurrent)
        return false;
    return model_.previousManagedWorkspaceID() == workspace.id;
}

bool TabTitles::isActiveStripWindow(const RunningAppItem& task) const
{
    // The recorded id counts too, so a window can have the active strip while isActive is false.
    return task.isActive || model_.activeBlueStripWindowID() == task.id;
}

} // namespace deze::tracking

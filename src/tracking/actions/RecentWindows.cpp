#include "tracking/actions/RecentWindows.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "tracking/order/WorkspaceTaskItems.h"

namespace deze::tracking {

QString RecentWindows::applicationKey(const RunningAppItem& task)
{
    if (task.bundleIdentifier)
        return *task.bundleIdentifier;
    return QStringLiteral("pid:") + QString::number(task.processIdentifier);
}

TaskList RecentWindows::markingActive(const TaskList& tasks, const RunningAppItem& task)
{
    auto marked = tasks;
    for (auto& item : marked)
        item.isActive = item.id == task.id;
    return marked;
}

TaskList RecentWindows::clearingActive(const TaskList& tasks, const RunningAppItem& task)
{
    auto cleared = tasks;
    for (auto& item : cleared)
        if (item.id == task.id)
            item.isActive = false;
    return cleared;
}

void RecentWindows::noteRecentWindow(const RunningAppItem& task)
{
    auto ids = model_.recentWindowIDs();
    ids.removeAll(task.id);
    ids.prepend(task.id);
    model_.set(setting::recentWindowIDs, ids.mid(0, 8));
    model_.persist(SettingId::recentWindowIDs);
}

TaskList RecentWindows::recentWindowItems() const
{
    TaskList items;
    const auto& running = model_.runningApps();
    for (const auto& id : model_.recentWindowIDs()) {
        const auto it
            = std::find_if(running.cbegin(), running.cend(), [&](const auto& t) { return t.id == id; });
        if (it != running.cend())
            items.append(*it);
    }
    return items;
}

std::optional<RunningAppItem> RecentWindows::runningAppItemForEntry(const QString& entry) const
{
    if (EntryId::kindOf(entry) == EntryId::Kind::Workspace)
        return std::nullopt;
    for (const auto& task : model_.runningApps())
        if (task.id == entry)
            return task;
    return std::nullopt;
}

std::optional<ManagedWorkspaceTask> RecentWindows::workspaceTaskForEntry(const QString& entry) const
{
    const EntryId id = EntryId::fromText(entry);
    if (!id.is(EntryId::Kind::Workspace))
        return std::nullopt;
    for (const auto& workspace : model_.managedWorkspaceTasks())
        if (workspace.id == id.rest())
            return workspace;
    return std::nullopt;
}

void RecentWindows::updateWindowStrips(const TaskList& tasks)
{
    const auto old = model_.activeBlueStripWindowID();
    auto& activeMap = activeWindowIDs_;
    auto previousMap = model_.previousWindowIDsByApplication();
    const auto single = model_.singleAppPreviousWindowID();
    // Only the few ids the strips remember are asked about: a set of every task's id would be
    // built on each refresh for them.
    StringSet asked;
    asked.reserve(activeMap.size() + previousMap.size() + 2);
    for (const auto& id : std::as_const(activeMap))
        asked.insert(id);
    for (const auto& id : std::as_const(previousMap))
        asked.insert(id);
    if (old)
        asked.insert(*old);
    if (single)
        asked.insert(*single);
    StringSet ids;
    ids.reserve(asked.size());
    for (const auto& task : tasks)
        if (asked.contains(task.id))
            ids.insert(task.id);
    const auto active = std::find_if(tasks.cbegin(), tasks.cend(), [](const auto& t) { return t.isActive; });
    const bool hasActive = active != tasks.cend();
    if (hasActive && old != active->id)
        model_.set(state::activeBlueStripWindowID, active->id);
    else if (!hasActive && old && !ids.contains(*old))
        model_.set(state::activeBlueStripWindowID, std::nullopt);

    activeMap.removeIf([&](const auto& e) { return !ids.contains(e.value()); });
    previousMap.removeIf([&](const auto& e) { return !ids.contains(e.value()); });

    const bool switched = hasActive && old && *old != active->id;
    if (switched)
        for (auto it = activeMap.cbegin(); it != activeMap.cend(); ++it)
            if (it.value() == *old) {
                previousMap.insert(it.key(), *old);
                break;
            }
    for (const auto& task : tasks) {
        if (!task.isActive)
            continue;
        const auto key = applicationKey(task);
        const auto current = activeMap.constFind(key);
        if (current == activeMap.cend()) {
            previousMap.remove(key);
        } else if (*current == task.id) {
            continue;
        } else {
            previousMap.insert(key, *current);
        }
        activeMap.insert(key, task.id);
    }

    if (model_.includeSingleAppWindowsInPreviousStrips()) {
        if (switched && ids.contains(*old))
            model_.set(state::singleAppPreviousWindowID, *old);
        if (const auto now = model_.singleAppPreviousWindowID(); now && !ids.contains(*now))
            model_.set(state::singleAppPreviousWindowID, std::nullopt);
    }
    // set() announces only a change, so unchanged refreshes redraw nothing.
    model_.set(state::previousWindowIDsByApplication, previousMap);
}

void RecentWindows::notePreviousWindow(const RunningAppItem& task)
{
    model_.modify(state::previousWindowIDsByApplication,
        [&](StringMap& previous) { previous.insert(applicationKey(task), task.id); });
    if (model_.includeSingleAppWindowsInPreviousStrips())
        model_.set(state::singleAppPreviousWindowID, task.id);
}

void RecentWindows::markTaskActiveNow(const RunningAppItem& task)
{
    const auto marked = markingActive(model_.runningApps(), task);
    updateWindowStrips(marked);
    model_.set(state::runningApps, marked);
    const auto& scanned = model_.scannedRunningApps();
    model_.set(state::scannedRunningApps, scanned ? markingActive(*scanned, task) : marked);
    if (const auto it = windowCache_.find(task.processIdentifier); it != windowCache_.end())
        it->items = markingActive(it->items, task);
}

void RecentWindows::clearActiveWindow(const RunningAppItem& task)
{
    if (model_.activeBlueStripWindowID() == task.id)
        model_.set(state::activeBlueStripWindowID, std::nullopt);
    activeWindowIDs_.remove(applicationKey(task));
    const auto cleared = clearingActive(model_.runningApps(), task);
    model_.set(state::runningApps, cleared);
    const auto& scanned = model_.scannedRunningApps();
    model_.set(state::scannedRunningApps, scanned ? clearingActive(*scanned, task) : cleared);
    if (const auto it = windowCache_.find(task.processIdentifier); it != windowCache_.end())
        it->items = clearingActive(it->items, task);
}

} // namespace deze::tracking

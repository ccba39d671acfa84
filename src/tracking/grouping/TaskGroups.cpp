/*
 * Turns the flat task list into the entries of the task row. Tasks are gathered into buckets by
 * custom group key or by process, and an entry stands where the first task that produces it stood
 * in the input. taskbarGroups chooses between three ways: the zudizov mode, a plain list for some
 * managed workspaces, and the regular pass. The regular pass tries custom groups first, then
 * forced ungrouping, then the automatic policy, and the zudizov mode swaps the first two.
 */
#include "tracking/grouping/TaskGroups.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/CurrentWorkspace.h"

#include <QSet>

namespace deze::tracking {

namespace {

// These stand in when the model has no name or no icon for a key. Keys that come through
// customKeyOf already have a name, so for those only the glyph can be needed.
const QString defaultGroupName = QStringLiteral("New Group");
const QString defaultGroupGlyph = QStringLiteral("sf:square.grid.2x2.fill");

// The list must not be empty, because the name and icon come from its first window. Callers make a
// list only when they have a task to put in it.
RunningAppGroup automaticGroup(qint32 pid, const TaskList& windows)
{
    RunningAppGroup group;
    group.id = EntryId::automaticGroup(pid).text();
    group.appName = windows.front().appName;
    group.icon = windows.front().icon;
    group.windows = windows;
    return group;
}

TaskbarEntry groupEntry(RunningAppGroup group)
{
    // The entry and the group inside it share one id, so it is copied before the group is moved
    // away.
    auto id = group.id;
    return TaskbarEntry { std::move(id), std::move(group) };
}

} // namespace

void TaskGroups::Buckets::add(const QString& key, const RunningAppItem& task)
{
    // QHash keeps no insertion order, so a new key goes into order together with its bucket. Both
    // must hold the same keys: readers walk order and look each key up in tasks.
    auto it = tasks.find(key);
    if (it == tasks.end()) {
        order.append(key);
        it = tasks.insert(key, {});
    }
    it->append(task);
}

TaskGroups::TaskGroups(const AppModel& model, const WorkspaceTaskItems& workspaceItems)
    : model_(model), workspaceItems_(workspaceItems)
{ }

TaskList TaskGroups::allTaskItems() const
{
    auto items = model_.runningApps();
    const auto scope = workspaceItems_.currentWorkspaceScopeIDs();
    if (scope.isEmpty())
        return items;
    for (const auto& id : scope) {
        // Scope ids are entry ids, so a workspace is matched by the text of its entry id and not
        // by its bare id. Ids of other kinds, and ids whose workspace is no longer listed, add
        // nothing.
        if (EntryId::kindOf(id) != EntryId::Kind::Workspace)
            continue;
        for (const auto& workspace : model_.managedWorkspaceTasks()) {
            if (EntryId::workspace(workspace.id).text() == id) {
                items.append(workspaceItems_.makeWorkspaceTaskItem(workspace));
                break;
            }
        }
    }
    return items;
}

std::optional<QString> TaskGroups::customKeyOf(const RunningAppItem& task) const
{
    const auto& members = model_.customGroupMembers();
    const auto it = members.constFind(task.id);
    // A member whose group has lost its name counts as having no custom group, so it falls back to
    // grouping by process or to a plain entry.
    if (it == members.constEnd() || !model_.customGroupNames().contains(*it))
        return std::nullopt;
    return *it;
}

TaskbarEntry TaskGroups::plainEntry(const RunningAppItem& task) const
{
    TaskbarEntry entry { task.id, task };
    // A workspace item also carries the managed workspace it stands for, looked up again by entry
    // id because the task itself holds only the id.
    if (EntryId::kindOf(task.id) == EntryId::Kind::Workspace) {
        for (const auto& workspace : model_.managedWorkspaceTasks()) {
            if (EntryId::workspace(workspace.id).text() == task.id) {
                entry.workspace = workspace;
                break;
            }
        }
    }
    return entry;
}

RunningAppGroup TaskGroups::customGroup(const QString& key, const TaskList& members) const
{
    RunningAppGroup group;
    group.id = EntryId::customGroup(key).text();
    group.appName = model_.customGroupNames().value(key, defaultGroupName);
    group.icon = members.front().icon;
    group.windows = members;
    group.isCustom = true;
    group.customIconGlyph = model_.customGroupIcons().value(key, defaultGroupGlyph);
    return group;
}

bool TaskGroups::policyGroupsApplication(const QString& appName) const
{
    // Modes other than "specific" and "always" group nothing. In "specific" mode the policy gives
    // the list its meaning: with A listed, "whitelist" groups A alone, and any other policy value
    // groups everything but A.
    const auto& mode = model_.groupingMode();
    if (mode != QLatin1String("specific"))
        return mode == QLatin1String("always");
    const bool listed = model_.specificGroupingApps().contains(appName);
    return model_.specificGroupingPolicy() == QLatin1String("whitelist") ? listed : !listed;
}

// groupAll turns on automatic grouping for every process, yet custom groups and forced-ungrouped
// windows still take precedence. The regular pass reads the mode only to see whether it is
// "specific", so "always" has no effect of its own here.
QList<TaskbarEntry> TaskGroups::taskbarGroups(bool groupAll, bool includeWorkspaceItems) const
{
    if (model_.zudizovDovrinMode())
        return zudizovModeEntries(includeWorkspaceItems);
    const auto input = includeWorkspaceItems ? allTaskItems() : model_.runningApps();

    QList<TaskbarEntry> entries;
    entries.reserve(input.size());
    // Unless the behaviour is "desktop", a current managed workspace that is not a desktop space
    // shows one plain entry per task, without even the custom groups.
    if (model_.workspaceTaskbarBehavior() != QLatin1String("desktop")) {
        const auto current = currentManagedWorkspace(model_);
        if (current && !current->isDesktopSpace) {
            for (const auto& task : input)
                entries.append(plainEntry(task));
            return entries;
        }
    }

    // Custom and process buckets; automatic groups hold every window of their process here.
    QHash<QString, QString> customKeys;
    Buckets custom;
    for (const auto& task : input) {
        if (auto key = customKeyOf(task)) {
            customKeys.insert(task.id, *key);
            custom.add(*key, task);
        }
    }
    QHash<qint32, RunningAppGroup> automatic;
    QList<qint32> pidOrder;
    {
        QHash<qint32, TaskList> windows;
        for (const auto& task : input) {
            auto it = windows.find(task.processIdentifier);
            if (it == windows.end()) {
                pidOrder.append(task.processIdentifier);
                it = windows.insert(task.processIdentifier, {});
            }
            it->append(task);
        }
        // Process 0 gets no group, because the loop below makes a plain entry of each such task
        // outside the custom groups.
        for (const auto pid : pidOrder)
            if (pid != 0)
                automatic.insert(pid, automaticGroup(pid, windows.value(pid)));
    }

    const auto& forcedUngrouped = model_.forcedUngroupedWindows();
    const auto& forcedParents = model_.forcedParentGroupPIDs();
    const bool specific = model_.groupingMode() == QLatin1String("specific");
    // The policy of the "specific" mode, with its list looked up in a set rather than once per task.
    const auto& specificApps = model_.specificGroupingApps();
    const QSet<QString> listed(specificApps.cbegin(), specificApps.cend());
    const bool whitelist = model_.specificGroupingPolicy() == QLatin1String("whitelist");
    // One comparison covers both policies: listed under a whitelist, or unlisted under anything
    // else. It must give the same answers as the "specific" branch of policyGroupsApplication.
    auto policyGroups = [&](const QString& appName) { return listed.contains(appName) == whitelist; };
    QSet<QString> emittedKeys;
    QSet<qint32> emittedPIDs;
    for (const auto& task : input) {
        if (auto key = customKeys.constFind(task.id); key != customKeys.constEnd()) {
            // The whole custom group is emitted at its first member, and later members only skip
            // ahead.
            if (!emittedKeys.contains(*key)) {
                emittedKeys.insert(*key);
                entries.append(groupEntry(customGroup(*key, custom.tasks.value(*key))));
            }
            continue;
        }
        const auto pid = task.processIdentifier;
        if (pid == 0 || forcedUngrouped.contains(task.id)) {
            entries.append(plainEntry(task));
            continue;
        }
        // A forced parent process is grouped in every mode, while the application list counts only
        // in "specific" mode.
        const bool grouped
            = forcedParents.contains(pid) || groupAll || (specific && policyGroups(task.appName));
        if (!grouped) {
            entries.append(plainEntry(task));
            continue;
        }
        if (emittedPIDs.contains(pid))
            continue;
        emittedPIDs.insert(pid);
        auto group = automatic.value(pid);
        TaskList kept;
        // The bucket holds every window of the process, so those that have a place elsewhere are
        // taken out. Of windows 1, 2 and 3, with 2 in a custom group and 3 forced ungrouped, the
        // group keeps 1 and is still emitted as a group.
        for (const auto& window : group.windows)
            if (!customKeys.contains(window.id) && !forcedUngrouped.contains(window.id))
                kept.append(window);
        if (kept.isEmpty())
            continue;
        group.windows = std::move(kept);
        entries.append(groupEntry(std::move(group)));
    }
    return entries;
}

TaskbarEntry TaskGroups::zudizovEntryForBucket(const QString& key, const TaskList& bucket) const
{
    const auto& first = bucket.front();
    // The bucket key is itself an entry id, and its kind decides what the bucket becomes.
    const EntryId id = EntryId::fromText(key);
    if (id.is(EntryId::Kind::SingleGroup))
        return plainEntry(first);
    const bool isCustom = id.is(EntryId::Kind::CustomGroup);
    // A custom group stays a group even with one window. Other buckets of one window become a
    // plain entry unless the model asks for single windows to be grouped.
    if (!isCustom && bucket.size() == 1 && !model_.groupSingleWindowsWithoutLabels())
        return plainEntry(first);
    RunningAppGroup group;
    if (isCustom) {
        group = customGroup(id.rest().toString(), bucket);
    } else {
        group.id = key;
        group.appName = first.appName;
        group.icon = first.icon;
        group.windows = bucket;
    }
    return groupEntry(std::move(group));
}

QList<TaskbarEntry> TaskGroups::zudizovModeEntries(bool includeWorkspaceItems) const
{
    const auto input = includeWorkspaceItems ? allTaskItems() : model_.runningApps();
    const auto& forcedUngrouped = model_.forcedUngroupedWindows();
    Buckets buckets;
    for (const auto& task : input) {
        // Forced ungrouping is tested before custom membership, so here such a window leaves even
        // its custom group. Tasks of process 0 get a bucket by task id, since a shared one would
        // merge unrelated tasks.
        if (forcedUngrouped.contains(task.id))
            buckets.add(EntryId::singleGroup(task.id).text(), task);
        else if (auto key = customKeyOf(task))
            buckets.add(EntryId::customGroup(*key).text(), task);
        else if (task.processIdentifier == 0)
            buckets.add(EntryId::zudizovGroup(task.id).text(), task);
        else
            buckets.add(EntryId::automaticGroup(task.processIdentifier).text(), task);
    }
    QList<TaskbarEntry> entries;
    entries.reserve(buckets.order.size());
    for (const auto& key : buckets.order)
        entries.append(zudizovEntryForBucket(key, buckets.tasks.value(key)));
    return entries;
}

std::optional<RunningAppGroup> TaskGroups::makeCustomGroup(const QString& key, const Buckets& buckets) const
{
    const auto it = buckets.tasks.constFind(key);
    // Stopping at an empty bucket matters because customGroup reads the first member for its icon.
    if (it == buckets.tasks.constEnd() || it->isEmpty())
        return std::nullopt;
    return customGroup(key, *it);
}

QList<RunningAppGroup> TaskGroups::customTaskGroups() const
{
    // Forced-ungrouped marks play no part here, so a window can be listed in its custom group
    // while the zudizov mode shows it alone.
    Buckets buckets;
    for (const auto& task : allTaskItems())
        if (auto key = customKeyOf(task))
            buckets.add(*key, task);
    QList<RunningAppGroup> groups;
    for (const auto& key : buckets.order)
        if (auto group = makeCustomGroup(key, buckets))
            groups.append(std::move(*group));
    return groups;
}

QList<RunningAppGroup> TaskGroups::automaticGroups() const
{
    // Custom groups and forced marks are ignored, so each running task lands in exactly one group.
    // Processes 7, 3, 7 give two groups, 7 with two windows and then 3.
    QList<qint32> order;
    QHash<qint32, TaskList> windows;
    for (const auto& task : model_.runningApps()) {
        auto it = windows.find(task.processIdentifier);
        if (it == windows.end()) {
            order.append(task.processIdentifier);
            it = windows.insert(task.processIdentifier, {});
        }
        it->append(task);
    }
    QList<RunningAppGroup> groups;
    groups.reserve(order.size());
    for (const auto pid : order)
        groups.append(automaticGroup(pid, windows.value(pid)));
    return groups;
}

} // namespace deze::tracking

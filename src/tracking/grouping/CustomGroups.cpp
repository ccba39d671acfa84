/*
 * Keeps the user's manual grouping as a map from window id to group key, beside a set of windows
 * forced to stand alone and a set of process ids forced into an application group. Each operation
 * copies the settings it needs, edits the copies and sets them back on the model. Names and icons
 * hang on the group key and are dropped once no member refers to it. Changes reach storage only
 * through the save step, which also announces them, so operations prune first where members may
 * have left a group, and save last.
 */
#include "tracking/grouping/CustomGroups.h"

#include "appearance/DefaultAppColors.h"
#include "appearance/LiveTabColors.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Defaults.h"
#include "shell/Alerts.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/grouping/PerApplicationLists.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/order/DraggedEntries.h"
#include "tracking/order/WorkspaceTaskItems.h"

#include <QUuid>

namespace deze::tracking {

namespace {
const QString newGroupName = QStringLiteral("New Group");
const QString newGroupGlyph = QStringLiteral("sf:square.grid.2x2.fill");
} // namespace

CustomGroups::CustomGroups(AppModel& model, const TaskGroups& groups, const DraggedEntries& dragged,
    const WorkspaceTaskItems& workspaceItems, appearance::LiveTabColors& colors,
    std::function<shell::Alerts*()> alerts)
    : model_(model),
      groups_(groups),
      dragged_(dragged),
      workspaceItems_(workspaceItems),
      colors_(colors),
      alerts_(std::move(alerts))
{ }

QString CustomGroups::newGroupKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The new group has no members yet, so the caller must join some before pruning, or the name and
// icon are removed again. Every group starts with the same name; only the key tells two of them
// apart.
QString CustomGroups::makeNamedGroup()
{
    const auto key = newGroupKey();
    auto names = model_.customGroupNames();
    names.insert(key, newGroupName);
    model_.set(setting::customGroupNames, names);
    auto icons = model_.customGroupIcons();
    icons.insert(key, newGroupGlyph);
    model_.set(setting::customGroupIcons, icons);
    return key;
}

// A window has one entry in the map, so joining a group takes it out of any earlier one. The
// ungrouped mark is cleared as well, so a window is not left both grouped and forced alone.
// Nothing is saved here; that is left to the caller.
void CustomGroups::join(const TaskList& tasks, const QString& key)
{
    auto members = model_.customGroupMembers();
    auto ungrouped = model_.forcedUngroupedWindows();
    for (const auto& task : tasks) {
        members.insert(task.id, key);
        ungrouped.remove(task.id);
    }
    model_.set(setting::customGroupMembers, members);
    model_.set(setting::forcedUngroupedWindows, ungrouped);
}

void CustomGroups::pruneAndSave()
{
    pruneEmptyCustomGroups();
    saveCustomGroups();
}

void CustomGroups::createCustomGroup(const TaskList& tasks)
{
    if (tasks.isEmpty())
        return;
    const auto key = makeNamedGroup();
    join(tasks, key);
    StringSet bundles;
    for (const auto& task : tasks)
        if (task.bundleIdentifier)
            bundles.insert(*task.bundleIdentifier);
    // The group takes an application's default colour only when its tasks show exactly one bundle
    // identifier. Tasks without one are not counted: two windows of the same application plus one
    // with no identifier still give a size of 1, while two different applications give 2 and no
    // colour.
    if (bundles.size() == 1)
        if (const auto colour = appearance::defaultAppColor(model_, *bundles.cbegin()))
            model_.modify(state::liveTabColors,
                [&](StringMap& colours) { colours.insert(EntryId::customGroup(key).text(), *colour); });
    saveCustomGroups();
}

void CustomGroups::addTasksToCustomGroup(const TaskList& tasks, const RunningAppGroup& group)
{
    if (!group.isCustom || tasks.isEmpty())
        return;
    // The group's entry id carries the key after its prefix. A key with no stored name is refused,
    // so no member is tied to a group that no longer exists.
    const auto key = EntryId::fromText(group.id).rest().toString();
    if (!model_.customGroupNames().contains(key))
        return;
    join(tasks, key);
    // The joined windows may have been the last ones of another group, which the pruning then
    // drops.
    pruneAndSave();
}

void CustomGroups::groupDroppedEntryIntoGroup(const QString& draggedEntry, const RunningAppGroup& group)
{
    const auto tasks = dragged_.draggedTaskItems(draggedEntry);
    if (tasks.isEmpty())
        return;
    QString key;
    if (group.isCustom) {
        key = EntryId::fromText(group.id).rest().toString();
    } else {
        // Dropping on an application's group turns it into a new custom group that holds that
        // group's windows as well as the dragged ones.
        key = makeNamedGroup();
        auto members = model_.customGroupMembers();
        for (const auto& window : group.windows)
            members.insert(window.id, key);
        // This must be set before join, which starts from the model's current map; set afterwards,
        // this older copy would overwrite what join added.
        model_.set(setting::customGroupMembers, members);
    }
    join(tasks, key);
    pruneAndSave();
}

void CustomGroups::groupDroppedEntryWithTask(const QString& draggedEntry, const QString& targetTaskID)
{
    const auto tasks = dragged_.draggedTaskItems(draggedEntry);
    if (tasks.isEmpty())
        return;
    const auto all = dragged_.taskItemsWithAllWorkspaces();
    const auto target
        = std::find_if(all.cbegin(), all.cend(), [&](const auto& t) { return t.id == targetTaskID; });
    // The target is checked before a group is made, so a refused drop leaves no empty group
    // behind.
    if (target == all.cend())
        return;
    // An entry dropped on itself, or on one of its own windows, changes nothing.
    if (std::any_of(tasks.cbegin(), tasks.cend(), [&](const auto& t) { return t.id == targetTaskID; }))
        return;
    const auto key = makeNamedGroup();
    auto joining = tasks;
    joining.append(*target);
    join(joining, key);
    pruneAndSave();
}

void CustomGroups::ungroupWorkspaceTask(const ManagedWorkspaceTask& workspace)
{
    const auto item = workspaceItems_.makeWorkspaceTaskItem(workspace);
    auto members = model_.customGroupMembers();
    members.remove(item.id);
    model_.set(setting::customGroupMembers, members);
    auto ungrouped = model_.forcedUngroupedWindows();
    // Besides leaving its custom group, the item is marked as standing alone, which is what
    // regroupTaskWithApplication checks when it counts windows open to grouping.
    ungrouped.insert(item.id);
    model_.set(setting::forcedUngroupedWindows, ungrouped);
    pruneAndSave();
}

void CustomGroups::returnTaskToApplicationGroup(const RunningAppItem& task)
{
    // The force applies to the whole process, whereas the custom membership and ungrouped mark are
    // cleared for this one window only.
    model_.modify(state::forcedParentGroupPIDs, [&](PidSet& pids) { pids.insert(task.processIdentifier); });
    auto members = model_.customGroupMembers();
    members.remove(task.id);
    model_.set(setting::customGroupMembers, members);
    auto ungrouped = model_.forcedUngroupedWindows();
    ungrouped.remove(task.id);
    model_.set(setting::forcedUngroupedWindows, ungrouped);
    pruneAndSave();
}

void CustomGroups::resetApplicationGrouping(const RunningAppItem& task)
{
    TaskList same;
    for (const auto& item : groups_.allTaskItems())
        if (item.processIdentifier == task.processIdentifier)
            same.append(item);
    // The count includes the task itself when it is listed. With a single window there is nothing
    // to group, so even its marks are left as they are.
    if (same.size() < 2)
        return;
    // The forced entry for the process goes too, so its grouping is no longer overridden here and
    // windows of the process lose their individual marks together.
    model_.modify(state::forcedParentGroupPIDs, [&](PidSet& pids) { pids.remove(task.processIdentifier); });
    auto members = model_.customGroupMembers();
    auto ungrouped = model_.forcedUngroupedWindows();
    for (const auto& item : same) {
        members.remove(item.id);
        ungrouped.remove(item.id);
    }
    model_.set(setting::customGroupMembers, members);
    model_.set(setting::forcedUngroupedWindows, ungrouped);
    pruneAndSave();
}

void CustomGroups::regroupTaskWithApplication(const RunningAppItem& task)
{
    const auto& members = model_.customGroupMembers();
    const auto& ungrouped = model_.forcedUngroupedWindows();
    int candidates = 0;
    // Counts the other windows of the process that are free to be grouped, leaving out custom
    // members and those forced alone.
    for (const auto& item : groups_.allTaskItems())
        if (item.id != task.id && item.processIdentifier == task.processIdentifier
            && !members.contains(item.id) && !ungrouped.contains(item.id))
            ++candidates;
    const auto& mode = model_.groupingMode();
    const bool groupExists = model_.forcedParentGroupPIDs().contains(task.processIdentifier)
        || mode == QStringLiteral("always") || mode == QStringLiteral("asNeeded")
        || (mode == QStringLiteral("specific") && groups_.policyGroupsApplication(task.appName));
    // At least two other free windows are needed. Of four windows, with one in a custom group and
    // one being this task, two remain and the task joins them; of three in the same situation only
    // one remains, and the user is asked instead.
    if (groupExists && candidates >= 2) {
        returnTaskToApplicationGroup(task);
        return;
    }
    // The alerts object is fetched at the moment of use, and it may be absent; the request then
    // ends with no change.
    auto* alerts = alerts_ ? alerts_() : nullptr;
    if (!alerts)
        return;
    shell::Alert alert;
    alert.messageText = QStringLiteral("No ") + task.appName
        + QStringLiteral(" group exists yet. Do you want to group all the ") + task.appName
        + QStringLiteral(" windows?");
    alert.buttons = { QStringLiteral("OK"), QStringLiteral("Cancel") };
    // Any response but the first button leaves the grouping untouched.
    if (alerts->presentTaskbarAlert(alert).response == shell::alertFirstButton)
        resetApplicationGrouping(task);
}

void CustomGroups::pruneEmptyCustomGroups()
{
    StringSet used;
    // Iterating a Qt map yields its values, which here are group keys, not window ids.
    for (const auto& key : model_.customGroupMembers())
        used.insert(key);
    auto keepUsed = [&](StringMap map) {
        map.removeIf([&](const auto& entry) { return !used.contains(entry.key()); });
        return map;
    };
    model_.set(setting::customGroupNames, keepUsed(model_.customGroupNames()));
    model_.set(setting::customGroupIcons, keepUsed(model_.customGroupIcons()));

    auto& defaults = model_.defaultsDomain();
    QVariantMap hues;
    // Hues are kept in the defaults alone, not in the model. A single non-numeric entry discards
    // the whole dictionary: one holding 0.5 for one group and a text for another counts as empty.
    if (const auto stored = defaults.dictionaryValue(customGroupIconHuesKey)) {
        const bool allNumbers = std::all_of(stored->cbegin(), stored->cend(), [](const QVariant& v) {
            return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong
                || v.typeId() == QMetaType::Int;
        });
        if (allNumbers)
            hues = *stored;
    }
    // Unlike names and icons, which wait for saveCustomGroups, the pruned hues are written
    // straight away, even when the result is empty.
    hues.removeIf([&](const auto& entry) { return !used.contains(entry.key()); });
    (void)defaults.setValue(customGroupIconHuesKey, hues);
}

void CustomGroups::saveCustomGroups()
{
    model_.persist(SettingId::customGroupNames);
    model_.persist(SettingId::customGroupIcons);
    model_.persist(SettingId::customGroupMembers);
    model_.persist(SettingId::forcedUngroupedWindows);
    // Announced after the four settings are stored, so whoever reacts to the change finds them
    // already persisted.
    model_.announceChange();
}

void CustomGroups::ungroupTaskGroup(const RunningAppGroup& group)
{
    auto members = model_.customGroupMembers();
    auto forced = model_.forcedUngroupedWindows();
    for (const auto& window : group.windows) {
        members.remove(window.id);
        // Works for an application's group as well as a custom one: where there is no membership
        // to remove, the mark alone takes the window out.
        forced.insert(window.id);
    }
    model_.set(setting::customGroupMembers, members);
    model_.set(setting::forcedUngroupedWindows, forced);
    pruneEmptyCustomGroups();
    saveCustomGroups();
}

void CustomGroups::ungroupTaskGroupWithoutTitles(const RunningAppGroup& group)
{
    ungroupTaskGroup(group);
    // One colour is expected for each window, in the same order, since the loop below pairs them
    // by index.
    const auto colors = colors_.distinctLiveColors(group.windows, &RecentWindows::applicationKey);
    for (int i = 0; i < group.windows.size(); ++i) {
        const auto& id = group.windows[i].id;
        model_.modify(
            state::taskTitleVisibilityOverrides, [&](BoolMap& overrides) { overrides[id] = false; });
        colors_.setLiveTabColor(colors[i], id);
    }
}

} // namespace deze::tracking

/*
 * Moves each workspace's taskbar arrangement and hand-picked colours between the model and stored
 * tables. The colour tables live in the model, the taskbar tables in this object. A save writes
 * under the id of a workspace; a restore runs when the model's pending id equals the current
 * workspace's id, uses up the stored table and clears that pending id. For a restart both kinds
 * are written as one JSON value to the defaults, which the constructor reads and removes.
 */
#include "workspaces/state/WorkspaceStateTables.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Defaults.h"
#include "tracking/Tracking.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/WorkspacesLog.h"

namespace deze::workspaces {

namespace {
const QString backupKey = QStringLiteral("restartWorkspaceBackup");
} // namespace

WorkspaceStateTables::WorkspaceStateTables(AppModel& model, tracking::Tracking& tracking)
    : model_(model), tracking_(tracking)
{
    // Loaded before the first save can be asked for, so an older backup cannot replace a newer
    // table.
    loadRestartWorkspaceBackup();
}

void WorkspaceStateTables::loadRestartWorkspaceBackup()
{
    auto& defaults = model_.defaultsDomain();
    const auto data = defaults.dataValue(backupKey);
    if (!data)
        return;
    // Decoding is all or nothing: one bad entry leaves both the model's colour tables and tables_
    // as they were.
    if (auto backup = RestartWorkspaceBackup::fromJson(*data)) {
        model_.set(state::workspaceTemporaryColorTables, backup->colorTables);
        tables_ = backup->taskbarTables;
        model_.set(state::restoredRestartWorkspaceBackup, true);
    } else {
        qCWarning(lcWorkspaces) << "the workspace backup of the last restart is not usable:"
                                << backup.error();
        backupProblem_
            = QStringLiteral("The workspace arrangement saved before the last restart could not be "
                             "read (%1). It was removed; the workspaces start with empty tables.")
                  .arg(backup.error());
    }
    // Removed whether it decoded or not, so a backup serves one start and an unusable one is not
    // reported again at the next.
    defaults.remove(backupKey);
}

void WorkspaceStateTables::saveCurrentWorkspaceColorTable()
{
    const auto current = tracking::currentManagedWorkspace(model_);
    if (!current)
        return;
    // With live colours a and b of which only a is in the manual set, the table holds a alone.
    // Workspace entries and the workspace group are left out even when picked by hand.
    StringMap table;
    const auto& manual = model_.manualLiveColorIDs();
    const auto& colors = model_.liveTabColors();
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        if (manual.contains(it.key()) && EntryId::kindOf(it.key()) != EntryId::Kind::Workspace
            && it.key() != QStringLiteral("workspace-group"))
            table.insert(it.key(), it.value());
    // An empty table removes the entry rather than being stored, so a workspace whose manual
    // colours are gone does not get old ones back.
    model_.modify(state::workspaceTemporaryColorTables, [&](ColorTables& tables) {
        if (table.isEmpty())
            tables.remove(current->id);
        else if (tables.value(current->id) != table)
            tables.insert(current->id, table);
    });
}

void WorkspaceStateTables::saveCurrentWorkspaceTaskbarState()
{
    // Every window-scan tick asks; what it would store is read from the model alone.
    if (lastSave_ && lastSave_->first == model_.revision() && tables_.contains(lastSave_->second))
        return;
    // Dropped before the checks below, so a call that returns at one of them leaves no mark and
    // the next call checks again.
    lastSave_.reset();
    const bool desktopBehavior = model_.workspaceTaskbarBehavior() == QStringLiteral("desktop");
    const auto current = tracking::currentManagedWorkspace(model_);
    // With the "desktop" behaviour the arrangement is kept under the desktop's id, whichever
    // workspace is current; `current` may then be empty, hence the test of it further down.
    const auto keyWorkspace = desktopBehavior ? tracking::desktopManagedWorkspace(model_) : current;
    if (!keyWorkspace)
        return;
    // Until its own arrangement is brought back, the bar shows the one of the workspace left.
    if (model_.pendingWorkspaceTaskbarRestoreID() == keyWorkspace->id)
        return;
    StringSet running;
    PidSet runningPids;
    for (const auto& item : model_.runningApps()) {
        running.insert(item.id);
        runningPids.insert(item.processIdentifier);
    }
    // A moment without tasks must not replace a stored arrangement with an empty one.
    if (running.isEmpty())
        return;
    StringSet allowed = running;
    if (desktopBehavior || (current && current->isDesktopSpace))
        for (const auto& id : model_.forcedDesktopWorkspaceIDs())
            allowed.insert(EntryId::workspace(id).text());

    WorkspaceTaskbarState saved;
    // With a and b running and the order a, x, b, the saved order is a, b: entries that are gone
    // drop out and the rest keep their sequence.
    for (const auto& id : tracking_.orderedTaskEntryIDs())
        if (allowed.contains(id))
            saved.taskOrder.append(id);
    const auto& members = model_.customGroupMembers();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        if (running.contains(it.key()))
            saved.customGroupMembers.insert(it.key(), it.value());
    saved.forcedUngroupedWindows = model_.forcedUngroupedWindows() & running;
    saved.forcedParentGroupPIDs = model_.forcedParentGroupPIDs() & runningPids;
    saved.taskWidthOverrides = model_.taskWidthOverrides();
    saved.overflowReturnLocked = model_.taskbarOverflowReturnLocked();
    saved.lockedMainWindowIDs = model_.taskbarLockedMainWindowIDs();
    // value() gives a default state for an unknown id, so a state equal to the default would look
    // stored already; contains() makes sure that it is inserted.
    if (tables_.value(keyWorkspace->id) != saved || !tables_.contains(keyWorkspace->id))
        tables_.insert(keyWorkspace->id, saved);
    lastSave_ = std::pair(model_.revision(), keyWorkspace->id);
}

void WorkspaceStateTables::clearForcedUngroupedWindows()
{
    if (!model_.forcedUngroupedWindows().isEmpty()) {
        model_.set(setting::forcedUngroupedWindows, StringSet());
        model_.persist(SettingId::forcedUngroupedWindows);
    }
    model_.announceChange();
}

// Each half checks its own pending id, so one can restore while the other has nothing to do.
void WorkspaceStateTables::restorePendingWorkspaceState()
{
    restorePendingTaskbarState(model_.runningApps());
    restorePendingColors(model_.runningApps());
}

void WorkspaceStateTables::restorePendingColors(const TaskList& existingTasks)
{
    const auto current = tracking::currentManagedWorkspace(model_);
    if (!current || model_.pendingWorkspaceColorRestoreID() != current->id)
        return;
    StringSet existing;
    for (const auto& item : existingTasks)
        existing.insert(item.id);
    const auto table = model_.workspaceTemporaryColorTables().value(current->id);
    // Merged into the live colours: the saved colour wins for a task in the table, and other tasks
    // keep theirs.
    model_.modify(state::liveTabColors, [&](StringMap& colors) {
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (existing.contains(it.key()))
                colors.insert(it.key(), it.value());
    });
    // The restored keys must count as manual again, as the next colour save stores manual keys
    // only and would lose them otherwise.
    model_.modify(state::manualLiveColorIDs, [&](StringSet& manual) {
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (existing.contains(it.key()))
                manual.insert(it.key());
    });
    model_.modify(state::workspaceTemporaryColorTables, [&](ColorTables& t) { t.remove(current->id); });
    model_.set(state::pendingWorkspaceColorRestoreID, std::nullopt);
}

// Unlike the colours, the arrangement replaces what the model holds. Entries of tasks, groups and
// processes missing from `existingTasks` are dropped, while widths and locks come back whole.
void WorkspaceStateTables::restorePendingTaskbarState(const TaskList& existingTasks)
{
    const auto current = tracking::currentManagedWorkspace(model_);
    if (!current || model_.pendingWorkspaceTaskbarRestoreID() != current->id)
        return;
    // A workspace seen for the first time has nothing of its own to bring back: what it shows is
    // its arrangement from now on.
    if (!tables_.contains(current->id)) {
        model_.set(state::pendingWorkspaceTaskbarRestoreID, std::nullopt);
        return;
    }
    StringSet existing;
    PidSet pids;
    for (const auto& item : existingTasks) {
        existing.insert(item.id);
        pids.insert(item.processIdentifier);
    }
    const auto saved = tables_.take(current->id);
    // Workspace entries stay although they are not among the tasks: a saved order of workspace w,
    // a, b with only b existing becomes w, b.
    QStringList order;
    for (const auto& id : saved.taskOrder)
        if (existing.contains(id) || EntryId::kindOf(id) == EntryId::Kind::Workspace)
            order.append(id);
    model_.set(setting::taskOrder, order);
    StringMap members;
    for (auto it = saved.customGroupMembers.cbegin(); it != saved.customGroupMembers.cend(); ++it)
        if (existing.contains(it.key()))
            members.insert(it.key(), it.value());
    model_.set(setting::customGroupMembers, members);
    model_.set(setting::forcedUngroupedWindows, saved.forcedUngroupedWindows & existing);
    model_.set(state::forcedParentGroupPIDs, saved.forcedParentGroupPIDs & pids);
    model_.set(state::taskWidthOverrides, saved.taskWidthOverrides);
    model_.set(state::taskbarOverflowReturnLocked, saved.overflowReturnLocked);
    model_.set(state::taskbarLockedMainWindowIDs, saved.lockedMainWindowIDs);
    // Cleared after the values are set, because a save returns early while this id names the
    // workspace it would write to, and so cannot store a half-restored arrangement.
    model_.set(state::pendingWorkspaceTaskbarRestoreID, std::nullopt);
    model_.persist(SettingId::taskOrder);
    tracking_.saveCustomGroups();
}

void WorkspaceStateTables::saveRestartWorkspaceBackup()
{
    // Both saves come first so that the backup holds the current workspace's latest state; where
    // one returns early, the table stored before goes in.
    saveCurrentWorkspaceColorTable();
    saveCurrentWorkspaceTaskbarState();
    RestartWorkspaceBackup backup { model_.workspaceTemporaryColorTables(), tables_ };
    auto& defaults = model_.defaultsDomain();
    (void)defaults.setValue(backupKey, backup.toJson());
    (void)defaults.synchronize();
}

// Keeps the tables whose workspace is in `ids`, so an empty set clears them all. The colour tables
// are not touched.
void WorkspaceStateTables::pruneTaskbarStates(const StringSet& ids)
{
    tables_.removeIf([&ids](const auto& e) { return !ids.contains(e.key()); });
}

} // namespace deze::workspaces

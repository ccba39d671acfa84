#include "workspaces/state/WorkspaceStateTables.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Defaults.h"
#include "tracking/Tracking.h"
#include "workspaces/Workspaces.h"
#include "workspaces/WorkspacesLog.h"

namespace deze::workspaces {

namespace {
const QString backupKey = QStringLiteral("restartWorkspaceBackup");
} // namespace

WorkspaceStateTables::WorkspaceStateTables(Workspaces& workspaces) : ws_(workspaces)
{
    loadRestartWorkspaceBackup();
}

void WorkspaceStateTables::loadRestartWorkspaceBackup()
{
    auto& model = ws_.model();
    auto& defaults = model.defaultsDomain();
    const auto data = defaults.dataValue(backupKey);
    if (!data)
        return;
    if (auto backup = RestartWorkspaceBackup::fromJson(*data)) {
        model.set(state::workspaceTemporaryColorTables, backup->colorTables);
        tables_ = backup->taskbarTables;
        model.set(state::restoredRestartWorkspaceBackup, true);
    } else {
        qCWarning(lcWorkspaces) << "the workspace backup of the last restart is not usable:"
                                << backup.error();
        backupProblem_
            = QStringLiteral("The workspace arrangement saved before the last restart could not be "
                             "read (%1). It was removed; the workspaces start with empty tables.")
                  .arg(backup.error());
    }
    defaults.remove(backupKey);
}

void WorkspaceStateTables::saveCurrentWorkspaceColorTable()
{
    auto& model = ws_.model();
    const auto current = ws_.currentWorkspace();
    if (!current)
        return;
    StringMap table;
    const auto& manual = model.manualLiveColorIDs();
    const auto& colors = model.liveTabColors();
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        if (manual.contains(it.key()) && EntryId::kindOf(it.key()) != EntryId::Kind::Workspace
            && it.key() != QStringLiteral("workspace-group"))
            table.insert(it.key(), it.value());
    model.modify(state::workspaceTemporaryColorTables, [&](ColorTables& tables) {
        if (table.isEmpty())
            tables.remove(current->id);
        else if (tables.value(current->id) != table)
            tables.insert(current->id, table);
    });
}

void WorkspaceStateTables::saveCurrentWorkspaceTaskbarState()
{
    auto& model = ws_.model();
    const bool desktopBehavior = model.workspaceTaskbarBehavior() == QStringLiteral("desktop");
    const auto current = ws_.currentWorkspace();
    const auto keyWorkspace = desktopBehavior ? ws_.desktopWorkspace() : current;
    if (!keyWorkspace)
        return;
    StringSet running;
    PidSet runningPids;
    for (const auto& item : model.runningApps()) {
        running.insert(item.id);
        runningPids.insert(item.processIdentifier);
    }
    if (running.isEmpty())
        return;
    StringSet allowed = running;
    if (desktopBehavior || (current && current->isDesktopSpace))
        for (const auto& id : model.forcedDesktopWorkspaceIDs())
            allowed.insert(EntryId::workspace(id).text());

    WorkspaceTaskbarState saved;
    for (const auto& id : ws_.tracking().orderedTaskEntryIDs())
        if (allowed.contains(id))
            saved.taskOrder.append(id);
    const auto& members = model.customGroupMembers();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        if (running.contains(it.key()))
            saved.customGroupMembers.insert(it.key(), it.value());
    saved.forcedUngroupedWindows = model.forcedUngroupedWindows() & running;
    saved.forcedParentGroupPIDs = model.forcedParentGroupPIDs() & runningPids;
    saved.taskWidthOverrides = model.taskWidthOverrides();
    saved.overflowReturnLocked = model.taskbarOverflowReturnLocked();
    saved.lockedMainWindowIDs = model.taskbarLockedMainWindowIDs();
    if (tables_.value(keyWorkspace->id) != saved || !tables_.contains(keyWorkspace->id))
        tables_.insert(keyWorkspace->id, saved);
}

void WorkspaceStateTables::clearForcedUngroupedWindows()
{
    auto& model = ws_.model();
    if (!model.forcedUngroupedWindows().isEmpty()) {
        model.set(setting::forcedUngroupedWindows, StringSet());
        (void)model.defaultsDomain().setValue(QStringLiteral("forcedUngroupedWindows"), QVariantList());
    }
    model.announceChange();
}

void WorkspaceStateTables::restorePendingWorkspaceState()
{
    restorePendingTaskbarState(ws_.model().runningApps());
    restorePendingColors(ws_.model().runningApps());
}

void WorkspaceStateTables::restorePendingColors(const TaskList& existingTasks)
{
    auto& model = ws_.model();
    const auto current = ws_.currentWorkspace();
    if (!current || model.pendingWorkspaceColorRestoreID() != current->id)
        return;
    StringSet existing;
    for (const auto& item : existingTasks)
        existing.insert(item.id);
    const auto table = model.workspaceTemporaryColorTables().value(current->id);
    model.modify(state::liveTabColors, [&](StringMap& colors) {
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (existing.contains(it.key()))
                colors.insert(it.key(), it.value());
    });
    model.modify(state::manualLiveColorIDs, [&](StringSet& manual) {
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (existing.contains(it.key()))
                manual.insert(it.key());
    });
    model.modify(state::workspaceTemporaryColorTables, [&](ColorTables& t) { t.remove(current->id); });
    model.set(state::pendingWorkspaceColorRestoreID, std::nullopt);
}

void WorkspaceStateTables::restorePendingTaskbarState(const TaskList& existingTasks)
{
    auto& model = ws_.model();
    const auto current = ws_.currentWorkspace();
    if (!current || model.pendingWorkspaceTaskbarRestoreID() != current->id || !tables_.contains(current->id))
        return;
    StringSet existing;
    PidSet pids;
    for (const auto& item : existingTasks) {
        existing.insert(item.id);
        pids.insert(item.processIdentifier);
    }
    const auto saved = tables_.take(current->id);
    QStringList order;
    for (const auto& id : saved.taskOrder)
        if (existing.contains(id) || EntryId::kindOf(id) == EntryId::Kind::Workspace)
            order.append(id);
    model.set(setting::taskOrder, order);
    StringMap members;
    for (auto it = saved.customGroupMembers.cbegin(); it != saved.customGroupMembers.cend(); ++it)
        if (existing.contains(it.key()))
            members.insert(it.key(), it.value());
    model.set(setting::customGroupMembers, members);
    model.set(setting::forcedUngroupedWindows, saved.forcedUngroupedWindows & existing);
    model.set(state::forcedParentGroupPIDs, saved.forcedParentGroupPIDs & pids);
    model.set(state::taskWidthOverrides, saved.taskWidthOverrides);
    model.set(state::taskbarOverflowReturnLocked, saved.overflowReturnLocked);
    model.set(state::taskbarLockedMainWindowIDs, saved.lockedMainWindowIDs);
    model.set(state::pendingWorkspaceTaskbarRestoreID, std::nullopt);
    model.persist(SettingId::taskOrder);
    ws_.tracking().saveCustomGroups();
}

void WorkspaceStateTables::saveRestartWorkspaceBackup()
{
    saveCurrentWorkspaceColorTable();
    saveCurrentWorkspaceTaskbarState();
    RestartWorkspaceBackup backup { ws_.model().workspaceTemporaryColorTables(), tables_ };
    auto& defaults = ws_.model().defaultsDomain();
    (void)defaults.setValue(backupKey, backup.toJson());
    (void)defaults.synchronize();
}

void WorkspaceStateTables::pruneTaskbarStates(const StringSet& ids)
{
    tables_.removeIf([&ids](const auto& e) { return !ids.contains(e.key()); });
}

} // namespace deze::workspaces

#pragma once

#include "model/StateTypes.h"

namespace deze::workspaces {

class Workspaces;

// The model's side of the taskbar's workspace entries: the one entry that holds every workspace,
// the taskbar order of entries, and the switcher's workspace list. Changes nothing.
class WorkspaceEntries {
public:
    explicit WorkspaceEntries(Workspaces& workspaces) : ws_(workspaces) { }

    QList<TaskbarEntry> workspaceGroupEntries() const;
    WorkspaceList workspaceTasksForSwitcher() const;
    QList<TaskbarEntry> sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries) const;

    static qsizetype taskOrderPosition(const TaskbarEntry& entry, const QStringList& ids);

private:
    Workspaces& ws_;
};

} // namespace deze::workspaces

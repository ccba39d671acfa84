#pragma once

#include "model/StateTypes.h"
#include "tracking/order/TaskEntryPlaces.h"

namespace deze {
class AppModel;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

// The model's side of the taskbar's workspace entries: the one entry that holds every workspace,
// the taskbar order of entries, and the switcher's workspace list. Changes nothing.
class WorkspaceEntries {
public:
    WorkspaceEntries(const AppModel& model, const tracking::Tracking& tracking)
        : model_(model), tracking_(tracking)
    { }

    QList<TaskbarEntry> workspaceGroupEntries() const;
    WorkspaceList workspaceTasksForSwitcher() const;
    QList<TaskbarEntry> sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries) const;

    static qint64 taskOrderPosition(const TaskbarEntry& entry, const tracking::TaskEntryPlaces& places);

private:
    const AppModel& model_;
    const tracking::Tracking& tracking_;
};

} // namespace deze::workspaces

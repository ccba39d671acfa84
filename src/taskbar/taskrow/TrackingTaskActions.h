#pragma once

#include "taskbar/TaskActions.h"

namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class Workspaces;
}

namespace deze {

// The task buttons' operations carried out by window tracking and the workspaces. An operation
// that neither provides yet keeps the logging stand-in's answer.
class TrackingTaskActions final : public UnwiredTaskActions {
public:
    TrackingTaskActions(tracking::Tracking& tracking, workspaces::Workspaces& workspaces);

    void activateRunningAppItem(const RunningAppItem& task, bool currentIsNonDesktop) override;
    bool isCurrentWorkspaceNonDesktop() override;
    void openWorkspace(const ManagedWorkspaceTask& workspace) override;
    void confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace) override;
    void toggleWindowFullscreen(const RunningAppItem& task) override;
    QList<RunningAppGroup> customTaskGroups() override;
    void createCustomGroup(const TaskList& tasks) override;
    void addTasksToCustomGroup(const TaskList& tasks, const RunningAppGroup& group) override;
    void moveTaskEntry(const QString& key, const QString& targetID, bool after) override;
    void moveTaskEntryToEnd(const QString& key, bool toFront) override;
    std::optional<platform::AXElementList> copyAXWindows(qint32 pid) override;
    void raiseAXWindow(const platform::AXElement& window, qint32 pid) override;
    void scheduleActionRefresh() override;

private:
    tracking::Tracking& tracking_;
    workspaces::Workspaces& workspaces_;
};

} // namespace deze

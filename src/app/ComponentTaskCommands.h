/*
 * Declares the adapter between the taskbar, which knows only the TaskCommands interface, and the
 * components that do the work. The taskbar asks for entries, icons and looks through the queries,
 * and sends what the user did through the run overloads or through a method of its own where more
 * arguments are needed. The components come in through the constructor, and every answer is
 * fetched from them anew.
 */
#pragma once

#include "taskbar/TaskCommands.h"

namespace deze {
// Forward declarations are enough, because the class holds only references and a pointer to these
// types. The component headers are then included just in the source file.
class AppModel;
}
namespace deze::shell {
class Alerts;
}
namespace deze::appearance {
class AppColors;
}
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class WindowOperations;
class Workspaces;
} // namespace deze::workspaces

namespace deze::app {

// The taskbar's commands carried out by their owners: window tracking, the workspaces, their
// window operations, the application colours and the model. Each command names its owner's
// operation and nothing more.
class ComponentTaskCommands final : public taskbar::TaskCommands {
public:
    // `alerts`: where a workspace's temporary title is asked for; none offers no prompt.
    ComponentTaskCommands(AppModel& model, tracking::Tracking& tracking, workspaces::Workspaces& workspaces,
        workspaces::WindowOperations& windows, appearance::AppColors& colors, shell::Alerts* alerts = nullptr);

    // The queries return by value, so a result is the caller's own copy and does not follow later
    // changes; nothing is cached between calls. They are not const, as the interface declares
    // them.
    TaskList allTaskItems() override;
    QList<TaskbarEntry> taskbarEntries(bool grouping) override;
    QList<TaskbarEntry> workspaceGroupEntries() override;
    std::optional<RunningAppGroup> allWindowsGroup() override;

    QList<RunningAppGroup> customTaskGroups() override;
    RunningAppItem workspaceTaskItem(const ManagedWorkspaceTask& workspace) override;
    bool isPreviousTaskEntry(const RunningAppItem& task) override;
    QImage workspaceIcon() override;
    QString workspaceIconKey() override;
    taskbar::WorkspaceRowLook workspaceRowLook(const ManagedWorkspaceTask& workspace) override;
    QImage customBadgeImage() override;
    std::optional<QImage> taskbarBackgroundImage() override;
    QImage customGroupIconImage() override;
    double customGroupIconHue(const QString& groupID) override;

    // The type of the command picks the overload and its value the case. A new command needs a
    // case in the matching switch; a value without one would do nothing.
    void run(taskbar::TaskCommand command, const RunningAppItem& task) override;
    void run(taskbar::WorkspaceCommand command, const ManagedWorkspaceTask& workspace) override;
    void run(taskbar::GroupCommand command, const RunningAppGroup& group) override;
    void run(taskbar::TaskbarCommand command) override;
    void run(taskbar::RefreshCommand command) override;
    void rescanProcesses(const PidSet& processes) override;
    void setGroupedListOpen(bool open, const QString& groupID) override;
    void closeGroupWindows(const RunningAppGroup& group) override;
    void ungroupWindows(const RunningAppGroup& group, bool titles) override;
    void minimizeGroupWindows(const RunningAppGroup& group) override;
    void setCustomGroupName(const QString& key, const QString& name) override;
    void setCustomGroupIcon(const QString& key, const QString& glyph) override;
    void advanceCustomGroupIconHue(const QString& groupID) override;
    // Unlike the commands around it, this one returns the action for the caller to run.
    std::function<void()> prepareSelectedWindowsClose(const TaskList& windows) override;
    void addToCustomGroup(const TaskList& tasks, const RunningAppGroup& group) override;
    void groupDroppedEntryIntoGroup(const QString& dragged, const RunningAppGroup& group) override;
    void groupDroppedEntryWithTask(const QString& dragged, const QString& targetTaskID) override;
    void moveTaskEntry(const QString& key, const QString& target, bool after) override;
    void moveTaskEntryToEnd(const QString& key, bool toFront) override;
    void moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host) override;
    void dropTaskEntry(const QString& key, const QString& target) override;
    void activateApplicationForTask(const AttentionAppItem& item) override;
    void confirmBulkClose(workspaces::BulkCloseScope scope, const std::optional<PidSet>& processes) override;
    void setTabColor(const QString& id, const std::optional<QString>& name) override;
    void setApplicationTabColor(const QString& bundleIdentifier, const std::optional<QString>& name) override;
    void setApplicationDefaultColor(const QString& bundleIdentifier, const std::optional<QString>& name,
        const QStringList& releasedTaskIDs) override;
    void restoreApplicationDefaultColor(
        const QString& bundleIdentifier, const QStringList& releasedTaskIDs) override;
    void setWorkspaceDefaultColor(
        const ManagedWorkspaceTask& workspace, const std::optional<QString>& name) override;

private:
    // The references are bound once and cannot be changed, so this object must go before the
    // components do.
    AppModel& model_;
    tracking::Tracking& tracking_;
    workspaces::Workspaces& workspaces_;
    workspaces::WindowOperations& windows_;
    appearance::AppColors& colors_;
    // Not owned, and null when no prompt is offered; check it before each use.
    shell::Alerts* alerts_;
};

} // namespace deze::app

#pragma once

#include "model/StateTypes.h"
#include "platform/Workspace.h"

#include <QImage>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Clock;
}

namespace deze::tracking {

class NotificationBadges;

// Managed workspaces as tasks of the task row, the workspaces that belong to the current row, and
// the time each task appeared or was last renamed.
class WorkspaceTaskItems {
public:
    struct Icons {
        // The icon of the application a workspace belongs to; a null image when it has none.
        std::function<QImage(const platform::RunningApplication&)> applicationIcon;
        // The generic workspace symbol.
        std::function<QImage()> workspaceIcon;
    };

    // `badges` tells which applications show a badge.
    WorkspaceTaskItems(AppModel& model, platform::Workspace& workspace, platform::Clock& clock,
        const NotificationBadges& badges, Icons icons);

    // The running application a full-screen workspace belongs to, by its name; none for desktops
    // and for workspaces shared by several applications (" + " in the name).
    std::optional<platform::RunningApplication> runningApplicationForWorkspace(
        const ManagedWorkspaceTask& workspace) const;

    RunningAppItem makeWorkspaceTaskItem(const ManagedWorkspaceTask& workspace) const;

    // The entry ids (EntryId::workspace) of the workspaces on the current task row.
    StringSet currentWorkspaceScopeIDs() const;
    static StringSet currentWorkspaceScopeIDs(const AppModel& model);

    // The tab times of the running tasks and of every managed workspace's item.
    void refreshTabTimestamps();
    // The tab times of exactly these tasks.
    void updateTabTimestamps(const TaskList& items);
    // Each tab's name when its time was last noted: a change of name is a modification.
    const StringMap& tabLastKnownNames() const { return lastKnownNames_; }

private:
    struct TabName {
        QString id;
        QString name;
    };
    void noteTabs(const QList<TabName>& tabs);
    RunningAppItem makeWorkspaceTaskItem(
        const ManagedWorkspaceTask& workspace, const QList<platform::RunningApplication>& running) const;
    static std::optional<platform::RunningApplication> applicationForWorkspace(
        const ManagedWorkspaceTask& workspace, const QList<platform::RunningApplication>& running);

    AppModel& model_;
    platform::Workspace& workspace_;
    platform::Clock& clock_;
    const NotificationBadges& badges_;
    Icons icons_;
    StringMap lastKnownNames_;
};

} // namespace deze::tracking

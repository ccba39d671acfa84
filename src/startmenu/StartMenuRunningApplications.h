#pragma once

#include "model/TaskRecords.h"
#include "startmenu/RunningApplicationTicks.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace deze {
class AppModel;
struct ManagedWorkspaceTask;
} // namespace deze
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class Workspaces;
}

namespace deze::startmenu {

// What the Start Menu's Running and Recents lists do with the applications and windows they show:
// the bulk quit and hide of the ticked applications, bringing an application or a window forward,
// an application's windows and icon, and what a recent id stands for.
class StartMenuRunningApplications {
public:
    using Application = RunningApplicationTicks::Application;

    StartMenuRunningApplications(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        workspaces::Workspaces& workspaces);

    QList<Application> runningApplications();
    QImage icon(const Application& application);

    // Asks, then quits the ticked listed applications and drops them from the list, all but the
    // file manager and the desktop's process, which stay listed and ticked. False when nothing was
    // ticked or the question was cancelled.
    bool quitTickedApplications(RunningApplicationTicks& ticks);
    // Hides the ticked listed applications by the hide-all method; the list stays.
    void minimizeTickedApplications(const RunningApplicationTicks& ticks);
    void hideAllRunningApplications();
    void showDesktop();
    // One row's quit, after asking; true when it was quit or its windows closed.
    bool quitRunningApplication(const Application& application);

    // Un-minimizes its windows, raises the first, unhides and activates it with all its windows.
    void activate(const Application& application);
    // Its windows as tasks, in the task list's order, workspaces left out.
    QList<RunningAppItem> windows(const Application& application) const;
    static QString windowTitle(const RunningAppItem& item);
    void activateWindow(const RunningAppItem& item);

    struct RecentWorkspace {
        QString title;
        QImage icon;
        QString id;
    };
    using RecentRow = std::variant<std::monostate, RecentWorkspace, RunningAppItem>;
    // A managed workspace, a running task, or nothing for an id that names neither.
    RecentRow recentRow(const QString& id) const;
    void openRecentWorkspace(const QString& id);

private:
    QList<Application> ticked(const RunningApplicationTicks& ticks) const;

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    workspaces::Workspaces& workspaces_;
};

} // namespace deze::startmenu

#pragma once

#include "taskbar/view/TaskbarEntrySource.h"
#include "taskbar/view/TaskbarRowActions.h"

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class Workspaces;
}

namespace deze::app {

// The components as they stand right now: they are created after the taskbar panels and go
// before them at quit, so every call asks again and copes with none.
struct ComponentResolver {
    std::function<tracking::Tracking*()> tracking;
    std::function<workspaces::Workspaces*()> workspaces;
};

// The taskbar's entries from window tracking, the workspaces and the program's own windows.
class ComponentTaskbarEntrySource final : public taskbar::TaskbarEntrySource {
public:
    ComponentTaskbarEntrySource(AppModel& model, ComponentResolver components);

    QList<TaskbarEntry> workspaceGroupEntries() override;
    QList<RunningAppItem> allTaskItems() override;
    QList<TaskbarEntry> taskbarGroups(bool grouping, bool includeWorkspaceItems) override;
    QList<TaskbarEntry> sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries) override;
    QString workspaceDisplayTitle(const ManagedWorkspaceTask& workspace) override;
    std::optional<RunningAppItem> stylesWindowTaskItem() override;
    std::optional<RunningAppItem> settingsWindowTaskItem() override;
    std::optional<RunningAppItem> allWindowsTaskItem() override;

private:
    AppModel& model_;
    ComponentResolver components_;
};

// The rows' actions on the task list, the workspaces and the task buttons.
class ComponentTaskbarRowActions final : public taskbar::TaskbarRowActions {
public:
    explicit ComponentTaskbarRowActions(ComponentResolver components);

    void reapplyTaskbarState() override;
    void rebuildTaskbarState() override;
    void hideAllWindows() override;
    void closeAllWindows() override;
    void moveTaskEntry(const QString& dragged, const QString& target, bool after) override;
    void dropTaskEntry(const QString& dragged, const QString& target) override;
    void rescheduleRefreshTimers() override;
    void restartBackgroundTaskbarRefreshTimer() override;
    void confirmQuit() override;

private:
    ComponentResolver components_;
};

} // namespace deze::app

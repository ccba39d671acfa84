#pragma once

#include "model/StateTypes.h"
#include "tracking/accessibility/WindowCache.h"

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

// The recent-window list, the active strip and each application's active and previous windows,
// and the immediate marking of a task as active or inactive.
class RecentWindows {
public:
    RecentWindows(AppModel& model, AXWindowCacheMap& windowCache) : model_(model), windowCache_(windowCache)
    { }

    static QString applicationKey(const RunningAppItem& task);
    static TaskList markingActive(const TaskList& tasks, const RunningAppItem& task);
    static TaskList clearingActive(const TaskList& tasks, const RunningAppItem& task);

    void noteRecentWindow(const RunningAppItem& task);
    TaskList recentWindowItems() const;
    std::optional<RunningAppItem> runningAppItemForEntry(const QString& entry) const;
    std::optional<ManagedWorkspaceTask> workspaceTaskForEntry(const QString& entry) const;
    void updateWindowStrips(const TaskList& tasks);
    void notePreviousWindow(const RunningAppItem& task);
    void markTaskActiveNow(const RunningAppItem& task);
    void clearActiveWindow(const RunningAppItem& task);
    // The active window of each application (by `applicationKey`), as the strips last saw it.
    const StringMap& activeWindowIDsByApplication() const { return activeWindowIDs_; }

private:
    AppModel& model_;
    AXWindowCacheMap& windowCache_;
    StringMap activeWindowIDs_;
};

} // namespace deze::tracking

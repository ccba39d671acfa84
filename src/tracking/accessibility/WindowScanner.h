#pragma once

#include "model/StateTypes.h"
#include "platform/Workspace.h"
#include "tracking/accessibility/WindowCache.h"

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

class AccessibilityAccess;
class AlternateIdentifiers;
class ApplicationObservers;
class AppIcons;
class BackgroundAsk;

// One application's tasks through Accessibility: chooses where the window list comes from,
// answers an unchanged application from its cache, hides the leftover window some applications
// show while one closes, and keeps an application's last tasks while it does not answer.
class WindowScanner {
public:
    WindowScanner(AppModel& model, AccessibilityAccess& access, AlternateIdentifiers& alternate,
        ApplicationObservers& observers, AppIcons& icons, BackgroundAsk& backgroundAsk,
        AXWindowCacheMap& cache);

    TaskList scanApplicationWindows(
        const platform::RunningApplication& app, bool hasBadge, bool skipUnchanged);
    std::optional<TaskList> cachedApplicationTaskItems(qint32 pid, bool hasBadge);

    AXWindowCacheMap& cache() { return cache_; }
    // Nothing while no fresh reveal runs; during it, the processes whose windows were not read.
    std::optional<PidSet>& showRefreshStalePIDs() { return showRefreshStalePIDs_; }
    // Installed on the background queries before their first answer can arrive.
    std::function<void(const PidSet& answered, const PidSet& stale)> answersArrivedHandler;

private:
    TaskList noWindowList(qint32 pid, bool hasBadge, bool fromFailedRead);
    TaskList leftoverWindow(const platform::RunningApplication& app, bool hasBadge);
    TaskList scanWindows(const platform::RunningApplication& app, bool hasBadge, bool skipUnchanged,
        platform::AXElementList windows, const std::optional<platform::AXElement>& focused);

    AppModel& model_;
    AccessibilityAccess& access_;
    AlternateIdentifiers& alternate_;
    ApplicationObservers& observers_;
    AppIcons& icons_;
    BackgroundAsk& backgroundAsk_;
    AXWindowCacheMap& cache_;
    std::optional<PidSet> showRefreshStalePIDs_;
};

} // namespace deze::tracking

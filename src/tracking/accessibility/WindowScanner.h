#pragma once

#include "model/StateTypes.h"
#include "platform/Workspace.h"
#include "tracking/accessibility/WindowCache.h"

#include <QHash>

#include <optional>
#include <utility>
#include <vector>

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

    // Where the background reads (heavy-load method two) get an application's windows: from
    // their answers, or at once on this thread within the busy limit.
    enum class WindowRead { background, now };

    TaskList scanApplicationWindows(const platform::RunningApplication& app, bool hasBadge,
        bool skipUnchanged, WindowRead where = WindowRead::background);
    std::optional<TaskList> cachedApplicationTaskItems(qint32 pid, bool hasBadge);

    AXWindowCacheMap& cache() { return cache_; }
    // Nothing while no fresh reveal runs; during it, the processes whose windows were not read.
    std::optional<PidSet>& showRefreshStalePIDs() { return showRefreshStalePIDs_; }
    // Installed on the background queries before their first answer can arrive.
    std::function<void(const PidSet& answered, const PidSet& stale)> answersArrivedHandler;
    // A scan found an application's windows still being read in the background.
    std::function<void()> readPendingHandler;

    // While one lives, the window numbers the scans find are gathered and stored once when it
    // finishes: storing them per application copies the whole map each time, which makes a scan
    // of many new windows quadratic. Outside one, each scan stores its own.
    class NumberBatch {
    public:
        explicit NumberBatch(WindowScanner& scanner);
        ~NumberBatch() { finish(); }
        NumberBatch(const NumberBatch&) = delete;
        NumberBatch& operator=(const NumberBatch&) = delete;
        void finish();

    private:
        WindowScanner* scanner_;
    };
    [[nodiscard]] NumberBatch batchWindowNumbers() { return NumberBatch(*this); }

private:
    TaskList noWindowList(qint32 pid, bool hasBadge, bool fromFailedRead);
    TaskList leftoverWindow(const platform::RunningApplication& app, bool hasBadge);
    TaskList scanWindows(const platform::RunningApplication& app, bool hasBadge, bool skipUnchanged,
        platform::AXElementList windows, const std::optional<platform::AXElement>& focused);
    quint32 knownWindowNumber(const QString& id);
    void storeWindowNumbers(const WindowNumberMap& found);

    AppModel& model_;
    AccessibilityAccess& access_;
    AlternateIdentifiers& alternate_;
    ApplicationObservers& observers_;
    AppIcons& icons_;
    BackgroundAsk& backgroundAsk_;
    AXWindowCacheMap& cache_;
    std::optional<PidSet> showRefreshStalePIDs_;
    // The numbers found since the open batch began, not stored yet; nothing while none is open.
    std::optional<WindowNumberMap> pendingNumbers_;
    // The task id each window of an application had at its last scan, with what the id was made
    // of: building the ids again is a share of every scan of many windows.
    struct WindowIdentity {
        std::optional<QString> identifier;
        bool byNumber = false;
        std::optional<std::uint32_t> number;
        QString id;
    };
    // By element hash, in hash order: an application has few windows, and a hash table of its own
    // took some kilobytes for each.
    using WindowIdentities = std::vector<std::pair<std::uint64_t, WindowIdentity>>;
    QString windowTaskID(qint32 pid, const platform::AXElement& window,
        const std::optional<QString>& identifier, bool byNumber, const WindowIdentities& previous,
        WindowIdentities& next);
    void forgetGoneIdentities();
    QHash<qint32, WindowIdentities> identities_;
};

} // namespace deze::tracking

#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "tracking/accessibility/WindowCache.h"
#include "tracking/icons/AppMetadata.h"
#include "tracking/refresh/DefaultRefreshStages.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class RefreshCycle;
class RefreshStages;
class DefaultRefreshStages;
class AccessibilityAccess;
class AlternateIdentifiers;
class WindowScanner;
class ApplicationObservers;
class BackgroundAsk;
class WindowServerLists;
class AppIcons;
class RefreshRunner;
struct Periphery;

// Window tracking: turns the running applications and their windows into the model's task list
// and keeps the per-application scan state. Owns one object per area and wires them together;
// the logic lives in those objects. Main thread only.
class Tracking final : public QObject {
    Q_OBJECT
public:
    using IssueRecorder = std::function<void(const QString& message)>;

    Tracking(
        AppModel& model, platform::Platform& platform, IssueRecorder recordIssue, QObject* parent = nullptr);
    ~Tracking() override;

    AppModel& model() { return model_; }
    platform::Platform& platform() { return platform_; }

    // The refresh cycle (workspaces component); none until it plugs itself in.
    void setRefreshCycle(RefreshCycle* cycle);
    RefreshCycle* refreshCycle() const { return refreshCycle_; }
    // The stages of the central refresh that other areas own; nullptr restores the defaults.
    void setRefreshStages(RefreshStages* stages);
    RefreshStages& refreshStages();
    // Records a runtime issue. Without a detailed recorder, title and message go to the
    // one-text recorder of the constructor.
    void recordIssue(const RuntimeIssue& issue) const;
    void setRuntimeIssueRecorder(std::function<void(const RuntimeIssue&)> recorder);
    // Asks the taskbar's magnification for one update (installed by the taskbar).
    std::function<void()> swellUpdateHandler;

    // The central refresh.
    void refreshRunningApps(bool forceBadgeScan, bool allowSkipUnchanged, bool dirtyOnly, bool publish);
    // The publishing pass: the refresh cycle's when one is set, else the plain copy of the
    // scanned list to the published one.
    void desktopScanDidRefresh();
    // Drops the per-process state of processes that no longer run (or are no longer listed).
    void pruneToLiveProcesses(const PidSet& livePIDs);

    // Accessibility access.
    std::optional<platform::AXElementList> copyAXWindows(qint32 pid);
    AXWindowsAnswer copyAXWindowsWithinBusyLimit(qint32 pid);
    std::optional<platform::AXElement> axWindowForItem(
        const RunningAppItem& item, const platform::AXElementList& windows);
    bool isAXWindowMinimized(const platform::AXElement& window);
    std::optional<QString> axWindowTitle(const platform::AXElement& element);
    bool isStandardSizedWindow(const platform::AXElement& element);
    bool isGenuineWindow(const platform::AXElement& element, qint32 pid);
    AccessibilityAccess& accessibilityAccess() { return *access_; }

    // Window scan and cache.
    TaskList scanApplicationWindows(
        const platform::RunningApplication& app, bool hasBadge, bool skipUnchanged);
    std::optional<TaskList> cachedApplicationTaskItems(qint32 pid, bool hasBadge);
    const AXWindowCacheMap& axApplicationWindowCache() const;
    // Replaces the cached tasks of a process (actions that mark a task active at once).
    void setCachedApplicationTaskItems(qint32 pid, const TaskList& items);
    // Nothing while no fresh reveal runs; during it, the processes whose windows were not read.
    std::optional<PidSet>& showRefreshStalePIDs();

    // Observers and dirty applications.
    void registerApplicationObservers(const QList<platform::RunningApplication>& apps);
    void removeAllApplicationObservers();
    void setAXObserverDeliverySuspended(bool suspended);
    void markApplicationsDirty(const PidSet& answered, const PidSet& stale);
    platform::AXElementList mergeObservedWindows(const platform::AXElementList& fresh, qint32 pid);
    void observeApplicationWindows(const platform::AXElementList& windows, qint32 pid);
    // The processes with an observer (the taskbar-show path marks them dirty).
    PidSet observedPIDs() const;

    // Background window queries (heavy-load method two).
    BackgroundAsk& backgroundAsk() { return *backgroundAsk_; }
    // Until this time a timed-out background answer counts as stale (set when the taskbar shows).
    void setHeavyLoadRevealDeadline(platform::MonotonicTime deadline);

    // Window-server window lists.
    TaskList windowServerTaskItems(const platform::RunningApplication& app, bool hasBadge);
    TaskList windowServerTaskItemsForApplications(
        const QList<platform::RunningApplication>& apps, const StringSet& badgedNames);
    std::optional<RunningAppItem> windowListEntryTaskItem(const platform::WindowInfo& entry,
        QHash<qint32, int>& counters, const QHash<qint32, platform::RunningApplication>& apps,
        const StringSet& badgedNames);
    static std::optional<qint32> windowOwnerPID(
        const platform::WindowInfo& entry, const QSet<quint32>& windowNumbers, const PidSet& pids);

    // Alternate Accessibility identifiers.
    bool usesAlternateAXIdentifiers(const std::optional<QString>& bundleIdentifier);
    bool isEmbeddedWebApplication(const QString& bundleIdentifier);
    std::optional<QString> otherFrameworkIdentifierReason(const QString& bundleIdentifier);
    QList<AlternateAXIdentifierCandidate> alternateAXIdentifierCandidates();

    // Application icons.
    AppMetadata runningApplicationMetadata(const platform::RunningApplication& app);
    QImage applicationIconForURL(const QString& bundlePath, const std::optional<QString>& bundleIdentifier,
        const std::optional<QImage>& fallbackIcon);
    const AppMetadataMap& appMetadataCache() const;
    AppIcons& appIcons() { return *icons_; }

    // Opening applications, scripts to other applications, the Trash and small window utilities.
    Periphery& periphery();
    void openApplicationAtURL(const QString& bundlePath, const std::optional<QString>& bundleIdentifier);
    void openApplicationWithBundleIdentifier(const QString& bundleIdentifier);
    void activateRunningApplication(const QString& bundleIdentifier);
    void activateFinderSoon();
    void raiseFocusedWindowOfApplication(const QString& bundleIdentifier);
    bool axWindowHasSheet(const platform::AXElement& window);
    bool isSameNonFullScreenWindow(const platform::AXElement& candidate, const platform::AXElement& target,
        std::optional<std::uint32_t> windowNumber);
    void removeAllQuicklyLaunchLocalIcons();
    void addGroupToFavorites(const RunningAppGroup& group);
    void runAppleScriptForApplication(
        const QString& bundleIdentifier, const QString& commands, const QStringList& values = {});
    void openTrashFolder();
    void showTrashInfoWindow();
    void confirmAndEmptyTrash();
    void searchInFinder(const QString& query);
    void checkTrashContents();
    void openNewWindowOfApplication(const std::optional<QString>& bundleIdentifier, qint32 pid);
    void openNewTabOfApplication(const TaskList& tasks, qint32 pid);
    const QHash<qint32, platform::AXElementList>& observedAXWindowsByPID() const;
    // The report's file path; nothing when it could not be written.
    std::optional<QString> writeMissingAppReport();
    std::optional<RunningAppGroup> allWindowsGroup();
    double customGroupIconHue(const QString& groupIdentifier);
    void advanceCustomGroupIconHue(const QString& groupIdentifier);
    void openMacOSLauncher();
    void performAppFolderBehavior();
    void openUserApplicationsFolder();
    void openMissionControl();

private:
    std::unique_ptr<Periphery> periphery_;

    AppModel& model_;
    platform::Platform& platform_;
    IssueRecorder recordIssue_;
    std::function<void(const RuntimeIssue&)> detailedIssueRecorder_;
    RefreshCycle* refreshCycle_ = nullptr;
    RefreshStages* stages_ = nullptr;
    std::unique_ptr<DefaultRefreshStages> defaultStages_;
    AXWindowCacheMap windowCache_;
    std::unique_ptr<AccessibilityAccess> access_;
    std::unique_ptr<AlternateIdentifiers> alternate_;
    std::unique_ptr<AppIcons> icons_;
    std::unique_ptr<WindowServerLists> windowServerLists_;
    std::unique_ptr<ApplicationObservers> observers_;
    std::unique_ptr<BackgroundAsk> backgroundAsk_;
    std::unique_ptr<WindowScanner> scanner_;
    std::unique_ptr<RefreshRunner> runner_;
};

} // namespace deze::tracking

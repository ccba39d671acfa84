#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "tracking/RefreshCycle.h"
#include "tracking/RefreshRequest.h"
#include "tracking/Refreshing.h"
#include "tracking/RuntimeIssue.h"
#include "tracking/accessibility/ApplicationObserverListener.h"
#include "tracking/accessibility/WindowCache.h"
#include "tracking/icons/AppMetadata.h"
#include "tracking/order/TaskEntryPlaces.h"
#include "tracking/refresh/StartupSteps.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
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
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::appearance {
class IconCaches;
class LiveTabColors;
} // namespace deze::appearance

namespace deze::tracking {

class NotificationBadges;
class WorkspaceTaskItems;
class TaskGroups;
class AccessibilityAccess;
class AlternateIdentifiers;
class WindowScanner;
class ApplicationObservers;
class BackgroundAsk;
class WindowServerLists;
class AppIcons;
class RefreshRunner;
class DraggedEntries;
class CustomGroups;
class SwitcherGroups;
class TaskOrder;
class RecentWindows;
class ActionRefresh;
class TaskActivation;
class SpaceWindows;
class DuplicateTabs;
class WindowActions;
class Permissions;
class PermissionController;
class IconReloads;
class WorkspaceIcons;
class TabTitles;
class TaskbarRefreshes;
class ArrangementReset;
class AttentionRequests;
struct Periphery;

// How the program was started, as far as tracking cares.
struct TrackingOptions {
    // "--deze-legacy-permission-reset" was on the command line.
    bool legacyPermissionReset = false;
    // The permission window; none until it is built, and what needs it is not offered.
    PermissionController* permissionController = nullptr;
};

// Window tracking: turns the running applications and their windows into the model's task list
// and keeps the per-application scan state. Owns one object per area and wires them together;
// the logic lives in those objects, which callers reach through the accessors. Main thread only.
class Tracking : public QObject, public Refreshing, private ApplicationObserverListener {
    Q_OBJECT
public:
    using IssueRecorder = std::function<void(const RuntimeIssue& issue)>;

    // `alerts` asks the questions (quit, custom groups, scripts); `requests` carries out the quit
    // they may lead to.
    Tracking(AppModel& model, platform::Platform& platform, shell::Alerts& alerts, shell::Requests& requests,
        IssueRecorder recordIssue, TrackingOptions options = {}, QObject* parent = nullptr);
    ~Tracking() override;

    AppModel& model() { return model_; }
    platform::Platform& platform() { return platform_; }

    // What tracking asks of the refresh cycle; the workspaces answer it.
    RefreshCycle& refreshCycle() { return refreshCycle_; }
    // Badges and the attention list, workspace task items and tab times, task groups.
    NotificationBadges& notificationBadges() { return *badges_; }
    WorkspaceTaskItems& workspaceTaskItems() { return *workspaceItems_; }
    TaskGroups& taskGroups() { return *groups_; }
    void recordIssue(const RuntimeIssue& issue) const;

    // The inner objects, one per area; callers use their operations directly.
    // Opening applications, scripts to other applications, the Trash and small window utilities.
    Periphery& periphery();
    AccessibilityAccess& accessibilityAccess() { return *access_; }
    AlternateIdentifiers& alternateIdentifiers() { return *alternate_; }
    WindowScanner& windowScanner() { return *scanner_; }
    ApplicationObservers& applicationObservers() { return *observers_; }
    const ApplicationObservers& applicationObservers() const { return *observers_; }
    BackgroundAsk& backgroundAsk() { return *backgroundAsk_; }
    // When each step of the start to the first window list was asked for and done.
    StartupSteps& startupSteps() { return startupSteps_; }
    const StartupSteps& startupSteps() const { return startupSteps_; }
    WindowServerLists& windowServerLists() { return *windowServerLists_; }
    AppIcons& appIcons() { return *icons_; }
    // The per-application window cache the scan, the observers and the recent windows share.
    AXWindowCacheMap& windowCache() { return windowCache_; }
    const AXWindowCacheMap& windowCache() const { return windowCache_; }
    DraggedEntries& draggedEntries() { return *dragged_; }
    const DraggedEntries& draggedEntries() const { return *dragged_; }
    CustomGroups& customGroups() { return *customGroups_; }
    SwitcherGroups& switcherGroups() { return *switcherGroups_; }
    const SwitcherGroups& switcherGroups() const { return *switcherGroups_; }
    TaskOrder& taskOrder() { return *taskOrder_; }
    const TaskOrder& taskOrder() const { return *taskOrder_; }
    RecentWindows& recentWindows() { return *recentWindows_; }
    const RecentWindows& recentWindows() const { return *recentWindows_; }
    ActionRefresh& actionRefresh() { return *actionRefresh_; }
    TaskActivation& taskActivation() { return *activation_; }
    SpaceWindows& spaceWindows() { return *spaceWindows_; }
    DuplicateTabs& duplicateTabs() { return *duplicateTabs_; }
    appearance::IconCaches& iconCaches() { return *iconCaches_; }
    const appearance::IconCaches& iconCaches() const { return *iconCaches_; }
    IconReloads& iconReloads() { return *iconReloads_; }
    WorkspaceIcons& workspaceIcons() { return *workspaceIcons_; }
    Permissions& permissions() { return *permissions_; }
    const Permissions& permissions() const { return *permissions_; }
    WindowActions& windowActions() { return *windowActions_; }
    TabTitles& tabTitles() { return *tabTitles_; }
    const TabTitles& tabTitles() const { return *tabTitles_; }
    appearance::LiveTabColors& liveTabColors() { return *liveColors_; }
    TaskbarRefreshes& taskbarRefreshes() { return *taskbarRefreshes_; }
    ArrangementReset& arrangementReset() { return *arrangementReset_; }

    // The central refresh.
    void refreshRunningApps(RefreshRequest request) override;
    // The publishing pass: copies the scanned list to the published one (unless a drag holds it
    // or a full-screen workspace is current), then tells the refresh cycle.
    void desktopScanDidRefresh() override;
    // Drops the per-process state of processes that no longer run (or are no longer listed).
    void pruneToLiveProcesses(const PidSet& livePIDs);
    // Announces the first loading dots drawn after a taskbar reveal.
    void postHeavyLoadDotsDrawnIfNeeded(const PidSet& previous);
    // The report's file path; nothing when it could not be written.
    std::optional<QString> writeMissingAppReport();

    // Asks, then quits the ordinary way.
    void confirmQuit();

    // The operations the workspaces ask for, virtual so that their tests can record what is
    // asked; each is its inner object's.
    virtual void setAXObserverDeliverySuspended(bool suspended);
    virtual void saveCustomGroups();
    virtual QStringList orderedTaskEntryIDs() const;
    virtual TaskEntryPlaces taskEntryPlaces() const;
    virtual void noteRecentWindow(const RunningAppItem& task);
    virtual void scheduleActionRefresh();
    virtual void activateTask(const RunningAppItem& task, bool minimizeIfActive);
    virtual std::optional<ManagedWorkspaceTask> spaceOfTaskEntry(const RunningAppItem& task);
    virtual void reconcileWorkspaceTaskState(const WorkspaceList& workspaces);
    virtual void checkAccessibilityTrust();
    virtual void showPermissionSetup(bool reset);
    virtual void hideTaskWindow(const RunningAppItem& task);
    virtual bool showDesktopWorkspace(std::function<void()> completion);
    virtual void hideWorkspaceApplications(const std::optional<PidSet>& processes);
    virtual void runTaskbarShowScan();
    virtual void openApplicationAtURL(
        const QString& bundlePath, const std::optional<QString>& bundleIdentifier);
    virtual void raiseFocusedWindowOfApplication(const QString& bundleIdentifier);

signals:
    // Asks the taskbar's magnification for one update, on the loop's next turn after a window
    // changed.
    void swellUpdateRequested();

private:
    // What the application observers tell.
    void swellUpdateDue() override;
    void processForgotten(qint32 pid) override;
    void windowsChanged(qint32 pid) override;
    void processMarked(qint32 pid) override;

    std::unique_ptr<Periphery> periphery_;

    AppModel& model_;
    platform::Platform& platform_;
    shell::Alerts& alerts_;
    shell::Requests& requests_;
    IssueRecorder recordIssue_;
    RefreshCycle refreshCycle_;
    StartupSteps startupSteps_;
    // Badges and the attention list, workspace task items and tab times, task groups.
    std::unique_ptr<NotificationBadges> badges_;
    std::unique_ptr<WorkspaceTaskItems> workspaceItems_;
    std::unique_ptr<TaskGroups> groups_;
    QMetaObject::Connection tabTimesFollower_;
    AXWindowCacheMap windowCache_;
    std::unique_ptr<AccessibilityAccess> access_;
    std::unique_ptr<AlternateIdentifiers> alternate_;
    std::unique_ptr<AppIcons> icons_;
    std::unique_ptr<WindowServerLists> windowServerLists_;
    std::unique_ptr<ApplicationObservers> observers_;
    std::unique_ptr<BackgroundAsk> backgroundAsk_;
    std::unique_ptr<WindowScanner> scanner_;
    std::unique_ptr<RefreshRunner> runner_;
    // Grouping overrides, order, recent windows, activation and Spaces.
    std::unique_ptr<DraggedEntries> dragged_;
    std::unique_ptr<CustomGroups> customGroups_;
    std::unique_ptr<SwitcherGroups> switcherGroups_;
    std::unique_ptr<TaskOrder> taskOrder_;
    std::unique_ptr<RecentWindows> recentWindows_;
    std::unique_ptr<ActionRefresh> actionRefresh_;
    std::unique_ptr<TaskActivation> activation_;
    std::unique_ptr<SpaceWindows> spaceWindows_;
    std::unique_ptr<DuplicateTabs> duplicateTabs_;
    // Icon caches, permissions, window actions, strips, colours, suspension and resets.
    void setUpIconsPermissionsAndActions(PermissionController* permissionController);
    std::unique_ptr<appearance::IconCaches> iconCaches_;
    std::unique_ptr<IconReloads> iconReloads_;
    std::unique_ptr<WorkspaceIcons> workspaceIcons_;
    std::unique_ptr<Permissions> permissions_;
    std::unique_ptr<WindowActions> windowActions_;
    std::unique_ptr<TabTitles> tabTitles_;
    std::unique_ptr<appearance::LiveTabColors> liveColors_;
    std::unique_ptr<TaskbarRefreshes> taskbarRefreshes_;
    std::unique_ptr<ArrangementReset> arrangementReset_;
    // Requests for attention refresh the badges at once.
    std::unique_ptr<AttentionRequests> attentionRequests_;
};

} // namespace deze::tracking

#include "tracking/Tracking.h"

#include "tracking/actions/PermissionController.h"
#include "tracking/actions/Permissions.h"
#include "tracking/actions/WindowActions.h"
#include "tracking/grouping/TabTitles.h"
#include "tracking/icons/IconCaches.h"
#include "tracking/icons/WorkspaceIcons.h"
#include "tracking/order/ArrangementReset.h"
#include "tracking/order/LiveTabColors.h"
#include "tracking/refresh/TaskbarRefreshes.h"

#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"
#include "tracking/RefreshCycle.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/accessibility/WindowServerLists.h"
#include "tracking/actions/ActionRefresh.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/grouping/SwitcherGroups.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/order/DraggedEntries.h"
#include "tracking/order/OrderRefreshStages.h"
#include "tracking/order/TaskOrder.h"
#include "tracking/refresh/AttentionRequests.h"
#include "tracking/refresh/RefreshRunner.h"
#include "tracking/refresh/TrackingRefreshStages.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/spaces/DuplicateTabs.h"
#include "tracking/spaces/SpaceWindows.h"
#include "tracking/utilities/Periphery.h"
#include "tracking/utilities/SmallRoutines.h"

namespace deze::tracking {

Tracking::Tracking(AppModel& model, platform::Platform& platform, shell::Alerts& alerts,
    shell::Requests& requests, IssueRecorder recordIssue, TrackingOptions options, QObject* parent)
    : QObject(parent),
      model_(model),
      platform_(platform),
      alerts_(alerts),
      requests_(requests),
      recordIssue_(std::move(recordIssue))
{
    // However an open was asked for, its failure is told, as the system would tell it.
    connect(&platform_.workspace, &platform::Workspace::applicationOpenFailed, this,
        [this](const platform::OpenFailure& failure) {
            alerts_.presentTaskbarAlert(openFailureAlert(failure));
        });
    defaultStages_ = std::make_unique<TrackingRefreshStages>(*this);
    alternate_ = std::make_unique<AlternateIdentifiers>(model_, platform_.workspace);
    access_ = std::make_unique<AccessibilityAccess>(model_, platform_.accessibility, platform_.windowServer,
        platform_.clock, [this](const std::optional<QString>& bundle) {
            return alternate_->usesAlternateAXIdentifiers(bundle);
        });
    alternate_->setAccess(access_.get());
    icons_ = std::make_unique<AppIcons>(model_, platform_.iconFiles,
        appearance::CustomIcons::Services { model_, alerts_, platform_.paths.applicationSupport(),
            [this] {
                iconCaches_->reloadApplicationIcons();
                taskbarRefreshes().reapplyTaskbarState();
            } });
    windowServerLists_ = std::make_unique<WindowServerLists>(platform_.windowServer, *icons_);
    backgroundAsk_ = std::make_unique<BackgroundAsk>(
        platform_.accessibility, platform_.clock, platform_.scheduler, this,
        [&model, &platform](std::function<void()> job) {
            if (platform.accessibility.readsOnAnyThread())
                model.dispatchBackgroundWork(DezeWorkPriority::high, std::move(job));
            else
                platform.scheduler.post(std::move(job));
        },
        [&platform](qint32 pid) {
            const auto app = platform.workspace.runningApplication(pid);
            return app && !app->isTerminated;
        });
    ApplicationObservers::Hooks hooks;
    hooks.refreshDirty = [this] { refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true }); };
    hooks.desktopScanDidRefresh = [this] { desktopScanDidRefresh(); };
    hooks.scheduleSwellUpdate = [this] {
        platform_.scheduler.post([this] {
            if (swellUpdateHandler)
                swellUpdateHandler();
        });
    };
    hooks.forgotten = [this](qint32 pid) { backgroundAsk_->forget(pid); };
    observers_ = std::make_unique<ApplicationObservers>(
        model_, platform_.accessibility, windowCache_, std::move(hooks));
    scanner_ = std::make_unique<WindowScanner>(
        model_, *access_, *alternate_, *observers_, *icons_, *backgroundAsk_, windowCache_);
    scanner_->answersArrivedHandler = [this](const PidSet& answered, const PidSet& stale) {
        observers_->markApplicationsDirty(answered, stale);
    };
    runner_ = std::make_unique<RefreshRunner>(*this);

    // Grouping overrides, order, recent windows, activation and Spaces.
    auto& groups = defaultStages_->taskGroups();
    auto& workspaceItems = defaultStages_->workspaceTaskItems();
    dragged_ = std::make_unique<DraggedEntries>(model_, groups, workspaceItems);
    customGroups_ = std::make_unique<CustomGroups>(
        model_, groups, *dragged_, workspaceItems, [this] { return &alerts_; });
    switcherGroups_ = std::make_unique<SwitcherGroups>(model_, groups);
    taskOrder_ = std::make_unique<TaskOrder>(model_, groups, *dragged_, workspaceItems, *customGroups_,
        [this] { refreshRunningApps({ .publish = true }); });
    recentWindows_ = std::make_unique<RecentWindows>(model_, windowCache_);
    orderStages_
        = std::make_unique<OrderRefreshStages>(model_, *defaultStages_, *taskOrder_, *recentWindows_);
    actionRefresh_ = std::make_unique<ActionRefresh>(model_, platform_.clock, platform_.scheduler,
        ActionRefresh::Hooks { [this](bool publish) { refreshRunningApps({ .publish = publish }); },
            [this] { desktopScanDidRefresh(); } });
    activation_ = std::make_unique<TaskActivation>(
        model_, platform_, *access_, *observers_, *recentWindows_, *actionRefresh_);
    spaceWindows_ = std::make_unique<SpaceWindows>(model_, platform_, *activation_);
    duplicateTabs_ = std::make_unique<DuplicateTabs>(*this, *spaceWindows_, *customGroups_);

    // The task row draws loading dots for stale processes; the first dots drawn are announced.
    connect(&model_, &AppModel::revealStalePIDsReplaced, this, [this](const PidSet& previous) {
        if (previous.isEmpty() && !model_.revealStalePIDs().isEmpty()
            && model_.heavyLoadSkipAnimationsEnabled())
            model_.notificationCenter().post(QStringLiteral("dezeHeavyLoadDotsDrawn"));
    });
    setUpIconsPermissionsAndActions();
    permissions_->setLegacyPermissionReset(options.legacyPermissionReset);
    attentionRequests_ = std::make_unique<AttentionRequests>(
        model_, platform_.workspace, platform_.clock, platform_.scheduler, this, [this] {
            refreshRunningApps({ .forceBadgeScan = true, .allowSkipUnchanged = true, .dirtyOnly = true });
            desktopScanDidRefresh();
        });
}

Tracking::~Tracking() = default;

void Tracking::setRefreshCycle(RefreshCycle* cycle)
{
    refreshCycle_ = cycle;
}

void Tracking::setRefreshStages(RefreshStages* stages)
{
    stages_ = stages;
}

RefreshStages& Tracking::refreshStages()
{
    return stages_ ? *stages_ : *orderStages_;
}

NotificationBadges& Tracking::notificationBadges()
{
    return defaultStages_->notificationBadges();
}

WorkspaceTaskItems& Tracking::workspaceTaskItems()
{
    return defaultStages_->workspaceTaskItems();
}

TaskGroups& Tracking::taskGroups()
{
    return defaultStages_->taskGroups();
}

void Tracking::recordIssue(const RuntimeIssue& issue) const
{
    recordIssue_(issue);
}

void Tracking::refreshRunningApps(RefreshRequest request)
{
    runner_->refreshRunningApps(request);
}

void Tracking::desktopScanDidRefresh()
{
    if (refreshCycle_) {
        refreshCycle_->desktopScanDidRefresh();
        return;
    }
    if (model_.taskbarDragInProgress() || isCurrentWorkspaceNonDesktop(model_))
        return;
    const auto& scanned = model_.scannedRunningApps();
    if (!scanned)
        return;
    if (model_.expertSkipUnchangedRefreshes() && *scanned == model_.runningApps())
        return;
    model_.set(state::runningApps, *scanned);
    refreshStages().refreshTabTimestamps();
}

void Tracking::pruneToLiveProcesses(const PidSet& livePIDs)
{
    auto& metadata = icons_->metadataCache();
    for (auto it = metadata.begin(); it != metadata.end();)
        it = livePIDs.contains(it.key()) ? std::next(it) : metadata.erase(it);
    for (auto it = windowCache_.begin(); it != windowCache_.end();)
        it = livePIDs.contains(it.key()) ? std::next(it) : windowCache_.erase(it);
    backgroundAsk_->retainOnly(livePIDs);
    if (!model_.closeArtifactSuppressionPIDs().isEmpty()) {
        PidSet kept = model_.closeArtifactSuppressionPIDs();
        kept.intersect(livePIDs);
        model_.set(state::closeArtifactSuppressionPIDs, kept);
    }
}

void Tracking::setAXObserverDeliverySuspended(bool suspended)
{
    observers_->setAXObserverDeliverySuspended(suspended);
}

// --- Grouping overrides, order, recent windows, activation and Spaces ---

void Tracking::confirmQuit()
{
    tracking::confirmQuit(alerts_, [this] { requests_.quit(); });
}

void Tracking::saveCustomGroups()
{
    customGroups_->saveCustomGroups();
}

QStringList Tracking::orderedTaskEntryIDs() const
{
    return taskOrder_->orderedTaskEntryIDs();
}

void Tracking::noteRecentWindow(const RunningAppItem& task)
{
    recentWindows_->noteRecentWindow(task);
}

void Tracking::scheduleActionRefresh()
{
    actionRefresh_->scheduleActionRefresh();
}

void Tracking::activateTask(const RunningAppItem& task, bool minimizeIfActive)
{
    activation_->activateTask(task, minimizeIfActive);
}

std::optional<ManagedWorkspaceTask> Tracking::spaceOfTaskEntry(const RunningAppItem& task)
{
    return spaceWindows_->spaceOfTaskEntry(task);
}

void Tracking::reconcileWorkspaceTaskState(const WorkspaceList& workspaces)
{
    duplicateTabs_->reconcileWorkspaceTaskState(workspaces);
}

// --- icon caches, permissions, window actions, strips, colours, suspension and resets ---

void Tracking::setUpIconsPermissionsAndActions()
{
    iconCaches_ = std::make_unique<IconCaches>(*this);
    workspaceIcons_ = std::make_unique<WorkspaceIcons>(model_, platform_.workspace, *icons_, *iconCaches_);
    permissions_ = std::make_unique<Permissions>(model_, platform_,
        Permissions::Hooks { [this] { return &alerts_; }, [this] { requests_.quit(); },
            [this](const QString& message) { recordIssue_({ .message = message }); } });
    windowActions_ = std::make_unique<WindowActions>(*this);
    tabTitles_ = std::make_unique<TabTitles>(model_);
    liveColors_ = std::make_unique<LiveTabColors>(*this);
    taskbarRefreshes_ = std::make_unique<TaskbarRefreshes>(*this, *liveColors_);
    arrangementReset_ = std::make_unique<ArrangementReset>(*this, *iconCaches_, *taskbarRefreshes_);
    iconCaches_->preloadIconCache();
}

void Tracking::setPermissionController(PermissionController* controller)
{
    permissions_->setController(controller);
}
void Tracking::checkAccessibilityTrust()
{
    permissions_->checkAccessibilityTrust();
}
void Tracking::showPermissionSetup(bool reset)
{
    permissions_->showPermissionSetup(reset);
}

void Tracking::hideTaskWindow(const RunningAppItem& task)
{
    windowActions_->hideTaskWindow(task);
}
bool Tracking::showDesktopWorkspace(std::function<void()> completion)
{
    return windowActions_->showDesktopWorkspace(std::move(completion));
}
void Tracking::hideWorkspaceApplications(const std::optional<PidSet>& processes)
{
    windowActions_->hideWorkspaceApplications(processes);
}

void Tracking::runTaskbarShowScan()
{
    taskbarRefreshes_->runTaskbarShowScan();
}
void Tracking::postHeavyLoadDotsDrawnIfNeeded(const PidSet& previous)
{
    if (previous.isEmpty() && !model_.revealStalePIDs().isEmpty() && model_.heavyLoadSkipAnimationsEnabled())
        model_.notificationCenter().post(QStringLiteral("dezeHeavyLoadDotsDrawn"));
}

// --- end of icon caches, permissions, window actions, strips, colours, suspension and resets ---

} // namespace deze::tracking

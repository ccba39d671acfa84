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
#include "shell/Requests.h"
#include "tracking/RefreshCycle.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/accessibility/WindowServerLists.h"
#include "tracking/actions/ActionRefresh.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/grouping/SwitcherGroups.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/order/DraggedEntries.h"
#include "tracking/order/OrderRefreshStages.h"
#include "tracking/order/TaskOrder.h"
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
    defaultStages_ = std::make_unique<TrackingRefreshStages>(*this);
    alternate_ = std::make_unique<AlternateIdentifiers>(model_, platform_.workspace);
    access_ = std::make_unique<AccessibilityAccess>(model_, platform_.accessibility, platform_.windowServer,
        platform_.clock, [this](const std::optional<QString>& bundle) {
            return alternate_->usesAlternateAXIdentifiers(bundle);
        });
    alternate_->setAccess(access_.get());
    icons_ = std::make_unique<AppIcons>(model_, platform_.paths.applicationSupport());
    windowServerLists_ = std::make_unique<WindowServerLists>(platform_.windowServer, *icons_);
    backgroundAsk_ = std::make_unique<BackgroundAsk>(
        platform_.accessibility, platform_.clock, platform_.scheduler, this,
        [&model](std::function<void()> job) {
            model.dispatchBackgroundWork(DezeWorkPriority::high, std::move(job));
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
    activation_ = std::make_unique<TaskActivation>(*this, *recentWindows_, *actionRefresh_);
    spaceWindows_ = std::make_unique<SpaceWindows>(*this);
    duplicateTabs_ = std::make_unique<DuplicateTabs>(*this, *spaceWindows_, *customGroups_);

    // The task row draws loading dots for stale processes; the first dots drawn are announced.
    connect(&model_, &AppModel::revealStalePIDsReplaced, this, [this](const PidSet& previous) {
        if (previous.isEmpty() && !model_.revealStalePIDs().isEmpty()
            && model_.heavyLoadSkipAnimationsEnabled())
            model_.notificationCenter().post(QStringLiteral("dezeHeavyLoadDotsDrawn"));
    });
    setUpIconsPermissionsAndActions();
    permissions_->setLegacyPermissionReset(options.legacyPermissionReset);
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
    workspaceIcons_ = std::make_unique<WorkspaceIcons>(*this, *iconCaches_);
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

QString Tracking::iconCacheFolder() const
{
    return iconCaches_->iconCacheFolder();
}
QString Tracking::iconCacheFileName(const QString& key, int pixelSize)
{
    return IconCaches::iconCacheFileName(key, pixelSize);
}
QImage Tracking::rasterizedIcon(const QImage& image, int pixelSize)
{
    return IconCaches::rasterizedIcon(image, pixelSize);
}
void Tracking::preloadIconCache()
{
    iconCaches_->preloadIconCache();
}
bool Tracking::writeIconCacheBitmap(const QString& key, const QImage& image, int pixelSize)
{
    return iconCaches_->writeIconCacheBitmap(key, image, pixelSize);
}
void Tracking::clearApplicationIconCache()
{
    iconCaches_->clearApplicationIconCache();
}
void Tracking::reloadApplicationIcons()
{
    iconCaches_->reloadApplicationIcons();
}
TaskList Tracking::refreshedTaskIcons(const TaskList& items, int pixelSize)
{
    return iconCaches_->refreshedTaskIcons(items, pixelSize);
}
int Tracking::defaultIconSizeForMainScreen() const
{
    return iconCaches_->defaultIconSizeForMainScreen();
}
QImage Tracking::workspaceIcon()
{
    return workspaceIcons_->workspaceIcon();
}
std::optional<QImage> Tracking::workspaceApplicationIcon(const ManagedWorkspaceTask& task)
{
    return workspaceIcons_->workspaceApplicationIcon(task);
}
std::optional<platform::RunningApplication> Tracking::runningApplicationForWorkspace(
    const ManagedWorkspaceTask& task)
{
    return workspaceIcons_->runningApplicationForWorkspace(task);
}
void Tracking::clearApplicationWindowCache()
{
    windowCache_.clear();
}

void Tracking::setPermissionController(PermissionController* controller)
{
    permissions_->setController(controller);
}
bool Tracking::legacyPermissionReset() const
{
    return permissions_->legacyPermissionReset();
}
bool Tracking::usesNewPermissionOnboarding() const
{
    return permissions_->usesNewPermissionOnboarding();
}
void Tracking::checkAccessibilityTrust()
{
    permissions_->checkAccessibilityTrust();
}
void Tracking::requestScreenCaptureAccess()
{
    permissions_->requestScreenCaptureAccess();
}
void Tracking::requestScreenCaptureAccessDirectly()
{
    permissions_->requestScreenCaptureAccessDirectly();
}
void Tracking::showPermissionSetup(bool reset)
{
    permissions_->showPermissionSetup(reset);
}
bool Tracking::resetSelectedPrivacyGrants(bool accessibility, bool screenCapture)
{
    return permissions_->resetSelectedPrivacyGrants(accessibility, screenCapture);
}
bool Tracking::resetPrivacyGrants()
{
    return permissions_->resetPrivacyGrants();
}
void Tracking::confirmPermissionReset()
{
    permissions_->confirmPermissionReset();
}
void Tracking::openAccessibilityPrivacySettings()
{
    permissions_->openAccessibilityPrivacySettings();
}
void Tracking::openScreenCapturePrivacySettings()
{
    permissions_->openScreenCapturePrivacySettings();
}

void Tracking::minimizeTaskWindow(const RunningAppItem& task)
{
    windowActions_->minimizeTaskWindow(task);
}
void Tracking::hideTaskWindow(const RunningAppItem& task)
{
    windowActions_->hideTaskWindow(task);
}
void Tracking::maximizeTaskWindow(const RunningAppItem& task)
{
    windowActions_->maximizeTaskWindow(task);
}
void Tracking::unmaximizeTaskWindow(const RunningAppItem& task)
{
    windowActions_->unmaximizeTaskWindow(task);
}
bool Tracking::showDesktopWorkspace(std::function<void()> completion)
{
    return windowActions_->showDesktopWorkspace(std::move(completion));
}
void Tracking::hideApplicationsInWorkspace(const ManagedWorkspaceTask& workspace)
{
    windowActions_->hideApplicationsInWorkspace(workspace);
}
void Tracking::hideWorkspaceApplications(const std::optional<PidSet>& processes)
{
    windowActions_->hideWorkspaceApplications(processes);
}

std::optional<bool> Tracking::taskTitleVisibilityOverride(const QString& slotID) const
{
    return tabTitles_->taskTitleVisibilityOverride(slotID);
}
bool Tracking::defaultTaskTitleVisibility(const RunningAppItem& task) const
{
    return tabTitles_->defaultTaskTitleVisibility(task);
}
bool Tracking::groupTitleVisible(const RunningAppGroup& group) const
{
    return tabTitles_->groupTitleVisible(group);
}
bool Tracking::showsTaskTitle(const TaskbarEntry& entry) const
{
    return tabTitles_->showsTaskTitle(entry);
}
void Tracking::toggleTaskTitleVisibility(const RunningAppItem& task)
{
    tabTitles_->toggleTaskTitleVisibility(task);
}
bool Tracking::isPreviousWindowOfApplication(const RunningAppItem& task) const
{
    return tabTitles_->isPreviousWindowOfApplication(task);
}
bool Tracking::isPreviousTaskEntry(const RunningAppItem& task) const
{
    return tabTitles_->isPreviousTaskEntry(task);
}
bool Tracking::isPreviousManagedWorkspace(const ManagedWorkspaceTask& workspace) const
{
    return tabTitles_->isPreviousManagedWorkspace(workspace);
}
bool Tracking::isActiveStripWindow(const RunningAppItem& task) const
{
    return tabTitles_->isActiveStripWindow(task);
}

void Tracking::setLiveTabColor(const std::optional<QString>& color, const QString& id)
{
    liveColors_->setLiveTabColor(color, id);
}
void Tracking::refreshLiveTabColors()
{
    liveColors_->refreshLiveTabColors();
}
void Tracking::ungroupTaskGroup(const RunningAppGroup& group)
{
    liveColors_->ungroupTaskGroup(group);
}
void Tracking::ungroupTaskGroupWithoutTitles(const RunningAppGroup& group)
{
    liveColors_->ungroupTaskGroupWithoutTitles(group);
}
QStringList Tracking::distinctLiveColors(const TaskList& items)
{
    return liveColors_->distinctLiveColors(items);
}

void Tracking::suspendRefreshForTaskbarDrag()
{
    taskbarRefreshes_->suspendRefreshForTaskbarDrag();
}
void Tracking::suspendRefreshForTaskResize()
{
    taskbarRefreshes_->suspendRefreshForTaskResize();
}
void Tracking::refreshOnTaskbarShow()
{
    taskbarRefreshes_->refreshOnTaskbarShow();
}
void Tracking::runTaskbarShowScan()
{
    taskbarRefreshes_->runTaskbarShowScan();
}
void Tracking::revealTaskbarFresh()
{
    taskbarRefreshes_->revealTaskbarFresh();
}
void Tracking::postHeavyLoadDotsDrawnIfNeeded(const PidSet& previous)
{
    if (previous.isEmpty() && !model_.revealStalePIDs().isEmpty() && model_.heavyLoadSkipAnimationsEnabled())
        model_.notificationCenter().post(QStringLiteral("dezeHeavyLoadDotsDrawn"));
}
void Tracking::reapplyTaskbarState()
{
    taskbarRefreshes_->reapplyTaskbarState();
}
void Tracking::tearDownModel()
{
    taskbarRefreshes_->tearDownModel();
}

void Tracking::resetTaskOrderAndGrouping()
{
    arrangementReset_->resetTaskOrderAndGrouping();
}
void Tracking::rebuildTaskbar()
{
    arrangementReset_->rebuildTaskbar();
}

// --- end of icon caches, permissions, window actions, strips, colours, suspension and resets ---

} // namespace deze::tracking

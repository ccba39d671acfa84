/*
 * Builds the objects that read, list, place, switch and close workspaces, wires them to each other
 * and forwards public calls to them. Control runs in a loop: a refresh request goes out to
 * tracking, whose refresh cycle emits signals, and those are answered here by the switcher, the
 * state tables, the list and the timers. Changes of settings restart the timers they concern,
 * mostly only while started_ is set. startModelObservers and stopModel switch that flag and
 * bracket the running phase. Teardown cuts the signals before the inner objects go.
 */
#include "workspaces/Workspaces.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "tracking/RefreshCycle.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/actions/Permissions.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/bulk/FinderRestart.h"
#include "workspaces/entries/WorkspaceEntries.h"
#include "workspaces/list/WorkspaceTaskList.h"
#include "workspaces/opening/WorkspaceOpener.h"
#include "workspaces/placement/WorkspacePlacement.h"
#include "workspaces/spaces/ManagedSpacesReader.h"
#include "workspaces/spaces/SpaceWindows.h"
#include "workspaces/startup/ModelStartup.h"
#include "workspaces/startup/WindowListWatchdog.h"
#include "workspaces/state/WorkspaceStateTables.h"
#include "workspaces/switching/SpaceSwitcher.h"
#include "workspaces/switching/WorkspaceWindowActions.h"
#include "workspaces/timers/RefreshTimers.h"

namespace deze::workspaces {

// The order of construction matters, because each object takes references to ones made before it,
// and dereferencing a unique_ptr that is still null is undefined. For example, list_ needs
// spaces_, spaceWindows_, states_, placement_ and timers_, and switcher_ needs list_.
// windowOperations_ borrows from most of them and so comes last.
Workspaces::Workspaces(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    shell::Alerts& alerts, CloseResultsPresenter& closeResults, Options options, QObject* parent)
    : QObject(parent),
      model_(model),
      platform_(platform),
      options_(options),
      tracking_(tracking),
      alerts_(alerts),
      closeResults_(closeResults)
{
    timers_ = std::make_unique<RefreshTimers>(
        model, platform.scheduler, platform.clock, static_cast<RefreshTrigger&>(*this), options.taskbarHooks);
    spaces_ = std::make_unique<ManagedSpacesReader>(platform.windowServer, platform.workspace);
    spaceWindows_ = std::make_unique<SpaceWindows>(platform.windowServer, platform.workspace);
    // This breaks a circle: switcher_ needs list_, list_ needs placement_, and placement_ needs to
    // switch. The lambda looks switcher_ up when it is called, so it is fine that it is still null
    // here, but placement must not switch from within its constructor.
    placement_ = std::make_unique<WorkspacePlacement>(model, platform.scheduler, tracking,
        [this](const ManagedWorkspaceTask& target) { switcher_->switchToManagedWorkspace(target); });
    states_ = std::make_unique<WorkspaceStateTables>(model, tracking);
    list_ = std::make_unique<WorkspaceTaskList>(
        model, platform, tracking, *spaces_, *spaceWindows_, *states_, *placement_, *timers_);
    windowActions_ = std::make_unique<WorkspaceWindowActions>(model, platform.accessibility, platform.workspace,
        platform.scheduler, alerts, tracking, *spaceWindows_);
    switcher_ = std::make_unique<SpaceSwitcher>(model, platform, tracking, *windowActions_, *spaceWindows_, *list_,
        options_.legacyPermissionReset);
    startup_ = std::make_unique<ModelStartup>(model, platform, tracking, *timers_, *list_, *states_, *switcher_,
        options_.legacyPermissionReset, options_.permissionSetup);
    watchdog_ = std::make_unique<WindowListWatchdog>(model, platform, tracking);
    opener_ = std::make_unique<WorkspaceOpener>(model, platform.scheduler, tracking, *switcher_, *list_);
    entries_ = std::make_unique<WorkspaceEntries>(model, tracking);
    windowOperations_ = std::make_unique<WindowOperations>(WindowOperationsContext {
        .model = model,
        .platform = platform,
        .tracking = tracking,
        .alerts = alerts,
        .closeResults = closeResults,
        .switcher = *switcher_,
        .spaces = *spaces_,
        .windowActions = *windowActions_,
        .spaceWindows = *spaceWindows_,
        .taskList = *list_,
        .startup = *startup_,
        .legacyPermissionReset = options_.legacyPermissionReset,
    });
    watchSettings();
    // A resting refresh tick comes again on any change of the model or a new scan cycle.
    const auto wake = [this] { timers_->wakeRefreshTimer(); };
    // The connection is kept so that the destructor can cut this one first, ahead of the rest of
    // the teardown.
    revisedWake_ = connect(&model_, &AppModel::revised, this, wake);
    switcher_->onDesktopScanCycleStart(wake);

    answerRefreshCycle();
    // Comes last, when the refresh cycle's signals already have their answers. No problem text
    // means nothing is recorded.
    if (auto problem = states_->takeBackupProblem())
        tracking.recordIssue(
            tracking::RuntimeIssue { QStringLiteral("Workspace Backup Not Restored"), *problem });
}

// The lambdas hold plain pointers to the switcher and the state tables, so those two must not be
// replaced after this call, or the signals would still reach the old objects. Having this object
// as the context is not enough at the end: QObject drops its connections in the base destructor,
// which runs after the members are destroyed. That is why the destructor disconnects the cycle by
// hand.
void Workspaces::answerRefreshCycle()
{
    using tracking::RefreshCycle;
    auto* cycle = &tracking_.refreshCycle();
    auto* switcher = switcher_.get();
    auto* states = states_.get();
    connect(cycle, &RefreshCycle::startDesktopScanCycle, this,
        [switcher](bool publish) { switcher->startDesktopScanCycle(publish); });
    connect(cycle, &RefreshCycle::restorePendingWorkspaceTaskbarState, this,
        [states](const TaskList& ordered) { states->restorePendingTaskbarState(ordered); });
    connect(cycle, &RefreshCycle::restorePendingWorkspaceColors, this,
        [states](const TaskList& sorted) { states->restorePendingColors(sorted); });
    connect(cycle, &RefreshCycle::finishDesktopScanCycle, this,
        [switcher] { switcher->finishDesktopScanCycle(); });
    connect(
        cycle, &RefreshCycle::desktopScanPublished, this, [switcher] { switcher->desktopScanPublished(); });
    connect(cycle, &RefreshCycle::saveCurrentWorkspaceTaskbarState, this,
        &Workspaces::saveCurrentWorkspaceTaskbarState);
    connect(
        cycle, &RefreshCycle::refreshManagedWorkspaceTasks, this, &Workspaces::refreshManagedWorkspaceTasks);
    connect(cycle, &RefreshCycle::switchToManagedWorkspace, this, &Workspaces::switchToManagedWorkspace);
    connect(cycle, &RefreshCycle::rescheduleRefreshTimers, this, &Workspaces::rescheduleRefreshTimers);
    connect(cycle, &RefreshCycle::applicationsMarked, this, [this] { timers_->scheduleMarkedRefresh(); });
    connect(cycle, &RefreshCycle::invalidateRefreshTimers, this, &Workspaces::invalidateRefreshTimers);
    connect(
        cycle, &RefreshCycle::clearForcedUngroupedWindows, this, &Workspaces::clearForcedUngroupedWindows);
    connect(cycle, &RefreshCycle::stopModel, this, &Workspaces::stopModel);
    connect(
        cycle, &RefreshCycle::forgetWorkspaceTaskbarStates, this, &Workspaces::forgetWorkspaceTaskbarStates);
}

void Workspaces::watchSettings()
{
    // The setters' follow-ups; the timers only exist once the model has started.
    auto reschedule = [this] {
        // The foreground timers are restarted only when they should be running. Changing
        // taskbarRefreshSeconds while the taskbar is hidden starts nothing here, while
        // backgroundTaskbarRefreshSeconds below has the opposite condition and acts only when it
        // is hidden.
        if (started_ && !model_.taskbarIsHidden() && !model_.taskResizeSuspended())
            rescheduleRefreshTimers();
    };
    model_.onChange(setting::staggerWindowAndTaskbarRefreshes, this, reschedule);
    model_.onChange(setting::windowCheckScanSeconds, this, reschedule);
    model_.onChange(setting::taskbarRefreshSeconds, this, reschedule);
    model_.onChange(state::machineSpeedRevision, this, reschedule);
    model_.onChange(setting::backgroundTaskbarRefreshSeconds, this, [this] {
        if (started_ && model_.taskbarIsHidden())
            restartBackgroundTaskbarRefreshTimer();
    });
    auto titles = [this] {
        if (started_)
            updateWorkspaceTitleResolveTimer();
    };
    // Forgetting titles does not wait for the model to be started; only the timer update at the
    // end does. That update runs whether resolving was turned on or off.
    model_.onChange(setting::expertAttemptResolveWorkspaceTitles, this, [this, titles] {
        // Resolving off forgets the titles it found; the ones the user gave stay.
        if (!model_.expertAttemptResolveWorkspaceTitles()) {
            const StringSet& userNamed = model_.userNamedWorkspaceIDs();
            model_.modify(state::workspaceCustomTitles, [&userNamed](StringMap& custom) {
                // The loop has no step of its own because erase already returns the next entry,
                // and advancing an erased iterator would be invalid. With titles for A and B and
                // only A named by the user, A is stepped over, B is erased, and A alone is left.
                for (auto it = custom.begin(); it != custom.end();)
                    it = userNamed.contains(it.key()) ? std::next(it) : custom.erase(it);
            });
        }
        titles();
    });
    model_.onChange(setting::expertWorkspaceTitleBackgroundScan, this, titles);
    model_.onChange(setting::expertWorkspaceTitleResolveInterval, this, titles);
    // Not tied to started_, unlike the timer settings: placement follows the behaviour setting
    // before start-up too.
    model_.onChange(setting::workspaceTaskbarBehavior, this, [this] { placeWorkspacesForDesktopBehavior(); });
    // A restore can change several of these settings together, so all three groups of timers are
    // renewed in one go. Before the start there is nothing to renew.
    connect(&model_, &AppModel::settingsRestored, this, [this] {
        if (!started_)
            return;
        rescheduleRefreshTimers();
        restartBackgroundTaskbarRefreshTimer();
        updateWorkspaceTitleResolveTimer();
    });
}

Workspaces::~Workspaces()
{
    // Goes first so that a model change made during stopModel cannot wake the refresh timer again.
    disconnect(revisedWake_);
    stopModel();
    // Before the inner objects the answers reach go.
    disconnect(&tracking_.refreshCycle(), nullptr, this, nullptr);
}

std::optional<ManagedWorkspaceTask> Workspaces::currentWorkspace() const
{
    // Answered from the model as it stands, without asking the window server;
    // readManagedWorkspaceTasks below is the one that reads through spaces_.
    return tracking::currentManagedWorkspace(model_);
}

std::optional<ManagedWorkspaceTask> Workspaces::desktopWorkspace() const
{
    return tracking::desktopManagedWorkspace(model_);
}

// Start-up and observers.
void Workspaces::startModelObservers()
{
    // Set before the start-up work, so that a setting changed while the observers start already
    // reaches the timers.
    started_ = true;
    startup_->startModelObservers();
    watchdog_->start();
}

void Workspaces::stopModel()
{
    // Cleared first, so that a setting changed during the stop cannot restart a timer. This can
    // run twice, once for the refresh cycle's stopModel signal and again from the destructor, and
    // also without a start before it, so each stop below has to bear being repeated.
    started_ = false;
    watchdog_->stop();
    startup_->stop();
    timers_->stop();
    // Window actions and closing: a file manager restart under way stops quietly.
    windowOperations_->finderRestart().cancel();
}

void Workspaces::removeTasksOfProcess(qint32 pid)
{
    startup_->removeTasksOfProcess(pid);
}

bool Workspaces::isCurrentWorkspaceNonDesktop() const
{
    return tracking::isCurrentWorkspaceNonDesktop(model_);
}

void Workspaces::updateInactiveReason(const QString& reason, bool inactive)
{
    startup_->updateInactiveReason(reason, inactive);
}

// Timers.
void Workspaces::rescheduleRefreshTimers()
{
    timers_->rescheduleRefreshTimers();
}
void Workspaces::invalidateRefreshTimers(bool includingBackground)
{
    timers_->invalidate(includingBackground);
}
void Workspaces::restartWindowScanTimer(bool fireNow)
{
    timers_->restartWindowScanTimer(fireNow);
}
void Workspaces::restartRefreshTimer(std::optional<double> firstFireDelay)
{
    timers_->restartRefreshTimer(firstFireDelay);
}
void Workspaces::restartBackgroundTaskbarRefreshTimer()
{
    timers_->restartBackgroundTaskbarRefreshTimer();
}
void Workspaces::updateWorkspaceTitleResolveTimer()
{
    timers_->updateWorkspaceTitleResolveTimer();
}
void Workspaces::setTaskbarHidden(bool hidden)
{
    timers_->setTaskbarHidden(hidden);
}
platform::TimerHandle Workspaces::startDelayedActionRefresh()
{
    // The handle goes to the caller and no copy is kept here.
    return timers_->startDelayedActionRefresh();
}
void Workspaces::refreshRunningApps(tracking::RefreshRequest request)
{
    // The outward half of the loop: the request leaves for tracking, and the work that belongs to
    // workspaces comes back through the signals connected in answerRefreshCycle.
    tracking_.refreshRunningApps(request);
}
void Workspaces::runTaskbarShowScan()
{
    tracking_.runTaskbarShowScan();
}
void Workspaces::revealTaskbarFresh()
{
    tracking_.taskbarRefreshes().revealTaskbarFresh();
}
void Workspaces::setAXObserverDeliverySuspended(bool suspended)
{
    tracking_.setAXObserverDeliverySuspended(suspended);
}
void Workspaces::markObservedApplicationsDirty()
{
    auto& observers = tracking_.applicationObservers();
    // Takes the set of observed processes at this moment and marks all of it; a process that is
    // not observed yet is not covered.
    observers.markDirty(observers.observedPIDs());
}
void Workspaces::postHeavyLoadDotsDrawnIfNeeded(const PidSet& previous)
{
    tracking_.postHeavyLoadDotsDrawnIfNeeded(previous);
}

// Spaces and the list.
std::optional<WorkspaceList> Workspaces::readManagedWorkspaceTasks()
{
    // An absent list is not the same as an empty one and is passed on as such, so test the answer
    // before using it.
    return spaces_->readManagedWorkspaceTasks();
}
bool Workspaces::isFullScreenTileEntry(const platform::SpaceTile& tile)
{
    return ManagedSpacesReader::isFullScreenTileEntry(tile);
}
void Workspaces::refreshManagedWorkspaceTasks()
{
    list_->refreshManagedWorkspaceTasks();
}
void Workspaces::resolveWorkspaceTitle(const ManagedWorkspaceTask& workspace)
{
    list_->resolveWorkspaceTitle(workspace);
}
std::optional<QSet<quint32>> Workspaces::windowNumbersInSpace(const ManagedWorkspaceTask& workspace)
{
    // The answer can be absent here, while processIDsInWorkspace below returns a plain set. An
    // empty set from that one therefore carries no word on whether the reading worked.
    return spaceWindows_->windowNumbersInSpace(workspace);
}
PidSet Workspaces::processIDsInWorkspace(const ManagedWorkspaceTask& workspace)
{
    return spaceWindows_->processIDsInWorkspace(workspace);
}
std::optional<platform::RunningApplication> Workspaces::runningApplicationForWorkspace(
    const ManagedWorkspaceTask& workspace)
{
    return spaceWindows_->runningApplicationForWorkspace(workspace);
}

// Per-workspace state.
void Workspaces::saveCurrentWorkspaceColorTable()
{
    states_->saveCurrentWorkspaceColorTable();
}
void Workspaces::saveCurrentWorkspaceTaskbarState()
{
    // Reached from outside and also by the refresh cycle's signal of the same name, so it can run
    // in the middle of a refresh.
    states_->saveCurrentWorkspaceTaskbarState();
}
void Workspaces::clearForcedUngroupedWindows()
{
    states_->clearForcedUngroupedWindows();
}
void Workspaces::restorePendingWorkspaceState()
{
    // The refresh cycle does not come through here: it restores the taskbar state and the colours
    // by two separate signals, each with the list of tasks it has at that stage.
    states_->restorePendingWorkspaceState();
}
void Workspaces::forgetWorkspaceTaskbarStates()
{
    states_->forgetTaskbarStates();
}

void Workspaces::saveRestartWorkspaceBackup()
{
    // The other end of this backup is in the constructor, where a problem with restoring it is
    // taken from states_ and recorded as a runtime issue.
    states_->saveRestartWorkspaceBackup();
}

// Placement.
void Workspaces::placeWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host)
{
    placement_->placeWorkspaceTask(task, host);
}
void Workspaces::placeWorkspacesForDesktopBehavior()
{
    // Also runs by itself whenever the workspaceTaskbarBehavior setting changes.
    placement_->placeWorkspacesForDesktopBehavior();
}
void Workspaces::moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host)
{
    placement_->moveWorkspaceTask(task, host);
}

// Switching and opening.
void Workspaces::switchToManagedWorkspace(const ManagedWorkspaceTask& target)
{
    // Three paths meet in the switcher's method: calls to this one, the refresh cycle's signal,
    // and the callback given to placement_. switchToWorkspace is a separate entry, and the signal
    // and the callback do not use it.
    switcher_->switchToManagedWorkspace(target);
}
void Workspaces::switchToWorkspace(const ManagedWorkspaceTask& target)
{
    switcher_->switchToWorkspace(target);
}
void Workspaces::desktopScanDidRefresh()
{
    // One of several reports that move a scan cycle along. Its start, publishing and finish reach
    // the switcher through the refresh cycle's signals instead, so the state of the cycle lives in
    // the switcher and not here.
    switcher_->desktopScanDidRefresh();
}
bool Workspaces::desktopScanCycleInProgress() const
{
    return switcher_->desktopScanCycleInProgress();
}
void Workspaces::completePendingWorkspaceSwitch()
{
    switcher_->completePendingWorkspaceSwitch();
}
std::optional<platform::AXElement> Workspaces::activateWindowOnWorkspace(
    const ManagedWorkspaceTask& workspace)
{
    // May come back without a window, so the caller has to check before acting on the element.
    return windowActions_->activateWindowOnWorkspace(workspace);
}
void Workspaces::confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace)
{
    windowActions_->confirmQuitWorkspaceApplications(workspace);
}
void Workspaces::quitWorkspaceApplications(const ManagedWorkspaceTask& workspace)
{
    windowActions_->quitWorkspaceApplications(workspace);
}
void Workspaces::openWorkspace(const ManagedWorkspaceTask& target)
{
    opener_->openWorkspace(target);
}

// Entries.
QList<TaskbarEntry> Workspaces::workspaceGroupEntries() const
{
    return entries_->workspaceGroupEntries();
}
WorkspaceList Workspaces::workspaceTasksForSwitcher() const
{
    return entries_->workspaceTasksForSwitcher();
}
QList<TaskbarEntry> Workspaces::sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries)
{
    // The given list is left as it is; the order is in the returned one, so ignoring the result
    // has no effect on the entries.
    return entries_->sortTaskbarEntriesByTaskOrder(entries);
}

} // namespace deze::workspaces

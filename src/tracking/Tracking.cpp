/*
 * Builds the tracking objects, hands each the ones it depends on, and passes outside calls on to
 * them. A refresh request goes to the runner; the publishing pass then copies the scanned list
 * into the model's published one and signals the refresh cycle. Observer reports come back through
 * the listener methods, which update the background reads and announce marked applications. The
 * window cache, the refresh cycle and the start-up steps are plain members shared by reference.
 * Construction order matters throughout, because most objects take references to ones built
 * earlier, while a few links are closed later by a callback or a setter.
 */
#include "tracking/Tracking.h"

#include "tracking/actions/PermissionController.h"
#include "tracking/actions/Permissions.h"
#include "tracking/actions/WindowActions.h"
#include "tracking/grouping/TabTitles.h"
#include "tracking/icons/IconReloads.h"
#include "tracking/icons/WorkspaceIcons.h"
#include "tracking/order/ArrangementReset.h"
#include "tracking/refresh/TaskbarRefreshes.h"

#include "appearance/IconCaches.h"
#include "appearance/LiveTabColors.h"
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
#include "tracking/grouping/TaskGroups.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/order/DraggedEntries.h"
#include "tracking/order/TaskOrder.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/refresh/AttentionRequests.h"
#include "tracking/refresh/NotificationBadges.h"
#include "tracking/refresh/RefreshRunner.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/spaces/DuplicateTabs.h"
#include "tracking/spaces/SpaceWindows.h"
#include "tracking/utilities/Periphery.h"
#include "tracking/utilities/SmallRoutines.h"

#include <algorithm>
#include <QPointer>

namespace deze::tracking {

namespace {

// The callback looks the icon object up through the tracking on each call instead of keeping a
// pointer to it, so the tracking must outlive whoever holds the callback.
WorkspaceTaskItems::Icons workspaceItemIcons(Tracking& tracking)
{
    WorkspaceTaskItems::Icons icons;
    icons.applicationIcon = [&tracking](const platform::RunningApplication& app) {
        // A process without a bundle path has nothing to look an icon up by, so its metadata
        // supplies one.
        if (app.bundlePath.isEmpty())
            return tracking.appIcons().runningApplicationMetadata(app).icon;
        // An empty identifier is passed on as no identifier, so that the lookup never receives an
        // empty string as if it were a real one.
        const auto bundle
            = app.bundleIdentifier.isEmpty() ? std::nullopt : std::optional<QString>(app.bundleIdentifier);
        return tracking.appIcons().applicationIconForURL(app.bundlePath, bundle, app.icon);
    };
    return icons;
}

} // namespace

// Wires everything in dependency order; moving a block up can dereference a unique_ptr that is
// still null. Several objects receive *this while it is still being constructed, and a virtual
// call made during that time reaches this class's version, not that of a derived class.
Tracking::Tracking(AppModel& model, platform::Platform& platform, shell::Alerts& alerts,
    shell::Requests& requests, IssueRecorder recordIssue, TrackingOptions options, QObject* parent)
    : QObject(parent),
      model_(model),
      platform_(platform),
      alerts_(alerts),
      requests_(requests),
      recordIssue_(std::move(recordIssue)),
      startupSteps_(platform.clock)
{
    // The icons first: the badges name applications through them.
    icons_ = std::make_unique<AppIcons>(model_, platform_.iconFiles,
        appearance::CustomIcons::Services { model_, alerts_, platform_.paths.applicationSupport(), [this] {
                                               // Both objects used here are created only in
                                               // setUpIconsPermissionsAndActions(), near the end of
                                               // construction. The callback reads the members when
                                               // it runs, so it can be handed over now but must not
                                               // be called before then.
                                               iconReloads_->reloadApplicationIcons();
                                               taskbarRefreshes().reapplyTaskbarState();
                                           } });
    badges_
        = std::make_unique<NotificationBadges>(model_, platform_.dockBadges, platform_.clock, icons_.get());
    workspaceItems_ = std::make_unique<WorkspaceTaskItems>(
        model_, platform_.workspace, platform_.clock, *badges_, workspaceItemIcons(*this));
    groups_ = std::make_unique<TaskGroups>(model_, *workspaceItems_);
    // Whoever replaces the task list, the tab times follow it.
    tabTimesFollower_ = model_.onChange(state::runningApps, this, [this] {
        workspaceItems_->refreshTabTimestamps();
        // An empty list does not count as the first windows being listed, so the step stays open
        // until a change leaves at least one entry.
        if (!model_.runningApps().isEmpty())
            startupSteps_.completed(StartupSteps::Step::firstWindowsListed);
    });

    // However an open was asked for, its failure is told, as the system would tell it.
    connect(&platform_.workspace, &platform::Workspace::applicationOpenFailed, this,
        [this](const platform::OpenFailure& failure) {
            alerts_.presentTaskbarAlert(openFailureAlert(failure));
        });
    // These two need each other: the access object asks this one about identifiers through a
    // callback, and this one receives its pointer to the access object by setAccess() once that
    // exists.
    alternate_ = std::make_unique<AlternateIdentifiers>(model_, platform_.workspace);
    access_ = std::make_unique<AccessibilityAccess>(model_, platform_.accessibility, platform_.windowServer,
        platform_.clock, [this](const std::optional<QString>& bundle) {
            return alternate_->usesAlternateAXIdentifiers(bundle);
        });
    alternate_->setAccess(access_.get());
    windowServerLists_ = std::make_unique<WindowServerLists>(platform_.windowServer, *icons_);
    backgroundAsk_ = std::make_unique<BackgroundAsk>(
        platform_.accessibility, platform_.clock, platform_.scheduler, this,
        [&model, &platform](std::function<void()> job) {
            // Work goes to a background queue only if the accessibility layer can be read from any
            // thread; otherwise the same job is posted to the scheduler.
            if (platform.accessibility.readsOnAnyThread())
                model.dispatchBackgroundWork(DezeWorkPriority::high, std::move(job));
            else
                platform.scheduler.post(std::move(job));
        },
        [&platform](qint32 pid) {
            // A process counts as alive only when the workspace still lists it and does not report
            // it as terminated; an unknown pid gives false.
            const auto app = platform.workspace.runningApplication(pid);
            return app && !app->isTerminated;
        });
    // The listener base is private, so the conversion has to be made here, inside the class;
    // make_unique could not perform it from a Tracking reference.
    ApplicationObserverListener& listener = *this;
    observers_ = std::make_unique<ApplicationObservers>(
        model_, platform_.accessibility, windowCache_, *this, listener);
    scanner_ = std::make_unique<WindowScanner>(
        model_, *access_, *alternate_, *observers_, *icons_, *backgroundAsk_, windowCache_);
    // The two handlers bracket one start-up step: it is requested when a read is left pending and
    // completed when answers arrive.
    scanner_->readPendingHandler = [this] { startupSteps_.requested(StartupSteps::Step::windowAnswers); };
    scanner_->answersArrivedHandler = [this](const PidSet& answered, const PidSet& stale) {
        startupSteps_.completed(StartupSteps::Step::windowAnswers);
        // Marking the applications dirty is what brings the late answers into the list, since a
        // later refresh then has a reason to look at them again.
        observers_->markApplicationsDirty(answered, stale);
    };

    // Grouping overrides, order, recent windows, activation and Spaces.
    auto& groups = *groups_;
    auto& workspaceItems = *workspaceItems_;
    // The order of these follows their arguments: custom groups need the dragged entries and the
    // live colours, and the task order needs the custom groups.
    dragged_ = std::make_unique<DraggedEntries>(model_, groups, workspaceItems);
    liveColors_ = std::make_unique<appearance::LiveTabColors>(model_);
    customGroups_ = std::make_unique<CustomGroups>(
        model_, groups, *dragged_, workspaceItems, *liveColors_, [this] { return &alerts_; });
    switcherGroups_ = std::make_unique<SwitcherGroups>(model_, groups);
    taskOrder_
        = std::make_unique<TaskOrder>(model_, groups, *dragged_, workspaceItems, *customGroups_, *this);
    recentWindows_ = std::make_unique<RecentWindows>(model_, windowCache_);
    // The runner is given references to nearly everything built so far, so it comes after the
    // order and the recent windows. It shares the one window cache with the scanner and the
    // observers.
    runner_ = std::make_unique<RefreshRunner>(RefreshRunnerParts {
        .model = model_,
        .clock = platform_.clock,
        .workspace = platform_.workspace,
        .scheduler = platform_.scheduler,
        .processScheduling = platform_.processScheduling,
        .windowCache = windowCache_,
        .icons = *icons_,
        .backgroundAsk = *backgroundAsk_,
        .observers = *observers_,
        .badges = *badges_,
        .scanner = *scanner_,
        .access = *access_,
        .alternate = *alternate_,
        .windowServerLists = *windowServerLists_,
        .workspaceItems = *workspaceItems_,
        .order = *taskOrder_,
        .recent = *recentWindows_,
        .cycle = refreshCycle_,
        .recordIssue = [this](const RuntimeIssue& issue) { recordIssue_(issue); },
    });
    // A kind remembered of the process is older than its launch: a regular application that
    // started as an accessory went unlisted, and stayed so while nothing else changed.
    connect(&platform_.workspace, &platform::Workspace::applicationLaunched, this,
        [this](const platform::RunningApplication& app) { runner_->forgetAppKind(app.pid); });
    actionRefresh_ = std::make_unique<ActionRefresh>(model_, platform_.clock, platform_.scheduler, *this);
    activation_ = std::make_unique<TaskActivation>(
        model_, platform_, *access_, *observers_, *recentWindows_, *actionRefresh_);
    // Needs the activation object above, and is itself needed by the duplicate tabs and, later, by
    // the window actions.
    spaceWindows_ = std::make_unique<SpaceWindows>(model_, platform_, *activation_);
    duplicateTabs_ = std::make_unique<DuplicateTabs>(model_, platform_.accessibility, refreshCycle_, *access_,
        *workspaceItems_, *spaceWindows_, *customGroups_);

    // The task row draws loading dots for stale processes; the first dots drawn are announced.
    connect(&model_, &AppModel::revealStalePIDsReplaced, this, [this](const PidSet& previous) {
        // Only the change from no stale processes to some is announced: going from none to {42}
        // posts, while {42} to {42, 57} does not.
        if (previous.isEmpty() && !model_.revealStalePIDs().isEmpty()
            && model_.heavyLoadSkipAnimationsEnabled())
            model_.notificationCenter().post(QStringLiteral("dezeHeavyLoadDotsDrawn"));
    });
    // Has to follow the activation, the recent windows and the Spaces objects, which it
    // dereferences for the window actions.
    setUpIconsPermissionsAndActions(options.permissionController);
    // The permissions object exists only after the call above.
    permissions_->setLegacyPermissionReset(options.legacyPermissionReset);
    attentionRequests_ = std::make_unique<AttentionRequests>(
        model_, platform_.workspace, platform_.clock, platform_.scheduler, this, *this);
}

Tracking::~Tracking()
{
    // Disconnected first because the callback uses workspaceItems_. The members are destroyed
    // before the QObject base would drop its connections, so a list change during that time could
    // otherwise reach a destroyed object.
    QObject::disconnect(tabTimesFollower_);
}

void Tracking::recordIssue(const RuntimeIssue& issue) const
{
    recordIssue_(issue);
}

void Tracking::refreshRunningApps(RefreshRequest request)
{
    // The completion flag is read after the run, so a refresh that sets it is also the one that
    // completes the step.
    runner_->refreshRunningApps(request);
    if (model_.hasCompletedInitialRefresh())
        startupSteps_.completed(StartupSteps::Step::firstFullRefresh);
}

void Tracking::desktopScanDidRefresh()
{
    // While a drag is under way or a non-desktop workspace is current, the published list stays as
    // it is and no signal is sent, so a scan cycle under way is not ended by this call.
    if (model_.taskbarDragInProgress() || isCurrentWorkspaceNonDesktop(model_))
        return;
    const auto& scanned = model_.scannedRunningApps();
    // Nothing has been scanned aside yet, so there is nothing to publish.
    if (!scanned)
        return;
    // With the skip setting on, an identical list is not written again, which spares those who
    // follow the list a needless change. With it off, even an equal list is set. The signal below
    // is sent either way, because the pass has run.
    if (!(model_.expertSkipUnchangedRefreshes() && *scanned == model_.runningApps())) {
        model_.set(state::runningApps, *scanned);
        workspaceItems_->refreshTabTimestamps();
    }
    emit refreshCycle_.desktopScanPublished();
}

void Tracking::pruneToLiveProcesses(const PidSet& livePIDs)
{
    runner_->pruneToLiveProcesses(livePIDs);
}

void Tracking::setAXObserverDeliverySuspended(bool suspended)
{
    observers_->setAXObserverDeliverySuspended(suspended);
}

// --- Grouping overrides, order, recent windows, activation and Spaces ---

void Tracking::confirmQuit()
{
    // The namespace is spelled out because the member of the same name hides the free function.
    // Quitting is left to the callback, so this call returns without having decided it itself.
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

TaskEntryPlaces Tracking::taskEntryPlaces() const
{
    return taskOrder_->taskEntryPlaces();
}

void Tracking::noteRecentWindow(const RunningAppItem& task)
{
    recentWindows_->noteRecentWindow(task);
}

// An override of this sees only calls made through the tracking. The activation and the window
// actions hold the ActionRefresh object itself and can call it directly.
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

void Tracking::swellUpdateDue()
{
    // Posted from an observer: the turn it runs in may come after the tracking was torn down.
    platform_.scheduler.post([self = QPointer<Tracking>(this)] {
        // The QPointer is null once the tracking has been destroyed, and the posted job then does
        // nothing.
        if (self)
            emit self->swellUpdateRequested();
    });
}

void Tracking::processForgotten(qint32 pid)
{
    backgroundAsk_->forget(pid);
}

// A window change only outdates what was read for the process, whereas processForgotten() drops
// the process altogether.
void Tracking::windowsChanged(qint32 pid)
{
    backgroundAsk_->outdate(pid);
}

void Tracking::processMarked(qint32 pid)
{
    // Under the background reads its answer is asked for now, to be there when the batch scans.
    if (model_.heavyLoadMethodTwoEnabled() && !model_.taskbarIsHidden())
        backgroundAsk_->ask(pid, std::max(model_.axBusyLimitMS(), 0));
    emit refreshCycle_.applicationsMarked();
}

// --- icon caches, permissions, window actions, strips, colours, suspension and resets ---

void Tracking::setUpIconsPermissionsAndActions(PermissionController* permissionController)
{
    // The caches come first because both icon objects take them, and the permissions precede the
    // window actions for the same reason.
    iconCaches_
        = std::make_unique<appearance::IconCaches>(platform_.paths.applicationSupport(), platform_.screens);
    iconReloads_ = std::make_unique<IconReloads>(model_, platform_.workspace, platform_.iconFiles,
        platform_.scheduler, *iconCaches_, *icons_, windowCache_, *observers_, *workspaceItems_);
    workspaceIcons_ = std::make_unique<WorkspaceIcons>(
        model_, platform_.workspace, *icons_, *iconCaches_, platform_.scheduler);
    // Only the message is filled in: the title stays empty and both flags keep their default of
    // false.
    permissions_ = std::make_unique<Permissions>(model_, platform_, alerts_, requests_, permissionController,
        [this](const QString& message) { recordIssue_({ .message = message }); });
    windowActions_ = std::make_unique<WindowActions>(model_, platform_, *this, refreshCycle_, *access_,
        *activation_, *recentWindows_, *actionRefresh_, *permissions_, *spaceWindows_);
    tabTitles_ = std::make_unique<TabTitles>(model_);
    taskbarRefreshes_ = std::make_unique<TaskbarRefreshes>(model_, platform_.scheduler, *this, refreshCycle_,
        *scanner_, *actionRefresh_, *observers_, *groups_, *liveColors_);
    // Comes last of the objects because it takes both the icon reloads and the taskbar refreshes.
    arrangementReset_ = std::make_unique<ArrangementReset>(
        model_, refreshCycle_, *customGroups_, *iconReloads_, *taskbarRefreshes_);
    // Started only once all the objects of this method exist.
    iconReloads_->preloadIconCache();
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
    // The completion is moved on, so it belongs to the window actions from here; the result is
    // theirs, returned unchanged.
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
    // The same condition as in the constructor's handler, for callers that replace the stale set
    // themselves and pass in what it held before. The model must already hold the new set when
    // this is called.
    if (previous.isEmpty() && !model_.revealStalePIDs().isEmpty() && model_.heavyLoadSkipAnimationsEnabled())
        model_.notificationCenter().post(QStringLiteral("dezeHeavyLoadDotsDrawn"));
}

// --- end of icon caches, permissions, window actions, strips, colours, suspension and resets ---

} // namespace deze::tracking

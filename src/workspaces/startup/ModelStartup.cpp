/*
 * Brings the model from launch to its first full window list and then keeps it in step with system
 * events. startModelObservers migrates old icons, checks the permission, connects the observers
 * and enters runStartupRefresh, which repeats itself until the permission is there and then leads
 * to runFirstFullRefresh. Observed events are put off to a later turn through the deferred calls
 * and end in a refresh, in the removal of ended processes' tasks, or in a change of the inactive
 * reasons. Connections and the pending start-up timer are held as members, so a restart or stop
 * can drop them.
 */
#include "workspaces/startup/ModelStartup.h"

#include "workspaces/startup/PermissionSetupFlags.h"

#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"
#include "platform/ProcessScheduling.h"
#include "platform/SessionEvents.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/actions/Permissions.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/order/DraggedEntries.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WorkspacesLog.h"
#include "workspaces/list/WorkspaceTaskList.h"
#include "workspaces/state/WorkspaceStateTables.h"
#include "workspaces/switching/SpaceSwitcher.h"
#include "workspaces/timers/RefreshTimers.h"

#include <QFileInfo>
#include <QImage>

#include <utility>

namespace deze::workspaces {

namespace {
const QString grantRestartNotification = QStringLiteral("dezeAccessibilityGrantedRestartRequested");
using Step = tracking::StartupSteps::Step;
// As long as the marked refresh waits for more marks.
constexpr double endedBatchSeconds = 0.05;
} // namespace

ModelStartup::ModelStartup(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    RefreshTimers& timers, WorkspaceTaskList& list, WorkspaceStateTables& states, SpaceSwitcher& switcher,
    bool legacyPermissionReset, PermissionSetupFlags* permissionSetup)
    : model_(model),
      platform_(platform),
      tracking_(tracking),
      timers_(timers),
      list_(list),
      states_(states),
      switcher_(switcher),
      legacyPermissionReset_(legacyPermissionReset),
      permissionSetup_(permissionSetup),
      deferred_(platform_.scheduler)
{ }

ModelStartup::~ModelStartup()
{
    // The connections have no receiver object that would end them, and their lambdas hold this
    // object's pointer, so they must be cut before it goes.
    disconnectObservers();
}

void ModelStartup::startModelObservers()
{
    auto& steps = tracking_.startupSteps();
    steps.requested(Step::modelObservers);
    migrateQuicklyLaunchLocalIcons();
    states_.clearForcedUngroupedWindows();

    const bool trusted = platform_.accessibility.isProcessTrusted();
    model_.set(state::accessibilityTrusted, trusted);
    // The screen-capture grant as the permission window reads it (the check never prompts), so
    // that the Settings row tells the same from the start, not only after the switcher's first show.
    model_.set(state::screenCaptureTrusted, platform_.accessibility.screenCapturePreflight());
    // Remembered for runStartupRefresh, which uses it to tell a permission granted late from one
    // that was there all along.
    accessibilityWasMissing_ = !trusted;
    // The order of the tests matters: shouldPresentPermissionSetup may change the flags, so it
    // runs only after the set-up is known to be pending.
    const bool setupPending = permissionSetup_ && permissionSetup_->isPermissionSetupPending()
        && permissionSetup_->shouldPresentPermissionSetup(model_.accessibilityTrusted());
    if (!model_.accessibilityTrusted() || setupPending)
        requestAccessibilityAtStartup();

    // A second start replaces the observers instead of adding a second set.
    disconnectObservers();
    registerObservers();

    timers_.rescheduleRefreshTimers();

    model_.set(state::runningApps, TaskList());
    tracking_.workspaceTaskItems().refreshTabTimestamps();
    model_.set(state::scannedRunningApps, std::nullopt);
    model_.set(state::initialWindowListReady, false);

    // A retry left over from an earlier start would otherwise run beside the new chain.
    startupRefreshTask_.cancel();
    steps.completed(Step::modelObservers);
    steps.requested(Step::startupRefresh);
    // In this turn: with the permission there, the first scan's tabs are in the bar's first paint.
    runStartupRefresh(true);
}

void ModelStartup::registerObservers()
{
    auto& workspace = platform_.workspace;
    auto& session = platform_.sessionEvents;
    using platform::RunningApplication;
    using platform::Workspace;
    // Each reaction runs on a later turn of the main loop, one after another.
    auto plain = [this](bool activated) {
        // The application is not passed on: these events only ask for a refresh, and the empty set
        // of ended processes removes nothing.
        return [this, activated](const RunningApplication&) {
            deferred_.later([this, activated] { handleWorkspaceApplicationNotification(activated, {}); });
        };
    };
    // A new process has never been scanned: it counts as changed, or the refresh that only looks
    // at changed processes would pass it by until something else marks it.
    observers_.push_back(QObject::connect(
        &workspace, &Workspace::applicationLaunched, [this](const RunningApplication& app) {
            // The number is copied out because the reference to the application need not outlive
            // the signal, while the reaction runs later.
            const qint32 pid = app.pid;
            deferred_.later([this, pid] {
                if (pid != 0)
                    tracking_.applicationObservers().markDirty({ pid });
                handleWorkspaceApplicationNotification(false, {});
            });
        }));
    observers_.push_back(QObject::connect(
        &workspace, &Workspace::applicationTerminated, [this](const RunningApplication& app) {
            // Processes that end together (a session of many windows closing) leave the lists
            // in one change and one refresh, not one of each per process: those told within the
            // tracking's batch of the first go with it.
            if (app.pid != 0)
                endedPids_.insert(app.pid);
            // The exchange returns the old value, so the first end starts the timer and later ones
            // only add their number. Ends at 0, 20 and 40 ms give one call at about 50 ms with all
            // three processes.
            if (std::exchange(endedPending_, true))
                return;
            deferred_.after(endedBatchSeconds, [this] {
                // The flag is cleared and the set emptied before the removal starts, so a process
                // that ends from here on opens a new batch.
                endedPending_ = false;
                handleWorkspaceApplicationNotification(false, std::exchange(endedPids_, {}));
            });
        }));
    observers_.push_back(QObject::connect(&workspace, &Workspace::applicationActivated, plain(true)));
    observers_.push_back(QObject::connect(&workspace, &Workspace::applicationHidden, plain(false)));
    observers_.push_back(QObject::connect(&workspace, &Workspace::applicationUnhidden, plain(false)));

    // Fills the list once here, as the observer connected next reacts to later switches only.
    list_.refreshManagedWorkspaceTasks();

    observers_.push_back(QObject::connect(&workspace, &Workspace::activeSpaceChanged,
        [this] { deferred_.later([this] { handleActiveSpaceChange(); }); }));
    // Builds the reaction for one reason. The name is held as a bare pointer, which is good for
    // string literals, since they last as long as the program.
    auto reason = [this](const char* name, bool inactive) {
        return [this, name, inactive] {
            deferred_.later([this, name, inactive] { updateInactiveReason(QString::fromLatin1(name), inactive); });
        };
    };
    using platform::SessionEvents;
    observers_.push_back(
        QObject::connect(&session, &SessionEvents::screensDidSleep, reason("display", true)));
    observers_.push_back(
        QObject::connect(&session, &SessionEvents::screensDidWake, reason("display", false)));
    observers_.push_back(
        QObject::connect(&session, &SessionEvents::sessionDidResignActive, reason("session", true)));
    observers_.push_back(
        QObject::connect(&session, &SessionEvents::sessionDidBecomeActive, reason("session", false)));
    sessionObservers_.push_back(
        QObject::connect(&session, &SessionEvents::screenSaverStarted, reason("screensaver", true)));
    sessionObservers_.push_back(
        QObject::connect(&session, &SessionEvents::screenSaverStopped, reason("screensaver", false)));
}

void ModelStartup::disconnectObservers()
{
    for (auto& c : observers_)
        QObject::disconnect(c);
    for (auto& c : sessionObservers_)
        QObject::disconnect(c);
    // Emptying the list also makes observersRegistered() answer false.
    observers_.clear();
    sessionObservers_.clear();
}

void ModelStartup::stop()
{
    disconnectObservers();
    startupRefreshTask_.cancel();
}

void ModelStartup::migrateQuicklyLaunchLocalIcons()
{
    // Works on a copy of the icons and a separate list of keys, so entries can be taken out and
    // put in during the loop.
    auto icons = model_.quicklyLaunchLocalIcons();
    const auto keys = icons.keys();
    for (const auto& key : keys) {
        if (!key.startsWith(QStringLiteral("custom:")))
            continue;
        // "custom:" has 7 characters, so "custom:/Apps/A.app" passes "/Apps/A.app" on to make the
        // new key.
        const auto newKey = tracking::DraggedEntries::customLauncherID(key.mid(7));
        // The old entry is taken out before the test. A key that maps to itself is therefore put
        // back, while an icon already stored under a different new key wins over the old one.
        const auto value = icons.take(key);
        if (!icons.contains(newKey))
            icons.insert(newKey, value);
        model_.set(setting::quicklyLaunchLocalIcons, icons);
    }
    // The older record of icon files by application path becomes local icon copies.
    const auto iconPaths = model_.customQuicklyLaunchIconPaths();
    if (iconPaths.isEmpty())
        return;
    auto& opening = tracking_.periphery().opening;
    for (auto it = iconPaths.cbegin(); it != iconPaths.cend(); ++it) {
        const QImage image(it.value());
        if (!image.isNull())
            opening.saveQuicklyLaunchLocalIcon(image, tracking::DraggedEntries::customLauncherID(it.key()));
    }
    // The record is emptied even when an image could not be loaded, so these paths are not tried
    // again at the next start.
    model_.set(setting::customQuicklyLaunchIconPaths, StringMap());
    model_.saveQuicklyLaunchSettings();
}

bool ModelStartup::usesOlderPermissionFlow()
{
    return legacyPermissionReset_ || !tracking_.permissions().usesNewPermissionOnboarding();
}

void ModelStartup::requestAccessibilityAtStartup()
{
    if (usesOlderPermissionFlow()) {
        tracking_.checkAccessibilityTrust();
        return;
    }
    tracking_.showPermissionSetup(false);
}

void ModelStartup::runStartupRefresh(bool atStart)
{
    // Read afresh on each pass, because the user can grant the permission while the program waits.
    model_.set(state::accessibilityTrusted, platform_.accessibility.isProcessTrusted());
    if (!model_.accessibilityTrusted()) {
        qCDebug(lcWorkspaces) << "start-up refresh: no Accessibility permission yet, asking again in 2 s";
        model_.set(state::runningApps, TaskList());
        tracking_.workspaceTaskItems().refreshTabTimestamps();
        // Each pass without the permission books the next one, until it is granted or the task is
        // cancelled. The task is kept in the member so that stop() can reach it.
        startupRefreshTask_ = deferred_.after(2.0, [this] { runStartupRefresh(false); });
        return;
    }
    // In the older flow a late grant ends the chain here with a request to restart, and no first
    // refresh follows from this pass. Once the request is recorded, a further pass goes on to the
    // refresh instead.
    if (usesOlderPermissionFlow() && accessibilityWasMissing_
        && !model_.accessibilityGrantRestartRequested()) {
        qCDebug(lcWorkspaces) << "start-up refresh: the permission came late, a restart is asked for";
        model_.set(state::accessibilityGrantRestartRequested, true);
        model_.notificationCenter().post(grantRestartNotification);
        return;
    }
    // A permission granted while the program runs settles for 0.5 s first; one that was there
    // at the start needs no settling.
    if (atStart)
        runFirstFullRefresh();
    else
        startupRefreshTask_ = deferred_.after(0.5, [this] { runFirstFullRefresh(); });
}

void ModelStartup::runFirstFullRefresh()
{
    auto& steps = tracking_.startupSteps();
    // Marked completed before the test below, since the wait is over even when another full
    // refresh came first. The step for the first full refresh is requested only if this method
    // runs it.
    steps.completed(Step::startupRefresh);
    if (model_.hasCompletedInitialRefresh()) {
        qCDebug(lcWorkspaces) << "start-up refresh: a full refresh ran before it";
        return;
    }
    model_.set(state::initialWindowListReady, true);
    steps.requested(Step::firstFullRefresh);
    // Read at once, not through the background reads, whose answers come a batch later.
    tracking_.refreshRunningApps({ .forceBadgeScan = true, .publish = true, .readNow = true });
}

void ModelStartup::handleWorkspaceApplicationNotification(bool activated, const PidSet& terminatedPids)
{
    if (activated && model_.heavyLoadMethodTwoEnabled())
        platform_.processScheduling.useForegroundRole();
    // Comes before the early returns, so ended processes leave the lists even while the bar is
    // hidden, the system is inactive or scans are blocked.
    removeTasksOfProcesses(terminatedPids);
    if (model_.taskbarIsHidden() || (model_.expertPauseWhenDisplaySleeps() && model_.systemIsInactive()))
        return;
    // A request that falls in the blocked time is dropped here, not put off.
    if (platform_.clock.monotonicNow() < model_.actionRefreshScanBlockedUntil())
        return;
    tracking_.refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
}

void ModelStartup::removeTasksOfProcess(qint32 pid)
{
    removeTasksOfProcesses(PidSet { pid });
}

void ModelStartup::removeTasksOfProcesses(const PidSet& pids)
{
    if (pids.isEmpty())
        return;
    // Most of the records below are keyed by task id, not by process, so the ids are gathered
    // while the running list still links the two. A process with three windows gives three ids,
    // and one without tasks ends the method before anything is saved.
    StringSet ids;
    for (const auto& item : model_.runningApps())
        if (pids.contains(item.processIdentifier))
            ids.insert(item.id);
    if (ids.isEmpty())
        return;
    // Takes the list by value, so the model's own list stays untouched until the shortened copy is
    // set.
    auto without = [&ids](TaskList list) {
        list.removeIf([&ids](const RunningAppItem& item) { return ids.contains(item.id); });
        return list;
    };
    // The tab times follow the list by themselves.
    model_.set(state::runningApps, without(model_.runningApps()));
    // An unset scan result stays unset, which is not the same as an empty list.
    if (model_.scannedRunningApps())
        model_.set(state::scannedRunningApps, without(*model_.scannedRunningApps()));
    auto order = model_.taskOrder();
    order.removeIf([&ids](const QString& id) { return ids.contains(id); });
    model_.set(setting::taskOrder, order);
    auto members = model_.customGroupMembers();
    members.removeIf([&ids](const auto& entry) { return ids.contains(entry.key()); });
    // Both results are stored first, so that each setting is updated whatever the other one
    // returns. Testing the calls directly with || would skip the second whenever the first
    // reported a change.
    const bool grouped = model_.set(setting::customGroupMembers, members);
    const bool ungrouped = model_.set(setting::forcedUngroupedWindows, model_.forcedUngroupedWindows() - ids);
    model_.modify(state::liveTabColors, [&ids](StringMap& colors) {
        for (const auto& id : ids)
            colors.remove(id);
    });
    model_.modify(state::manualLiveColorIDs, [&ids](StringSet& manual) { manual -= ids; });
    // Windows of no custom group leave the groups as they were: saving them would announce a
    // change every reader of the groups (the whole bar among them) answers.
    if (grouped || ungrouped) {
        tracking_.customGroups().pruneEmptyCustomGroups();
        tracking_.saveCustomGroups();
    }
    // The order and the workspace's state are saved in any case, as the removed tasks may have
    // stood there without belonging to a group.
    model_.persist(SettingId::taskOrder);
    states_.saveCurrentWorkspaceTaskbarState();
}

void ModelStartup::handleActiveSpaceChange()
{
    // Whether a desktop scan was under way is noted before the workspace list is refreshed. Where
    // the switch led can be told only after it.
    const bool completeScanWanted
        = model_.expertAttemptCompleteScansWhenSwitchingToWS() && switcher_.desktopScanCycleInProgress();
    list_.refreshManagedWorkspaceTasks();
    // A desktop Space needs no title lookup here, so only a current full-screen one is resolved.
    if (const auto current = tracking::currentManagedWorkspace(model_); current && !current->isDesktopSpace)
        list_.resolveWorkspaceTitle(*current);
    // The switch cut the desktop scan short, so the last good desktop list stands in for what it
    // had gathered so far.
    if (completeScanWanted && tracking::isCurrentWorkspaceNonDesktop(model_))
        restoreLastGoodDesktopTasks();
    tracking_.refreshRunningApps({ .allowSkipUnchanged = true, .publish = true });
}

void ModelStartup::restoreLastGoodDesktopTasks()
{
    // With no good list yet, restoring would empty the bar, so the present tasks stay.
    if (!model_.expertAttemptCompleteScansWhenSwitchingToWS() || model_.lastGoodDesktopRunningApps().isEmpty())
        return;
    const auto good = model_.lastGoodDesktopRunningApps();
    model_.set(state::runningApps, good);
    tracking_.workspaceTaskItems().refreshTabTimestamps();
    // The scanned list is set to the same tasks, so that it does not keep the partial result of
    // the scan given up below.
    model_.set(state::scannedRunningApps, good);
    switcher_.abandonDesktopScanCycle();
}

// Reasons are kept as a set, because several can hold at once and the same one may be told twice.
// If the display sleeps and the screen saver starts, the saver's end leaves "display" in the set
// and the system inactive; the display's waking empties it.
void ModelStartup::updateInactiveReason(const QString& reason, bool inactive)
{
    const bool wasInactive = model_.systemIsInactive();
    if (inactive)
        inactiveReasons_.insert(reason);
    else
        inactiveReasons_.remove(reason);
    model_.set(state::systemIsInactive, !inactiveReasons_.isEmpty());
    // Only the step from inactive to active refreshes, so removing a reason that was not there
    // does nothing more. Badges are scanned by force, as ordinary refreshes may have been held
    // back meanwhile.
    if (wasInactive && !model_.systemIsInactive())
        tracking_.refreshRunningApps({ .forceBadgeScan = true, .publish = true });
}

} // namespace deze::workspaces

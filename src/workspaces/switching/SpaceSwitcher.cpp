/*
 * Switches the current workspace, by activating a window, by asking the window server or by
 * posting key or swipe events, as the selection mode and the system allow. switchTo is the entry
 * that also looks after desktop scans: it may pass through the desktop first, or hold the switch
 * until a running scan cycle ends. switchToWorkspace does the move itself and schedules a refresh
 * of the workspace list. The scan flags and the pending id tie the two together: a finished cycle
 * carries out the held switch, an abandoned one drops it.
 */
#include "workspaces/switching/SpaceSwitcher.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Accessibility.h"
#include "platform/Defaults.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/actions/Permissions.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/list/WorkspaceTaskList.h"
#include "workspaces/spaces/SpaceWindows.h"
#include "workspaces/switching/WorkspaceWindowActions.h"

#include <cstdlib>

namespace deze::workspaces {

using platform::EventTap;
using platform::SyntheticEvent;

namespace {
// Gives -1 when nothing matches, which the callers take as a reason to leave without switching.
qsizetype positionOf(const WorkspaceList& list, auto&& predicate)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (predicate(list.at(i)))
            return i;
    return -1;
}
} // namespace

SpaceSwitcher::SpaceSwitcher(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    WorkspaceWindowActions& windowActions, SpaceWindows& spaceWindows, WorkspaceTaskList& list,
    bool legacyPermissionReset)
    : model_(model),
      platform_(platform),
      tracking_(tracking),
      windowActions_(windowActions),
      spaceWindows_(spaceWindows),
      list_(list),
      legacyPermissionReset_(legacyPermissionReset),
      deferred_(platform_.scheduler)
{ }

void SpaceSwitcher::runPermissionFlow()
{
    if (legacyPermissionReset_ || !tracking_.permissions().usesNewPermissionOnboarding())
        tracking_.checkAccessibilityTrust();
    else
        tracking_.showPermissionSetup(false);
}

// Tries the ways in a fixed order: window activation if that mode is chosen, then a direct change
// by the window server, then events that move one workspace at a time. Both the current workspace
// and the target must be in the model's list, or nothing happens.
void SpaceSwitcher::switchToWorkspace(const ManagedWorkspaceTask& target)
{
    const auto list = model_.managedWorkspaceTasks();
    const auto from = positionOf(list, [](const auto& t) { return t.isCurrent; });
    if (from < 0)
        return;
    const auto to = positionOf(list, [&](const auto& t) { return t.id == target.id; });
    if (to < 0)
        return;
    // Already there: it only moves to the front of the recent entries.
    if (from == to) {
        noteRecentWorkspace(target);
        return;
    }
    if (!model_.accessibilityTrusted()) {
        runPermissionFlow();
        return;
    }
    // Taken before the move, while the list still marks the workspace being left as current.
    model_.set(state::previousManagedWorkspaceID, list.at(from).id);
    // The distance in the list is the number of single moves: from position 1 to 3 gives two steps
    // forward, from 1 to 0 one step back. The list must therefore follow the order in which the
    // system steps through them.
    const auto steps = std::abs(to - from);
    const bool forward = to > from;
    const auto mode = model_.wsSelectionMode();

    if (mode == QStringLiteral("Window Activation")) {
        activateWorkspaceWindow(target);
        noteRecentWorkspace(target);
        return;
    }
    // Where the system lets a program change the Space itself, the keys and gestures of the
    // other ways are not needed (and may be bound to something else).
    if (platform_.windowServer.switchToSpace(target.spaceID)) {
        refreshWorkspacesAfterDelay(0.3);
        noteRecentWorkspace(target);
        return;
    }
    if (mode == QStringLiteral("Control + Arrow (HID)")) {
        auto& input = platform_.inputEvents;
        for (qsizetype i = 0; i < steps; ++i) {
            // Asked again at each step, since the permission can be withdrawn while the loop runs.
            if (!platform_.accessibility.isProcessTrusted()) {
                runPermissionFlow();
                return;
            }
            if (!input.canCreateEventSource())
                return;
            const auto key = forward ? platform::keys::RightArrow : platform::keys::LeftArrow;
            // Both events exist before either is posted, so a failed key-up cannot leave the arrow
            // key held down.
            auto down = input.createKeyboardEvent(key, true);
            auto up = input.createKeyboardEvent(key, false);
            if (!down || !up)
                return;
            down->flags = platform::keys::ControlFlag | platform::keys::SecondaryFnFlag;
            up->flags = down->flags;
            input.post(*down, EventTap::Hid);
            input.post(*up, EventTap::Hid);
        }
    } else if (mode == QStringLiteral("Legacy Dock Swipe")) {
        for (qsizetype i = 0; i < steps; ++i)
            if (!postLegacyDockSwipe(forward))
                return;
    } else {
        // An unknown version counts as 0 and so takes the branch for versions below 27.
        const int major = platform_.systemInfo.platformMajorVersion().value_or(0);
        for (qsizetype i = 0; i < steps; ++i) {
            if (major < 27) {
                if (!postLegacyDockSwipe(forward))
                    return;
            } else if (!postDockSwipe(forward)) {
                // Activation aims at the target itself and not at its neighbour, so it works from
                // wherever the steps so far have led. It schedules its own refresh.
                activateWorkspaceWindow(target);
                return;
            }
        }
    }
    refreshWorkspacesAfterDelay(0.3);
    noteRecentWorkspace(target);
}

// Posts one swipe, which moves one workspace: three phases in order, each a gesture followed by
// its companion event. False tells the caller to stop stepping.
bool SpaceSwitcher::postLegacyDockSwipe(bool forward)
{
    if (!platform_.accessibility.isProcessTrusted()) {
        runPermissionFlow();
        return false;
    }
    auto& input = platform_.inputEvents;
    for (const int phase : { 1, 2, 4 }) {
        auto gesture = input.createEvent();
        auto companion = input.createEvent();
        if (!gesture || !companion)
            return false;
        gesture->integerFields[55] = 30;
        gesture->integerFields[110] = 23;
        gesture->integerFields[132] = phase;
        // The direction is set in every phase here; the last phase adds the signed value, 400
        // forward and -400 backward.
        gesture->integerFields[135] = forward ? 1 : -2147483647;
        gesture->integerFields[123] = 1;
        gesture->doubleFields[119] = 0.0;
        gesture->doubleFields[139] = 1.401298464324817e-45;
        if (phase == 4) {
            gesture->doubleFields[129] = forward ? 400.0 : -400.0;
            gesture->doubleFields[130] = 0.0;
        }
        companion->integerFields[55] = 29;
        input.post(*gesture, EventTap::Session);
        input.post(*companion, EventTap::Session);
    }
    return true;
}

// The sign of a swipe depends on the user's natural scrolling setting. An unset value counts as
// on, giving 1.0; switched off gives -1.0.
double SpaceSwitcher::swipeDirectionFactor()
{
    const auto natural = platform_
                             .defaults.domain(QStringLiteral("NSGlobalDomain"))
                             .boolValue(QStringLiteral("com.apple.swipescrolldirection"));
    return natural.value_or(true) ? 1.0 : -1.0;
}

bool SpaceSwitcher::postDockSwipe(bool forward)
{
    if (!platform_.accessibility.isProcessTrusted()) {
        runPermissionFlow();
        return false;
    }
    auto& input = platform_.inputEvents;
    // All three phases are built before the first is posted, so a rebuild that fails in the last
    // phase does not leave a swipe begun and never ended.
    QList<SyntheticEvent> built;
    for (const int phase : { 1, 2, 4 }) {
        auto gesture = input.createEvent();
        if (!gesture)
            return false;
        const double factor = swipeDirectionFactor();
        gesture->integerFields[55] = 30;
        gesture->integerFields[110] = 23;
        gesture->integerFields[132] = phase;
        gesture->integerFields[123] = 1;
        // With natural scrolling a forward swipe gets -0.0001, without it 0.0001; the larger value
        // of the last phase turns its sign in the same way, so the two agree.
        gesture->doubleFields[124] = (forward ? -0.0001 : 0.0001) * factor;
        gesture->doubleFields[125] = 0.1;
        if (phase == 4)
            gesture->doubleFields[129] = (forward ? -9999.0 : 9999.0) * factor;
        auto rebuilt = tracking_.periphery().dockSwipe.dockSwipeEvent(*gesture);
        if (!rebuilt)
            return false;
        built.append(*rebuilt);
    }
    for (const auto& event : built) {
        auto companion = input.createEvent();
        if (!companion)
            return false;
        companion->integerFields[55] = 29;
        input.post(event, EventTap::Session);
        input.post(*companion, EventTap::Session);
    }
    return true;
}

// Falls back step by step: a window on the target, then for a desktop the first running Finder,
// then the application found for the workspace. The refresh is scheduled even when none of them is
// there.
void SpaceSwitcher::activateWorkspaceWindow(const ManagedWorkspaceTask& target)
{
    auto& workspace = platform_.workspace;
    if (!windowActions_.activateWindowOnWorkspace(target)) {
        bool done = false;
        if (target.isDesktopSpace) {
            const auto finders = workspace.runningApplications(QStringLiteral("com.apple.finder"));
            if (!finders.isEmpty()) {
                workspace.unhide(finders.first().pid);
                workspace.activate(finders.first().pid, platform::ActivationOption::None);
                done = true;
            }
        }
        if (!done) {
            if (const auto app = spaceWindows_.runningApplicationForWorkspace(target)) {
                workspace.unhide(app->pid);
                workspace.activate(app->pid, platform::ActivationOption::None);
            }
        }
    }
    refreshWorkspacesAfterDelay(0.2);
}

void SpaceSwitcher::refreshWorkspacesAfterDelay(double seconds)
{
    deferred_.after(seconds, [this] { list_.refreshManagedWorkspaceTasks(); });
}

void SpaceSwitcher::noteRecentWorkspace(const ManagedWorkspaceTask& target)
{
    const QString id = EntryId::workspace(target.id).text();
    auto recent = model_.recentWindowIDs();
    // Removing before prepending keeps each id once, newest first. Eight entries and a new one
    // make nine, cut to the first eight; an id already among the eight leaves the count at eight.
    recent.removeAll(id);
    recent.prepend(id);
    if (recent.size() >= 9)
        recent = recent.mid(0, 8);
    model_.set(setting::recentWindowIDs, recent);
    model_.persist(SettingId::recentWindowIDs);
}

void SpaceSwitcher::switchTo(const ManagedWorkspaceTask& target, bool snapshotAllowed)
{
    const auto current = tracking::currentManagedWorkspace(model_);
    const bool completeScans = model_.expertAttemptCompleteScansWhenSwitchingToWS();
    // The detour serves a switch between two different workspaces that are not desktops: from A to
    // B it goes to the desktop first, and finishSnapshotSwitch goes on to B after 0.15 seconds.
    // The flag keeps a second request in that time from starting another detour.
    if (snapshotAllowed && completeScans && !snapshotSwitchInProgress_
        && model_.workspaceTaskbarBehavior() == QStringLiteral("desktop") && current
        && !current->isDesktopSpace && !target.isDesktopSpace && current->id != target.id) {
        if (const auto desktop = tracking::desktopManagedWorkspace(model_)) {
            snapshotSwitchInProgress_ = true;
            switchToWorkspace(*desktop);
            deferred_.after(0.15, [this, target] { finishSnapshotSwitch(target); });
            return;
        }
    }
    if (completeScans && current && current->isDesktopSpace && !target.isDesktopSpace
        && scanCycleInProgress_) {
        bool ended = false;
        // A cycle that waits only for its redraw can be ended at once: the publishing pass reaches
        // desktopScanPublished, which clears the flag tested next.
        if (scanAwaitingRedraw_) {
            desktopScanDidRefresh();
            ended = !scanCycleInProgress_;
        }
        if (!ended) {
            // One switch is held at a time, so a later request replaces an earlier one. Leaving
            // now would take the desktop away from the scan before its result is stored.
            pendingSwitchID_ = target.id;
            return;
        }
    }
    switchToWorkspace(target);
}

void SpaceSwitcher::finishSnapshotSwitch(const ManagedWorkspaceTask& target)
{
    // The list is refreshed first so that the passes after it see which workspace is current now.
    list_.refreshManagedWorkspaceTasks();
    tracking_.refreshRunningApps({ .publish = true });
    desktopScanDidRefresh();
    snapshotSwitchInProgress_ = false;
    // One pass through the desktop: when the desktop never became current, switch directly
    // rather than start the detour over and over.
    switchTo(target, false);
}

void SpaceSwitcher::desktopScanDidRefresh()
{
    // Tracking's publishing pass: it tells desktopScanPublished when it got as far as the list.
    tracking_.desktopScanDidRefresh();
}

// Tracking can publish at other times too; without an open cycle this does nothing.
void SpaceSwitcher::desktopScanPublished()
{
    if (model_.expertAttemptCompleteScansWhenSwitchingToWS() && scanCycleInProgress_)
        finishDesktopScanCycle();
}

// A cycle that does not publish is marked as waiting for a redraw, which lets switchTo end it
// early. The callback comes last, so it finds both flags set.
void SpaceSwitcher::startDesktopScanCycle(bool publish)
{
    scanCycleInProgress_ = true;
    scanAwaitingRedraw_ = !publish;
    if (cycleStarted_)
        cycleStarted_();
}

void SpaceSwitcher::finishDesktopScanCycle()
{
    // Stored before the pending switch runs, while the running applications are still those of the
    // desktop.
    model_.set(state::lastGoodDesktopRunningApps, model_.runningApps());
    scanAwaitingRedraw_ = false;
    scanCycleInProgress_ = false;
    completePendingWorkspaceSwitch();
}

// Stores no snapshot and forgets the held switch, so a cycle ended later cannot carry out an
// outdated request.
void SpaceSwitcher::abandonDesktopScanCycle()
{
    scanAwaitingRedraw_ = false;
    scanCycleInProgress_ = false;
    pendingSwitchID_.reset();
}

void SpaceSwitcher::completePendingWorkspaceSwitch()
{
    if (!model_.expertAttemptCompleteScansWhenSwitchingToWS() || !pendingSwitchID_)
        return;
    const auto id = *pendingSwitchID_;
    // The task is looked up again by id, as the list may have changed during the wait. If it is
    // not there, the id stays pending for the next finished cycle. switchToWorkspace is called
    // directly, so the switch cannot be held a second time.
    for (const auto& task : model_.managedWorkspaceTasks()) {
        if (task.id == id) {
            pendingSwitchID_.reset();
            switchToWorkspace(task);
            return;
        }
    }
}

} // namespace deze::workspaces

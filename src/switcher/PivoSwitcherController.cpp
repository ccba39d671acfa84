/*
 * Drives the switcher from the hot key to the opened window. showSwitcher fills state_ with groups
 * and lists, builds the navigation stops, shows the panel, takes the keyboard and starts the
 * watchdog. Keys and clicks then move the selection in state_, the preview follows it, and
 * openSelection acts on it. The selection and navigationIndex_ must name the same stop, so code
 * that changes one also sets or looks up the other. dismissSwitcher undoes the showing and resets
 * the state, which is why the methods that open something copy their target first.
 */
#include "switcher/PivoSwitcherController.h"

#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "platform/ProcessScheduling.h"
#include "platform/Screens.h"
#include "switcher/SwitcherLog.h"
#include "tracking/Tracking.h"
#include "tracking/actions/AttentionIndicators.h"
#include "tracking/actions/Permissions.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/actions/WindowActions.h"
#include "tracking/grouping/SwitcherGroups.h"
#include "tracking/grouping/TabTitles.h"
#include "tracking/icons/WorkspaceIcons.h"
#include "appearance/LiveTabColors.h"
#include "tracking/spaces/WorkspaceTitles.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/bulk/BulkCloseScope.h"
#include "workspaces/closing/TaskCloser.h"

namespace deze::switcher {

using platform::keys::CommandFlag;
using platform::keys::ControlFlag;
using platform::keys::ShiftFlag;

namespace {
// These ids stand in a selection's application part without being a group, so refreshSwitcherLists
// must not look for them among the groups.
bool isSection(const QString& id)
{
    return id == pivo::previousStrips || id == pivo::workspaces || id == pivo::recentTabs;
}
} // namespace

// The watchdog gets an empty posting hook and therefore uses its default, the event queue of the
// application object.
PivoSwitcherController::PivoSwitcherController(AppModel& model, platform::Platform& platform,
    tracking::Tracking& tracking, workspaces::Workspaces& workspaces, PanelFactory makePanel, Options options)
    : model_(model),
      platform_(platform),
      tracking_(tracking),
      workspaces_(workspaces),
      makePanel_(std::move(makePanel)),
      captures_(model, platform.capture, platform.scheduler, state_,
          SwitcherCaptures::Hooks {
              .panelVisible = [this] { return isVisible(); },
              .findWindow = [this](const QString& id) { return findSwitcherWindow(id); },
              .screen = [this] { return screenUnderMouse(); },
          }),
      watchdog_(PivoSafetyWatchdog::Hooks {
          platform.clock, {}, std::move(options.exitProcess), options.watchdogThread })
{ }

PivoSwitcherController::~PivoSwitcherController()
{
    stopSwitcher();
}

// --- hot keys and showing ------------------------------------------------------------------------

void PivoSwitcherController::startSwitcher()
{
    // The earlier watch is dropped first, so that a second start does not leave two of them
    // applying the setting.
    disconnect(settingWatch_);
    settingWatch_
        = model_.onChange(setting::controlTabPivoSwitcherEnabled, this, [this] { applyHotKeySetting(); });
    // The present value is applied here, without waiting for a change.
    applyHotKeySetting();
}

void PivoSwitcherController::stopSwitcher()
{
    disconnect(settingWatch_);
    // Whatever can call back into the controller is switched off before the panel is hidden and
    // destroyed.
    unregisterHotKeys();
    removeKeyMonitors();
    watchdog_.stop();
    captures_.resetCaptureState(true);
    if (panel_)
        panel_->orderOut();
    panel_.reset();
}

void PivoSwitcherController::applyHotKeySetting()
{
    if (model_.controlTabPivoSwitcherEnabled()) {
        registerHotKeys();
        return;
    }
    // Turning the setting off also closes a switcher that is on screen.
    unregisterHotKeys();
    dismissSwitcher();
}

void PivoSwitcherController::registerHotKeys()
{
    // A filled slot is skipped, so applying the setting again registers just the key that is still
    // missing.
    auto registerKey
        = [this](std::optional<platform::HotKeyId>& slot, Qt::KeyboardModifiers modifiers, bool reverse) {
              if (slot)
                  return;
              // A refusal is logged by the hot keys; the next application of the setting tries again.
              auto id = platform_.hotKeys.registerHotKey(
                  { Qt::Key_Tab, modifiers }, [this, alive = std::weak_ptr<bool>(alive_), reverse] {
                      // Once the controller has released alive_, a late press finds the pointer
                      // expired and does not touch this.
                      if (!alive.expired())
                          handleHotKey(reverse);
                  });
              if (id)
                  slot = *id;
          };
    registerKey(forwardHotKey_, Qt::ControlModifier, false);
    registerKey(reverseHotKey_, Qt::ControlModifier | Qt::ShiftModifier, true);
}

void PivoSwitcherController::unregisterHotKeys()
{
    for (auto* slot : { &forwardHotKey_, &reverseHotKey_ }) {
        if (*slot)
            platform_.hotKeys.unregisterHotKey(**slot);
        // Emptied so that registerHotKeys can fill the slot again.
        slot->reset();
    }
}

// Limits the steps of the hot keys, Tab and the arrows together. A refused step does not move the
// stored time, so a held key goes on at a steady pace: with an interval of 0.1 s and repeats every
// 0.04 s, steps happen at 0, 0.12 and 0.24 s.
bool PivoSwitcherController::stepAllowed()
{
    const auto now = platform_.clock.monotonicNow();
    if (lastKeyboardNavigationTime_
        && platform::toSeconds(now - *lastKeyboardNavigationTime_) < keyboardStepInterval)
        return false;
    lastKeyboardNavigationTime_ = now;
    return true;
}

void PivoSwitcherController::handleHotKey(bool reverse)
{
    if (!model_.controlTabPivoSwitcherEnabled())
        return;
    if (isVisible()) {
        if (stepAllowed())
            moveSelection(reverse);
        return;
    }
    // While the switcher is hidden both hot keys merely show it, at the first stop; the direction
    // counts from the next press on.
    showSwitcher(false);
}

void PivoSwitcherController::openSwitcher()
{
    if (isVisible()) {
        // Opening a switcher that is already shown goes back to the lock row instead of building
        // the lists anew, and the watchdog starts counting afresh.
        resetSelectionToTop();
        panel_->orderFront();
        watchdog_.start();
        watchdog_.recordHeartbeat();
        return;
    }
    showSwitcher(true);
}

void PivoSwitcherController::fillLists(const QList<RunningAppGroup>& groups)
{
    // The ids of the windows in the given groups. The previous and recent lists take no others, so
    // a window that a refresh has filtered out of the groups does not come back through them.
    StringSet windowIDs;
    for (const RunningAppGroup& group : groups) {
        for (const RunningAppItem& window : group.windows)
            windowIDs.insert(window.id);
    }
    TaskList previous;
    for (const RunningAppItem& task : model_.runningApps()) {
        if (windowIDs.contains(task.id) && tracking_.tabTitles().isPreviousTaskEntry(task))
            previous.append(task);
    }
    // Keeps the order of recentWindowItems, while the previous list follows the order of the
    // running applications.
    TaskList recent;
    for (const RunningAppItem& task : tracking_.recentWindows().recentWindowItems()) {
        if (windowIDs.contains(task.id))
            recent.append(task);
    }
    state_.setLists(std::move(previous), workspaces_.workspaceTasksForSwitcher(), std::move(recent));
}

void PivoSwitcherController::showSwitcher(bool openedFromButton)
{
    const PivoPreviewMode saved = previewModeFromRaw(model_.piVoPreviewMode());
    const bool captureAllowed = platform_.accessibility.screenCapturePreflight();
    model_.set(state::screenCaptureTrusted, captureAllowed);
    if (captureAllowed) {
        state_.setPreviewMode(saved);
    } else {
        // Without permission to capture, this showing has no preview, but the saved setting is
        // left alone and applies again once access is granted.
        state_.setPreviewMode(PivoPreviewMode::noPreview);
        tracking_.permissions().requestScreenCaptureAccess();
    }

    model_.set(state::initialWindowListReady, true);
    tracking_.refreshRunningApps(
        { .forceBadgeScan = false, .allowSkipUnchanged = false, .dirtyOnly = false, .publish = true });
    auto [priority, normal] = tracking_.switcherGroups().pivoSwitcherGroups();
    // The order matters: fillLists filters by the groups set here, the freezing goes through the
    // same groups, and the navigation is built from the finished state.
    state_.prepareForShow(priority, normal);
    fillLists(state_.allGroups());
    freezeStripWindowIDs();
    rebuildNavigation();
    navigationIndex_ = 0;

    // Made at the first showing and kept afterwards; dismissing hides the panel, and stopSwitcher
    // destroys it.
    if (!panel_)
        panel_ = makePanel_(state_, *this);
    const auto screen = screenUnderMouse();
    if (!screen || !panel_) {
        // With no screen or no panel there is nothing to show on, so the state prepared above is
        // reset again.
        dismissSwitcher();
        return;
    }
    // Before the panel covers the windows.
    if (state_.previewMode() == PivoPreviewMode::tiles || state_.previewMode() == PivoPreviewMode::thumbnails)
        platform_.capture.prepareForCaptures(false);
    panel_->showOnScreen(*screen);

    // Lets go of an earlier grab first, so that keyboardGrabbed_ describes the one taken next.
    removeKeyMonitors();
    takeKeyboard();
    if (!keyboardGrabbed_)
        qCWarning(lcSwitcher) << "the keyboard could not be taken: the switcher answers clicks only";
    // Set whether or not the keyboard could be taken: the release of Control is noticed through
    // this watch, not through handleSwitcherKey.
    platform_.hotKeys.watchModifiers([this, alive = std::weak_ptr<bool>(alive_)](std::uint64_t flags) {
        if (!alive.expired())
            handleModifiersChanged(flags);
    });
    watchdog_.start();
    watchdog_.recordHeartbeat();
    qCDebug(lcSwitcher) << "shown with" << navigation_.size() << "stops";

    // After a quick tap Control may be up before the watch exists, and no change would follow to
    // report it, so the release is handled here. A switcher opened from the button does not expect
    // Control to be held and stays.
    if (!openedFromButton && !controlHeld())
        handleControlReleased();
}

// Gives the frame of the screen that holds the pointer, the first screen's when none does, and
// nothing when there are no screens. Edges count as inside, so with screens from 0 to 1920 and
// from 1920 to 3840 a pointer at x = 1920 belongs to whichever is listed first.
std::optional<QRectF> PivoSwitcherController::screenUnderMouse() const
{
    const auto screens = platform_.screens.screens();
    const QPointF pointer = platform_.inputEvents.pointerPosition();
    for (const platform::ScreenInfo& screen : screens) {
        if (screen.frame.contains(pointer))
            return screen.frame;
    }
    if (screens.isEmpty())
        return std::nullopt;
    return screens.first().frame;
}

void PivoSwitcherController::takeKeyboard()
{
    keyboardGrabbed_ = platform_.hotKeys.grabKeyboard(
        [this, alive = std::weak_ptr<bool>(alive_)](const platform::GrabbedKey& key) {
            // Keys that arrive after the switcher was hidden are dropped.
            if (!alive.expired() && isVisible())
                handleSwitcherKey(key);
        });
}

void PivoSwitcherController::removeKeyMonitors()
{
    // The keyboard is released only if this controller took it; the modifier watch is replaced by
    // an empty one in either case.
    if (keyboardGrabbed_)
        platform_.hotKeys.releaseKeyboard();
    keyboardGrabbed_ = false;
    platform_.hotKeys.watchModifiers({});
}

// Also runs when nothing is shown, for instance when the setting is turned off, so every step has
// to cope with a missing panel. The selection and the lists are reset here; a caller that still
// needs an entry copies it beforehand.
void PivoSwitcherController::dismissSwitcher()
{
    qCDebug(lcSwitcher) << "dismissed";
    watchdog_.stop();
    removeKeyMonitors();
    // The pictures go with the switcher; what it used goes back to the system once the panel has
    // drawn itself without them, as after any closed window.
    heapRelease_ = platform_.scheduler.singleShot(platform::seconds(picturesReleaseDelay),
        [this] { platform_.processScheduling.releaseFreedMemory(); });
    captures_.resetCaptureState(true);
    if (panel_)
        panel_->orderOut();
    state_.resetState();
    navigation_.clear();
    navigationIndex_ = 0;
}

bool PivoSwitcherController::controlHeld() const
{
    // Asks for the flags as they are now instead of remembering the last reported change.
    return (platform_.hotKeys.modifierFlags() & ControlFlag) != 0;
}

// --- state and navigation --------------------------------------------------------------------------

void PivoSwitcherController::freezeStripWindowIDs()
{
    // Records the answers of this moment. The two tests are independent, so a window can be in
    // both sets.
    StringSet active;
    StringSet previous;
    const auto& titles = tracking_.tabTitles();
    for (const RunningAppGroup& group : state_.allGroups()) {
        for (const RunningAppItem& window : group.windows) {
            if (titles.isActiveStripWindow(window))
                active.insert(window.id);
            if (titles.isPreviousTaskEntry(window))
                previous.insert(window.id);
        }
    }
    state_.setFrozenStripWindowIDs(std::move(active), std::move(previous));
}

void PivoSwitcherController::rebuildNavigation()
{
    // The same selection may sit at another index in the new list, so the index is looked up again
    // at once.
    navigation_ = buildNavigation(state_);
    syncNavigationIndex();
}

void PivoSwitcherController::syncNavigationIndex()
{
    navigationIndex_ = navigationIndexOf(navigation_, state_.selection());
}

void PivoSwitcherController::moveSelection(bool reverse)
{
    if (navigation_.isEmpty())
        return;
    const int count = static_cast<int>(navigation_.size());
    // Wraps at both ends. Adding count keeps the sum from going negative, as % would keep the
    // sign: with 5 stops, back from 0 gives (0 - 1 + 5) % 5 = 4, and forward from 4 gives 10 % 5 =
    // 0.
    navigationIndex_ = (navigationIndex_ + (reverse ? -1 : 1) + count) % count;
    const NavTarget target = navigation_[navigationIndex_];
    // Stepping into a group drops what toggleExpansion set for it by hand.
    if (target.applicationID)
        state_.removeExpansionOverride(*target.applicationID);
    state_.setSelection({ target.applicationID, target.windowID });
    state_.requestScroll(target.scrollID);
    qCDebug(lcSwitcher).noquote() << "selected" << target.scrollID;
    updatePreviewForSelection();
}

void PivoSwitcherController::moveWindowSelection(int delta)
{
    // The step is worked out from the selection, not from the index, and no target leaves
    // everything as it is. The index is looked up afterwards, so that a following Tab goes on from
    // the new row.
    const auto target = windowRowStep(navigation_, state_.selection(), delta);
    if (!target)
        return;
    if (target->applicationID)
        state_.removeExpansionOverride(*target->applicationID);
    state_.setSelection({ target->applicationID, target->windowID });
    state_.requestScroll(target->scrollID);
    syncNavigationIndex();
    updatePreviewForSelection();
}

void PivoSwitcherController::resetSelectionToTop()
{
    // An empty selection stands for the lock row, which is stop 0 and has no picture, so a pending
    // preview is cancelled and the shown one removed.
    captures_.cancelSelectedPreview();
    state_.setSelection({});
    state_.requestScroll(pivo::lock);
    navigationIndex_ = 0;
    state_.setThumbnailImage({});
}

// --- keyboard --------------------------------------------------------------------------------------

bool PivoSwitcherController::handleSwitcherKey(const platform::GrabbedKey& key)
{
    namespace keys = platform::keys;
    qCDebug(lcSwitcher) << "key" << key.keyCode << "flags" << Qt::hex << key.flags;
    // The result says whether the key is one of the switcher's. A step that stepAllowed refuses
    // still returns true.
    switch (key.keyCode) {
    case keys::Return:
    case keys::Space:
    case keys::KeypadEnter:
        // On the lock row this toggles the lock, as openSelection finds no application there.
        openSelection();
        return true;
    case keys::Tab:
        // Control+Tab steps through its hot key.
        if ((key.flags & ControlFlag) == 0 && stepAllowed())
            moveSelection((key.flags & ShiftFlag) != 0);
        return true;
    case keys::Escape:
        dismissSwitcher();
        return true;
    case keys::DownArrow:
        if (stepAllowed())
            moveWindowSelection(1);
        return true;
    case keys::UpArrow:
        if (stepAllowed())
            moveWindowSelection(-1);
        return true;
    default:
        return false;
    }
}

void PivoSwitcherController::handleModifiersChanged(std::uint64_t flags)
{
    qCDebug(lcSwitcher) << "modifiers" << Qt::hex << flags;
    if (isVisible() && (flags & ControlFlag) == 0)
        handleControlReleased();
}

void PivoSwitcherController::handleControlReleased()
{
    // An open lock keeps the switcher on screen after Control is released.
    if (model_.piVoLockOpen())
        return;
    // Releasing Control on the lock row closes the switcher, whereas Return on it toggles the
    // lock.
    if (state_.selection().applicationID)
        openSelection();
    else
        dismissSwitcher();
}

void PivoSwitcherController::toggleLock()
{
    resetSelectionToTop();
    model_.set(setting::piVoLockOpen, !model_.piVoLockOpen());
    // Reads the value just set. Once the lock is off and Control is already up, no release would
    // follow to close the switcher, so it closes here.
    if (!model_.piVoLockOpen() && !controlHeld())
        dismissSwitcher();
}

// --- selection from the view -----------------------------------------------------------------------

void PivoSwitcherController::select(const Selection& selection)
{
    // The view's clicks all come through here. Looking up the index makes the keyboard go on from
    // the clicked row: after a click on stop 7 of 10, a step forward goes to 8.
    if (selection.applicationID)
        state_.removeExpansionOverride(*selection.applicationID);
    state_.setSelection(selection);
    syncNavigationIndex();
    updatePreviewForSelection();
}

void PivoSwitcherController::selectApplication(const QString& groupID)
{
    if (isVisible())
        select({ groupID, std::nullopt });
}

void PivoSwitcherController::selectWindow(const QString& windowID)
{
    if (!isVisible())
        return;
    // The caller knows just the window, so its group is searched for; the first group that holds
    // it wins, and an unknown id changes nothing.
    for (const RunningAppGroup& group : state_.allGroups()) {
        for (const RunningAppItem& window : group.windows) {
            if (window.id == windowID) {
                select({ group.id, windowID });
                return;
            }
        }
    }
}

void PivoSwitcherController::selectSpecialWindow(const QString& windowID, const QString& sectionID)
{
    // The same window can stand in a section and in its group, so the section is passed in and
    // becomes the application part of the selection.
    if (isVisible() && findSwitcherWindow(windowID))
        select({ sectionID, windowID });
}

void PivoSwitcherController::selectWorkspace(const QString& workspaceID)
{
    if (!isVisible())
        return;
    for (const ManagedWorkspaceTask& workspace : state_.workspaces()) {
        if (workspace.id == workspaceID) {
            // A workspace is selected with the section's id as application and its own id in the
            // window part; openSelection takes it apart the same way.
            select({ pivo::workspaces, workspaceID });
            return;
        }
    }
}

void PivoSwitcherController::selectShowDesktop()
{
    // Show desktop is a fixed id in the window part, with no window behind it, so code that looks
    // up the selected window has to test for it first.
    if (isVisible())
        select({ pivo::recentTabs, pivo::showDesktop });
}

void PivoSwitcherController::toggleExpansion(const QString& groupID)
{
    // Sets the opposite of what is shown now, whether that came from an earlier override or not.
    state_.setExpansionOverride(groupID, !state_.isApplicationExpanded(groupID));
}

// Searches the previous and recent lists before the groups and returns a copy, which openWindow
// still holds after the dismissal has reset the lists.
std::optional<RunningAppItem> PivoSwitcherController::findSwitcherWindow(const QString& windowID) const
{
    for (const TaskList* list : { &state_.previousStripWindows(), &state_.recentTabWindows() }) {
        for (const RunningAppItem& window : *list) {
            if (window.id == windowID)
                return window;
        }
    }
    for (const RunningAppGroup& group : state_.allGroups()) {
        for (const RunningAppItem& window : group.windows) {
            if (window.id == windowID)
                return window;
        }
    }
    return std::nullopt;
}

// --- opening ---------------------------------------------------------------------------------------

void PivoSwitcherController::openSelection()
{
    // Copied, because the actions below may dismiss the switcher and reset the state it comes
    // from.
    const Selection selection = state_.selection();
    if (!selection.applicationID) {
        toggleLock();
        return;
    }
    // The special cases come before the plain window: for show desktop and for a workspace the
    // window part is not a window's id, and openWindow would find nothing and just close.
    if (selection.windowID == pivo::showDesktop) {
        openShowDesktop();
        return;
    }
    if (selection.applicationID == pivo::workspaces && selection.windowID) {
        openWorkspace(*selection.windowID);
        return;
    }
    if (selection.windowID) {
        openWindow(*selection.windowID);
        return;
    }
    openApplication(*selection.applicationID);
}

void PivoSwitcherController::openWindow(const QString& windowID)
{
    // Looked up before the dismissal resets the lists, and raised after the panel is gone. A
    // window that has vanished meanwhile leaves just the dismissal.
    const auto window = findSwitcherWindow(windowID);
    dismissSwitcher();
    if (window) {
        qCDebug(lcSwitcher).noquote() << "opening window" << window->id;
        tracking_.taskActivation().raiseTaskWindow(*window);
    }
}

void PivoSwitcherController::openApplication(const QString& groupID)
{
    // A copy of the group, for the same reason as in openWindow; a group that is no longer there
    // merely closes the switcher.
    std::optional<RunningAppGroup> found;
    for (const RunningAppGroup& group : state_.allGroups()) {
        if (group.id == groupID) {
            found = group;
            break;
        }
    }
    dismissSwitcher();
    if (found)
        tracking_.taskActivation().activateGroupWindow(*found);
}

void PivoSwitcherController::openWorkspace(const QString& workspaceID)
{
    // Copied out before the dismissal, since the workspace list belongs to the state.
    std::optional<ManagedWorkspaceTask> found;
    for (const ManagedWorkspaceTask& workspace : state_.workspaces()) {
        if (workspace.id == workspaceID) {
            found = workspace;
            break;
        }
    }
    dismissSwitcher();
    if (found)
        workspaces_.switchToManagedWorkspace(*found);
}

void PivoSwitcherController::openShowDesktop()
{
    workspaces_.windowOperations().performOnDesktopSpace();
    // In focus window mode the switcher stays and comes back to the front; in the other modes it
    // closes.
    if (state_.previewMode() == PivoPreviewMode::focusWindow && panel_) {
        panel_->orderFront();
        return;
    }
    dismissSwitcher();
}

// --- lists and preview -----------------------------------------------------------------------------

QList<RunningAppGroup> PivoSwitcherController::filterSwitcherGroups(const QList<RunningAppGroup>& groups,
    const StringSet& excludedWindowIDs, std::optional<qint32> excludedProcess)
{
    QList<RunningAppGroup> kept;
    // The group is taken by value, so the trimmed window list does not touch the caller's.
    for (RunningAppGroup group : groups) {
        TaskList windows;
        for (const RunningAppItem& window : group.windows) {
            if (excludedWindowIDs.contains(window.id))
                continue;
            if (excludedProcess && window.processIdentifier == *excludedProcess)
                continue;
            windows.append(window);
        }
        // A group left without windows is dropped: excluding window a from a group of a and b
        // keeps it with b, and excluding both removes it.
        if (windows.isEmpty())
            continue;
        group.windows = std::move(windows);
        kept.append(std::move(group));
    }
    return kept;
}

// Leaves the navigation index and the preview to refreshSwitcherLists, which renews both right
// after; resetSelectionToTop takes care of them itself.
void PivoSwitcherController::resetSelectionToLockRow()
{
    state_.setSelection({});
    state_.requestScroll(pivo::lock);
}

void PivoSwitcherController::refreshSwitcherLists(
    const StringSet& excludedWindowIDs, std::optional<qint32> excludedProcess, bool clearImageCache)
{
    captures_.resetCaptureState(clearImageCache);
    model_.set(state::initialWindowListReady, true);
    tracking_.refreshRunningApps(
        { .forceBadgeScan = false, .allowSkipUnchanged = false, .dirtyOnly = false, .publish = true });
    auto [priority, normal] = tracking_.switcherGroups().pivoSwitcherGroups();
    // The exclusions are applied by hand because a window or process that is just closing may
    // still be among the groups read above.
    state_.setGroups(filterSwitcherGroups(priority, excludedWindowIDs, excludedProcess),
        filterSwitcherGroups(normal, excludedWindowIDs, excludedProcess));
    fillLists(state_.allGroups());
    if (state_.previewMode() == PivoPreviewMode::focusWindow)
        freezeStripWindowIDs();

    // The selection survives a refresh if both of its parts still exist. A window that is still
    // there does not save a selection whose group has gone, as when it now belongs to another
    // group.
    const Selection selection = state_.selection();
    bool valid = true;
    if (selection.windowID && selection.windowID != pivo::showDesktop) {
        // The window part holds a workspace's id here, so it is looked for among the workspaces.
        if (selection.applicationID == pivo::workspaces)
            valid = std::ranges::any_of(state_.workspaces(),
                [&](const ManagedWorkspaceTask& w) { return w.id == *selection.windowID; });
        else
            valid = findSwitcherWindow(*selection.windowID).has_value();
    }
    if (valid && selection.applicationID && !isSection(*selection.applicationID)) {
        const auto groups = state_.allGroups();
        valid = std::ranges::any_of(
            groups, [&](const RunningAppGroup& g) { return g.id == *selection.applicationID; });
    }
    if (!valid)
        resetSelectionToLockRow();
    // Follows the check of the selection, because the index is looked up from it.
    rebuildNavigation();
    updatePreviewForSelection();
    if (panel_ && panel_->isVisible())
        panel_->orderFront();
}

void PivoSwitcherController::updatePreviewForSelection()
{
    // Whatever was pending belongs to the previous selection and must not appear for the new one.
    captures_.cancelSelectedPreview();
    state_.setThumbnailImage({});
    if (state_.previewMode() == PivoPreviewMode::thumbnails)
        captures_.scheduleSelectedThumbnail();
    if (state_.previewMode() != PivoPreviewMode::focusWindow)
        return;
    const Selection& selection = state_.selection();
    // Handled before the lookup below, which would find no window for this id.
    if (selection.windowID == pivo::showDesktop) {
        workspaces_.windowOperations().performOnDesktopSpace();
        if (panel_)
            panel_->orderFront();
        return;
    }
    // With just an application selected there is no single window to raise.
    if (!selection.windowID)
        return;
    const auto window = findSwitcherWindow(*selection.windowID);
    if (!window)
        return;
    tracking_.taskActivation().raiseTaskWindow(*window, tracking::RaiseKind::Preview);
    // The raised window went over the panel.
    if (panel_ && panel_->isVisible())
        panel_->orderFront();
}

void PivoSwitcherController::setPreviewMode(PivoPreviewMode mode)
{
    // The choice is saved even when the switcher is hidden or capturing is not allowed. Picking
    // Thumbnails without access stores that text, while the shown switcher uses no preview.
    if (model_.piVoPreviewMode() != rawValue(mode))
        model_.set(setting::piVoPreviewMode, rawValue(mode));
    const PivoPreviewMode effective = model_.screenCaptureTrusted() ? mode : PivoPreviewMode::noPreview;
    // A hidden switcher needs no more than the saved setting, since showSwitcher reads it again.
    if (!isVisible() || state_.previewMode() == effective)
        return;
    state_.setPreviewMode(effective);
    if (mode == PivoPreviewMode::focusWindow)
        freezeStripWindowIDs();
    captures_.resetCaptureState(false);
    if (effective == PivoPreviewMode::tiles || effective == PivoPreviewMode::thumbnails)
        platform_.capture.prepareForCaptures(true);
    // Pictures made for the former mode are removed before the selection is previewed in the new
    // one.
    state_.setThumbnailImage({});
    state_.clearThumbnailImages();
    rebuildNavigation();
    updatePreviewForSelection();
}

bool PivoSwitcherController::switcherShouldStayOpen()
{
    // Either modifier is enough, so a close made with Control or Command held leaves the switcher
    // usable.
    return model_.piVoLockOpen() || (platform_.hotKeys.modifierFlags() & (ControlFlag | CommandFlag)) != 0;
}

void PivoSwitcherController::closeWindow(const RunningAppItem& window)
{
    workspaces_.windowOperations().closeWindowItem(window);
    if (!switcherShouldStayOpen())
        return;
    // A window that is still in the list has not closed, so its row stays.
    if (std::ranges::any_of(model_.runningApps(), [&](const RunningAppItem& t) { return t.id == window.id; }))
        return;
    // Just this id is marked as closed; the lists are not read again, unlike after quitWindow.
    state_.addClosedWindowID(window.id);
    if (panel_)
        panel_->orderFront();
}

void PivoSwitcherController::quitWindow(const RunningAppItem& window)
{
    auto& operations = workspaces_.windowOperations();
    // An entry that has a space is closed as a workspace; for others the task's group is
    // terminated.
    if (const auto space = tracking_.spaceOfTaskEntry(window))
        operations.closeWorkspace(*space);
    else
        operations.taskCloser().terminateTaskGroup(window);
    // The process may still be listed while it ends, so its windows are left out by process id.
    // Cached pictures are kept for the remaining ones.
    if (switcherShouldStayOpen())
        refreshSwitcherLists({}, window.processIdentifier, false);
}

// --- the rest of the view's actions --------------------------------------------------------------

void PivoSwitcherController::quitWorkspace(const ManagedWorkspaceTask& workspace)
{
    workspaces_.confirmQuitWorkspaceApplications(workspace);
}

void PivoSwitcherController::closeWorkspace(const ManagedWorkspaceTask& workspace)
{
    workspaces_.windowOperations().confirmCloseFullScreenWorkspace(workspace);
}

void PivoSwitcherController::setLiveTabColor(const QString& key, const std::optional<QString>& color)
{
    tracking_.liveTabColors().setLiveTabColor(color, key);
    // The colours are not announced; the rows draw again from the model.
    Q_EMIT state_.changed();
}

void PivoSwitcherController::hideAllWindows()
{
    workspaces_.windowOperations().hideAllWindows();
    if (panel_)
        panel_->orderFront();
}

void PivoSwitcherController::closeAllWindows()
{
    workspaces_.windowOperations().confirmBulkCloseOperation(
        workspaces::BulkCloseScope::QuitEverything, std::nullopt);
    if (panel_)
        panel_->orderFront();
}

void PivoSwitcherController::refreshList()
{
    refreshSwitcherLists();
}

void PivoSwitcherController::minimizeWindow(const RunningAppItem& window)
{
    tracking_.windowActions().minimizeTaskWindow(window);
}

void PivoSwitcherController::setTileVisible(const RunningAppItem& window, bool visible)
{
    captures_.setTileVisibility(window, visible);
}

void PivoSwitcherController::menuClosed()
{
    // A closing menu takes the keyboard with it; the shown switcher takes it back.
    if (isVisible())
        takeKeyboard();
}

void PivoSwitcherController::permissionReset()
{
    auto& permissions = tracking_.permissions();
    // The setup is shown when no legacy reset applies and the new onboarding is in use; in the
    // other cases a confirmation comes up.
    if (!permissions.legacyPermissionReset() && permissions.usesNewPermissionOnboarding())
        permissions.showPermissionSetup(true);
    else
        permissions.confirmPermissionReset();
}

void PivoSwitcherController::resetPermissionAccess()
{
    dismissSwitcher();
    // Once the dismissal is complete.
    platform_.scheduler.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired())
            permissionReset();
    });
}

void PivoSwitcherController::openPrivacySettings()
{
    tracking_.permissions().openScreenCapturePrivacySettings();
}

bool PivoSwitcherController::permissionResetAvailable() const
{
    return tracking_.permissions().permissionResetAvailable();
}

void PivoSwitcherController::hideApplicationsWithWindows()
{
    workspaces_.windowOperations().hideAllApplications();
}

void PivoSwitcherController::showDesktop()
{
    // Leaves the switcher as it is, unlike openShowDesktop, which hides it or brings it back to
    // the front.
    workspaces_.windowOperations().performOnDesktopSpace();
}

bool PivoSwitcherController::isPreviousTaskEntry(const RunningAppItem& window) const
{
    // Answers for the window as it is now, not from the ids that freezeStripWindowIDs recorded;
    // the same holds for isActiveStripWindow.
    return tracking_.tabTitles().isPreviousTaskEntry(window);
}

bool PivoSwitcherController::isActiveStripWindow(const RunningAppItem& window) const
{
    return tracking_.tabTitles().isActiveStripWindow(window);
}

bool PivoSwitcherController::showsAttentionIndicator(const RunningAppItem& window) const
{
    // Without a badge the answer is no, and the model is not asked.
    return window.hasNotificationBadge && tracking::showsAttentionIndicator(model_, window.appName);
}

bool PivoSwitcherController::groupShowsAttentionIndicator(const RunningAppGroup& group) const
{
    return tracking::groupShowsAttentionIndicator(model_, group);
}

QString PivoSwitcherController::workspaceTitle(const ManagedWorkspaceTask& workspace) const
{
    return tracking::workspaceDisplayTitle(model_, workspace);
}

QImage PivoSwitcherController::workspaceIcon() const
{
    return tracking_.workspaceIcons().workspaceIcon();
}

// Depends on the workspace and may be empty, whereas workspaceIcon takes no workspace and gives
// one image for them all.
std::optional<QImage> PivoSwitcherController::workspaceApplicationIcon(
    const ManagedWorkspaceTask& workspace) const
{
    return tracking_.workspaceIcons().workspaceApplicationIcon(workspace);
}

bool PivoSwitcherController::isPreviousWorkspace(const ManagedWorkspaceTask& workspace) const
{
    return tracking_.tabTitles().isPreviousManagedWorkspace(workspace);
}

} // namespace deze::switcher

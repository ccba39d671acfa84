/*
 * Acts on a task's real window through the accessibility layer, then brings the task list in line
 * with the result. An action on a single task first checks accessibility trust, then looks up the
 * window element, and ends silently when either is missing. Hiding one window and hiding a
 * workspace's applications meet in the same rule, which reads the user's setting on each call.
 * After a hide or resize, the recent-window record is changed at once under artificial tab
 * activation; otherwise a refresh is scheduled. Going to the desktop runs in a fixed order: hide,
 * switch, then a delayed rescan.
 */
#include "tracking/actions/WindowActions.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "tracking/RefreshCycle.h"
#include "tracking/Refreshing.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/actions/ActionRefresh.h"
#include "tracking/actions/Permissions.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/spaces/SpaceWindows.h"

#include <QRectF>

namespace deze::tracking {

WindowActions::WindowActions(AppModel& model, platform::Platform& platform, Refreshing& refreshes,
    RefreshCycle& cycle, AccessibilityAccess& access, TaskActivation& activation, RecentWindows& recent,
    ActionRefresh& actionRefresh, Permissions& permissions, SpaceWindows& spaces)
    : model_(model),
      platform_(platform),
      refreshes_(refreshes),
      cycle_(cycle),
      access_(access),
      activation_(activation),
      recent_(recent),
      actionRefresh_(actionRefresh),
      permissions_(permissions),
      spaces_(spaces)
{ }

void WindowActions::applyHideRule(qint32 pid, const platform::AXElementList& windows)
{
    const auto how = model_.hideAllUsing();
    const bool hide = how == u"Hide" || how == u"Hide + Minimize";
    // Any value other than "Hide" minimizes, an unrecognized one included, so a setting that
    // matches neither name still has an effect. "Hide + Minimize" sets both flags.
    const bool minimize = how != u"Hide";
    // Hiding works on the whole application, whatever is in the list; an empty list therefore
    // still hides it, while minimizing then does nothing.
    if (hide)
        platform_.workspace.hide(pid);
    if (minimize)
        for (const auto& window : windows)
            (void)platform_.accessibility.setAttributeValue(window, platform::ax::Minimized, true);
}

void WindowActions::minimizeTaskWindow(const RunningAppItem& task)
{
    if (!model_.accessibilityTrusted())
        return;
    // The result is dropped and no refresh is scheduled here, unlike in hideTaskWindow.
    if (const auto element = activation_.axWindowForTask(task))
        (void)platform_.accessibility.setAttributeValue(*element, platform::ax::Minimized, true);
}

void WindowActions::hideTaskWindow(const RunningAppItem& task)
{
    if (!platform_.workspace.runningApplication(task.processIdentifier) || !model_.accessibilityTrusted())
        return;
    const auto windows = access_.copyAXWindows(task.processIdentifier);
    if (!windows || windows->isEmpty())
        return;
    const auto element = access_.axWindowForItem(task, *windows);
    if (!element)
        return;
    recent_.notePreviousWindow(task);
    // Only this element is passed, so the application's other windows are not minimized, but a
    // rule that hides takes the whole application with it.
    applyHideRule(task.processIdentifier, { *element });
    if (model_.artificialTabActivation())
        recent_.clearActiveWindow(task);
    else
        actionRefresh_.scheduleActionRefresh();
}

void WindowActions::maximizeTaskWindow(const RunningAppItem& task)
{
    resizeToVisibleFrame(task, 1.0);
}

void WindowActions::unmaximizeTaskWindow(const RunningAppItem& task)
{
    // Three quarters of each side, so the window covers 0.75 × 0.75, about 56 percent of the
    // visible area.
    resizeToVisibleFrame(task, 0.75);
}

void WindowActions::resizeToVisibleFrame(const RunningAppItem& task, double fraction)
{
    const auto pid = task.processIdentifier;
    if (!platform_.workspace.runningApplication(pid) || !model_.accessibilityTrusted())
        return;
    const auto windows = access_.copyAXWindows(pid);
    if (!windows || windows->isEmpty())
        return;
    const auto element = access_.axWindowForItem(task, *windows);
    if (!element)
        return;
    // Position and size are changed only on a window that is shown, so a window that stays
    // minimized ends the action here.
    if (!activation_.raiseWindow(*element, pid, { .stopIfStillMinimized = true }))
        return;
    auto& ax = platform_.accessibility;

    // A system with a maximized state of its own fills the work area and gives the old frame back.
    const auto maximized = ax.setWindowMaximized(*element, fraction >= 1.0);
    // Three outcomes: success needs only the follow-up, NotImplemented falls through to placing
    // the window by hand, and any other error ends the action with no frame written.
    if (maximized == platform::AXError::Success) {
        afterResize(task);
        return;
    }
    if (maximized != platform::AXError::NotImplemented)
        return;

    const auto position = ax.copyAttributeValue(*element, platform::ax::Position);
    const auto size = ax.copyAttributeValue(*element, platform::ax::Size);
    const auto* p = platform::axAs<QPointF>(position);
    const auto* s = platform::axAs<QSizeF>(size);
    if (!p || !s)
        return;
    // Window and screen frames share one top-left coordinate space, so the window is placed by
    // its own screen's frame, whatever stands above or beside it.
    const QRectF window(*p, *s);
    const auto screens = platform_.screens.screens();
    std::optional<platform::ScreenInfo> target;
    // The first screen in list order that the window touches wins, not the one with the largest
    // overlap. A window straddling two screens goes to whichever is listed first.
    for (const auto& screen : screens)
        if (screen.frame.intersects(window)) {
            target = screen;
            break;
        }
    // A window lying outside every screen falls back to the main screen, then to the first listed
    // one; with no screen at all nothing is moved.
    if (!target)
        target = platform_.screens.mainScreen();
    if (!target && !screens.isEmpty())
        target = screens.front();
    if (!target)
        return;
    const QRectF visible = target->visibleFrame;
    // The window goes to the top-left corner of the visible frame for both fractions, so a reduced
    // window is not centred. If the move fails, the size is left alone.
    if (ax.setAttributeValue(*element, platform::ax::Position, visible.topLeft())
        != platform::AXError::Success)
        return;
    // With a visible frame of 1600 × 1000, a fraction of 0.75 gives 1200 × 750, and 1.0 gives the
    // full frame.
    if (ax.setAttributeValue(
            *element, platform::ax::Size, QSizeF(visible.width() * fraction, visible.height() * fraction))
        != platform::AXError::Success)
        return;
    afterResize(task);
}

void WindowActions::afterResize(const RunningAppItem& task)
{
    if (model_.artificialTabActivation())
        recent_.markTaskActiveNow(task);
    else
        actionRefresh_.scheduleActionRefresh();
}

// False means that nothing was hidden or switched and that the completion will not be called. True
// means the switch was requested; the completion follows from the timer, not before this returns.
bool WindowActions::showDesktopWorkspace(std::function<void()> completion)
{
    if (!isCurrentWorkspaceNonDesktop(model_))
        return false;
    const auto current = currentManagedWorkspace(model_);
    if (!current || current->isDesktopSpace)
        return false;
    std::optional<ManagedWorkspaceTask> desktop;
    for (const auto& workspace : model_.managedWorkspaceTasks())
        if (workspace.isDesktopSpace) {
            desktop = workspace;
            break;
        }
    if (!desktop)
        return false;
    // The hiding comes before the switch and reports nothing back: without accessibility trust it
    // only leads to a permission prompt or check, and the switch still goes ahead.
    hideApplicationsInWorkspace(*current);
    emit cycle_.switchToManagedWorkspace(*desktop);
    // The workspace list and the running applications are read again one second after the switch
    // is requested, and the completion runs last, so it sees the state after those calls. The
    // callback uses this object through `this`.
    showDesktopTimer_
        = platform_.scheduler.singleShot(platform::seconds(1.0), [this, completion = std::move(completion)] {
              emit cycle_.refreshManagedWorkspaceTasks();
              refreshes_.refreshRunningApps({ .publish = true });
              refreshes_.desktopScanDidRefresh();
              if (completion)
                  completion();
          });
    return true;
}

void WindowActions::hideApplicationsInWorkspace(const ManagedWorkspaceTask& workspace)
{
    if (!model_.accessibilityTrusted()) {
        if (!permissions_.legacyPermissionReset() && permissions_.usesNewPermissionOnboarding())
            permissions_.showPermissionSetup(false);
        else
            permissions_.checkAccessibilityTrust();
        return;
    }
    hideInWorkspace(workspace, std::nullopt);
}

// No value for the processes means every application of the non-desktop workspaces; an empty set
// means none.
void WindowActions::hideWorkspaceApplications(const std::optional<PidSet>& processes)
{
    for (const auto& workspace : model_.managedWorkspaceTasks())
        if (!workspace.isDesktopSpace)
            hideInWorkspace(workspace, processes);
}

void WindowActions::hideInWorkspace(
    const ManagedWorkspaceTask& workspace, const std::optional<PidSet>& processes)
{
    // When the window numbers of the space can't be read, the set is empty and no window qualifies
    // for minimizing, though a hiding rule still hides the applications.
    const auto numbers = spaces_.windowNumbersInSpace(workspace).value_or(QSet<quint32> {});
    const auto own = platform_.workspace.ownPid();
    for (const auto pid : spaces_.processIDsInWorkspace(workspace)) {
        // This program is left out so that it does not hide itself.
        if (pid == own || (processes && !processes->contains(pid)))
            continue;
        if (!platform_.workspace.runningApplication(pid))
            continue;
        platform::AXElementList kept;
        for (const auto& window : access_.copyAXWindows(pid).value_or(platform::AXElementList {})) {
            const auto number = platform_.accessibility.windowNumber(window);
            // An application may have windows in several workspaces; only those numbered in this
            // one are kept. A missing or zero number can't be matched, so such a window is passed
            // over.
            if (number && *number != 0 && numbers.contains(*number))
                kept.append(window);
        }
        applyHideRule(pid, kept);
    }
}

} // namespace deze::tracking

#include "tracking/actions/WindowActions.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "tracking/RefreshCycle.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/actions/Permissions.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/spaces/SpaceWindows.h"

#include <QRectF>

namespace deze::tracking {

WindowActions::WindowActions(Tracking& tracking)
    : tracking_(tracking), model_(tracking.model()), platform_(tracking.platform())
{ }

void WindowActions::applyHideRule(qint32 pid, const platform::AXElementList& windows)
{
    const auto how = model_.hideAllUsing();
    const bool hide = how == u"Hide" || how == u"Hide + Minimize";
    const bool minimize = how != u"Hide";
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
    if (const auto element = tracking_.taskActivation().axWindowForTask(task))
        (void)platform_.accessibility.setAttributeValue(*element, platform::ax::Minimized, true);
}

void WindowActions::hideTaskWindow(const RunningAppItem& task)
{
    if (!platform_.workspace.runningApplication(task.processIdentifier) || !model_.accessibilityTrusted())
        return;
    const auto windows = tracking_.accessibilityAccess().copyAXWindows(task.processIdentifier);
    if (!windows || windows->isEmpty())
        return;
    const auto element = tracking_.accessibilityAccess().axWindowForItem(task, *windows);
    if (!element)
        return;
    tracking_.recentWindows().notePreviousWindow(task);
    applyHideRule(task.processIdentifier, { *element });
    if (model_.artificialTabActivation())
        tracking_.recentWindows().clearActiveWindow(task);
    else
        tracking_.scheduleActionRefresh();
}

void WindowActions::maximizeTaskWindow(const RunningAppItem& task)
{
    resizeToVisibleFrame(task, 1.0);
}

void WindowActions::unmaximizeTaskWindow(const RunningAppItem& task)
{
    resizeToVisibleFrame(task, 0.75);
}

void WindowActions::resizeToVisibleFrame(const RunningAppItem& task, double fraction)
{
    const auto pid = task.processIdentifier;
    if (!platform_.workspace.runningApplication(pid) || !model_.accessibilityTrusted())
        return;
    const auto windows = tracking_.accessibilityAccess().copyAXWindows(pid);
    if (!windows || windows->isEmpty())
        return;
    const auto element = tracking_.accessibilityAccess().axWindowForItem(task, *windows);
    if (!element)
        return;
    if (!tracking_.taskActivation().raiseWindow(*element, pid, { .stopIfStillMinimized = true }))
        return;
    auto& ax = platform_.accessibility;

    // A system with a maximized state of its own fills the work area and gives the old frame back.
    const auto maximized = ax.setWindowMaximized(*element, fraction >= 1.0);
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
    for (const auto& screen : screens)
        if (screen.frame.intersects(window)) {
            target = screen;
            break;
        }
    if (!target)
        target = platform_.screens.mainScreen();
    if (!target && !screens.isEmpty())
        target = screens.front();
    if (!target)
        return;
    const QRectF visible = target->visibleFrame;
    if (ax.setAttributeValue(*element, platform::ax::Position, visible.topLeft())
        != platform::AXError::Success)
        return;
    if (ax.setAttributeValue(
            *element, platform::ax::Size, QSizeF(visible.width() * fraction, visible.height() * fraction))
        != platform::AXError::Success)
        return;
    afterResize(task);
}

void WindowActions::afterResize(const RunningAppItem& task)
{
    if (model_.artificialTabActivation())
        tracking_.recentWindows().markTaskActiveNow(task);
    else
        tracking_.scheduleActionRefresh();
}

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
    hideApplicationsInWorkspace(*current);
    auto* cycle = tracking_.refreshCycle();
    if (cycle)
        cycle->switchToManagedWorkspace(*desktop);
    showDesktopTimer_
        = platform_.scheduler.singleShot(platform::seconds(1.0), [this, completion = std::move(completion)] {
              if (auto* later = tracking_.refreshCycle())
                  later->refreshManagedWorkspaceTasks();
              tracking_.refreshRunningApps({ .publish = true });
              tracking_.desktopScanDidRefresh();
              if (completion)
                  completion();
          });
    return true;
}

void WindowActions::hideApplicationsInWorkspace(const ManagedWorkspaceTask& workspace)
{
    if (!model_.accessibilityTrusted()) {
        if (!tracking_.permissions().legacyPermissionReset()
            && tracking_.permissions().usesNewPermissionOnboarding())
            tracking_.showPermissionSetup(false);
        else
            tracking_.checkAccessibilityTrust();
        return;
    }
    hideInWorkspace(workspace, std::nullopt);
}

void WindowActions::hideWorkspaceApplications(const std::optional<PidSet>& processes)
{
    for (const auto& workspace : model_.managedWorkspaceTasks())
        if (!workspace.isDesktopSpace)
            hideInWorkspace(workspace, processes);
}

void WindowActions::hideInWorkspace(
    const ManagedWorkspaceTask& workspace, const std::optional<PidSet>& processes)
{
    const auto numbers = tracking_.spaceWindows().windowNumbersInSpace(workspace).value_or(QSet<quint32> {});
    const auto own = platform_.workspace.ownPid();
    for (const auto pid : tracking_.spaceWindows().processIDsInWorkspace(workspace)) {
        if (pid == own || (processes && !processes->contains(pid)))
            continue;
        if (!platform_.workspace.runningApplication(pid))
            continue;
        platform::AXElementList kept;
        for (const auto& window :
            tracking_.accessibilityAccess().copyAXWindows(pid).value_or(platform::AXElementList {})) {
            const auto number = platform_.accessibility.windowNumber(window);
            if (number && *number != 0 && numbers.contains(*number))
                kept.append(window);
        }
        applyHideRule(pid, kept);
    }
}

} // namespace deze::tracking

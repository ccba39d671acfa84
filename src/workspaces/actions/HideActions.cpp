#include "workspaces/actions/HideActions.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/WorkspacesLog.h"

#include <QPointer>

namespace deze::workspaces {

namespace {
const QString finderID = QStringLiteral("com.apple.finder");
} // namespace

QList<platform::RunningApplication> HideActions::candidates() const
{
    auto& workspace = ops_.workspaces().platform().workspace;
    const auto own = workspace.ownPid();
    QList<platform::RunningApplication> list;
    for (const auto& app : workspace.runningApplications())
        if (app.activationPolicy == platform::ActivationPolicy::Regular && app.pid != own)
            list.append(app);
    return list;
}

platform::AXElementList HideActions::windowsOf(qint32 pid) const
{
    auto& ax = ops_.workspaces().platform().accessibility;
    const auto value = ax.copyAttributeValue(ax.applicationElement(pid), platform::ax::Windows);
    if (const auto* list = platform::axAs<platform::AXElementList>(value))
        return *list;
    return {};
}

void HideActions::minimizeWindows(
    const platform::RunningApplication& app, const platform::AXElementList& windows)
{
    auto& ax = ops_.workspaces().platform().accessibility;
    const bool finder = app.bundleIdentifier == finderID;
    for (const auto& window : windows) {
        if (finder) {
            // Finder's desktop is a window without a title; minimizing it would empty the desktop.
            const auto title = ax.copyAttributeValue(window, platform::ax::Title);
            const auto* text = platform::axAs<QString>(title);
            if (!text || text->trimmed().isEmpty())
                continue;
        }
        ax.setAttributeValue(window, platform::ax::Minimized, true);
    }
}

void HideActions::hideRunningApplicationsByMethod(const QList<platform::RunningApplication>& apps)
{
    auto& ws = ops_.workspaces();
    auto& workspace = ws.platform().workspace;
    const auto method = ws.model().hideAllUsing();
    if (method == QStringLiteral("Hide")) {
        for (const auto& app : apps)
            if (!windowsOf(app.pid).isEmpty())
                workspace.hide(app.pid);
    } else if (method == QStringLiteral("Hide + Minimize")) {
        QList<platform::AXElementList> windows;
        for (const auto& app : apps)
            windows.append(windowsOf(app.pid));
        for (qsizetype i = 0; i < apps.size(); ++i)
            if (!windows[i].isEmpty())
                workspace.hide(apps[i].pid);
        for (qsizetype i = 0; i < apps.size(); ++i)
            minimizeWindows(apps[i], windows[i]);
    } else {
        for (const auto& app : apps)
            minimizeWindows(app, windowsOf(app.pid));
    }
}

void HideActions::hideApplications(const PidSet& processIdentifiers)
{
    if (processIdentifiers.isEmpty())
        return;
    if (!ops_.requireAccessibilityTrust())
        return;
    QList<platform::RunningApplication> chosen;
    for (const auto& app : candidates())
        if (processIdentifiers.contains(app.pid))
            chosen.append(app);
    hideRunningApplicationsByMethod(chosen);
    ops_.tracking().hideWorkspaceApplications(processIdentifiers);
    ops_.workspaces().tracking().scheduleActionRefresh();
}

void HideActions::hideAllApplications()
{
    if (!ops_.requireAccessibilityTrust())
        return;
    auto& workspace = ops_.workspaces().platform().workspace;
    for (const auto& app : candidates())
        if (!windowsOf(app.pid).isEmpty())
            workspace.hide(app.pid);
    ops_.workspaces().tracking().scheduleActionRefresh();
}

void HideActions::hideAllWindows()
{
    hideAllWindows(0);
}

void HideActions::hideAllWindows(int run)
{
    auto& ws = ops_.workspaces();
    // Run 0 may move to the desktop and run 1 follows that move. When the move did not take,
    // run 1 may move once more; the run after that hides only when the desktop is current and
    // never moves again, so Show Desktop cannot switch Spaces for ever.
    if (run > showDesktopRetryLimit) {
        const auto current = ws.currentWorkspace();
        if (current && !current->isDesktopSpace) {
            qCDebug(lcWorkspaces) << "Show Desktop: the desktop workspace did not become current; giving up";
            return;
        }
    } else {
        QPointer<Workspaces> guard(&ws);
        if (ops_.tracking().showDesktopWorkspace([this, guard, run] {
                if (guard)
                    hideAllWindows(run + 1);
            }))
            return;
    }
    if (!ops_.requireAccessibilityTrust())
        return;
    hideRunningApplicationsByMethod(candidates());
    ops_.tracking().hideWorkspaceApplications(std::nullopt);
    ws.tracking().scheduleActionRefresh();
}

} // namespace deze::workspaces

/*
 * Hides or minimizes the windows of other regular applications, then asks tracking for a refresh.
 * The actions pick from candidates(), read windows through accessibility and leave an application
 * without any alone. hideRunningApplicationsByMethod() does the work for both chosen applications
 * and Show Desktop; it checks no permission itself, so its caller must do that first.
 */
#include "workspaces/actions/HideActions.h"

#include "model/AppModel.h"
#include "tracking/Tracking.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/WorkspacesLog.h"
#include "workspaces/actions/WindowAppActions.h"

namespace deze::workspaces {

namespace {
const QString finderID = QStringLiteral("com.apple.finder");
} // namespace

QList<platform::RunningApplication> HideActions::candidates() const
{
    auto& workspace = workspace_;
    const auto own = workspace.ownPid();
    QList<platform::RunningApplication> list;
    for (const auto& app : workspace.runningApplications())
        if (app.activationPolicy == platform::ActivationPolicy::Regular && app.pid != own)
            list.append(app);
    return list;
}

platform::AXElementList HideActions::windowsOf(qint32 pid) const
{
    auto& ax = accessibility_;
    const auto value = ax.copyAttributeValue(ax.applicationElement(pid), platform::ax::Windows);
    // A value that is not an element list gives an empty list, which callers treat as an
    // application without windows.
    if (const auto* list = platform::axAs<platform::AXElementList>(value))
        return *list;
    return {};
}

void HideActions::minimizeWindows(
    const platform::RunningApplication& app, const platform::AXElementList& windows)
{
    auto& ax = accessibility_;
    const bool finder = app.bundleIdentifier == finderID;
    for (const auto& window : windows) {
        if (finder) {
            // Finder's desktop is a window without a title; minimizing it would empty the desktop.
            const auto title = ax.copyAttributeValue(window, platform::ax::Title);
            const auto* text = platform::axAs<QString>(title);
            // A title that cannot be read counts as no title, so that Finder window is left alone
            // too.
            if (!text || text->trimmed().isEmpty())
                continue;
        }
        ax.setAttributeValue(window, platform::ax::Minimized, true);
    }
}

void HideActions::hideRunningApplicationsByMethod(const QList<platform::RunningApplication>& apps)
{
    auto& workspace = workspace_;
    const auto method = model_.hideAllUsing();
    if (method == QStringLiteral("Hide")) {
        for (const auto& app : apps)
            if (!windowsOf(app.pid).isEmpty())
                workspace.hide(app.pid);
    } else if (method == QStringLiteral("Hide + Minimize")) {
        // All window lists are read before the first application is hidden, so the minimizing pass
        // uses elements collected beforehand. An application without windows still adds an empty
        // list, which keeps windows[i] matched to apps[i].
        QList<platform::AXElementList> windows;
        for (const auto& app : apps)
            windows.append(windowsOf(app.pid));
        for (qsizetype i = 0; i < apps.size(); ++i)
            if (!windows[i].isEmpty())
                workspace.hide(apps[i].pid);
        for (qsizetype i = 0; i < apps.size(); ++i)
            minimizeWindows(apps[i], windows[i]);
    } else {
        // Any other value of the setting means minimizing only.
        for (const auto& app : apps)
            minimizeWindows(app, windowsOf(app.pid));
    }
}

void HideActions::hideApplications(const PidSet& processIdentifiers)
{
    if (processIdentifiers.isEmpty())
        return;
    if (!appActions_.requireAccessibilityTrust())
        return;
    QList<platform::RunningApplication> chosen;
    // Only ids that are also candidates are hidden: given this application's own pid and 512, a
    // regular application, chosen holds just 512. Tracking still receives the whole set below.
    for (const auto& app : candidates())
        if (processIdentifiers.contains(app.pid))
            chosen.append(app);
    hideRunningApplicationsByMethod(chosen);
    tracking_.hideWorkspaceApplications(processIdentifiers);
    tracking_.scheduleActionRefresh();
}

// Always hides, whatever the hideAllUsing setting says, and does not call
// hideWorkspaceApplications() as the other two actions do.
void HideActions::hideAllApplications()
{
    if (!appActions_.requireAccessibilityTrust())
        return;
    auto& workspace = workspace_;
    for (const auto& app : candidates())
        if (!windowsOf(app.pid).isEmpty())
            workspace.hide(app.pid);
    tracking_.scheduleActionRefresh();
}

void HideActions::hideAllWindows()
{
    hideAllWindows(0);
}

void HideActions::hideAllWindows(int run)
{
    // Run 0 may move to the desktop and run 1 follows that move. When the move did not take,
    // run 1 may move once more; the run after that hides only when the desktop is current and
    // never moves again, so Show Desktop cannot switch Spaces for ever.
    if (run > showDesktopRetryLimit) {
        const auto current = tracking::currentManagedWorkspace(model_);
        // When no current workspace is known, the run goes on and hides.
        if (current && !current->isDesktopSpace) {
            qCDebug(lcWorkspaces) << "Show Desktop: the desktop workspace did not become current; giving up";
            return;
        }
    } else {
        // A true answer ends this run and leaves the hiding to the callback, which starts the next
        // one; false falls through and hides now.
        if (tracking_.showDesktopWorkspace([this, alive = std::weak_ptr<int>(alive_), run] {
                if (!alive.expired())
                    hideAllWindows(run + 1);
            }))
            return;
    }
    if (!appActions_.requireAccessibilityTrust())
        return;
    hideRunningApplicationsByMethod(candidates());
    tracking_.hideWorkspaceApplications(std::nullopt);
    tracking_.scheduleActionRefresh();
}

} // namespace deze::workspaces

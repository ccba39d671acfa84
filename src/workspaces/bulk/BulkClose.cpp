/*
 * Closes windows, full-screen workspaces or whole applications in bulk, for a given set of
 * processes or, without a filter, for all. The confirm step asks and hands the agreed scope to the
 * perform step; quitting everything goes the other way, from perform to confirm, and ends in
 * terminate requests. Windows are closed by pressing their Accessibility close button, whose
 * outcome is not read here, so the bulk passes collect targets before pressing and hand them to a
 * verification afterwards. Before a quit each listed process is looked up again, because
 * applications can end while the alert is open.
 */
#include "workspaces/bulk/BulkClose.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"
#include "platform/WindowServer.h"
#include "shell/Alerts.h"
#include "tracking/Tracking.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/bulk/FinderRestart.h"
#include "workspaces/closing/CloseGuard.h"
#include "workspaces/list/WorkspaceTaskList.h"
#include "workspaces/spaces/SpaceWindows.h"

#include <QCollator>

#include <algorithm>

namespace deze::workspaces {

namespace {
const QString finderID = QStringLiteral("com.apple.finder");

QString titleOf(BulkCloseScope scope)
{
    switch (scope) {
    case BulkCloseScope::TabsOnly:
        return QStringLiteral("Close Tabs Only");
    case BulkCloseScope::Workspaces:
        return QStringLiteral("Close Workspaces");
    case BulkCloseScope::Everything:
        return QStringLiteral("Close Everything");
    case BulkCloseScope::QuitEverything:
        // Breaking out lets the final return serve this case and any value outside the enum, so no
        // path ends without a string.
        break;
    }
    return QStringLiteral("Quit Everything");
}
} // namespace

// True means that a popup close session is running and the user has already been told, so the
// caller just returns.
bool BulkClose::busyForSelected()
{
    if (!ops_.popupCloseSessionRunning())
        return false;
    ops_.presentCloseResults(CloseGuard::busySelectedOperation);
    return true;
}

PidSet BulkClose::finderPIDs()
{
    PidSet pids;
    for (const auto& app : platform_.workspace.runningApplications())
        if (app.bundleIdentifier == finderID && !app.isTerminated)
            pids.insert(app.pid);
    return pids;
}

void BulkClose::confirmBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter)
{
    // Checked before the alert, so the user is not asked to agree to something that cannot start
    // now.
    if (ops_.isCloseOperationRunning()) {
        ops_.presentCloseResults(CloseGuard::busyBulkConfirmation);
        return;
    }
    if (scope == BulkCloseScope::TabsOnly || scope == BulkCloseScope::Workspaces
        || scope == BulkCloseScope::Everything) {
        shell::Alert alert;
        alert.messageText = titleOf(scope) + u'?';
        // The Finder wording needs all of Everything, no filter and a running Finder, because
        // performBulkCloseOperation restarts Finder only when no filter is given.
        if (scope == BulkCloseScope::Workspaces)
            alert.informativeText
                = QStringLiteral("Each workspace will attempt to be closed. Parent apps will remain "
                                 "running and normal windows are not affected. Continue?");
        else if (scope == BulkCloseScope::Everything && !filter && !finderPIDs().isEmpty())
            // The restart interrupts what Finder is doing; the user is told before agreeing.
            alert.informativeText = QStringLiteral("All open windows will be closed. Finder will be asked to "
                                                   "quit and then restarted. Continue?");
        else
            alert.informativeText = QStringLiteral("All open windows will be closed. Continue?");
        alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
        if (alerts_.presentTaskbarAlert(alert, 0.5).response == shell::alertFirstButton)
            performBulkCloseOperation(scope, filter);
        return;
    }
    ops_.renewWorkspaceCloseSequenceID();
    // QuitEverything gets its list from the applications running now, cut down to the filter. With
    // filter {10, 20} and processes 10 and 30 running, only 10 is listed and the last argument is
    // false, so Finder is not restarted; with no filter both are listed and it is true.
    QList<StartMenuRunningApplication> apps;
    for (const auto& app : startMenuRunningApplications())
        if (!filter || filter->contains(app.processIdentifier))
            apps.append(app);
    quitSelectedRunningApplications(apps, false, !filter);
}

// A null pointer takes each full-screen workspace; otherwise one is taken when at least one of its
// processes is in the set. Desktop spaces are never targets.
QList<CloseVerificationTarget> BulkClose::workspaceTargets(const PidSet* processes)
{
    QList<CloseVerificationTarget> targets;
    for (const auto& entry : model_.managedWorkspaceTasks()) {
        if (entry.isDesktopSpace)
            continue;
        if (processes && !spaceWindows_.processIDsInWorkspace(entry).intersects(*processes))
            continue;
        targets.append({ CloseWorkspaceTarget { entry.id, entry.name } });
    }
    return targets;
}

void BulkClose::performBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter)
{
    // Asked again here although confirmBulkCloseOperation has its own check, since a session may
    // have begun while the alert was open and this method can also be called directly.
    if (busyForSelected())
        return;
    if (scope == BulkCloseScope::TabsOnly) {
        if (filter)
            closeTabsOfProcesses(*filter);
        else
            closeAllTabs();
        return;
    }
    // Only QuitEverything gets this far. The confirm method handles that scope itself and never
    // passes it back, so the two methods cannot call each other in a loop.
    if (scope != BulkCloseScope::Workspaces && scope != BulkCloseScope::Everything) {
        confirmBulkCloseOperation(BulkCloseScope::QuitEverything, filter);
        return;
    }
    if (!ops_.requestAccessibilityForClose())
        return;
    if (scope == BulkCloseScope::Workspaces) {
        // The refresh must come before the targets are built, as they are read from the model's
        // workspace tasks. The callback holds its own copy, so later changes to the model do not
        // alter what is verified.
        list_.refreshManagedWorkspaceTasks();
        const auto targets = workspaceTargets(filter ? &*filter : nullptr);
        ops_.startWorkspaceCloseSequence({}, filter, true, false, std::nullopt,
            [this, targets] { ops_.scheduleCloseVerification(targets, 0); });
        return;
    }
    PidSet processes;
    if (filter) {
        processes = *filter;
    } else {
        // Finder stays out of the set because it is restarted as a whole below; its windows need
        // no separate press. With a filter the set is used as given and no restart happens.
        const auto finder = finderPIDs();
        for (const auto& app : startMenuRunningApplications())
            if (app.bundleIdentifier != finderID && !finder.contains(app.processIdentifier))
                processes.insert(app.processIdentifier);
        ops_.restartFinder();
    }
    list_.refreshManagedWorkspaceTasks();
    const auto targets = workspaceTargets(&processes);
    // The window pass starts from the callback and not straight after this call, so that it
    // follows the workspace sequence. The set is captured by value because the local one is gone
    // by then.
    ops_.startWorkspaceCloseSequence({}, processes, true, false, std::nullopt, [this, targets, processes] {
        ops_.scheduleCloseVerification(targets, 0);
        closeTabsOfProcesses(processes);
    });
}

void BulkClose::pressWindow(const platform::AXElement& window, bool finder)
{
    auto& ax = platform_.accessibility;
    // For Finder and desktop processes a window whose title is unreadable, empty or only spaces is
    // left alone.
    if (finder) {
        const auto title = ax.copyAttributeValue(window, platform::ax::Title);
        const auto* text = platform::axAs<QString>(title);
        if (!text || text->trimmed().isEmpty())
            return;
    }
    // A window that offers no close button is passed over without an error.
    const auto button = ax.copyAttributeValue(window, platform::ax::CloseButton);
    if (const auto* press = platform::axAs<platform::AXElement>(button))
        ax.performAction(*press, platform::ax::PressAction);
}

// No filter means each regular application except this program; a filter narrows that to its
// processes.
void BulkClose::pressWindowsOf(const std::optional<PidSet>& filter)
{
    auto& platform = platform_;
    const auto own = platform.workspace.ownPid();
    for (const auto& app : platform.workspace.runningApplications()) {
        if (app.activationPolicy != platform::ActivationPolicy::Regular || app.pid == own)
            continue;
        if (filter && !filter->contains(app.pid))
            continue;
        const auto value = platform.accessibility.copyAttributeValue(
            platform.accessibility.applicationElement(app.pid), platform::ax::Windows);
        const auto* windows = platform::axAs<platform::AXElementList>(value);
        // An application whose window list cannot be read is skipped, and the rest still get their
        // turn.
        if (!windows)
            continue;
        for (const auto& window : *windows)
            pressWindow(window, app.bundleIdentifier == finderID);
    }
}

void BulkClose::closeTabsOfProcesses(const PidSet& processes)
{
    if (busyForSelected())
        return;
    // An empty set means nothing to close. It must not be confused with a missing filter, which in
    // the helpers below means everything.
    if (processes.isEmpty())
        return;
    if (!ops_.requestAccessibilityForClose())
        return;
    TaskList items;
    for (const auto& item : model_.runningApps())
        if (processes.contains(item.processIdentifier))
            items.append(item);
    // Targets are taken from the tasks before the first press, while the windows to be closed are
    // still there to be recorded.
    const auto targets = ops_.makeCloseVerificationTargets(items);
    pressWindowsOf(processes);
    pressCloseInFullScreenWorkspaces(processes);
    ops_.scheduleCloseVerification(targets, 0);
    tracking_.scheduleActionRefresh();
}

void BulkClose::closeAllTabs()
{
    if (busyForSelected())
        return;
    // A true result ends this call; the callback then starts the method again from the top, with
    // the busy check included. The weak pointer is tested first, so a late callback does not touch
    // a destroyed object.
    if (tracking_.showDesktopWorkspace([this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired())
                closeAllTabs();
        }))
        return;
    if (!ops_.requestAccessibilityForClose())
        return;
    const auto targets = ops_.makeCloseVerificationTargets(model_.runningApps());
    pressWindowsOf(std::nullopt);
    pressCloseInFullScreenWorkspaces(std::nullopt);
    ops_.scheduleCloseVerification(targets, 0);
    tracking_.scheduleActionRefresh();
}

void BulkClose::pressCloseInFullScreenWorkspaces(const std::optional<PidSet>& filter)
{
    auto& platform = platform_;
    const auto own = platform.workspace.ownPid();
    for (const auto& entry : model_.managedWorkspaceTasks()) {
        if (entry.isDesktopSpace)
            continue;
        // Without known window numbers nothing can be matched to this workspace, so it is skipped
        // rather than pressing windows that may belong elsewhere.
        const auto numbers = spaceWindows_.windowNumbersInSpace(entry);
        if (!numbers || numbers->isEmpty())
            continue;
        for (const auto pid : spaceWindows_.processIDsInWorkspace(entry)) {
            if (pid == own || (filter && !filter->contains(pid)))
                continue;
            const auto app = platform.workspace.runningApplication(pid);
            if (!app)
                continue;
            const auto value = platform.accessibility.copyAttributeValue(
                platform.accessibility.applicationElement(pid), platform::ax::Windows);
            const auto* windows = platform::axAs<platform::AXElementList>(value);
            if (!windows)
                continue;
            // An application's list can also hold windows outside this workspace, so each is
            // matched by number. With {41, 42} in the workspace and windows 41 and 50 listed, only
            // 41 is pressed. Zero never counts as a match.
            for (const auto& window : *windows) {
                const auto number = platform.accessibility.windowNumber(window);
                if (number && *number != 0 && numbers->contains(*number))
                    pressWindow(window, app->bundleIdentifier == finderID);
            }
        }
    }
}

QList<StartMenuRunningApplication> BulkClose::startMenuRunningApplications()
{
    auto& workspace = platform_.workspace;
    const auto own = workspace.ownPid();
    QList<StartMenuRunningApplication> list;
    for (const auto& app : workspace.runningApplications()) {
        if (app.activationPolicy != platform::ActivationPolicy::Regular || app.isTerminated || app.pid == own)
            continue;
        // An empty identifier is stored as no value, which is the form liveRunningApplication
        // expects for an application that has none.
        std::optional<QString> bundle;
        if (!app.bundleIdentifier.isEmpty())
            bundle = app.bundleIdentifier;
        QString name = app.localizedName;
        if (name.isEmpty())
            name = bundle.value_or(QStringLiteral("Application"));
        list.append({ app.pid, name, bundle });
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so applications whose names compare equal keep the order in which the
    // workspace reported them.
    std::ranges::stable_sort(
        list, [&](const auto& a, const auto& b) { return collator.compare(a.name, b.name) < 0; });
    return list;
}

PidSet BulkClose::desktopProcesses()
{
    PidSet pids;
    // If the window list cannot be had the set stays empty, and keepsRunning still recognises
    // Finder by its bundle identifier.
    if (const auto windows = platform_.windowServer.copyWindowList(platform::WindowListAll))
        for (const auto& window : *windows)
            if (window.layer == platform::desktopWindowLayer && window.ownerPid)
                pids.insert(*window.ownerPid);
    return pids;
}

bool BulkClose::keepsRunning(const platform::RunningApplication& app, const PidSet& desktop) const
{
    return app.bundleIdentifier == finderID || desktop.contains(app.pid);
}

std::optional<platform::RunningApplication> BulkClose::liveRunningApplication(
    qint32 processIdentifier, const std::optional<QString>& bundleIdentifier)
{
    auto& workspace = platform_.workspace;
    if (processIdentifier == workspace.ownPid())
        return std::nullopt;
    auto app = workspace.runningApplication(processIdentifier);
    if (!app || app->isTerminated || app->activationPolicy != platform::ActivationPolicy::Regular)
        return std::nullopt;
    // Guards against a reused process id. If 812 was listed as "org.a" and now runs "org.b",
    // nothing is returned; if it was listed without an identifier, it must still have none.
    if (bundleIdentifier ? app->bundleIdentifier != *bundleIdentifier : app->bundleIdentifier.isEmpty())
        return std::nullopt;
    return app;
}

bool BulkClose::closeFinderWindows(qint32 processIdentifier, const std::optional<QString>& bundleIdentifier)
{
    const auto app = liveRunningApplication(processIdentifier, bundleIdentifier);
    // The process is checked afresh, so this method refuses an ordinary application even when
    // called directly.
    if (!app || !keepsRunning(*app, desktopProcesses()))
        return false;
    auto& ax = platform_.accessibility;
    const auto value = ax.copyAttributeValue(ax.applicationElement(app->pid), platform::ax::Windows);
    if (const auto* windows = platform::axAs<platform::AXElementList>(value))
        for (const auto& window : *windows)
            // Untitled windows are the desktop's own.
            pressWindow(window, true);
    return true;
}

bool BulkClose::quitSelectedRunningApplications(
    const QList<StartMenuRunningApplication>& apps, bool quit, bool everything)
{
    // An empty selection ends without an alert. With everything set the question is still asked,
    // since the Finder restart remains to be done even when no application is listed.
    if (apps.isEmpty() && !everything)
        return false;
    shell::Alert alert;
    alert.messageText = quit ? QStringLiteral("Quit selected Running Applications?")
                             : QStringLiteral("Close selected Running Applications?");
    // Where there is no Finder nothing of the file manager is restarted or kept.
    const bool finder = platform_.systemInfo.hasFeature(platform::DesktopFeature::Finder);
    if (!finder)
        alert.informativeText = everything
            ? QStringLiteral("All applications will be quit and their windows closed. Continue?")
            : QStringLiteral(
                "Checked applications will be quit and their windows closed. Unchecked applications "
                "will be skipped. Continue?");
    else
        alert.informativeText = everything
            ? QStringLiteral("All applications will be quit and their windows closed. Finder will be "
                             "restarted, including its Desktop process. Continue?")
            : QStringLiteral(
                "Checked applications will be quit and their windows closed. Finder windows will "
                "close while Finder's desktop process remains running. Unchecked applications "
                "will be skipped. Continue?");
    alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
    if (alerts_.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
        return false;
    // Done only after the user agrees, and before the loop, which relies on it to leave Finder's
    // windows alone in this case.
    if (everything)
        ops_.restartFinder();
    // Read once for the whole loop, so that each entry is judged against the same set of desktop
    // processes.
    const auto desktop = desktopProcesses();
    for (const auto& entry : apps) {
        // The alert may have been open for a while; an entry that has ended or whose id now
        // belongs to another application is skipped, and the others go on.
        const auto app = liveRunningApplication(entry.processIdentifier, entry.bundleIdentifier);
        if (!app)
            continue;
        if (keepsRunning(*app, desktop)) {
            // The file manager is being restarted; a desktop's process is not, so its windows close.
            if (!everything || app->bundleIdentifier != finderID)
                closeFinderWindows(app->pid, entry.bundleIdentifier);
            continue;
        }
        // This only asks the application to quit. The method's true result tells that the user
        // confirmed, not that the processes have ended.
        platform_.workspace.terminate(app->pid);
    }
    return true;
}

bool BulkClose::quitStartMenuRunningApplication(const StartMenuRunningApplication& application)
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Quit ") + application.name + u'?';
    alert.informativeText
        = QStringLiteral("This application and all of its windows will be terminated. Continue?");
    alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
    if (alerts_.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
        return false;
    // Looked up after the alert, for the same reason as in the selected quit, but here a vanished
    // application makes the result false.
    const auto app = liveRunningApplication(application.processIdentifier, application.bundleIdentifier);
    if (!app)
        return false;
    if (keepsRunning(*app, desktopProcesses()))
        return closeFinderWindows(app->pid, application.bundleIdentifier);
    platform_.workspace.terminate(app->pid);
    return true;
}

} // namespace deze::workspaces

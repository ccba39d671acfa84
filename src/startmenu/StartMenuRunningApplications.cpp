/*
 * Connects the Start Menu's running and recent lists to the window, tracking and workspace
 * services. Lists and icons are fetched from those services on each call, and actions are handed
 * to them. The ticks belong to the caller: bulk actions first reduce them to the listed
 * applications, and only a quit changes them. Recent entries are resolved from their identifier
 * both when shown and when opened, since what they name may have gone in between.
 */
#include "startmenu/StartMenuRunningApplications.h"

#include "appearance/CustomIcons.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/WorkspaceIcons.h"
#include "tracking/spaces/WorkspaceTitles.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/bulk/BulkClose.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {
const QString finderID = u"com.apple.finder"_s;
}

StartMenuRunningApplications::StartMenuRunningApplications(AppModel& model, platform::Platform& platform,
    tracking::Tracking& tracking, workspaces::Workspaces& workspaces)
    : model_(model), platform_(platform), tracking_(tracking), workspaces_(workspaces)
{ }

QList<StartMenuRunningApplications::Application> StartMenuRunningApplications::runningApplications()
{
    return workspaces_.windowOperations().bulkClose().startMenuRunningApplications();
}

QImage StartMenuRunningApplications::icon(const Application& application)
{
    auto& custom = tracking_.appIcons().customIcons();
    // Icons are tried from the most specific source down: a custom image for this name and
    // identifier, then one from a record sharing the identifier, then the application's own. Both
    // custom results are adapted to the light colour mode.
    if (const auto image = custom.customAppIconImage(application.name, application.bundleIdentifier))
        return custom.tintedForLightColorMode(*image);
    if (application.bundleIdentifier) {
        // Of several records with the identifier, the first key in order wins, at every call.
        const auto& records = custom.customAppIcons();
        for (auto it = records.begin(); it != records.end(); ++it)
            if (it->bundleIdentifier == application.bundleIdentifier) {
                if (const auto image = custom.customAppIconImage(it.key(), std::nullopt))
                    return custom.tintedForLightColorMode(*image);
                // The first matching record settles the search even when it yields no image; later
                // records with the same identifier are not tried, and the application's own icon
                // is used.
                break;
            }
    }
    const auto app = platform_.workspace.runningApplication(application.processIdentifier);
    // Without a running application for the identifier there is no icon source left, so the caller
    // gets a null image.
    if (!app)
        return {};
    if (!app->bundlePath.isEmpty())
        return tracking_.appIcons().applicationIconForURL(
            app->bundlePath, application.bundleIdentifier, app->icon);
    // With no bundle path to look up, the icon the platform reported is drawn at 64.
    return app->icon.pixmap(64).toImage();
}

QList<StartMenuRunningApplications::Application> StartMenuRunningApplications::ticked(
    const RunningApplicationTicks& ticks) const
{
    QList<Application> list;
    // Walking the list rather than the set keeps the list's order and leaves out ticks for
    // processes that are not listed.
    for (const auto& app : ticks.runningApplications())
        if (ticks.runningApplicationTicked(app.processIdentifier))
            list.append(app);
    return list;
}

bool StartMenuRunningApplications::quitTickedApplications(RunningApplicationTicks& ticks)
{
    // A separate list, so removing entries from the ticks later does not disturb the loop over the
    // chosen ones.
    const auto chosen = ticked(ticks);
    if (chosen.isEmpty())
        return false;
    auto& bulk = workspaces_.windowOperations().bulkClose();
    // Read before the quit: what draws the desktop stays listed.
    const auto desktop = bulk.desktopProcesses();
    // A refused quit returns before anything is removed, so the list and its ticks stay as they
    // were.
    if (!bulk.quitSelectedRunningApplications(chosen, true, false))
        return false;
    PidSet gone;
    // Finder and the desktop processes are part of the quit request but keep their place and their
    // tick. With Finder and process 20 chosen, and 20 not a desktop process, only 20 is removed.
    for (const auto& app : chosen)
        if (app.bundleIdentifier != finderID && !desktop.contains(app.processIdentifier))
            gone.insert(app.processIdentifier);
    ticks.remove(gone);
    return true;
}

void StartMenuRunningApplications::minimizeTickedApplications(const RunningApplicationTicks& ticks)
{
    // Ticks outside the list are filtered out here too. The ticks are left alone, so the same
    // selection can be used for a further action.
    PidSet pids;
    for (const auto& app : ticked(ticks))
        pids.insert(app.processIdentifier);
    workspaces_.windowOperations().hideApplications(pids);
}

void StartMenuRunningApplications::hideAllRunningApplications()
{
    workspaces_.windowOperations().hideAllApplications();
}

void StartMenuRunningApplications::showDesktop()
{
    workspaces_.windowOperations().performOnDesktopSpace();
}

bool StartMenuRunningApplications::quitRunningApplication(const Application& application)
{
    return workspaces_.windowOperations().bulkClose().quitStartMenuRunningApplication(application);
}

void StartMenuRunningApplications::activate(const Application& application)
{
    // The refresh is scheduled only when the activation reports success.
    if (tracking_.taskActivation().openApplication(application.processIdentifier))
        tracking_.scheduleActionRefresh();
}

QList<RunningAppItem> StartMenuRunningApplications::windows(const Application& application) const
{
    QList<RunningAppItem> items;
    // One process can own several entries, which are returned in the model's order. Workspace
    // entries are skipped even when their process matches.
    for (const auto& item : model_.runningApps())
        if (item.processIdentifier == application.processIdentifier
            && EntryId::kindOf(item.id) != EntryId::Kind::Workspace)
            items.append(item);
    return items;
}

QString StartMenuRunningApplications::windowTitle(const RunningAppItem& item)
{
    // An unnamed window shows its application's name.
    return item.name.isEmpty() ? item.appName : item.name;
}

void StartMenuRunningApplications::activateWindow(const RunningAppItem& item)
{
    workspaces_.windowOperations().activateRunningAppItem(item, workspaces_.isCurrentWorkspaceNonDesktop());
}

StartMenuRunningApplications::RecentRow StartMenuRunningApplications::recentRow(const QString& id) const
{
    const auto& recents = tracking_.recentWindows();
    // The workspace lookup comes first, so an identifier known to both lookups becomes a workspace
    // row. One known to neither gives the empty alternative, which callers must handle.
    if (const auto workspace = recents.workspaceTaskForEntry(id))
        return RecentWorkspace { tracking::workspaceDisplayTitle(model_, *workspace),
            tracking_.workspaceIcons().workspaceIcon(), id };
    if (const auto item = recents.runningAppItemForEntry(id))
        return *item;
    return std::monostate {};
}

void StartMenuRunningApplications::openRecentWorkspace(const QString& id)
{
    // Does nothing when the identifier no longer resolves to a workspace, and so also for an
    // ordinary window's identifier that has no workspace.
    if (const auto workspace = tracking_.recentWindows().workspaceTaskForEntry(id))
        workspaces_.switchToManagedWorkspace(*workspace);
}

} // namespace deze::startmenu

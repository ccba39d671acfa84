/*
 * Turns managed workspaces into task row items, works out which workspace entries share the
 * current row, and stamps tabs with the time they appeared or were renamed. An item is built by
 * matching the workspace's name against running applications, then against the model's published
 * tasks, which fill what the application leaves open. Both ways of noting tab times reduce their
 * input to pairs of id and name and meet in noteTabs. The times live in the model and the last
 * names here, and each call prunes both to the tabs it was given.
 */
#include "tracking/order/WorkspaceTaskItems.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Clock.h"
#include "tracking/refresh/NotificationBadges.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/spaces/WorkspaceTitles.h"

namespace deze::tracking {

WorkspaceTaskItems::WorkspaceTaskItems(AppModel& model, platform::Workspace& workspace,
    platform::Clock& clock, const NotificationBadges& badges, Icons icons)
    : model_(model), workspace_(workspace), clock_(clock), badges_(badges), icons_(std::move(icons))
{ }

std::optional<platform::RunningApplication> WorkspaceTaskItems::applicationForWorkspace(
    const ManagedWorkspaceTask& workspace, const QList<platform::RunningApplication>& running)
{
    // A name such as "Mail + Notes" stands for several applications, so it yields none before any
    // comparison is made.
    if (workspace.isDesktopSpace || workspace.name.contains(QStringLiteral(" + ")))
        return std::nullopt;
    for (const auto& app : running) {
        // An application without a name would equal a workspace without one and claim it.
        if (app.localizedName.isEmpty())
            continue;
        if (app.localizedName.compare(workspace.name, Qt::CaseInsensitive) == 0)
            return app;
    }
    return std::nullopt;
}

std::optional<platform::RunningApplication> WorkspaceTaskItems::runningApplicationForWorkspace(
    const ManagedWorkspaceTask& workspace) const
{
    return applicationForWorkspace(workspace, workspace_.runningApplications());
}

RunningAppItem WorkspaceTaskItems::makeWorkspaceTaskItem(const ManagedWorkspaceTask& workspace) const
{
    return makeWorkspaceTaskItem(workspace, workspace_.runningApplications());
}

RunningAppItem WorkspaceTaskItems::makeWorkspaceTaskItem(
    const ManagedWorkspaceTask& workspace, const QList<platform::RunningApplication>& running) const
{
    const auto app = applicationForWorkspace(workspace, running);
    const RunningAppItem* task = nullptr;
    // The first task that passes any of the three tests wins, so an earlier task matching by name
    // is taken before a later one matching by process.
    for (const auto& candidate : model_.runningApps()) {
        if ((app && candidate.processIdentifier == app->pid)
            || candidate.appName.compare(workspace.name, Qt::CaseInsensitive) == 0
            || candidate.name.compare(workspace.name, Qt::CaseInsensitive) == 0) {
            task = &candidate;
            break;
        }
    }

    RunningAppItem item;
    item.id = EntryId::workspace(workspace.id).text();
    item.windowIndex = 0;
    item.name = workspaceDisplayTitle(model_, workspace);
    item.isActive = workspace.isCurrent;
    // The application outranks the task: the task then gives only a missing bundle identifier.
    // With neither, the item's title doubles as its application name.
    if (app) {
        item.processIdentifier = app->pid;
        item.appName = app->localizedName;
        if (!app->bundleIdentifier.isEmpty())
            item.bundleIdentifier = app->bundleIdentifier;
        else if (task)
            item.bundleIdentifier = task->bundleIdentifier;
        if (icons_.applicationIcon)
            item.icon = icons_.applicationIcon(*app);
        // The workspace stands for its application as a whole.
        item.notificationBadgeLabel = badges_.applicationBadgeLabel(*app);
        item.hasNotificationBadge = !item.notificationBadgeLabel.isEmpty();
    } else if (task) {
        item.processIdentifier = task->processIdentifier;
        item.appName = task->appName;
        item.bundleIdentifier = task->bundleIdentifier;
    } else {
        item.appName = item.name;
    }
    // Reached without an application, and also when the application's icon came back null.
    if (item.icon.isNull() && icons_.workspaceIcon)
        item.icon = icons_.workspaceIcon();
    return item;
}

StringSet WorkspaceTaskItems::currentWorkspaceScopeIDs() const
{
    return currentWorkspaceScopeIDs(model_);
}

StringSet WorkspaceTaskItems::currentWorkspaceScopeIDs(const AppModel& model)
{
    const auto& workspaces = model.managedWorkspaceTasks();
    if (workspaces.isEmpty())
        return {};
    const auto current = currentManagedWorkspace(model);
    if (!current)
        return {};
    const auto& behaviour = model.workspaceTaskbarBehavior();
    // In "separate" mode a desktop has no workspace entries on its row; a full-screen workspace
    // still goes on to the branch below.
    if (behaviour == QLatin1String("separate") && current->isDesktopSpace)
        return {};
    StringSet scope;
    // A desktop row takes the workspaces forced onto desktops. A full-screen workspace's row takes
    // the first desktop and the workspaces placed with it.
    if (behaviour == QLatin1String("desktop") || current->isDesktopSpace) {
        for (const auto& id : model.forcedDesktopWorkspaceIDs())
            scope.insert(EntryId::workspace(id).text());
    } else {
        QString firstDesktop;
        for (const auto& workspace : workspaces)
            if (workspace.isDesktopSpace) {
                firstDesktop = workspace.id;
                break;
            }
        scope.insert(EntryId::workspace(firstDesktop).text());
        const auto& hosts = model.forcedWorkspacePlacementHosts();
        // Keys are the placed workspaces, values their hosts: with A hosted by X and B by Y, the
        // row of X gains A only.
        for (auto it = hosts.constBegin(); it != hosts.constEnd(); ++it)
            if (it.value() == current->id)
                scope.insert(EntryId::workspace(it.key()).text());
    }
    scope.remove(EntryId::workspace(QString()).text()); // no desktop workspace was found
    return scope;
}

void WorkspaceTaskItems::refreshTabTimestamps()
{
    // Only ids and names count here: a workspace's full item (its icon above all) is not made.
    const auto& running = model_.runningApps();
    const auto& workspaces = model_.managedWorkspaceTasks();
    QList<TabName> tabs;
    tabs.reserve(running.size() + workspaces.size());
    for (const auto& item : running)
        tabs.append({ item.id, item.name });
    for (const auto& workspace : workspaces)
        tabs.append({ EntryId::workspace(workspace.id).text(), workspaceDisplayTitle(model_, workspace) });
    noteTabs(tabs);
}

void WorkspaceTaskItems::updateTabTimestamps(const TaskList& items)
{
    QList<TabName> tabs;
    tabs.reserve(items.size());
    for (const auto& item : items)
        tabs.append({ item.id, item.name });
    noteTabs(tabs);
}

// Each call is taken as the complete set of tabs: one left out loses its time and its name, and
// counts as new when it returns.
void WorkspaceTaskItems::noteTabs(const QList<TabName>& tabs)
{
    const auto now = clock_.wallNow();
    StringSet present;
    present.reserve(tabs.size());
    for (const auto& tab : tabs)
        present.insert(tab.id);

    auto times = model_.tabCreationOrModificationTimes();
    auto& names = lastKnownNames_;
    times.removeIf([&present](const auto& entry) { return !present.contains(entry.key()); });
    names.removeIf([&present](const auto& entry) { return !present.contains(entry.key()); });
    for (const auto& tab : tabs) {
        const auto known = names.constFind(tab.id);
        // A tab noted as "Inbox" at 10 keeps 10 while its name stays; called "Drafts" at 20, it
        // gets 20. A time without a remembered name is renewed too, as the names start empty.
        if (!times.contains(tab.id) || known == names.constEnd() || *known != tab.name)
            times.insert(tab.id, now);
        names.insert(tab.id, tab.name);
    }
    model_.set(state::tabCreationOrModificationTimes, std::move(times));
}

} // namespace deze::tracking

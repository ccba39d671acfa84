/*
 * Answers the taskbar's requests for entries and for row actions by passing them on to window
 * tracking or to the workspaces. A call that needs one of these fetches it through the resolver
 * and uses the pointer within that call only, so no pointer to a component is left over once it
 * goes. While the component is missing, a list query gives an empty list, an action does nothing
 * and sorting hands back its input. Titles need the model alone.
 */
#include "app/views/TaskbarAdapters.h"

#include "model/AppModel.h"
#include "tracking/Tracking.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/spaces/WorkspaceTitles.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTaskbarAdapters, "deze.app.taskbar")

namespace deze::app {

namespace {
// Operations that no component offers yet; said once each, not at every redraw.
void notProvidedYet(const char* operation)
{
    // Shared by both classes below and kept until the program ends. The first call with
    // "closeAllWindows" stores the name and logs a line; the second finds it and returns.
    static QSet<QByteArray> said;
    if (said.contains(operation))
        return;
    // The name is stored even when the category's debug output is off, so switching the output on
    // later doesn't bring the line back.
    said.insert(operation);
    qCDebug(lcTaskbarAdapters) << operation << "is not provided yet";
}
} // namespace

// Both functions of the resolver must be set: calling an empty std::function throws before the
// null test on its result is reached.
ComponentTaskbarEntrySource::ComponentTaskbarEntrySource(AppModel& model, ComponentResolver components)
    : model_(model), components_(std::move(components))
{ }

QList<TaskbarEntry> ComponentTaskbarEntrySource::workspaceGroupEntries()
{
    if (auto* workspaces = components_.workspaces())
        return workspaces->workspaceGroupEntries();
    return {};
}

QList<RunningAppItem> ComponentTaskbarEntrySource::allTaskItems()
{
    if (auto* tracking = components_.tracking())
        return tracking->taskGroups().allTaskItems();
    return {};
}

QList<TaskbarEntry> ComponentTaskbarEntrySource::taskbarGroups(bool grouping, bool includeWorkspaceItems)
{
    if (auto* tracking = components_.tracking())
        return tracking->taskGroups().taskbarGroups(grouping, includeWorkspaceItems);
    return {};
}

QList<TaskbarEntry> ComponentTaskbarEntrySource::sortTaskbarEntriesByTaskOrder(
    const QList<TaskbarEntry>& entries)
{
    if (auto* workspaces = components_.workspaces())
        return workspaces->sortTaskbarEntriesByTaskOrder(entries);
    // Without the workspaces the order stays as given. An empty list here would drop the entries
    // the caller already has.
    return entries;
}

QString ComponentTaskbarEntrySource::workspaceDisplayTitle(const ManagedWorkspaceTask& workspace)
{
    // Asks no component, so a title can be had before the workspaces exist and after they go.
    return tracking::workspaceDisplayTitle(model_, workspace);
}

std::optional<RunningAppItem> ComponentTaskbarEntrySource::stylesWindowTaskItem()
{
    notProvidedYet("stylesWindowTaskItem");
    return std::nullopt;
}

std::optional<RunningAppItem> ComponentTaskbarEntrySource::settingsWindowTaskItem()
{
    notProvidedYet("settingsWindowTaskItem");
    return std::nullopt;
}

std::optional<RunningAppItem> ComponentTaskbarEntrySource::allWindowsTaskItem()
{
    notProvidedYet("allWindowsTaskItem");
    return std::nullopt;
}

ComponentTaskbarRowActions::ComponentTaskbarRowActions(ComponentResolver components)
    : components_(std::move(components))
{ }

void ComponentTaskbarRowActions::reapplyTaskbarState()
{
    if (auto* tracking = components_.tracking())
        tracking->reapplyTaskbarState();
}

void ComponentTaskbarRowActions::rebuildTaskbarState()
{
    if (auto* tracking = components_.tracking())
        tracking->rebuildTaskbar();
}

void ComponentTaskbarRowActions::hideAllWindows()
{
    if (auto* workspaces = components_.workspaces())
        workspaces->windowOperations().hideAllWindows();
}

void ComponentTaskbarRowActions::closeAllWindows()
{
    notProvidedYet("closeAllWindows");
}

void ComponentTaskbarRowActions::moveTaskEntry(const QString& dragged, const QString& target, bool after)
{
    if (auto* tracking = components_.tracking())
        tracking->moveTaskEntry(dragged, target, after);
}

void ComponentTaskbarRowActions::dropTaskEntry(const QString& dragged, const QString& target)
{
    if (auto* tracking = components_.tracking())
        tracking->dropTaskEntry(dragged, target);
}

void ComponentTaskbarRowActions::rescheduleRefreshTimers()
{
    if (auto* workspaces = components_.workspaces())
        workspaces->rescheduleRefreshTimers();
}

void ComponentTaskbarRowActions::restartBackgroundTaskbarRefreshTimer()
{
    if (auto* workspaces = components_.workspaces())
        workspaces->restartBackgroundTaskbarRefreshTimer();
}

void ComponentTaskbarRowActions::confirmQuit()
{
    if (auto* tracking = components_.tracking())
        tracking->confirmQuit();
}

} // namespace deze::app

/*
 * Supplies the base behaviour of the refresh stages. The list repairs are handed to free
 * functions, together with callbacks that report issues through record and note tab times; the
 * other stages return empty or neutral answers. The only state carried from one refresh to the
 * next is the set of duplicate window ids already reported.
 */
#include "tracking/refresh/DefaultRefreshStages.h"

#include "model/AppModel.h"
#include "tracking/refresh/TaskListNormalisation.h"

namespace deze::tracking {

DefaultRefreshStages::DefaultRefreshStages(
    AppModel& model, std::function<void(const RuntimeIssue&)> recordIssue)
    : model_(model), recordIssue_(std::move(recordIssue))
{ }

void DefaultRefreshStages::record(
    const QString& title, const QString& message, bool requestsRestart, bool keepForUser)
{
    // The callback may be empty; an issue is then dropped.
    if (recordIssue_)
        recordIssue_({ title, message, requestsRestart, keepForUser });
}

void DefaultRefreshStages::refreshTabTimestamps()
{ }

BadgePhase DefaultRefreshStages::runBadgePhase(bool, const QDateTime&)
{
    return {};
}

bool DefaultRefreshStages::attentionListShown()
{
    return false;
}

void DefaultRefreshStages::addRunningAppAttentionEntry(
    AttentionList&, const platform::RunningApplication&, bool, bool)
{ }

void DefaultRefreshStages::addDockOnlyAttentionEntries(
    AttentionList&, const QList<platform::RunningApplication>&)
{ }

void DefaultRefreshStages::publishAttentionList(const std::optional<AttentionList>&)
{ }

void DefaultRefreshStages::refreshPublishedBadgeFlags(const StringSet&)
{ }

// The tab time callback runs on this object. When a decorator wraps these stages, its own
// refreshTabTimestamps is not reached from here, so the decorator has to note the times itself.
TaskList DefaultRefreshStages::normaliseBaseList(const TaskList& base, bool publish)
{
    return tracking::normaliseBaseList(
        model_, base, publish,
        [this](const QString& title, const QString& message, bool restart, bool keep) {
            record(title, message, restart, keep);
        },
        [this] { refreshTabTimestamps(); });
}

TaskList DefaultRefreshStages::removingBlacklistedTasks(const TaskList& items)
{
    return tracking::removingBlacklistedTasks(model_, items);
}

// The set of reported ids is a member, not a local, so that it outlasts a single scan.
TaskList DefaultRefreshStages::normaliseScannedItems(const TaskList& items)
{
    return tracking::normaliseScannedItems(reportedDuplicateWindowIDs_, items,
        [this](const QString& title, const QString& message, bool restart, bool keep) {
            record(title, message, restart, keep);
        });
}

bool DefaultRefreshStages::isListUnchanged(const TaskList& ordered, const TaskList& base)
{
    return tracking::isListUnchanged(ordered, base);
}

std::optional<QString> DefaultRefreshStages::defaultAppColor(const QString&)
{
    return std::nullopt;
}

// False tells the caller that no scan cycle was started here.
bool DefaultRefreshStages::startDesktopScanCycle(bool)
{
    return false;
}

void DefaultRefreshStages::updateWindowStrips(const TaskList&)
{
}

void DefaultRefreshStages::updateRecentWindowsAndTaskOrder(const RefreshLists&)
{
}

void DefaultRefreshStages::restorePendingWorkspaceTaskbarState(const TaskList&)
{
}

// The list must come back whole even though nothing is sorted: an empty result would lose the
// tasks.
TaskList DefaultRefreshStages::sortedByTaskOrder(const TaskList& ordered)
{
    return ordered;
}

void DefaultRefreshStages::updatePerTaskBookkeeping(const TaskList&)
{
}

void DefaultRefreshStages::finishDesktopScanCycle(bool, bool)
{
}

} // namespace deze::tracking

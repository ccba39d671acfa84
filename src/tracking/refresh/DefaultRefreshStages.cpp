#include "tracking/refresh/DefaultRefreshStages.h"

#include "model/AppModel.h"



namespace deze::tracking {

DefaultRefreshStages::DefaultRefreshStages(
    AppModel& model, std::function<void(const RuntimeIssue&)> recordIssue)
    : model_(model), recordIssue_(std::move(recordIssue))
{ }

std::pair<TaskList, QStringList> DefaultRefreshStages::normalizedTaskList(const TaskList& items)
{
    QSet<QString> seen;
    seen.reserve(items.size());
    TaskList kept;
    QStringList duplicates;
    kept.reserve(items.size());
    for (const auto& item : items) {
        if (!seen.contains(item.id)) {
            seen.insert(item.id);
            kept.append(item);
        } else if (!duplicates.contains(item.id)) {
            duplicates.append(item.id);
        }
    }
    return { kept, duplicates };
}

QStringList DefaultRefreshStages::unreportedDuplicateWindowIDs(const QStringList& ids)
{
    QStringList fresh;
    for (const auto& id : ids) {
        if (reportedDuplicateWindowIDs_.contains(id))
            continue;
        reportedDuplicateWindowIDs_.insert(id);
        fresh.append(id);
    }
    return fresh;
}

bool DefaultRefreshStages::isBlacklisted(const QString& title) const
{
    for (const auto& entry : model_.blacklist())
        if (entry.compare(title, Qt::CaseInsensitive) == 0)
            return true;
    return false;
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

TaskList DefaultRefreshStages::normaliseBaseList(const TaskList& base, bool publish)
{
    auto [kept, duplicates] = normalizedTaskList(base);
    if (duplicates.isEmpty())
        return kept;
    if (publish) {
        model_.set(state::runningApps, kept);
        refreshTabTimestamps();
    } else {
        model_.set(state::scannedRunningApps, kept);
    }
    if (recordIssue_)
        recordIssue_({ QStringLiteral("Duplicate task state was detected before refresh."),
            QStringLiteral("Duplicate window IDs: ") + duplicates.join(QStringLiteral(", "))
                + QStringLiteral(
                    ". The task list was normalized before Deze requested a controlled restart."),
            true, true });
    return kept;
}

TaskList DefaultRefreshStages::removingBlacklistedTasks(const TaskList& items)
{
    if (model_.blacklist().isEmpty())
        return items;
    TaskList kept;
    kept.reserve(items.size());
    for (const auto& item : items)
        if (!isBlacklisted(item.name))
            kept.append(item);
    return kept;
}

TaskList DefaultRefreshStages::normaliseScannedItems(const TaskList& items)
{
    auto [kept, duplicates] = normalizedTaskList(items);
    const QStringList fresh = unreportedDuplicateWindowIDs(duplicates);
    if (!fresh.isEmpty() && recordIssue_)
        recordIssue_({ QStringLiteral("A duplicate window was returned by the macOS window list."),
            QStringLiteral("Duplicate window IDs: ") + fresh.join(QStringLiteral(", "))
                + QStringLiteral(". The duplicate was removed before it could become a second tab."),
            false, false });
    return kept;
}

bool DefaultRefreshStages::isListUnchanged(const TaskList& ordered, const TaskList& base)
{
    QHash<QString, const RunningAppItem*> previous;
    previous.reserve(base.size());
    for (const auto& item : base)
        if (!previous.contains(item.id))
            previous.insert(item.id, &item);
    if (previous.size() != ordered.size())
        return false;
    for (const auto& item : ordered) {
        const auto it = previous.constFind(item.id);
        if (it == previous.cend() || !(**it == item))
            return false;
    }
    return true;
}

std::optional<QString> DefaultRefreshStages::defaultAppColor(const QString&)
{
    return std::nullopt;
}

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

#include "tracking/order/OrderRefreshStages.h"

#include "model/AppModel.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/order/TaskOrder.h"

namespace deze::tracking {

bool OrderRefreshStages::startDesktopScanCycle(bool publish)
{
    // The first stage of every refresh that gets as far as a list, run just before the refresh
    // takes its base list from the same state: the previous positions that the sort falls back to.
    const auto& scanned = model_.scannedRunningApps();
    const TaskList& base = publish || !scanned ? model_.runningApps() : *scanned;
    if (!indexedBase_.isSharedWith(base) || indexedBase_.size() != base.size()) {
        indexedBase_ = base;
        previousIndex_.clear();
        previousIndex_.reserve(base.size());
        // Backwards, so that each identifier ends with its first position.
        for (qsizetype i = base.size() - 1; i >= 0; --i)
            previousIndex_.insert(base.at(i).id, int(i));
    }
    indexed_ = true;
    return inner().startDesktopScanCycle(publish);
}

void OrderRefreshStages::updateWindowStrips(const TaskList& ordered)
{
    recent_.updateWindowStrips(ordered);
}

void OrderRefreshStages::updateRecentWindowsAndTaskOrder(const RefreshLists& lists)
{
    order_.updateRecentWindowsAndTaskOrder(lists);
}

TaskList OrderRefreshStages::sortedByTaskOrder(const TaskList& ordered)
{
    static const QHash<QString, int> none;
    const auto sorted = order_.sortedByTaskOrder(ordered, indexed_ ? previousIndex_ : none);
    indexed_ = false;
    return sorted;
}

void OrderRefreshStages::updatePerTaskBookkeeping(const TaskList& sorted)
{
    order_.updatePerTaskBookkeeping(sorted);
    inner().updatePerTaskBookkeeping(sorted);
}

} // namespace deze::tracking

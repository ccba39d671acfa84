#pragma once

#include "tracking/refresh/ForwardingRefreshStages.h"

namespace deze {
class AppModel;
}

namespace deze::tracking {

class TaskOrder;
class RecentWindows;

// The stages of the central refresh that belong to the task order and the recent windows (window
// strips, new windows, the sort, the per-task tables); every other stage goes to the stages it wraps.
class OrderRefreshStages final : public ForwardingRefreshStages {
public:
    OrderRefreshStages(AppModel& model, RefreshStages& inner, TaskOrder& order, RecentWindows& recent)
        : ForwardingRefreshStages(inner), model_(model), order_(order), recent_(recent)
    { }

    // Ours.
    bool startDesktopScanCycle(bool publish) override;
    void updateWindowStrips(const TaskList& ordered) override;
    void updateRecentWindowsAndTaskOrder(const RefreshLists& lists) override;
    TaskList sortedByTaskOrder(const TaskList& ordered) override;
    void updatePerTaskBookkeeping(const TaskList& sorted) override;

private:
    AppModel& model_;
    TaskOrder& order_;
    RecentWindows& recent_;
    // The previous positions (the sort's second key), with the list they were taken from: a
    // refresh that starts from the same list as the last one finds them made.
    QHash<QString, int> previousIndex_;
    TaskList indexedBase_;
    // Whether a refresh is under way: a sort outside one knows no previous positions.
    bool indexed_ = false;
};

} // namespace deze::tracking

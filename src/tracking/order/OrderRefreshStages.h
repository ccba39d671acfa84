#pragma once

#include "tracking/refresh/RefreshStages.h"

namespace deze {
class AppModel;
}

namespace deze::tracking {

class TaskOrder;
class RecentWindows;

// The stages of the central refresh that belong to the task order and the recent windows (window
// strips, new windows, the sort, the per-task tables); every other stage goes to the stages it wraps.
class OrderRefreshStages final : public RefreshStages {
public:
    OrderRefreshStages(AppModel& model, RefreshStages& inner, TaskOrder& order, RecentWindows& recent)
        : model_(model), inner_(inner), order_(order), recent_(recent)
    { }

    void refreshTabTimestamps() override { inner_.refreshTabTimestamps(); }
    bool runBadgePhase(bool forceBadgeScan, const QDateTime& now) override
    {
        return inner_.runBadgePhase(forceBadgeScan, now);
    }
    bool attentionListShown() override { return inner_.attentionListShown(); }
    void addRunningAppAttentionEntry(AttentionList& attention, const platform::RunningApplication& app,
        bool hasBadge, bool hasNoTasks) override
    {
        inner_.addRunningAppAttentionEntry(attention, app, hasBadge, hasNoTasks);
    }
    void addDockOnlyAttentionEntries(
        AttentionList& attention, const QList<platform::RunningApplication>& candidates) override
    {
        inner_.addDockOnlyAttentionEntries(attention, candidates);
    }
    void publishAttentionList(const std::optional<AttentionList>& attention) override
    {
        inner_.publishAttentionList(attention);
    }
    void refreshPublishedBadgeFlags(const StringSet& badgedNames) override
    {
        inner_.refreshPublishedBadgeFlags(badgedNames);
    }
    TaskList normaliseBaseList(const TaskList& base, bool publish) override
    {
        return inner_.normaliseBaseList(base, publish);
    }
    TaskList removingBlacklistedTasks(const TaskList& items) override
    {
        return inner_.removingBlacklistedTasks(items);
    }
    TaskList normaliseScannedItems(const TaskList& items) override
    {
        return inner_.normaliseScannedItems(items);
    }
    bool isListUnchanged(const TaskList& ordered, const TaskList& base) override
    {
        return inner_.isListUnchanged(ordered, base);
    }
    std::optional<QString> defaultAppColor(const QString& bundleIdentifier) override
    {
        return inner_.defaultAppColor(bundleIdentifier);
    }
    void restorePendingWorkspaceTaskbarState(const TaskList& ordered) override
    {
        inner_.restorePendingWorkspaceTaskbarState(ordered);
    }
    void finishDesktopScanCycle(bool cycleStarted, bool publish) override
    {
        inner_.finishDesktopScanCycle(cycleStarted, publish);
    }

    // Ours.
    bool startDesktopScanCycle(bool publish) override;
    void updateWindowStrips(const TaskList& ordered) override;
    void updateRecentWindowsAndTaskOrder(const RefreshLists& lists) override;
    TaskList sortedByTaskOrder(const TaskList& ordered) override;
    void updatePerTaskBookkeeping(const TaskList& sorted) override;

private:
    AppModel& model_;
    RefreshStages& inner_;
    TaskOrder& order_;
    RecentWindows& recent_;
    // The previous positions of the refresh under way (the sort's second key).
    QHash<QString, int> previousIndex_;
};

} // namespace deze::tracking

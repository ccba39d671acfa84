#pragma once

#include "tracking/refresh/RefreshStages.h"

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

// A runtime issue with the flags of the issue record.
struct RuntimeIssue {
    QString title;
    QString message;
    bool requestsRestart = false;
    bool keepForUser = false;
};

// The stages the central refresh runs when no other area has plugged its own in: the task-list
// repairs (duplicates, blacklist, the list-level skip) are complete here; the badge, colour and
// tab-time stages answer "nothing to do"; the stages of task order, workspace state and window
// strips do nothing here: the order and workspace stages that wrap these carry them out.
class DefaultRefreshStages : public RefreshStages {
public:
    DefaultRefreshStages(AppModel& model, std::function<void(const RuntimeIssue&)> recordIssue);

    void refreshTabTimestamps() override;
    BadgePhase runBadgePhase(bool forceBadgeScan, const QDateTime& now) override;
    bool attentionListShown() override;
    void addRunningAppAttentionEntry(AttentionList& attention, const platform::RunningApplication& app,
        bool hasBadge, bool hasNoTasks) override;
    void addDockOnlyAttentionEntries(
        AttentionList& attention, const QList<platform::RunningApplication>& candidates) override;
    void publishAttentionList(const std::optional<AttentionList>& attention) override;
    void refreshPublishedBadgeFlags(const StringSet& badgedNames) override;
    TaskList normaliseBaseList(const TaskList& base, bool publish) override;
    TaskList removingBlacklistedTasks(const TaskList& items) override;
    TaskList normaliseScannedItems(const TaskList& items) override;
    bool isListUnchanged(const TaskList& ordered, const TaskList& base) override;
    std::optional<QString> defaultAppColor(const QString& bundleIdentifier) override;
    bool startDesktopScanCycle(bool publish) override;
    void updateWindowStrips(const TaskList& ordered) override;
    void updateRecentWindowsAndTaskOrder(const RefreshLists& lists) override;
    void restorePendingWorkspaceTaskbarState(const TaskList& ordered) override;
    TaskList sortedByTaskOrder(const TaskList& ordered) override;
    void updatePerTaskBookkeeping(const TaskList& sorted) override;
    void finishDesktopScanCycle(bool cycleStarted, bool publish) override;

private:
    void record(const QString& title, const QString& message, bool requestsRestart, bool keepForUser);

    AppModel& model_;
    std::function<void(const RuntimeIssue&)> recordIssue_;
    StringSet reportedDuplicateWindowIDs_;
};

} // namespace deze::tracking

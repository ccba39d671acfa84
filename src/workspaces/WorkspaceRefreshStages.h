#pragma once

#include "tracking/refresh/RefreshStages.h"

namespace deze::workspaces {

class Workspaces;

// The stages of the central refresh that belong to the workspaces (the desktop scan cycle and the
// restore of a workspace's saved arrangement); every other stage goes to the stages it wraps.
class WorkspaceRefreshStages final : public tracking::RefreshStages {
public:
    WorkspaceRefreshStages(Workspaces& workspaces, tracking::RefreshStages& inner)
        : ws_(workspaces), inner_(inner)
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
    void updateWindowStrips(const TaskList& ordered) override { inner_.updateWindowStrips(ordered); }
    void updateRecentWindowsAndTaskOrder(const tracking::RefreshLists& lists) override
    {
        inner_.updateRecentWindowsAndTaskOrder(lists);
    }
    TaskList sortedByTaskOrder(const TaskList& ordered) override { return inner_.sortedByTaskOrder(ordered); }

    // Ours.
    bool startDesktopScanCycle(bool publish) override;
    void restorePendingWorkspaceTaskbarState(const TaskList& ordered) override;
    void updatePerTaskBookkeeping(const TaskList& sorted) override;
    void finishDesktopScanCycle(bool cycleStarted, bool publish) override;

private:
    Workspaces& ws_;
    tracking::RefreshStages& inner_;
};

} // namespace deze::workspaces

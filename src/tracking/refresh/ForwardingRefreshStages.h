/*
 * Passes each refresh stage on to another RefreshStages object, with arguments and results
 * unchanged. Decorators derived from it can be stacked: a call enters at the outermost one and
 * travels inwards until an override answers it without calling inner(). The class keeps no state
 * but the reference to the wrapped stages.
 */
#pragma once

#include "tracking/refresh/RefreshStages.h"

namespace deze::tracking {

// A decorator's base: every stage goes to the stages it wraps; a decorator overrides the stages
// that are its own (and may still call `inner()` from them).
class ForwardingRefreshStages : public RefreshStages {
public:
    // The wrapped stages are not owned and must outlive this object.
    explicit ForwardingRefreshStages(RefreshStages& inner) : inner_(inner) { }

    void refreshTabTimestamps() override { inner_.refreshTabTimestamps(); }
    BadgePhase runBadgePhase(bool forceBadgeScan, const QDateTime& now) override
    {
        return inner_.runBadgePhase(forceBadgeScan, now);
    }
    bool attentionListShown() override { return inner_.attentionListShown(); }
    // The list is handed on by reference, so entries the wrapped stages append land in the
    // caller's list, after those already there.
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
    // Calls the wrapped stages make on themselves while doing this stay with them and do not come
    // back through the decorator's overrides.
    TaskList normaliseBaseList(const TaskList& base, bool publish) override
    {
        return inner_.normaliseBaseList(base, publish);
    }
    TaskList removingBlacklistedTasks(const TaskList& items) override
    {
        return inner_.removingBlacklistedTasks(items);
    }
    TaskList normaliseScannedItems(const TaskList& items) override { return inner_.normaliseScannedItems(items); }
    bool isListUnchanged(const TaskList& ordered, const TaskList& base) override
    {
        return inner_.isListUnchanged(ordered, base);
    }
    std::optional<QString> defaultAppColor(const QString& bundleIdentifier) override
    {
        return inner_.defaultAppColor(bundleIdentifier);
    }
    // Start and finish are forwarded separately: a decorator that overrides one still sends the
    // other inwards, and has to keep the two in step itself.
    bool startDesktopScanCycle(bool publish) override { return inner_.startDesktopScanCycle(publish); }
    void updateWindowStrips(const TaskList& ordered) override { inner_.updateWindowStrips(ordered); }
    void updateRecentWindowsAndTaskOrder(const RefreshLists& lists) override
    {
        inner_.updateRecentWindowsAndTaskOrder(lists);
    }
    void restorePendingWorkspaceTaskbarState(const TaskList& ordered) override
    {
        inner_.restorePendingWorkspaceTaskbarState(ordered);
    }
    TaskList sortedByTaskOrder(const TaskList& ordered) override { return inner_.sortedByTaskOrder(ordered); }
    void updatePerTaskBookkeeping(const TaskList& sorted) override { inner_.updatePerTaskBookkeeping(sorted); }
    void finishDesktopScanCycle(bool cycleStarted, bool publish) override
    {
        inner_.finishDesktopScanCycle(cycleStarted, publish);
    }

protected:
    // An override that wants to add to a stage calls the same stage on this; calling it on itself
    // would recurse.
    RefreshStages& inner() { return inner_; }

private:
    RefreshStages& inner_;
};

} // namespace deze::tracking

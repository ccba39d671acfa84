#pragma once

#include "model/StateTypes.h"
#include "platform/Workspace.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace deze::tracking {

// The lists one central refresh works with, handed to the stages that need them.
struct RefreshLists {
    TaskList base; // the normalised list the refresh started from
    QHash<QString, qsizetype> basePositions; // base's identifiers, each with its place in base
    TaskList ordered; // the merged new list, base order first, then new windows in scan order
};

// What the badge phase of a refresh did: whether it scanned the badges now, and whether that scan
// found anything the refresh shows differently from the scan before (the first scan always does).
struct BadgePhase {
    bool scanned = false;
    bool changed = false;
};

// The stages of the central refresh that other areas own (task-list normalisation, badges and the
// attention list, default colours, tab times, task order and recent windows, workspace state, the
// window strips). RefreshRunner calls one method per stage, at the step it belongs to; Tracking
// takes an implementation through Tracking::setRefreshStages and falls back to DefaultRefreshStages.
class RefreshStages {
public:
    virtual ~RefreshStages() = default;

    // After every assignment of runningApps: keeps the tab creation and rename times in step.
    virtual void refreshTabTimestamps() = 0;

    // Badge phase: refreshes the badge caches.
    virtual BadgePhase runBadgePhase(bool forceBadgeScan, const QDateTime& now) = 0;
    // True when a refresh that scanned the badges rebuilds the attention list.
    virtual bool attentionListShown() = 0;
    // Adds the attention entry of a badged running application (its tasks may be empty).
    virtual void addRunningAppAttentionEntry(
        AttentionList& attention, const platform::RunningApplication& app, bool hasBadge, bool hasNoTasks)
        = 0;
    // Adds the entries of badged Dock items that belong to no running candidate.
    virtual void addDockOnlyAttentionEntries(
        AttentionList& attention, const QList<platform::RunningApplication>& candidates)
        = 0;
    // Publishes the rebuilt attention list when there is one.
    virtual void publishAttentionList(const std::optional<AttentionList>& attention) = 0;
    // Copies the badge flags of the badged names onto the published tasks (non-desktop workspace).
    virtual void refreshPublishedBadgeFlags(const StringSet& badgedNames) = 0;

    // Drops duplicate identifiers of the base list, writes the repair back and reports it.
    virtual TaskList normaliseBaseList(const TaskList& base, bool publish) = 0;
    // Drops the tasks whose window title is blacklisted.
    virtual TaskList removingBlacklistedTasks(const TaskList& items) = 0;
    // Drops duplicate identifiers of the scanned items and reports those never reported before.
    virtual TaskList normaliseScannedItems(const TaskList& items) = 0;
    // True when ordered holds exactly the tasks of base, each unchanged (the list-level skip).
    virtual bool isListUnchanged(const TaskList& ordered, const TaskList& base) = 0;

    // The colour new tasks of an application get, by bundle identifier.
    virtual std::optional<QString> defaultAppColor(const QString& bundleIdentifier) = 0;

    // Starts the desktop scan cycle; true when one started.
    virtual bool startDesktopScanCycle(bool publish) = 0;
    // Updates the current and previous window strips from the list about to be kept.
    virtual void updateWindowStrips(const TaskList& ordered) = 0;
    // Puts new windows into the recent windows and, by newWindowsGo, into the task order.
    virtual void updateRecentWindowsAndTaskOrder(const RefreshLists& lists) = 0;
    // Restores the taskbar state saved for the workspace that became current (publishing only).
    virtual void restorePendingWorkspaceTaskbarState(const TaskList& ordered) = 0;
    // The list sorted by the task order.
    virtual TaskList sortedByTaskOrder(const TaskList& ordered) = 0;
    // Trims the per-task tables to the tasks that exist and restores a pending workspace colour table.
    virtual void updatePerTaskBookkeeping(const TaskList& sorted) = 0;
    // Closes the desktop scan cycle when it started and the refresh published.
    virtual void finishDesktopScanCycle(bool cycleStarted, bool publish) = 0;
};

} // namespace deze::tracking

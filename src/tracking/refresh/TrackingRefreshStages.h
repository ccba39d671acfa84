#pragma once

#include "tracking/grouping/TaskGroups.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/refresh/DefaultRefreshStages.h"
#include "tracking/refresh/NotificationBadges.h"

#include <QMetaObject>

namespace deze::tracking {

class Tracking;

// The refresh stages of window tracking's own areas: the badge phase and the attention list, the
// task-list repairs and their reports, default colours and tab times. The stages of areas not
// built here (task order, workspace state, window strips) stay the defaults. Also owns the
// workspace task items and the task groups that the views read.
class TrackingRefreshStages final : public DefaultRefreshStages {
public:
    explicit TrackingRefreshStages(Tracking& tracking);
    ~TrackingRefreshStages() override;

    NotificationBadges& notificationBadges() { return badges_; }
    WorkspaceTaskItems& workspaceTaskItems() { return workspaceItems_; }
    TaskGroups& taskGroups() { return groups_; }

    void refreshTabTimestamps() override;
    BadgePhase runBadgePhase(bool forceBadgeScan, const QDateTime& now) override;
    bool attentionListShown() override;
    void addRunningAppAttentionEntry(AttentionList& attention, const platform::RunningApplication& app,
        bool hasBadge, bool hasNoTasks) override;
    void addDockOnlyAttentionEntries(
        AttentionList& attention, const QList<platform::RunningApplication>& candidates) override;
    void publishAttentionList(const std::optional<AttentionList>& attention) override;
    void refreshPublishedBadgeFlags(const StringSet& badgedNames) override;
    std::optional<QString> defaultAppColor(const QString& bundleIdentifier) override;

private:
    AppModel& model_;
    NotificationBadges badges_;
    WorkspaceTaskItems workspaceItems_;
    TaskGroups groups_;
    QMetaObject::Connection tabTimesFollower_;
};

} // namespace deze::tracking

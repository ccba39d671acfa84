#pragma once

#include "model/StateTypes.h"
#include "platform/Workspace.h"
#include "tracking/icons/AppMetadata.h"

#include <QImage>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Clock;
class DockBadges;
} // namespace deze::platform

namespace deze::tracking {

// What the badge phase of a refresh did: whether it scanned the badges now, and whether that scan
// found anything the refresh shows differently from the scan before (the first scan always does).
struct BadgePhase {
    bool scanned = false;
    bool changed = false;
};

// The notification badges in the central refresh: the Dock is scanned at most once per badge
// interval, every task of a badged application carries the badge flag, and the attention list
// gathers the badged applications, running or only in the Dock.
class NotificationBadges {
public:
    // Where names and icons come from (application icons are resolved elsewhere).
    struct Sources {
        std::function<AppMetadata(const platform::RunningApplication&)> metadata;
        // The icon of an application bundle, without a fallback.
        std::function<QImage(const QString& bundlePath, const std::optional<QString>& bundleIdentifier)>
            bundleIcon;
        // The icon of a badged Dock item without a bundle; a null image when there is none.
        std::function<QImage(const QString& name)> badgedItemIcon;
    };

    NotificationBadges(AppModel& model, platform::DockBadges& dock, platform::Clock& clock, Sources sources);

    // The badge phase at the start of a refresh: whether the Dock was scanned now, and whether it
    // was forced or showed other badges (or the attention list is shown otherwise) than the scan
    // before.
    BadgePhase runBadgePhase(bool forceBadgeScan);
    // The effective attention list switch (after the machine-speed override).
    bool attentionListShown() const;

    // The entry of a running application that shows a badge, when the list mode wants one.
    void addRunningAppAttentionEntry(
        AttentionList& attention, const platform::RunningApplication& app, bool hasBadge, bool hasNoTasks);
    // The badged Dock items that belong to none of the candidate applications.
    void addDockOnlyAttentionEntries(
        AttentionList& attention, const QList<platform::RunningApplication>& candidates);
    // Publishes a rebuilt list when its identifiers changed; without one, empties the published
    // list once the attention list is switched off.
    void publishAttentionList(const std::optional<AttentionList>& attention);
    // The badge flags of the published tasks from the badged names (artificial desktop mode only);
    // true when runningApps was replaced.
    bool refreshPublishedBadgeFlags(const StringSet& badgedNames);

    // "name", or "Application" for one without a name: how applications meet the badges.
    static QString badgeName(const platform::RunningApplication& app);

    // The names of the badged applications found by the last scan.
    const StringSet& badgedNames() const { return badgedNames_; }
    // The badged Dock items found by the last scan.
    const DockBadgeList& badgedDockItems() const { return badgedDockItems_; }
    // What the badge of a badged name says; empty for a name without a badge.
    QString badgeLabel(const QString& name) const;
    // Gives every badged task the text of its application's badge, found by the task's process
    // among `apps`, and takes it from the others.
    void labelBadgedTasks(TaskList& tasks, const QList<platform::RunningApplication>& apps) const;

private:
    AppModel& model_;
    platform::DockBadges& dock_;
    platform::Clock& clock_;
    Sources sources_;
    StringSet badgedNames_;
    DockBadgeList badgedDockItems_;
    std::optional<platform::MonotonicTime> lastScan_;
    // What the attention list of the last scan followed.
    std::optional<std::pair<bool, QString>> lastAttention_;
};

} // namespace deze::tracking

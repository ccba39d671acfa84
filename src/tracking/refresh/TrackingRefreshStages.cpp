/*
 * Connects the refresh stages to the objects that hold badges, workspace items and task groups.
 * The constructor supplies those objects with icon lookups and subscribes to the running task
 * list, so that tab times follow changes made outside a refresh too. The stage methods then
 * forward to the owned objects or to the default colour lookup. The Tracking object is held by
 * reference in the lookups and must outlive them.
 */
#include "tracking/refresh/TrackingRefreshStages.h"

#include "appearance/DefaultAppColors.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "tracking/grouping/PerApplicationLists.h"
#include "tracking/icons/AppIcons.h"

namespace deze::tracking {

namespace {

// The lambdas call appIcons() when a source is used, not while the constructor runs, so the icon
// size is the one in force at that time.
NotificationBadges::Sources badgeSources(Tracking& tracking)
{
    NotificationBadges::Sources sources;
    sources.metadata = [&tracking](const platform::RunningApplication& app) {
        return tracking.appIcons().runningApplicationMetadata(app);
    };
    sources.bundleIcon
        = [&tracking](const QString& bundlePath, const std::optional<QString>& bundleIdentifier) {
              return tracking.appIcons().applicationIconForURL(bundlePath, bundleIdentifier, std::nullopt);
          };
    // The argument is ignored: badged items served by this source share one symbol.
    sources.badgedItemIcon = [&tracking](const QString&) {
        return tracking.appIcons().systemSymbol(
            QStringLiteral("app.badge"), tracking.appIcons().iconPixelSize());
    };
    return sources;
}

WorkspaceTaskItems::Icons workspaceIcons(Tracking& tracking)
{
    WorkspaceTaskItems::Icons icons;
    icons.applicationIcon = [&tracking](const platform::RunningApplication& app) {
        // Without a bundle path there is nothing to look up by location, so the icon comes from
        // the application's metadata.
        if (app.bundlePath.isEmpty())
            return tracking.appIcons().runningApplicationMetadata(app).icon;
        // An empty identifier is passed on as nullopt, so the lookup can tell that there is none.
        const auto bundle
            = app.bundleIdentifier.isEmpty() ? std::nullopt : std::optional<QString>(app.bundleIdentifier);
        return tracking.appIcons().applicationIconForURL(app.bundlePath, bundle, app.icon);
    };
    return icons;
}

} // namespace

// Members are initialised in the order the class declares them: badges_ is passed to
// workspaceItems_, which is passed to groups_. Reordering the fields would hand over an object
// that is not yet constructed.
TrackingRefreshStages::TrackingRefreshStages(Tracking& tracking)
    : DefaultRefreshStages(
        tracking.model(), [&tracking](const RuntimeIssue& issue) { tracking.recordIssue(issue); }),
      model_(tracking.model()),
      badges_(model_, tracking.platform().dockBadges, tracking.platform().clock, badgeSources(tracking)),
      workspaceItems_(model_, tracking.platform().workspace, tracking.platform().clock, badges_,
          workspaceIcons(tracking)),
      groups_(model_, workspaceItems_)
{
    // Whoever replaces the task list, the tab times follow it.
    tabTimesFollower_
        = model_.onChange(state::runningApps, &tracking, [this] { workspaceItems_.refreshTabTimestamps(); });
}

TrackingRefreshStages::~TrackingRefreshStages()
{
    // The subscription is made with tracking as its context, while its lambda uses this object.
    // Left connected, a later change of the task list could call into a destroyed object.
    QObject::disconnect(tabTimesFollower_);
}

void TrackingRefreshStages::refreshTabTimestamps()
{
    workspaceItems_.refreshTabTimestamps();
}

BadgePhase TrackingRefreshStages::runBadgePhase(bool forceBadgeScan, const QDateTime&)
{
    // The passed time is unused; badges_ received the platform clock at construction.
    return badges_.runBadgePhase(forceBadgeScan);
}

bool TrackingRefreshStages::attentionListShown()
{
    return badges_.attentionListShown();
}

void TrackingRefreshStages::addRunningAppAttentionEntry(
    AttentionList& attention, const platform::RunningApplication& app, bool hasBadge, bool hasNoTasks)
{
    badges_.addRunningAppAttentionEntry(attention, app, hasBadge, hasNoTasks);
}

void TrackingRefreshStages::addDockOnlyAttentionEntries(
    AttentionList& attention, const QList<platform::RunningApplication>& candidates)
{
    badges_.addDockOnlyAttentionEntries(attention, candidates);
}

void TrackingRefreshStages::publishAttentionList(const std::optional<AttentionList>& attention)
{
    badges_.publishAttentionList(attention);
}

void TrackingRefreshStages::refreshPublishedBadgeFlags(const StringSet& badgedNames)
{
    // Tab times are brought back in step only on a true result; on false this stage ends here.
    if (badges_.refreshPublishedBadgeFlags(badgedNames))
        refreshTabTimestamps();
}

std::optional<QString> TrackingRefreshStages::defaultAppColor(const QString& bundleIdentifier)
{
    return appearance::defaultAppColor(model_, bundleIdentifier);
}

} // namespace deze::tracking

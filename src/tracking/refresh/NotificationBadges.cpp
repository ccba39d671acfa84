#include "tracking/refresh/NotificationBadges.h"

#include "model/AppModel.h"
#include "platform/Clock.h"
#include "platform/DockBadges.h"
#include "tracking/actions/DockBadgeScan.h"

#include <algorithm>

namespace deze::tracking {

namespace {

constexpr double shortestBadgeInterval = 1.0;

bool sameIdentifiers(const AttentionList& a, const AttentionList& b)
{
    return std::ranges::equal(
        a, b, [](const AttentionAppItem& x, const AttentionAppItem& y) { return x.id == y.id; });
}

} // namespace

NotificationBadges::NotificationBadges(
    AppModel& model, platform::DockBadges& dock, platform::Clock& clock, Sources sources)
    : model_(model), dock_(dock), clock_(clock), sources_(std::move(sources))
{ }

QString NotificationBadges::badgeName(const platform::RunningApplication& app)
{
    return app.localizedName.isEmpty() ? QStringLiteral("Application") : app.localizedName;
}

QString NotificationBadges::badgeLabel(const QString& name) const
{
    for (const auto& item : badgedDockItems_)
        if (item.name == name)
            return item.label;
    return {};
}

void NotificationBadges::labelBadgedTasks(
    TaskList& tasks, const QList<platform::RunningApplication>& apps) const
{
    QHash<qint32, QString> names;
    for (const auto& app : apps)
        names.insert(app.pid, badgeName(app));
    for (auto& task : tasks)
        task.notificationBadgeLabel
            = task.hasNotificationBadge ? badgeLabel(names.value(task.processIdentifier)) : QString();
}

bool NotificationBadges::attentionListShown() const
{
    return model_.speedOverriddenBool(u"attentionList", model_.showAttentionApps());
}

BadgePhase NotificationBadges::runBadgePhase(bool forceBadgeScan)
{
    const auto style = model_.speedOverriddenString(u"badgeStyle", model_.notificationBadgeStyle());
    if ((style == QLatin1String("none") && !attentionListShown()) || !model_.accessibilityTrusted()) {
        badgedNames_.clear();
        badgedDockItems_.clear();
        lastAttention_.reset();
        if (!model_.attentionApps().isEmpty())
            model_.set(state::attentionApps, {});
        return {};
    }
    const auto now = clock_.monotonicNow();
    if (model_.expertCacheNotificationBadges() && !forceBadgeScan && lastScan_) {
        const double elapsed = platform::toSeconds(now - *lastScan_);
        const double interval
            = std::max(model_.speedOverriddenDouble(u"badgeScan", model_.expertBadgeScanSeconds()),
                shortestBadgeInterval);
        if (elapsed < interval)
            return {};
    }
    auto found = scanDockBadges(dock_, model_.badgeScanScope() == QLatin1String("all"));
    const std::pair attention { attentionListShown(), model_.attentionListMode() };
    // A forced scan answers news the walk must show (an attention request): it always counts.
    const bool changed
        = forceBadgeScan || !lastScan_ || found != badgedDockItems_ || lastAttention_ != attention;
    StringSet names;
    for (const auto& info : found)
        names.insert(info.name);
    badgedDockItems_ = std::move(found);
    badgedNames_ = std::move(names);
    lastScan_ = now;
    lastAttention_ = attention;
    return { .scanned = true, .changed = changed };
}

void NotificationBadges::addRunningAppAttentionEntry(
    AttentionList& attention, const platform::RunningApplication& app, bool hasBadge, bool hasNoTasks)
{
    if (!hasBadge || !(model_.attentionListMode() == QLatin1String("Always") || hasNoTasks))
        return;
    const auto metadata = sources_.metadata ? sources_.metadata(app) : AppMetadata { badgeName(app), {}, {} };
    const auto identifier = metadata.bundleIdentifier && !metadata.bundleIdentifier->isEmpty()
        ? *metadata.bundleIdentifier
        : QStringLiteral("pid:") + QString::number(app.pid);
    attention.append({ identifier, app.pid, metadata.name, metadata.icon, metadata.bundleIdentifier });
}

void NotificationBadges::addDockOnlyAttentionEntries(
    AttentionList& attention, const QList<platform::RunningApplication>& candidates)
{
    StringSet runningNames;
    for (const auto& app : candidates)
        runningNames.insert(badgeName(app));
    StringSet knownIDs;
    for (const auto& entry : attention)
        knownIDs.insert(entry.id);
    for (const auto& item : badgedDockItems_) {
        if (runningNames.contains(item.name))
            continue;
        std::optional<QString> bundleIdentifier;
        if (item.url)
            bundleIdentifier = dock_.applicationBundleIdentifier(*item.url);
        const auto identifier = bundleIdentifier ? *bundleIdentifier : QStringLiteral("dock:") + item.name;
        if (knownIDs.contains(identifier))
            continue;
        QImage icon;
        if (item.url) {
            if (sources_.bundleIcon)
                icon = sources_.bundleIcon(item.url->toLocalFile(), bundleIdentifier);
        } else if (sources_.badgedItemIcon) {
            icon = sources_.badgedItemIcon(item.name);
        }
        attention.append({ identifier, 0, item.name, icon, bundleIdentifier });
    }
}

void NotificationBadges::publishAttentionList(const std::optional<AttentionList>& attention)
{
    if (attention) {
        if (!sameIdentifiers(*attention, model_.attentionApps()))
            model_.set(state::attentionApps, *attention);
        return;
    }
    if (!attentionListShown() && !model_.attentionApps().isEmpty())
        model_.set(state::attentionApps, {});
}

bool NotificationBadges::refreshPublishedBadgeFlags(const StringSet& badgedNames)
{
    if (model_.workspaceTaskbarBehavior() != QLatin1String("desktop") || model_.runningApps().isEmpty())
        return false;
    auto tasks = model_.runningApps();
    bool changed = false;
    for (auto& task : tasks) {
        const bool badged = badgedNames.contains(task.appName);
        const QString label = badged ? badgeLabel(task.appName) : QString();
        changed = changed || task.hasNotificationBadge != badged || task.notificationBadgeLabel != label;
        task.hasNotificationBadge = badged;
        task.notificationBadgeLabel = label;
    }
    if (!changed)
        return false;
    model_.set(state::runningApps, std::move(tasks));
    return true;
}

} // namespace deze::tracking

/*
 * Scans the Dock's badges, combines them with windows asking for attention, and applies the result
 * to tasks and to the attention list. runBadgePhase comes first: it decides whether badges are
 * shown at all and stores the scanned items and their names, which the marking and listing methods
 * then read. Tasks are matched to applications by process, badges to applications by name. The
 * attention list is gathered from running applications, then from Dock items without one, and
 * finally published.
 */
#include "tracking/refresh/NotificationBadges.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Clock.h"
#include "platform/DockBadges.h"
#include "tracking/actions/DockBadgeScan.h"
#include "tracking/icons/AppIcons.h"

#include <algorithm>

namespace deze::tracking {

namespace {

// Lower bound in seconds for the configured interval: a setting of 0.2 still waits 1.0 between
// unforced scans.
constexpr double shortestBadgeInterval = 1.0;
// What a window that asks for attention shows without a count.
const QString attentionMark = QStringLiteral("!");

// Order counts: the same entries in another order are a difference, while a new name or icon under
// the same id is not.
bool sameIdentifiers(const AttentionList& a, const AttentionList& b)
{
    return std::ranges::equal(
        a, b, [](const AttentionAppItem& x, const AttentionAppItem& y) { return x.id == y.id; });
}

} // namespace

NotificationBadges::NotificationBadges(
    AppModel& model, platform::DockBadges& dock, platform::Clock& clock, AppIcons* icons)
    : model_(model), dock_(dock), clock_(clock), icons_(icons)
{ }

// Badge lookups for applications go through this name, so the fallback has to be the same
// everywhere.
QString NotificationBadges::badgeName(const platform::RunningApplication& app)
{
    return app.localizedName.isEmpty() ? QStringLiteral("Application") : app.localizedName;
}

// The first item with the name wins. An empty result may also be a badge without a label, so
// whether there is a badge is asked of badgedNames_.
QString NotificationBadges::badgeLabel(const QString& name) const
{
    for (const auto& item : badgedDockItems_)
        if (item.name == name)
            return item.label;
    return {};
}

QString NotificationBadges::applicationBadgeLabel(const platform::RunningApplication& app) const
{
    if (!shown_)
        return {};
    if (const QString name = badgeName(app); badgedNames_.contains(name))
        return badgeLabel(name);
    return app.attentionWindows.isEmpty() ? QString() : attentionMark;
}

// True only when a window number can be found for the task and the application lists that number
// as asking; a task of unknown number is never marked on a guess.
bool NotificationBadges::windowAsksForAttention(
    const RunningAppItem& task, const platform::RunningApplication& app) const
{
    if (!shown_ || app.attentionWindows.isEmpty() || task.processIdentifier != app.pid)
        return false;
    // A window only the window server lists carries its number in its id; any other task's
    // number is the one its scan found.
    const EntryId id = EntryId::fromText(task.id);
    std::optional<std::uint32_t> number;
    if (id.is(EntryId::Kind::ListedWindow)) {
        bool ok = false;
        // Takes what follows the last colon: "7:42" gives 42. Without a colon lastIndexOf gives
        // -1, so the whole text from 0 is read; text that is no number leaves the number unset.
        const auto value = id.rest().mid(id.rest().lastIndexOf(u':') + 1).toUInt(&ok);
        if (ok)
            number = value;
    } else if (const auto known = model_.knownWindowIDByTaskID().constFind(task.id);
               known != model_.knownWindowIDByTaskID().cend()) {
        number = *known;
    }
    return number && app.attentionWindows.contains(*number);
}

void NotificationBadges::markTask(RunningAppItem& task, const platform::RunningApplication* app) const
{
    // The application's badge (a count wins over the window's own "!"), else the window's request.
    QString label;
    bool badged = false;
    if (app) {
        const QString name = badgeName(*app);
        badged = badgedNames_.contains(name);
        if (badged)
            label = badgeLabel(name);
        if (windowAsksForAttention(task, *app)) {
            badged = true;
            if (label.isEmpty())
                label = attentionMark;
        }
    }
    // Both fields are written every time, so a task whose application is gone or no longer badged
    // loses its old mark.
    task.hasNotificationBadge = badged;
    task.notificationBadgeLabel = label;
}

void NotificationBadges::markBadgedTasks(
    TaskList& tasks, const QList<platform::RunningApplication>& apps) const
{
    // The pointers refer into apps and serve only within this call. A process not found gives
    // null, which clears the task's badge.
    QHash<qint32, const platform::RunningApplication*> byPid;
    byPid.reserve(apps.size());
    for (const auto& app : apps)
        byPid.insert(app.pid, &app);
    for (auto& task : tasks)
        markTask(task, byPid.value(task.processIdentifier));
}

bool NotificationBadges::attentionListShown() const
{
    return model_.speedOverriddenBool(u"attentionList", model_.showAttentionApps());
}

BadgePhase NotificationBadges::runBadgePhase(bool forceBadgeScan)
{
    const auto style = model_.speedOverriddenString(u"badgeStyle", model_.notificationBadgeStyle());
    // Badge style "none" alone does not stop the scan: a visible attention list still needs it.
    // Missing accessibility permission stops it in any case.
    shown_ = !((style == QLatin1String("none") && !attentionListShown()) || !model_.accessibilityTrusted());
    if (!shown_) {
        badgedNames_.clear();
        badgedDockItems_.clear();
        // Without a remembered list setting, the next scan that runs counts as changed, even if it
        // finds no badges.
        lastAttention_.reset();
        if (!model_.attentionApps().isEmpty())
            model_.set(state::attentionApps, {});
        return {};
    }
    const auto now = clock_.monotonicNow();
    // With an interval of 5 seconds, a call 3 seconds after the last scan returns early and the
    // stored badges stay in use. A forced scan, the first one, or caching switched off goes
    // straight on.
    if (model_.expertCacheNotificationBadges() && !forceBadgeScan && lastScan_) {
        const double elapsed = platform::toSeconds(now - *lastScan_);
        const double interval
            = std::max(model_.speedOverriddenDouble(u"badgeScan", model_.expertBadgeScanSeconds()),
                shortestBadgeInterval);
        if (elapsed < interval)
            return {};
    }
    auto found = scanDockBadges(dock_, model_.badgeScanScope() == QLatin1String("all"));
    // Kept beside the badges because showing the list or changing its mode alters the outcome even
    // when the Dock's badges are the same.
    const std::pair attention { attentionListShown(), model_.attentionListMode() };
    // A forced scan answers news the walk must show (an attention request): it always counts.
    const bool changed
        = forceBadgeScan || !lastScan_ || found != badgedDockItems_ || lastAttention_ != attention;
    // The names are collected, and the comparison above made, before found is moved into the
    // member.
    StringSet names;
    for (const auto& info : found)
        names.insert(info.name);
    badgedDockItems_ = std::move(found);
    badgedNames_ = std::move(names);
    lastScan_ = now;
    lastAttention_ = attention;
    return { .scanned = true, .changed = changed };
}

void NotificationBadges::addRunningAppAttentionEntries(AttentionList& attention,
    const QList<platform::RunningApplication>& candidates, const TaskList& tasks,
    const PidSet& withoutTasks) const
{
    // In "Always" mode each badged application and each asking window is listed; otherwise only
    // badged applications without tasks, whose badge no tab could show.
    const bool always = model_.attentionListMode() == QLatin1String("Always");
    // The tasks whose windows ask, by process, in task order.
    QHash<qint32, QList<const RunningAppItem*>> asking;
    QHash<qint32, const platform::RunningApplication*> byPid;
    for (const auto& app : candidates)
        if (!app.attentionWindows.isEmpty())
            byPid.insert(app.pid, &app);
    // The walk over the tasks is needed only when some candidate has an asking window.
    if (!byPid.isEmpty())
        for (const auto& task : tasks)
            if (const auto* app = byPid.value(task.processIdentifier);
                app && windowAsksForAttention(task, *app))
                asking[task.processIdentifier].append(&task);
    // Seeded with the entries already in the list, so that an application added earlier is not
    // repeated.
    StringSet known;
    for (const auto& entry : attention)
        known.insert(entry.id);
    for (const auto& app : candidates) {
        const auto windows = asking.value(app.pid);
        // A request from windows without a task of their own has no tab to show it: the
        // application stands for them.
        const bool badged
            = badgedNames_.contains(badgeName(app)) || (!app.attentionWindows.isEmpty() && windows.isEmpty());
        if (badged && (always || withoutTasks.contains(app.pid))) {
            const auto metadata
                = icons_ ? icons_->runningApplicationMetadata(app) : AppMetadata { badgeName(app), {}, {} };
            // The bundle identifier is preferred because processes can share it; "pid:" and the
            // number, such as "pid:812", keeps an application without one distinct.
            const auto identifier = metadata.bundleIdentifier && !metadata.bundleIdentifier->isEmpty()
                ? *metadata.bundleIdentifier
                : QStringLiteral("pid:") + QString::number(app.pid);
            // The processes of one desktop entry share its badge: it is listed once.
            if (!known.contains(identifier)) {
                known.insert(identifier);
                attention.append(
                    { identifier, app.pid, metadata.name, metadata.icon, metadata.bundleIdentifier });
            }
        }
        if (!always)
            continue;
        // Window entries carry the task's id, so several windows of one application are listed one
        // by one beside its own entry.
        for (const auto* task : windows)
            attention.append({ task->id, app.pid, task->name, task->icon, task->bundleIdentifier,
                AttentionAppItem::Window { task->id, task->appName } });
    }
}

void NotificationBadges::addDockOnlyAttentionEntries(
    AttentionList& attention, const QList<platform::RunningApplication>& candidates)
{
    StringSet runningNames;
    // An item named like a running candidate is left out below, whether or not that candidate got
    // an entry.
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
        // An item "Mail" without a bundle identifier becomes "dock:Mail", which keeps it apart
        // from the "pid:" ids of running applications.
        const auto identifier = bundleIdentifier ? *bundleIdentifier : QStringLiteral("dock:") + item.name;
        if (knownIDs.contains(identifier))
            continue;
        QImage icon;
        if (icons_ && item.url) // the bundle's own icon, without a fallback
            icon = icons_->applicationIconForURL(item.url->toLocalFile(), bundleIdentifier, std::nullopt);
        else if (icons_)
            icon = icons_->systemSymbol(QStringLiteral("app.badge"), icons_->iconPixelSize());
        // Process 0 stands in, as no running candidate was matched.
        attention.append({ identifier, 0, item.name, icon, bundleIdentifier });
    }
}

// A given list replaces the published one when its ids differ. No list clears the published one
// only if the list is hidden; while it is shown, the old entries stay.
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

// Updates badges on the published tasks without building a new list, in "desktop" mode only.
// Returns true when something was published.
bool NotificationBadges::refreshPublishedBadgeFlags(
    const StringSet& badgedNames, const QList<platform::RunningApplication>& apps)
{
    if (model_.workspaceTaskbarBehavior() != QLatin1String("desktop") || model_.runningApps().isEmpty())
        return false;
    QHash<qint32, const platform::RunningApplication*> byPid;
    for (const auto& app : apps)
        byPid.insert(app.pid, &app);
    // Works on a copy, so the published list stays as it is until the whole walk is done.
    auto tasks = model_.runningApps();
    bool changed = false;
    for (auto& task : tasks) {
        const bool badgedBefore = task.hasNotificationBadge;
        const QString labelBefore = task.notificationBadgeLabel;
        // Matched by the task's application name, as the published task carries it.
        const auto* app = byPid.value(task.processIdentifier);
        const bool badged = badgedNames.contains(task.appName);
        // Whether there is a badge comes from the names passed in, its label from the last scan; a
        // name that scan lacks gives a badge without a label.
        task.notificationBadgeLabel = badged ? badgeLabel(task.appName) : QString();
        task.hasNotificationBadge = badged;
        // As in markTask, a window's request sets the flag but never replaces a label the Dock
        // gave: "3" stays "3".
        if (app && windowAsksForAttention(task, *app)) {
            task.hasNotificationBadge = true;
            if (task.notificationBadgeLabel.isEmpty())
                task.notificationBadgeLabel = attentionMark;
        }
        // Compared after both sources are applied, so a mark cleared and set again within one pass
        // is no change.
        changed = changed || task.hasNotificationBadge != badgedBefore
            || task.notificationBadgeLabel != labelBefore;
    }
    if (!changed)
        return false;
    model_.set(state::runningApps, std::move(tasks));
    return true;
}

} // namespace deze::tracking

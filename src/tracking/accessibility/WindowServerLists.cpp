/*
 * Turns the on-screen window list into task items, either for one application or for many in a
 * single pass. Each public list builder fetches a fresh list, runs every entry through its own
 * filter, and hands the entries that pass to itemFor, which joins window data with the
 * application's metadata. Counters owned by the builders number the accepted windows per
 * application, starting again at 0 on each call. Without a list, both builders return an empty
 * result.
 */
#include "tracking/accessibility/WindowServerLists.h"

#include "model/EntryId.h"
#include "tracking/icons/AppIcons.h"

namespace deze::tracking {

using platform::WindowInfo;

WindowServerLists::WindowServerLists(platform::WindowServer& windowServer, AppIcons& icons)
    : windowServer_(windowServer), icons_(icons)
{ }

std::optional<QList<WindowInfo>> WindowServerLists::onScreenList()
{
    return windowServer_.copyWindowList(
        platform::WindowListOnScreenOnly | platform::WindowListExcludeDesktopElements);
}

RunningAppItem WindowServerLists::itemFor(
    const WindowInfo& entry, const platform::RunningApplication& app, int windowIndex, bool hasBadge)
{
    const AppMetadata metadata = icons_.runningApplicationMetadata(app);
    const QString title = entry.name.value_or(QString()).trimmed();
    RunningAppItem item;
    // Dereferences the number unchecked: both filters reject an entry without one before calling
    // here. The id rests on process and window number, so a changed title or position leaves it
    // alone.
    item.id = EntryId::listedWindow(app.pid, *entry.number).text();
    item.processIdentifier = app.pid;
    item.windowIndex = windowIndex;
    item.name = title.isEmpty() ? metadata.name : title;
    item.appName = metadata.name;
    item.icon = metadata.icon;
    item.bundleIdentifier = metadata.bundleIdentifier;
    // At most one window per application is active: the first one accepted, and only while the
    // application itself is active.
    item.isActive = windowIndex == 0 && app.isActive;
    item.hasNotificationBadge = hasBadge;
    return item;
}

std::optional<RunningAppItem> WindowServerLists::windowServerTaskItem(
    const WindowInfo& entry, qint32 pid, int& counter, const platform::RunningApplication& app, bool hasBadge)
{
    if (!entry.ownerPid || *entry.ownerPid != pid)
        return std::nullopt;
    // Layer 0 is the normal window level on macOS; menus, the Dock and other overlays sit on other
    // layers.
    if (!entry.layer || *entry.layer != 0)
        return std::nullopt;
    if (!entry.number)
        return std::nullopt;
    // A missing alpha counts as visible, while missing bounds reject the entry below. A window of
    // exactly 80 by 60 passes; 79 by 60 does not.
    if (entry.alpha && *entry.alpha <= 0)
        return std::nullopt;
    if (!entry.bounds || entry.bounds->width() < 80 || entry.bounds->height() < 60)
        return std::nullopt;
    // The counter moves only for accepted windows, so rejected ones leave no gap: accepted,
    // transparent, accepted gives indexes 0 and 1.
    return itemFor(entry, app, counter++, hasBadge);
}

TaskList WindowServerLists::windowServerTaskItems(const platform::RunningApplication& app, bool hasBadge)
{
    const auto list = onScreenList();
    if (!list)
        return {};
    TaskList items;
    int counter = 0;
    for (const auto& entry : *list)
        if (auto item = windowServerTaskItem(entry, app.pid, counter, app, hasBadge))
            items.append(std::move(*item));
    return items;
}

// Looks up the owner among the given applications instead of matching one pid. Alpha and bounds
// are not tested here, unlike in windowServerTaskItem.
std::optional<RunningAppItem> WindowServerLists::windowListEntryTaskItem(const WindowInfo& entry,
    QHash<qint32, int>& counters, const QHash<qint32, platform::RunningApplication>& apps,
    const StringSet& badgedNames)
{
    if (!entry.layer || *entry.layer != 0 || !entry.ownerPid || !entry.number)
        return std::nullopt;
    const auto app = apps.constFind(*entry.ownerPid);
    if (app == apps.cend())
        return std::nullopt;
    // The first window of a process creates its counter at 0.
    int& counter = counters[*entry.ownerPid];
    // Badges are looked up by localized name, with this same fallback for an unnamed application.
    const QString name = app->localizedName.isEmpty() ? QStringLiteral("Application") : app->localizedName;
    return itemFor(entry, *app, counter++, badgedNames.contains(name));
}

TaskList WindowServerLists::windowServerTaskItemsForApplications(
    const QList<platform::RunningApplication>& apps, const StringSet& badgedNames)
{
    QHash<qint32, platform::RunningApplication> byPid;
    // With a repeated pid, the first application wins.
    for (const auto& app : apps)
        if (!byPid.contains(app.pid))
            byPid.insert(app.pid, app);
    const auto list = onScreenList();
    if (!list)
        return {};
    QHash<qint32, int> counters;
    TaskList items;
    for (const auto& entry : *list)
        if (auto item = windowListEntryTaskItem(entry, counters, byPid, badgedNames))
            items.append(std::move(*item));
    return items;
}

std::optional<qint32> WindowServerLists::windowOwnerPID(
    const WindowInfo& entry, const QSet<quint32>& windowNumbers, const PidSet& pids)
{
    // Both tests must hold: a wanted window number, and an owner among the given processes.
    if (!entry.number || !windowNumbers.contains(*entry.number))
        return std::nullopt;
    if (!entry.ownerPid || !pids.contains(*entry.ownerPid))
        return std::nullopt;
    return *entry.ownerPid;
}

} // namespace deze::tracking

/*
 * Carries out actions on the launch lists: listing or unlisting an application, adding a web or
 * custom launcher, and restoring defaults. An application is recognised by the key of its path,
 * looked up in the combined list of `entries_`. Additions of files go through that object, while
 * removals act on the launcher services directly. The targets passed in decide which of the two
 * lists is touched, and restoring runs only after the user confirms an alert.
 */
#include "settings/launchlist/LaunchListActions.h"

#include "launchers/CustomLaunchers.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "settings/launchlist/LaunchEntries.h"
#include "shell/Alerts.h"
#include "tracking/order/DraggedEntries.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace deze::settings {

const QList<QuicklyLaunchItem>& LaunchListActions::systemApplications()
{
    return launchers_.paths().builtInQuicklyLaunchApps();
}

// Compares keys rather than paths, so an entry whose `path` is empty can match too.
std::optional<LaunchEntry> LaunchListActions::entryAt(const QString& path)
{
    const QString key = tracking::DraggedEntries::customLauncherID(path);
    for (LaunchEntry& entry : entries_.launchEntries())
        if (entry.id == key)
            return std::move(entry);
    return std::nullopt;
}

bool LaunchListActions::isApplicationListed(const std::optional<QString>& path, LaunchAddTargets targets)
{
    if (!path)
        return false;
    const auto entry = entryAt(*path);
    if (!entry)
        return false;
    // Each wanted target must hold, and one not asked for is ignored. With both set, an
    // application that is only a favorite counts as not listed.
    return (!targets.quicklyLaunch || entry->inQuicklyLaunch)
        && (!targets.favorites || !entry->favoriteIDs.isEmpty());
}

void LaunchListActions::setApplicationListed(const std::optional<QString>& path, bool on,
    LaunchAddTargets targets, const std::optional<QString>& favoritesParent)
{
    if (!path)
        return;
    if (on) {
        entries_.addPath(*path, targets, favoritesParent);
        return;
    }
    const auto entry = entryAt(*path);
    if (!entry)
        return;
    // This removal and the one below read the same entry, taken before either ran, so the first
    // cannot change which favorites the second removes.
    if (targets.quicklyLaunch && entry->quicklyLaunchItem) {
        const QuicklyLaunchItem& item = *entry->quicklyLaunchItem;
        if (QuicklyLaunchItem::isBuiltIn(item.kind))
            launchers_.items().setBuiltInQuicklyLaunchItemEnabled(item.kind, false);
        else
            launchers_.maintenance().removeQuicklyLaunchItem(item);
    }
    if (targets.favorites && entry->canFavorite)
        launchers_.favorites().removeStartFavorites(
            QSet<QString>(entry->favoriteIDs.begin(), entry->favoriteIDs.end()));
}

void LaunchListActions::addWebLauncherWithTargets(LaunchAddTargets targets)
{
    auto& items = launchers_.items();
    // The dialog's call yields no result here, so the new launcher is found by comparison: the
    // first web item whose id was not present before. This relies on the dialog being finished
    // when its call returns.
    QSet<QString> before;
    for (const QuicklyLaunchItem& item : items.quicklyLaunchItems(true))
        if (item.kind == QuicklyLaunchItem::Kind::web)
            before.insert(item.id);
    launchers_.customLaunchers().showAddCustomURLDialog();
    // Otherwise the second listing could come from items cached before the dialog and miss the new
    // one.
    items.dropItemCaches();
    std::optional<QuicklyLaunchItem> made;
    for (const QuicklyLaunchItem& item : items.quicklyLaunchItems(true))
        if (item.kind == QuicklyLaunchItem::Kind::web && !before.contains(item.id)) {
            made = item;
            break;
        }
    // Reached without a new item when, for example, the dialog was cancelled.
    if (!made)
        return;
    // The launcher exists by now whatever the targets say. Hiding it keeps the item for the
    // favorite that will point at it; with no target at all it is removed again.
    if (!targets.quicklyLaunch) {
        items.setQuicklyLaunchItemHidden(made->id, true);
        if (!targets.favorites) {
            launchers_.maintenance().removeQuicklyLaunchItem(*made);
            return;
        }
    }
    if (targets.favorites) {
        // At the top level, whatever folder the menu adds files into.
        (void)entries_.addQuicklyLaunchItemToFavorites(*made, std::nullopt);
    }
}

shell::Alert LaunchListActions::quicklyLaunchDefaultsAlert()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Restore Quickly Launch Defaults?"_s;
    alert.informativeText
        = u"Built-in items, order, icon size and new-window methods return to their defaults. "
          u"Custom apps, shortcuts, URLs, launchers and folders are removed."_s;
    alert.buttons = { u"Restore"_s, u"Cancel"_s };
    return alert;
}

shell::Alert LaunchListActions::favoritesDefaultsAlert()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Restore Favorites Defaults?"_s;
    alert.informativeText = u"Favorites return to the default list."_s;
    alert.buttons = { u"Restore"_s, u"Cancel"_s };
    return alert;
}

void LaunchListActions::restoreQuicklyLaunchDefaults()
{
    if (alerts_.confirm(quicklyLaunchDefaultsAlert()))
        launchers_.maintenance().restoreQuicklyLaunchDefaults();
}

void LaunchListActions::restoreFavoritesDefaults()
{
    if (!alerts_.confirm(favoritesDefaultsAlert()))
        return;
    // Stored first, so that the renumbering works on the default list.
    model_.set(setting::startFavorites, StartFavorite::defaultFavorites());
    launchers_.favorites().renumberFavoriteOrders();
}

void LaunchListActions::showCustomLauncherWindow(LaunchAddTargets targets)
{
    launchers_.paths().showCustomLauncherWindow(targets);
}

} // namespace deze::settings

/*
 * Joins the Quickly Launch items and the Start Menu favorites into one list by giving both sides a
 * common key, and carries changes back to the launcher services. launchEntries() lays down the
 * items first, then walks the favorites and either adds each to the entry of the same key or opens
 * a new one; the lookups by item or favorite search a freshly built list. The copy operations
 * return the new id or nothing, and the moves build on them: they copy and place first and remove
 * the source last, so a failed copy leaves it where it was.
 */
#include "settings/launchlist/LaunchEntries.h"

#include "appearance/Glyphs.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Scripting.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "settings/launchlist/LaunchPrompts.h"
#include "tracking/Tracking.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/order/DraggedEntries.h"
#include "tracking/utilities/Periphery.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::settings {

namespace {
using Kind = QuicklyLaunchItem::Kind;

const QString folderKind = u"favoriteFolder"_s;

bool isFolder(const StartFavorite& favorite)
{
    return favorite.kind == folderKind;
}

QString itemDetail(const QuicklyLaunchItem& item)
{
    // Built-in kinds are settled first, so the switch needs cases only for the others; a kind
    // named in neither gives an empty detail.
    if (QuicklyLaunchItem::isBuiltIn(item.kind))
        return u"Built-in"_s;
    switch (item.kind) {
    case Kind::custom:
        return item.path.value_or(u"Shortcut"_s);
    case Kind::customNewWindow:
        return u"Custom Launcher"_s;
    case Kind::web:
        return u"Website · "_s + item.path.value_or(QString());
    case Kind::folder:
        return u"Quickly Launch folder"_s;
    default:
        return {};
    }
}

StartFavorite quicklyLaunchFavorite(const QuicklyLaunchItem& item)
{
    // The favorite's id is derived from the item's, so one item gives the same favorite id each
    // time: item "abc" becomes "ql:abc", while `value` keeps "abc" for finding the item again. No
    // parent is set; a caller that wants a folder moves the favorite afterwards.
    return StartFavorite { .id = u"ql:"_s + item.id,
        .name = item.name,
        .kind = u"quicklyLaunch"_s,
        .value = item.id,
        .bundleIdentifier = std::nullopt,
        .parentID = std::nullopt,
        .order = std::nullopt };
}
} // namespace

bool LaunchEntries::desktopOffers(platform::DesktopFeature feature) const
{
    return model_.desktopOffers(feature);
}

QString LaunchEntries::entryKey(const QuicklyLaunchItem& item)
{
    return launchers::QuicklyLaunchItems::localIconKey(item);
}

std::optional<QString> LaunchEntries::applicationPath(const QString& bundleIdentifier)
{
    return platform_.workspace.urlForApplication(bundleIdentifier);
}

// Gives a favorite the key its matching item is listed under, or nothing when it has no such
// identity. A favorite of an item takes that item's key through the index, a path gets its
// launcher id, and an application is keyed by its identifier in lower case: "Org.Example.App"
// gives "bundle:org.example.app". `itemIndex` must hold positions in this same `items` list.
std::optional<QString> LaunchEntries::favoriteKey(const StartFavorite& favorite,
    const QHash<QString, qsizetype>& itemIndex, const QList<QuicklyLaunchItem>& items)
{
    if (favorite.kind == u"quicklyLaunch") {
        const qsizetype at = itemIndex.value(favorite.value, -1);
        return at < 0 ? std::nullopt : std::optional(entryKey(items[at]));
    }
    if (favorite.kind == u"path")
        return tracking::DraggedEntries::customLauncherID(favorite.value);
    if (favorite.kind == u"app" && favorite.bundleIdentifier)
        return u"bundle:"_s + favorite.bundleIdentifier->toLower();
    return std::nullopt;
}

QList<LaunchEntry> LaunchEntries::launchEntries()
{
    const QSet<QString> shown = launchers_.folders().quicklyLaunchFolderEntries();
    // A copy: the item cache may be dropped while the entries are in use.
    const QList<QuicklyLaunchItem> items = launchers_.items().allQuicklyLaunchItems();
    // Maps an item's id to its first position in `items`; a repeated id does not move it.
    QHash<QString, qsizetype> itemIndex;
    itemIndex.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!itemIndex.contains(items[i].id))
            itemIndex.insert(items[i].id, i);

    QList<LaunchEntry> entries;
    // Entries are only appended, never moved or removed, so the indices kept here stay valid to
    // the end.
    QHash<QString, qsizetype> byKey;
    for (const QuicklyLaunchItem& item : items) {
        const QString key = entryKey(item);
        // The first item of a key wins; a second shortcut to one application is not listed.
        if (byKey.contains(key))
            continue;
        // The size before the append is the index the new entry gets, so the key must be recorded
        // first.
        byKey.insert(key, entries.size());
        entries.append(LaunchEntry { .id = key,
            .name = item.name,
            .iconLoader = [icon = item.icon] { return icon; },
            .detail = itemDetail(item),
            .quicklyLaunchItem = item,
            .favoriteIDs = {},
            .inQuicklyLaunch = shown.contains(item.id),
            .path = item.kind == Kind::custom ? item.path : std::nullopt,
            .canQuicklyLaunch = true,
            .canFavorite = item.kind != Kind::folder });
    }

    // Depth first through the folders, each favorite once however the stored list links them.
    const auto children = launchers_.favorites().sortedChildrenByParent();
    QList<StartFavorite> walk;
    QSet<QString> listed;
    // The lambda is handed itself as `self` because it cannot name itself in its own body. The
    // empty string is the parent key of the top level.
    const auto visit = [&](const auto& self, const QString& parent) -> void {
        for (const StartFavorite& favorite : children.value(parent)) {
            if (listed.contains(favorite.id))
                continue;
            listed.insert(favorite.id);
            walk.append(favorite);
            if (isFolder(favorite))
                self(self, favorite.id);
        }
    };
    visit(visit, QString());

    for (const StartFavorite& favorite : std::as_const(walk)) {
        if (isFolder(favorite))
            continue;
        // Worked out before the match, since an entry made from a non-custom item has no path and
        // takes the favorite's. It stays empty for other kinds and for an application that is not
        // found; a new entry then cannot be ticked into Quickly Launch.
        std::optional<QString> path;
        if (favorite.kind == u"path")
            path = favorite.value;
        else if (favorite.kind == u"app" && favorite.bundleIdentifier)
            path = applicationPath(*favorite.bundleIdentifier);
        // The fallback holds the favorite's own id, so favorites without a shared key do not
        // merge: id "f7" gives "favorite:f7".
        const QString key = favoriteKey(favorite, itemIndex, items).value_or(u"favorite:"_s + favorite.id);
        // A match only adds to the entry: its name, icon and position stay those of whatever came
        // first. Two favorites of one path thus give one row with two ids, and unticking that row
        // removes both.
        if (const auto it = byKey.constFind(key); it != byKey.cend()) {
            LaunchEntry& entry = entries[*it];
            entry.favoriteIDs.append(favorite.id);
            if (!entry.path)
                entry.path = path;
            continue;
        }
        byKey.insert(key, entries.size());
        // The icon loader keeps `this` and a copy of the favorite, so it must not be called once
        // this object is gone.
        entries.append(LaunchEntry { .id = key,
            .name = favorite.name,
            .iconLoader = [this, favorite] { return favoriteIcon(favorite); },
            .detail = favorite.kind == u"window" ? u"Favorites window"_s : path.value_or(favorite.value),
            .quicklyLaunchItem = std::nullopt,
            .favoriteIDs = { favorite.id },
            .inQuicklyLaunch = false,
            .path = path,
            .canQuicklyLaunch = path.has_value(),
            .canFavorite = true });
    }
    return entries;
}

std::optional<LaunchEntry> LaunchEntries::launchEntry(const QuicklyLaunchItem& item)
{
    // An item whose key was taken by an earlier item gets that earlier item's entry.
    const QString key = entryKey(item);
    for (LaunchEntry& entry : launchEntries())
        if (entry.id == key)
            return std::move(entry);
    return std::nullopt;
}

// Searches by key where the favorite has a usable one, otherwise by its id among the favorites
// gathered in the entries. The whole list is built for each call, which counts when calling this
// in a loop.
std::optional<LaunchEntry> LaunchEntries::launchEntry(const StartFavorite& favorite)
{
    const auto key = launchers_.localIcons().quicklyLaunchItemIdentifier(favorite);
    // A favorite pointing at an item that is gone has no key of its own.
    const bool keyed
        = key && (favorite.kind != u"quicklyLaunch" || launchers_.items().quicklyLaunchItem(favorite.value));
    for (LaunchEntry& entry : launchEntries())
        if (keyed ? entry.id == *key : entry.favoriteIDs.contains(favorite.id))
            return std::move(entry);
    return std::nullopt;
}

// Tries the sources in turn and returns at the first that applies: a local icon kept for the key,
// the item's own icon, the icon of the file or application. The gray star is left for the rest,
// such as an application that is not found.
QImage LaunchEntries::favoriteIcon(const StartFavorite& favorite)
{
    auto& local = launchers_.localIcons();
    if (const auto key = local.quicklyLaunchItemIdentifier(favorite))
        if (auto image = local.quicklyLaunchLocalIconImage(*key))
            return *image;
    if (favorite.kind == u"quicklyLaunch")
        if (const auto item = launchers_.items().quicklyLaunchItem(favorite.value))
            return item->icon;
    if (favorite.kind == u"path")
        return tracking_.appIcons().applicationIconForURL(favorite.value, std::nullopt, std::nullopt);
    if (favorite.bundleIdentifier)
        if (const auto url = applicationPath(*favorite.bundleIdentifier))
            return tracking_.appIcons().applicationIconForURL(*url, favorite.bundleIdentifier, std::nullopt);
    return appearance::Glyphs::image(u"star.fill", 20, appearance::GlyphWeight::Regular, Qt::gray, 2.0);
}

bool LaunchEntries::hasStartFavorite(const QString& id)
{
    return std::ranges::any_of(model_.startFavorites(), [&](const StartFavorite& f) { return f.id == id; });
}

// Returns a copy, so a caller can go on using it after the stored list has changed.
std::optional<StartFavorite> LaunchEntries::startFavorite(const QString& id) const
{
    for (const StartFavorite& f : model_.startFavorites())
        if (f.id == id)
            return f;
    return std::nullopt;
}

// Adds everything below a favorite folder to Quickly Launch and appends the resulting item ids to
// `into`, depth first. Children that cannot be added are skipped without stopping the rest. For a
// folder with A, a subfolder holding B, and C, the ids come out as A, B, C.
void LaunchEntries::collectIntoQuicklyLaunchFolder(const QString& favoriteFolderID, QStringList& into)
{
    // Quickly Launch folders hold no folders: the tree below becomes one flat list.
    for (const StartFavorite& child : launchers_.favorites().sortedFavoriteChildren(favoriteFolderID)) {
        if (isFolder(child)) {
            if (child.id != favoriteFolderID)
                collectIntoQuicklyLaunchFolder(child.id, into);
        } else if (const auto id = addFavoriteToQuicklyLaunch(child)) {
            into.append(*id);
        }
    }
}

// Adds a favorite to Quickly Launch and returns the id of its item or folder, or nothing when that
// fails. A folder becomes a new Quickly Launch folder; a favorite of an existing item brings that
// item back into view instead of making a second one; a file or application is added by path. The
// favorite itself is left alone, and removing it is up to the caller.
std::optional<QString> LaunchEntries::addFavoriteToQuicklyLaunch(const StartFavorite& favorite)
{
    if (isFolder(favorite)) {
        // The folder is made before its contents, so when that fails no items have been added yet.
        // The contents are added one by one, then moved in together.
        const auto folder = launchers_.folders().createQuicklyLaunchFolder(favorite.name);
        if (!folder)
            return std::nullopt;
        QStringList ids;
        collectIntoQuicklyLaunchFolder(favorite.id, ids);
        launchers_.folders().moveQuicklyLaunchItems(ids, *folder);
        return folder;
    }
    if (favorite.kind == u"quicklyLaunch") {
        const auto item = launchers_.items().quicklyLaunchItem(favorite.value);
        if (!item)
            return std::nullopt;
        // Built-in items are switched by kind, the others by their hidden mark.
        if (QuicklyLaunchItem::isBuiltIn(item->kind))
            launchers_.items().setBuiltInQuicklyLaunchItemEnabled(item->kind, true);
        else
            launchers_.items().setQuicklyLaunchItemHidden(item->id, false);
        return item->id;
    }
    std::optional<QString> path;
    if (favorite.kind == u"path")
        path = favorite.value;
    else if (favorite.kind == u"app" && favorite.bundleIdentifier)
        path = applicationPath(*favorite.bundleIdentifier);
    // No path is left for kinds such as "window", or for an application that the workspace cannot
    // locate.
    if (!path)
        return std::nullopt;
    const auto added = launchers_.paths().addCustomQuicklyLaunchPath(*path, true);
    return added ? std::optional(*added) : std::nullopt;
}

// The copy in the other direction, returning the id of the favorite or favorite folder. Custom
// items are stored by their path, folders are rebuilt with their items inside, and the remaining
// kinds become favorites that point at the item by its id.
std::optional<QString> LaunchEntries::addQuicklyLaunchItemToFavorites(
    const QuicklyLaunchItem& item, const std::optional<QString>& parentID)
{
    if (item.kind == Kind::custom) {
        if (!item.path)
            return std::nullopt;
        return launchers_.favorites().addFavorite(*item.path, parentID);
    }
    if (item.kind == Kind::folder) {
        const auto folder = launchers_.favorites().addFavoriteFolder(item.name, parentID);
        if (!folder)
            return std::nullopt;
        // An inner item that cannot be added is passed over; the folder's id is still returned.
        for (const QuicklyLaunchItem& inside : launchers_.folders().quicklyLaunchItems(item.id))
            addQuicklyLaunchItemToFavorites(inside, folder);
        return folder;
    }
    const StartFavorite favorite = quicklyLaunchFavorite(item);
    // The favorite is built without a parent, so it has to be stored before it can be moved into
    // the folder.
    tracking_.periphery().opening.addStartFavorite(favorite);
    if (parentID)
        launchers_.favorites().moveFavorites({ favorite.id }, parentID);
    return favorite.id;
}

void LaunchEntries::moveFavoriteToQuicklyLaunch(
    const QString& favoriteID, const std::optional<QString>& target, bool after)
{
    const auto favorite = startFavorite(favoriteID);
    if (!favorite)
        return;
    const auto added = addFavoriteToQuicklyLaunch(*favorite);
    if (!added)
        return;
    auto& folders = launchers_.folders();
    // Folders do not nest here, so a folder dropped on a folder is placed beside it. Other items
    // go inside, and then `after` is not used.
    if (target && folders.isQuicklyLaunchFolderID(*target) && !folders.isQuicklyLaunchFolderID(*added))
        folders.moveQuicklyLaunchItems({ *added }, *target);
    else
        folders.placeQuicklyLaunchItems({ *added }, target, after);
    launchers_.favorites().removeStartFavorites({ favoriteID });
}

void LaunchEntries::moveQuicklyLaunchItemToFavorites(
    const QString& itemID, const std::optional<QString>& targetFavoriteID, bool after)
{
    const auto item = launchers_.items().quicklyLaunchItem(itemID);
    if (!item)
        return;
    const auto target = targetFavoriteID ? startFavorite(*targetFavoriteID) : std::nullopt;
    // A target folder takes the item inside; any other target hands on its own parent, so the item
    // lands beside it. An unknown target id counts as no target.
    const std::optional<QString> parent = !target ? std::nullopt
        : isFolder(*target)                       ? target->id
                                                  : target->parentID;
    const auto added = addQuicklyLaunchItemToFavorites(*item, parent);
    if (!added)
        return;
    // `after` matters only beside a plain favorite; for a folder the parent alone settles the
    // place.
    if (target && !isFolder(*target))
        launchers_.favorites().placeStartFavorites({ *added }, target->id, after);
    auto& upkeep = launchers_.maintenance();
    // The contents go before their folder, because they are found through its id.
    if (item->kind == Kind::folder)
        for (const QuicklyLaunchItem& inside : launchers_.folders().quicklyLaunchItems(item->id))
            upkeep.removeQuicklyLaunchItem(inside);
    // Looked up again because the removals above ran in between; if the item is already gone,
    // nothing is left to do.
    if (const auto again = launchers_.items().quicklyLaunchItem(itemID))
        upkeep.removeQuicklyLaunchItem(*again);
}

// Ticking an entry that has an item shows it and unticking removes it, except that a built-in item
// is only switched on or off. An entry made from favorites alone has no item yet: ticking adds its
// path, while unticking it, or ticking it without a path, does nothing.
void LaunchEntries::setLaunchEntryQuicklyLaunch(const LaunchEntry& entry, bool on)
{
    auto& items = launchers_.items();
    if (const auto& item = entry.quicklyLaunchItem) {
        if (QuicklyLaunchItem::isBuiltIn(item->kind))
            items.setBuiltInQuicklyLaunchItemEnabled(item->kind, on);
        else if (on)
            items.setQuicklyLaunchItemHidden(item->id, false);
        else
            launchers_.maintenance().removeQuicklyLaunchItem(*item);
        return;
    }
    if (on && entry.path)
        (void)launchers_.paths().addCustomQuicklyLaunchPath(*entry.path, true);
}

// Unticking removes all favorites gathered in the entry. Ticking does nothing if there is one
// already; otherwise custom items and entries without an item are added by path, and other items
// through a favorite that points at them.
void LaunchEntries::setLaunchEntryFavorite(const LaunchEntry& entry, bool on)
{
    if (!entry.canFavorite)
        return;
    if (!on) {
        launchers_.favorites().removeStartFavorites(
            QSet<QString>(entry.favoriteIDs.begin(), entry.favoriteIDs.end()));
        return;
    }
    if (!entry.favoriteIDs.isEmpty())
        return;
    if (!entry.quicklyLaunchItem || entry.quicklyLaunchItem->kind == Kind::custom) {
        if (entry.path)
            launchers_.favorites().addFavorite(*entry.path, std::nullopt);
        return;
    }
    tracking_.periphery().opening.addStartFavorite(quicklyLaunchFavorite(*entry.quicklyLaunchItem));
}

void LaunchEntries::removeLaunchEntryFromBoth(const LaunchEntry& entry)
{
    const bool builtIn
        = entry.quicklyLaunchItem && QuicklyLaunchItem::isBuiltIn(entry.quicklyLaunchItem->kind);
    if (!builtIn && !prompts_.confirmLaunchRemoval({ entry.name }))
        return;
    if (entry.canFavorite)
        launchers_.favorites().removeStartFavorites(
            QSet<QString>(entry.favoriteIDs.begin(), entry.favoriteIDs.end()));
    // Read afresh by id, as `entry` is a snapshot from the time the list was made.
    if (entry.quicklyLaunchItem)
        if (const auto item = launchers_.items().quicklyLaunchItem(entry.quicklyLaunchItem->id))
            launchers_.maintenance().removeQuicklyLaunchItem(*item);
}

bool LaunchEntries::revealInFileManager(const QString& path)
{
    return platform_.scripting.revealItem(path);
}

void LaunchEntries::removeQuicklyLaunchItemsAsking(const QList<QuicklyLaunchItem>& items)
{
    if (items.isEmpty())
        return;
    const QList<LaunchEntry> entries = launchEntries();
    QHash<QString, qsizetype> byKey;
    for (qsizetype i = 0; i < entries.size(); ++i)
        byKey.insert(entries[i].id, i);
    // Names only the items that would vanish altogether; built-in ones and those that are also
    // favorites are left out. With one plain custom item and one that is also a favorite, the
    // question shows one name, and a yes removes both.
    QStringList asked;
    for (const QuicklyLaunchItem& item : items) {
        if (QuicklyLaunchItem::isBuiltIn(item.kind))
            continue;
        const qsizetype at = byKey.value(entryKey(item), -1);
        if (at < 0 || entries[at].favoriteIDs.isEmpty())
            asked.append(item.name);
    }
    // Put even when no name was gathered; the answer alone decides.
    if (!prompts_.confirmLaunchRemoval(asked))
        return;
    for (const QuicklyLaunchItem& item : items)
        launchers_.maintenance().removeQuicklyLaunchItem(item);
}

// The same question from the other side: a favorite still shown in Quickly Launch, or tied to a
// built-in item, goes unnamed but is removed with the rest. Folders in the set are named without a
// lookup, as they have no entry.
void LaunchEntries::removeStartFavoritesAsking(const QSet<QString>& ids)
{
    QStringList asked;
    for (const StartFavorite& favorite : model_.startFavorites()) {
        if (!ids.contains(favorite.id))
            continue;
        if (isFolder(favorite)) {
            asked.append(favorite.name);
            continue;
        }
        const auto entry = launchEntry(favorite);
        const bool builtIn = entry && entry->quicklyLaunchItem
            && QuicklyLaunchItem::isBuiltIn(entry->quicklyLaunchItem->kind);
        if (!entry || (!entry->inQuicklyLaunch && !builtIn))
            asked.append(favorite.name);
    }
    if (!prompts_.confirmLaunchRemoval(asked))
        return;
    launchers_.favorites().removeStartFavorites(ids);
}

// The two targets are independent of each other, and neither result is reported back.
void LaunchEntries::addPath(
    const QString& path, LaunchAddTargets targets, const std::optional<QString>& parentID)
{
    if (targets.quicklyLaunch)
        (void)launchers_.paths().addCustomQuicklyLaunchPath(path, true);
    if (targets.favorites)
        launchers_.favorites().addFavorite(path, parentID);
}

// No answer skips that one file; the loop goes on and asks for the next with the same preset.
void LaunchEntries::addDroppedFiles(const QStringList& paths, LaunchAddTargets preset)
{
    for (const QString& path : paths)
        if (const auto targets = prompts_.askLaunchAddTargets(preset))
            addPath(path, *targets, std::nullopt);
}

void LaunchEntries::addShortcutFromApplications(
    LaunchAddTargets targets, const std::optional<QString>& parentID)
{
    // Tested before the chooser opens, so nobody picks files that would go nowhere.
    if (!targets.quicklyLaunch && !targets.favorites)
        return;
    const auto chosen = prompts_.chooseShortcuts();
    if (!chosen)
        return;
    for (const QString& path : *chosen)
        addPath(path, targets, parentID);
}

} // namespace deze::settings

/*
 * Works out from the favorites' parent links what the tree draws, without keeping state between
 * calls. The visible rows come from a walk down the child index, the badged folders from a walk up
 * the parent ids of the flat list. The active strip and the icon are decided for one favorite at a
 * time against the running tasks.
 */
#include "startmenu/FavoritesTree.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

QList<StartFavoriteVisibleNode> FavoritesTree::favoritesTreeNodes(
    const ChildIndex& children, const QSet<QString>& expandedFolderIDs)
{
    QList<StartFavoriteVisibleNode> nodes;
    QSet<QString> visited;
    appendVisibleFavoriteNodes(children, QString(), 0, visited, expandedFolderIDs, nodes);
    return nodes;
}

// A folder's row comes first, then its children, then its next sibling. With an open folder A
// holding B, and C beside A, the rows are A at depth 0, B at 1 and C at 0.
void FavoritesTree::appendVisibleFavoriteNodes(const ChildIndex& children, const QString& parentID, int depth,
    QSet<QString>& visited, const QSet<QString>& expanded, QList<StartFavoriteVisibleNode>& into)
{
    const auto it = children.constFind(parentID);
    if (it == children.constEnd())
        return;
    for (const StartFavorite& child : *it) {
        if (visited.contains(child.id))
            continue;
        // Marked before the descent: if A holds B and B holds A, the inner A is skipped and the
        // walk ends. Of rows with the same id, the first one met stays.
        visited.insert(child.id);
        into.append({ child, depth });
        if (isFolder(child) && expanded.contains(child.id))
            appendVisibleFavoriteNodes(children, child.id, depth + 1, visited, expanded, into);
    }
}

QSet<QString> FavoritesTree::badgedFavoriteFolderIDs(
    const QList<StartFavorite>& favorites, const std::function<bool(const StartFavorite&)>& badged)
{
    QHash<QString, const StartFavorite*> byID;
    byID.reserve(favorites.size());
    // The pointers lead into `favorites`, which must stay unchanged during the walk. For a
    // repeated id the last entry wins.
    for (const StartFavorite& f : favorites)
        byID.insert(f.id, &f);
    QSet<QString> result;
    QSet<QString> met;
    for (const StartFavorite& f : favorites) {
        // Folders are passed over before the question is put, so `badged` is asked about items
        // only.
        if (isFolder(f) || !badged(f))
            continue;
        met.clear();
        // With A and B as each other's parents, an item in A adds A, then B, and stops on meeting
        // A again.
        for (auto parent = f.parentID; parent && !met.contains(*parent);) {
            met.insert(*parent);
            // Added before the lookup, so a parent id that no favorite has is still in the result,
            // and the chain ends there.
            result.insert(*parent);
            const auto it = byID.constFind(*parent);
            if (it == byID.constEnd())
                break;
            parent = (*it)->parentID;
        }
    }
    return result;
}

bool FavoritesTree::favoriteIsActive(const StartFavorite& favorite, const TaskList& running)
{
    // A window counts by its id alone; one that is no longer running is inactive, even if its
    // application is active.
    if (favorite.kind == u"window") {
        for (const auto& task : running)
            if (task.id == favorite.value)
                return task.isActive;
        return false;
    }
    // The name is compared only when there is no identifier, so an application of the same name
    // but another identifier doesn't count.
    if (favorite.bundleIdentifier)
        return std::ranges::any_of(running,
            [&](const RunningAppItem& t) { return t.isActive && t.bundleIdentifier == favorite.bundleIdentifier; });
    return std::ranges::any_of(
        running, [&](const RunningAppItem& t) { return t.isActive && t.appName == favorite.name; });
}

QImage FavoritesTree::favoriteIcon(
    const StartFavorite& favorite, const TaskList& running, FavoriteIconSources& sources)
{
    if (isFolder(favorite))
        return sources.symbol(u"folder.fill"_s);
    // A null image counts as none here and in the steps below, so the search goes on instead of
    // leaving the row blank.
    if (auto icon = sources.localIcon(favorite); icon && !icon->isNull())
        return *icon;
    if (favorite.kind == u"quicklyLaunch")
        if (auto icon = sources.quicklyLaunchIcon(favorite.value); icon && !icon->isNull())
            return *icon;
    for (const auto& task : running)
        if (task.id == favorite.value && !task.icon.isNull())
            return task.icon;
    if (favorite.bundleIdentifier)
        if (auto icon = sources.applicationIcon(*favorite.bundleIdentifier); icon && !icon->isNull())
            return *icon;
    return sources.symbol(u"star.fill"_s);
}

} // namespace deze::startmenu

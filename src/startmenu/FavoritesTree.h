#pragma once

#include "model/LauncherRecords.h"
#include "model/StateTypes.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace deze::startmenu {

// One row of the favorites tree: a favorite and how many open folders enclose it.
struct StartFavoriteVisibleNode {
    StartFavorite favorite;
    int depth = 0;
};

// Where a favorite's icon comes from; an image none of the first three has leaves the next to try.
class FavoriteIconSources {
public:
    virtual ~FavoriteIconSources() = default;

    virtual std::optional<QImage> localIcon(const StartFavorite& favorite) = 0;
    virtual std::optional<QImage> quicklyLaunchIcon(const QString& quicklyLaunchID) = 0;
    virtual std::optional<QImage> applicationIcon(const QString& bundleIdentifier) = 0;
    virtual QImage symbol(const QString& symbol) = 0;
};

// The favorites as the Start Menu's tree shows them: the visible rows in display order, the
// folders that hold a badged favorite, the active strip and the icon of each row. Every walk
// keeps a set of the ids it met, so repeated ids and parent cycles end.
class FavoritesTree {
public:
    static inline const QString folderKind = QStringLiteral("favoriteFolder");

    // Each folder's children in display order (by order, ties by name), by folder id; the top
    // level under a null id.
    using ChildIndex = QHash<QString, QList<StartFavorite>>;
    static QList<StartFavoriteVisibleNode> favoritesTreeNodes(
        const ChildIndex& children, const QSet<QString>& expandedFolderIDs);
    // The ids of every folder above a badged favorite, open or closed.
    static QSet<QString> badgedFavoriteFolderIDs(
        const QList<StartFavorite>& favorites, const std::function<bool(const StartFavorite&)>& badged);
    static bool favoriteIsActive(const StartFavorite& favorite, const TaskList& running);

    // Folder symbol, the shared local icon, the Quickly Launch item's, the task's, the
    // application's, else the star.
    static QImage favoriteIcon(
        const StartFavorite& favorite, const TaskList& running, FavoriteIconSources& sources);

    static bool isFolder(const StartFavorite& favorite) { return favorite.kind == folderKind; }

private:
    static void appendVisibleFavoriteNodes(const ChildIndex& children, const QString& parentID,
        int depth, QSet<QString>& visited, const QSet<QString>& expanded, QList<StartFavoriteVisibleNode>& into);
};

} // namespace deze::startmenu

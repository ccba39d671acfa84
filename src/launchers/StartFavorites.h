#pragma once

#include "model/LauncherRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <expected>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::launchers {

class QuicklyLaunchItems;
class QuicklyLaunchLocalIcons;
class QuicklyLaunchMaintenance;

enum class FavoritesLayoutError { CannotCreateFolder, CannotWrite, CannotRead, NotAFavoritesList };
QString message(FavoritesLayoutError error);

// The Start Menu favorites: one flat list in which folders are favorites of their own kind and
// every other favorite names its folder, so the list stores a tree. Every change keeps the ids
// unique, renumbers each folder's children 0, 1, 2, … in list order and saves the whole list.
// A stored list with repeated ids or a parent cycle (which these operations never make) is read
// and edited without any walk going round for ever. Main thread only.
class StartFavorites {
public:
    StartFavorites(AppModel& model, platform::Platform& platform, QuicklyLaunchItems& items,
        QuicklyLaunchLocalIcons& localIcons, QuicklyLaunchMaintenance& maintenance)
        : model_(model),
          platform_(platform),
          items_(items),
          localIcons_(localIcons),
          maintenance_(maintenance)
    { }

    // A file, folder or application; something already there moves to the end of the folder.
    std::optional<QString> addFavorite(const QString& path, const std::optional<QString>& parentID);
    std::optional<QString> addFavoriteFolder(const QString& name, const std::optional<QString>& parentID);
    // The favorites and everything inside them.
    void removeStartFavorites(const QSet<QString>& ids);
    // Directly before the target, into the target's folder.
    void moveStartFavorite(const QString& dragged, const QString& before);
    // To the end of a folder (none, or an id that is no folder: the top level).
    void moveFavorites(const QSet<QString>& ids, const std::optional<QString>& intoFolder);
    // As one block before the target, or after it, among the target's siblings.
    void placeStartFavorites(const QStringList& ids, const QString& nextTo, bool after);
    void moveStartFavoriteOneStep(const QString& id, int step);
    void renameStartFavorite(const QString& id, const QString& name);

    QList<StartFavorite> sortedFavoriteChildren(const std::optional<QString>& parentID) const;
    // Every folder's children in that same order, by folder id (the top level under a null id),
    // made in one pass for walks over the whole tree.
    QHash<QString, QList<StartFavorite>> sortedChildrenByParent() const;
    QList<StartFavorite> favoriteFolderMoveTargets(const QSet<QString>& excluding) const;
    qint64 nextFavoriteOrder(const std::optional<QString>& parentID) const;
    void renumberFavoriteOrders();
    QSet<QString> favoriteDescendantIDs(const QString& of) const;

    // "Favorites Layout.json" in the program's own folder: the list, written whole.
    QString favoritesLayoutFileURL() const;
    std::expected<void, FavoritesLayoutError> writeFavoritesLayoutFile() const;
    std::expected<QList<StartFavorite>, FavoritesLayoutError> readFavoritesLayoutFile() const;
    // The list the file holds becomes the favorites; false (nothing changed) when it cannot be read.
    bool restoreFavoritesFromLayoutFile();

private:
    static void renumber(QList<StartFavorite>& list);
    static qint64 nextOrder(const QList<StartFavorite>& list, const std::optional<QString>& parentID);
    static QSet<QString> descendants(const QList<StartFavorite>& list, const QString& of);
    std::optional<QString> validatedFavoriteFolderID(const std::optional<QString>& id) const;
    bool favoriteHasNoAncestor(const QString& id, const QSet<QString>& in) const;
    // Moves the favorite at `index` to the end of `parent` as its last child; returns its id.
    QString moveToEnd(QList<StartFavorite>& list, qsizetype index, const std::optional<QString>& parent);
    void save(QList<StartFavorite> list);
    void releaseQuicklyLaunchReferences(const QList<StartFavorite>& removed);

    AppModel& model_;
    platform::Platform& platform_;
    QuicklyLaunchItems& items_;
    QuicklyLaunchLocalIcons& localIcons_;
    QuicklyLaunchMaintenance& maintenance_;
};

} // namespace deze::launchers

#pragma once

#include "model/LauncherRecords.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace deze::launchers {

// What the Quickly Launch row and the Start Menu's favorites ask of the combined list of the two:
// copies and moves from one list to the other, and removals that ask first. The Settings window's
// combined list answers it; the composition hands it to both. Main thread only.
class LaunchListMoves {
public:
    virtual ~LaunchListMoves() = default;

    virtual bool hasStartFavorite(const QString& id) = 0;
    // Asks about those that are neither built in nor favorites too, then removes all of them.
    virtual void removeQuicklyLaunchItemsAsking(const QList<QuicklyLaunchItem>& items) = 0;
    // Asks about those that leave both lists, then removes all of them with what folders hold.
    virtual void removeStartFavoritesAsking(const QSet<QString>& ids) = 0;
    // The id of the favorite that now stands for the item, inside `parentID` when given.
    virtual std::optional<QString> addQuicklyLaunchItemToFavorites(
        const QuicklyLaunchItem& item, const std::optional<QString>& parentID)
        = 0;
    // The Quickly Launch id that now stands for the favorite.
    virtual std::optional<QString> addFavoriteToQuicklyLaunch(const StartFavorite& favorite) = 0;
    // Next to the target (after it when `after`; into it when it is a folder), then out of the
    // list it came from.
    virtual void moveFavoriteToQuicklyLaunch(
        const QString& favoriteID, const std::optional<QString>& target, bool after)
        = 0;
    virtual void moveQuicklyLaunchItemToFavorites(
        const QString& itemID, const std::optional<QString>& targetFavoriteID, bool after)
        = 0;
};

} // namespace deze::launchers

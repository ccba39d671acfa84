/*
 * Turns list moves into plain text lines that a test can compare in order. No move changes a list:
 * favorites holds just what the test puts there, and the return values are fixed by the arguments.
 */
#pragma once

#include "launchers/LaunchListMoves.h"

#include <QStringList>

namespace deze::test {

// The combined list's moves as the taskbar's row and the Start Menu reach them: every request
// noted in `calls`; `favorites` are the ids it knows as favorites.
class RecordingLaunchLists final : public launchers::LaunchListMoves {
public:
    // A query, so it adds nothing to the calls.
    bool hasStartFavorite(const QString& id) override { return favorites.contains(id); }
    void removeQuicklyLaunchItemsAsking(const QList<QuicklyLaunchItem>& items) override
    {
        QStringList ids;
        for (const auto& item : items)
            ids.append(item.id);
        calls << QStringLiteral("remove items ") + ids.join(u',');
    }
    void removeStartFavoritesAsking(const QSet<QString>& ids) override
    {
        QStringList sorted(ids.begin(), ids.end());
        // A QSet has no stable order; sorting makes the line the same on each run, so b and a give
        // "remove favorites a,b".
        sorted.sort();
        calls << QStringLiteral("remove favorites ") + sorted.join(u',');
    }
    std::optional<QString> addQuicklyLaunchItemToFavorites(
        const QuicklyLaunchItem& item, const std::optional<QString>& parentID) override
    {
        calls << QStringLiteral("copy to favorites ") + item.id + u' '
                + parentID.value_or(QStringLiteral("<top>"));
        // Item x with no parent is noted as "copy to favorites x <top>" and returns "ql:x".
        return QStringLiteral("ql:") + item.id;
    }
    std::optional<QString> addFavoriteToQuicklyLaunch(const StartFavorite& favorite) override
    {
        calls << QStringLiteral("copy to row ") + favorite.id;
        // The caller gets no id back, though the request was noted.
        return std::nullopt;
    }
    void moveFavoriteToQuicklyLaunch(
        const QString& favoriteID, const std::optional<QString>& target, bool after) override
    {
        // Favorite f with no target and after false gives "to row f <end> before". Passing all
        // three strings to one arg call keeps a "%2" inside an id from being substituted.
        calls << QStringLiteral("to row %1 %2 %3")
                     .arg(favoriteID, target.value_or(QStringLiteral("<end>")),
                         after ? QStringLiteral("after") : QStringLiteral("before"));
    }
    void moveQuicklyLaunchItemToFavorites(
        const QString& itemID, const std::optional<QString>& targetFavoriteID, bool after) override
    {
        calls << QStringLiteral("to favorites %1 %2 %3")
                     .arg(itemID, targetFavoriteID.value_or(QStringLiteral("<top>")),
                         after ? QStringLiteral("after") : QStringLiteral("before"));
    }

    QStringList favorites;
    QStringList calls;
};

} // namespace deze::test

#pragma once

#include "startmenu/FavoritesTree.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QMenu;

namespace deze {
class AppModel;
}
namespace deze::launchers {
class LaunchListMoves;
}

namespace deze::startmenu {

class FavoriteRow;

// What the favorites tree reaches outside the Start Menu.
struct FavoritesTreeServices {
    // Every folder's children, read once per redraw.
    std::function<FavoritesTree::ChildIndex()> children;
    // Whether the favorite's application shows a badge (by name, as the badge scan knows it).
    std::function<bool(const StartFavorite&)> badged;
    FavoritesTree::IconSources icons;
    // The name and the reason it cannot run of a favorite named by the other platform's
    // identifier, resolved to this desktop's application; none for the others.
    std::function<std::optional<std::pair<QString, QString>>(const StartFavorite&)> application;
    std::function<void(const StartFavorite&)> open;
    std::function<bool(const QString& id)> hasFavorite;
    std::function<void(const QString& dragged, const QString& before)> moveBefore;
    std::function<void(const QString& dragged, const QString& folder)> moveInto;
    std::function<void()> dismiss;
    // Removal after asking, copies to Quickly Launch and Quickly Launch items dropped on a row;
    // none: those entries are shown disabled and such drops change nothing.
    launchers::LaunchListMoves* lists = nullptr;
    // Opens the favorites' editor; none: "Edit List" is shown disabled.
    std::function<void()> editFavorites;
};

// The Favorites list: one row per visible favorite, folders opening and closing in place (the
// open ones are kept for the Start Menu's lifetime, never saved); a click opens a favorite and
// closes the menu; a drop moves a favorite before a row or into a folder, and makes a Quickly
// Launch item dropped there a favorite in that place.
class FavoritesTreeView final : public QWidget {
    Q_OBJECT
public:
    FavoritesTreeView(AppModel& model, FavoritesTreeServices services, QWidget* parent = nullptr);

    const QSet<QString>& expandedFavoriteFolderIDs() const { return expanded_; }
    const QList<FavoriteRow*>& rows() const { return rows_; }
    FavoriteRow* row(const QString& id) const;
    QMenu* rowContextMenu(const QString& id);
    // Reads the favorites again and rebuilds the rows.
    void rebuild();
    void clickRow(const StartFavorite& favorite);
    void dropOnRow(const QString& dropped, const StartFavorite& target);

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppModel& model_;
    FavoritesTreeServices services_;
    QSet<QString> expanded_;
    QList<FavoriteRow*> rows_;
    QMenu* menu_ = nullptr;
};

} // namespace deze::startmenu

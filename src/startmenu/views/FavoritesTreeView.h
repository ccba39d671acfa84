#pragma once

#include "startmenu/FavoritesTree.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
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

// What the favorites tree reaches outside the Start Menu; the menu's assembly gives it.
class FavoritesTreeHost : public FavoriteIconSources {
public:
    // Every folder's children, read once per redraw.
    virtual FavoritesTree::ChildIndex children() = 0;
    // Whether the favorite's application shows a badge (by name, as the badge scan knows it).
    virtual bool badged(const StartFavorite& favorite) = 0;
    // The name and the reason it cannot run of a favorite named by the other platform's
    // identifier, resolved to this desktop's application; none for the others.
    virtual std::optional<std::pair<QString, QString>> application(const StartFavorite& favorite) = 0;
    virtual void open(const StartFavorite& favorite) = 0;
    virtual bool hasFavorite(const QString& id) = 0;
    virtual void moveBefore(const QString& dragged, const QString& before) = 0;
    virtual void moveInto(const QString& dragged, const QString& folder) = 0;
    // Closes the Start Menu.
    virtual void dismiss() = 0;
    // Removal after asking, copies to Quickly Launch and Quickly Launch items dropped on a row;
    // none: those entries are shown disabled and such drops change nothing.
    virtual launchers::LaunchListMoves* lists() = 0;
    // "Edit List": the favorites' editor; false shows it disabled.
    virtual bool offersEditor() const = 0;
    virtual void editFavorites() = 0;
};

// The Favorites list: one row per visible favorite, folders opening and closing in place (the
// open ones are kept for the Start Menu's lifetime, never saved); a click opens a favorite and
// closes the menu; a drop moves a favorite before a row or into a folder, and makes a Quickly
// Launch item dropped there a favorite in that place.
class FavoritesTreeView final : public QWidget {
    Q_OBJECT
public:
    FavoritesTreeView(AppModel& model, std::unique_ptr<FavoritesTreeHost> host, QWidget* parent = nullptr);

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
    // A change heard while hidden waits for the next show.
    void rebuildWhenShown();

    AppModel& model_;
    std::unique_ptr<FavoritesTreeHost> host_;
    QSet<QString> expanded_;
    QList<FavoriteRow*> rows_;
    QMenu* menu_ = nullptr;
    bool stale_ = false;
};

} // namespace deze::startmenu

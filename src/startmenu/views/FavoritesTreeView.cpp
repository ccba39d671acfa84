#include "startmenu/views/FavoritesTreeView.h"

#include "appearance/Glyphs.h"
#include "launchers/LaunchListMoves.h"
#include "model/AppModel.h"
#include "startmenu/views/FavoriteRow.h"

#include <QContextMenuEvent>

#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

FavoritesTreeView::FavoritesTreeView(
    AppModel& model, std::unique_ptr<FavoritesTreeHost> host, QWidget* parent)
    : QWidget(parent), model_(model), host_(std::move(host))
{
    setObjectName(u"startMenuFavoritesTree"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    rebuild();
    // The rows follow the favorites at once, so the menu is sized for them before it shows. The
    // badges and icons follow the running applications (the icons also what is announced without
    // an id), which change with every window: only while they are seen.
    model_.onChanges({ setting::startFavorites, setting::quicklyLaunchLocalIcons, state::runningApps,
                         state::attentionApps },
        this, [this](const ModelChanges& changes) {
            if (changes.contains(SettingId::startFavorites)
                || changes.contains(SettingId::quicklyLaunchLocalIcons))
                rebuild();
            else
                rebuildWhenShown();
        });
}

void FavoritesTreeView::rebuildWhenShown()
{
    // The closed Start Menu keeps its tree: every window change would rebuild rows nobody sees.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    rebuild();
}

FavoriteRow* FavoritesTreeView::row(const QString& id) const
{
    for (auto* r : rows_)
        if (r->node().favorite.id == id)
            return r;
    return nullptr;
}

void FavoritesTreeView::rebuild()
{
    stale_ = false;
    const auto& favorites = model_.startFavorites();
    const auto& running = model_.runningApps();
    const auto badgedFolders = FavoritesTree::badgedFavoriteFolderIDs(
        favorites, [this](const StartFavorite& favorite) { return host_->badged(favorite); });
    const auto nodes = FavoritesTree::favoritesTreeNodes(host_->children(), expanded_);
    QList<FavoriteRow::Look> looks;
    looks.reserve(nodes.size());
    for (const auto& node : nodes) {
        const StartFavorite& f = node.favorite;
        const bool folder = FavoritesTree::isFolder(f);
        const auto application = !folder ? host_->application(f) : std::nullopt;
        looks.append({ .expanded = expanded_.contains(f.id),
            .active = !folder && FavoritesTree::favoriteIsActive(f, running),
            .badged = folder ? badgedFolders.contains(f.id) : host_->badged(f),
            .icon = FavoritesTree::favoriteIcon(f, running, *host_),
            .name = application ? application->first : QString(),
            .unavailable = application ? application->second : QString() });
    }
    // The same rows: only their looks change, so a row under a press is never replaced.
    const bool sameRows = nodes.size() == rows_.size()
        && std::ranges::equal(nodes, rows_, [](const auto& n, const FavoriteRow* r) {
               return n.depth == r->node().depth && n.favorite == r->node().favorite;
           });
    if (sameRows) {
        for (qsizetype i = 0; i < rows_.size(); ++i)
            rows_[i]->setLook(looks[i]);
        return;
    }
    qDeleteAll(rows_);
    rows_.clear();
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const StartFavorite& f = nodes[i].favorite;
        auto* r = new FavoriteRow(model_, nodes[i], looks[i], this);
        connect(r, &QAbstractButton::clicked, this, [this, r, f] {
            // A favorite nothing runs here stays in its menu, open.
            if (r->available())
                clickRow(f);
        });
        connect(r, &FavoriteRow::dropped, this, [this, f](const QString& id) {
            // After the drop has been accepted, on a later turn.
            QMetaObject::invokeMethod(
                this, [this, id, f] { dropOnRow(id, f); }, Qt::QueuedConnection);
        });
        r->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(r, &QWidget::customContextMenuRequested, this, [this, r, id = f.id](const QPoint& at) {
            if (QMenu* menu = rowContextMenu(id))
                menu->popup(r->mapToGlobal(at));
        });
        layout()->addWidget(r);
        rows_.append(r);
    }
}

void FavoritesTreeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // What changed while it was hidden; the favorites' owner may also have come after the last
    // change the tree heard.
    if (stale_ || rows_.isEmpty())
        rebuild();
}

void FavoritesTreeView::clickRow(const StartFavorite& favorite)
{
    if (FavoritesTree::isFolder(favorite)) {
        if (!expanded_.remove(favorite.id))
            expanded_.insert(favorite.id);
        // Rebuilt on the next turn: the clicked row is still in its own signal.
        QMetaObject::invokeMethod(this, &FavoritesTreeView::rebuild, Qt::QueuedConnection);
        return;
    }
    host_->open(favorite);
    host_->dismiss();
}

void FavoritesTreeView::dropOnRow(const QString& dropped, const StartFavorite& target)
{
    if (!host_->hasFavorite(dropped)) {
        // A Quickly Launch item becomes a favorite: into a folder, else just before the row.
        if (launchers::LaunchListMoves* lists = host_->lists())
            lists->moveQuicklyLaunchItemToFavorites(dropped, target.id, false);
        return;
    }
    if (dropped == target.id)
        return;
    if (FavoritesTree::isFolder(target))
        host_->moveInto(dropped, target.id);
    else
        host_->moveBefore(dropped, target.id);
}

QMenu* FavoritesTreeView::rowContextMenu(const QString& id)
{
    FavoriteRow* r = row(id);
    if (!r)
        return nullptr;
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(u"favoriteRowMenu"_s);
    auto add = [this](const QString& title, const QString& symbol, std::function<void()> run) {
        QAction* action
            = menu_->addAction(appearance::Glyphs::icon(symbol, 13, appearance::GlyphWeight::Regular,
                                   palette().color(QPalette::WindowText), devicePixelRatioF()),
                title);
        // Without its owner an entry is shown, not offered.
        action->setEnabled(bool(run));
        if (run)
            connect(action, &QAction::triggered, this, std::move(run));
    };
    launchers::LaunchListMoves* lists = host_->lists();
    const StartFavorite favorite = r->node().favorite;
    // Both leave the menu open; the removal asks once the row's menu has closed.
    add(
        u"Remove"_s, u"minus.circle"_s, !lists ? std::function<void()>() : [this, lists, id] {
            QMetaObject::invokeMethod(
                this, [lists, id] { lists->removeStartFavoritesAsking({ id }); }, Qt::QueuedConnection);
        });
    // A favorite of an application this desktop lacks has nothing to copy.
    if (favorite.kind != u"window")
        add(
            u"Copy to Quickly Launch"_s, u"bolt.horizontal"_s,
            !lists || !r->available() ? std::function<void()>() : [lists, favorite] {
                (void)lists->addFavoriteToQuicklyLaunch(favorite);
            });
    add(u"Edit List"_s, u"pencil"_s,
        host_->offersEditor() ? std::function<void()>([host = host_.get()] { host->editFavorites(); })
                              : std::function<void()>());
    return menu_;
}

} // namespace deze::startmenu

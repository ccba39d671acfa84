/*
 * Fills a tree editor with the model's Start Menu favorites and turns clicks, menu picks and drops
 * into operations on them. The base class brings the selection, the collapsed folders and the row
 * building blocks; this code decides which rows exist, what they show and what each action does.
 * Favorites are read afresh whenever they are needed and no copy of the list is kept, so an id
 * that has gone is simply not found. Changes go through the launchers' operations, and those
 * started from a row's check box or a removal wait for a later turn of the event loop.
 */
#include "launchers/views/StartMenuFavoritesEditorView.h"

#include "appearance/Glyphs.h"
#include "launchers/LaunchListMoves.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/StartFavorites.h"
#include "launchers/views/EditorParts.h"
#include "launchers/views/EditorRow.h"
#include "launchers/views/LaunchEditorHost.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"
#include "shell/DesktopWords.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze::launchers {

using namespace editor;

namespace {

// The desktop has the Finder: the texts name it, else the file manager.
bool finderOn(const AppModel& model)
{
    return model.desktopOffers(platform::DesktopFeature::Finder);
}

// The only kind whose children are walked and shown; other favorites are leaves.
const QString folderKind = u"favoriteFolder"_s;

} // namespace

// The texts are chosen once, here, by whether the desktop has the Finder. The reads cover the
// Quickly Launch items as well as the favorites because each row's check box shows whether its
// favorite is in Quickly Launch.
StartMenuFavoritesEditorView::StartMenuFavoritesEditorView(Services services, QWidget* parent)
    : TreeListEditor(services,
        { .objectName = u"favoritesEditor"_s,
            .minimumSize = { 600, 420 },
            .glyph = u"star.fill"_s,
            .title = u"Favorites"_s,
            .description
            = u"Start menu order, top to bottom. Drag rows to rearrange them; drop on the middle of a folder to put an item inside it. Drag apps, files, folders or %1 here from %2 to add them."_s
                  .arg(shell::words::fileLinks(finderOn(services.model)),
                      shell::words::fileManager(finderOn(services.model))),
            .footer = finderOn(services.model)
                ? u"Folders created here organize Favorites only; they do not create or move Finder folders."_s
                : u"Folders created here organize Favorites only; they do not create or move folders on disk."_s,
            .menuName = u"favoritesEditorRowMenu"_s,
            .dragPrefix = favoritesEditorPrefix,
            .rowHeight = rowHeight,
            .indent = 18,
            .spacing = 8,
            .emptyGlyph = u"star"_s,
            .emptyTitle = u"No Favorites"_s,
            .emptyHint = u"Drag an app, file, or folder from %1 into this window."_s.arg(
                shell::words::fileManager(finderOn(services.model))),
            .reads = QuicklyLaunchItems::reads() | ModelReads { setting::startFavorites } },
        parent)
{
    // Ids that no longer name a favorite leave the selection and the collapsed folders.
    services_.model.onChange(setting::startFavorites, this, [this] {
        QSet<QString> ids;
        for (const auto& f : services_.model.startFavorites())
            ids.insert(f.id);
        selection_.ids.intersect(ids);
        collapsedFolders_.intersect(ids);
    });
    // Called from this body because a virtual call made while the base is still being constructed
    // would not reach this class's own methods.
    rebuild();
}

// Walks the tree depth first, so each folder is followed directly by its contents. A folder A
// holding B gives A at depth 0 and B at depth 1; with A collapsed, only A is listed.
QList<StartMenuFavoritesEditorView::VisibleNode> StartMenuFavoritesEditorView::visibleRows() const
{
    QList<VisibleNode> rows;
    // Each id is listed once. Should the stored parents repeat an id or lead back to a folder
    // already seen, the walk skips it instead of recursing without end.
    QSet<QString> visited;
    const auto children = services_.launchers.favorites().sortedChildrenByParent();
    const std::function<void(const QString&, int)> walk = [&](const QString& parent, int depth) {
        for (const StartFavorite& child : children.value(parent)) {
            if (visited.contains(child.id))
                continue;
            visited.insert(child.id);
            rows.append({ child, depth });
            if (child.kind == folderKind && !collapsedFolders_.contains(child.id))
                walk(child.id, depth + 1);
        }
    };
    walk(QString(), 0);
    return rows;
}

// Returns a copy, so the result stays usable after the model's list changes. Empty when no
// favorite has the id.
std::optional<StartFavorite> StartMenuFavoritesEditorView::favorite(const QString& id) const
{
    for (const auto& f : services_.model.startFavorites())
        if (f.id == id)
            return f;
    return std::nullopt;
}

// Empty when there is no single selected id, and also when that id no longer names a favorite, so
// the methods below do nothing in either case.
std::optional<StartFavorite> StartMenuFavoritesEditorView::selectedFavorite() const
{
    const auto id = singleSelectedID();
    return id ? favorite(*id) : std::nullopt;
}

// `direction` is -1 for up and 1 for down, as in the row menu.
void StartMenuFavoritesEditorView::moveSelectedOneStep(int direction)
{
    if (const auto f = selectedFavorite())
        services_.launchers.favorites().moveStartFavoriteOneStep(f->id, direction);
}

void StartMenuFavoritesEditorView::renameSelected()
{
    if (const auto f = selectedFavorite())
        promptRename(*f);
}

void StartMenuFavoritesEditorView::changeSelectedIcon()
{
    if (const auto f = selectedFavorite())
        changeIcon(*f);
}

// Same order as the rows on screen, without those inside collapsed folders.
QStringList StartMenuFavoritesEditorView::shownIDs()
{
    QStringList ids;
    for (const auto& node : visibleRows())
        ids.append(node.favorite.id);
    return ids;
}

// Folders are ruled out before the lookup. Whether this gives an id decides if the toolbar and the
// row menu offer an icon change.
std::optional<QString> StartMenuFavoritesEditorView::quicklyLaunchID(const StartFavorite& f) const
{
    if (f.kind == folderKind)
        return std::nullopt;
    return services_.launchers.localIcons().quicklyLaunchItemIdentifier(f);
}

// Looks at all the children of the same parent. An only child is both first and last, so its menu
// has Move Up and Move Down disabled.
bool StartMenuFavoritesEditorView::isFirstChild(const StartFavorite& f) const
{
    const auto siblings = services_.launchers.favorites().sortedFavoriteChildren(f.parentID);
    return !siblings.isEmpty() && siblings.front().id == f.id;
}

bool StartMenuFavoritesEditorView::isLastChild(const StartFavorite& f) const
{
    const auto siblings = services_.launchers.favorites().sortedFavoriteChildren(f.parentID);
    return !siblings.isEmpty() && siblings.back().id == f.id;
}

// Parts join a row's line from left to right in the order they are added here, so the order of the
// calls is the layout.
void StartMenuFavoritesEditorView::addRows()
{
    for (const VisibleNode& node : visibleRows()) {
        const StartFavorite& f = node.favorite;
        const bool folder = f.kind == folderKind;
        const RowParts parts = addRow(f.id, node.depth, folder);
        addIcon(parts, folder ? QImage() : services_.host.launchIconForFavorite(f), 22,
            folder ? u"folder.fill"_s : u"star.fill"_s);
        // A path shows itself, a folder the number of its direct children, collapsed or not, and a
        // kind not named here shows no second line.
        std::optional<QString> detail;
        if (f.kind == u"path"_s)
            detail = f.value;
        else if (folder)
            detail = QString::number(services_.launchers.favorites().sortedFavoriteChildren(f.id).size())
                + u" items"_s;
        else if (f.kind == u"quicklyLaunch"_s)
            detail = u"Quickly Launch item"_s;
        if (detail && detail->isEmpty())
            detail.reset();
        addTexts(parts, f.name, detail);
        if (!folder)
            if (const auto entry = services_.host.launchEntry(f)) {
                auto* box = new QCheckBox(u"Quickly Launch"_s, &parts.row);
                box->setObjectName(u"quicklyLaunchBox"_s);
                box->setToolTip(u"Also show in Quickly Launch"_s);
                // State is set before the connection is made, so showing it doesn't count as a
                // toggle.
                box->setChecked(entry->inQuicklyLaunch);
                box->setEnabled(entry->canQuicklyLaunch);
                // The change may rebuild the rows and delete this box while its signal is still
                // being delivered, so it is queued. The favorite is captured by value because the
                // list it comes from ends with the loop.
                connect(box, &QCheckBox::toggled, this, [this, f](bool on) {
                    QMetaObject::invokeMethod(
                        this, [this, f, on] { setQuicklyLaunch(f, on); }, Qt::QueuedConnection);
                });
                parts.line.addWidget(box);
            }
        parts.line.addStretch(1);
        addHandle(parts);
    }
}

// Move To accepts several rows; the other entries need exactly one favorite, and the icon one
// needs it to have a Quickly Launch id too.
TreeListEditor::ToolbarState StartMenuFavoritesEditorView::toolbarState()
{
    const auto selected = selectedFavorite();
    return { .moveTo = !selection_.ids.isEmpty(),
        .moveUp = selected.has_value(),
        .moveDown = selected.has_value(),
        .rename = selected.has_value(),
        .icon = selected && quicklyLaunchID(*selected).has_value() };
}

// Clears the menu first, so the same menu can be filled again. The entries keep their own copy of
// the ids and act on those even if the selection has changed by the time one is picked.
void StartMenuFavoritesEditorView::fillMoveToMenu(QMenu& menu, const QStringList& list)
{
    menu.clear();
    const QSet<QString> ids(list.begin(), list.end());
    // The lambdas below capture this reference by reference, which binds them to the launchers'
    // object and not to the local name, so they stay valid after this returns.
    StartFavorites& favorites = services_.launchers.favorites();
    connect(menu.addAction(glyphIcon(*this, u"arrow.up.to.line"_s), u"Top Level"_s), &QAction::triggered,
        this, [&favorites, ids] { favorites.moveFavorites(ids, std::nullopt); });
    connect(menu.addAction(glyphIcon(*this, u"folder.badge.plus"_s), u"New Folder…"_s), &QAction::triggered,
        this, [this, ids] { promptNewFavoritesFolder(std::nullopt, ids); });
    menu.addSeparator();
    // The folder's id is copied into its entry, since the list being looped over is gone when the
    // entry is picked.
    for (const StartFavorite& folder : favorites.favoriteFolderMoveTargets(ids))
        connect(menu.addAction(glyphIcon(*this, u"folder"_s), folder.name), &QAction::triggered, this,
            [&favorites, ids, id = folder.id] { favorites.moveFavorites(ids, id); });
}

// Returns false, with nothing added, when the id no longer names a favorite.
bool StartMenuFavoritesEditorView::fillRowMenu(QMenu& menu, const QString& id)
{
    const auto found = favorite(id);
    if (!found)
        return false;
    const StartFavorite f = *found;
    const bool folder = f.kind == folderKind;
    // A row inside the selection stands for the whole selection, any other row for itself. With A
    // and B selected, the menu on A offers "Remove 2 Items" and the menu on C plain "Remove". Only
    // Move To and Remove use these targets; the other entries act on the clicked row.
    const QSet<QString> targets = selection_.ids.contains(id) ? selection_.ids : QSet<QString> { id };
    const auto add = [this, &menu](const QString& symbol, const QString& title, std::function<void()> run) {
        return addMenuEntry(menu, symbol, title, std::move(run));
    };
    if (folder) {
        add(u"doc.badge.plus"_s, u"Add File / Folder…"_s,
            [this, id] { services_.host.addShortcutFromApplications(id); });
        add(u"folder.badge.plus"_s, u"New Folder…"_s, [this, id] { promptNewFavoritesFolder(id, {}); });
        const bool collapsed = collapsedFolders_.contains(id);
        add(collapsed ? u"chevron.down"_s : u"chevron.up"_s, collapsed ? u"Expand"_s : u"Collapse"_s,
            [this, id] { toggleFolder(id); });
        menu.addSeparator();
    }
    add(u"character.cursor.ibeam"_s, u"Rename…"_s, [this, f] { promptRename(f); });
    if (quicklyLaunchID(f))
        add(u"photo"_s, u"Change Icon…"_s, [this, f] { changeIcon(f); });
    if (f.kind != u"window"_s) {
        // A favorite of an application this desktop lacks has nothing to copy: shown, not offered.
        const auto entry = folder ? std::nullopt : services_.host.launchEntry(f);
        // A folder has no launch entry looked up and is offered without one.
        add(u"bolt.horizontal"_s, u"Copy to Quickly Launch"_s, [this, f] {
            (void)services_.lists.addFavoriteToQuicklyLaunch(f);
        })->setEnabled(folder || (entry && entry->canQuicklyLaunch));
    }
    if (f.kind == u"path"_s)
        add(u"magnifyingglass"_s, shell::words::showInFileManager(finder()),
            [this, path = f.value] { services_.host.revealInFileManager(path); });
    menu.addSeparator();
    StartFavorites& favorites = services_.launchers.favorites();
    add(u"arrow.up"_s, u"Move Up"_s, [&favorites, id] {
        favorites.moveStartFavoriteOneStep(id, -1);
    })->setEnabled(!isFirstChild(f));
    add(u"arrow.down"_s, u"Move Down"_s, [&favorites, id] {
        favorites.moveStartFavoriteOneStep(id, 1);
    })->setEnabled(!isLastChild(f));
    QMenu* moveTo = menu.addMenu(glyphIcon(*this, u"arrow.turn.down.right"_s), u"Move To"_s);
    fillMoveToMenu(*moveTo, QStringList(targets.begin(), targets.end()));
    menu.addSeparator();
    add(u"trash"_s,
        targets.size() >= 2 ? u"Remove "_s + QString::number(targets.size()) + u" Items"_s : u"Remove"_s,
        [this, targets] { removeFavorites(targets); });
    return true;
}

// Used in two ways: Move To passes no parent and the ids to move, a folder's row menu passes
// itself as parent and nothing to move.
void StartMenuFavoritesEditorView::promptNewFavoritesFolder(
    const std::optional<QString>& parent, const QSet<QString>& moving)
{
    shell::Alert alert { .messageText = u"New Favorites Folder"_s,
        .informativeText = u"This creates a folder in the Favorites list only."_s,
        .buttons = { u"Create"_s, u"Cancel"_s } };
    alert.textField = shell::AlertTextField { .placeholder = u"Folder Name"_s, .text = {} };
    const auto answer = services_.alerts.presentTaskbarAlert(alert);
    if (answer.response != shell::alertFirstButton)
        return;
    // The folder has to exist before anything can move into it. If none was created, the items
    // stay where they are and the selection is untouched.
    const auto folder = services_.launchers.favorites().addFavoriteFolder(answer.text, parent);
    if (!folder || moving.isEmpty())
        return;
    services_.launchers.favorites().moveFavorites(moving, *folder);
    // The moved items end up selected, not the new folder.
    selection_.ids = moving;
    showSelection();
}

void StartMenuFavoritesEditorView::promptRename(const StartFavorite& f)
{
    shell::Alert alert { .messageText = f.kind == folderKind ? u"Rename Folder"_s : u"Rename Favorite"_s,
        .informativeText = u"This changes the name shown in Favorites only."_s,
        .buttons = { u"Rename"_s, u"Cancel"_s } };
    // The field starts with the current name, so the user edits it instead of typing it anew.
    alert.textField = shell::AlertTextField { .placeholder = {}, .text = f.name };
    const auto answer = services_.alerts.presentTaskbarAlert(alert);
    if (answer.response == shell::alertFirstButton)
        services_.launchers.favorites().renameStartFavorite(f.id, answer.text);
}

// Takes the ids out of the selection at once and leaves the removal for a later turn, after the
// menu or button that asked for it has finished. The ids are read again after the subtraction, so
// a caller must pass a set of its own, not selection_.ids itself.
void StartMenuFavoritesEditorView::removeFavorites(const QSet<QString>& ids)
{
    if (ids.isEmpty())
        return;
    selection_.ids.subtract(ids);
    showSelection();
    QMetaObject::invokeMethod(
        this, [this, ids] { services_.lists.removeStartFavoritesAsking(ids); }, Qt::QueuedConnection);
}

// Looks the entry up again, since this runs a turn after the click and the favorite's launch entry
// may have changed meanwhile.
void StartMenuFavoritesEditorView::setQuicklyLaunch(const StartFavorite& f, bool on)
{
    const auto entry = services_.host.launchEntry(f);
    if (!entry)
        return;
    // With no item yet, switching on adds the entry's path, if it has one, and switching off has
    // nothing to do.
    if (!entry->quicklyLaunchItem) {
        if (on && entry->path)
            (void)services_.launchers.paths().addCustomQuicklyLaunchPath(*entry->path, true);
        return;
    }
    const QuicklyLaunchItem& item = *entry->quicklyLaunchItem;
    // A built-in item is switched on or off in place and never removed. Any other item is removed
    // when switched off, and made visible again when switched on, as it exists already.
    if (QuicklyLaunchItem::isBuiltIn(item.kind))
        services_.launchers.items().setBuiltInQuicklyLaunchItemEnabled(item.kind, on);
    else if (!on)
        services_.launchers.maintenance().removeQuicklyLaunchItem(item);
    else
        services_.launchers.items().setQuicklyLaunchItemHidden(item.id, false);
}

// The icon key is the prefix followed by the id, so an id "abc" opens "ql-local:abc". Without an
// id nothing opens.
void StartMenuFavoritesEditorView::changeIcon(const StartFavorite& f)
{
    if (const auto id = quicklyLaunchID(f))
        services_.host.editIconKey(u"ql-local:"_s + *id);
}

// The cue decides the place: into a folder, before or after a row, or the top level when there is
// no cue.
void StartMenuFavoritesEditorView::applyDroppedFavoriteIDs(
    const QStringList& ids, const std::optional<EditorDropCue>& cue)
{
    StartFavorites& favorites = services_.launchers.favorites();
    const QSet<QString> set(ids.begin(), ids.end());
    if (cue && cue->zone == EditorDropCue::Zone::into) {
        favorites.moveFavorites(set, cue->id);
        // Opens the folder, so that the rows just dropped into it can be seen.
        collapsedFolders_.remove(cue->id);
    } else if (cue) {
        // This takes the list and not the set, because a set would lose the order in which the
        // rows were dragged.
        favorites.placeStartFavorites(ids, cue->id, cue->zone == EditorDropCue::Zone::after);
    } else {
        favorites.moveFavorites(set, std::nullopt);
    }
    selection_.ids = set;
    showSelection();
    // The collapsed folders are view state, so opening one changes no setting that would bring a
    // rebuild by itself.
    scheduleRebuild();
}

void StartMenuFavoritesEditorView::addDroppedFavoriteFile(
    const QString& path, const std::optional<EditorDropCue>& cue)
{
    // Asked before anything is added; an answer that is missing or picks neither list leaves both
    // unchanged.
    const auto targets = services_.host.askLaunchAddTargets();
    if (!targets || (!targets->quicklyLaunch && !targets->favorites))
        return;
    if (targets->quicklyLaunch)
        (void)services_.launchers.paths().addCustomQuicklyLaunchPath(path, true);
    if (!targets->favorites)
        return;
    // Dropped into a folder, the file gets that folder as parent; beside a row, it gets the row's
    // own parent. Without a cue, or if the row has gone, it goes to the top level.
    std::optional<QString> parent;
    if (cue && cue->zone == EditorDropCue::Zone::into)
        parent = cue->id;
    else if (cue)
        if (const auto next = favorite(cue->id))
            parent = next->parentID;
    const auto id = services_.launchers.favorites().addFavorite(path, parent);
    // Adding takes a parent but no position, so a drop beside a row needs this second step. A file
    // dropped after B in folder F is first added to F and then placed after B.
    if (id && cue && cue->zone != EditorDropCue::Zone::into)
        services_.launchers.favorites().placeStartFavorites(
            { *id }, cue->id, cue->zone == EditorDropCue::Zone::after);
}

bool StartMenuFavoritesEditorView::finder() const
{
    return finderOn(services_.model);
}

} // namespace deze::launchers

#include "launchers/views/StartMenuFavoritesEditorView.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "appearance/views/TabCloseButton.h"
#include "launchers/LaunchListMoves.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/StartFavorites.h"
#include "launchers/views/EditorEndArea.h"
#include "launchers/views/EditorParts.h"
#include "launchers/views/EditorRow.h"
#include "launchers/views/LaunchEditorHost.h"
#include "model/AppModel.h"
#include "platform/DraggedFiles.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"
#include "shell/DesktopWords.h"
#include "shell/Requests.h"
#include "shell/views/SunkenLine.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::launchers {

using namespace editor;

namespace {

const QString folderKind = u"favoriteFolder"_s;

} // namespace

StartMenuFavoritesEditorView::StartMenuFavoritesEditorView(Services services, QWidget* parent)
    : QWidget(parent), services_(services)
{
    setObjectName(u"favoritesEditor"_s);
    setMinimumSize(600, 420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new QWidget(this);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* glyph = new QLabel(title);
    glyph->setPixmap(glyphIcon(*this, u"star.fill"_s, 17).pixmap(22, 22));
    titleRow->addWidget(glyph);
    auto* name = new QLabel(u"Favorites"_s, title);
    name->setFont(scaled(name->font(), 1.55, true));
    titleRow->addWidget(name);
    titleRow->addWidget(new appearance::HelpButton(u"Quickly Launch & Favorites"_s, services_.requests, title));
    titleRow->addSpacing(24);
    titleRow->addStretch(1);
    auto* description = secondaryLabel(
        u"Start menu order, top to bottom. Drag rows to rearrange them; drop on the middle of a folder to put an item inside it. Drag apps, files, folders or aliases here from %1 to add them."_s
            .arg(shell::words::fileManager(finder())),
        0.85, title);
    description->setWordWrap(true);
    description->setMaximumWidth(560);
    description->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titleRow->addWidget(description);

    auto* band = new QWidget(this);
    auto* toolbar = new QHBoxLayout(band);
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->setSpacing(8);
    toolbar->addWidget(services_.host.makeAddMenu(band));
    auto* newFolder = toolButton(band, u"folder.badge.plus"_s, u"New Folder…"_s, u"newFolder"_s);
    connect(newFolder, &QToolButton::clicked, this, [this] { promptNewFavoritesFolder(std::nullopt, {}); });
    toolbar->addWidget(newFolder);
    moveTo_ = toolButton(band, u"arrow.turn.down.right"_s, u"Move To"_s, u"moveTo"_s);
    moveTo_->setPopupMode(QToolButton::InstantPopup);
    auto* moveToMenu = new QMenu(moveTo_);
    connect(moveToMenu, &QMenu::aboutToShow, this, [this, moveToMenu] { fillMoveToMenu(*moveToMenu, selection_.ids); });
    moveTo_->setMenu(moveToMenu);
    toolbar->addWidget(moveTo_);
    StartFavorites& favorites = services_.launchers.favorites();
    moveUp_ = toolButton(band, u"arrow.up"_s, {}, u"moveUp"_s);
    moveUp_->setToolTip(u"Move Up"_s);
    connect(moveUp_, &QAbstractButton::clicked, this, [this, &favorites] {
        if (const auto f = selectedFavorite())
            favorites.moveStartFavoriteOneStep(f->id, -1);
    });
    moveDown_ = toolButton(band, u"arrow.down"_s, {}, u"moveDown"_s);
    moveDown_->setToolTip(u"Move Down"_s);
    connect(moveDown_, &QAbstractButton::clicked, this, [this, &favorites] {
        if (const auto f = selectedFavorite())
            favorites.moveStartFavoriteOneStep(f->id, 1);
    });
    rename_ = toolButton(band, u"character.cursor.ibeam"_s, u"Rename…"_s, u"rename"_s);
    connect(rename_, &QAbstractButton::clicked, this, [this] {
        if (const auto f = selectedFavorite())
            promptRename(*f);
    });
    icon_ = toolButton(band, u"photo"_s, u"Icon…"_s, u"icon"_s);
    icon_->setToolTip(u"Change this item's icon (Application Icons & Window Colors)"_s);
    connect(icon_, &QAbstractButton::clicked, this, [this] {
        if (const auto f = selectedFavorite())
            changeIcon(*f);
    });
    remove_ = toolButton(band, u"trash"_s, u"Remove"_s, u"remove"_s);
    connect(remove_, &QAbstractButton::clicked, this, [this] { removeFavorites(selection_.ids); });
    for (auto* button : { moveUp_, moveDown_, rename_, icon_, remove_ })
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    toolbar->addWidget(services_.host.makeSaveLoadMenu(band));
    column->addWidget(services_.host.makeTabHeader(title, band, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(10, 10, 10, 10);
    listColumn->setSpacing(2);
    auto* rowsHost = new QWidget(list);
    rows_ = new QVBoxLayout(rowsHost);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(2);
    listColumn->addWidget(rowsHost);
    endArea_ = new EditorEndArea([this] { clearSelection(); },
        [this](const QMimeData& mime) { return handleFavoritesDrop(mime, std::nullopt); },
        [this](const QMimeData& mime) { services_.draggedFiles.ask(mime); }, list);
    listColumn->addWidget(endArea_, 1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    auto* line = shell::sunkenLine(this);
    column->addWidget(line);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(14, 14, 14, 14);
    footer->addWidget(secondaryLabel(finder()
            ? u"Folders created here organize Favorites only; they do not create or move Finder folders."_s
            : u"Folders created here organize Favorites only; they do not create or move folders on disk."_s,
        0.85, this));
    footer->addStretch(1);
    footer->addWidget(new appearance::TabCloseButton([this] { services_.requests.closeSettings(); }, this));
    column->addLayout(footer);

    // Ids that no longer name a favorite leave the selection and the collapsed folders.
    services_.model.onChange(setting::startFavorites, this, [this] {
        QSet<QString> ids;
        for (const auto& f : services_.model.startFavorites())
            ids.insert(f.id);
        selection_.ids.intersect(ids);
        collapsedFolders_.intersect(ids);
    });
    connect(&services_.model, &AppModel::changed, this, &StartMenuFavoritesEditorView::scheduleRebuild);
    rebuild();
}

QList<StartMenuFavoritesEditorView::VisibleNode> StartMenuFavoritesEditorView::visibleRows() const
{
    QList<VisibleNode> rows;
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

std::optional<StartFavorite> StartMenuFavoritesEditorView::favorite(const QString& id) const
{
    for (const auto& f : services_.model.startFavorites())
        if (f.id == id)
            return f;
    return std::nullopt;
}

std::optional<StartFavorite> StartMenuFavoritesEditorView::selectedFavorite() const
{
    if (selection_.ids.size() != 1)
        return std::nullopt;
    QString id;
    for (const QString& only : selection_.ids)
        id = only;
    return favorite(id);
}

QStringList StartMenuFavoritesEditorView::shownIDs() const
{
    QStringList ids;
    for (const auto& node : visibleRows())
        ids.append(node.favorite.id);
    return ids;
}

QStringList StartMenuFavoritesEditorView::selectedInDisplayOrder() const
{
    return selection_.inOrder(shownIDs());
}

void StartMenuFavoritesEditorView::selectFavorite(const QString& id, Qt::KeyboardModifiers modifiers)
{
    selection_.select(id, modifiers, shownIDs());
    showSelection();
}

void StartMenuFavoritesEditorView::toggleFolderCollapsed(const QString& id)
{
    if (!collapsedFolders_.remove(id))
        collapsedFolders_.insert(id);
    scheduleRebuild();
}

void StartMenuFavoritesEditorView::scheduleRebuild()
{
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            rebuildQueued_ = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

void StartMenuFavoritesEditorView::clearSelection()
{
    selection_.ids.clear();
    showSelection();
}

std::optional<QString> StartMenuFavoritesEditorView::quicklyLaunchID(const StartFavorite& f) const
{
    if (f.kind == folderKind)
        return std::nullopt;
    return services_.launchers.localIcons().quicklyLaunchItemIdentifier(f);
}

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

void StartMenuFavoritesEditorView::rebuild()
{
    if (dragging_)
        return; // redrawn once the drag has ended
    clearRows(*rows_);
    rowWidgets_.clear();
    QWidget* host = rows_->parentWidget();
    const auto rows = visibleRows();
    if (rows.isEmpty()) {
        rows_->addWidget(emptyState(host, *this, u"star"_s, u"No Favorites"_s,
            u"Drag an app, file, or folder from %1 into this window."_s.arg(
                shell::words::fileManager(finder()))));
    }
    for (const auto& node : rows)
        rows_->addWidget(rowWidget(node, host));
    endArea_->setBarAllowed(!rows.isEmpty());
    showSelection();
}

QWidget* StartMenuFavoritesEditorView::rowWidget(const VisibleNode& node, QWidget* parent)
{
    const StartFavorite f = node.favorite;
    const bool folder = f.kind == folderKind;
    auto* widget = new EditorRow(f.id, rowHeight, folder, dropCue_,
        [this](const EditorDropCue& cue, const QMimeData& mime) { return handleFavoritesDrop(mime, cue); },
        EditorRow::Actions {
            .click = [this, id = f.id](Qt::KeyboardModifiers modifiers) { selectFavorite(id, modifiers); },
            .contextMenu =
                [this, id = f.id](QPoint at) {
                    if (QMenu* menu = rowContextMenu(id))
                        menu->popup(at);
                },
            .drag =
                [this, id = f.id](EditorRow& source) {
                    const QPixmap picture = source.grab().scaledToHeight(rowHeight / 2 + 8, Qt::SmoothTransformation);
                    runEditorDrag(*this, editorDragMimeData(favoritesEditorPrefix, dragIDs(id)), picture, dragging_);
                    // What the drop changed is drawn now that no row is in use.
                    scheduleRebuild();
                },
            // An outside drag's files are asked for at once: its source may be slow to answer.
            .dragEntered = [this](const QMimeData& mime) { services_.draggedFiles.ask(mime); } },
        parent);
    connect(widget, &EditorRow::cueChanged, this, [this] {
        for (auto* r : rowWidgets_)
            r->update();
    });
    rowWidgets_.append(widget);
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(node.depth * 18 + 4, 0, 8, 0);
    line->setSpacing(8);
    if (folder) {
        auto* disclosure = new QToolButton(widget);
        disclosure->setObjectName(u"disclosure"_s);
        disclosure->setAutoRaise(true);
        disclosure->setFixedSize(14, 22);
        const bool open = !collapsedFolders_.contains(f.id);
        disclosure->setIcon(glyphIcon(*this, open ? u"chevron.down"_s : u"chevron.right"_s, 10));
        disclosure->setToolTip(open ? u"Collapse"_s : u"Expand"_s);
        connect(disclosure, &QToolButton::clicked, this, [this, id = f.id] { toggleFolderCollapsed(id); });
        line->addWidget(disclosure);
    } else {
        line->addSpacing(14);
    }
    auto* icon = new QLabel(widget);
    icon->setFixedSize(22, 22);
    const QImage image = folder ? QImage() : services_.host.launchIconForFavorite(f);
    if (image.isNull()) {
        icon->setPixmap(glyphIcon(*this, folder ? u"folder.fill"_s : u"star.fill"_s, 15).pixmap(22, 22));
    } else {
        const double ratio = devicePixelRatioF();
        QPixmap pixmap = QPixmap::fromImage(image.scaled(QSize(22, 22) * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        icon->setPixmap(pixmap);
    }
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new QLabel(f.name, widget);
    name->setObjectName(u"rowName"_s);
    texts->addWidget(name);
    QString detail;
    if (f.kind == u"path"_s)
        detail = f.value;
    else if (folder)
        detail = QString::number(services_.launchers.favorites().sortedFavoriteChildren(f.id).size()) + u" items"_s;
    else if (f.kind == u"quicklyLaunch"_s)
        detail = u"Quickly Launch item"_s;
    if (!detail.isEmpty()) {
        auto* label = secondaryLabel({}, 0.8, widget);
        label->setObjectName(u"rowDetail"_s);
        label->setText(label->fontMetrics().elidedText(detail, Qt::ElideMiddle, 380));
        texts->addWidget(label);
    }
    line->addLayout(texts);
    if (!folder)
        if (const auto entry = services_.host.launchEntry(f)) {
            auto* box = new QCheckBox(u"Quickly Launch"_s, widget);
            box->setObjectName(u"quicklyLaunchBox"_s);
            box->setToolTip(u"Also show in Quickly Launch"_s);
            box->setChecked(entry->inQuicklyLaunch);
            box->setEnabled(entry->canQuicklyLaunch);
            connect(box, &QCheckBox::toggled, this, [this, f](bool on) {
                QMetaObject::invokeMethod(this, [this, f, on] { setQuicklyLaunch(f, on); }, Qt::QueuedConnection);
            });
            line->addWidget(box);
        }
    line->addStretch(1);
    auto* handle = new QLabel(widget);
    handle->setPixmap(glyphIcon(*this, u"line.3.horizontal"_s).pixmap(16, 16));
    handle->setToolTip(u"Drag to rearrange"_s);
    handle->setEnabled(false);
    line->addWidget(handle);
    return widget;
}

void StartMenuFavoritesEditorView::showSelection()
{
    for (auto* row : rowWidgets_)
        row->setSelected(selection_.ids.contains(row->id()));
    const auto selected = selectedFavorite();
    moveTo_->setEnabled(!selection_.ids.isEmpty());
    moveUp_->setEnabled(selected.has_value());
    moveDown_->setEnabled(selected.has_value());
    rename_->setEnabled(selected.has_value());
    icon_->setEnabled(selected && quicklyLaunchID(*selected).has_value());
    remove_->setEnabled(!selection_.ids.isEmpty());
}

void StartMenuFavoritesEditorView::fillMoveToMenu(QMenu& menu, const QSet<QString>& ids)
{
    menu.clear();
    StartFavorites& favorites = services_.launchers.favorites();
    connect(menu.addAction(glyphIcon(*this, u"arrow.up.to.line"_s), u"Top Level"_s), &QAction::triggered, this,
        [&favorites, ids] { favorites.moveFavorites(ids, std::nullopt); });
    connect(menu.addAction(glyphIcon(*this, u"folder.badge.plus"_s), u"New Folder…"_s), &QAction::triggered, this,
        [this, ids] { promptNewFavoritesFolder(std::nullopt, ids); });
    menu.addSeparator();
    for (const StartFavorite& folder : favorites.favoriteFolderMoveTargets(ids))
        connect(menu.addAction(glyphIcon(*this, u"folder"_s), folder.name), &QAction::triggered, this,
            [&favorites, ids, id = folder.id] { favorites.moveFavorites(ids, id); });
}

QMenu* StartMenuFavoritesEditorView::rowContextMenu(const QString& id)
{
    const auto found = favorite(id);
    if (!found)
        return nullptr;
    const StartFavorite f = *found;
    const bool folder = f.kind == folderKind;
    const QSet<QString> targets = selection_.ids.contains(id) ? selection_.ids : QSet<QString> { id };
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(u"favoritesEditorRowMenu"_s);
    const auto add = [this](const QString& symbol, const QString& title, std::function<void()> run) {
        QAction* action = menu_->addAction(glyphIcon(*this, symbol), title);
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    if (folder) {
        add(u"doc.badge.plus"_s, u"Add File / Folder…"_s, [this, id] { services_.host.addShortcutFromApplications(id); });
        add(u"folder.badge.plus"_s, u"New Folder…"_s, [this, id] { promptNewFavoritesFolder(id, {}); });
        const bool collapsed = collapsedFolders_.contains(id);
        add(collapsed ? u"chevron.down"_s : u"chevron.up"_s, collapsed ? u"Expand"_s : u"Collapse"_s,
            [this, id] { toggleFolderCollapsed(id); });
        menu_->addSeparator();
    }
    add(u"character.cursor.ibeam"_s, u"Rename…"_s, [this, f] { promptRename(f); });
    if (quicklyLaunchID(f))
        add(u"photo"_s, u"Change Icon…"_s, [this, f] { changeIcon(f); });
    if (f.kind != u"window"_s) {
        // A favorite of an application this desktop lacks has nothing to copy: shown, not offered.
        const auto entry = folder ? std::nullopt : services_.host.launchEntry(f);
        add(u"bolt.horizontal"_s, u"Copy to Quickly Launch"_s, [this, f] {
            (void)services_.lists.addFavoriteToQuicklyLaunch(f);
        })->setEnabled(folder || (entry && entry->canQuicklyLaunch));
    }
    if (f.kind == u"path"_s)
        add(u"magnifyingglass"_s, shell::words::showInFileManager(finder()),
            [this, path = f.value] { services_.host.revealInFileManager(path); });
    menu_->addSeparator();
    StartFavorites& favorites = services_.launchers.favorites();
    add(u"arrow.up"_s, u"Move Up"_s, [&favorites, id] { favorites.moveStartFavoriteOneStep(id, -1); })
        ->setEnabled(!isFirstChild(f));
    add(u"arrow.down"_s, u"Move Down"_s, [&favorites, id] { favorites.moveStartFavoriteOneStep(id, 1); })
        ->setEnabled(!isLastChild(f));
    QMenu* moveTo = menu_->addMenu(glyphIcon(*this, u"arrow.turn.down.right"_s), u"Move To"_s);
    fillMoveToMenu(*moveTo, targets);
    menu_->addSeparator();
    add(u"trash"_s, targets.size() >= 2 ? u"Remove "_s + QString::number(targets.size()) + u" Items"_s : u"Remove"_s,
        [this, targets] { removeFavorites(targets); });
    return menu_;
}

void StartMenuFavoritesEditorView::promptNewFavoritesFolder(const std::optional<QString>& parent, const QSet<QString>& moving)
{
    shell::Alert alert { .messageText = u"New Favorites Folder"_s,
        .informativeText = u"This creates a folder in the Favorites list only."_s,
        .buttons = { u"Create"_s, u"Cancel"_s } };
    alert.textField = shell::AlertTextField { .placeholder = u"Folder Name"_s, .text = {} };
    const auto answer = services_.alerts.presentTaskbarAlert(alert);
    if (answer.response != shell::alertFirstButton)
        return;
    const auto folder = services_.launchers.favorites().addFavoriteFolder(answer.text, parent);
    if (!folder || moving.isEmpty())
        return;
    services_.launchers.favorites().moveFavorites(moving, *folder);
    selection_.ids = moving;
    showSelection();
}

void StartMenuFavoritesEditorView::promptRename(const StartFavorite& f)
{
    shell::Alert alert { .messageText = f.kind == folderKind ? u"Rename Folder"_s : u"Rename Favorite"_s,
        .informativeText = u"This changes the name shown in Favorites only."_s,
        .buttons = { u"Rename"_s, u"Cancel"_s } };
    alert.textField = shell::AlertTextField { .placeholder = {}, .text = f.name };
    const auto answer = services_.alerts.presentTaskbarAlert(alert);
    if (answer.response == shell::alertFirstButton)
        services_.launchers.favorites().renameStartFavorite(f.id, answer.text);
}

void StartMenuFavoritesEditorView::removeFavorites(const QSet<QString>& ids)
{
    if (ids.isEmpty())
        return;
    selection_.ids.subtract(ids);
    showSelection();
    QMetaObject::invokeMethod(
        this, [this, ids] { services_.lists.removeStartFavoritesAsking(ids); }, Qt::QueuedConnection);
}

void StartMenuFavoritesEditorView::setQuicklyLaunch(const StartFavorite& f, bool on)
{
    const auto entry = services_.host.launchEntry(f);
    if (!entry)
        return;
    if (!entry->quicklyLaunchItem) {
        if (on && entry->path)
            (void)services_.launchers.paths().addCustomQuicklyLaunchPath(*entry->path, true);
        return;
    }
    const QuicklyLaunchItem& item = *entry->quicklyLaunchItem;
    if (QuicklyLaunchItem::isBuiltIn(item.kind))
        services_.launchers.items().setBuiltInQuicklyLaunchItemEnabled(item.kind, on);
    else if (!on)
        services_.launchers.maintenance().removeQuicklyLaunchItem(item);
    else
        services_.launchers.items().setQuicklyLaunchItemHidden(item.id, false);
}

void StartMenuFavoritesEditorView::changeIcon(const StartFavorite& f)
{
    if (const auto id = quicklyLaunchID(f))
        services_.host.editIconKey(u"ql-local:"_s + *id);
}

QStringList StartMenuFavoritesEditorView::dragIDs(const QString& id)
{
    if (!selection_.ids.contains(id)) {
        selection_.ids = { id };
        selection_.anchor = id;
        showSelection();
    }
    return selectedInDisplayOrder();
}

bool StartMenuFavoritesEditorView::handleFavoritesDrop(const QMimeData& mime, const std::optional<EditorDropCue>& cue)
{
    if (mime.hasUrls()) {
        // No file that came (a web link, a source that never answered) is no drop to report done.
        const QStringList files = droppedFiles(services_.draggedFiles, mime);
        for (const QString& file : files)
            addDroppedFavoriteFile(file, cue);
        return !files.isEmpty();
    }
    // Another program's text is never a row of this editor, and is not read (that would wait).
    if (services_.draggedFiles.fromOtherProgram(mime))
        return mime.hasText();
    if (mime.hasText()) {
        if (const auto ids = editorDragPayloadIDs(favoritesEditorPrefix, mime.text()))
            applyDroppedFavoriteIDs(*ids, cue);
        return true;
    }
    return false;
}

void StartMenuFavoritesEditorView::applyDroppedFavoriteIDs(const QStringList& ids, const std::optional<EditorDropCue>& cue)
{
    StartFavorites& favorites = services_.launchers.favorites();
    const QSet<QString> set(ids.begin(), ids.end());
    if (cue && cue->zone == EditorDropCue::Zone::into) {
        favorites.moveFavorites(set, cue->id);
        collapsedFolders_.remove(cue->id);
    } else if (cue) {
        favorites.placeStartFavorites(ids, cue->id, cue->zone == EditorDropCue::Zone::after);
    } else {
        favorites.moveFavorites(set, std::nullopt);
    }
    selection_.ids = set;
    showSelection();
    scheduleRebuild();
}

void StartMenuFavoritesEditorView::addDroppedFavoriteFile(const QString& path, const std::optional<EditorDropCue>& cue)
{
    const auto targets = services_.host.askLaunchAddTargets();
    if (!targets || (!targets->quicklyLaunch && !targets->favorites))
        return;
    if (targets->quicklyLaunch)
        (void)services_.launchers.paths().addCustomQuicklyLaunchPath(path, true);
    if (!targets->favorites)
        return;
    std::optional<QString> parent;
    if (cue && cue->zone == EditorDropCue::Zone::into)
        parent = cue->id;
    else if (cue)
        if (const auto next = favorite(cue->id))
            parent = next->parentID;
    const auto id = services_.launchers.favorites().addFavorite(path, parent);
    if (id && cue && cue->zone != EditorDropCue::Zone::into)
        services_.launchers.favorites().placeStartFavorites({ *id }, cue->id, cue->zone == EditorDropCue::Zone::after);
}

bool StartMenuFavoritesEditorView::finder() const
{
    return services_.model.desktopOffers(platform::DesktopFeature::Finder);
}

} // namespace deze::launchers

#include "launchers/views/QuicklyLaunchEditorView.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "appearance/views/TabCloseButton.h"
#include "launchers/LaunchListMoves.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/StartFavorites.h"
#include "launchers/views/EditorEndArea.h"
#include "launchers/views/EditorParts.h"
#include "launchers/views/EditorRow.h"
#include "launchers/views/LaunchEditorHost.h"
#include "launchers/views/QuicklyLaunchMethodsPanel.h"
#include "model/AppModel.h"
#include "platform/DraggedFiles.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"
#include "shell/DesktopWords.h"
#include "shell/Requests.h"
#include "shell/views/SunkenLine.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::launchers {

using namespace editor;

namespace {

using Kind = QuicklyLaunchItem::Kind;

bool hasNewWindowMethod(Kind kind)
{
    return kind == Kind::safari || kind == Kind::chrome || kind == Kind::finder || kind == Kind::textEdit;
}

} // namespace

QuicklyLaunchEditorView::QuicklyLaunchEditorView(Services services, QWidget* parent)
    : QWidget(parent), services_(services)
{
    setObjectName(u"quicklyLaunchEditor"_s);
    setMinimumSize(700, 460);
    setAcceptDrops(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new QWidget(this);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* glyph = new QLabel(title);
    glyph->setPixmap(glyphIcon(*this, u"bolt.horizontal.fill"_s, 17).pixmap(22, 22));
    titleRow->addWidget(glyph);
    auto* name = new QLabel(u"Quickly Launch"_s, title);
    name->setFont(scaled(name->font(), 1.55, true));
    titleRow->addWidget(name);
    titleRow->addWidget(new appearance::HelpButton(u"Quickly Launch & Favorites"_s, services_.requests, title));
    titleRow->addSpacing(24);
    titleRow->addStretch(1);
    auto* description = secondaryLabel(
        u"Taskbar order, top to bottom. Drag rows to rearrange them; drop on the middle of a folder to put an item inside it. Drag apps, files, folders or aliases here from %1 to add them."_s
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
    connect(newFolder, &QToolButton::clicked, this, [this] { promptNewQuicklyLaunchFolder({}); });
    toolbar->addWidget(newFolder);
    moveTo_ = toolButton(band, u"arrow.turn.down.right"_s, u"Move To"_s, u"moveTo"_s);
    moveTo_->setPopupMode(QToolButton::InstantPopup);
    auto* moveToMenu = new QMenu(moveTo_);
    connect(moveToMenu, &QMenu::aboutToShow, this, [this, moveToMenu] {
        QStringList ids(selection_.ids.begin(), selection_.ids.end());
        // Display order first, then the ids no row shows, in a fixed order.
        QStringList ordered = selectedInDisplayOrder();
        ids.sort();
        for (const QString& id : ids)
            if (!ordered.contains(id))
                ordered.append(id);
        fillMoveToMenu(*moveToMenu, ordered);
    });
    moveTo_->setMenu(moveToMenu);
    toolbar->addWidget(moveTo_);
    moveUp_ = toolButton(band, u"arrow.up"_s, {}, u"moveUp"_s);
    moveUp_->setToolTip(u"Move Up"_s);
    connect(moveUp_, &QAbstractButton::clicked, this, [this] {
        if (const auto item = singleSelectedItem())
            services_.launchers.maintenance().moveQuicklyLaunchItemOneStep(item->id, -1);
    });
    moveDown_ = toolButton(band, u"arrow.down"_s, {}, u"moveDown"_s);
    moveDown_->setToolTip(u"Move Down"_s);
    connect(moveDown_, &QAbstractButton::clicked, this, [this] {
        if (const auto item = singleSelectedItem())
            services_.launchers.maintenance().moveQuicklyLaunchItemOneStep(item->id, 1);
    });
    rename_ = toolButton(band, u"character.cursor.ibeam"_s, u"Rename…"_s, u"rename"_s);
    connect(rename_, &QAbstractButton::clicked, this, [this] {
        if (const auto item = singleSelectedItem())
            promptRenameQuicklyLaunchFolder(*item);
    });
    icon_ = toolButton(band, u"photo"_s, u"Icon…"_s, u"icon"_s);
    icon_->setToolTip(u"Change this item's icon (Application Icons & Window Colors)"_s);
    connect(icon_, &QAbstractButton::clicked, this, [this] {
        if (const auto item = singleSelectedItem())
            services_.host.editQuicklyLaunchItemIcon(*item);
    });
    remove_ = toolButton(band, u"trash"_s, u"Remove"_s, u"remove"_s);
    connect(remove_, &QAbstractButton::clicked, this, &QuicklyLaunchEditorView::removeSelected);
    for (auto* button : { moveUp_, moveDown_, rename_, icon_, remove_ })
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    toolbar->addWidget(services_.host.makeSaveLoadMenu(band));
    column->addWidget(services_.host.makeTabHeader(title, band, this));

    auto* settingsRows = new QWidget(this);
    auto* settingsColumn = new QVBoxLayout(settingsRows);
    settingsColumn->setContentsMargins(14, 10, 14, 10);
    settingsColumn->setSpacing(8);
    auto* builtIn = new QHBoxLayout;
    builtIn->setSpacing(12);
    auto* builtInLabel = secondaryLabel(u"Built-in"_s, 0.85, settingsRows);
    builtInLabel->setFont(scaled(builtInLabel->font(), 1.0, true));
    builtInLabel->setFixedWidth(62);
    builtIn->addWidget(builtInLabel);
    const auto check = [&](const QString& text, auto key) {
        auto* box = new QCheckBox(text, settingsRows);
        box->setObjectName(u"builtIn"_s + text);
        box->setChecked(services_.model.get(key));
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) { services_.model.set(key, on); });
        services_.model.onChange(key, box, [this, box, key] {
            const QSignalBlocker quiet(box);
            box->setChecked(services_.model.get(key));
        });
        builtIn->addWidget(box);
    };
    check(u"Pivo"_s, setting::quicklyLaunchPivo);
    check(u"Safari"_s, setting::quicklyLaunchSafari);
    check(u"Chrome"_s, setting::quicklyLaunchChrome);
    check(finder() ? u"Finder"_s : u"File Manager"_s, setting::quicklyLaunchFinder);
    check(u"TextEdit"_s, setting::quicklyLaunchTextEdit);
    check(u"Desktop"_s, setting::quicklyLaunchDesktop);
    check(u"Screenshot"_s, setting::quicklyLaunchScreenshot);
    auto* methods = new QPushButton(glyphIcon(*this, u"slider.horizontal.3"_s), u"Methods…"_s, settingsRows);
    methods->setObjectName(u"methods"_s);
    methods->setToolTip(u"Quickly Launch New Window Methods"_s);
    connect(methods, &QPushButton::clicked, this, &QuicklyLaunchEditorView::showMethods);
    builtIn->addWidget(methods);
    builtIn->addStretch(1);
    settingsColumn->addLayout(builtIn);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(10);
    auto* sizeLabel = secondaryLabel(u"Icon size"_s, 0.85, settingsRows);
    sizeLabel->setFont(scaled(sizeLabel->font(), 1.0, true));
    sizeLabel->setFixedWidth(62);
    sizeRow->addWidget(sizeLabel);
    iconSize_ = new QSlider(Qt::Horizontal, settingsRows);
    iconSize_->setObjectName(u"iconSize"_s);
    // Hundredths of a point: continuous to the eye.
    iconSize_->setRange(1400, 4200);
    iconSize_->setMaximumWidth(260);
    iconSizeValue_ = new QLabel(settingsRows);
    iconSizeValue_->setObjectName(u"iconSizeValue"_s);
    iconSizeValue_->setFixedWidth(48);
    iconSizeValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(iconSize_, &QSlider::valueChanged, this, [this](int value) {
        services_.model.set(setting::quicklyLaunchIconSize, value / 100.0);
        services_.launchers.items().invalidateQuicklyLaunchCaches();
    });
    const auto showSize = [this] {
        const QSignalBlocker quiet(iconSize_);
        iconSize_->setValue(int(std::lround(services_.model.quicklyLaunchIconSize() * 100)));
        iconSizeValue_->setText(iconSizeText(services_.model.quicklyLaunchIconSize()));
    };
    services_.model.onChange(setting::quicklyLaunchIconSize, this, showSize);
    showSize();
    sizeRow->addWidget(iconSize_);
    sizeRow->addWidget(iconSizeValue_);
    sizeRow->addStretch(1);
    settingsColumn->addLayout(sizeRow);
    column->addWidget(settingsRows);
    column->addWidget(shell::sunkenLine(this));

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
        [this](const QMimeData& mime) { return handleQuicklyLaunchDrop(mime, std::nullopt); },
        [this](const QMimeData& mime) { services_.draggedFiles.ask(mime); }, list);
    listColumn->addWidget(endArea_, 1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    column->addWidget(shell::sunkenLine(this));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(14, 14, 14, 14);
    footer->addWidget(secondaryLabel(
        u"Removing a built-in item only turns it off; removing a folder returns its items to the row."_s, 0.85, this));
    footer->addStretch(1);
    footer->addWidget(new appearance::TabCloseButton([this] { services_.requests.closeSettings(); }, this));
    column->addLayout(footer);

    connect(&services_.model, &AppModel::changed, this, &QuicklyLaunchEditorView::scheduleRebuild);
    rebuild();
}

QString QuicklyLaunchEditorView::iconSizeText(double size)
{
    return QString::number(int(std::trunc(size))) + u" px"_s;
}

QList<QuicklyLaunchEditorView::Row> QuicklyLaunchEditorView::visibleRows()
{
    QList<Row> rows;
    for (const QuicklyLaunchItem& item : services_.launchers.items().cachedQuicklyLaunchItems()) {
        rows.append({ item, 0 });
        if (item.kind == Kind::folder && !collapsedFolders_.contains(item.id))
            for (const QuicklyLaunchItem& inner : services_.launchers.folders().quicklyLaunchItems(item.id))
                rows.append({ inner, 1 });
    }
    return rows;
}

QStringList QuicklyLaunchEditorView::shownIDs()
{
    QStringList ids;
    for (const auto& row : visibleRows())
        ids.append(row.item.id);
    return ids;
}

QStringList QuicklyLaunchEditorView::selectedInDisplayOrder()
{
    return selection_.inOrder(shownIDs());
}

void QuicklyLaunchEditorView::selectQuicklyLaunchRow(const QString& id, Qt::KeyboardModifiers modifiers)
{
    selection_.select(id, modifiers, shownIDs());
    showSelection();
}

void QuicklyLaunchEditorView::toggleFolder(const QString& id)
{
    if (!collapsedFolders_.remove(id))
        collapsedFolders_.insert(id);
    scheduleRebuild();
}

void QuicklyLaunchEditorView::scheduleRebuild()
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

void QuicklyLaunchEditorView::clearSelection()
{
    selection_.ids.clear();
    showSelection();
}

QStringList QuicklyLaunchEditorView::siblings(const QString& id)
{
    QStringList ids;
    if (const auto folder = services_.launchers.folders().quicklyLaunchFolder(id)) {
        for (const auto& item : services_.launchers.folders().quicklyLaunchItems(folder->id))
            ids.append(item.id);
        return ids;
    }
    for (const auto& item : services_.launchers.items().cachedQuicklyLaunchItems())
        ids.append(item.id);
    return ids;
}

bool QuicklyLaunchEditorView::isFirstAmongSiblings(const QString& id)
{
    const QStringList ids = siblings(id);
    return !ids.isEmpty() && ids.front() == id;
}

bool QuicklyLaunchEditorView::isLastAmongSiblings(const QString& id)
{
    const QStringList ids = siblings(id);
    return !ids.isEmpty() && ids.back() == id;
}

std::optional<QuicklyLaunchItem> QuicklyLaunchEditorView::singleSelectedItem()
{
    if (selection_.ids.size() != 1)
        return std::nullopt;
    QString id;
    for (const QString& only : selection_.ids)
        id = only;
    for (const Row& row : visibleRows())
        if (row.item.id == id)
            return row.item;
    return std::nullopt;
}

QString QuicklyLaunchEditorView::detailLine(const QuicklyLaunchItem& item)
{
    const AppModel& model = services_.model;
    // Without macOS's scripting the "AppleScript" method is the application's desktop action.
    const auto method = [&model](const QString& stored) {
        return stored == u"AppleScript"_s && !model.desktopOffers(platform::DesktopFeature::MacCommands)
            ? u"Built-in · New window: Desktop Action"_s
            : u"Built-in · New window: "_s + stored;
    };
    switch (item.kind) {
    case Kind::safari:
        return method(model.quicklyLaunchSafariNewWindowMethod());
    case Kind::chrome:
        return method(model.quicklyLaunchChromeNewWindowMethod());
    case Kind::finder:
        return method(model.quicklyLaunchFinderNewWindowMethod());
    case Kind::textEdit:
        return method(model.quicklyLaunchTextEditNewWindowMethod());
    case Kind::photos:
    case Kind::terminal:
    case Kind::piVo:
    case Kind::desktop:
    case Kind::screenshot:
        return u"Built-in"_s;
    case Kind::custom:
        return item.path.value_or(u"Shortcut"_s);
    case Kind::customNewWindow: {
        const QString id = item.id.mid(16);
        for (const auto& launcher : model.customNewWindowLaunchers())
            if (launcher.id == id)
                return u"Custom Launcher · "_s + launcher.method;
        return u"Custom Launcher · "_s;
    }
    case Kind::web:
        return u"URL · "_s + item.path.value_or(QString());
    case Kind::folder:
        return u"Folder · "_s + QString::number(services_.launchers.folders().quicklyLaunchItems(item.id).size())
            + u" items (opens as a menu)"_s;
    }
    return {};
}

void QuicklyLaunchEditorView::rebuild()
{
    if (dragging_)
        return; // redrawn once the drag has ended
    clearRows(*rows_);
    rowWidgets_.clear();
    QWidget* host = rows_->parentWidget();
    const QList<Row> rows = visibleRows();
    if (services_.launchers.items().cachedQuicklyLaunchItems().isEmpty()) {
        rows_->addWidget(emptyState(host, *this, u"bolt.horizontal"_s, u"No Quickly Launch Items"_s,
            u"Turn on a built-in item above, or drag an app, file, or folder from %1 into this window."_s.arg(
                shell::words::fileManager(finder()))));
    }
    for (const Row& row : rows)
        rows_->addWidget(rowWidget(row, host));
    endArea_->setBarAllowed(!services_.launchers.items().cachedQuicklyLaunchItems().isEmpty());
    showSelection();
}

QWidget* QuicklyLaunchEditorView::rowWidget(const Row& row, QWidget* parent)
{
    const QuicklyLaunchItem item = row.item;
    const bool folder = item.kind == Kind::folder;
    auto* widget = new EditorRow(item.id, rowHeight, folder, dropCue_,
        [this](const EditorDropCue& cue, const QMimeData& mime) { return handleQuicklyLaunchDrop(mime, cue); },
        EditorRow::Actions {
            .click = [this, id = item.id](Qt::KeyboardModifiers modifiers) { selectQuicklyLaunchRow(id, modifiers); },
            .contextMenu =
                [this, id = item.id](QPoint at) {
                    if (QMenu* menu = rowContextMenu(id))
                        menu->popup(at);
                },
            .drag =
                [this, id = item.id](EditorRow& source) {
                    const QPixmap picture = source.grab().scaledToHeight(rowHeight / 2 + 8, Qt::SmoothTransformation);
                    runEditorDrag(*this, editorDragMimeData(quicklyLaunchEditorPrefix, dragIDs(id)), picture, dragging_);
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
    line->setContentsMargins(row.depth * 22 + 4, 0, 8, 0);
    line->setSpacing(10);
    if (folder) {
        auto* disclosure = new QToolButton(widget);
        disclosure->setObjectName(u"disclosure"_s);
        disclosure->setAutoRaise(true);
        disclosure->setFixedSize(14, 22);
        const bool open = !collapsedFolders_.contains(item.id);
        disclosure->setIcon(glyphIcon(*this, open ? u"chevron.down"_s : u"chevron.right"_s, 10));
        connect(disclosure, &QToolButton::clicked, this, [this, id = item.id] { toggleFolder(id); });
        line->addWidget(disclosure);
    } else {
        line->addSpacing(14);
    }
    auto* icon = new QLabel(widget);
    icon->setFixedSize(26, 26);
    if (!item.icon.isNull()) {
        const double ratio = devicePixelRatioF();
        QPixmap pixmap = QPixmap::fromImage(
            item.icon.scaled(QSize(26, 26) * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        icon->setPixmap(pixmap);
    }
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new QLabel(item.name, widget);
    name->setObjectName(u"rowName"_s);
    texts->addWidget(name);
    auto* detail = secondaryLabel({}, 0.8, widget);
    detail->setObjectName(u"rowDetail"_s);
    detail->setText(detail->fontMetrics().elidedText(detailLine(item), Qt::ElideMiddle, 380));
    texts->addWidget(detail);
    line->addLayout(texts);
    line->addStretch(1);
    if (!folder)
        if (const auto entry = services_.host.launchEntry(item)) {
            auto* favorite = new QCheckBox(u"Favorites"_s, widget);
            favorite->setObjectName(u"favoriteBox"_s);
            favorite->setToolTip(u"Also show in Favorites"_s);
            favorite->setChecked(entry->hasFavorite);
            connect(favorite, &QCheckBox::toggled, this, [this, item](bool on) {
                QMetaObject::invokeMethod(
                    this, [this, item, on] { services_.host.setLaunchEntryFavorite(item, on); }, Qt::QueuedConnection);
            });
            line->addWidget(favorite);
        }
    if (hasNewWindowMethod(item.kind)) {
        auto* method = new QToolButton(widget);
        method->setObjectName(u"newWindowMethod"_s);
        method->setAutoRaise(true);
        method->setIcon(glyphIcon(*this, u"slider.horizontal.3"_s));
        method->setToolTip(u"New window method"_s);
        connect(method, &QToolButton::clicked, this, &QuicklyLaunchEditorView::showMethods);
        line->addWidget(method);
    }
    auto* handle = new QLabel(widget);
    handle->setPixmap(glyphIcon(*this, u"line.3.horizontal"_s).pixmap(16, 16));
    handle->setToolTip(u"Drag to rearrange"_s);
    handle->setEnabled(false);
    line->addWidget(handle);
    return widget;
}

void QuicklyLaunchEditorView::showSelection()
{
    for (auto* row : rowWidgets_)
        row->setSelected(selection_.ids.contains(row->id()));
    updateToolbar();
}

void QuicklyLaunchEditorView::updateToolbar()
{
    const bool anyFolder = std::ranges::any_of(
        selection_.ids, [this](const QString& id) { return services_.launchers.folders().isQuicklyLaunchFolderID(id); });
    moveTo_->setEnabled(!selection_.ids.isEmpty() && !anyFolder);
    const auto single = singleSelectedItem();
    moveUp_->setEnabled(single && !isFirstAmongSiblings(single->id));
    moveDown_->setEnabled(single && !isLastAmongSiblings(single->id));
    rename_->setEnabled(single && single->kind == Kind::folder);
    icon_->setEnabled(single.has_value());
    remove_->setEnabled(!selection_.ids.isEmpty());
}

void QuicklyLaunchEditorView::fillMoveToMenu(QMenu& menu, const QStringList& ids)
{
    menu.clear();
    QuicklyLaunchFolders& folders = services_.launchers.folders();
    connect(menu.addAction(glyphIcon(*this, u"arrow.up.to.line"_s), u"Quickly Launch Row"_s), &QAction::triggered,
        this, [&folders, ids] { folders.moveQuicklyLaunchItems(ids, std::nullopt); });
    connect(menu.addAction(glyphIcon(*this, u"folder.badge.plus"_s), u"New Folder…"_s), &QAction::triggered, this,
        [this, ids] { promptNewQuicklyLaunchFolder(ids); });
    menu.addSeparator();
    for (const QuicklyLaunchFolder& folder : services_.model.quicklyLaunchFolders())
        connect(menu.addAction(glyphIcon(*this, u"folder"_s), folder.name), &QAction::triggered, this,
            [&folders, ids, id = folder.id] { folders.moveQuicklyLaunchItems(ids, id); });
}

QMenu* QuicklyLaunchEditorView::rowContextMenu(const QString& id)
{
    std::optional<QuicklyLaunchItem> found;
    for (const Row& row : visibleRows())
        if (row.item.id == id)
            found = row.item;
    if (!found)
        return nullptr;
    const QuicklyLaunchItem item = *found;
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(u"quicklyLaunchEditorRowMenu"_s);
    const auto add = [this](const QString& symbol, const QString& title, std::function<void()> run) {
        QAction* action = menu_->addAction(glyphIcon(*this, symbol), title);
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    add(u"photo"_s, u"Change Icon…"_s, [this, item] { services_.host.editQuicklyLaunchItemIcon(item); });
    if (item.kind == Kind::custom && item.path)
        add(u"magnifyingglass"_s, shell::words::showInFileManager(finder()),
            [this, path = *item.path] { services_.host.revealInFileManager(path); });
    if (item.kind == Kind::folder)
        add(u"character.cursor.ibeam"_s, u"Rename…"_s, [this, item] { promptRenameQuicklyLaunchFolder(item); });
    add(u"star"_s, u"Copy to Favorites"_s,
        [this, item] { (void)services_.lists.addQuicklyLaunchItemToFavorites(item, std::nullopt); });
    if (hasNewWindowMethod(item.kind))
        add(u"slider.horizontal.3"_s, u"New Window Method…"_s, [this] { showMethods(); });
    menu_->addSeparator();
    QuicklyLaunchMaintenance& maintenance = services_.launchers.maintenance();
    add(u"arrow.up"_s, u"Move Up"_s, [&maintenance, id] { maintenance.moveQuicklyLaunchItemOneStep(id, -1); })
        ->setEnabled(!isFirstAmongSiblings(id));
    add(u"arrow.down"_s, u"Move Down"_s, [&maintenance, id] { maintenance.moveQuicklyLaunchItemOneStep(id, 1); })
        ->setEnabled(!isLastAmongSiblings(id));
    if (!services_.launchers.folders().quicklyLaunchFolder(id)) {
        add(u"arrow.up.to.line"_s, u"Move to First"_s, [&maintenance, id] { maintenance.moveQuicklyLaunchItemToEdge(id, true); })
            ->setEnabled(!isFirstAmongSiblings(id));
        add(u"arrow.down.to.line"_s, u"Move to Last"_s, [&maintenance, id] { maintenance.moveQuicklyLaunchItemToEdge(id, false); })
            ->setEnabled(!isLastAmongSiblings(id));
    }
    if (item.kind != Kind::folder) {
        QMenu* moveTo = menu_->addMenu(glyphIcon(*this, u"arrow.turn.down.right"_s), u"Move To"_s);
        fillMoveToMenu(*moveTo, { id });
    }
    menu_->addSeparator();
    add(u"trash"_s, u"Remove "_s + item.name, [this, item] {
        selection_.ids.remove(item.id);
        showSelection();
        QMetaObject::invokeMethod(
            this, [this, item] { services_.lists.removeQuicklyLaunchItemsAsking({ item }); }, Qt::QueuedConnection);
    });
    return menu_;
}

void QuicklyLaunchEditorView::promptNewQuicklyLaunchFolder(const QStringList& moving)
{
    shell::Alert alert { .messageText = u"New Quickly Launch Folder"_s,
        .informativeText = u"Shows as one icon in Quickly Launch; click it to open its items as a menu."_s,
        .buttons = { u"Create"_s, u"Cancel"_s } };
    alert.textField = shell::AlertTextField { .placeholder = u"Folder Name"_s, .text = {} };
    const auto answer = services_.alerts.presentTaskbarAlert(alert);
    if (answer.response != shell::alertFirstButton)
        return;
    const auto folder = services_.launchers.folders().createQuicklyLaunchFolder(answer.text);
    if (!folder)
        return;
    if (!moving.isEmpty())
        services_.launchers.folders().moveQuicklyLaunchItems(moving, *folder);
    selection_.ids = { *folder };
    showSelection();
}

void QuicklyLaunchEditorView::promptRenameQuicklyLaunchFolder(const QuicklyLaunchItem& item)
{
    if (item.kind != Kind::folder)
        return;
    shell::Alert alert { .messageText = u"Rename Folder"_s, .buttons = { u"Rename"_s, u"Cancel"_s } };
    alert.textField = shell::AlertTextField { .placeholder = {}, .text = item.name };
    const auto answer = services_.alerts.presentTaskbarAlert(alert);
    if (answer.response == shell::alertFirstButton)
        services_.launchers.folders().renameQuicklyLaunchFolder(item.id, answer.text);
}

void QuicklyLaunchEditorView::removeSelected()
{
    QList<QuicklyLaunchItem> items;
    for (const Row& row : visibleRows())
        if (selection_.ids.contains(row.item.id))
            items.append(row.item);
    selection_.ids.clear();
    showSelection();
    if (!items.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, items] { services_.lists.removeQuicklyLaunchItemsAsking(items); }, Qt::QueuedConnection);
}

void QuicklyLaunchEditorView::showMethods()
{
    if (QWidget* open = methods_.data()) {
        open->raise();
        return;
    }
    auto* sheet = new QDialog(this);
    sheet->setObjectName(u"methodsSheet"_s);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(u"Quickly Launch New Window Methods"_s);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QuicklyLaunchMethodsPanel(services_.model, services_.requests, [sheet] { sheet->close(); }, sheet));
    methods_ = sheet;
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
}

QStringList QuicklyLaunchEditorView::dragIDs(const QString& id)
{
    if (!selection_.ids.contains(id)) {
        selection_.ids = { id };
        selection_.anchor = id;
        showSelection();
    }
    return selectedInDisplayOrder();
}

bool QuicklyLaunchEditorView::handleQuicklyLaunchDrop(const QMimeData& mime, const std::optional<EditorDropCue>& cue)
{
    if (mime.hasUrls()) {
        // No file that came (a web link, a source that never answered) is no drop to report done.
        const QStringList files = droppedFiles(services_.draggedFiles, mime);
        for (const QString& file : files)
            addDroppedQuicklyLaunchFile(file, cue);
        return !files.isEmpty();
    }
    // Another program's text is never a row of this editor, and is not read (that would wait).
    if (services_.draggedFiles.fromOtherProgram(mime))
        return mime.hasText();
    if (mime.hasText()) {
        if (const auto ids = editorDragPayloadIDs(quicklyLaunchEditorPrefix, mime.text()))
            moveDroppedQuicklyLaunchRows(*ids, cue);
        return true;
    }
    return false;
}

void QuicklyLaunchEditorView::moveDroppedQuicklyLaunchRows(const QStringList& ids, const std::optional<EditorDropCue>& cue)
{
    QuicklyLaunchFolders& folders = services_.launchers.folders();
    if (!cue) {
        folders.placeQuicklyLaunchItems(ids, std::nullopt, true);
    } else if (cue->zone == EditorDropCue::Zone::into) {
        folders.moveQuicklyLaunchItems(ids, cue->id);
        collapsedFolders_.remove(cue->id);
    } else {
        folders.placeQuicklyLaunchItems(ids, cue->id, cue->zone == EditorDropCue::Zone::after);
    }
    selection_.ids = QSet<QString>(ids.begin(), ids.end());
    showSelection();
    scheduleRebuild();
}

void QuicklyLaunchEditorView::addDroppedQuicklyLaunchFile(const QString& path, const std::optional<EditorDropCue>& cue)
{
    const auto targets = services_.host.askLaunchAddTargets();
    if (!targets)
        return;
    if (targets->favorites)
        (void)services_.launchers.favorites().addFavorite(path, std::nullopt);
    if (!targets->quicklyLaunch)
        return;
    const auto id = services_.launchers.paths().addCustomQuicklyLaunchPath(path, true);
    if (!id)
        return;
    QuicklyLaunchFolders& folders = services_.launchers.folders();
    if (!cue)
        folders.placeQuicklyLaunchItems({ *id }, std::nullopt, true);
    else if (cue->zone == EditorDropCue::Zone::into)
        folders.moveQuicklyLaunchItems({ *id }, cue->id);
    else
        folders.placeQuicklyLaunchItems({ *id }, cue->id, cue->zone == EditorDropCue::Zone::after);
}

bool QuicklyLaunchEditorView::finder() const
{
    return services_.model.desktopOffers(platform::DesktopFeature::Finder);
}

} // namespace deze::launchers

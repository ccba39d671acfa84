/*
 * Builds the Quickly Launch editor on top of TreeListEditor: switches and an icon size slider
 * above, and below them a tree of rows at most two levels deep. Rows, toolbar and menus are worked
 * out afresh from the launchers' item and folder lists, and edits go straight back to those
 * services or to the model. The view itself keeps just the selection, the collapsed folders and
 * the methods sheet. Drops arrive with the cue that says where they landed. Removals and favorite
 * changes are queued, so they run after the widget or menu that asked has finished its signal.
 */
#include "launchers/views/QuicklyLaunchEditorView.h"

#include "appearance/Glyphs.h"
#include "launchers/LaunchListMoves.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/StartFavorites.h"
#include "launchers/views/EditorParts.h"
#include "launchers/views/EditorRow.h"
#include "launchers/views/LaunchEditorHost.h"
#include "launchers/views/QuicklyLaunchMethodsPanel.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"
#include "shell/DesktopWords.h"
#include "shell/Requests.h"
#include "shell/views/SunkenLine.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::launchers {

using namespace editor;

namespace {

// The desktop has the Finder: the texts name it, else the file manager.
bool finderOn(const AppModel& model)
{
    return model.desktopOffers(platform::DesktopFeature::Finder);
}

using Kind = QuicklyLaunchItem::Kind;

// Decides which rows get the method button and menu entry. The same four kinds show a method in
// detailLine(), so a kind added here needs a case there too.
bool hasNewWindowMethod(Kind kind)
{
    return kind == Kind::safari || kind == Kind::chrome || kind == Kind::finder || kind == Kind::textEdit;
}

} // namespace

// `services` is copied into the base, not moved, because the texts in the same argument list still
// read services.model and the evaluation order of arguments is not fixed.
QuicklyLaunchEditorView::QuicklyLaunchEditorView(Services services, QWidget* parent)
    : TreeListEditor(services,
        { .objectName = u"quicklyLaunchEditor"_s,
            .minimumSize = { 700, 460 },
            .glyph = u"bolt.horizontal.fill"_s,
            .title = u"Quickly Launch"_s,
            .description
            = u"Taskbar order, top to bottom. Drag rows to rearrange them; drop on the middle of a folder to put an item inside it. Drag apps, files, folders or %1 here from %2 to add them."_s
                  .arg(shell::words::fileLinks(finderOn(services.model)),
                      shell::words::fileManager(finderOn(services.model))),
            .footer
            = u"Removing a built-in item only turns it off; removing a folder returns its items to the row."_s,
            .menuName = u"quicklyLaunchEditorRowMenu"_s,
            .dragPrefix = quicklyLaunchEditorPrefix,
            .rowHeight = rowHeight,
            .indent = 22,
            .spacing = 10,
            .emptyGlyph = u"bolt.horizontal"_s,
            .emptyTitle = u"No Quickly Launch Items"_s,
            .emptyHint
            = u"Turn on a built-in item above, or drag an app, file, or folder from %1 into this window."_s
                  .arg(shell::words::fileManager(finderOn(services.model))),
            .reads = QuicklyLaunchItems::reads()
                | ModelReads { setting::quicklyLaunchSafariNewWindowMethod,
                    setting::quicklyLaunchChromeNewWindowMethod, setting::quicklyLaunchFinderNewWindowMethod,
                    setting::quicklyLaunchTextEditNewWindowMethod, setting::startFavorites } },
        parent)
{
    // The flag belongs to this widget alone; child widgets such as the rows set their own and take
    // the drops themselves.
    setAcceptDrops(false);
    addAboveList(makeSettingsRows());
    addAboveList(shell::sunkenLine(this));
    // The first fill happens in this constructor because virtual calls made while the base is
    // being constructed would not reach this class's overrides.
    rebuild();
}

// The built-in items' switches, the methods and the icon size.
QWidget* QuicklyLaunchEditorView::makeSettingsRows()
{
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
    // Binds one checkbox to one model setting in both directions. `key` is `auto` so that keys of
    // different types fit, and it is captured by value because the connections outlive this call.
    const auto check = [&](const QString& text, auto key) {
        auto* box = new QCheckBox(text, settingsRows);
        // The object name follows the visible text, so the file manager's box is "builtInFinder"
        // or "builtInFile Manager" depending on the desktop. Changing a label changes the name as
        // well.
        box->setObjectName(u"builtIn"_s + text);
        box->setChecked(services_.model.get(key));
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) { services_.model.set(key, on); });
        services_.model.onChange(key, box, [this, box, key] {
            // Without the blocker, showing a value that came from the model would emit toggled and
            // write it straight back.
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
    // Connected after setRange, which lifts a new slider from 0 to 1400 and would otherwise store
    // 14 over the user's size. Dividing by 100.0 keeps the fraction: 2650 is stored as 26.5. The
    // caches are dropped after the write, so what is read next is made at the new size. The label
    // is not touched here; it follows through the model's change notice.
    connect(iconSize_, &QSlider::valueChanged, this, [this](int value) {
        services_.model.set(setting::quicklyLaunchIconSize, value / 100.0);
        services_.launchers.items().invalidateQuicklyLaunchCaches();
    });
    const auto showSize = [this] {
        // The slider clamps what it is given to its range, and the blocker keeps a clamped or
        // rounded value from being written to the model just because it was shown.
        const QSignalBlocker quiet(iconSize_);
        // Rounds instead of truncating: a size such as 23.99 times 100 may come out slightly below
        // 2399 in floating point, and a plain cast would then set the slider one step low.
        iconSize_->setValue(int(std::lround(services_.model.quicklyLaunchIconSize() * 100)));
        iconSizeValue_->setText(iconSizeText(services_.model.quicklyLaunchIconSize()));
    };
    services_.model.onChange(setting::quicklyLaunchIconSize, this, showSize);
    showSize();
    sizeRow->addWidget(iconSize_);
    sizeRow->addWidget(iconSizeValue_);
    sizeRow->addStretch(1);
    settingsColumn->addLayout(sizeRow);
    return settingsRows;
}

QString QuicklyLaunchEditorView::iconSizeText(double size)
{
    // Cuts the fraction off, so 26.5 and 26.99 both read "26 px" and the number changes only when
    // a whole pixel is reached.
    return QString::number(int(std::trunc(size))) + u" px"_s;
}

// Flattens the tree in display order. With items a, F, b and x, y inside the folder F, the result
// is a(0), F(0), x(1), y(1), b(0), or a, F, b when F is collapsed. Folders inside folders are not
// descended into, so the depth is 0 or 1. The rows hold copies of the items, so they stay usable
// after the services' lists change.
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

// Returns the list that `id` is ordered in: the items of the folder that holds it, or else the top
// level row. A folder's contents count here even while it is collapsed. An id found nowhere also
// gets the top level list, so callers must not take the result as proof that the id exists.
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

// Gates the upward moves in the toolbar and row menu. An item alone in its folder is both first
// and last, which disables both directions.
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

// Looks the id up among the visible rows, so an item inside a collapsed folder yields nothing and
// the toolbar commands for a single item do nothing for it.
std::optional<QuicklyLaunchItem> QuicklyLaunchEditorView::singleSelectedItem()
{
    const auto id = singleSelectedID();
    if (!id)
        return std::nullopt;
    for (const Row& row : visibleRows())
        if (row.item.id == *id)
            return row.item;
    return std::nullopt;
}

bool QuicklyLaunchEditorView::listIsEmpty()
{
    // Only the top level needs checking, since a folder, even one without items, is itself a row
    // there.
    return services_.launchers.items().cachedQuicklyLaunchItems().isEmpty();
}

void QuicklyLaunchEditorView::moveSelectedOneStep(int direction)
{
    // `direction` is -1 for up and 1 for down, as in the row menu. The step is taken by the
    // maintenance service, so this method needs no edge check of its own.
    if (const auto item = singleSelectedItem())
        services_.launchers.maintenance().moveQuicklyLaunchItemOneStep(item->id, direction);
}

void QuicklyLaunchEditorView::renameSelected()
{
    if (const auto item = singleSelectedItem())
        promptRenameQuicklyLaunchFolder(*item);
}

void QuicklyLaunchEditorView::changeSelectedIcon()
{
    if (const auto item = singleSelectedItem())
        services_.host.editQuicklyLaunchItemIcon(*item);
}

// Makes the second text line of a row. The switch has no default, so compilers that warn about
// unhandled enumerators can point here when a Kind is added.
QString QuicklyLaunchEditorView::detailLine(const QuicklyLaunchItem& item)
{
    const AppModel& model = services_.model;
    // Without macOS's scripting the "AppleScript" method is the application's desktop action.
    const auto method = [&model](const QString& stored) {
        // The stored method stays "AppleScript" in the model; only its wording changes here. The
        // concatenation belongs to the second branch alone, so a stored "X" reads "Built-in · New
        // window: X".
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
        // The fallback covers a missing path only; a path that is present but empty is shown as it
        // is.
        return item.path.value_or(u"Shortcut"_s);
    case Kind::customNewWindow: {
        // The launcher's id is the item's id without its first 16 characters, so this number must
        // stay equal to the length of the prefix such item ids are built with.
        const QString id = item.id.mid(16);
        for (const auto& launcher : model.customNewWindowLaunchers())
            if (launcher.id == id)
                return u"Custom Launcher · "_s + launcher.method;
        // The launcher is no longer in the model, so the line shows its label without a method.
        return u"Custom Launcher · "_s;
    }
    case Kind::web:
        return u"URL · "_s + item.path.value_or(QString());
    case Kind::folder:
        return u"Folder · "_s
            + QString::number(services_.launchers.folders().quicklyLaunchItems(item.id).size())
            + u" items (opens as a menu)"_s;
    }
    // Reached only by a value that none of the cases names; the row then gets an empty detail
    // text.
    return {};
}

void QuicklyLaunchEditorView::addRows()
{
    // Widgets are added to the line from left to right: icon, texts, a stretch that pushes the
    // rest to the right edge, the optional controls, and the handle last. Changing the order of
    // the calls changes the layout.
    for (const Row& row : visibleRows()) {
        const QuicklyLaunchItem& item = row.item;
        const RowParts parts = addRow(item.id, row.depth, item.kind == Kind::folder);
        addIcon(parts, item.icon, 26);
        addTexts(parts, item.name, detailLine(item));
        parts.line.addStretch(1);
        // Folders have no favorite box, and neither does an item for which the host returns no
        // entry.
        if (item.kind != Kind::folder)
            if (const auto entry = services_.host.launchEntry(item)) {
                auto* favorite = new QCheckBox(u"Favorites"_s, &parts.row);
                favorite->setObjectName(u"favoriteBox"_s);
                favorite->setToolTip(u"Also show in Favorites"_s);
                // Set before the connection below, so showing the current state does not count as
                // a click by the user.
                favorite->setChecked(entry->hasFavorite);
                connect(favorite, &QCheckBox::toggled, this, [this, item](bool on) {
                    // Queued because the change can lead to the rows being rebuilt, which would
                    // destroy this checkbox while it is still emitting toggled. `item` is captured
                    // by value for the same reason, and Qt drops the call if the editor is gone by
                    // then.
                    QMetaObject::invokeMethod(
                        this, [this, item, on] { services_.host.setLaunchEntryFavorite(item, on); },
                        Qt::QueuedConnection);
                });
                parts.line.addWidget(favorite);
            }
        if (hasNewWindowMethod(item.kind)) {
            auto* method = new QToolButton(&parts.row);
            method->setObjectName(u"newWindowMethod"_s);
            method->setAutoRaise(true);
            method->setIcon(glyphIcon(*this, u"slider.horizontal.3"_s));
            method->setToolTip(u"New window method"_s);
            connect(method, &QToolButton::clicked, this, &QuicklyLaunchEditorView::showMethods);
            parts.line.addWidget(method);
        }
        addHandle(parts);
    }
}

TreeListEditor::ToolbarState QuicklyLaunchEditorView::toolbarState()
{
    // A single folder anywhere in the selection turns Move To off for all of it, as the tree has
    // just one level of folders. Selecting two apps allows it; two apps and a folder do not.
    const bool anyFolder = std::ranges::any_of(selection_.ids,
        [this](const QString& id) { return services_.launchers.folders().isQuicklyLaunchFolderID(id); });
    const auto single = singleSelectedItem();
    return { .moveTo = !selection_.ids.isEmpty() && !anyFolder,
        .moveUp = single && !isFirstAmongSiblings(single->id),
        .moveDown = single && !isLastAmongSiblings(single->id),
        .rename = single && single->kind == Kind::folder,
        .icon = single.has_value() };
}

void QuicklyLaunchEditorView::fillMoveToMenu(QMenu& menu, const QStringList& ids)
{
    // Clearing first lets the same menu be filled again with current folders and ids. The actions
    // the menu owns are deleted together with their connections.
    menu.clear();
    QuicklyLaunchFolders& folders = services_.launchers.folders();
    // Capturing `folders` by reference binds the service itself, not this function's local name,
    // so it stays valid after the return as long as the service lives. The ids are copied, so a
    // later selection change does not alter what is moved. A nullopt target stands for the top
    // level row.
    connect(menu.addAction(glyphIcon(*this, u"arrow.up.to.line"_s), u"Quickly Launch Row"_s),
        &QAction::triggered, this, [&folders, ids] { folders.moveQuicklyLaunchItems(ids, std::nullopt); });
    connect(menu.addAction(glyphIcon(*this, u"folder.badge.plus"_s), u"New Folder…"_s), &QAction::triggered,
        this, [this, ids] { promptNewQuicklyLaunchFolder(ids); });
    menu.addSeparator();
    for (const QuicklyLaunchFolder& folder : services_.model.quicklyLaunchFolders())
        connect(menu.addAction(glyphIcon(*this, u"folder"_s), folder.name), &QAction::triggered, this,
            [&folders, ids, id = folder.id] { folders.moveQuicklyLaunchItems(ids, id); });
}

bool QuicklyLaunchEditorView::fillRowMenu(QMenu& menu, const QString& id)
{
    // A false result tells the caller that no visible row has this id, and the menu is left
    // untouched. The item is copied because the actions run after the row list made here is gone.
    std::optional<QuicklyLaunchItem> found;
    for (const Row& row : visibleRows())
        if (row.item.id == id)
            found = row.item;
    if (!found)
        return false;
    const QuicklyLaunchItem item = *found;
    // Passes on the entry that addMenuEntry returns, so the move entries below can be disabled in
    // the same statement.
    const auto add = [this, &menu](const QString& symbol, const QString& title, std::function<void()> run) {
        return addMenuEntry(menu, symbol, title, std::move(run));
    };
    add(u"photo"_s, u"Change Icon…"_s, [this, item] { services_.host.editQuicklyLaunchItemIcon(item); });
    if (item.kind == Kind::custom && item.path)
        add(u"magnifyingglass"_s, shell::words::showInFileManager(finder()),
            [this, path = *item.path] { services_.host.revealInFileManager(path); });
    if (item.kind == Kind::folder)
        add(u"character.cursor.ibeam"_s, u"Rename…"_s,
            [this, item] { promptRenameQuicklyLaunchFolder(item); });
    add(u"star"_s, u"Copy to Favorites"_s,
        [this, item] { (void)services_.lists.addQuicklyLaunchItemToFavorites(item, std::nullopt); });
    if (hasNewWindowMethod(item.kind))
        add(u"slider.horizontal.3"_s, u"New Window Method…"_s, [this] { showMethods(); });
    menu.addSeparator();
    QuicklyLaunchMaintenance& maintenance = services_.launchers.maintenance();
    add(u"arrow.up"_s, u"Move Up"_s, [&maintenance, id] {
        maintenance.moveQuicklyLaunchItemOneStep(id, -1);
    })->setEnabled(!isFirstAmongSiblings(id));
    add(u"arrow.down"_s, u"Move Down"_s, [&maintenance, id] {
        maintenance.moveQuicklyLaunchItemOneStep(id, 1);
    })->setEnabled(!isLastAmongSiblings(id));
    // The edge moves are offered at the top level only; an item inside a folder gets just the
    // single steps.
    if (!services_.launchers.folders().quicklyLaunchFolder(id)) {
        add(u"arrow.up.to.line"_s, u"Move to First"_s, [&maintenance, id] {
            maintenance.moveQuicklyLaunchItemToEdge(id, true);
        })->setEnabled(!isFirstAmongSiblings(id));
        add(u"arrow.down.to.line"_s, u"Move to Last"_s, [&maintenance, id] {
            maintenance.moveQuicklyLaunchItemToEdge(id, false);
        })->setEnabled(!isLastAmongSiblings(id));
    }
    // Keeps the same rule as toolbarState(): a folder is never offered another folder as its
    // target.
    if (item.kind != Kind::folder) {
        QMenu* moveTo = menu.addMenu(glyphIcon(*this, u"arrow.turn.down.right"_s), u"Move To"_s);
        fillMoveToMenu(*moveTo, { id });
    }
    menu.addSeparator();
    add(u"trash"_s, u"Remove "_s + item.name, [this, item] {
        // The id leaves the selection before the question is asked, so the selection cannot name a
        // removed item. The removal itself is queued, so the menu's action has returned before a
        // dialog opens or the rows change.
        selection_.ids.remove(item.id);
        showSelection();
        QMetaObject::invokeMethod(
            this, [this, item] { services_.lists.removeQuicklyLaunchItemsAsking({ item }); },
            Qt::QueuedConnection);
    });
    return true;
}

// Serves the Move To menu, which passes the ids to put into the new folder; an empty list just
// creates it. Cancelling, or a creation that returns no id, leaves items and selection as they
// were.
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
    // Replaces the old selection, so the new folder is the one that rename or a change of icon
    // would act on next.
    selection_.ids = { *folder };
    showSelection();
}

void QuicklyLaunchEditorView::promptRenameQuicklyLaunchFolder(const QuicklyLaunchItem& item)
{
    // Needed because renameSelected() passes on whatever single item is selected, folder or not.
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
    // The items are collected before the selection is cleared, since the ids are the only link to
    // them. Matching runs over the visible rows, so an id inside a collapsed folder adds nothing.
    QList<QuicklyLaunchItem> items;
    for (const Row& row : visibleRows())
        if (selection_.ids.contains(row.item.id))
            items.append(row.item);
    selection_.ids.clear();
    showSelection();
    if (!items.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, items] { services_.lists.removeQuicklyLaunchItemsAsking(items); },
            Qt::QueuedConnection);
}

void QuicklyLaunchEditorView::showMethods()
{
    // One sheet at a time: the toolbar of every row and the row menu lead here, and a repeated
    // call brings the open sheet forward instead of stacking a second.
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
    // The panel is a child of the sheet, so its close callback, which holds a raw pointer to the
    // sheet, is destroyed along with it.
    layout->addWidget(new QuicklyLaunchMethodsPanel(
        services_.model, services_.requests, [sheet] { sheet->close(); }, sheet));
    methods_ = sheet;
    // Set before show(), because Qt does not apply a modality change to a window that is already
    // visible.
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
}

// Turns the cue into one of two service calls. A drop on the middle of folder F moves the ids into
// F; a drop on the lower edge of row b places them relative to b with `after` true, and on the
// upper edge with `after` false. Without a cue there is no row to anchor to, and `after` is true.
void QuicklyLaunchEditorView::moveDroppedQuicklyLaunchRows(
    const QStringList& ids, const std::optional<EditorDropCue>& cue)
{
    QuicklyLaunchFolders& folders = services_.launchers.folders();
    if (!cue) {
        folders.placeQuicklyLaunchItems(ids, std::nullopt, true);
    } else if (cue->zone == EditorDropCue::Zone::into) {
        folders.moveQuicklyLaunchItems(ids, cue->id);
        // Opens the target folder, so the rows just moved, which are selected below, are visible.
        collapsedFolders_.remove(cue->id);
    } else {
        folders.placeQuicklyLaunchItems(ids, cue->id, cue->zone == EditorDropCue::Zone::after);
    }
    selection_.ids = QSet<QString>(ids.begin(), ids.end());
    showSelection();
    // Requested explicitly because the collapsed set is this view's own state, and changing it is
    // not a change to the model.
    scheduleRebuild();
}

void QuicklyLaunchEditorView::addDroppedQuicklyLaunchFile(
    const QString& path, const std::optional<EditorDropCue>& cue)
{
    // Asked before anything is added, so a dismissed question leaves both lists alone. The two
    // targets are independent: the file can go to Favorites, to Quickly Launch, or to both.
    const auto targets = services_.host.askLaunchAddTargets();
    if (!targets)
        return;
    if (targets->favorites)
        (void)services_.launchers.favorites().addFavorite(path, std::nullopt);
    if (!targets->quicklyLaunch)
        return;
    const auto id = services_.launchers.paths().addCustomQuicklyLaunchPath(path, true);
    // Without an id there is nothing to place, but a favorite added above stays.
    if (!id)
        return;
    // The file is already an item at this point, and the cue only decides its place, by the same
    // zone rules as for moved rows. Here the target folder is not expanded and the selection is
    // left alone.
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
    return finderOn(services_.model);
}

} // namespace deze::launchers

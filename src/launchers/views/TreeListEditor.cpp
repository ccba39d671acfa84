/*
 * Builds the frame shared by the tree list editors once, then keeps its rows in step with the
 * model. Model changes and folder toggles reach `scheduleRebuild`, which queues one `rebuild`;
 * that empties the rows, has the subclass's `addRows` call back into `addRow` and its helpers, and
 * ends in `showSelection`. A click changes only `selection_` and goes straight to `showSelection`,
 * so the row widgets stay. Drops on a row and on the end area meet in `handleDrop`, which sorts
 * them into files and row ids for the subclass.
 */
#include "launchers/views/TreeListEditor.h"

#include "appearance/IconImages.h"
#include "appearance/views/HelpButton.h"
#include "appearance/views/TabCloseButton.h"
#include "launchers/views/EditorEndArea.h"
#include "launchers/views/EditorRow.h"
#include "launchers/views/LaunchEditorHost.h"
#include "model/AppModel.h"
#include "platform/DraggedFiles.h"
#include "shell/Requests.h"
#include "shell/views/SunkenLine.h"
#include "shell/views/TabHeader.h"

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

// Draws no rows: `addRows`, `listIsEmpty` and `toolbarState` are pure virtual and must not run
// before the subclass is built, so here they are reached only from callbacks that fire later.
// `look` is moved from at once, so the body reads `look_`. `services_` holds references, so what
// they name must outlive the editor.
TreeListEditor::TreeListEditor(Services services, Look look, QWidget* parent)
    : QWidget(parent), services_(services), look_(std::move(look))
{
    setObjectName(look_.objectName);
    setMinimumSize(look_.minimumSize);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    auto* title = new QWidget(this);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* glyph = new QLabel(title);
    glyph->setPixmap(glyphIcon(*this, look_.glyph, 17).pixmap(22, 22));
    titleRow->addWidget(glyph);
    auto* name = new QLabel(look_.title, title);
    name->setFont(scaled(name->font(), 1.55, true));
    titleRow->addWidget(name);
    titleRow->addWidget(
        new appearance::HelpButton(u"Quickly Launch & Favorites"_s, services_.requests, title));
    titleRow->addSpacing(24);
    titleRow->addStretch(1);
    auto* description = secondaryLabel(look_.description, 0.85, title);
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
    connect(newFolder, &QToolButton::clicked, this, [this] { promptNewFolder(); });
    toolbar->addWidget(newFolder);
    moveTo_ = toolButton(band, u"arrow.turn.down.right"_s, u"Move To"_s, u"moveTo"_s);
    moveTo_->setPopupMode(QToolButton::InstantPopup);
    auto* moveToMenu = new QMenu(moveTo_);
    // Filled when it opens, not when the selection changes, so the entries fit the ids selected at
    // that moment.
    connect(moveToMenu, &QMenu::aboutToShow, this, [this, moveToMenu] {
        // Display order first, then the ids no row shows, in a fixed order.
        QStringList ordered = selectedInDisplayOrder();
        // A `QSet` has no dependable order, hence the sort. With c, a and z selected and only c
        // and a shown, in that order, `ordered` starts as c, a; the sorted ids are a, c, z, and
        // only z is appended, giving c, a, z.
        QStringList ids(selection_.ids.begin(), selection_.ids.end());
        ids.sort();
        for (const QString& id : std::as_const(ids))
            if (!ordered.contains(id))
                ordered.append(id);
        fillMoveToMenu(*moveToMenu, ordered);
    });
    // `setMenu` does not take ownership; the menu is freed because `moveTo_` is its parent.
    moveTo_->setMenu(moveToMenu);
    toolbar->addWidget(moveTo_);
    moveUp_ = toolButton(band, u"arrow.up"_s, {}, u"moveUp"_s);
    moveUp_->setToolTip(u"Move Up"_s);
    connect(moveUp_, &QAbstractButton::clicked, this, [this] { moveSelectedOneStep(-1); });
    moveDown_ = toolButton(band, u"arrow.down"_s, {}, u"moveDown"_s);
    moveDown_->setToolTip(u"Move Down"_s);
    connect(moveDown_, &QAbstractButton::clicked, this, [this] { moveSelectedOneStep(1); });
    rename_ = toolButton(band, u"character.cursor.ibeam"_s, u"Rename…"_s, u"rename"_s);
    connect(rename_, &QAbstractButton::clicked, this, [this] { renameSelected(); });
    icon_ = toolButton(band, u"photo"_s, u"Icon…"_s, u"icon"_s);
    icon_->setToolTip(u"Change this item's icon (Application Icons & Window Colors)"_s);
    connect(icon_, &QAbstractButton::clicked, this, [this] { changeSelectedIcon(); });
    remove_ = toolButton(band, u"trash"_s, u"Remove"_s, u"remove"_s);
    connect(remove_, &QAbstractButton::clicked, this, [this] { removeSelected(); });
    for (auto* button : { moveUp_, moveDown_, rename_, icon_, remove_ })
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    toolbar->addWidget(services_.host.makeSaveLoadMenu(band));
    column_->addWidget(new shell::TabHeader(title, band, this));
    // The index just behind the header, 1 at this point. It has to be taken before the scroll area
    // is added, or `addAboveList` would insert below the list.
    aboveList_ = column_->count();

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(10, 10, 10, 10);
    listColumn->setSpacing(2);
    // The rows get a host of their own, so clearing `rows_` never touches the end area, which
    // shares the outer column and takes the height the rows leave.
    auto* rowsHost = new QWidget(list);
    rows_ = new QVBoxLayout(rowsHost);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(2);
    listColumn->addWidget(rowsHost);
    endArea_ = new EditorEndArea([this] { clearSelection(); },
        [this](const QMimeData& mime) { return handleDrop(mime, std::nullopt); },
        [this](const QMimeData& mime) { services_.draggedFiles.ask(mime); }, list);
    listColumn->addWidget(endArea_, 1);
    scroll->setWidget(list);
    column_->addWidget(scroll, 1);
    column_->addWidget(shell::sunkenLine(this));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(14, 14, 14, 14);
    footer->addWidget(secondaryLabel(look_.footer, 0.85, this));
    footer->addStretch(1);
    footer->addWidget(new appearance::TabCloseButton([this] { services_.requests.closeSettings(); }, this));
    column_->addLayout(footer);

    services_.model.onChanges(look_.reads, this, [this] { scheduleRebuild(); });
}

// The index moves on with each insertion, so widgets stand in the order of the calls: the first
// goes in at 1, the next at 2, below it.
void TreeListEditor::addAboveList(QWidget* widget)
{
    column_->insertWidget(aboveList_++, widget);
}

// Passes the rows as shown now, so a Shift range follows what the user sees. Nothing is rebuilt,
// so the clicked row outlives its own click.
void TreeListEditor::select(const QString& id, Qt::KeyboardModifiers modifiers)
{
    selection_.select(id, modifiers, shownIDs());
    showSelection();
}

// `remove` returns true when the folder was collapsed, which opens it; otherwise the id goes in
// and closes it. The redraw waits for the next turn because the disclosure button sending this
// click belongs to a row that the redraw replaces.
void TreeListEditor::toggleFolder(const QString& id)
{
    if (!collapsedFolders_.remove(id))
        collapsedFolders_.insert(id);
    scheduleRebuild();
}

// Only the ids go; the anchor keeps its value.
void TreeListEditor::clearSelection()
{
    selection_.ids.clear();
    showSelection();
}

std::optional<QString> TreeListEditor::singleSelectedID() const
{
    if (selection_.ids.size() != 1)
        return std::nullopt;
    return selection_.ids.values().constFirst();
}

// With A and C selected, a drag from C carries A and C in display order. A drag from B first makes
// B the selection and the anchor, then carries B alone.
QStringList TreeListEditor::dragIDs(const QString& id)
{
    if (!selection_.ids.contains(id)) {
        selection_.ids = { id };
        selection_.anchor = id;
        showSelection();
    }
    return selectedInDisplayOrder();
}

// Several changes in one turn cost one redraw. The flag is cleared before `rebuild` runs, so a
// change made during the redraw queues another. With `this` as the context object, the queued call
// is dropped if the editor is destroyed first.
void TreeListEditor::scheduleRebuild()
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

// A call during a drag is dropped, not postponed: the row's drag action queues a new one when the
// drag returns. Without that check, the row the drag started from could be removed under it.
// `rowWidgets_` is cleared together with the layout because `showSelection` and the cue repaint
// walk it and must not meet removed rows.
void TreeListEditor::rebuild()
{
    const readcheck::ContextScope checked(this);
    if (dragging_)
        return; // redrawn once the drag has ended
    clearRows(*rows_);
    rowWidgets_.clear();
    const bool empty = listIsEmpty();
    if (empty)
        rows_->addWidget(
            emptyState(rows_->parentWidget(), *this, look_.emptyGlyph, look_.emptyTitle, look_.emptyHint));
    addRows();
    endArea_->setBarAllowed(!empty);
    // Comes last: the new widgets must learn whether they are selected, and the toolbar must be
    // judged against the changed list.
    showSelection();
}

// Makes the row, enters it in `rowWidgets_` and in the layout, and hands back the row and its line
// for the subclass to fill from left to right. The callbacks capture the id by value, so they stay
// valid whatever becomes of the caller's string.
TreeListEditor::RowParts TreeListEditor::addRow(const QString& id, int depth, bool folder)
{
    auto* widget = new EditorRow(
        id, look_.rowHeight, folder, dropCue_,
        [this](const EditorDropCue& cue, const QMimeData& mime) { return handleDrop(mime, cue); },
        EditorRow::Actions { .click = [this, id](Qt::KeyboardModifiers modifiers) { select(id, modifiers); },
            .contextMenu =
                [this, id](QPoint at) {
                    // `popup` returns at once, so the menu has to live on in `menu_` after this
                    // callback ends.
                    if (QMenu* menu = rowContextMenu(id))
                        menu->popup(at);
                },
            .drag =
                [this, id](EditorRow& source) {
                    // A row height of 36 gives a picture 36 / 2 + 8 = 26 pixels high.
                    const QPixmap picture
                        = source.grab().scaledToHeight(look_.rowHeight / 2 + 8, Qt::SmoothTransformation);
                    // `dragIDs` runs as an argument, so an unselected row becomes the selection
                    // before the drag starts. `dragging_` is the flag that holds `rebuild` back
                    // meanwhile.
                    runEditorDrag(
                        *this, editorDragMimeData(look_.dragPrefix, dragIDs(id)), picture, dragging_);
                    // What the drop changed is drawn now that no row is in use.
                    scheduleRebuild();
                },
            // An outside drag's files are asked for at once: its source may be slow to answer.
            .dragEntered = [this](const QMimeData& mime) { services_.draggedFiles.ask(mime); } },
        rows_->parentWidget());
    // When the cue passes from one row to another, the old row has a mark to lose as well, so
    // every row is repainted.
    connect(widget, &EditorRow::cueChanged, this, [this] {
        for (auto* row : std::as_const(rowWidgets_))
            row->update();
    });
    rowWidgets_.append(widget);
    rows_->addWidget(widget);
    auto* line = new QHBoxLayout(widget);
    // Depth 2 with an indent of 18 starts the row's content at 2 * 18 + 4 = 40.
    line->setContentsMargins(depth * look_.indent + 4, 0, 8, 0);
    line->setSpacing(look_.spacing);
    if (folder) {
        auto* disclosure = new QToolButton(widget);
        disclosure->setObjectName(u"disclosure"_s);
        disclosure->setAutoRaise(true);
        disclosure->setFixedSize(14, 22);
        // The set holds the closed folders, so a folder it does not know starts open.
        const bool open = !collapsedFolders_.contains(id);
        disclosure->setIcon(glyphIcon(*this, open ? u"chevron.down"_s : u"chevron.right"_s, 10));
        disclosure->setToolTip(open ? u"Collapse"_s : u"Expand"_s);
        connect(disclosure, &QToolButton::clicked, this, [this, id] { toggleFolder(id); });
        line->addWidget(disclosure);
    } else {
        // As wide as the disclosure button, so entries line up with folders of the same depth.
        line->addSpacing(14);
    }
    return { *widget, *line };
}

// The picture is stretched to the square, whatever its proportions. With neither picture nor
// symbol the label stays blank but keeps its size, so the names still line up.
void TreeListEditor::addIcon(
    const RowParts& parts, const QImage& image, int size, const QString& fallbackSymbol)
{
    auto* icon = new QLabel(&parts.row);
    icon->setFixedSize(size, size);
    if (!image.isNull()) {
        icon->setPixmap(
            appearance::fittedPixmap(image, QSize(size, size), devicePixelRatioF(), Qt::IgnoreAspectRatio));
    } else if (!fallbackSymbol.isEmpty()) {
        icon->setPixmap(glyphIcon(*this, fallbackSymbol, 15).pixmap(size, size));
    }
    parts.line.addWidget(icon);
}

void TreeListEditor::addTexts(
    const RowParts& parts, const QString& name, const std::optional<QString>& detail)
{
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* title = new QLabel(name, &parts.row);
    title->setObjectName(u"rowName"_s);
    texts->addWidget(title);
    if (detail) {
        // Made empty first, because the text must be shortened with the metrics of the label's own
        // smaller font.
        auto* label = secondaryLabel({}, 0.8, &parts.row);
        label->setObjectName(u"rowDetail"_s);
        label->setText(label->fontMetrics().elidedText(*detail, Qt::ElideMiddle, 380));
        texts->addWidget(label);
    }
    parts.line.addLayout(texts);
}

// Only a picture: the drag itself is the row's, from wherever on the row it starts.
void TreeListEditor::addHandle(const RowParts& parts)
{
    auto* handle = new QLabel(&parts.row);
    handle->setPixmap(glyphIcon(*this, u"line.3.horizontal"_s).pixmap(16, 16));
    handle->setToolTip(u"Drag to rearrange"_s);
    handle->setEnabled(false);
    parts.line.addWidget(handle);
}

// The editor is the connection's context, so `run` is not called once the editor is gone.
QAction* TreeListEditor::addMenuEntry(
    QMenu& menu, const QString& symbol, const QString& title, std::function<void()> run)
{
    QAction* action = menu.addAction(glyphIcon(*this, symbol), title);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

// Must follow every change of the selection or the rows. Remove depends on the selection alone;
// the other buttons follow the subclass's `toolbarState`.
void TreeListEditor::showSelection()
{
    for (auto* row : std::as_const(rowWidgets_))
        row->setSelected(selection_.ids.contains(row->id()));
    const ToolbarState state = toolbarState();
    moveTo_->setEnabled(state.moveTo);
    moveUp_->setEnabled(state.moveUp);
    moveDown_->setEnabled(state.moveDown);
    rename_->setEnabled(state.rename);
    icon_->setEnabled(state.icon);
    remove_->setEnabled(!selection_.ids.isEmpty());
}

// The editor owns the menu and keeps one at a time, so a returned pointer is valid only until the
// next call. `menu_` is a `QPointer` and turns null on deletion, so deleting it again on the next
// call does no harm.
QMenu* TreeListEditor::rowContextMenu(const QString& id)
{
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(look_.menuName);
    if (!fillRowMenu(*menu_, id)) {
        delete menu_;
        return nullptr;
    }
    return menu_;
}

// The order of the tests matters: a drop with URLs is treated as files even if it also has text.
// Each file is passed on with the same cue, so three files mean three `dropFile` calls for one
// place.
bool TreeListEditor::handleDrop(const QMimeData& mime, const std::optional<EditorDropCue>& cue)
{
    if (mime.hasUrls()) {
        // No file that came (a web link, a source that never answered) is no drop to report done.
        const QStringList files = droppedFiles(services_.draggedFiles, mime);
        for (const QString& file : files)
            dropFile(file, cue);
        return !files.isEmpty();
    }
    // Another program's text is never a row of this editor, and is not read (that would wait).
    if (services_.draggedFiles.fromOtherProgram(mime))
        return mime.hasText();
    // Text from this program counts as taken even when it yields no ids for this editor's prefix;
    // then no row moves.
    if (mime.hasText()) {
        if (const auto ids = editorDragPayloadIDs(look_.dragPrefix, mime.text()))
            dropRows(*ids, cue);
        return true;
    }
    return false;
}

} // namespace deze::launchers

/*
 * Shows the Quickly Launch items and the favorites as one scrolling list with two tick boxes per
 * row. Data goes round one way: a tick, a removal or a drop calls into the entries object, and a
 * change of the model makes rebuild read the whole list afresh and show it. entries_ and
 * rowWidgets_ run in parallel, index for index, and only rebuild changes them. Dragged files are
 * asked for when the drag enters, collected at the drop and added on a later turn.
 */
#include "settings/views/launchlist/LaunchAllItemsView.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "appearance/views/TabCloseButton.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "platform/DraggedFiles.h"
#include "platform/SystemInfo.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsLog.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/views/TabChrome.h"
#include "settings/views/launchlist/LaunchAddMenu.h"
#include "shell/DesktopWords.h"
#include "shell/Requests.h"
#include "shell/views/TabHeader.h"
#include "shell/views/ScrollPlace.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::settings {

namespace {
QIcon glyph(const QWidget& on, const QString& symbol)
{
    return appearance::Glyphs::icon(symbol, 13, appearance::GlyphWeight::Regular,
        on.palette().color(QPalette::WindowText), on.devicePixelRatioF());
}

// Needs a font sized in points, as pointSizeF is -1 for one sized in pixels. A 13 pt font with
// factor 1.4 comes out at 18.2 pt.
QFont scaled(QFont font, double factor, QFont::Weight weight = QFont::Normal)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

// A row's card: rounded, filled with the text colour at 4 %.
class EntryRow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.04f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
};

// The icon scaled to fit its square, smoothly.
class EntryIcon final : public QWidget {
public:
    EntryIcon(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image))
    {
        setFixedSize(26, 26);
    }
    void setImage(QImage image)
    {
        // Images sharing the same data have the same cache key, so an unchanged icon costs no
        // repaint when rebuild refills the rows.
        if (image.cacheKey() == image_.cacheKey())
            return;
        image_ = std::move(image);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (image_.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fitted by the longer side and centred: a 64 × 32 image becomes 26 × 13 in the 26 × 26
        // square, 6.5 from the top.
        const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
            image_);
    }

private:
    QImage image_;
};
} // namespace

LaunchAllItemsView::LaunchAllItemsView(Inputs inputs, QWidget* parent)
    : QWidget(parent),
      model_(inputs.model),
      controller_(inputs.controller),
      launchEntries_(inputs.entries),
      actions_(inputs.actions),
      requests_(inputs.requests),
      draggedFiles_(inputs.draggedFiles)
{
    setObjectName(u"launchAllItemsView"_s);
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);

    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(new CombinedListGlyph, 0, Qt::AlignVCenter);
    auto* name = new QLabel(u"QLF Combined"_s);
    name->setFont(scaled(font(), 1.4, QFont::DemiBold));
    titleRow->addWidget(name);
    titleRow->addWidget(new appearance::HelpButton(u"Quickly Launch & Favorites"_s, requests_));
    titleRow->addSpacing(24);
    titleRow->addStretch(1);
    const bool finder = model_.desktopOffers(platform::DesktopFeature::Finder);
    auto* explanation
        = new QLabel(u"One list for both. Tick Quickly Launch and / or Favorites for each item. Add ▸ "
                     u"chooses where new items go; dragging files in from %1 asks. Custom icons "
                     u"(Change Icon…) are shared by both."_s.arg(shell::words::fileManager(finder)));
    explanation->setObjectName(u"launchListExplanation"_s);
    explanation->setFont(scaled(font(), 0.85));
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(360);
    explanation->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    explanation->setMaximumWidth(560);
    explanation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    explanation->setForegroundRole(QPalette::PlaceholderText);
    titleRow->addWidget(explanation);

    auto* band = new QWidget;
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(0, 0, 0, 0);
    bandRow->addWidget(new LaunchAddMenu(launchEntries_, actions_, requests_, std::nullopt));
    bandRow->addStretch(1);
    bandRow->addWidget(new LaunchSaveLoadMenu(actions_, inputs.transfer));
    layout->addWidget(new shell::TabHeader(title, band));

    scroll_ = new QScrollArea;
    scroll_->setObjectName(u"launchEntriesScroll"_s);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    column_ = new QWidget;
    column_->setAutoFillBackground(false);
    rows_ = new QVBoxLayout(column_);
    rows_->setContentsMargins(10, 10, 10, 10);
    rows_->setSpacing(2);
    // The stretch stays the last item: rebuild inserts each row by index in front of it, which
    // keeps a short list at the top.
    rows_->addStretch(1);
    scroll_->setWidget(column_);
    // The viewport has to paint its own background, since setDropTargeted shows the drop highlight
    // through its Window colour.
    scroll_->viewport()->setAutoFillBackground(true);
    layout->addWidget(scroll_, 1);
    layout->addWidget(new shell::ThinDivider);

    auto* footer = new QHBoxLayout;
    auto* note = new QLabel(u"Unticking both removes an item; built-in items stay listed."_s);
    note->setFont(scaled(font(), 0.85));
    note->setForegroundRole(QPalette::PlaceholderText);
    footer->addWidget(note);
    footer->addStretch(1);
    auto* close = new appearance::TabCloseButton([this] { requests_.closeSettings(); });
    footer->addWidget(close);
    layout->addLayout(footer);

    // Needs scroll_, made above; it gives the viewport its transparent fill before the first rows
    // appear.
    setDropTargeted(false);
    rebuild();
    // Names the settings the rows depend on: whatever QuicklyLaunchItems reads, plus the
    // favorites. A change outside this set does not rebuild the list, so a row that comes to show
    // a further setting needs it added here.
    model_.onChanges(launchers::QuicklyLaunchItems::reads() | ModelReads { setting::startFavorites }, this,
        [this] { rebuild(); });
}

// Changes the viewport's palette only: the highlight colour at 10 % while a drag is over the list,
// otherwise transparent, which lets what lies behind show.
void LaunchAllItemsView::setDropTargeted(bool targeted)
{
    dropTargeted_ = targeted;
    QPalette pal = scroll_->viewport()->palette();
    QColor fill = Qt::transparent;
    if (targeted) {
        fill = palette().color(QPalette::Highlight);
        fill.setAlphaF(0.10f);
    }
    pal.setColor(QPalette::Window, fill);
    scroll_->viewport()->setPalette(pal);
    scroll_->viewport()->update();
}

QWidget* LaunchAllItemsView::row(const QString& id) const
{
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id)
            return rowWidgets_.value(i);
    return nullptr;
}

// Points into entries_, so the result holds only until rebuild replaces the list. Null once the
// entry is gone.
const LaunchEntry* LaunchAllItemsView::entryOf(const QString& id) const
{
    const auto it = std::ranges::find_if(entries_, [&](const LaunchEntry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

// Goes one of two ways, chosen by comparing ids in order. With ids a, b, c before and after, the
// three rows are kept and refilled; with b gone, or a and b swapped, all rows are made again.
void LaunchAllItemsView::rebuild()
{
    QList<LaunchEntry> entries = launchEntries_.launchEntries();
    // The same rows in the same order (a tick changes one row's boxes): each row shows its entry
    // again where it is, so nothing under the pointer moves.
    if (entries.size() == entries_.size()
        && std::ranges::equal(
            entries, entries_, [](const LaunchEntry& a, const LaunchEntry& b) { return a.id == b.id; })) {
        entries_ = std::move(entries);
        for (qsizetype i = 0; i < entries_.size(); ++i)
            showEntry(*rowWidgets_[i], entries_[i]);
        return;
    }
    // Rows come or go: the list stays where the user left it.
    shell::ScrollPlace place(*scroll_);
    for (QWidget* w : std::as_const(rowWidgets_)) {
        // A tick box may still be in its own signal: the old rows go on a later turn.
        rows_->removeWidget(w);
        // Out of the layout, the row is still a child of the column until its deletion; hidden, it
        // cannot paint over the new rows.
        w->hide();
        w->deleteLater();
    }
    rowWidgets_.clear();
    entries_ = std::move(entries);
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        QWidget* r = makeRow(entries_[i]);
        rows_->insertWidget(int(i), r);
        rowWidgets_.append(r);
    }
    place.restore();
}

void LaunchAllItemsView::showEntry(QWidget& row, const LaunchEntry& entry)
{
    if (auto* icon = row.findChild<EntryIcon*>())
        icon->setImage(entry.iconLoader ? entry.iconLoader() : QImage());
    if (auto* name = row.findChild<QLabel*>(u"name"_s))
        name->setText(entry.name);
    if (auto* detail = row.findChild<QLabel*>(u"detail"_s)) {
        detail->setText(detail->fontMetrics().elidedText(entry.detail, Qt::ElideMiddle, 420));
        detail->setToolTip(entry.detail);
    }
    const auto tick = [&](const QString& name, bool on, bool enabled) {
        if (auto* box = row.findChild<QCheckBox*>(name)) {
            // Without the blocker setChecked would emit toggled, and the row's handlers would
            // write the state just read back into the lists.
            const QSignalBlocker quiet(box);
            box->setChecked(on);
            box->setEnabled(enabled);
        }
    };
    tick(u"quicklyLaunchBox"_s, entry.inQuicklyLaunch, entry.canQuicklyLaunch);
    tick(u"favoritesBox"_s, !entry.favoriteIDs.isEmpty(), entry.canFavorite);
}

// Builds a row and gives its labels and boxes object names. showEntry finds them again by those
// names, so one changed here must change there too.
QWidget* LaunchAllItemsView::makeRow(const LaunchEntry& entry)
{
    auto* r = new EntryRow;
    r->setObjectName(u"launchEntry:"_s + entry.id);
    shell::notePaintsOf(*r, lcSettings());
    r->setFixedHeight(40);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(8, 0, 8, 0);
    h->setSpacing(10);
    h->addWidget(new EntryIcon(entry.iconLoader ? entry.iconLoader() : QImage(), r));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new QLabel(entry.name);
    name->setObjectName(u"name"_s);
    texts->addWidget(name);
    auto* detail = new QLabel;
    detail->setObjectName(u"detail"_s);
    detail->setFont(scaled(font(), 0.8));
    detail->setForegroundRole(QPalette::PlaceholderText);
    // Elided with the label's own metrics, hence after setFont: a detail wider than 420 pixels
    // loses its middle, and the tooltip keeps it whole.
    detail->setText(detail->fontMetrics().elidedText(entry.detail, Qt::ElideMiddle, 420));
    detail->setToolTip(entry.detail);
    texts->addWidget(detail);
    h->addLayout(texts);
    h->addStretch(1);

    auto* ql = new QCheckBox(u"Quickly Launch"_s);
    ql->setObjectName(u"quicklyLaunchBox"_s);
    // Both boxes get their state before the handlers below are connected, so making a row writes
    // nothing back.
    ql->setChecked(entry.inQuicklyLaunch);
    ql->setEnabled(entry.canQuicklyLaunch);
    auto* fav = new QCheckBox(u"Favorites"_s);
    fav->setObjectName(u"favoritesBox"_s);
    fav->setChecked(!entry.favoriteIDs.isEmpty());
    fav->setEnabled(entry.canFavorite);
    shell::notePaintsOf(*ql, lcSettings(), u"quicklyLaunchBox:"_s + entry.id);
    h->addWidget(ql);
    h->addWidget(fav);
    // The entry as the row shows it now: a row kept through a change shows the newer one.
    connect(ql, &QCheckBox::toggled, this, [this, id = entry.id](bool on) {
        // Null when the entry has left the list: an old row still waiting for its deletion then
        // does nothing.
        if (const LaunchEntry* shown = entryOf(id))
            launchEntries_.setLaunchEntryQuicklyLaunch(*shown, on);
    });
    connect(fav, &QCheckBox::toggled, this, [this, id = entry.id](bool on) {
        if (const LaunchEntry* shown = entryOf(id))
            launchEntries_.setLaunchEntryFavorite(*shown, on);
    });

    r->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(r, &QWidget::customContextMenuRequested, this, [this, r, id = entry.id](const QPoint& at) {
        if (QMenu* menu = rowContextMenu(id))
            menu->popup(r->mapToGlobal(at));
    });
    return r;
}

// Makes a new menu at each successful call and deletes the one before, so an earlier result must
// not be kept. An unknown id gives null and leaves the earlier menu alone.
QMenu* LaunchAllItemsView::rowContextMenu(const QString& id)
{
    const auto it = std::ranges::find_if(entries_, [&](const LaunchEntry& e) { return e.id == id; });
    if (it == entries_.end())
        return nullptr;
    // A copy, because a rebuild while the menu is open replaces entries_, and the removal below
    // runs later still.
    const LaunchEntry entry = *it;
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(u"launchEntryMenu"_s);
    connect(menu_->addAction(glyph(*this, u"photo"_s), u"Change Icon…"_s), &QAction::triggered, this,
        [this, id] { controller_.requestAppIconsFocus(u"ql-local:"_s + id); });
    if (entry.path)
        connect(menu_->addAction(glyph(*this, u"magnifyingglass"_s),
                    shell::words::showInFileManager(model_.desktopOffers(platform::DesktopFeature::Finder))),
            &QAction::triggered, this,
            [this, path = *entry.path] { launchEntries_.revealInFileManager(path); });
    menu_->addSeparator();
    connect(menu_->addAction(glyph(*this, u"trash"_s), u"Remove from Both"_s), &QAction::triggered, this,
        [this, entry] {
            // After the menu has closed.
            QMetaObject::invokeMethod(
                this, [this, entry] { launchEntries_.removeLaunchEntryFromBoth(entry); },
                Qt::QueuedConnection);
        });
    return menu_;
}

// Tells whether the drop is taken, not whether files came. Content without URLs is taken but adds
// nothing, and data with no format at all is refused. With URLs the files get up to dropWait (40
// ms) to arrive, and the answer is true even if none do.
bool LaunchAllItemsView::dropMime(const QMimeData& mime)
{
    if (!mime.hasUrls())
        return !mime.formats().isEmpty();
    const auto files = draggedFiles_.filesAtDrop(mime, dropWait);
    if (files && !files->isEmpty()) {
        // Queued so that the drop is answered first: the drag's source need not wait while the
        // files are being added.
        QMetaObject::invokeMethod(
            this,
            [this, paths = *files] { launchEntries_.addDroppedFiles(paths, controller_.state().targets()); },
            Qt::QueuedConnection);
    }
    return true;
}

void LaunchAllItemsView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->formats().isEmpty())
        return event->ignore();
    // Asked for now, while the drag is still on its way, so the files have the time until the drop
    // to arrive and dropMime's short wait can be enough.
    if (event->mimeData()->hasUrls())
        draggedFiles_.ask(*event->mimeData());
    setDropTargeted(true);
    event->acceptProposedAction();
}

void LaunchAllItemsView::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void LaunchAllItemsView::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTargeted(false);
}

void LaunchAllItemsView::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight has to be taken off here as well.
    setDropTargeted(false);
    if (dropMime(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace deze::settings

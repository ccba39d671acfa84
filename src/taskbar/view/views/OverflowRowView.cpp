/*
 * Lays out, paints and handles input for one overflow row: tabs, then a buffer area, then an end
 * cap. setPlan() copies the plan into members, derives the geometry, and compares Look snapshots
 * from before and after to choose which child widgets to rebuild, move or leave; the build and
 * place methods read those members, so they run after the copy. Rectangles are computed as if the
 * row ran left to right and turned late by directed() or place(). During a drag, dropZoneAt()
 * classifies the pointer from the same geometry, hoverDrag() and dropAt() act on the answer, and
 * paintEvent() draws the cue held in the shared drag state.
 */
#include "taskbar/view/views/OverflowRowView.h"

#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "platform/Clock.h"
#include "platform/InputEvents.h"
#include "platform/Scheduler.h"
#include "shell/views/BarMenu.h"
#include "shell/views/TaskbarInputProbeView.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/status/views/StatusControls.h"
#include "taskbar/taskrow/views/OverflowRowEndCap.h"
#include "taskbar/view/DropAnchors.h"
#include "taskbar/view/MainRowLock.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/TaskWidthFitting.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/BarSurfaces.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskPlaceholderFace.h"
#include "taskbar/view/views/TaskbarBackgroundPainter.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

namespace {

constexpr double tabHeight = 28;
constexpr double stripLeadingPadding = 5;
constexpr double stripTrailingPadding = 12;
constexpr double endCapWidth = 18;
constexpr double controlWidth = 18;
constexpr double bufferTrailingPadding = 10;
// The sun's and the speaker's place in the row; each draws its glyph a little further along.
constexpr double mediaGlyphWidth = 18;

// The first rule that applies decides: the entry's own override, then the global mode, and with
// that mode on, a title remains only for a running app whose id is among the forced ungrouped
// windows. An override of false therefore hides a title that the mode would show.
bool showsTitleInRow(const AppModel& model, const TaskbarEntry& entry)
{
    const auto& overrides = model.taskTitleVisibilityOverrides();
    if (const auto found = overrides.constFind(entry.id); found != overrides.constEnd())
        return *found;
    if (!model.zudizovDovrinMode())
        return true;
    if (const auto* item = std::get_if<RunningAppItem>(&entry.content))
        return model.forcedUngroupedWindows().contains(item->id);
    return false;
}

// The placeholder tab in the buffer area of the rows after the first.
class BufferTab final : public QWidget {
public:
    BufferTab(QColor ink, QWidget* parent) : QWidget(parent), ink_(ink)
    {
        setObjectName(QStringLiteral("bufferTab"));
        setAccessibleName(QString()); // hidden from accessibility
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = ink_;
        // Scales the ink's own alpha instead of replacing it: an ink at alpha 0.5 gives a plate at
        // 0.025.
        fill.setAlphaF(fill.alphaF() * 0.05f);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.fillPath(plate, fill);
    }

private:
    QColor ink_;
};

// The strip under the outermost row that opens the collapsed rows on hover and latches them on
// a click.
class RevealStrip final : public QWidget {
public:
    // The hover object is held by reference and must outlive the strip. Whether a click latches is
    // fixed at construction, which is why setPlan() makes a new strip when the rows open or close
    // instead of moving the old one.
    RevealStrip(OverflowRowHover& hover, bool topStyle, int rowID, bool latchOnClick, QWidget* parent)
        : QWidget(parent), hover_(hover), topStyle_(topStyle), rowID_(rowID), latchOnClick_(latchOnClick)
    {
        setObjectName(QStringLiteral("revealStrip"));
        setAttribute(Qt::WA_Hover);
        // Open rows have nothing to latch: a click over the strip belongs to the tab beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents, !latchOnClick_);
    }

protected:
    void enterEvent(QEnterEvent*) override
    {
        hover_.overflowRevealStripHoverChanged(true, topStyle_, rowID_);
    }
    void leaveEvent(QEvent*) override { hover_.overflowRevealStripHoverChanged(false, topStyle_, rowID_); }
    // The base handler is not called, so the press stays accepted and does not travel on to the
    // row, whichever button it was.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (latchOnClick_ && event->button() == Qt::LeftButton)
            hover_.latchOverflowOpen();
    }

private:
    OverflowRowHover& hover_;
    bool topStyle_;
    int rowID_;
    bool latchOnClick_;
};

} // namespace

OverflowRowView::OverflowRowView(
    TaskbarRowsContext& context, const TaskbarContentPlan& plan, const OverflowRow& row, QWidget* parent)
    : QWidget(parent),
      context_(context),
      row_(row),
      bufferNote_(lcTaskbar(), QStringLiteral("overflowBuffer%1").arg(row.id))
{
    setAttribute(Qt::WA_Hover);
    // The panel draws and takes events only over regions: the visible part of the row, from its
    // leading edge to its end cap. Hover and clicks reach the row's own widgets beneath it.
    auto* region = new shell::TaskbarInputProbeView(this);
    region->setObjectName(QStringLiteral("overflowRowRegion"));
    region->interactive = true;
    region->mainTaskbar = false;
    // Set before setPlan(), which ends by placing this region. It is kept out of parts_, so
    // rebuilding the parts does not delete it.
    region_ = region;
    setPlan(plan, row);
}

// Snapshot that setPlan() compares across two plans. The values fill the struct by position, so
// their order must follow the declaration of Look: two swapped doubles would still compile and
// compare wrongly. Anything new that the row's paint reads from the plan belongs here too, or an
// entries-only plan would not repaint it.
OverflowRowView::Look OverflowRowView::look() const
{
    return { row_.leading, row_.height, row_.bufferWidth, tabsWidth(), visibleHeight_, stepRadius_, bodyTop_,
        screenWidth_, row_.id, topStyle_, rightToLeft_, lastRow_, overflowOpen_, collapsed_ };
}

void OverflowRowView::setPlan(const TaskbarContentPlan& plan, const OverflowRow& row, bool entriesOnly)
{
    // Empty in the constructor's call; once built, the list holds at least the end cap. Like the
    // snapshot below, it has to be read before the members and parts change.
    const bool built = !parts_.isEmpty();
    const Look before = look();
    row_ = row;
    displayEntries_ = plan.displayEntries;
    fitCount_ = plan.fitCount;
    screenWidth_ = plan.screenWidth;
    topStyle_ = plan.topStyle;
    rightToLeft_ = plan.rightVariant;
    lastRow_ = row.id == plan.layoutRowCount;
    overflowOpen_ = plan.overflowOpen;
    setObjectName(QStringLiteral("overflowRow%1").arg(row.id));
    const AppModel& model = context_.model;
    // Kept in drawing order, while row_.widths stays in entry order. With widths 100, 120, 90 on a
    // reversed row this becomes 90, 120, 100, which matches buildTabs() walking the entries from
    // the last to the first.
    widths_ = row.widths;
    if (row.reversed)
        std::reverse(widths_.begin(), widths_.end());
    // The next values build on one another: collapsed_ decides the visible height and the step
    // radius, and the visible height decides bodyTop_. For a collapsed top-style row 40 high with
    // 6 visible, bodyTop_ is 6 - 40 = -34, so the body spans -34 to 6 and its last 6 points show.
    collapsed_ = isOverflowRowCollapsed(model.taskRowsExpanded(), model.autoHideOverflow(), overflowOpen_);
    visibleHeight_ = overflowRowVisibleHeight(row, collapsed_, model.tuckAwayOverflowPixels());
    stepRadius_ = overflowRowStepRadius(row, plan.layoutRows, collapsed_);
    // A collapsed row of a top-style bar shows its lower part; every other row its upper part.
    bodyTop_ = (topStyle_ && collapsed_) ? visibleHeight_ - row.height : 0;
    // Rounded up so that a fractional size loses nothing at the edge: a visible height of 6.4
    // gives a widget 7 high.
    setFixedSize(int(std::ceil(screenWidth_)), int(std::ceil(visibleHeight_)));

    const Look now = look();
    // False whenever entriesOnly is false, even if the numbers match: settings or other state may
    // have changed that Look does not hold.
    const bool sameLook = entriesOnly && built && before == now;
    // The end parts are made for the row's place in the stack and whether it has a buffer; the
    // rest of the layout (the tabs, the row's height, its step, the rows below it) moves them.
    const bool sameParts
        = entriesOnly && built && before.id == now.id && (before.bufferWidth > 0) == (now.bufferWidth > 0);
    // The strip that opens the rows is the last row's.
    const bool sameStrip = sameParts && before.topStyle == now.topStyle && before.lastRow == now.lastRow
        && before.overflowOpen == now.overflowOpen;
    // The strip leaves parts_ before it is deleted, otherwise a later qDeleteAll() would delete it
    // twice. When the parts as a whole are being replaced, the block below takes care of it.
    if (sameParts && !sameStrip && revealStrip_) {
        parts_.removeOne(revealStrip_);
        delete std::exchange(revealStrip_, nullptr);
    }
    if (!sameParts) {
        // parts_ is the list that deletes; refresh_, lock_, bufferTab_, endCap_, media_ and
        // revealStrip_ only point into it. They are reset together because the place methods test
        // these pointers to learn what the row has.
        qDeleteAll(std::exchange(parts_, {}));
        refresh_ = nullptr;
        lock_ = nullptr;
        bufferTab_ = nullptr;
        endCap_ = nullptr;
        media_.clear();
        revealStrip_ = nullptr;
    }
    // Runs for each plan, even when the parts stay, since the entries may differ while the widths
    // are equal.
    buildTabs();
    if (!sameParts) {
        buildBufferArea();
        buildRevealStrip();
    } else if (!sameLook) {
        // The parts are kept but the tabs' total width, the height or another Look value changed,
        // so they only move. A buffer going from 60 to 40 ends up here; one going from 60 to 0 is
        // rebuilt above, because the buffer tab exists only with a buffer.
        placeBufferArea();
        if (sameStrip)
            placeRevealStrip();
        else
            buildRevealStrip();
    }
    placeInputRegion();
    // A row built in place is shown already: what it built now shows by itself.
    // The media controls show and hide themselves with the devices they control.
    for (QWidget* part : std::as_const(parts_))
        if (!media_.contains(part))
            part->show();
    // tabs_ holds QPointers, which turn null when a tab widget is deleted elsewhere, so null
    // entries are skipped.
    for (QWidget* tab : std::as_const(tabs_))
        if (tab)
            tab->show();
    // Read once per plan: a row begins or stops taking drops with the first setPlan() after the
    // drag state changed, not at the change itself.
    setAcceptDrops(context_.drag.draggedTaskID.has_value());
    // The tabs that moved or changed repaint by themselves.
    if (!sameLook)
        update();
}

bool OverflowRowView::rightAnchored() const
{
    return rightToLeft_;
}

// Unturned coordinates: callers pass it through directed() before comparing it with a pointer
// position. With leading 40 and 200 points of tabs it runs from 40 to 257, which is where
// bufferRect() begins.
QRectF OverflowRowView::stripRect() const
{
    return QRectF(
        row_.leading, bodyTop_, stripLeadingPadding + tabsWidth() + stripTrailingPadding, row_.height);
}

// Zone A sits at the strip's physical left end and zone B at its right end, whatever the
// direction of the row.
QRectF OverflowRowView::edgeRect(bool a) const
{
    // The strip is turned first and the zones cut from the result, so A stays on the left in both
    // directions. Zones are 12 by 30, centred in the height: a row 40 high puts them 5 below its
    // top. Left to right, A covers the 5 points of leading padding and 7 beyond, B exactly the 12
    // of trailing padding.
    const QRectF strip = directed(stripRect(), screenWidth_, rightToLeft_);
    const double y = strip.top() + (strip.height() - 30) / 2;
    return a ? QRectF(strip.left(), y, 12, 30) : QRectF(strip.right() - 12, y, 12, 30);
}

// Left to right, zone A means the first draggable entry and B the last; right to left they swap.
// An empty result means there is nothing draggable to drop beside, and both dropZoneAt() and
// paintEvent() then treat the zone as absent.
std::optional<QString> OverflowRowView::edgeTarget(bool a) const
{
    const bool first = a != rightAnchored();
    return first ? firstDraggableEntryID(displayEntries_, row_.lower, row_.count, row_.reversed)
                 : lastDraggableEntryID(displayEntries_, row_.lower, row_.count, row_.reversed);
}

// The same string has to serve hoverDrag(), dragLeaveEvent() and paintEvent(), since the painted
// cue is found by comparing it with the drag state.
QString OverflowRowView::edgeCue(bool a) const
{
    return a ? overflowEdgeLeftCue(row_.lower) : overflowEdgeRightCue(row_.lower);
}

// The order of the tests matters because the areas overlap: a closed auto-hidden row wins
// outright, the edge zones lie inside the strip, and the strip lies inside the body.
OverflowRowView::DropZone OverflowRowView::dropZoneAt(QPointF point) const
{
    const AppModel& model = context_.model;
    if (!context_.drag.draggedTaskID)
        return DropZone::None;
    // The point is not looked at here: the entire widget counts as the cover while the rows are
    // closed.
    if (model.autoHideOverflow() && !overflowOpen_)
        return DropZone::RevealCover;
    for (const bool a : { true, false })
        if (edgeTarget(a) && edgeRect(a).contains(point))
            return a ? DropZone::EdgeA : DropZone::EdgeB;
    const QRectF body = directed(bodyRect(), screenWidth_, rightToLeft_);
    if (row_.count == 0) {
        // Without tabs the body is 5 + 12 + buffer + 18, that is buffer + 35. The zone is measured
        // back from the body's end, so with 38 it starts 3 points before the body: for a buffer of
        // 60 the body is 95 wide and the zone 98.
        const double width = row_.bufferWidth + 38;
        const QRectF zone = directed(
            QRectF(bodyRect().right() - width, bodyTop_, width, row_.height), screenWidth_, rightToLeft_);
        // The drop attaches to the last draggable entry in front of this row, so the zone exists
        // only if there is one in the range from 0 to row_.lower.
        if (zone.contains(point) && lastDraggableEntryID(displayEntries_, 0, row_.lower, false))
            return DropZone::EmptyRow;
        return DropZone::None;
    }
    if (directed(stripRect(), screenWidth_, rightToLeft_).contains(point))
        return DropZone::Strip;
    // The strip has been ruled out, so what is left of the body is the buffer and the end cap.
    if (body.contains(point))
        return DropZone::PopulatedBuffer;
    return DropZone::None;
}

// Carries out the drop by zone. dropZoneAt() reports the edge and empty-row zones only when their
// target entry exists, which is what the dereferences below rely on; relaxing its tests would
// break them.
bool OverflowRowView::dropAt(QPointF point)
{
    TaskDrops drops(context_.model, context_.commands, context_.drag);
    const auto release
        = [this](const QString&) { releaseDraggedWindows(context_.model, context_.draggedWindowIDs); };
    bool accepted = false;
    switch (dropZoneAt(point)) {
    case DropZone::None:
        break;
    case DropZone::RevealCover:
        // A drop on a collapsed row that holds tabs, with the main row unlocked, just ends the drag.
        if (row_.count > 0 && !context_.model.taskbarOverflowReturnLocked())
            accepted = drops.dropOnPopulatedBuffer();
        break;
    case DropZone::EdgeA:
    case DropZone::EdgeB: {
        const bool a = dropZoneAt(point) == DropZone::EdgeA;
        // The flag is true exactly when edgeTarget() picked the first draggable entry rather than
        // the last, so the two expressions must change together.
        accepted = drops.dropOnEdge(*edgeTarget(a), a ? !rightAnchored() : rightAnchored(), release);
        break;
    }
    case DropZone::EmptyRow:
        // The callback differs from the other zones: it locks the main row with the dragged
        // windows instead of releasing them.
        accepted = drops.dropOnEmptyRow(
            *lastDraggableEntryID(displayEntries_, 0, row_.lower, false), [this](const QString&) {
                lockMainRow(context_.model, displayEntries_, fitCount_, context_.draggedWindowIDs);
            });
        break;
    case DropZone::Strip:
        accepted = drops.dropOnTaskRow(
            firstDraggableEntryID(displayEntries_, row_.lower, row_.count, !rightAnchored()),
            !rightAnchored(), release);
        break;
    case DropZone::PopulatedBuffer:
        qCDebug(lcTaskbar).noquote() << "task drop" << context_.drag.draggedTaskID.value_or(QString())
                                     << "cancelled on the buffer of overflow row" << row_.id;
        accepted = drops.dropOnPopulatedBuffer();
        break;
    }
    // Told to the host after refused drops as well, not just accepted ones.
    context_.host.dragStateChanged();
    return accepted;
}

// Called on enter and on each move. It remembers the zone for dragLeaveEvent(), which gets no
// position, and reports both edge cues each time, so a pointer jumping from one edge to the other
// leaves the old cue without an event in between.
void OverflowRowView::hoverDrag(QPointF point)
{
    TaskDrops drops(context_.model, context_.commands, context_.drag);
    const auto zone = dropZoneAt(point);
    lastDragZone_ = zone;
    if (zone == DropZone::RevealCover)
        context_.host.overflowDragRevealed();
    for (const bool a : { true, false }) {
        const bool over = zone == (a ? DropZone::EdgeA : DropZone::EdgeB);
        if (over)
            drops.enterEdge(edgeCue(a));
        else
            drops.leaveEdge(edgeCue(a));
    }
    update();
}

void OverflowRowView::dragEnterEvent(QDragEnterEvent* event)
{
    // Both tests are needed: text dragged in from elsewhere has a text payload too, but no task id
    // in the drag state.
    if (!event->mimeData()->hasText() || !context_.drag.draggedTaskID)
        return event->ignore();
    event->acceptProposedAction();
    hoverDrag(event->position());
}

void OverflowRowView::dragMoveEvent(QDragMoveEvent* event)
{
    // Accepted wherever the pointer is, including where dropZoneAt() gives None; a refusal comes
    // only in dropEvent().
    event->acceptProposedAction();
    hoverDrag(event->position());
}

void OverflowRowView::dragLeaveEvent(QDragLeaveEvent*)
{
    TaskDrops drops(context_.model, context_.commands, context_.drag);
    drops.leaveEdge(edgeCue(true));
    drops.leaveEdge(edgeCue(false));
    // Released over the blank buffer: the drag is over, though no drop came.
    const bool fromBuffer = std::exchange(lastDragZone_, DropZone::None) == DropZone::PopulatedBuffer;
    if (fromBuffer && drops.leavePopulatedBuffer((context_.input.pressedMouseButtons() & 1u) != 0))
        context_.host.dragStateChanged();
    update();
}

void OverflowRowView::dropEvent(QDropEvent* event)
{
    if (dropAt(event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Spacing lies between tabs, so three tabs of 100, 120 and 90 take 310 plus two spacings. The
// lower bound of 0 stops an empty row from getting a negative width.
double OverflowRowView::tabsWidth() const
{
    return std::accumulate(widths_.begin(), widths_.end(), 0.0)
        + fitting::tabSpacing * std::max<qsizetype>(0, widths_.size() - 1);
}

// Example: leading 40, tabs 200 and buffer 60 give a width of 5 + 200 + 12 + 60 + 18 = 295, from
// 40 to 335. The buffer then starts at 257 and the end cap at 317.
QRectF OverflowRowView::bodyRect() const
{
    const double width
        = stripLeadingPadding + tabsWidth() + stripTrailingPadding + row_.bufferWidth + endCapWidth;
    return QRectF(row_.leading, bodyTop_, width, row_.height);
}

void OverflowRowView::buildTabs()
{
    // Without kept widgets the row's own go with each build; kept ones wait for the next build's
    // rows to take them.
    auto before = std::exchange(tabs_, {});
    if (!context_.taskWidgets)
        qDeleteAll(before);
    double x = row_.leading + stripLeadingPadding;
    // Centres the tabs in the full row height, not the visible part. In a row 40 high this is 6,
    // so with 6 points visible nothing shows and no tab is built, while 8 visible points build
    // them. A collapsed top-style row gives the mirror case: with 6 visible, y is -28 and the tabs
    // end at 0.
    const double y = bodyTop_ + (row_.height - tabHeight) / 2;
    // A row tucked away so far that none of its tabs peeks out builds none of them.
    if (y >= visibleHeight_ || y + tabHeight <= 0)
        return;
    // The row's entries are read in the plan's list, not copied out of it: a copy held every
    // entry of the bar a second time.
    const qsizetype count
        = std::clamp<qsizetype>(displayEntries_.size() - row_.lower, 0, std::max(row_.count, 0));
    // The count was clamped to the entries the plan really has after row_.lower, so the index
    // stays in range; a row starting past the end gets no tabs. A reversed row with lower 4 and
    // count 3 reads entries 6, 5, 4.
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype index = row_.lower + (row_.reversed ? count - 1 - i : i);
        const TaskbarEntry& entry = displayEntries_.at(index);
        // value(i) yields 0 when the list of widths is shorter than the row, where at(i) would
        // assert.
        auto* face = makeTaskEntryWidget(
            context_, entry, index, widths_.value(i), showsTitleInRow(context_.model, entry), true, this);
        place(face, QRectF(x, y, widths_.value(i), tabHeight), screenWidth_, rightToLeft_);
        tabs_.append(face);
        x += widths_.value(i) + fitting::tabSpacing;
    }
}

QRectF OverflowRowView::bufferRect() const
{
    return QRectF(row_.leading + stripLeadingPadding + tabsWidth() + stripTrailingPadding,
        bodyTop_ + (row_.height - tabHeight) / 2, row_.bufferWidth, tabHeight);
}

// Ink, lock state, zoom and opacities are read once, when the parts are made. An entries-only plan
// may keep these parts, so a change in any of those values must arrive through setPlan() without
// entriesOnly.
void OverflowRowView::buildBufferArea()
{
    const AppModel& model = context_.model;
    const QColor ink = BarSurfaces::inkColor(this);
    if (row_.id == 1) {
        if (model.mediaSliderDisplay() == u"Overflow")
            buildMediaControls();
        const bool locked = model.taskbarOverflowReturnLocked();
        HoverZoomButton::Style style { ink, context_.settings.hoverHighlights,
            taskbarMagnificationIsActive(context_.model), context_.zoomScale, model.textItemOpacity() };

        refresh_ = new HoverZoomButton(
            QStringLiteral("arrow.clockwise"), 9, appearance::GlyphWeight::Medium, this);
        parts_.append(refresh_);
        refresh_->setObjectName(QStringLiteral("refreshTasks"));
        refresh_->setStyle(style);
        refresh_->setLabelOpacity(model.textItemOpacity());
        connect(refresh_, &QAbstractButton::clicked, this, &OverflowRowView::refreshTaskbarLayout);

        lock_ = new HoverZoomButton(locked ? QStringLiteral("lock.fill") : QStringLiteral("lock.open"), 11,
            appearance::GlyphWeight::Medium, this);
        parts_.append(lock_);
        lock_->setObjectName(QStringLiteral("mainRowLock"));
        lock_->setStyle(style);
        lock_->setLabelColor(locked ? QColor(Qt::yellow) : ink);
        lock_->setLabelOpacity(model.textItemOpacity());
        // Pairs with placeBufferArea(), which puts the open lock's cell at 8 instead of 7. Left to
        // right, the extra point and this -1 cancel, so the glyph holds its place when the lock
        // toggles.
        lock_->setLabelOffset(QPointF(locked ? 0 : -1, 0));
        // Reads the entries and the fit count at the click, through this, so a button kept across
        // plans still acts on the newest one.
        connect(lock_, &QAbstractButton::clicked, this,
            [this] { toggleMainRowLock(context_.model, displayEntries_, fitCount_); });
    } else if (row_.bufferWidth > 0) {
        bufferTab_ = new BufferTab(ink, this);
        parts_.append(bufferTab_);
    }
    // Row 1's cap is the Screen Hold control and shows the main row's lock.
    OverflowRowEndCap::Look look;
    look.ink = ink;
    look.zoomEnabled = taskbarMagnificationIsActive(model);
    look.zoomScale = context_.zoomScale;
    look.zoomDuration = context_.zoomDuration;
    look.showsScreenHold = row_.id == 1;
    look.lockIndicator = row_.id == 1 && model.taskbarOverflowReturnLocked();
    endCap_ = new OverflowRowEndCap(
        context_.displayAwake, look, this, OverflowRowEndCap::Motion { context_.clock, context_.scheduler });
    parts_.append(endCap_);
    // The parts have no position until now. It has to come last, as placement covers the media
    // controls and the end cap as well.
    placeBufferArea();
}

void OverflowRowView::placeBufferArea()
{
    const double bufferX = bufferRect().x();
    const double y = bufferRect().y();
    if (refresh_ && lock_) {
        const AppModel& model = context_.model;
        const QPointF offset = overflowControlOffset(model);
        const bool locked = model.taskbarOverflowReturnLocked();
        // With the buffer from 257 to 317, end is 307. At zero offset the refresh button starts at
        // 307 - 36 + 9 = 280 and an open lock at 307 - 18 + 8 = 297.
        const double end = bufferX + row_.bufferWidth - bufferTrailingPadding;
        place(refresh_,
            QRectF(end - 2 * controlWidth + offset.x() + 9, y + offset.y(), controlWidth, tabHeight),
            screenWidth_, rightToLeft_);
        place(lock_,
            QRectF(
                end - controlWidth + offset.x() + (locked ? 7 : 8), y + offset.y(), controlWidth, tabHeight),
            screenWidth_, rightToLeft_);
        placeMediaControls();
    }
    if (bufferTab_)
        place(bufferTab_, QRectF(bufferX, y, row_.bufferWidth, tabHeight), screenWidth_, rightToLeft_);
    if (endCap_)
        place(endCap_, QRectF(bufferX + row_.bufferWidth, y, endCapWidth, tabHeight), screenWidth_,
            rightToLeft_);
}

void OverflowRowView::buildMediaControls()
{
    const RowViewSettings& settings = context_.settings;
    // This order is the order along the row, since placeMediaControls() walks media_ from front to
    // back.
    for (const auto& [name, shown] : { std::pair(u"battery"_s, settings.mediaShowBattery),
             std::pair(u"brightness"_s, settings.mediaShowScreen),
             std::pair(u"volume"_s, settings.mediaShowSound) }) {
        if (!shown)
            continue;
        QWidget* control = makeStatusControl(name, context_, this);
        if (!control)
            continue;
        parts_.append(control);
        media_.append(control);
        // The battery and the sun take no room while there is no battery; they come with it.
        control->installEventFilter(this);
    }
}

// Right-aligned before the refresh and lock buttons, each moved a little along the row: the
// battery by 1 point, the sun by 4 less its location's nudge, the speaker by 4.
void OverflowRowView::placeMediaControls()
{
    const QString& location = context_.model.taskbarLocation();
    // Subtracts from the sun's shift of 4 in the loop below: left locations give 2, right ones 0,
    // and others 1.
    const double sunNudge = (location == u"topL" || location == u"topOnTop" || location == u"bottomL") ? -2
        : (location == u"topR" || location == u"topOnTopR" || location == u"bottomR")                  ? -4
                                                                                                       : -3;
    // A control of zero width takes no room, so its neighbours close up. The battery counts with
    // its real width, the other two with a fixed 18.
    const auto slot = [](const QWidget* control) {
        if (control->width() == 0)
            return 0.0;
        return control->objectName() == u"battery" ? double(control->width()) : mediaGlyphWidth;
    };
    // First steps back over all slots, then forward while placing. With the buffer from 257 to 377
    // and a battery 24 wide, x goes from 331 back to 271; the battery lands at 272, the sun's slot
    // starts at 295 and the speaker's at 313.
    double x = bufferRect().x() + row_.bufferWidth - bufferTrailingPadding - 2 * controlWidth;
    for (const QWidget* control : std::as_const(media_))
        x -= slot(control);
    const double y = bufferRect().y();
    for (QWidget* control : std::as_const(media_)) {
        const QString& name = control->objectName();
        const double shift = name == u"battery" ? 1 : name == u"brightness" ? 4 + sunNudge : 4;
        // Uses the control's own current size. Giving it another would raise a Resize and bring
        // eventFilter() back here.
        place(control, QRectF(QPointF(x + shift, y), control->size()), screenWidth_, rightToLeft_);
        x += slot(control);
    }
}

bool OverflowRowView::eventFilter(QObject* watched, QEvent* event)
{
    // Any one resize moves all the controls, because they are packed from the right. The event
    // then goes on to the control as usual.
    if (event->type() == QEvent::Resize && media_.contains(watched))
        placeMediaControls();
    return QWidget::eventFilter(watched, event);
}

void OverflowRowView::buildRevealStrip()
{
    const AppModel& model = context_.model;
    // A closed top-style bar gets no strip. A closed row of the other style gets one that latches
    // on a click, and open rows of either style get one that only reports hover.
    if (!lastRow_ || !model.autoHideOverflow() || (topStyle_ && !overflowOpen_))
        return;
    revealStrip_ = new RevealStrip(context_.hover, topStyle_, row_.id, !overflowOpen_, this);
    parts_.append(revealStrip_);
    placeRevealStrip();
}

void OverflowRowView::placeRevealStrip()
{
    if (!revealStrip_)
        return;
    const AppModel& model = context_.model;
    const double tabs = std::accumulate(row_.widths.begin(), row_.widths.end(), 0.0);
    const double w = tabs + fitting::tabSpacing * std::max(row_.count - 1, 0) + row_.bufferWidth
        + fitting::rowWidthExtra;
    // On a closed row the strip is as high as the part left peeking out, but at least 1, so a
    // tuck-away setting of 0 still leaves something to hover. Otherwise it is at most 28 high. It
    // sits at the bottom of the visible part: with 40 visible, from 12 to 40.
    const double h = (!topStyle_ && !overflowOpen_)
        ? std::max(1.0, std::min(model.tuckAwayOverflowPixels(), row_.height))
        : std::min(28.0, visibleHeight_);
    place(revealStrip_, QRectF(row_.leading, visibleHeight_ - h, w, h), screenWidth_, rightToLeft_);
}

void OverflowRowView::placeInputRegion()
{
    // Moved only when the row's visible part moved: the panel cuts its shape and input again then.
    // The whole body, to the far end of the end cap: the panel shows and takes clicks only inside
    // its regions, and the cap's whole cell is its hit shape (the plain row width stops 7 points
    // short of it).
    const double width = std::max(overflowRowWidth(row_), bodyRect().width());
    // Starts at 0 and not at bodyTop_, which is negative for a collapsed top-style row; the region
    // covers what is visible, without the blank space before the leading edge.
    place(region_, QRectF(row_.leading, 0, width, visibleHeight_), screenWidth_, rightToLeft_);
    // Keeps the region under the tabs and the parts, so that they get the mouse before it does.
    region_->lower();
}

// The new measurement is requested before the command runs, and it is requested even when there is
// no command object.
void OverflowRowView::refreshTaskbarLayout()
{
    context_.host.requestLayoutCapture();
    if (context_.commands)
        context_.commands->run(TaskbarCommand::Reapply);
}

void OverflowRowView::contextMenuEvent(QContextMenuEvent* event)
{
    // Only row 1 has a refresh button. Elsewhere the base handler ignores the event, which lets it
    // pass to the parent widget.
    if (!refresh_ || !refresh_->geometry().contains(event->pos()))
        return QWidget::contextMenuEvent(event);
    shell::execBarMenu(*this, event->globalPos(), [this](QMenu& menu) {
        const QColor ink = palette().color(QPalette::WindowText);
        menu.addAction(QIcon(QPixmap::fromImage(appearance::Glyphs::image(
                           u"arrow.clockwise", 13, appearance::GlyphWeight::Regular, ink))),
            menuTitle(QStringLiteral("Refresh Tasks")), this, &OverflowRowView::refreshTaskbarLayout);
        menu.addAction(QIcon(QPixmap::fromImage(
                           appearance::Glyphs::image(u"hammer", 13, appearance::GlyphWeight::Regular, ink))),
            menuTitle(QStringLiteral("Rebuild Taskbar")), this, [this] {
                if (context_.commands)
                    context_.commands->run(TaskbarCommand::Rebuild);
            });
    });
}

void OverflowRowView::enterEvent(QEnterEvent* event)
{
    if (topStyle_)
        context_.hover.topOverflowRowHoverChanged(true, row_.id, overflowOpen_);
    else
        context_.hover.overflowRowHoverChanged(true, topStyle_, overflowOpen_, row_);
    QWidget::enterEvent(event);
}

void OverflowRowView::leaveEvent(QEvent* event)
{
    if (topStyle_)
        context_.hover.topOverflowRowHoverChanged(false, row_.id, overflowOpen_);
    else
        context_.hover.overflowRowHoverChanged(false, topStyle_, overflowOpen_, row_);
    QWidget::leaveEvent(event);
}

void OverflowRowView::paintEvent(QPaintEvent*)
{
    const AppModel& model = context_.model;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, 0, screenWidth_, visibleHeight_);
    // Maps x to screenWidth_ - x: on a screen 1000 wide, 100 becomes 900. The paths are flipped
    // rather than the painter, so later drawing must be turned separately.
    const auto mirrored = [&](const QPainterPath& path) {
        if (!rightToLeft_)
            return path;
        return QTransform(-1, 0, 0, 1, screenWidth_, 0).map(path);
    };
    painter.setClipPath(
        mirrored(BarSurfaces::collapsedOverflowInternalCorner(frame, row_.leading, stepRadius_, topStyle_)));

    const QRectF body = bodyRect();
    const QPainterPath outline
        = mirrored(unevenRoundedRect(body, 8, 0, 8, (topStyle_ && lastRow_) ? 8.0 : 0.0));
    BarSurfaces::paintTaskbarBackground(
        painter, outline, model, topStyle_, context_.settings.useTaskbarGradient);

    if (!overflowSeparatorLineHidden(model)) {
        // Starts 12 points into the row and runs towards the screen's end, 948 for a screen of
        // 1000 and a leading of 40; the clip to the outline is what ends it at the body. The bound
        // of 0 covers a row that leads almost at the screen's end.
        const double width
            = std::max(0.0, screenWidth_ - row_.leading - 12 - ((topStyle_ && lastRow_) ? 10.0 : 0.0));
        const double height = model.topOverflowBorderHeight();
        const double y = topStyle_ ? body.bottom() - height : body.top();
        painter.save();
        painter.setClipPath(outline, Qt::IntersectClip);
        painter.fillRect(directed(QRectF(row_.leading + 12, y, width, height), screenWidth_, rightToLeft_),
            appearance::taskbarEdgeColor(
                model, appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this))));
        painter.restore();
    }

    // The blue drop cue of the edge zone the drag is over.
    painter.setClipping(false);
    for (const bool a : { true, false }) {
        if (context_.drag.taskDropCue != edgeCue(a) || !edgeTarget(a))
            continue;
        const QRectF zone = edgeRect(a);
        // A bar 3 wide at the outer side of the 12-point zone. edgeRect() is already turned for
        // the row's direction, so it must not be mirrored again.
        const QRectF capsule(a ? zone.left() : zone.right() - 3, zone.top(), 3, 30);
        QPainterPath path;
        path.addRoundedRect(capsule, 1.5, 1.5);
        painter.fillPath(path, QColor(0, 122, 255));
    }
    if (row_.bufferWidth > 0)
        bufferNote_.painted(*this, directed(bufferRect(), screenWidth_, rightToLeft_).toAlignedRect());
}

} // namespace deze::taskbar

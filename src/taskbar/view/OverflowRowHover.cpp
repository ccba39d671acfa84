/*
 * Decides which auto-hidden overflow rows count as hovered. Hover events from row bodies,
 * top-style input regions and reveal strips end in handleOverflowRowHover, which marks the row as
 * pending and starts a timer; the commit methods later move the row into or out of the hovered set
 * if the mark is still there. Changes to the state go through change(), which tells listeners
 * about real differences only.
 */
#include "taskbar/view/OverflowRowHover.h"

#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "platform/Screens.h"
#include "taskbar/view/OverflowRow.h"
#include "taskbar/view/TaskbarContentPlan.h"

#include <QPointer>

namespace deze::taskbar {

namespace {
constexpr double hoverEnterDelay = 0.12;
constexpr double hoverLeaveDelay = 0.4;
// Measured in screen points from the screen edge where the bar starts; the two delays above are in
// seconds.
constexpr double startEdgeGuard = 400;
} // namespace

OverflowRowHover::OverflowRowHover(AppModel& model, platform::Platform& platform, QObject* parent)
    : QObject(parent), model_(model), platform_(platform)
{ }

// The state is compared before and after, so an edit without effect emits nothing and several
// edits in one call emit a single signal. Listeners run after the whole edit is done.
template<typename F> void OverflowRowHover::change(F&& f)
{
    const OverflowHoverState before = state_;
    std::forward<F>(f)(state_);
    if (!(before == state_))
        emit stateChanged();
}

bool OverflowRowHover::nearStartEdge()
{
    const auto flags = locationFlags(model_.taskbarLocation());
    if (flags.sideLocation)
        return false;
    // The guard is measured in screen points (origin bottom-left), as the pointer is reported
    // there; the layer's top-left positions are converted here and nowhere else.
    const auto screens = platform_.screens.screens();
    const double reference = platform::bottomLeftReferenceHeight(screens);
    const QPointF layerPointer = platform_.inputEvents.pointerPosition();
    // The conversion takes a rectangle, so the pointer is passed as one of zero size.
    const QPointF pointer = platform::toBottomLeft(QRectF(layerPointer, QSizeF(0, 0)), reference).topLeft();
    for (const auto& screen : screens) {
        const QRectF frame = platform::toBottomLeft(screen.frame, reference);
        if (!frame.contains(pointer))
            continue;
        // Right-hand variants count from the right edge: on a frame from 0 to 1920 with the
        // pointer at 1600, the distance is 320 and the guard applies, while a left-hand bar gets
        // 1600 and it does not.
        const double distance = flags.rightVariant ? frame.right() - pointer.x() : pointer.x() - frame.left();
        return distance < startEdgeGuard;
    }
    return false;
}

void OverflowRowHover::handleOverflowRowHover(bool hovering, int id)
{
    if (!model_.autoHideOverflow())
        return;
    if (!hovering) {
        change([&](OverflowHoverState& s) {
            // Taking the id out of the entering set makes a waiting enter timer find nothing to
            // commit.
            s.pendingHoverEnters.remove(id);
            s.pendingHoverLeaves.insert(id);
        });
        scheduleOverflowRowLeave(id);
        return;
    }
    if (nearStartEdge()) {
        // Near the start edge no row begins to open. A pending leave is kept, so a row that was
        // already closing still closes.
        change([&](OverflowHoverState& s) { s.pendingHoverEnters.remove(id); });
        return;
    }
    change([&](OverflowHoverState& s) {
        s.pendingHoverLeaves.remove(id);
        s.pendingHoverEnters.insert(id);
    });
    // The timer is not cancelled when the pointer goes; commitOverflowRowEnter looks at the
    // pending set instead. QPointer covers the case that this object is gone by then.
    platform_.scheduler.singleShot(platform::seconds(hoverEnterDelay), [self = QPointer(this), id] {
        if (self)
            self->commitOverflowRowEnter(id);
    });
}

void OverflowRowHover::scheduleOverflowRowLeave(int id)
{
    platform_.scheduler.singleShot(platform::seconds(hoverLeaveDelay), [self = QPointer(this), id] {
        if (self)
            self->commitOverflowRowLeave(id);
    });
}

void OverflowRowHover::commitOverflowRowLeave(int id)
{
    change([&](OverflowHoverState& s) {
        // remove() returns true only if the id was still pending, so a row the pointer came back
        // to stays open.
        if (s.pendingHoverLeaves.remove(id))
            s.hoveredOverflowRows.remove(id);
    });
}

void OverflowRowHover::commitOverflowRowEnter(int id)
{
    // The switch may have been turned off during the delay, so it is tested again.
    if (!model_.autoHideOverflow())
        return;
    change([&](OverflowHoverState& s) {
        if (s.pendingHoverEnters.remove(id))
            s.hoveredOverflowRows.insert(id);
    });
}

void OverflowRowHover::overflowRowHoverChanged(
    bool hovering, bool topStyle, bool overflowOpen, const OverflowRow& row)
{
    // Top-style bars report through topOverflowRowHoverChanged instead, and an auto-hidden row
    // that is closed has no body to react to.
    if (topStyle || (model_.autoHideOverflow() && !overflowOpen))
        return;
    handleOverflowRowHover(hovering, row.id);
}

void OverflowRowHover::topOverflowRowHoverChanged(bool hovering, int id, bool overflowOpen)
{
    if (!model_.autoHideOverflow())
        return;
    if (hovering) {
        change([&](OverflowHoverState& s) { s.topOverflowRowHoverRows.insert(id); });
        handleOverflowRowHover(true, id);
        return;
    }
    // The region's own mark is removed before the strip's is looked at. The leave starts only when
    // the pointer is on neither of the two, so moving between them does not close the row.
    change([&](OverflowHoverState& s) { s.topOverflowRowHoverRows.remove(id); });
    if (!overflowOpen) {
        change([&](OverflowHoverState& s) { s.pendingHoverEnters.remove(id); });
        return;
    }
    if (state_.topOverflowRevealHoverRows.contains(id))
        return; // the pointer moved onto the reveal strip
    handleOverflowRowHover(false, id);
}

void OverflowRowHover::overflowRevealStripHoverChanged(bool hovering, bool topStyle, int id)
{
    if (!model_.autoHideOverflow())
        return;
    if (topStyle)
        topRevealStripHover(hovering, id);
    else
        bottomRevealStripHover(hovering, id);
}

void OverflowRowHover::topRevealStripHover(bool hovering, int id)
{
    if (hovering) {
        change([&](OverflowHoverState& s) { s.topOverflowRevealHoverRows.insert(id); });
        handleOverflowRowHover(true, id);
        return;
    }
    change([&](OverflowHoverState& s) {
        s.topOverflowRevealHoverRows.remove(id);
        s.pendingHoverEnters.remove(id);
    });
    if (state_.topOverflowRowHoverRows.contains(id))
        return; // the pointer moved onto the row
    handleOverflowRowHover(false, id);
}

// Leaving the strip only cancels a pending opening. A row already open is closed through its
// body's hover or collapseHoveredOverflowRows.
void OverflowRowHover::bottomRevealStripHover(bool hovering, int id)
{
    if (hovering)
        handleOverflowRowHover(true, id);
    else
        change([&](OverflowHoverState& s) { s.pendingHoverEnters.remove(id); });
}

void OverflowRowHover::latchOverflowOpen()
{
    setOverflowLatchedOpen(true);
}

void OverflowRowHover::setOverflowLatchedOpen(bool latched)
{
    change([&](OverflowHoverState& s) { s.overflowLatchedOpen = latched; });
}

void OverflowRowHover::collapseHoveredOverflowRows(bool overMainRow, bool taskDragged)
{
    if (!overMainRow || !model_.autoHideOverflow() || taskDragged
        || platform_.inputEvents.pressedMouseButtons() != 0)
        return;
    // The union is a separate copy, because the loop edits the pending set.
    const QSet<int> rows = state_.hoveredOverflowRows + state_.pendingHoverEnters;
    for (const int id : rows) {
        // change() emits a signal whose listeners may turn the switch off, so it is tested on each
        // turn.
        if (!model_.autoHideOverflow())
            break;
        change([&](OverflowHoverState& s) {
            s.pendingHoverEnters.remove(id);
            s.pendingHoverLeaves.insert(id);
        });
        scheduleOverflowRowLeave(id);
    }
}

void OverflowRowHover::clearAll()
{
    // Emptying the pending sets also leaves the waiting timers without anything to commit.
    change([](OverflowHoverState& s) { s = OverflowHoverState {}; });
}

} // namespace deze::taskbar

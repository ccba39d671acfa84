/*
 * Geometry for status pop-ups in three steps: choose the edge from the taskbar's location, place
 * the frame beside the anchor, then work out from the result which side it landed on. The last
 * step is needed because placement may move the pop-up to the opposite side.
 */
#include "taskbar/status/StatusPopupEdge.h"

#include <algorithm>

namespace deze::taskbar {

PopupArrowEdge statusPopupArrowEdge(const QString& taskbarLocation, PopupArrowEdge otherwise)
{
    if (taskbarLocation == u"rightSide")
        return PopupArrowEdge::Trailing;
    if (taskbarLocation == u"leftSide")
        return PopupArrowEdge::Leading;
    return otherwise;
}

QRect statusPopupFrame(
    const QRect& anchor, const QSize& size, PopupArrowEdge edge, const QRect& screen, int gap)
{
    const int w = size.width();
    const int h = size.height();
    const int centreX = anchor.x() + (anchor.width() - w) / 2;
    const int centreY = anchor.y() + (anchor.height() - h) / 2;
    const int above = anchor.top() - gap - h;
    // QRect::bottom() is the last row inside, hence the + 1: an anchor at y 10 with height 30 has
    // bottom() 39, and a gap of 4 puts the pop-up at 44.
    const int below = anchor.bottom() + 1 + gap;
    const int before = anchor.left() - gap - w;
    const int after = anchor.right() + 1 + gap;
    QPoint origin;
    // Each case flips only if its own side lacks room and the opposite side has it. With a screen
    // top of 0, that anchor and a height of 200, `above` is 10 - 4 - 200 = -194, so Top flips to
    // 44 if the screen reaches row 243.
    switch (edge) {
    case PopupArrowEdge::Top:
        origin = { centreX, above < screen.top() && below + h <= screen.bottom() + 1 ? below : above };
        break;
    case PopupArrowEdge::Bottom:
        origin = { centreX, below + h > screen.bottom() + 1 && above >= screen.top() ? above : below };
        break;
    case PopupArrowEdge::Leading:
        origin = { before < screen.left() && after + w <= screen.right() + 1 ? after : before, centreY };
        break;
    case PopupArrowEdge::Trailing:
        origin = { after + w > screen.right() + 1 && before >= screen.left() ? before : after, centreY };
        break;
    }
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
    // not allow; a pop-up larger than the screen is pinned to its left or top.
    origin.setX(std::clamp(origin.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - w)));
    origin.setY(std::clamp(origin.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - h)));
    return { origin, size };
}

PopupArrowEdge statusPopupPlacedEdge(const QRect& anchor, const QRect& frame, PopupArrowEdge edge)
{
    switch (edge) {
    case PopupArrowEdge::Top:
    case PopupArrowEdge::Bottom:
        // Centres are compared rather than edges, so a frame that was pushed over its anchor still
        // gets an answer; equal centres count as Top.
        return frame.center().y() > anchor.center().y() ? PopupArrowEdge::Bottom : PopupArrowEdge::Top;
    case PopupArrowEdge::Leading:
    case PopupArrowEdge::Trailing:
        return frame.center().x() > anchor.center().x() ? PopupArrowEdge::Trailing : PopupArrowEdge::Leading;
    }
    return edge;
}

} // namespace deze::taskbar

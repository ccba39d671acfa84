#include "platform/linux/ReservedEdges.h"

#include <algorithm>
#include <cmath>

namespace deze::native {

using platform::ScreenEdge;

namespace {
// Frames of one strip reported in logical pixels may differ by rounding.
bool same(double a, double b)
{
    return std::abs(a - b) < 0.5;
}
double right(const QRectF& r)
{
    return r.x() + r.width();
}
double bottom(const QRectF& r)
{
    return r.y() + r.height();
}
constexpr std::size_t mostStrips = 32;
} // namespace

void ReservedEdges::remember(const Strip& strip)
{
    // One per edge of a screen: a strip of a panel that lay where this one lies goes.
    std::erase_if(
        strips_, [&](const Strip& s) { return s.edge == strip.edge && s.panel.intersects(strip.panel); });
    strips_.push_back(strip);
    if (strips_.size() > mostStrips)
        strips_.erase(strips_.begin());
}

QRectF ReservedEdges::withoutOwnStrips(const QRectF& frame, const QRectF& visible) const
{
    double top = visible.y(), left = visible.x(), low = bottom(visible), far = right(visible);
    for (const Strip& s : strips_) {
        if (!frame.contains(s.panel.center()))
            continue;
        const QRectF& p = s.panel;
        switch (s.edge) {
        case ScreenEdge::Top:
            if (same(top, bottom(p)))
                top = p.y();
            break;
        case ScreenEdge::Bottom:
            if (same(low, p.y()))
                low = bottom(p);
            break;
        case ScreenEdge::Left:
            if (same(left, right(p)))
                left = p.x();
            break;
        case ScreenEdge::Right:
            if (same(far, p.x()))
                far = right(p);
            break;
        }
    }
    return QRectF(QPointF(left, top), QPointF(far, low));
}

} // namespace deze::native

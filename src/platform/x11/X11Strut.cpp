/*
 * Computes the twelve strut values for a panel on one screen edge, or none if the panel or root is
 * empty or another monitor lies past that edge. forPanel() finds the panel's monitor, rules out
 * neighbours with liesBeyond(), then fills one width and its span, measured from the edges of the
 * whole root.
 */
#include "platform/x11/X11Strut.h"

namespace deze::x11 {

using platform::ScreenEdge;

namespace {
// The order is that of _NET_WM_STRUT_PARTIAL: four widths, then a start and an end per edge. These
// serve as array indices, so it must not change.
enum Index : std::size_t {
    Left,
    Right,
    Top,
    Bottom,
    LeftStartY,
    LeftEndY,
    RightStartY,
    RightEndY,
    TopStartX,
    TopEndX,
    BottomStartX,
    BottomEndX,
};

// Whether `other` lies beyond `edge` of `monitor`, alongside the panel.
bool liesBeyond(ScreenEdge edge, const QRect& monitor, const QRect& other, const QRect& panel)
{
    // right() and bottom() are inclusive: a panel over 0 to 1919 is not beside a monitor that
    // starts at 1920.
    const bool besideHorizontally = other.left() <= panel.right() && other.right() >= panel.left();
    const bool besideVertically = other.top() <= panel.bottom() && other.bottom() >= panel.top();
    switch (edge) {
    case ScreenEdge::Top:
        return besideHorizontally && other.bottom() < monitor.top();
    case ScreenEdge::Bottom:
        return besideHorizontally && other.top() > monitor.bottom();
    case ScreenEdge::Left:
        return besideVertically && other.right() < monitor.left();
    case ScreenEdge::Right:
        return besideVertically && other.left() > monitor.right();
    }
    return false;
}

std::uint32_t clamped(int value)
{
    // A negative value would turn into a huge unsigned one.
    return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}
} // namespace

std::optional<X11Strut> X11Strut::forPanel(
    ScreenEdge edge, const QRect& panel, const QSize& root, const QList<QRect>& monitors)
{
    if (panel.isEmpty() || root.isEmpty())
        return std::nullopt;
    // The whole root stands in when no monitor contains the panel's centre.
    QRect monitor(QPoint(0, 0), root);
    for (const QRect& m : monitors)
        if (m.contains(panel.center())) {
            monitor = m;
            break;
        }
    for (const QRect& other : monitors)
        if (other != monitor && liesBeyond(edge, monitor, other, panel))
            return std::nullopt;
    X11Strut strut;
    auto& p = strut.partial;
    switch (edge) {
    case ScreenEdge::Top:
        // bottom() is inclusive: a panel 30 high at the top ends at 29 and reserves 30.
        p[Top] = clamped(panel.bottom() + 1);
        p[TopStartX] = clamped(panel.left());
        p[TopEndX] = clamped(panel.right());
        break;
    case ScreenEdge::Bottom:
        // With a root 1440 high, a panel whose top is at 1040 reserves 400, even if its own
        // monitor ends at 1080.
        p[Bottom] = clamped(root.height() - panel.top());
        p[BottomStartX] = clamped(panel.left());
        p[BottomEndX] = clamped(panel.right());
        break;
    case ScreenEdge::Left:
        p[Left] = clamped(panel.right() + 1);
        p[LeftStartY] = clamped(panel.top());
        p[LeftEndY] = clamped(panel.bottom());
        break;
    case ScreenEdge::Right:
        p[Right] = clamped(root.width() - panel.left());
        p[RightStartY] = clamped(panel.top());
        p[RightEndY] = clamped(panel.bottom());
        break;
    }
    return strut;
}

} // namespace deze::x11

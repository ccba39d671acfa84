/*
 * Computes the size, turn and origin of the workspace list beside a taskbar. The origin starts
 * from the anchor and the screen it touches, is set by taskbar location, and is then clamped to
 * the visible frame where that location asks for it.
 */
#include "taskbar/taskrow/WorkspacePopupPlacement.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

constexpr double panelWidth = 270;
constexpr double edgeGap = 34;
constexpr double menuBarGap = 64;
constexpr double anchorGap = 4;

bool sideLocation(const QString& location)
{
    return location == u"leftSide"_s || location == u"rightSide"_s;
}

} // namespace

QSizeF workspacePopupSize(qsizetype workspaceCount, const QString& taskbarLocation)
{
    // One workspace gives 84 and is raised to 92; five give 228.
    const double height = std::max(36.0 * static_cast<double>(workspaceCount) + 48, 92.0);
    // The sides are swapped for the side taskbars because the panel's content is turned a quarter
    // there.
    return sideLocation(taskbarLocation) ? QSizeF(height, panelWidth) : QSizeF(panelWidth, height);
}

int workspacePopupQuarterTurn(const QString& taskbarLocation)
{
    if (taskbarLocation == u"leftSide"_s)
        return 90;
    if (taskbarLocation == u"rightSide"_s)
        return -90;
    return 0;
}

QPointF workspacePopupOrigin(const QRectF& b, QSizeF panel, const QString& location,
    const QList<PopupScreen>& screens, bool topMenuBarHidden)
{
    QRectF v;
    QRectF s;
    // The first screen in the list that the anchor touches wins, even if more of the anchor lies
    // on another; an anchor touching none uses the primary screen.
    const auto hit = std::find_if(screens.begin(), screens.end(),
        [&](const PopupScreen& screen) { return screen.frame.intersects(b); });
    if (hit != screens.end()) {
        v = hit->visibleFrame;
        s = hit->frame;
    } else if (!screens.isEmpty()) {
        v = screens.first().visibleFrame;
        s = screens.first().frame;
    }
    const double wp = panel.width();
    const double hp = panel.height();
    // With the menu bar hidden the gap is taken from the full frame: a top edge at 900 and a
    // height of 120 give 716. Otherwise the smaller gap is taken from the visible frame.
    const double topY = topMenuBarHidden ? s.bottom() - menuBarGap - hp : v.bottom() - edgeGap - hp;
    // In this convention QRectF's top() is the lower edge and bottom() the upper one.
    double x = b.left();
    double y = s.top() + edgeGap;
    bool fitWidth = true;
    bool fitHeight = true;
    if (location == u"bottomR"_s) {
        x = b.right() - wp;
    } else if (location == u"topL"_s || location == u"topOnTop"_s) {
        y = topY;
        fitHeight = false;
    } else if (location == u"topR"_s || location == u"topOnTopR"_s) {
        x = b.right() - wp;
        y = topY;
        fitHeight = false;
    } else if (location == u"leftSide"_s) {
        x = b.right();
        y = s.bottom() - hp;
        fitHeight = false;
    } else if (location == u"rightSide"_s) {
        // Measured from the screen's right edge and not from the anchor, and left out of the width
        // clamp.
        x = s.right() - edgeGap - wp;
        y = s.top();
        fitWidth = false;
    }
    if (fitWidth) {
        // A panel of 270 starting at 1300 on a screen ending at 1440 moves to 1170. The left edge
        // is checked last, so it wins when the panel is wider than the screen.
        if (x + wp > v.right())
            x = v.right() - wp;
        if (x < v.left())
            x = v.left();
    }
    // A panel too tall for its place goes below the anchor instead, but not under the visible
    // frame's lower edge.
    if (fitHeight && y + hp > v.bottom())
        y = std::max(v.top(), b.top() - hp - anchorGap);
    return { x, y };
}

} // namespace deze

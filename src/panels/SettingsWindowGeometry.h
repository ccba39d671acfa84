#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

// The settings window's sizes and the frame it takes when the page's developer options open or
// close. Window coordinates, origin top left.
namespace deze::panels::settingswindow {

// Low enough for a 1280 × 800 screen beside a bar: the pages scroll what does not fit.
inline constexpr QSize minimumSize { 1080, 560 };
inline constexpr int collapsedHeight = 810;
inline constexpr QSize firstContentSize { 1180, 810 };

// The new frame for content `height` high: the top edge stays; a window that grows keeps its
// bottom inside the visible area by moving up.
QRect resizedKeepingTop(const QRect& frame, int height, bool growing, const std::optional<QRect>& visibleArea);

// The part of `area` that no bar covers: a bar along an edge of it takes the strip from its inner
// edge outwards (an auto-hiding bar reserves no edge, yet comes back there). A bar that does not
// touch the area changes nothing.
QRect clearOfBars(QRect area, const QList<QRect>& bars);

// A point at which a box of `box` lies inside `rect`; `uniform` draws from [0, 1].
QPoint randomOriginInRect(QSize box, const QRect& rect, const std::function<double()>& uniform);

} // namespace deze::panels::settingswindow

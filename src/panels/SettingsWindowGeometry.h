#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

// The settings window's sizes and the frame it takes when the page's developer options open or
// close. Window coordinates, origin top left.
namespace deze::panels::settingswindow {

inline constexpr QSize minimumSize { 1080, 720 };
inline constexpr int collapsedHeight = 810;
inline constexpr QSize firstContentSize { 1180, 810 };

// The new frame for content `height` high: the top edge stays; a window that grows keeps its
// bottom inside the visible area by moving up.
QRect resizedKeepingTop(const QRect& frame, int height, bool growing, const std::optional<QRect>& visibleArea);

// A point at which a box of `box` lies inside `rect`; `uniform` draws from [0, 1].
QPoint randomOriginInRect(QSize box, const QRect& rect, const std::function<double()>& uniform);

} // namespace deze::panels::settingswindow

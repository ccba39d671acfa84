#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace deze {
class AppModel;
}
namespace deze::appearance {
struct TaskbarPalette;
}

namespace deze::taskbar {

// The taskbar's background (the bar's one background, see BarSurfaces) with the edge colour's
// layer over it; clipped to `shape` when one is given.
void paintTaskbarBackgroundLayers(QPainter& painter, const QRectF& rect, const AppModel& model,
    const appearance::TaskbarPalette& palette, bool flipVertical, const QPainterPath* shape = nullptr);

// A rounded rectangle with its own radius at each corner.
QPainterPath unevenRoundedRect(
    const QRectF& r, double topLeft, double topRight, double bottomLeft, double bottomRight);

} // namespace deze::taskbar

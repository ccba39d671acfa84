#pragma once

#include "taskbar/view/OverflowRow.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <optional>

class QPainter;
class QWidget;

namespace deze {
class AppModel;
}
namespace deze::appearance {
struct AppearanceContext;
}

namespace deze::taskbar {

// The bar's surroundings: its colours, background layers, edge line, the overflow backdrop and
// the shapes the rows are clipped to. Coordinates are the widget's (origin top-left, y down);
// mirrored bars flip their x themselves.
class BarSurfaces {
public:
    // The ink of the taskbar's labels (the palette's white).
    static QColor inkColor(const QWidget* view);
    // The colour of the bar's 0.5-point edge line, by `edgeColorMode`.
    static QColor edgeLineColor(const AppModel& model, const appearance::AppearanceContext& context);
    // Everything right of `leading`, the corner at `leading` rounded by `radius` (top or bottom).
    static QPainterPath collapsedOverflowInternalCorner(
        const QRectF& rect, double leading, double radius, bool roundTop);
    // The three strokes of the edge line when the side facing the overflow rows stays open,
    // or the whole outline.
    static QPainterPath edgeLinePath(const QRectF& rect, bool topEdge, bool fullOutline);

    // The taskbar background in `area`: glass, or the colour mode's base colour at the bar's
    // opacity with its gradient (from the bottom up when `flipVertical`).
    static void paintTaskbarBackground(QPainter& painter, const QPainterPath& area, const AppModel& model,
        bool flipVertical, bool useGradient);
    // The colour layer and the optional image layer, in the order the layer switch gives.
    static void paintBackgroundLayers(QPainter& painter, const QRectF& rect, const AppModel& model,
        bool flipVertical, bool sideImage, bool useGradient, const std::optional<QImage>& image);
    static double imageLayerOpacity(double taskbarImageTransparency);
    static void paintEdgeLine(QPainter& painter, const QRectF& rect, const AppModel& model,
        const appearance::AppearanceContext& context, bool topEdge);
    // Behind the overflow rows, when switched on and there is more than one row.
    static void paintOverflowBackdrop(QPainter& painter, const AppModel& model,
        const QList<OverflowRow>& rows, bool flipVertical, double trailingX, double leadingX, double height,
        double topY, bool useGradient);
};

} // namespace deze::taskbar

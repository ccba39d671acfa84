/*
 * Paints the bar's base and then, if its colour is not fully transparent, the edge layer as a thin
 * outline on top.
 */
#include "taskbar/view/views/TaskbarBackgroundPainter.h"

#include "appearance/TaskbarPalette.h"
#include "model/AppModel.h"
#include "taskbar/view/views/BarSurfaces.h"

#include <QPainter>
#include <QPen>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

// Each corner is a quadratic curve with the corner point as its control, so it is not an exact
// circular arc; a radius of 0 leaves a square corner. Radii are not clamped: two of 60 on a side
// 100 long would make the edge run backwards.
QPainterPath unevenRoundedRect(const QRectF& r, double tl, double tr, double bl, double br)
{
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
    path.lineTo(r.right(), r.bottom() - br);
    path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
    path.lineTo(r.left() + bl, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
    path.lineTo(r.left(), r.top() + tl);
    path.quadTo(r.left(), r.top(), r.left() + tl, r.top());
    path.closeSubpath();
    return path;
}

void paintTaskbarBackgroundLayers(QPainter& painter, const QRectF& rect, const AppModel& model,
    const appearance::TaskbarPalette& palette, bool flipVertical, const QPainterPath* shape)
{
    // Clip, pen, brush and render hint are all undone by the restore() at the end.
    painter.save();
    QPainterPath area;
    if (shape) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(*shape);
        area = *shape;
    } else {
        area.addRect(rect);
    }
    BarSurfaces::paintTaskbarBackground(painter, area, model, flipVertical, model.useTaskbarGradient());
    // The edge colour's layer covers the same extent; drawn as its outline so the base shows.
    if (const auto layer = appearance::edgeLayerColor(model, palette); layer && layer->alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(*layer, 1.0));
        painter.setBrush(Qt::NoBrush);
        // The clip cuts off the outer half of the shape's outline. The rectangle has no clip here,
        // so it is drawn half a pixel in.
        if (shape)
            painter.drawPath(*shape);
        else
            painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

} // namespace deze::taskbar

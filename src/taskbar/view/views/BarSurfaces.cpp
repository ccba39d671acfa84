/*
 * Stateless helpers that pick colours from the model, build paths and fill them with a painter the
 * caller supplies. Both the layered background and the overflow backdrop end in
 * paintTaskbarBackground, which turns the model's opacity and colour settings into a fill for a
 * given path, so the two share one look. The edge line is put together from edgeLineColor and
 * edgeLinePath. Steps that change the painter's clip, transform, pen or hints sit between save and
 * restore, so the caller gets its painter back unchanged.
 */
#include "taskbar/view/views/BarSurfaces.h"

#include "appearance/ColorValues.h"
#include "appearance/HexColors.h"
#include "appearance/TaskbarBackground.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "appearance/views/TaskbarBackgroundLayers.h"
#include "model/AppModel.h"
#include "taskbar/view/TaskbarViewRoutines.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace deze::taskbar {

QColor BarSurfaces::inkColor(const QWidget* view)
{
    return appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(view)).ink();
}

// Modes are matched by their exact text. A mode that matches none of the names falls through to
// the custom hex colour at the end.
QColor BarSurfaces::edgeLineColor(const AppModel& model, const appearance::AppearanceContext& context)
{
    const QString& mode = model.edgeColorMode();
    QColor defaultEdge;
    defaultEdge.setRgbF(0.025f, 0.028f, 0.035f, 0.2f);
    const auto grey = [](double level) {
        QColor c;
        c.setRgbF(float(level), float(level), float(level), 1.0f);
        return c;
    };
    // The answer of speedOverriddenBool decides here, not the stored glass switch alone. While it
    // says glass is on, the line is still stroked but in a transparent colour, so nothing shows;
    // otherwise Glass looks the same as Default.
    if (mode == u"Glass")
        return model.speedOverriddenBool(u"glass", model.glassEffectEnabled()) ? QColor(Qt::transparent)
                                                                               : defaultEdge;
    if (mode == u"Default")
        return defaultEdge;
    if (mode == u"Black")
        return Qt::black;
    if (mode == u"Dark Gray")
        return grey(0.19);
    if (mode == u"Gray")
        return grey(0.5);
    if (mode == u"Light Gray")
        return grey(0.72);
    if (mode == u"White") {
        // In light mode "White" does not give white: it takes the stored light-mode text colour.
        if (!context.lightColorMode)
            return Qt::white;
        // The stored text colour, without the text-item opacity.
        return appearance::textItemNSColor(context.lightTextColor, 1.0);
    }
    return appearance::colorFromHex(model.edgeColor(), 1.0);
}

QPainterPath BarSurfaces::collapsedOverflowInternalCorner(
    const QRectF& r, double leading, double radius, bool roundTop)
{
    // x0 is clamped first because the radius limit depends on it: r.right() - x0 must not be
    // negative, as std::clamp needs its lower bound to be no greater than its upper one. For r
    // from 0 to 100, 28 high, a leading of 40 and a radius of 8 stay as they are, while a leading
    // of 120 gives x0 = 100 and a radius of 0, so the plain rectangle below has no width.
    const double x0 = std::clamp(leading, r.left(), r.right());
    const double rad = std::clamp(radius, 0.0, std::min(r.height(), r.right() - x0));
    QPainterPath p;
    if (rad <= 0) {
        p.addRect(QRectF(QPointF(x0, r.top()), QPointF(r.right(), r.bottom())));
        return p;
    }
    // Only the corner at x0 is rounded, with the square corner as the curve's control point. Each
    // branch begins and ends on the sides next to that corner, and closeSubpath adds the last
    // straight side: the bottom one for a round top, the left one for a round bottom.
    if (roundTop) {
        p.moveTo(x0, r.bottom());
        p.lineTo(x0, r.top() + rad);
        p.quadTo(x0, r.top(), x0 + rad, r.top());
        p.lineTo(r.right(), r.top());
        p.lineTo(r.right(), r.bottom());
    } else {
        p.moveTo(x0, r.top());
        p.lineTo(r.right(), r.top());
        p.lineTo(r.right(), r.bottom());
        p.lineTo(x0 + rad, r.bottom());
        p.quadTo(x0, r.bottom(), x0, r.bottom() - rad);
    }
    p.closeSubpath();
    return p;
}

QPainterPath BarSurfaces::edgeLinePath(const QRectF& r, bool topEdge, bool fullOutline)
{
    QPainterPath p;
    if (fullOutline) {
        p.addRect(r);
        return p;
    }
    // topEdge: the line along y = 0 (the screen side of a top bar in the view's y-down space);
    // otherwise along y = H. The side toward the overflow rows stays open.
    const double y = topEdge ? r.top() : r.bottom();
    // Each stroke has its own moveTo, so the three are not joined to each other. The pen's miter
    // join in paintEdgeLine therefore matters just for the full outline.
    p.moveTo(r.left(), y);
    p.lineTo(r.right(), y);
    p.moveTo(r.left(), r.top());
    p.lineTo(r.left(), r.bottom());
    p.moveTo(r.right(), r.top());
    p.lineTo(r.right(), r.bottom());
    return p;
}

void BarSurfaces::paintTaskbarBackground(
    QPainter& painter, const QPainterPath& area, const AppModel& model, bool flipVertical, bool useGradient)
{
    appearance::paintTaskbarBackground(painter, area,
        appearance::TaskbarBackground::of(model, model.barOpacity(), model.interfaceBaseColorMode(),
            model.interfaceBaseColor(), flipVertical, useGradient));
}

// Turns a transparency into an opacity and keeps it within 0 to 1: 0.3 gives 0.7, 1.4 gives 0 and
// -0.2 gives 1.
double BarSurfaces::imageLayerOpacity(double transparency)
{
    return std::max(0.0, std::min(1.0, 1.0 - transparency));
}

void BarSurfaces::paintBackgroundLayers(QPainter& painter, const QRectF& rect, const AppModel& model,
    bool flipVertical, bool sideImage, bool useGradient, const std::optional<QImage>& image)
{
    const auto colour = [&] {
        QPainterPath area;
        area.addRect(rect);
        paintTaskbarBackground(painter, area, model, flipVertical, useGradient);
    };
    const auto picture = [&] {
        if (!image || image->isNull())
            return;
        painter.save();
        // Multiplied into the opacity already set, so a fade applied by the caller also dims the
        // picture.
        painter.setOpacity(painter.opacity() * imageLayerOpacity(model.taskbarImageTransparency()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Intersecting keeps a clip set by the caller in force; replacing it would let the picture
        // spill outside that shape.
        painter.setClipRect(rect, Qt::IntersectClip);
        if (!sideImage) {
            painter.drawImage(rect, *image);
        } else {
            // Drawn into the turned frame (height × width) and turned about its centre.
            painter.translate(rect.center());
            // For a side bar of 60 × 900 the picture is stretched into a 900 × 60 box around the
            // origin, and the quarter turn makes that box cover the 60 × 900 rect exactly. The
            // sign of the turn depends on which side the bar is on.
            painter.rotate(model.taskbarLocation() == u"rightSide" ? -90 : 90);
            painter.drawImage(
                QRectF(-rect.height() / 2, -rect.width() / 2, rect.height(), rect.width()), *image);
        }
        painter.restore();
    };
    // What is painted later lies on top: with the switch on, the picture covers the colour; with
    // it off, the colour covers the picture.
    if (model.swapHighlightAndAppColorLayers()) {
        colour();
        picture();
    } else {
        picture();
        colour();
    }
}

void BarSurfaces::paintEdgeLine(QPainter& painter, const QRectF& rect, const AppModel& model,
    const appearance::AppearanceContext& context, bool topEdge)
{
    const bool full = !overflowSeparatorLineHidden(model);
    // The stroke is centred on the path, so 0.25 of its 0.5 width falls outside rect.
    QPen pen(edgeLineColor(model, context), 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(edgeLinePath(rect, topEdge, full));
    painter.restore();
}

void BarSurfaces::paintOverflowBackdrop(QPainter& painter, const AppModel& model,
    const QList<OverflowRow>& rows, bool flipVertical, double trailingX, double leadingX, double height,
    double topY, bool useGradient)
{
    if (!model.overflowBackgroundEnabled() || rows.size() <= 1)
        return;
    QPainterPath area;
    // A leadingX to the right of trailingX gives a width of 0 instead of a negative one: 300 and
    // 320 give 0, not -20.
    area.addRoundedRect(QRectF(leadingX, topY, std::max(0.0, trailingX - leadingX), height), 8, 8);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintTaskbarBackground(painter, area, model, flipVertical, useGradient);
    painter.restore();
}

} // namespace deze::taskbar

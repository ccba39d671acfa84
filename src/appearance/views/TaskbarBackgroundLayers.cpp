/*
 * Paints a taskbar background as the fill its kind calls for with an optional tint on top; the
 * rectangle overload only wraps its rectangle in a path for the other one.
 */
#include "appearance/views/TaskbarBackgroundLayers.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace deze::appearance {

void paintTaskbarBackground(QPainter& painter, const QRectF& rect, const TaskbarBackground& b)
{
    QPainterPath area;
    area.addRect(rect);
    paintTaskbarBackground(painter, area, b);
}

void paintTaskbarBackground(QPainter& painter, const QPainterPath& area, const TaskbarBackground& b)
{
    const QRectF rect = area.boundingRect();
    painter.save();
    // Multiplied, not replaced, so a caller's fade still counts: 0.5 on the painter and 0.8 here
    // give 0.4.
    painter.setOpacity(painter.opacity() * b.opacity);
    switch (b.kind) {
    case TaskbarBackground::Kind::DockGlass:
        painter.fillPath(area, QColor(20, 22, 26, 200));
        break;
    case TaskbarBackground::Kind::NativeGlass:
        painter.fillPath(area, QColor(236, 238, 242, 150));
        break;
    case TaskbarBackground::Kind::Solid:
        painter.fillPath(area, b.base);
        // The base is already down and shows through translucent stops; stop 0 lies at the bottom
        // edge with gradientFromBottom, else at the top.
        if (!b.gradient.isEmpty()) {
            QLinearGradient fill(b.gradientFromBottom ? rect.bottomLeft() : rect.topLeft(),
                b.gradientFromBottom ? rect.topLeft() : rect.bottomLeft());
            for (const TaskbarBackground::Stop& stop : b.gradient)
                fill.setColorAt(stop.at, stop.color);
            painter.fillPath(area, fill);
        }
        break;
    }
    if (b.tint) {
        QColor tint = *b.tint;
        // A tint alpha of 0.5 at tintOpacity 0.4 becomes 0.2, before the painter's opacity
        // applies.
        tint.setAlphaF(float(tint.alphaF() * b.tintOpacity));
        painter.fillPath(area, tint);
    }
    painter.restore();
}

} // namespace deze::appearance

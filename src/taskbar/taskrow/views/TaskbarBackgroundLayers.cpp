/*
 * Paints one background into a rectangle in order: the fill its kind asks for, an optional
 * gradient, then an optional tint on top.
 */
#include "taskbar/taskrow/views/TaskbarBackgroundLayers.h"

#include <QLinearGradient>
#include <QPainter>

namespace deze {

void paintTaskbarBackground(QPainter& painter, const QRectF& rect, const TaskbarBackground& b)
{
    painter.save();
    // Scales the opacity already set on the painter: 0.5 with a background of 0.8 paints at 0.4.
    painter.setOpacity(painter.opacity() * b.opacity);
    switch (b.kind) {
    case TaskbarBackground::Kind::DockGlass:
        painter.fillRect(rect, QColor(20, 22, 26, 200));
        break;
    case TaskbarBackground::Kind::NativeGlass:
        painter.fillRect(rect, QColor(236, 238, 242, 150));
        break;
    case TaskbarBackground::Kind::Solid:
        painter.fillRect(rect, b.base);
        if (!b.gradient.isEmpty()) {
            QLinearGradient fill(b.gradientFromBottom ? rect.bottomLeft() : rect.topLeft(),
                b.gradientFromBottom ? rect.topLeft() : rect.bottomLeft());
            for (const TaskbarBackground::Stop& stop : b.gradient)
                fill.setColorAt(stop.at, stop.color);
            // Painted over the base, so translucent stops let the base colour show through.
            painter.fillRect(rect, fill);
        }
        break;
    }
    if (b.tint) {
        QColor tint = *b.tint;
        // A tint at alpha 0.5 with opacity 0.4 paints at 0.2.
        tint.setAlphaF(float(tint.alphaF() * b.tintOpacity));
        painter.fillRect(rect, tint);
    }
    painter.restore();
}

} // namespace deze

#include "taskbar/groups/views/CompactButtonBackgroundPainter.h"

#include "model/AppModel.h"

#include <QPainter>
#include <QPainterPath>

namespace deze {

void paintCompactButtonBackground(QPainter& painter, const QRectF& box, const AppModel& model,
    const appearance::TaskbarPalette& ink, const CompactButtonBackground& tab)
{
    // Glass has no blur on X11: both layers are flat fills.
    const CompactBackgroundLayers layers = compactBackgroundLayers(model, ink.color(), tab);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A point of air on each side keeps neighbouring tabs apart.
    shape.addRoundedRect(box.adjusted(1, 1, -1, -1), layers.cornerRadius, layers.cornerRadius);
    painter.fillPath(shape, layers.highlight);
    if (layers.custom)
        painter.fillPath(shape, *layers.custom);
    painter.restore();
}

void paintHoverHighlight(
    QPainter& painter, const QRectF& box, const AppModel& model, const appearance::TaskbarPalette& ink)
{
    if (!model.dezeHoverHighlights())
        return;
    QColor wash = ink.color();
    wash.setAlphaF(wash.alphaF() * 0.05f);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    painter.fillPath(shape, wash);
    painter.restore();
}

} // namespace deze

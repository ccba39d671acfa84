/*
 * Paints one card from back to front on a shared rounded path: a veil when glass is on, the colour
 * layer, then the outline, with the painter's state saved and restored around it.
 */
#include "settings/views/SettingsCardGroupBoxStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace deze::settings {

void SettingsCardGroupBoxStyle::paint(
    QPainter& painter, const QRectF& rect, const shell::SettingsPalette& palette, const QPalette& system)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(rect, radius, radius);

    if (palette.glass) {
        // No blur behind a window here: the material is a thin veil of the window colour.
        QColor material = system.color(QPalette::Window);
        material.setAlphaF(0.35f);
        painter.fillPath(card, material);
    }

    // Painter opacity multiplies each colour's own alpha: at a layer opacity of 0.5, the upper
    // built-in fill goes from 0.45 to 0.225. It returns to 1 below so that the outline keeps its
    // 0.1.
    painter.setOpacity(palette.glass ? palette.layerOpacity : 1.0);
    if (palette.containers) {
        painter.fillPath(card, *palette.containers);
    } else {
        painter.fillPath(card, QColor::fromRgbF(0.22f, 0.22f, 0.22f));
        QColor control = system.color(QPalette::Base);
        control.setAlphaF(0.45f);
        painter.fillPath(card, control);
    }

    painter.setOpacity(1.0);
    QColor outline = system.color(QPalette::WindowText);
    outline.setAlphaF(0.1f);
    QPen pen(outline, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

} // namespace deze::settings

/*
 * Draws the battery symbol for a reading and, while charging, a shadowed plug on top of it.
 */
#include "taskbar/status/views/BatteryGlyph.h"

#include "appearance/Glyphs.h"

#include <QPainter>

namespace deze::taskbar {

void paintBatteryGlyph(QPainter& painter, const QRectF& rect, const BatteryStatus& status, double iconSize,
    double plugSize, const BatteryLevelColors& colors, const QColor& ink)
{
    using appearance::Glyphs;
    using appearance::GlyphWeight;
    const QPointF c = rect.center();
    painter.save();
    // Moving the centre to the origin and back keeps it fixed during the stretch: a point 10 above
    // it lands 11.8 above.
    painter.translate(c);
    painter.scale(1, 1.18);
    painter.translate(-c);
    Glyphs::draw(painter, rect, batterySymbol(status.percentage), iconSize, GlyphWeight::Medium,
        batteryLevelColor(status.percentage, colors));
    // Ends the stretch before the plug is drawn, so the plug keeps its proportions.
    painter.restore();
    if (!status.isCharging)
        return;
    // A faint black shadow keeps the plug readable over a bright level colour.
    Glyphs::draw(painter, rect.translated(0, 0.5), u"powerplug.fill", plugSize, GlyphWeight::Bold,
        QColor(0, 0, 0, 204));
    Glyphs::draw(painter, rect, u"powerplug.fill", plugSize, GlyphWeight::Bold, ink);
}

} // namespace deze::taskbar

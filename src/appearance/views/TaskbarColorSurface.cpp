/*
 * Works out one fill colour for a rounded surface and paints it without an outline, and builds the
 * slash path for an untinted preview.
 */
#include "appearance/views/TaskbarColorSurface.h"

#include <QPainter>

namespace deze::appearance {

QColor DezeTaskbarColorSurface::fill() const
{
    QColor c = glass && !tinted ? QColor(255, 255, 255) : color.toRgb();
    // Untinted glass is a faint white sheen, tinted glass the colour at a glass strength.
    const double strength = glass ? (tinted ? 0.6 : 0.18) : 1.0;
    // The factors multiply: alpha 0.5, opacity 0.8 and tinted glass at 0.6 give 0.24.
    c.setAlphaF(float(std::clamp(c.alphaF() * opacity * strength, 0.0, 1.0)));
    return c;
}

void DezeTaskbarColorSurface::paint(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
    painter.restore();
}

QPainterPath untintedColorPreviewSlash(const QRectF& rect)
{
    QPainterPath path;
    // Offsets count from the rectangle's own corner: a 40 × 20 one at (10, 10) gives (14, 27) to
    // (46, 13).
    path.moveTo(rect.left() + 4, rect.top() + rect.height() - 3);
    path.lineTo(rect.left() + rect.width() - 4, rect.top() + 3);
    return path;
}

} // namespace deze::appearance

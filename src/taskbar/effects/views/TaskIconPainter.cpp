#include "taskbar/effects/views/TaskIconPainter.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "taskbar/effects/WorkspaceAwareTaskIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace deze {

namespace {

void tilted(QPainter& painter, const QRectF& square, double degrees)
{
    if (degrees == 0.0)
        return;
    painter.translate(square.center());
    painter.rotate(degrees);
    painter.translate(-square.center());
}

} // namespace

QImage TaskIconPainter::prescaled(const QImage& icon, QSize pixels)
{
    const QString key = QString::number(icon.cacheKey()) + u':' + QString::number(pixels.width()) + u'x'
        + QString::number(pixels.height());
    if (const QImage* hit = scaled_.object(key))
        return *hit;
    auto* scaled = new QImage(icon.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const QImage result = *scaled;
    scaled_.insert(key, scaled);
    return result;
}

void TaskIconPainter::drawFitted(QPainter& painter, const QRectF& square, const QImage& icon)
{
    if (icon.isNull())
        return;
    const QSizeF fitted = QSizeF(icon.size()).scaled(square.size(), Qt::KeepAspectRatio);
    const QRectF target(square.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    // Downscaling a large icon in one step aliases; a smooth pre-scale stands in for mipmaps.
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (fitted * dpr).toSize();
    if (icon.width() > pixels.width() * 2 && !pixels.isEmpty())
        painter.drawImage(target, prescaled(icon, pixels));
    else
        painter.drawImage(target, icon);
}

void TaskIconPainter::paintWorkspaceAwareTaskIcon(QPainter& painter, const QRectF& square, const QImage& icon,
    bool isWorkspace, double iconOpacity, const QColor& inkColor, double tiltDegrees)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    tilted(painter, square, tiltDegrees);
    painter.save();
    painter.setOpacity(painter.opacity() * iconOpacity);
    drawFitted(painter, square, icon);
    painter.restore();
    if (isWorkspace) {
        const auto g = workspaceBadgeGeometry(square.width());
        const QPointF origin = square.topLeft();
        QPainterPath plate;
        plate.addRoundedRect(g.plate.translated(origin), g.plateRadius, g.plateRadius);
        painter.fillPath(plate, QColor::fromRgbF(0.22f, 0.22f, 0.22f, 0.96f));
        appearance::Glyphs::draw(painter, g.badge.translated(origin), u"desktopcomputer",
            g.badge.height() * 0.75, appearance::GlyphWeight::Regular, inkColor);
    }
    painter.restore();
}

void TaskIconPainter::paintOriginalIcon(
    QPainter& painter, const QRectF& square, const QImage& icon, double opacity, double tiltDegrees)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    tilted(painter, square, tiltDegrees);
    painter.setOpacity(painter.opacity() * opacity);
    drawFitted(painter, square, icon);
    painter.restore();
}

} // namespace deze

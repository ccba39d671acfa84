#include "taskbar/taskrow/TemplateIcon.h"

#include "appearance/TemplateImages.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace deze {

void TemplateIcon::setImage(const QImage& image)
{
    if (hasImage_ && image.cacheKey() == key_)
        return;
    image_ = image;
    key_ = image.cacheKey();
    hasImage_ = true;
    template_ = appearance::isTemplateImage(image);
    tinted_ = QImage();
    tintedKey_.clear();
    tintedPixels_ = QSize();
}

void TemplateIcon::paint(QPainter& painter, const QRectF& box, const QColor& color, const QString& colorKey,
    double opacity, double tiltDegrees)
{
    if (image_.isNull() || box.isEmpty())
        return;
    // The pixels the box covers on the device, whatever scales the painter.
    const double dpr = std::max(painter.deviceTransform().map(QLineF(0, 0, 1, 0)).length(), 0.01);
    const QSize pixels = (box.size() * dpr).toSize();
    if (pixels.isEmpty())
        return;
    if (tinted_.isNull() || tintedKey_ != colorKey || tintedPixels_ != pixels) {
        // The shape keeps its coverage and takes the colour (source-atop).
        QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(), pixels), image_);
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor solid = color;
        solid.setAlphaF(1.0f);
        p.fillRect(QRect(QPoint(), pixels), solid);
        p.end();
        out.setDevicePixelRatio(dpr);
        tinted_ = out;
        tintedKey_ = colorKey;
        tintedPixels_ = pixels;
        ++tintings_;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (tiltDegrees != 0.0) {
        painter.translate(box.center());
        painter.rotate(tiltDegrees);
        painter.translate(-box.center());
    }
    // The colour's own alpha (the text opacity) applies as the copy's opacity.
    painter.setOpacity(painter.opacity() * opacity * color.alphaF());
    painter.drawImage(box, tinted_);
    painter.restore();
}

} // namespace deze

#include "taskbar/taskrow/TemplateIcon.h"

#include "appearance/TemplateImages.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace deze {

void TemplateIcon::setImage(const QImage& image, appearance::TemplateImages& templates)
{
    if (!source_.setImage(image))
        return;
    template_ = templates.isTemplateImage(image);
    tinted_ = QImage();
    tintedKey_.clear();
    tintedPixels_ = QSize();
}

void TemplateIcon::paint(QPainter& painter, const QRectF& box, const QColor& color, const QString& colorKey,
    double opacity, double tiltDegrees)
{
    const QImage& image = source_.image();
    if (image.isNull() || box.isEmpty())
        return;
    // The pixels the box covers on the device, whatever scales the painter.
    const double dpr = std::max(painter.deviceTransform().map(QLineF(0, 0, 1, 0)).length(), 0.01);
    const QSize pixels = (box.size() * dpr).toSize();
    if (pixels.isEmpty())
        return;
    if (tinted_.isNull() || tintedKey_ != colorKey || tintedPixels_ != pixels) {
        // Stretched to fill, then the shape keeps its coverage and takes the colour (source-atop).
        QImage out = TaskbarOriginalIcon::shrunk(image, pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor solid = color;
        solid.setAlphaF(1.0f);
        p.fillRect(out.rect(), solid);
        p.end();
        out.setDevicePixelRatio(dpr);
        tinted_ = out;
        tintedKey_ = colorKey;
        tintedPixels_ = pixels;
        ++tintings_;
    }
    // The colour's own alpha (the text opacity) applies as the copy's opacity.
    TaskbarOriginalIcon::drawTurned(painter, box, box, tinted_, opacity * color.alphaF(), tiltDegrees);
}

} // namespace deze

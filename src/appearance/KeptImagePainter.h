#pragma once

#include <QImage>
#include <QPainter>

namespace deze::appearance {

// A QImage keeps the paint engine it was painted with, and with it the rasterizer's buffers
// (which one large path grows past 100 kB), for as long as its pixels live. An image that is kept
// is painted through a second image over the same pixels, whose engine goes when it does.
class KeptImagePainter {
public:
    explicit KeptImagePainter(QImage& image)
        : view_(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format())
    {
        view_.setDevicePixelRatio(image.devicePixelRatio());
        painter_.begin(&view_);
    }
    KeptImagePainter(const KeptImagePainter&) = delete;
    KeptImagePainter& operator=(const KeptImagePainter&) = delete;

    QPainter& painter() { return painter_; }

private:
    QImage view_;
    QPainter painter_;
};

} // namespace deze::appearance

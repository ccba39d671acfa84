/*
 * Turns an icon image into one cached copy at the pixel size a box needs and draws it centred
 * there. A new image drops the copy, bitmap() rebuilds it when next asked, and paint() asks for it
 * in device pixels. Once a source is set, each conversion replaces the held image with a smaller
 * step, while imageSize_ keeps the whole image's size so the proportions never drift.
 */
#include "taskbar/taskrow/TaskbarOriginalIcon.h"

#include "appearance/IconImages.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace deze {

bool TaskbarOriginalIcon::setImage(const QImage& image)
{
    // A null QImage has cache key 0, the same as the initial key_; the flag lets a first null
    // image still count as new.
    if (hasImage_ && image.cacheKey() == key_)
        return false;
    image_ = image;
    imageSize_ = image.size();
    key_ = image.cacheKey();
    hasImage_ = true;
    bitmap_ = QImage();
    bitmapPixels_ = QSize();
    return true;
}

QRectF TaskbarOriginalIcon::fittedRect(QSizeF imageSize, const QRectF& box)
{
    if (imageSize.isEmpty() || box.isEmpty())
        return {};
    // A 100 by 50 image in a 22 by 22 box at the origin becomes 22 by 11, placed at (0, 5.5).
    const QSizeF fitted = imageSize.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

void TaskbarOriginalIcon::keepDrawnStepOnly(std::function<QImage()> source)
{
    // Nothing shrinks yet: the next conversion in bitmap() does that. setImage() leaves the source
    // in place, so a different image needs its own source set as well.
    source_ = std::move(source);
}

QImage TaskbarOriginalIcon::shrunk(const QImage& image, QSize pixels)
{
    if (image.isNull() || pixels.isEmpty())
        return {};
    const QImage step = appearance::halvedToCover(image, pixels);
    if (step.size() == pixels)
        return step;
    return step.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const QImage& TaskbarOriginalIcon::bitmap(QSize pixels)
{
    if (image_.isNull() || pixels.isEmpty()) {
        bitmap_ = QImage();
        bitmapPixels_ = QSize();
        return bitmap_;
    }
    // The copy is keyed by the box's size rather than the fitted size, so two boxes that give the
    // same fitted size still convert twice.
    if (bitmapPixels_ != pixels || bitmap_.isNull()) {
        const QSize fitted = fittedRect(imageSize_, QRectF(QPointF(), QSizeF(pixels))).size().toSize();
        // A kept step serves every box it covers; the whole image's halvings pass through it.
        if (source_ && image_.size() != imageSize_
            && (fitted.width() > image_.width() || fitted.height() > image_.height())) {
            const QImage whole = source_();
            // A source that returns another size is ignored and the kept step is scaled up
            // instead, because imageSize_ would no longer describe the picture.
            if (whole.size() == imageSize_)
                image_ = whole;
        }
        // Rounding can leave a very long image without a side: 1000 by 10 in a 22-pixel box fits
        // as 22 by 0.22, so the copy is null and paint() draws nothing.
        if (fitted.isEmpty()) {
            bitmap_ = QImage();
        } else {
            const QImage step = appearance::halvedToCover(image_, fitted);
            bitmap_ = step.size() == fitted
                ? step
                : step.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (source_)
                image_ = step;
        }
        bitmapPixels_ = pixels;
        ++conversions_;
    }
    return bitmap_;
}

void TaskbarOriginalIcon::paint(QPainter& painter, const QRectF& box, double opacity, double tiltDegrees)
{
    if (image_.isNull() || box.isEmpty())
        return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage& picture = bitmap((box.size() * dpr).toSize());
    if (picture.isNull())
        return;
    drawTurned(painter, box, fittedRect(imageSize_, box), picture, opacity, tiltDegrees);
}

void TaskbarOriginalIcon::drawTurned(QPainter& painter, const QRectF& box, const QRectF& target,
    const QImage& picture, double opacity, double tiltDegrees)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (tiltDegrees != 0.0) {
        // Rotation works about the origin, so the box's centre is moved there first and back
        // afterwards.
        painter.translate(box.center());
        painter.rotate(tiltDegrees);
        painter.translate(-box.center());
    }
    // Multiplied so that a fade already set on the painter still counts: 0.5 under 0.5 draws at
    // 0.25.
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(target, picture);
    painter.restore();
}

} // namespace deze

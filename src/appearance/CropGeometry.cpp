/*
 * Keeps a crop square over an image fitted into a view and renders what lies beneath it. Placing,
 * scaling, dragging and cropping all start from displayedImageRect, worked out afresh from the
 * bounds and the image size, so both have to be set before layout places the square. Scaling and
 * dragging change the square and then clamp it to that rectangle; rendering maps it back to image
 * pixels. Both render paths draw into the same rounded, transparent canvas.
 */
#include "appearance/CropGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

#include <algorithm>

namespace deze::appearance {

namespace {

// The corner radius is a fifth of the side, 102.4 for 512. A bitmap that cannot be made, as with a
// side of 0, gives nothing.
std::optional<QImage> roundedCanvas(int side, const std::function<void(QPainter&)>& draw)
{
    QImage bitmap(side, side, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull())
        return std::nullopt;
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    if (!painter.isActive())
        return std::nullopt;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), 0.2 * side, 0.2 * side);
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    draw(painter);
    painter.end();
    return bitmap;
}

} // namespace

QRectF CropGeometry::displayedImageRect() const
{
    const QRectF area = bounds.adjusted(imageInset, imageInset, -imageInset, -imageInset);
    if (imageSize.width() <= 0 || imageSize.height() <= 0 || area.width() <= 0 || area.height() <= 0)
        return {};
    // The smaller ratio makes the whole image fit: 400×200 in bounds of 220×220 leaves an area of
    // 200×200, so the scale is 0.5 and the image shows as 200×100 at (10, 60).
    const double scale = std::min(area.width() / imageSize.width(), area.height() / imageSize.height());
    const QSizeF shown = imageSize * scale;
    return QRectF(area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2,
        shown.width(), shown.height());
}

QRectF CropGeometry::clampedCropRect(const QRectF& r) const
{
    const QRectF d = displayedImageRect();
    // The size is cut first, since the furthest position allowed depends on it.
    const double width = std::min(r.width(), d.width());
    const double height = std::min(r.height(), d.height());
    const double x = std::min(std::max(r.left(), d.left()), d.right() - width);
    const double y = std::min(std::max(r.top(), d.top()), d.bottom() - height);
    return QRectF(x, y, width, height);
}

void CropGeometry::layout()
{
    const QRectF d = displayedImageRect();
    if (cropRect.isNull()) {
        // With nothing displayed the side is 0 and the square stays null, so the next layout
        // places it anew.
        const double side = std::min(d.width(), d.height()) * cropScale;
        cropRect = QRectF(d.center().x() - side / 2, d.center().y() - side / 2, side, side);
    } else {
        cropRect = clampedCropRect(cropRect);
    }
}

void CropGeometry::updateCropRectForScale()
{
    const QRectF d = displayedImageRect();
    if (d.width() <= 0)
        return;
    const QPointF centre = cropRect.isNull() ? d.center() : cropRect.center();
    const double side = std::min(d.width(), d.height()) * cropScale;
    // Growing near an edge pushes the square inwards, and the next change of scale starts from
    // that shifted centre.
    cropRect = clampedCropRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
}

void CropGeometry::setScale(double scale)
{
    cropScale = std::clamp(scale, smallestScale, largestScale);
    updateCropRectForScale();
}

void CropGeometry::mouseDown(QPointF location)
{
    if (useFullImage)
        return;
    if (cropRect.contains(location))
        dragOffset = location - cropRect.topLeft();
}

bool CropGeometry::mouseDragged(QPointF location)
{
    if (useFullImage || !dragOffset)
        return false;
    // Taking off the offset keeps the grabbed point under the pointer until the clamp holds the
    // square back.
    cropRect.moveTopLeft(location - *dragOffset);
    cropRect = clampedCropRect(cropRect);
    return true;
}

std::optional<QImage> CropGeometry::renderFullImage(const QImage& image, int side)
{
    if (image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    const double s = std::min(double(side) / image.width(), double(side) / image.height());
    const double w = image.width() * s;
    const double h = image.height() * s;
    return roundedCanvas(side, [&](QPainter& painter) {
        painter.drawImage(QRectF((side - w) * 0.5, (side - h) * 0.5, w, h), image);
    });
}

std::optional<QImage> CropGeometry::renderCroppedImage(const QImage& image, int side) const
{
    const QRectF d = displayedImageRect();
    if (cropRect.width() <= 1 || d.width() <= 1)
        return std::nullopt;
    // Pixels per view unit: an image 400 wide shown 200 wide gives 2, so a square 50 in from the
    // displayed left edge starts at pixel 100.
    const double fx = image.width() / d.width();
    const double fy = image.height() / d.height();
    // The intersection keeps the source inside the image where rounding pushed it over the edge.
    const QRectF source = QRectF(fx * (cropRect.left() - d.left()), fy * (cropRect.top() - d.top()),
        fx * cropRect.width(), fy * cropRect.height())
                              .intersected(QRectF(0, 0, image.width(), image.height()));
    if (source.isEmpty())
        return std::nullopt;
    return roundedCanvas(
        side, [&](QPainter& painter) { painter.drawImage(QRectF(0, 0, side, side), image, source); });
}

std::optional<QImage> CropGeometry::render(const QImage& image, int side) const
{
    return useFullImage ? renderFullImage(image, side) : renderCroppedImage(image, side);
}

} // namespace deze::appearance

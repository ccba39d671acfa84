#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace deze::appearance {

// The rounded square that the crop window cuts out of a picked image, and what it renders. All
// rectangles are in the view's own coordinates with the origin at the top left, as the image's
// rows are: nothing is flipped anywhere.
struct CropGeometry {
    static constexpr double startingScale = 0.72;
    static constexpr double smallestScale = 0.2;
    static constexpr double largestScale = 1.0;
    static constexpr double imageInset = 10;
    static constexpr int outputSide = 512;

    QSizeF imageSize;
    QRectF bounds;
    // Empty until the square is first placed; always a square.
    QRectF cropRect;
    double cropScale = startingScale;
    bool useFullImage = false;
    // Where the square was grabbed, relative to its origin, while a drag lasts.
    std::optional<QPointF> dragOffset;

    // The image fitted (enlarged when small) and centred inside the bounds less the inset; empty
    // when the image or the inset area has no width or height.
    QRectF displayedImageRect() const;
    // `r` shrunk to the displayed image when larger and moved inside it.
    QRectF clampedCropRect(const QRectF& r) const;
    // After the view's size changed: a first square centred at the current scale, else the old
    // one kept inside the image.
    void layout();
    // The square at the current scale about its own centre (the image's at first), kept inside.
    void updateCropRectForScale();
    void setScale(double scale);

    void mouseDown(QPointF location);
    // True when the square moved.
    bool mouseDragged(QPointF location);
    void mouseUp() { dragOffset.reset(); }

    // The whole image fitted into the rounded square, transparent around it.
    static std::optional<QImage> renderFullImage(const QImage& image, int side = outputSide);
    // The part of the image under the square, filling the rounded square.
    std::optional<QImage> renderCroppedImage(const QImage& image, int side = outputSide) const;
    // What "Done" gives: the whole image or the cropped part.
    std::optional<QImage> render(const QImage& image, int side = outputSide) const;
};

} // namespace deze::appearance

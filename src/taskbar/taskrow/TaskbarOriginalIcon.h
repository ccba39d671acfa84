#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <functional>

class QPainter;

namespace deze {

// An application icon drawn as its bitmap is: its aspect ratio kept inside the box (letterboxed,
// never stretched), shrunk in halving steps so a 1024-pixel icon stays sharp at 22 points. The
// scaled copy is made only when a different image (by identity, not by content) or another size
// arrives, so redrawing the taskbar never converts the same image again. Main thread.
class TaskbarOriginalIcon {
public:
    // The same image (its identity) again changes nothing; true for a new one.
    bool setImage(const QImage& image);
    // The image, or the halving step kept of it.
    const QImage& image() const { return image_; }
    // Once a copy is drawn, keeps of the image only the halving step that copy came from (every
    // smaller box shrinks from it exactly as from the whole image); a larger box takes the image
    // from `source` again. For a large image its owner need not hold.
    void keepDrawnStepOnly(std::function<QImage()> source);

    // The scaled copy for a box of `pixels` device pixels, and where it stands in that box.
    const QImage& bitmap(QSize pixels);
    static QRectF fittedRect(QSizeF imageSize, const QRectF& box);
    // Halves while that stays at or above the target, then one smooth step to it.
    static QImage shrunk(const QImage& image, QSize pixels);

    // Into `box` at the painter's pixel ratio, at `opacity`, turned about the box's centre by
    // `tiltDegrees` (clockwise positive).
    void paint(QPainter& painter, const QRectF& box, double opacity = 1.0, double tiltDegrees = 0.0);
    // `picture` into `target` at `opacity`, turned about `box`'s centre by `tiltDegrees`.
    static void drawTurned(QPainter& painter, const QRectF& box, const QRectF& target, const QImage& picture,
        double opacity, double tiltDegrees);

    // How many scaled copies were made (each a conversion of the bitmap).
    int conversions() const { return conversions_; }

private:
    QImage image_;
    QSize imageSize_; // of the whole image, whatever step is kept
    std::function<QImage()> source_;
    qint64 key_ = 0;
    bool hasImage_ = false;
    QImage bitmap_;
    QSize bitmapPixels_;
    int conversions_ = 0;
};

} // namespace deze

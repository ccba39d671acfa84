/*
 * Maps fit modes to their titles and back, computes where an artwork lands on a canvas, and
 * renders it there. Rendering takes its rectangle from the same geometry function that callers can
 * use on their own.
 */
#include "appearance/BackgroundImageFitting.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::appearance {

const QStringList& backgroundImageFitTitles()
{
    // The order must match the enum's, since both conversions below use the position as the enum's
    // value.
    static const QStringList titles { u"Stretch Image"_s, u"Shrink Image"_s, u"Use Full Image"_s,
        u"Crop Image"_s };
    return titles;
}

QString title(BackgroundImageFit fit)
{
    return backgroundImageFitTitles().at(int(fit));
}

BackgroundImageFit backgroundImageFitFromTitle(const QString& text)
{
    const auto index = backgroundImageFitTitles().indexOf(text);
    return index < 0 ? BackgroundImageFit::stretch : BackgroundImageFit(index);
}

QRectF fittedDrawRect(QSizeF source, BackgroundImageFit fit, QSizeF target)
{
    const double w = target.width();
    const double h = target.height();
    if (source.width() <= 0 || source.height() <= 0)
        source = target;
    double scale = 1;
    switch (fit) {
    case BackgroundImageFit::stretch:
        return QRectF(0, 0, w, h);
    case BackgroundImageFit::shrink:
        // The cap of 1.0 keeps small artwork from growing: 100 × 100 on 780 × 1048 stays that size
        // at (340, 474), while the full image mode enlarges it to 780 × 780.
        scale = std::min({ w / source.width(), h / source.height(), 1.0 });
        break;
    case BackgroundImageFit::fullImage:
        scale = std::min(w / source.width(), h / source.height());
        break;
    case BackgroundImageFit::crop:
        // The larger ratio covers the whole canvas: 1000 × 1000 on 780 × 1048 scales by 1.048 and
        // starts at x = -134, so both sides are cut off.
        scale = std::max(w / source.width(), h / source.height());
        break;
    }
    const double dw = source.width() * scale;
    const double dh = source.height() * scale;
    return QRectF((w - dw) * 0.5, (h - dh) * 0.5, dw, dh);
}

std::optional<QImage> renderFittedImage(
    const QImage& image, BackgroundImageFit fit, double width, double height)
{
    const int pixelWidth = std::max(1, int(std::lround(width)));
    const int pixelHeight = std::max(1, int(std::lround(height)));
    QImage canvas(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return std::nullopt;
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    if (!painter.isActive())
        return std::nullopt;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Points are the rounded pixels; the drawing follows the unrounded size.
    painter.scale(pixelWidth / width, pixelHeight / height);
    painter.drawImage(fittedDrawRect(image.deviceIndependentSize(), fit, QSizeF(width, height)), image);
    // Painting has to end before the canvas is returned, as the painter would otherwise still be
    // active on it.
    painter.end();
    return canvas;
}

} // namespace deze::appearance

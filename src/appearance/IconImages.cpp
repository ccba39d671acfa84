#include "appearance/IconImages.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace deze::appearance {

std::optional<QImage> readIconImageFile(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > largestIconImageSide || size.height() > largestIconImageSide
        || qint64(size.width()) * size.height() > mostIconImagePixels)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QImage normalizedPackIconImage(const QImage& image)
{
    if (image.isNull())
        return image;
    constexpr int side = 256;
    QImage buffer(side, side, QImage::Format_RGBA8888_Premultiplied);
    if (buffer.isNull())
        return image;
    buffer.fill(Qt::transparent);
    {
        QPainter painter(&buffer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, side, side), image);
    }
    int minX = side, minY = side, maxX = -1, maxY = -1;
    for (int y = 0; y < side; ++y) {
        const uchar* line = buffer.constScanLine(y);
        for (int x = 0; x < side; ++x)
            if (line[x * 4 + 3] > 127) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    if (maxX < 0)
        return image;
    const double extent = std::max(maxX - minX + 1, maxY - minY + 1);
    const double scale = 61.0 / extent;
    const int n = std::clamp(std::max(image.width(), image.height()), 64, 512);
    QImage output(n, n, QImage::Format_RGBA8888_Premultiplied);
    if (output.isNull())
        return image;
    output.fill(Qt::transparent);
    output.setDevicePixelRatio(n / 64.0);
    {
        QPainter painter(&output);
        if (!painter.isActive())
            return image;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Rows count from the top here, so the same centring works on both axes.
        const double x = 32 - ((minX + maxX + 1) / 2.0) * scale;
        const double y = 32 - ((minY + maxY + 1) / 2.0) * scale;
        painter.drawImage(QRectF(x, y, side * scale, side * scale), image);
    }
    return output;
}

} // namespace deze::appearance

#include "appearance/OwnApplicationIcon.h"

#include "appearance/IconCacheFiles.h"
#include "appearance/ImageCache.h"
#include "appearance/VectorImages.h"

#include <QFile>

#include <cstring>

namespace deze::appearance {

namespace {
constexpr int side = 512;
}

OwnApplicationIcon::OwnApplicationIcon(ImageCache& cache, const IconCacheFiles& files)
    : cache_(cache), files_(files)
{ }

QImage OwnApplicationIcon::drawnPicture(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    auto image = renderSvg(file.readAll(), side);
    if (!image)
        return {};
    if (image->size() == QSize(side, side))
        return std::move(*image).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QImage bitmap(side, side, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(Qt::transparent);
    const QImage drawn = image->convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Centred in the square when the picture is not square.
    for (int y = 0; y < drawn.height() && y < side; ++y) {
        const int top = (side - drawn.height()) / 2;
        const int left = (side - drawn.width()) / 2;
        std::memcpy(bitmap.scanLine(top + y) + left * 4, drawn.constScanLine(y), size_t(drawn.width()) * 4);
    }
    return bitmap;
}

QImage OwnApplicationIcon::ownApplicationIcon()
{
    if (auto kept = cache_.cached(cacheKey))
        return *kept;
    QImage icon = drawnPicture(resourcePath);
    if (icon.isNull())
        return icon;
    cache_.store(cacheKey, icon);
    files_.writeIconCacheBitmapInBackground(cacheKey, icon, side);
    return icon;
}

} // namespace deze::appearance

/*
 * Draws icons into square bitmaps, picks the pixel size they are kept at in memory and empties the
 * cache folder. The highest screen scale leads to a side that is 512 or a halving of it, and a
 * picture is then halved until it just covers that side, its size in points unchanged. Clearing
 * keeps an order: listeners first, then pending writes, then the files.
 */
#include "appearance/IconCaches.h"

#include "appearance/IconImages.h"
#include "platform/Screens.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace deze::appearance {

IconCaches::IconCaches(const QString& applicationSupport, platform::Screens& screens)
    : screens_(screens), files_(applicationSupport + QStringLiteral("/IconCache"))
{ }

QImage IconCaches::rasterizedIcon(const QImage& image, int pixelSize)
{
    QImage bitmap(pixelSize, pixelSize, QImage::Format_RGBA8888_Premultiplied);
    // On failure the icon comes back undrawn, so callers cannot count on `pixelSize` pixels.
    if (bitmap.isNull())
        return image;
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        if (!painter.isActive())
            return image;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(0, 0, pixelSize, pixelSize), image);
    }
    // Shown at 512 by 512 points whatever its pixel size.
    bitmap.setDevicePixelRatio(pixelSize / 512.0);
    return bitmap;
}

void IconCaches::clear()
{
    emit cleared();
    // A write still under way would bring its file back.
    IconCacheFiles::waitForBackgroundWrites();
    QDir folder(files_.folder());
    if (!folder.exists())
        return;
    for (const auto& info :
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!info.isDir())
            QFile::remove(info.filePath());
}

int IconCaches::defaultIconSizeForMainScreen() const
{
    const auto screen = screens_.mainScreen();
    if (!screen)
        return 128;
    return screen->pixelSize.width() == 1080 || screen->pixelSize.height() == 1080 ? 64 : 128;
}

int IconCaches::shownPixelSize(platform::Screens& screens)
{
    double scale = 1.0;
    for (const auto& screen : screens.screens())
        if (std::isfinite(screen.scale))
            scale = std::max(scale, screen.scale);
    // Scale 1 needs 120 pixels: 512, 256, 128, and 64 would be too few, so 128. Scale 2 needs 240
    // and gives 256; above 512 the answer stays 512.
    const double needed = largestShownPoints * scale;
    int pixels = 512;
    while (pixels / 2 >= needed && pixels > 1)
        pixels /= 2;
    return pixels;
}

QImage IconCaches::shownCopy(const QImage& picture, int pixelSize)
{
    if (picture.isNull() || picture.width() <= pixelSize)
        return picture;
    QImage copy = halvedToCover(picture, QSize(pixelSize, pixelSize));
    // A 512-pixel picture of ratio 1 halved to 128 gets ratio 0.25, and 128 / 0.25 is still 512
    // points.
    copy.setDevicePixelRatio(picture.devicePixelRatio() * copy.width() / picture.width());
    return copy;
}

} // namespace deze::appearance

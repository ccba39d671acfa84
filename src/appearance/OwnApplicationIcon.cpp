#include "appearance/OwnApplicationIcon.h"

#include "appearance/IconCacheFiles.h"
#include "appearance/IconCaches.h"
#include "appearance/ImageCache.h"
#include "appearance/VectorImages.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cstring>

namespace deze::appearance {

namespace {
constexpr int side = 512;
}

OwnApplicationIcon::OwnApplicationIcon(
    ImageCache& cache, const IconCacheFiles& files, platform::Screens& screens)
    : cache_(cache), files_(files), screens_(screens)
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

void OwnApplicationIcon::drawAhead()
{
    // The kept file, not the memory cache, tells whether there is anything to draw: the start
    // reads the files into the cache on a thread, and asking the cache would wait for that read.
    if (ahead_.isValid()
        || QFile::exists(QDir(files_.folder()).filePath(IconCacheFiles::iconCacheFileName(cacheKey, side))))
        return;
    // Only the resource and the size go to the thread: nothing of ours is touched there.
    ahead_ = QtConcurrent::run([pixels = IconCaches::shownPixelSize(screens_)] {
        QImage whole = drawnPicture(resourcePath);
        QImage shown = IconCaches::shownCopy(whole, pixels);
        return Drawn { std::move(whole), std::move(shown) };
    });
}

std::optional<OwnApplicationIcon::Drawn> OwnApplicationIcon::takeDrawnAhead()
{
    if (!ahead_.isValid())
        return std::nullopt;
    Drawn drawn = ahead_.result();
    ahead_ = {};
    if (!drawn.whole.isNull())
        files_.writeIconCacheBitmapInBackground(cacheKey, drawn.whole, side);
    return drawn;
}

QImage OwnApplicationIcon::ownApplicationIcon()
{
    // The file read when the program started, before the bar asked for its copy.
    if (auto kept = cache_.cached(cacheKey); kept && kept->width() >= side)
        return *kept;
    if (auto drawn = takeDrawnAhead())
        return std::move(drawn->whole);
    if (auto written = files_.readIconCacheBitmap(cacheKey, side))
        return std::move(*written);
    QImage icon = drawnPicture(resourcePath);
    if (!icon.isNull())
        files_.writeIconCacheBitmapInBackground(cacheKey, icon, side);
    return icon;
}

QImage OwnApplicationIcon::shownIcon()
{
    const int pixels = IconCaches::shownPixelSize(screens_);
    if (shown_.isNull() || shown_.width() != pixels) {
        const auto kept = cache_.cached(cacheKey);
        // A copy kept for another scale is not drawn from again.
        if (kept && kept->width() == pixels)
            shown_ = *kept;
        else if (auto drawn = takeDrawnAhead())
            shown_ = drawn->shown.width() == pixels || drawn->shown.isNull()
                ? std::move(drawn->shown)
                : IconCaches::shownCopy(drawn->whole, pixels);
        else
            shown_ = IconCaches::shownCopy(ownApplicationIcon(), pixels);
    }
    // In place of the 512 the cache may hold, and again after the cache let it go.
    if (!shown_.isNull())
        if (const auto kept = cache_.cached(cacheKey); !kept || kept->cacheKey() != shown_.cacheKey())
            cache_.store(cacheKey, shown_);
    return shown_;
}

QImage OwnApplicationIcon::shownPackageEditorPicture()
{
    const int pixels = IconCaches::shownPixelSize(screens_);
    if (packageEditorPixels_ != pixels) {
        packageEditorShown_ = IconCaches::shownCopy(drawnPicture(packageEditorResourcePath), pixels);
        packageEditorPixels_ = pixels;
    }
    return packageEditorShown_;
}

} // namespace deze::appearance

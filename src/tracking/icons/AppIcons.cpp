/*
 * Finds, draws and caches application icons and named symbols, and keeps the metadata of running
 * processes. For an application file a custom pack icon comes first, then the cached image, the
 * entry's own icon file, the running application's icon and last a drawn symbol. Kept images can
 * be read on another thread, and every access to the cached images first takes in what that read
 * produced. Images dropped by forgetApplication are set aside for a while, so that an identical
 * redraw hands back the earlier image.
 */
#include "tracking/icons/AppIcons.h"

#include "appearance/BundleIconFiles.h"
#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "appearance/KeptImagePainter.h"
#include "appearance/TemplateImages.h"
#include "model/AppModel.h"
#include "platform/IconFiles.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace deze::tracking {

namespace {

constexpr int pointSize = 64;

QString desktopFileIdentifier(const QString& path)
{
    const QFileInfo info(path);
    // Only the last suffix is cut, so org.example.App.desktop gives org.example.App. Any other
    // kind of file gives an empty string.
    if (info.suffix() == QLatin1String("desktop"))
        return info.completeBaseName();
    return {};
}

QString resolvedPath(const QString& bundlePath)
{
    // Links to one file resolve to the same path and so share a cache key. The canonical path is
    // empty for a file that does not exist, hence the absolute path as a second choice.
    const QFileInfo info(bundlePath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

std::optional<QString> identifierOf(const QString& resolved, const std::optional<QString>& bundleIdentifier)
{
    if (bundleIdentifier && !bundleIdentifier->isEmpty())
        return bundleIdentifier;
    const QString fromFile = desktopFileIdentifier(resolved);
    return fromFile.isEmpty() ? std::nullopt : std::optional<QString>(fromFile);
}

} // namespace

AppIcons::AppIcons(
    AppModel& model, platform::IconFiles& iconFiles, appearance::CustomIcons::Services customIcons)
    : model_(model), iconFiles_(iconFiles), custom_(std::move(customIcons))
{
    // Images are inserted at cost 1, so the limit counts images and not bytes.
    cache_.setMaxCost(model_.appIconCacheCountLimit());
}

QString AppIcons::iconLook() const
{
    return model_.useDarkIcons() ? QStringLiteral("dark") : QStringLiteral("light");
}

int AppIcons::iconPixelSize() const
{
    return appearance::iconPixelSizeForQuality(model_.effectiveIconQuality());
}

void AppIcons::preload(std::function<KeptIcons()> read)
{
    // An earlier read is collected first: assigning over its future would wait for it and then
    // lose its images. The new read runs on another thread and nothing here takes a lock, so it
    // must not touch this object.
    takePreloaded();
    preloaded_ = std::async(std::launch::async, std::move(read));
}

void AppIcons::takePreloaded()
{
    // The future is valid only until get is called, so the images are taken in once. get waits for
    // a read that is still running, which makes the first cache access after preload the one that
    // may block.
    if (!preloaded_.valid())
        return;
    cache_.setMaxCost(model_.appIconCacheCountLimit());
    for (auto& [key, image] : preloaded_.get())
        cache_.insert(key, new QImage(std::move(image)), 1);
}

std::optional<QImage> AppIcons::cached(const QString& key)
{
    takePreloaded();
    // Setting the limit again lets a changed setting take effect at the next access, and a lower
    // one evicts at once. The image is returned by value because the cache may delete its own
    // object on a later insert.
    cache_.setMaxCost(model_.appIconCacheCountLimit());
    if (const QImage* image = cache_.object(key))
        return *image;
    return std::nullopt;
}

void AppIcons::store(const QString& key, const QImage& image)
{
    takePreloaded();
    cache_.setMaxCost(model_.appIconCacheCountLimit());
    cache_.insert(key, new QImage(image), 1);
}

void AppIcons::remove(const QString& key)
{
    takePreloaded();
    cache_.remove(key);
}

void AppIcons::clear()
{
    // A pending read has to be taken in before clearing, or its images would fill the emptied
    // cache at the next access.
    takePreloaded();
    cache_.clear();
    metadata_.clear();
}

std::optional<QIcon> AppIcons::bundleIconFileImage(const QString& bundlePath, QString* chosenFile)
{
    if (bundlePath.isEmpty())
        return std::nullopt;
    QSet<QString> seen;
    QStringList candidates;
    for (const QString& name : iconFiles_.bundleIconNames(bundlePath))
        appearance::bundleIconFileURL(iconFiles_, name, iconPixelSize(), seen, candidates);
    // Every file is read as bytes and decoded here, an SVG as a self-contained document drawn at
    // the size the bitmap asks for: Qt never opens an icon by its name.
    for (const QString& path : candidates) {
        // The first candidate that decodes wins, and chosenFile is written only in that case.
        if (const auto image = custom_.imageFiles().read(path, iconPixelSize())) {
            if (chosenFile)
                *chosenFile = path;
            return QIcon(QPixmap::fromImage(*image));
        }
    }
    return std::nullopt;
}

int AppIcons::iconPixelExtent(const QIcon& icon)
{
    // An icon that lists no sizes gives 0.
    int extent = 0;
    for (const QSize& size : icon.availableSizes())
        extent = std::max({ extent, size.width(), size.height() });
    return extent;
}

// Draws the icon into a square bitmap, using the smallest listed size that reaches the target, or
// else the largest. With sizes 32, 128 and 256 and a request for 100, the source is 128 and the
// bitmap 100 pixels wide. With 32 alone the bitmap stays at 32, as a small source is not scaled
// up.
QImage AppIcons::renderImageBitmap(const QIcon& icon, int pixelSize)
{
    const int target = std::max(pixelSize, 64);
    QList<QSize> sizes;
    for (const QSize& size : icon.availableSizes())
        if (size.width() >= 1 && size.height() >= 1)
            sizes.append(size);
    // Ascending order is what makes the first match below the smallest sufficient size, and the
    // last element the largest.
    std::stable_sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
        return std::max(a.width(), a.height()) < std::max(b.width(), b.height());
    });
    int pixels = target;
    std::optional<QSize> chosen;
    if (!sizes.isEmpty()) {
        chosen = sizes.last();
        for (const QSize& size : sizes)
            if (std::max(size.width(), size.height()) >= target) {
                chosen = size;
                break;
            }
        pixels = std::min(std::max(chosen->width(), chosen->height()), target);
    }
    QImage bitmap(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A bitmap that could not be allocated is null, and a transparent one of the basic size takes
    // its place.
    if (bitmap.isNull()) {
        QImage empty(pointSize, pointSize, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    bitmap.fill(Qt::transparent);
    // Vector icons without listed sizes are drawn at the target size.
    const QPixmap source = icon.pixmap(chosen.value_or(QSize(target, target)));
    if (!source.isNull()) {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(0, 0, pixels, pixels), source);
    }
    // The ratio keeps the logical size at 64 whatever the pixel count: 128 pixels give 2, and 32
    // give 0.5.
    bitmap.setDevicePixelRatio(static_cast<double>(pixels) / pointSize);
    return bitmap;
}

QImage AppIcons::renderImageBitmap(const QImage& image, int pixelSize)
{
    // The wrapped image is the icon's only size, so a large image is scaled down and a small one
    // keeps its size.
    return renderImageBitmap(QIcon(QPixmap::fromImage(image)), pixelSize);
}

QString AppIcons::bundleKey(const QString& bundlePath, const std::optional<QString>& bundleIdentifier) const
{
    // The look and pixel size are part of the key, so changing either leads to a new drawing. A
    // dark icon of 128 pixels for org.example.App gets bundle-native-v9-dark-q128:org.example.App.
    const QString resolved = resolvedPath(bundlePath);
    const auto identifier = identifierOf(resolved, bundleIdentifier);
    const QString sizePart
        = iconLook() + QStringLiteral("-q") + QString::number(iconPixelSize()) + QLatin1Char(':');
    return identifier ? QStringLiteral("bundle-native-v9-") + sizePart + *identifier
                      : QStringLiteral("path-native-v9-") + sizePart + resolved;
}

QString AppIcons::runningKey(const platform::RunningApplication& app) const
{
    // The pid comes last because it differs from one run to the next.
    return QStringLiteral("running-native-v3:")
        + (!app.bundleIdentifier.isEmpty()     ? app.bundleIdentifier
                : !app.localizedName.isEmpty() ? app.localizedName
                                               : QString::number(app.pid));
}

void AppIcons::forgetApplication(const platform::RunningApplication& app)
{
    takePreloaded();
    metadata_.remove(app.pid);
    // Only the images of the application forgotten last are set aside. The keys below must be
    // built just as they are when images are stored, or the old ones would stay in the cache.
    forgotten_.clear();
    const auto forget = [this](const QString& key) {
        // The image has to be copied before remove, which deletes the cache's object.
        if (const QImage* image = cache_.object(key))
            forgotten_.insert(key, *image);
        cache_.remove(key);
    };
    forget(runningKey(app));
    if (!app.bundlePath.isEmpty()) {
        const auto identifier
            = app.bundleIdentifier.isEmpty() ? std::nullopt : std::optional<QString>(app.bundleIdentifier);
        const QString key = bundleKey(app.bundlePath, identifier);
        forget(key);
        forget(QStringLiteral("pack-override-v1:") + key);
    }
}

QImage AppIcons::alikeForgotten(const QString& key, const QImage& image)
{
    const auto it = forgotten_.constFind(key);
    if (it == forgotten_.cend())
        return image;
    const QImage earlier = *it;
    // The entry serves a single comparison, whichever image is returned. On a match the earlier
    // image keeps its cacheKey, so work that depends on that key need not be repeated.
    forgotten_.erase(it);
    // Comparing two QImages covers the pixels but not the device pixel ratio or the text, so these
    // are checked separately.
    const bool alike = earlier == image && earlier.devicePixelRatio() == image.devicePixelRatio()
        && earlier.text() == image.text();
    return alike ? earlier : image;
}

// The floor of 64 matches the smallest target of renderImageBitmap, so a lower request does not
// cause a reload.
void AppIcons::keepPackIconsSharp(int pixelSize)
{
    // The pack was decoded for smaller icons than are drawn now (the icon quality went up).
    if (custom_.loadedIconSide() < std::max(pixelSize, pointSize))
        custom_.loadCustomAppIconsInBackground();
}

QImage AppIcons::genericApplicationSymbol(int pixelSize)
{
    return systemSymbol(QStringLiteral("app"), pixelSize);
}

QImage AppIcons::systemSymbol(const QString& name, int pixelSize)
{
    const QString key = QStringLiteral("symbol-") + name + QStringLiteral("-q") + QString::number(pixelSize);
    if (auto image = cached(key))
        return *image;
    QImage image = drawnSystemSymbol(name, pixelSize);
    store(key, image);
    return image;
}

QImage AppIcons::drawnSystemSymbol(const QString& name, int pixelSize)
{
    const int pixels = std::max(pixelSize, pointSize);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // With this ratio the glyph can be placed in a 64 by 64 square at every pixel size.
    image.setDevicePixelRatio(static_cast<double>(pixels) / pointSize);
    {
        appearance::KeptImagePainter kept(image);
        // A grey that reads on light and dark bars alike, as the template symbol does tinted.
        appearance::Glyphs::draw(kept.painter(), QRectF(0, 0, pointSize, pointSize), name, 44,
            appearance::GlyphWeight::Regular, QColor(0x8E, 0x8E, 0x93));
    }
    return image;
}

QImage AppIcons::applicationIconForURL(const QString& bundlePath,
    const std::optional<QString>& bundleIdentifier, const std::optional<QIcon>& fallbackIcon)
{
    const QString resolved = resolvedPath(bundlePath);
    const std::optional<QString> identifier = identifierOf(resolved, bundleIdentifier);
    const int pixels = iconPixelSize();
    const QString baseKey = bundleKey(bundlePath, bundleIdentifier);

    const QString displayName = QFileInfo(resolved).completeBaseName();
    keepPackIconsSharp(pixels);
    // The pack is asked before the base key is looked up, or a cached ordinary icon would hide it.
    // Its image has a key of its own, so the ordinary one can still be found when the pack no
    // longer has an icon for this application.
    if (const auto pack = custom_.customAppIconImage(displayName, identifier)) {
        const QString packKey = QStringLiteral("pack-override-v1:") + baseKey;
        if (auto image = cached(packKey))
            return *image;
        // A picked glyph takes the light mode's text colour.
        const QImage image
            = alikeForgotten(packKey, renderImageBitmap(custom_.tintedForLightColorMode(*pack), pixels));
        store(packKey, image);
        return image;
    }
    if (auto image = cached(baseKey))
        return *image;

    // The entry's own icon file, else what the running application shows; there is no file
    // manager's icon of an entry to fall back on, in either look.
    QImage image;
    QString chosen;
    if (const auto file = bundleIconFileImage(resolved, &chosen)) {
        image = renderImageBitmap(*file, pixels);
        // A symbolic icon is a shape that takes the text colour where it is drawn.
        appearance::setIconSource(image, chosen);
    } else if (fallbackIcon && !fallbackIcon->isNull())
        image = renderImageBitmap(*fallbackIcon, pixels);
    else
        image = genericApplicationSymbol(pixels);
    // This must come before the store, so that the cache holds the earlier image again when
    // nothing has changed.
    image = alikeForgotten(baseKey, image);
    store(baseKey, image);
    return image;
}

AppMetadata AppIcons::runningApplicationMetadata(const platform::RunningApplication& app)
{
    // A hit is returned without looking at the rest of app, so a new name or icon shows only after
    // forgetApplication or clear.
    if (const auto it = metadata_.constFind(app.pid); it != metadata_.cend())
        return *it;
    const std::optional<QString> bundleIdentifier
        = app.bundleIdentifier.isEmpty() ? std::nullopt : std::optional<QString>(app.bundleIdentifier);
    const int pixels = iconPixelSize();
    keepPackIconsSharp(pixels);
    QImage icon;
    if (const auto pack = custom_.customAppIconImage(app.localizedName, bundleIdentifier)) {
        // This image is kept only in the metadata, not in the image cache.
        icon = renderImageBitmap(custom_.tintedForLightColorMode(*pack), pixels);
    } else if (!app.bundlePath.isEmpty()) {
        // The pack is asked once more in there, this time by the file's base name, so it can still
        // supply the icon.
        icon = applicationIconForURL(app.bundlePath, bundleIdentifier, app.icon);
    } else if (!app.icon.isNull()) {
        const QString key = runningKey(app);
        if (auto image = cached(key)) {
            icon = *image;
        } else {
            icon = alikeForgotten(key, renderImageBitmap(app.icon, pixels));
            store(key, icon);
        }
    } else {
        icon = genericApplicationSymbol(pixels);
    }
    AppMetadata metadata { app.localizedName.isEmpty() ? QStringLiteral("Application") : app.localizedName,
        bundleIdentifier, icon };
    metadata_.insert(app.pid, metadata);
    return metadata;
}

} // namespace deze::tracking

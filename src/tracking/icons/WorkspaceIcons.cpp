/*
 * Supplies the picture of a workspace task, either a generic symbol drawn from a glyph or the icon
 * of a running application whose name equals the workspace's. The symbol is cached under a key
 * that names the current look. In light colour mode it is drawn in the text colour and stored in
 * the memory cache; otherwise it is white and also written to a file, so a timer can drop it from
 * memory and a later ask can read it back.
 */
#include "tracking/icons/WorkspaceIcons.h"

#include "appearance/IconCaches.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "tracking/icons/AppIcons.h"

#include <QPainter>

namespace deze::tracking {

namespace {
// The stored text colour as a colour: "Custom:#RRGGBB", "#RRGGBB" or a colour name; black otherwise.
QColor storedTextColor(const QString& stored)
{
    auto text = stored.trimmed();
    text.remove(QStringLiteral("Custom:"));
    QColor color = QColor::fromString(text);
    return color.isValid() ? color : QColor(Qt::black);
}
} // namespace

QString WorkspaceIcons::normalisedKeyColor(const QString& stored)
{
    auto text = stored.trimmed();
    text.remove(QStringLiteral("Custom:"));
    // Seven characters are the hash and six hex digits: "Custom:#1a2b3c" becomes "#1A2B3C", while
    // "#abc" has four and falls through to black. Upper case lets two spellings of one colour
    // share a cache entry.
    if (text.startsWith(QLatin1Char('#')) && text.size() == 7) {
        bool ok = false;
        (void)text.mid(1).toUInt(&ok, 16);
        if (ok)
            return text.toUpper();
    }
    return QStringLiteral("#000000");
}

QString WorkspaceIcons::workspaceIconKey() const
{
    if (!model_.useLightColorMode())
        return QStringLiteral("workspace:desktopcomputer:white:v3");
    return QStringLiteral("workspace:desktopcomputer:light-v5:")
        + normalisedKeyColor(model_.lightModeTextColor());
}

QImage WorkspaceIcons::drawSymbol(const QColor& fill) const
{
    QImage bitmap(512, 512, QImage::Format_RGBA8888_Premultiplied);
    // An image that could not be allocated is null and cannot be painted on, so a small
    // transparent one is returned in its place.
    if (bitmap.isNull()) {
        QImage empty(64, 64, QImage::Format_RGBA8888_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    // The ratio is 8, so the painter works in 64 by 64 units and a length of 48 covers 384 pixels.
    // It must be set before the painter opens on the image.
    bitmap.setDevicePixelRatio(512.0 / 64.0);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF all(0, 0, 64, 64);
    // The system's "desktopcomputer" symbol, from the glyph font that stands in for the symbols.
    appearance::Glyphs::draw(
        painter, all, u"desktopcomputer", 48, appearance::GlyphWeight::Regular, Qt::white);
    // Colours the symbol's shape and leaves the transparent area transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(all, fill);
    return bitmap;
}

QImage WorkspaceIcons::workspaceIcon()
{
    auto& icons = icons_;
    const auto key = workspaceIconKey();
    if (model_.useLightColorMode()) {
        if (const auto cached = icons.cached(key))
            return *cached;
        const auto image = drawSymbol(storedTextColor(model_.lightModeTextColor()));
        icons.store(key, image);
        return image;
    }
    // Comes before the cache lookup so that a hit counts as an ask too; otherwise a symbol in
    // steady use would be dropped.
    keepWhileAsked(key);
    if (const auto cached = icons.cached(key))
        return *cached;
    auto& files = caches_.cacheFiles();
    QImage image;
    if (auto written = files.readIconCacheBitmap(key, 512)) {
        image = std::move(*written);
    } else {
        image = appearance::IconCaches::rasterizedIcon(drawSymbol(Qt::white), 512);
        // Written in the background, so the caller gets the image without waiting for the disk.
        files.writeIconCacheBitmapInBackground(key, image, 512);
    }
    icons.store(key, image);
    return image;
}

void WorkspaceIcons::keepWhileAsked(const QString& key)
{
    askedSinceLook_ = true;
    // The ask that starts the timer has its mark cleared at once by lookAgainLater; only later
    // asks extend the stay. With a period of 2 seconds, a single ask at 0 is dropped at about 2,
    // and a second ask at 1.5 moves that to about 4.
    if (!drop_.isActive())
        lookAgainLater(key);
}

void WorkspaceIcons::lookAgainLater(const QString& key)
{
    askedSinceLook_ = false;
    // One timer a period, however often it is asked for: the bar's refreshes ask on every change.
    drop_ = scheduler_.singleShot(
        keptUnasked,
        [this, key] {
            if (askedSinceLook_)
                lookAgainLater(key);
            else
                icons_.remove(key);
        },
        keptUnasked / 5);
}

std::optional<platform::RunningApplication> WorkspaceIcons::runningApplicationForWorkspace(
    const ManagedWorkspaceTask& task)
{
    // Desktop spaces and joined names such as "A + B" are refused before the search, so they get
    // no application icon.
    if (task.isDesktopSpace || task.name.contains(QStringLiteral(" + ")))
        return std::nullopt;
    for (const auto& app : workspace_.runningApplications()) {
        if (app.localizedName.isEmpty())
            continue;
        // Case is ignored and the first match in the workspace's list wins when two applications
        // share a name.
        if (app.localizedName.compare(task.name, Qt::CaseInsensitive) == 0)
            return app;
    }
    return std::nullopt;
}

std::optional<QImage> WorkspaceIcons::workspaceApplicationIcon(const ManagedWorkspaceTask& task)
{
    const auto app = runningApplicationForWorkspace(task);
    if (!app)
        return std::nullopt;
    if (!app->bundlePath.isEmpty()) {
        const auto id = app->bundleIdentifier.isEmpty() ? std::nullopt : std::optional(app->bundleIdentifier);
        return icons_.applicationIconForURL(app->bundlePath, id, app->icon);
    }
    // Without a bundle path the application's own icon is the only source left, so a null one
    // gives no result and not an empty picture.
    if (app->icon.isNull())
        return std::nullopt;
    return AppIcons::renderImageBitmap(app->icon, icons_.iconPixelSize());
}

} // namespace deze::tracking

#pragma once

#include "appearance/CustomIcons.h"
#include "appearance/ImageCache.h"
#include "platform/Workspace.h"
#include "tracking/icons/AppMetadata.h"

#include <QCache>
#include <QIcon>
#include <QImage>

#include <functional>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace deze {
class AppModel;
}
namespace deze::platform {
class IconFiles;
}

namespace deze::tracking {

// Application icons: one bitmap of the chosen pixel size per application and look, the icon
// pack's icon before the application's own, kept in a bounded cache; and the name, bundle
// identifier and icon of a running application, kept per process.
class AppIcons final : public appearance::ImageCache {
public:
    AppIcons(AppModel& model, platform::IconFiles& iconFiles, appearance::CustomIcons::Services customIcons);

    // The look ("light" or "dark") and the pixel size the icons are drawn at now.
    QString iconLook() const;
    int iconPixelSize() const;

    QImage applicationIconForURL(const QString& bundlePath, const std::optional<QString>& bundleIdentifier,
        const std::optional<QIcon>& fallbackIcon);
    AppMetadata runningApplicationMetadata(const platform::RunningApplication& app);

    // The first of the icon files the bundle names that loads (on Linux the desktop entry's
    // Icon=, looked up at the pixel size the icons are drawn at); none when no file loads.
    // `chosenFile`, when given, learns the file the icon was read from.
    std::optional<QIcon> bundleIconFileImage(const QString& bundlePath, QString* chosenFile = nullptr);
    static int iconPixelExtent(const QIcon& icon);
    // One square bitmap shown at 64 points, never larger than the best source.
    static QImage renderImageBitmap(const QIcon& icon, int pixelSize);
    static QImage renderImageBitmap(const QImage& image, int pixelSize);

    AppMetadataMap& metadataCache() { return metadata_; }
    appearance::CustomIcons& customIcons() { return custom_; }
    const appearance::CustomIcons& customIcons() const { return custom_; }
    // Empties the icon cache and the per-process records.
    void clear();
    // The memory cache itself, for the program's own images kept beside the application icons.
    std::optional<QImage> cached(const QString& key) override;
    void store(const QString& key, const QImage& image) override;
    void remove(const QString& key) override;
    // The kept bitmap files of the last run: `read` runs on a thread of its own, and what it read
    // is taken into the cache before the cache is next used (so nothing is asked of it earlier).
    using KeptIcons = std::vector<std::pair<QString, QImage>>;
    void preload(std::function<KeptIcons()> read);

    // A system symbol by name (the glyph table's), drawn at the pixel size and shown at 64 points.
    QImage systemSymbol(const QString& name, int pixelSize);
    // The same, drawn afresh and not kept: for an image made from it that is kept instead.
    static QImage drawnSystemSymbol(const QString& name, int pixelSize);
    // Forgets what is kept of one application's icon: its record and its rendered icons.
    void forgetApplication(const platform::RunningApplication& app);

private:
    QImage genericApplicationSymbol(int pixelSize);
    void keepPackIconsSharp(int pixelSize);
    QString runningKey(const platform::RunningApplication& app) const;
    QString bundleKey(const QString& bundlePath, const std::optional<QString>& bundleIdentifier) const;
    void takePreloaded();
    // The icon drawn again for `key` after its application's were forgotten: the earlier bitmap
    // when the new one is alike, so that the processes of one program keep sharing one.
    QImage alikeForgotten(const QString& key, const QImage& image);

    AppModel& model_;
    platform::IconFiles& iconFiles_;
    appearance::CustomIcons custom_;
    QCache<QString, QImage> cache_;
    AppMetadataMap metadata_;
    std::future<KeptIcons> preloaded_;
    // What the last forgetApplication took out of the cache.
    QHash<QString, QImage> forgotten_;
};

} // namespace deze::tracking

#pragma once

#include "appearance/CustomAppIconManifest.h"
#include "appearance/CustomAppIconsFile.h"
#include "appearance/GlyphTint.h"
#include "appearance/IconImageFiles.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <expected>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::appearance {

// The custom icons of applications and of the program's own buttons: the records that
// custom_app_icons.json keeps, the manual pack "custom_icons" every edit goes into, and the
// in-memory tables that every drawing looks icons up in (never the disk). Images are only read
// from bare, portable names directly inside the manifest's folder in the icon cache folder.
// Main thread, the static readers aside.
class CustomIcons {
public:
    struct Services {
        AppModel& model;
        shell::Alerts& alerts;
        // Application Support (the program's own folder).
        QString supportFolder;
        // After a successful save, or a load off the main thread that came in: the task icons
        // drawn again and the taskbar re-applied.
        std::function<void()> iconsSaved;
    };
    static inline const QString manualPackFolder = QStringLiteral("custom_icons");

    explicit CustomIcons(Services services);
    ~CustomIcons();
    CustomIcons(const CustomIcons&) = delete;
    CustomIcons& operator=(const CustomIcons&) = delete;

    // --- the records (persisted only through the manifest) ---
    const QMap<QString, CustomAppIconRecord>& customAppIcons() const { return customAppIcons_; }
    const QMap<QString, QString>& customThemeIcons() const { return customThemeIcons_; }
    const QString& customAppIconFolder() const { return customAppIconFolder_; }
    const std::optional<QString>& customAppIconSourcePack() const { return customAppIconSourcePack_; }
    QString iconCacheFolderURL() const;
    const CustomAppIconsFile& file() const { return file_; }
    // The manifest of the model's icons as the store and the colour writers write it.
    CustomAppIconManifest currentManifest() const;
    // The colour writers' path: the records take a new colour and the file is written; a failure
    // is dropped (the colour itself stays in the application colour table).
    void replaceRecordsAndWriteSilently(QMap<QString, CustomAppIconRecord> records);

    // --- loading ---
    // Application icons are decoded at the pixel size icons are drawn at when they are loaded;
    // `loadedIconSide` is that size (the largest int before any load).
    void loadCustomAppIcons();
    // The same with the images read and decoded on the pool: the records are taken at once, the
    // images loaded before (none at start: the plain icons) stay until the new ones come in.
    // Only the latest load is shown.
    void loadCustomAppIconsInBackground();
    int loadedIconSide() const { return loadedIconSide_; }
    // The side application icons are decoded at now.
    int iconSide() const;

    // What a load reads: the manifest and the images it names, each decoded at the side it is
    // drawn at (fewer when a cancel cut the decoding short).
    struct ReadIcons {
        std::expected<CustomAppIconManifest, std::optional<QString>> manifest
            = std::unexpected(std::optional<QString>());
        std::vector<IconImageFiles::Decoded> images;
    };
    // Any thread, keeping nothing: one image at its full size in memory at a time, and what is
    // handed back within what the kept images may take (the rest refused as there). `done` and
    // `total` count the images for a progress.
    static ReadIcons decodeIcons(CustomAppIconManifest manifest, const QString& iconCacheFolder,
        int appIconSide, const std::atomic<bool>& cancelled, std::atomic<int>* done = nullptr,
        std::atomic<int>* total = nullptr);
    // What was read taken in and shown, as a load at `side` shows it; a load still on the pool
    // is not shown after it.
    void takeReadIcons(ReadIcons read, int side);
    // Every icon file the program reads, decoded once per file and size.
    IconImageFiles& imageFiles() { return imageFiles_; }
    using ImageTable = QMap<QString, QImage>;
    std::optional<ImageTable> loadIconPackImages(const CustomAppIconManifest& manifest, bool strict) const;
    std::optional<ImageTable> loadThemeIconImages(const CustomAppIconManifest& manifest, bool strict) const;
    void setCustomThemeIconImages(ImageTable images);

    // --- lookup ---
    std::optional<QImage> customAppIconImage(
        const QString& appName, const std::optional<QString>& bundleIdentifier) const;
    std::optional<QImage> themeIconImage(const QString& slot);
    bool hasTaskbarBackgroundImage();
    // The image recoloured with the light-mode text colour while that mode is on (grey glyphs
    // only); the image itself otherwise. The last tinted copy is kept per image and colour.
    QImage tintedForLightColorMode(const QImage& image);
    // What a kept tint was made for: the stored text colour as "#RRGGBB" (black when it is not
    // one), "/", and the opacity as stored.
    static QString glyphTintColorKey(const QString& lightModeTextColor, double textItemOpacity);
    GlyphTint& glyphTint() { return tint_; }
    // The program-wide copy of the "notificationBadgeIcon" image; null when the slot has none.
    const QImage& notificationBadgeImage() const { return badgeImage_; }

    // --- the store ---
    std::expected<void, QString> prepareManualIconPack();
    void setCustomAppIcon(
        const QImage& image, const QString& appName, const std::optional<QString>& bundleIdentifier);
    void removeCustomAppIcon(const QString& key);
    void setCustomThemeIcon(const QImage& image, const QString& slot);
    // The slot's entry dropped and the file written; the caller has prepared the manual pack.
    void removeCustomThemeIcon(const QString& slot);
    // Writes the file and reloads; when the file cannot be written its message is shown once and
    // the icons come back from the file as it is.
    void saveCustomAppIcons();
    void resetCustomAppIcons();

private:
    void showError(const QString& message) const;
    // Canonical path of IconCache/<folder>, or empty when the folder name is not a pack name.
    QString referenceFolder(const QString& folder) const;
    std::optional<QImage> imageDirectlyIn(const QString& reference, const QString& name, int side) const;
    std::optional<ImageTable> loadIconPackImages(
        const CustomAppIconManifest& manifest, bool strict, int side) const;
    void showManifest(const std::expected<CustomAppIconManifest, std::optional<QString>>& manifest, int side);
    std::expected<QString, QString> writePng(const QImage& image, const QString& fileName);
    void clearTables();

    Services services_;
    CustomAppIconsFile file_;
    QMap<QString, CustomAppIconRecord> customAppIcons_;
    QMap<QString, QString> customThemeIcons_;
    QString customAppIconFolder_ = manualPackFolder;
    std::optional<QString> customAppIconSourcePack_;

    ImageTable customAppIconImages_;
    QHash<QString, QImage> byName_;
    QHash<QString, QImage> byBundleID_;
    QList<std::pair<QString, QImage>> wildcardPrefixes_;
    ImageTable customThemeIconImages_;
    QImage badgeImage_;
    GlyphTint tint_;
    // Reading fills it, also from the const loaders that packages use to check a pack.
    mutable IconImageFiles imageFiles_;
    int loadedIconSide_ = std::numeric_limits<int>::max();
    // Every load counts; a load from the pool is shown only while it is the latest.
    quint64 loads_ = 0;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    QObject context_;
};

} // namespace deze::appearance

#pragma once

#include "appearance/CustomAppIconManifest.h"
#include "appearance/CustomAppIconsFile.h"
#include "appearance/GlyphTint.h"
#include "appearance/IconImageFiles.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

#include <expected>
#include <functional>
#include <limits>
#include <optional>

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
// Main thread.
class CustomIcons {
public:
    struct Services {
        AppModel& model;
        shell::Alerts& alerts;
        // Application Support (the program's own folder).
        QString supportFolder;
        // After a successful save: the task icons drawn again and the taskbar re-applied.
        std::function<void()> iconsSaved;
    };
    static inline const QString manualPackFolder = QStringLiteral("custom_icons");

    explicit CustomIcons(Services services);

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
    int loadedIconSide() const { return loadedIconSide_; }
    // Every icon file the program reads, decoded once per file and size.
    IconImageFiles& imageFiles() { return imageFiles_; }
    using ImageTable = QMap<QString, QImage>;
    std::optional<ImageTable> loadIconPackImages(const CustomAppIconManifest& manifest, bool strict) const;
    std::optional<ImageTable> loadThemeIconImages(const CustomAppIconManifest& manifest, bool strict) const;
    // The files a load of the manifest would decode, each with the side it is read at, that are
    // not kept yet: decoded on another thread and taken into `imageFiles`, the load decodes none.
    QList<std::pair<QString, int>> filesToDecode(const CustomAppIconManifest& manifest) const;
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
    // The file of that name itself directly in the folder; none for a name or a link that leads out.
    std::optional<QString> fileDirectlyIn(const QString& reference, const QString& name) const;
    std::optional<QImage> imageDirectlyIn(const QString& reference, const QString& name, int side) const;
    int iconSide() const;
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
};

} // namespace deze::appearance

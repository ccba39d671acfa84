#pragma once

// The built-in presets whose whole content is a QPAK package shipped inside the program (a
// sealed preset and an icon pack): the lines of what one changes, the taskbar background its
// pack carries, and applying it. Every call unpacks the package afresh into a working folder of
// its own and removes that folder before it returns; nothing is kept between calls. Main thread.

#include "packages/PackageArchive.h"
#include "packages/PresetSettingLines.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <expected>
#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class IconPacks;
}
namespace deze::platform {
class Paths;
}

namespace deze::packages {

class PresetSettings;

// The program's own data asset of that name (a Qt resource of the program); none when the build
// carries no such asset.
std::optional<QByteArray> builtInDataAsset(const QString& assetName);

// Preset name → the data asset holding its package.
const QMap<QString, QString>& embeddedPresetAssetNames();
// The six values every embedded preset forces.
const QVariantMap& embeddedPresetCommonOverrides();
// Preset name → the common values plus the preset's own two.
const QMap<QString, QVariantMap>& embeddedPresetOverrides();

class EmbeddedPresets {
public:
    // The line a setting reads as for the user: its label, ": " and its value's text.
    using SettingLine = std::function<QString(const QString& key, const QVariant& value)>;
    using DataAssets = std::function<std::optional<QByteArray>(const QString& assetName)>;

    struct Services {
        AppModel& model;
        const platform::Paths& paths;
        PresetSettings& presetSettings;
        appearance::IconPacks& iconPacks;
        SettingLine settingLine = presetSettingLine;
        DataAssets dataAssets = builtInDataAsset;
    };

    explicit EmbeddedPresets(Services services) : services_(std::move(services)) { }

    // None: no such preset, or its package did not unpack. A list, possibly empty, otherwise.
    std::optional<QStringList> embeddedPresetChangeLines(
        const QString& assetKey, const QString& presetName) const;
    // None as above; a null image when the package names no taskbar background that loads.
    std::optional<QImage> embeddedPresetBackgroundImage(const QString& assetKey) const;
    // None as above, or when the icon pack would not install or apply; false when the settings
    // were refused (then nothing else happened); true when applied.
    std::optional<bool> applyEmbeddedPreset(const QString& assetKey, const QString& presetName);

    // The preset member's settings as they are applied: the keys kept out of presets, local data
    // and DEV controls dropped, the preset's overrides laid over. Empty (without the overrides)
    // when there is no member or it does not open as settings.
    QVariantMap embeddedPresetSettings(const QString& presetName, const QString& contentsFolder,
        const std::optional<QString>& presetMember) const;
    // One line per setting, the keys in code-point order.
    QStringList embeddedPackageSettingLines(
        const QString& contentsFolder, const Contents& members, const QString& presetName) const;
    // The pack's "taskbarBackgroundImage"; a null image when there is none that loads.
    static QImage embeddedPackageBackgroundImage(const QString& contentsFolder, const Contents& members);

private:
    struct Unpacked;
    template<typename Result, typename Step>
    std::optional<Result> withUnpackedPackage(const QString& assetKey, Step&& step) const;

    Services services_;
};

} // namespace deze::packages

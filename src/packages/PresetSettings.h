#pragma once

// A taskbar preset as settings: the live settings collected into one (everything but what
// belongs to this machine or this user), and a preset laid over the live settings again, the
// keys kept out of presets and the Start Menu favourites surviving it. Main thread only.

#include "packages/PackageArchive.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <expected>
#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Paths;
}

namespace deze::packages {

class PresetSettings {
public:
    struct Services {
        AppModel& model;
        const platform::Paths& paths;
        // Writes "Favorites Layout.json" from the model's favourites; its failure is the launchers'.
        std::function<void()> writeFavoritesLayoutFile;
        // The program's own user-defaults domain; none: nothing can be collected or applied.
        std::optional<QString> bundleIdentifier;
    };

    explicit PresetSettings(Services services) : services_(std::move(services)) { }

    // The collected preset as an XML property list; none when there is nothing to collect.
    std::optional<QByteArray> currentPresetPreferences() const;
    // Lays the preset over the settings and records `name` as the preset applied last; false
    // (nothing changed) without a user-defaults domain of our own.
    bool applyPresetSettings(const QVariantMap& preset, const QString& name);
    // A sealed preset file, applied under the package's base name; nothing is applied on error.
    std::expected<bool, PackageFailure> applyPresetFile(const QString& presetFile, const QString& package);
    // The settings a saved preset would carry; empty for a package of icons alone.
    std::expected<QVariantMap, PackageFailure> previewPresetPackage(const QString& name) const;

    // The entries whose key presets never carry, and the rest.
    static QVariantMap keptOutOfPresets(const QVariantMap& settings);
    static QVariantMap droppingKeysKeptOut(const QVariantMap& settings);

private:
    Services services_;
};

} // namespace deze::packages

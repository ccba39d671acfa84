#pragma once

// The packages that carry a taskbar preset, and the presets library they are kept in.
//   combined package: the current icon pack plus "deze_preset.deze" (or the icon pack alone);
//   preset package:   "deze_preset.deze" and a five-line "deze_icon_pack.txt", nothing else;
//   presets library:  "<name>.qpak" files directly inside the presets folder.
// Every call works in working folders of its own, removed however it ends. Main thread only.

#include "packages/PackageArchive.h"
#include "packages/PackageFiles.h"
#include "packages/SealPassphrase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <expected>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class CustomIcons;
class IconPacks;
} // namespace deze::appearance
namespace deze::platform {
class Clock;
class Paths;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
}

namespace deze::packages {

class PresetSettings;

// The save panel's file name: every trailing ".qpak" (any case) dropped, one appended.
QString qpakFileName(const QString& name);
// The chosen location with exactly one ".qpak"; when that differs from the chosen one and a file
// is there, the user is asked to replace it; none when declined.
std::optional<QString> correctedQPAKSaveURL(const QString& chosen, shell::Alerts& alerts);

// Reads the package whole and writes its bytes to `destination` in one step.
std::expected<void, PackageFailure> copyPackageFile(
    const QString& package, const QString& destination, PackageAccess access = PackageAccess::usual);

// The preset package's text.
QByteArray presetPackText(const QString& name, const QString& version, const QDateTime& exported);

// "Upgrade yyyy-MM-dd HH-mm-ss" in local time.
QString upgradeSnapshotName(const QDateTime& moment);

class PresetPackages {
public:
    // The one folder name a combined package may not take: the active icons' own.
    static inline const QString reservedPackName = QStringLiteral("custom_icons");
    static inline const QString website = QStringLiteral("https://dezesoftware.com");

    struct Services {
        AppModel& model;
        const platform::Paths& paths;
        platform::Clock& clock;
        shell::Alerts& alerts;
        appearance::IconPacks& iconPacks;
        const appearance::CustomIcons& customIcons;
        PresetSettings& presetSettings;
        // The running program's short version; empty: "Unknown".
        QString version;
    };

    explicit PresetPackages(Services services) : services_(std::move(services)) { }

    QString presetsFolder() const;
    QString temporaryFolder() const;
    SealPassphrase passphrase() const;

    // The current icon pack with the sealed preset, or alone without one, at `destination`.
    std::expected<QString, PackageFailure> saveCombinedPackage(const QString& name,
        const std::optional<QByteArray>& sealedPreset, const QString& destination, bool allowEmpty);
    std::expected<void, PackageFailure> writePresetPackage(
        const QString& name, const QByteArray& sealedPreset, const QString& destination);
    // The same write cut in two: what it needs is gathered here, on the main thread, and `write`
    // may then run on the pool.
    struct PresetPackageWriter {
        QString temporaryFolder;
        QByteArray packText;
        SealPassphrase passphrase;
        std::expected<void, PackageFailure> write(
            const QByteArray& sealedPreset, const QString& destination) const;
    };
    std::expected<PresetPackageWriter, PackageFailure> presetPackageWriter(const QString& name) const;

    // The name the package now lies under in the presets folder (its own when it lies there).
    std::expected<QString, PackageFailure> storePresetPackage(const QString& package, const QString& name);
    // The same in two: the file it will be copied to, picked here on the main thread (none when it
    // lies there already), then `copyPackageFile(package, destination, PackageAccess::ownerOnly)`,
    // which may run on the pool.
    std::expected<std::optional<QString>, PackageFailure> storedPresetDestination(
        const QString& package, const QString& name);
    // A free "<name>.qpak" (or "<name> 2.qpak", … cut to 64 characters) in the presets folder.
    QString uniqueSavedPresetURL(const QString& name) const;
    // The saved presets' names, in a case-insensitive order; nothing when the folder cannot be read.
    QStringList savedPresetPackages() const;

    // The current settings and icons stored in the presets folder as "Upgrade …"; the stored path.
    std::expected<QString, PackageFailure> exportUpgradeSnapshot(const QDateTime& moment);

    // Whether the active icons can be exported as a pack.
    bool hasExportableIconPack() const;

private:
    QString runningVersion() const;
    Services services_;
};

} // namespace deze::packages

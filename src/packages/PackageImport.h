#pragma once

// The import of a QPAK package, or of a plain ".deze" preset wrapped into one: unpacked, the
// "Import Deze Package" dialog asks what to take (the preset, the icon pack, DEV controls), each
// item goes its own way (the preset applied, the icon pack installed and offered), and the package
// is kept among the saved presets. Main thread; every question is a modal alert, and the package is
// read on the pool while the event loop turns; the working folders go on every path.

#include "packages/DezeDevControlsCheckbox.h"
#include "packages/DezePackageDetails.h"
#include "packages/PackageArchive.h"
#include "shell/Alerts.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <expected>
#include <functional>
#include <optional>

class QRandomGenerator;

namespace deze {
class AppModel;
}

namespace deze::packages {

class IconPackImport;
class PackageDetailsPresenter;
class PresetPackages;
class PresetSettings;

// What a package import ends with: the stored preset's name, none when the user cancelled or
// chose nothing, or a failure for the caller to show.
using PackageImportResult = std::expected<std::optional<QString>, PackageFailure>;

class PackageImport {
public:
    struct Services {
        shell::Alerts& alerts;
        PresetPackages& packages;
        PresetSettings& settings;
        IconPackImport& iconPackImport;
        PackageDetailsPresenter& detailsPresenter;
        // The sample icons' shuffle of "Inspect Details".
        QRandomGenerator& random;
        // None: the details carry no rendered preview.
        PresetPreviewRenderer* renderPreview = nullptr;
        // The running program's version, for the version question.
        QString runningVersion;
    };

    // Applies the package's opened preset; whether it was applied. None: laid over the settings
    // under the preset's name.
    using PresetApplier = std::function<std::expected<bool, PackageFailure>(const QVariantMap& preset)>;

    explicit PackageImport(Services services) : services_(std::move(services)) { }

    // A ".deze" preset or a ".qpak" package (the extension in any case); anything else is
    // refused as not a settings file.
    PackageImportResult importTaskbarPreset(const QUrl& file);
    PackageImportResult importCombinedPackage(
        const QString& package, bool confirmFirst, const PresetApplier& apply, const QString& presetName);

    // The dialog's check boxes: "Preset", "Icon Pack" and, for a package from outside the presets
    // folder, "Include DEV Controls"; its accessory button "Inspect Details".
    static constexpr std::size_t presetBox = 0;
    static constexpr std::size_t iconPackBox = 1;
    static constexpr std::size_t devControlsBox = 2;
    static shell::Alert importDialog(bool hasPreset, bool hasIcons, bool inLibrary,
        DezeDevControlsCheckbox& devControls, std::function<void(shell::AlertWindow&)> inspect);

private:
    Services services_;
};

} // namespace deze::packages

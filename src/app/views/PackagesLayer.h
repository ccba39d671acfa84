#pragma once

#include "appearance/IconPacks.h"
#include "install/presets/PresetPreviewPicture.h"
#include "packages/BlueTaskbarPresetImages.h"
#include "packages/EmbeddedPresets.h"
#include "packages/IconPackImport.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PackageImport.h"
#include "packages/PackageImportCommands.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/QPAKRegistration.h"
#include "packages/RestoreDefaults.h"
#include "packages/views/DezePackageDetailsPanel.h"
#include "packages/views/IconPackExportSheet.h"
#include "packages/views/PresetExport.h"
#include "settings/presets/views/PresetPreviews.h"
#include "shell/views/WidgetFileDialogs.h"
#include "tools/homebrew/DezeBrewCommandStore.h"
#include "tools/homebrew/DezeHomebrew.h"

namespace deze::app {

struct CompositionInputs;
struct CoreLayer;
struct DesktopLayer;

// The third layer: the icon packs, presets and packages, and the Homebrew tools. Members are built
// in their order and go in reverse.
struct PackagesLayer {
    PackagesLayer(const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop);
    PackagesLayer(const PackagesLayer&) = delete;
    PackagesLayer& operator=(const PackagesLayer&) = delete;

    shell::WidgetFileDialogs fileDialogs;
    // The icon packs export and install through the package archive.
    packages::PackageIconPackArchive iconPackArchive;
    appearance::IconPacks iconPacks;
    // Taskbar presets: the settings collected and applied, their packages and the presets folder.
    packages::PresetSettings presetSettings;
    packages::PresetPackages presetPackages;
    // The Homebrew tab's own commands and its manager, one each for the program.
    tools::DezeBrewCommandStore brewCommands;
    tools::DezeHomebrew homebrew;
    // The "Export Taskbar Preset" dialog, for the presets page and the "Application Presets" window.
    packages::PresetExport presetExport;
    // The import of packages and presets: the details panel with its drawn preview over the blue
    // presets' taskbar images, the icon pack and package imports, and the commands every entry
    // point calls.
    packages::WidgetPackageDetailsPresenter packageDetailsPresenter;
    packages::BlueTaskbarPresetImages blueTaskbarImages;
    install::presets::PresetTaskbarImages presetImages;
    settings::PackagePresetPreviews packagePreviews;
    packages::IconPackImport iconPackImport;
    packages::PackageImport packageImport;
    packages::PackageImportCommands packageImportCommands;
    // The built-in application presets of the program's packages.
    packages::EmbeddedPresets embeddedPresets;
    // The Settings tab's Application card: the package association and Restore Defaults.
    packages::QPAKRegistration qpakRegistration;
    packages::RestoreDefaults restoreDefaults;
    // The Icons & Colors page's export sheet.
    packages::IconPackExportSheet iconPackExportSheet;
};

} // namespace deze::app

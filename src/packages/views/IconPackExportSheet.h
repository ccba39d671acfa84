#pragma once

// The "Export Icon Pack" sheet of the Icons & Colors page: one package at a place the user picks,
// always with the current icons as an icon pack and, when asked, the current taskbar settings
// sealed as a preset, DEV controls only when the user ticks them and confirms. Main thread only.

#include "packages/views/DezePackageNamePrompt.h"

#include <QString>

namespace deze::shell {
class FileDialogs;
}

namespace deze::packages {

class PresetPackages;
class PresetSettings;

class IconPackExportSheet {
public:
    struct Services {
        shell::Alerts& alerts;
        shell::FileDialogs& fileDialogs;
        PresetPackages& packages;
        PresetSettings& settings;
    };
    static inline const QString defaultName = QStringLiteral("My Icons");

    explicit IconPackExportSheet(Services services) : services_(services) { }

    // True when a package was written; a cancel writes nothing and says nothing, a failure has
    // been shown.
    bool present();
    // The sheet's controls as it opens: the name, presets off, the DEV box disabled, the icon
    // pack always in.
    DezePackageNamePrompt prompt() const;
    // The alert that shows them: the presets box, the DEV box, then the icons box.
    static shell::Alert alert(DezePackageNamePrompt& prompt);

private:
    Services services_;
};

} // namespace deze::packages

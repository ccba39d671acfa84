#pragma once

// The "Export Taskbar Preset" dialog: the current settings, the current icon pack or both, packed
// into the presets folder or to a place the user picks. Main thread only.

#include "packages/views/DezePackageNamePrompt.h"

#include <QString>

#include <optional>

namespace deze::shell {
class FileDialogs;
}

namespace deze::packages {

class PresetPackages;
class PresetSettings;

class PresetExport {
public:
    struct Services {
        shell::Alerts& alerts;
        shell::FileDialogs& fileDialogs;
        PresetPackages& packages;
        PresetSettings& settings;
    };

    static inline const QString defaultName = QStringLiteral("My Preset");

    explicit PresetExport(Services services) : services_(services) { }

    // The name the package was written under (the stored one, in the presets folder); none when
    // the user cancelled or the export failed (the failure has been shown).
    std::optional<QString> exportTaskbarPreset(const QString& suggestedName, bool intoPresetsFolder);

    // The dialog's controls as it opens.
    DezePackageNamePrompt prompt(const QString& suggestedName, bool intoPresetsFolder) const;
    // The alert that shows them: the presets box first, then the DEV box where offered, then the
    // icons box.
    static shell::Alert alert(DezePackageNamePrompt& prompt);

private:
    Services services_;
};

} // namespace deze::packages

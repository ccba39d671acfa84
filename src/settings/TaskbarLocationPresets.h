#pragma once

#include "platform/Scheduler.h"
#include "settings/presets/PresetConfirmation.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::settings {

class PresetCatalogue;
class TopMenuBarSettings;

// The Location row's "Top Options": "Buffer" goes back to the installed taskbar profile, "No
// Buffer" puts both taskbars at the top, "Settings" leads to the additional top presets. Each
// asks first; a "Cancel" anywhere leaves every setting as it was. Main thread.
class TaskbarLocationPresets {
public:
    struct Services {
        AppModel& model;
        shell::Alerts& alerts;
        platform::Scheduler& scheduler;
        const PresetCatalogue& catalogue;
        TopMenuBarSettings& topMenuBar;
        // The profile recorded at installation ("Top Classic" or "Bottom Glass"), if any.
        std::function<std::optional<QString>()> installedTaskbarProfile;
        // The appearance defaults written again, the taskbar's state applied again.
        std::function<void()> seedAppearanceDefaults;
        std::function<void()> reapplyTaskbarState;
        // "MacOS Top Menu Bar": true for "Continue". Empty while its owner is not in this build:
        // "Both Taskbars @ Top" is then unavailable.
        std::function<bool()> askHideMacOSMenuBar;
        // Goes to a row of the Settings tab by its search target. Empty: nowhere to go.
        std::function<void(const QString& targetID)> openSearchResult;
        // The drawn preview of a preset's changes for its question; none asks with the texts alone.
        std::function<PresetPreviewFiller(const QStringList& changes, const QString& presetName)> preview = {};
    };
    explicit TaskbarLocationPresets(Services services) : s_(std::move(services)) { }

    // The installed profile when it is "Top Classic" or "Bottom Glass", else "App Defaults".
    static QString standardProfile(const std::optional<QString>& installed);
    // "Top Classic" writes the "Top MacOS" values, "Bottom Glass" its own; any other name nothing.
    static void applyTaskbarPreset(AppModel& model, const QString& profile);
    // What "No Buffer" confirms: the "Top Glass" lines and the three steps of its own.
    QStringList bothTaskbarsAtTopLines() const;

    void revertToStandardPreset();
    bool canPutBothTaskbarsAtTop() const { return bool(s_.askHideMacOSMenuBar); }
    // The preset's values at once; the manual "No Buffer" detection on the next turn and the
    // Applications Container's lock on the turn after.
    void bothTaskbarsAtTopPreset();
    bool canOpenAdditionalTopPresets() const { return bool(s_.openSearchResult); }
    void openAdditionalTopPresets();

private:
    void later(std::function<void()> step);

    Services s_;
    std::vector<platform::ScopedTimer> pending_;
};

} // namespace deze::settings

#pragma once

// The values of the built-in presets written into the model. Each preset's values are its change
// lines, read through the one line table; every writer saves all settings.

#include <QString>

namespace deze {
class AppModel;
}

namespace deze::settings {

// "Top Classic"/"Top MacOS", "Top Glass"/"Top Modern", "Bottom Classic", "Bottom Glass",
// "Top - On - Top"; any other name writes nothing.
void applyTaskbarPresetValues(AppModel& model, const QString& name);
// The blue family's base: "Bottom Glass" with the Ole Blue Glass lines, and with `zoom` the Ole
// Blue Dark lines after them.
void applyBlueTaskbarPresetBase(AppModel& model, bool zoom);
void applyJustGlassPreset(AppModel& model);
// "Just Glass" with the Glassy lines.
void applyGlassyPreset(AppModel& model);

} // namespace deze::settings

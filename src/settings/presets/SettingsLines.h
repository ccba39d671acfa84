#pragma once

// The settings as lines a person reads ("Taskbar Location: bottomL"): all that is stored now, all
// that a saved preset package holds, and the fixed summary of the current look that the
// thumbnail is drawn from. The keys kept out of presets are never listed. Main thread.

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace deze {
class AppModel;
}
namespace deze::packages {
class PresetSettings;
}

namespace deze::settings {

// One line per key, in key order, the keys kept out of presets skipped.
QStringList settingLines(const QVariantMap& settings);
// The program's own user-defaults domain, read whole.
QStringList currentSettingLines(const AppModel& model);
// The settings inside the saved package of that name; empty when it cannot be read.
QStringList packageSettingLines(const packages::PresetSettings& presetSettings, const QString& name);

// The 27 lines of the current look; Booleans read "true"/"false", numbers in their shortest
// form with a decimal point ("1.0").
QStringList currentSettingsSummary(const AppModel& model);

} // namespace deze::settings

#include "settings/presets/PresetWriters.h"

#include "install/presets/InstallationPresets.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetLineSettings.h"

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

void applyTaskbarPresetValues(AppModel& model, const QString& name)
{
    if (name == u"Top - On - Top"_s) {
        applyPresetLines(model, topOnTopLines());
        return;
    }
    const QStringList lines = install::presets::installationPresetSettingLines(
        install::presets::installationPresetLookupName(name));
    if (!lines.isEmpty())
        applyPresetLines(model, lines);
}

void applyBlueTaskbarPresetBase(AppModel& model, bool zoom)
{
    QStringList lines
        = install::presets::installationPresetSettingLines(u"Bottom Glass"_s) + oleBlueGlassLines();
    if (zoom)
        lines += oleBlueDarkLines();
    applyPresetLines(model, lines);
}

void applyJustGlassPreset(AppModel& model)
{
    applyPresetLines(model, install::presets::installationPresetSettingLines(install::presets::justGlass));
}

void applyGlassyPreset(AppModel& model)
{
    applyPresetLines(
        model, install::presets::installationPresetSettingLines(install::presets::justGlass) + glassyLines());
}

} // namespace deze::settings

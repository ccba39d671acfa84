#include "settings/presets/PresetWriters.h"

#include "install/presets/InstallationPresets.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetLineSettings.h"

#include "model/AppModel.h"

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

// The settings a built-in profile sets: every one that the lines of any of them name (the
// location, glass, colours, animation, overflow and badges).
const QList<SettingId>& profileSettings()
{
    static const QList<SettingId> ids = [] {
        QList<SettingId> found;
        for (const QString& profile : { install::InstallRecord::retiredTopMacOS, install::presets::topGlass,
                 install::presets::bottomClassic, install::InstallRecord::bottomGlass })
            for (const QString& line : install::presets::installationPresetSettingLines(profile))
                if (const auto setting = presetLineSetting(line); setting && !found.contains(setting->id))
                    found.append(setting->id);
        return found;
    }();
    return ids;
}

} // namespace

void applyTaskbarPresetValues(AppModel& model, const QString& name)
{
    if (name == u"Top - On - Top"_s) {
        applyPresetLines(model, topOnTopLines());
        return;
    }
    const QStringList lines = install::presets::installationPresetSettingLines(
        install::presets::installationPresetLookupName(name));
    if (lines.isEmpty())
        return;
    // A profile's lines name only what differs from the defaults (a top profile names no
    // location): the rest of what a profile sets goes back to its default first, so the profile
    // looks the same whatever was set before.
    for (const SettingId id : profileSettings())
        model.resetSetting(id);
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

/*
 * Applies a named taskbar preset, from the question about icons to the saved settings. Embedded
 * presets take a short path of their own; the others are asked about first, then have their values
 * written, and the blue ones also get a highlight and a background image. Choosing a preset
 * through applyChosenApplicationPreset also records it as the installed profile when it is one of
 * those offered.
 */
#include "settings/presets/ApplicationPresetApplier.h"

#include "appearance/AppColors.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "install/InstallLog.h"
#include "model/AppModel.h"
#include "packages/BlueTaskbarPresetImages.h"
#include "packages/DezeBlueTaskbarPreset.h"
#include "packages/EmbeddedPresets.h"
#include "platform/Defaults.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetLineSettings.h"
#include "settings/presets/PresetWriters.h"
#include "shell/Alerts.h"
#include "tracking/icons/IconPackQuestions.h"

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

// The lines a blue preset adds to its base that the base does not write.
QStringList blueImageLines(const QString& name)
{
    if (name == u"Blue Camo 1"_s)
        return blueCamo1Lines();
    return { u"Taskbar Image Rendering: Stretch Image"_s, u"Taskbar Image Transparency: 0.5"_s };
}

} // namespace

bool ApplicationPresetApplier::applyApplicationPreset(const QString& name)
{
    AppModel& model = services_.model;
    if (isEmbeddedPreset(name)) {
        // An error and a plain "not applied" are treated alike: the name is not remembered and the
        // caller gets false.
        if (!services_.embeddedPresets.applyEmbeddedPreset(name, name).value_or(false))
            return false;
        model.set(setting::lastUsedTaskbarPreset, name);
        services_.colorsHost.reapplyTaskbarState();
        return true;
    }

    // No value means the question was cancelled; true or false says whether the icons are reset.
    const std::optional<bool> resetIcons = tracking::askApplyApplicationPreset(services_.alerts, name);
    if (!resetIcons)
        return false;

    // The image is loaded before any setting changes, so one that cannot be loaded leaves the
    // current look whole.
    const auto blue = packages::blueTaskbarPreset(name);
    std::optional<QImage> background;
    if (blue) {
        background = services_.blueImages.backgroundImage(*blue);
        if (!background || background->isNull()) {
            shell::Alert alert;
            alert.messageText = u"Taskbar Background Image"_s;
            alert.informativeText = u"The bundled image for "_s + name + u" could not be loaded."_s;
            alert.buttons = { u"OK"_s };
            services_.alerts.presentTaskbarAlert(alert);
            return false;
        }
    }

    // The lambda refers to this call's `name`, so it has to run before the call returns.
    services_.appColors.applyPresetWithIconChoice(*resetIcons, [&] { applyApplicationPresetValues(name); });

    if (blue) {
        services_.appColors.applyPresetHighlightAppearance(static_cast<int>(*blue));
        // `background` surely holds an image here, because a blue preset without one has returned
        // above.
        services_.customIcons.setCustomThemeIcon(*background, u"taskbarBackgroundImage"_s);
    }
    if (name == u"Blue Camo 2"_s)
        model.set(setting::tiltIconsEnabled, true);
    else if (name == u"Ole Blue Dark"_s)
        model.set(setting::tiltIconsEnabled, false);
    // The values were saved inside applyApplicationPresetValues already; this second save takes in
    // the tilt setting changed since.
    model.saveAllSettings();
    return true;
}

// Writes the values alone, without questions or images. Within a branch the base comes first and
// the preset's own settings after it, so that where both write a setting the preset's own wins.
void ApplicationPresetApplier::applyApplicationPresetValues(const QString& name)
{
    AppModel& model = services_.model;
    // The favourites come back from this copy, not from the file: after a failed write the file
    // would hold an older list.
    const FavoriteList favorites = model.startFavorites();
    // The writer is optional; without one the presets are still applied.
    if (services_.writeFavoritesLayoutFile)
        services_.writeFavoritesLayoutFile();

    if (name == u"Ole Blue Dark"_s) {
        applyBlueTaskbarPresetBase(model, true);
    } else if (name == u"Ole Blue Glass"_s) {
        applyBlueTaskbarPresetBase(model, false);
        model.set(setting::taskbarStretchToFit, true);
    } else if (name == u"Blue Streaks"_s || name == u"Blue Camo 2"_s) {
        applyBlueTaskbarPresetBase(model, false);
        applyPresetLines(model, blueImageLines(name));
    } else if (name == u"Blue Camo 1"_s) {
        applyBlueTaskbarPresetBase(model, true);
        model.set(setting::zudizovDovrinMode, false);
        model.set(setting::groupSingleWindowsWithoutLabels, false);
        applyPresetLines(model, blueImageLines(name));
    } else if (name == u"Just Glass"_s) {
        applyJustGlassPreset(model);
    } else if (name == u"Glassy"_s) {
        applyGlassyPreset(model);
    } else if (name == u"Top Classic"_s) {
        // Only the values are borrowed: "Top Classic" is still the name remembered as last used
        // below.
        applyTaskbarPresetValues(model, u"Top MacOS"_s);
    } else {
        applyTaskbarPresetValues(model, name);
    }

    // Put back after the preset's values, so whatever those did to the favorites does not last.
    model.set(setting::startFavorites, favorites);
    model.set(setting::lastUsedTaskbarPreset, name);
    model.saveAllSettings();
}

// The profile is recorded only after the preset was applied, so a cancelled question leaves the
// earlier record alone. A preset that is not offered as a profile is applied but not recorded.
bool ApplicationPresetApplier::applyChosenApplicationPreset(const QString& name)
{
    if (!applyApplicationPreset(name))
        return false;
    if (install::InstallRecord::offeredProfiles.contains(name))
        recordInstalledProfile(name);
    return true;
}

void ApplicationPresetApplier::recordInstalledProfile(const QString& name)
{
    if (const auto store = install::InstallRecord::profileStore(services_.installIdentity)) {
        // The earlier record is removed before the new one is written, so a failed write is not
        // meant to leave the old name standing. Such a failure is only logged, and the defaults
        // key below is set with or without a store.
        store->remove();
        if (!store->write(name, install::InstallRecord::offeredProfiles, std::nullopt))
            qCWarning(lcInstall).noquote()
                << u"Installed taskbar profile not recorded: %1"_s.arg(store->url());
    }
    (void)services_.model.defaultsDomain().setValue(u"installedTaskbarProfile"_s, name);
}

} // namespace deze::settings

/*
 * Takes a snapshot of everything the appearance card depends on, so that two moments can be
 * compared with one `==`. `current` fills it from the model, the tab state and the custom icons,
 * while `reads` names the model values involved. The values are stored by position without names,
 * so a difference tells that something changed but not what.
 */
#include "settings/DezeSettingsAppearanceInputs.h"

#include "appearance/CustomIcons.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/TaskbarHighlights.h"
#include "model/AppModel.h"
#include "settings/SettingsTabState.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

ModelReads DezeSettingsAppearanceInputs::reads()
{
    // Has to stay in step with `current`: a model value newly gathered there belongs in this list
    // too. The two expanded marks and the search target are absent because they come from the tab
    // state, not from the model.
    return { setting::activeWindowStripColor, setting::appContainerIconSize, setting::appContainerImageDown,
        setting::appContainerImageLeft, setting::appContainerImageRight, setting::appContainerImageSize,
        setting::appContainerImageUp, setting::appContainerNoImage, setting::barOpacity,
        setting::batteryHighColor, setting::batteryHighThreshold, setting::batteryLowColor,
        setting::batteryMidColor, setting::batteryMidThreshold, setting::blueStripsEnabled,
        setting::boldTaskbarText, setting::customStartIcon, setting::edgeColor, setting::edgeColorMode,
        setting::glassEffectEnabled, setting::glassEffectStrength, setting::glassEffectStyle,
        setting::glassGroupPopups, setting::groupGlassEffectStrength, setting::groupPopupOpacity,
        setting::iconElementOpacity, setting::iconQuality, setting::interfaceBaseColor,
        setting::interfaceBaseColorMode, setting::lastWindowStripColor, setting::lightModeTextColor,
        setting::lockApplicationsContainerToTaskbar, setting::menuGlassEffectStrength,
        setting::menuGlassTintStrength, setting::menuOpacity, setting::noOverflowSeparatorLine,
        setting::simulateNoBatteryInformation, setting::startIconChoice, setting::stripVisualEffect,
        setting::stripVisualEffects, setting::taskGlassTintStrength, setting::taskbarLocation,
        setting::textItemOpacity, setting::useDarkIcons, setting::useLightColorMode,
        setting::useTaskbarGradient, state::settingsImageHoldOpen, setting::activeHighlightColor,
        setting::activeHighlightOpacity, setting::allWindowsGlyph, setting::applicationColorsGlassTinted,
        setting::applicationColorsUseGlass, setting::inactiveHighlightColor,
        setting::inactiveHighlightOpacity, setting::menuImageTransparency, setting::startImageGrayscale,
        setting::startMenuSwapLayers, setting::swapHighlightAndAppColorLayers, setting::tabColorOpacity,
        setting::taskbarImageTransparency, setting::useTaskbarImageOnStartMenu };
}

DezeSettingsAppearanceInputs DezeSettingsAppearanceInputs::current(
    const AppModel& model, const SettingsTabState& tab, appearance::CustomIcons& customIcons)
{
    DezeSettingsAppearanceInputs inputs;
    // The default equality compares the lists index by index, so the order carries no meaning
    // beyond being the same in each gathering. A new flag may go anywhere in the list, but a value
    // left out can change without the snapshots differing.
    inputs.flags = {
        tab.appearanceExpanded,
        model.glassEffectEnabled(),
        model.glassGroupPopups(),
        model.useDarkIcons(),
        model.useTaskbarGradient(),
        model.noOverflowSeparatorLine(),
        model.boldTaskbarText(),
        model.blueStripsEnabled(),
        model.useLightColorMode(),
        model.simulateNoBatteryInformation(),
        model.lockApplicationsContainerToTaskbar(),
        model.settingsImageHoldOpen(),
        model.appContainerNoImage(),
        tab.settingsColorsExpanded,
        model.stripVisualEffects(),
    };
    // An absent search target becomes an empty string and so compares equal to an empty one. The
    // custom start icon is not stored itself: it counts through the glyph worked out from it and
    // the choice, so a change of it that leaves the glyph as it was makes no difference in this
    // list.
    inputs.names = {
        model.glassEffectStyle(),
        model.interfaceBaseColorMode(),
        model.interfaceBaseColor(),
        model.activeWindowStripColor(),
        model.lastWindowStripColor(),
        model.edgeColorMode(),
        model.edgeColor(),
        model.lightModeTextColor(),
        model.taskbarLocation(),
        model.batteryHighColor(),
        model.batteryMidColor(),
        model.batteryLowColor(),
        tab.highlightedSettingsSearchTarget.value_or(QString()),
        model.startIconChoice(),
        appearance::StartButtonFaces::startButtonGlyph(model.startIconChoice(), model.customStartIcon()),
        model.stripVisualEffect(),
    };
    // The casts are needed because a braced list of doubles refuses to narrow an integer variable;
    // a double holds each 32-bit integer exactly, so no change gets lost. The comparison has no
    // tolerance: an opacity going from 0.50 to 0.51 already makes the snapshots differ.
    inputs.levels = {
        model.menuOpacity(),
        model.barOpacity(),
        model.groupPopupOpacity(),
        model.iconElementOpacity(),
        model.textItemOpacity(),
        model.menuGlassEffectStrength(),
        model.menuGlassTintStrength(),
        model.glassEffectStrength(),
        model.taskGlassTintStrength(),
        model.groupGlassEffectStrength(),
        static_cast<double>(model.iconQuality()),
        static_cast<double>(model.batteryHighThreshold()),
        static_cast<double>(model.batteryMidThreshold()),
        model.appContainerIconSize(),
        model.appContainerImageSize(),
        static_cast<double>(model.appContainerImageUp()),
        static_cast<double>(model.appContainerImageDown()),
        static_cast<double>(model.appContainerImageLeft()),
        static_cast<double>(model.appContainerImageRight()),
    };
    // Gathered by the shared colour function and compared as one record, so the colours it covers
    // need no entries in the lists above.
    inputs.colors = appearance::currentColorAppearance(model);
    // Without an image the ID stays empty, which differs from any key, so adding or removing the
    // background counts as a change just as replacing it does. Comparing the key also spares a
    // comparison of the pixels.
    if (const auto image = customIcons.themeIconImage(u"taskbarBackgroundImage"_s))
        inputs.imageID = image->cacheKey();
    return inputs;
}

} // namespace deze::settings

#include "appearance/AppearanceDefaults.h"

#include "appearance/DefaultAppColors.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"

#include <span>

using namespace Qt::StringLiterals;

namespace deze::appearance {

void seedAppearanceDefaults(AppModel& model)
{
    auto& domain = model.defaultsDomain();
    if (!model.hasStoredValue(SettingId::defaultAppColors)
        && !domain.boolValue(u"didSeedDefaultAppColors"_s).value_or(false)) {
        model.set(setting::defaultAppColors, builtInDefaultAppColors());
        model.persist(SettingId::defaultAppColors);
        (void)domain.setValue(u"didSeedDefaultAppColors"_s, true);
    }
    model.set(state::liveTabColors, StringMap());
    model.set(state::manualLiveColorIDs, StringSet());
}

namespace {

// Keys that only their own views write; a reset removes them so each reads its default again.
constexpr SettingId ownKeySettingsToRemove[] { SettingId::allWindowsTabEnabled,
    SettingId::freePresetGroupOverlay, SettingId::notificationBadgeImageOpacity, SettingId::badgeScanScope,
    SettingId::axBusyLimitMS, SettingId::axHungMisses, SettingId::showStacksGlyphWithoutLabels,
    SettingId::allWindowsGlyph, SettingId::allWindowsGlyphChosen, SettingId::taskbarTabLocation,
    SettingId::taskbarClock24Hour, SettingId::taskbarStretchToFit, SettingId::centerArrowAnimation,
    SettingId::centerArrowAnimationMS, SettingId::centerArrowGlyph, SettingId::centerArrowTrails,
    SettingId::centerArrowColor, SettingId::centerArrowOpacity };

void removeSettings(AppModel& model, std::span<const SettingId> ids)
{
    // The model reads its defaults first (each reset writes its key), then the keys go, so the
    // stored domain holds none of them.
    for (SettingId id : ids)
        model.resetSetting(id);
    for (SettingId id : ids)
        model.removeStoredValue(id);
}

} // namespace

void resetTiltIconsSettings(AppModel& model)
{
    static constexpr SettingId tiltSettings[] { SettingId::tiltIconsTaskbar, SettingId::tiltIconsStartMenu,
        SettingId::tiltIconsQuicklyLaunch, SettingId::tiltIconsZoom, SettingId::tiltIconsSwell,
        SettingId::tiltIconsWorkspaces, SettingId::tiltIconsEnabled, SettingId::tiltIconsDirection,
        SettingId::tiltIconsDegrees };
    removeSettings(model, tiltSettings);
}

void resetAppearanceDefaults(AppModel& model)
{
    resetTiltIconsSettings(model);
    removeSettings(model, ownKeySettingsToRemove);
    model.defaultsDomain().remove(u"allWindowsTabColor"_s);
    model.restoreDefaultSettings();
    // Written even where they were at these values already, so the file holds them.
    model.set(setting::batteryHighThreshold, 60);
    model.set(setting::batteryMidThreshold, 20);
    model.set(setting::noOverflowSeparatorLine, false);
    for (const SettingId id : { SettingId::batteryHighThreshold, SettingId::batteryMidThreshold,
             SettingId::noOverflowSeparatorLine })
        model.persist(id);
}

} // namespace deze::appearance

#pragma once

// Whether presets and packages carry each setting, and the name a preset's settings line gives
// it: two columns of the settings table, read where presets and packages are made and applied.

#include "model/Settings.h"

#include <QLatin1StringView>
#include <QVariant>

#include <cstdint>

namespace deze {

enum class SettingTravel : std::uint8_t {
    Travels, // every preset and package carries it
    DevControl, // only when the user asks for DEV controls twice
    // Never: what belongs to this machine, this installation or the user's own lists (paths,
    // launchers, favourites, the task order, install and permission bookkeeping, the seal's secret).
    KeptOut,
};

struct SettingPresetInfo {
    SettingTravel travel;
    QLatin1StringView label; // empty: the line's name is made from the key
};

const SettingPresetInfo& settingPresetInfo(SettingId id);

// A value from outside (a preset) as the setting would store it: read by its codec, within its
// bounds and normalised; invalid when the setting cannot use it whole.
QVariant boundedStoredForm(SettingId id, const QVariant& value);

} // namespace deze

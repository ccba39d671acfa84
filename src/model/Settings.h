#pragma once

// The typed keys of the settings: names and value types from SettingNames.inc, nothing more. The
// build makes that list from the table (SettingsAll.inc), rewriting it only when a setting is added,
// renamed or retyped; the keys, defaults, normalisers and writers are expanded only in src/model/
// (SettingDefinitions.h), so a change of one setting's default rebuilds the model alone.

#include "model/SettingTypes.h"

#include <QLatin1StringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace deze {

enum class SettingId : std::uint16_t {
#define DEZE_SETTING_NAME(type, name) name,
#include "model/SettingNames.inc"
#undef DEZE_SETTING_NAME
};

inline constexpr std::size_t settingCount = 0
#define DEZE_SETTING_NAME(type, name) +1
#include "model/SettingNames.inc"
#undef DEZE_SETTING_NAME
    ;

template<SettingId> struct SettingTraits;
#define DEZE_SETTING_NAME(type, name)                                                                        \
    template<> struct SettingTraits<SettingId::name> {                                                       \
        using Type = type;                                                                                   \
    };
#include "model/SettingNames.inc"
#undef DEZE_SETTING_NAME

// A typed key: `setting::barOpacity` names the setting and carries its value type.
template<SettingId I> struct SettingKey {
    static constexpr SettingId id = I;
    using Type = typename SettingTraits<I>::Type;
};

namespace setting {
#define DEZE_SETTING_NAME(type, name) inline constexpr SettingKey<SettingId::name> name {};
#include "model/SettingNames.inc"
#undef DEZE_SETTING_NAME
} // namespace setting

// The values of every setting; the model gives each its default when it loads them.
struct SettingValues {
#define DEZE_SETTING_NAME(type, name) type name {};
#include "model/SettingNames.inc"
#undef DEZE_SETTING_NAME
};

template<SettingId I> auto& slotOf(SettingValues& values);
template<SettingId I> const auto& slotOf(const SettingValues& values);
#define DEZE_SETTING_NAME(type, name)                                                                        \
    template<> inline auto& slotOf<SettingId::name>(SettingValues & values)                                  \
    {                                                                                                        \
        return values.name;                                                                                  \
    }                                                                                                        \
    template<> inline const auto& slotOf<SettingId::name>(const SettingValues& values)                       \
    {                                                                                                        \
        return values.name;                                                                                  \
    }
#include "model/SettingNames.inc"
#undef DEZE_SETTING_NAME

// What the table knows of a setting at run time.
struct SettingInfo {
    SettingId id;
    QLatin1StringView property;
    QLatin1StringView key;
    SettingKind kind;
    SettingWriter writer;
};

// Every setting, in the order of SettingId.
extern const std::array<SettingInfo, settingCount> settingTable;

const SettingInfo& settingInfo(SettingId id);

// The setting stored under a user-defaults key, if any.
std::optional<SettingId> settingForKey(QStringView key);

} // namespace deze

#pragma once

// The settings table. Every persisted setting is one line of the SettingsAll.inc files; from
// those lines come the identifiers, typed keys, defaults, normalisers and the table that
// save-all, restore-defaults and the presets walk.

#include "model/SettingTypes.h"

#include <QLatin1StringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace deze {

enum class SettingId : std::uint16_t {
#define DEZE_SETTING(type, name, key, def, normaliser, writer) name,
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
};

inline constexpr std::size_t settingCount = 0
#define DEZE_SETTING(type, name, key, def, normaliser, writer) +1
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
    ;

template<SettingId> struct SettingTraits;

#define DEZE_SETTING(type, name, keyText, def, normaliser, writerKind)                                       \
    template<> struct SettingTraits<SettingId::name> {                                                       \
        using Type = type;                                                                                   \
        static constexpr QLatin1StringView key { keyText };                                                  \
        static constexpr SettingWriter writer = SettingWriter::writerKind;                                   \
        /* A text outside its allowed set leaves an applied value alone instead of resetting it. */          \
        static constexpr bool hasAllowedSet                                                                  \
            = std::is_same_v<std::decay_t<decltype(normaliser)>, norm::OneOf>;                               \
        static Type defaultValue()                                                                           \
        {                                                                                                    \
            using namespace Qt::Literals::StringLiterals;                                                    \
            return def;                                                                                      \
        }                                                                                                    \
        static Type normalise(Type v) { return (normaliser)(std::move(v), defaultValue()); }                 \
    };
#include "model/SettingsAll.inc"
#undef DEZE_SETTING

// A typed key: `setting::barOpacity` names the setting and carries its value type.
template<SettingId I> struct SettingKey {
    static constexpr SettingId id = I;
    using Type = typename SettingTraits<I>::Type;
    static constexpr QLatin1StringView key() { return SettingTraits<I>::key; }
};

namespace setting {
#define DEZE_SETTING(type, name, key, def, normaliser, writer)                                               \
    inline constexpr SettingKey<SettingId::name> name {};
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
} // namespace setting

// The values of every setting, each starting at its default.
struct SettingValues {
#define DEZE_SETTING(type, name, key, def, normaliser, writer)                                               \
    type name = SettingTraits<SettingId::name>::defaultValue();
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
};

template<SettingId I> auto& slotOf(SettingValues& values);
template<SettingId I> const auto& slotOf(const SettingValues& values);
#define DEZE_SETTING(type, name, key, def, normaliser, writer)                                               \
    template<> inline auto& slotOf<SettingId::name>(SettingValues & values)                                  \
    {                                                                                                        \
        return values.name;                                                                                  \
    }                                                                                                        \
    template<> inline const auto& slotOf<SettingId::name>(const SettingValues& values)                       \
    {                                                                                                        \
        return values.name;                                                                                  \
    }
#include "model/SettingsAll.inc"
#undef DEZE_SETTING

// What the table knows of a setting at run time.
struct SettingInfo {
    SettingId id;
    QLatin1StringView property;
    QLatin1StringView key;
    SettingKind kind;
    SettingWriter writer;
};

inline constexpr std::array<SettingInfo, settingCount> settingTable { {
#define DEZE_SETTING(type, name, keyText, def, normaliser, writerKind)                                       \
    { SettingId::name, QLatin1StringView(#name), QLatin1StringView(keyText), SettingCodec<type>::kind,       \
        SettingWriter::writerKind },
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
} };

inline const SettingInfo& settingInfo(SettingId id)
{
    return settingTable[static_cast<std::size_t>(id)];
}

// The setting stored under a user-defaults key, if any.
std::optional<SettingId> settingForKey(QStringView key);

} // namespace deze

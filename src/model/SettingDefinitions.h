/*
 * Turns each line of the settings table into a SettingDefinition specialisation, so code can get a
 * setting's key, default and normaliser from its id at compile time. The macro is defined just
 * before the table is included and undefined right after, which leaves the name free for another
 * expansion. A static_assert per line keeps the table's type equal to the one in SettingTraits.
 */
#pragma once

// The settings table expanded: each setting's key, writer, default and normaliser. Only the
// model's own sources include it; everything else sees the typed keys of Settings.h.

#include "model/SettingCodecs.h"
#include "model/SettingNormalisers.h"
#include "model/Settings.h"

#include <type_traits>
#include <utility>

namespace deze {

// Only declared, so using an id that has no line in the table fails to compile.
template<SettingId> struct SettingDefinition;

// normalise applies the general bounds first and the line's own normaliser second, passing the
// default to both. An int of 5000000 under clamp(0, 10) becomes 1000000, then 10. A text over the
// length limit becomes the default, which then still goes through the normaliser. The presetRule
// and presetLabel columns are not used in this expansion.
#define DEZE_SETTING(type, name, keyText, def, normaliser, writerKind, presetRule, presetLabel)              \
    template<> struct SettingDefinition<SettingId::name> {                                                   \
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
        static Type normalise(Type v)                                                                        \
        {                                                                                                    \
            return (normaliser)(norm::bounded(std::move(v), defaultValue()), defaultValue());                \
        }                                                                                                    \
    };                                                                                                       \
    static_assert(std::is_same_v<SettingTraits<SettingId::name>::Type, type>,                                \
        "SettingNames.inc gives " #name " another type than the table");
#include "model/SettingsAll.inc"
#undef DEZE_SETTING

} // namespace deze

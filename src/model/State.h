/*
 * One line of StateList.inc yields a property's id, type, visibility, key, storage and name,
 * because the list is expanded again for each of them. A key carries the id and type at compile
 * time, and slotOf turns that id into a reference to the member of StateValues. The expansions
 * share the list's order, so a StateId cast to a number is also the index into stateNames.
 */
#pragma once

// The live state of the model, from StateList.inc, the same way the settings are made.

#include "model/StateTypes.h"

#include <QLatin1StringView>

#include <array>
#include <cstddef>
#include <cstdint>

namespace deze {

// Numbered from 0 in list order; a line inserted in the middle shifts the numbers after it.
enum class StateId : std::uint16_t {
#define DEZE_STATE(type, name, initial, visibility) name,
#include "model/StateList.inc"
#undef DEZE_STATE
};

// Expands to 0 +1 +1 and so on, one for each line of the list.
inline constexpr std::size_t stateCount = 0
#define DEZE_STATE(type, name, initial, visibility) +1
#include "model/StateList.inc"
#undef DEZE_STATE
    ;

// Declared without a body, so an id that has no specialisation fails to compile.
template<StateId> struct StateTraits;
#define DEZE_STATE(type, name, initial, visibilityKind)                                                      \
    template<> struct StateTraits<StateId::name> {                                                           \
        using Type = type;                                                                                   \
        static constexpr StateVisibility visibility = StateVisibility::visibilityKind;                       \
    };
#include "model/StateList.inc"
#undef DEZE_STATE

template<StateId I> struct StateKey {
    static constexpr StateId id = I;
    using Type = typename StateTraits<I>::Type;
};

namespace state {
// The keys are empty objects: a function template that takes one deduces the StateId from its
// type.
#define DEZE_STATE(type, name, initial, visibility) inline constexpr StateKey<StateId::name> name {};
#include "model/StateList.inc"
#undef DEZE_STATE
} // namespace state

// Each member starts from the list's initial value, so a default-constructed StateValues is a
// complete starting state. Types with commas need an alias such as BoolMap, as a macro argument
// would split at them.
struct StateValues {
#define DEZE_STATE(type, name, initial, visibility) type name = initial;
#include "model/StateList.inc"
#undef DEZE_STATE
};

// The return type is deduced from the specialisations below, so they must come before any use.
template<StateId I> auto& slotOf(StateValues& values);
template<StateId I> const auto& slotOf(const StateValues& values);
#define DEZE_STATE(type, name, initial, visibility)                                                          \
    template<> inline auto& slotOf<StateId::name>(StateValues & values)                                      \
    {                                                                                                        \
        return values.name;                                                                                  \
    }                                                                                                        \
    template<> inline const auto& slotOf<StateId::name>(const StateValues& values)                           \
    {                                                                                                        \
        return values.name;                                                                                  \
    }
#include "model/StateList.inc"
#undef DEZE_STATE

// The views point at string literals and stay valid for the whole run.
inline constexpr std::array<QLatin1StringView, stateCount> stateNames { {
#define DEZE_STATE(type, name, initial, visibility) QLatin1StringView(#name),
#include "model/StateList.inc"
#undef DEZE_STATE
} };

} // namespace deze

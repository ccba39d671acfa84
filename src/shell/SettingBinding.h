#pragma once

#include "model/AppModel.h"

#include <QObject>

#include <cmath>

#include <functional>
#include <utility>

namespace deze::shell {

// One value as a control sees it: how to read it, how to write it, and how to hear that it
// changed elsewhere (none for view state that only the control itself changes).
template<typename T> struct SettingBinding {
    std::function<T()> get;
    std::function<void(const T&)> set;
    std::function<void(const QObject* context, std::function<void()> changed)> watch;

    void follow(const QObject* context, std::function<void()> changed) const
    {
        if (watch)
            watch(context, std::move(changed));
    }
};

// A model setting: written through its setter, which stores it.
template<SettingId I>
SettingBinding<typename SettingTraits<I>::Type> modelBinding(AppModel& model, SettingKey<I> key)
{
    using T = typename SettingTraits<I>::Type;
    return {
        [&model, key] { return model.get(key); },
        [&model, key](const T& value) { model.set(key, value); },
        [&model, key](const QObject* context, std::function<void()> changed) {
            model.onChange(key, context, std::move(changed));
        },
    };
}

// A piece of the model's live state that a control may set (a hold, a flag): never stored.
template<StateId I>
SettingBinding<typename StateTraits<I>::Type> stateBinding(AppModel& model, StateKey<I> key)
{
    using T = typename StateTraits<I>::Type;
    return {
        [&model, key] { return model.get(key); },
        [&model, key](const T& value) { model.set(key, value); },
        [&model, key](const QObject* context, std::function<void()> changed) {
            model.onChange(key, context, std::move(changed));
        },
    };
}

// A flag of the settings view's state: lives as long as the view, stored nowhere.
inline SettingBinding<bool> viewStateBinding(bool& flag)
{
    return { [&flag] { return flag; }, [&flag](const bool& value) { flag = value; }, {} };
}

// A transparency slider over an opacity: shows 1 − the setting and writes 1 − the value.
template<SettingId I> SettingBinding<double> invertedFractionBinding(AppModel& model, SettingKey<I> key)
{
    auto inner = modelBinding(model, key);
    return {
        [inner] { return 1.0 - inner.get(); },
        [inner](const double& value) { inner.set(1.0 - value); },
        inner.watch,
    };
}

// A slider over a whole-number setting: it sees the number as a double, and every value it
// moves to is stored rounded to the nearest whole number, halves away from zero.
inline SettingBinding<double> intAsDoubleBinding(SettingBinding<int> value)
{
    return {
        [get = value.get] { return static_cast<double>(get()); },
        [set = value.set](const double& moved) { set(static_cast<int>(std::lround(moved))); },
        value.watch,
    };
}

} // namespace deze::shell

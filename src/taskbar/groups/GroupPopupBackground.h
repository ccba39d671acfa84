#pragma once

#include "model/TaskRecords.h"

#include <QColor>

#include <optional>

namespace deze {

class AppModel;

// What lies behind a group's window list: glass or the taskbar's own look, and the group's tab
// colour over it when it has one.
struct GroupPopupBackground {
    enum class Base { DockGlass, NativeGlass, TaskbarLook };

    Base base = Base::TaskbarLook;
    // The glass strength over glass; the taskbar's look is drawn whole.
    double baseOpacity = 1.0;
    std::optional<QColor> color; // none: no colour layer
    double colorOpacity = 1.0;
    bool colorGlass = false;
    bool colorTinted = true;
    // The pop-up window's own opacity.
    double windowOpacity = 1.0;

    static GroupPopupBackground of(const AppModel& model, const RunningAppGroup& group);
};

} // namespace deze

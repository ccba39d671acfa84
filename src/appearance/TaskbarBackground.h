#pragma once

#include "model/ModelReads.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The fill behind the taskbar, its overflow rows and the surfaces that take the taskbar's look:
// the dock glass, the native glass, or the solid colour with its gradient.
struct TaskbarBackground {
    enum class Kind { DockGlass, NativeGlass, Solid };
    struct Stop {
        double at = 0; // 0 at the gradient's start edge
        QColor color;
        bool operator==(const Stop&) const = default;
    };

    Kind kind = Kind::Solid;
    double opacity = 1.0; // of the whole
    // Glass: the tint laid over it at `tintOpacity`, when there is one.
    std::optional<QColor> tint;
    double tintOpacity = 0;
    // Solid: the base colour, and the gradient over it (none when empty).
    QColor base;
    QList<Stop> gradient;
    bool gradientFromBottom = false;

    bool operator==(const TaskbarBackground&) const = default;

    // What the settings give for a surface of solid `opacity`, colour `mode` and `storedColor`.
    // What `of` reads of the model besides its arguments.
    static ModelReads reads();
    static TaskbarBackground of(const AppModel& model, double opacity, const QString& mode,
        const QString& storedColor, bool flipVertical, bool useTaskbarGradient);
};

} // namespace deze::appearance

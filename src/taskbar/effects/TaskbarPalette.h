#pragma once

#include "model/AppModel.h"
#include "taskbar/effects/TaskbarRoutines.h"

#include <QColor>

namespace deze {

// The colour of every taskbar text and glyph: the light-mode text colour while the light colour
// mode is on, otherwise white; views draw it at `opacity`.
struct TaskbarPalette {
    bool light = false;
    QString storedColor = QStringLiteral("#000000");
    double opacity = 1.0;

    QColor color() const
    {
        QColor c = light ? textItemColor(storedColor, 1.0) : QColor(Qt::white);
        c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
        return c;
    }

    static TaskbarPalette fromModel(const AppModel& model)
    {
        return { model.useLightColorMode(), model.lightModeTextColor(), model.textItemOpacity() };
    }
};

} // namespace deze

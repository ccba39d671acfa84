#pragma once

#include "appearance/AppearanceContext.h"
#include "model/ModelReads.h"

#include <QColor>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The ink the views of the taskbar's look (the bar, the Start Menu) colour their text with: in the light
// text-colour mode the stored light-mode colour, otherwise the view's own colour (white, gray), times the
// text opacity.
struct TaskbarPalette {
    bool light = false;
    QString storedColor = QStringLiteral("#000000");
    double opacity = 1.0;
    bool bold = false;

    bool operator==(const TaskbarPalette&) const = default;

    // The panel's appearance context, read as the taskbar's views colour their text.
    static TaskbarPalette fromContext(const AppearanceContext& context);
    // The ink for a view whose own colour is `own`.
    QColor ink(const QColor& own = Qt::white) const;
    // The ink of the task buttons: the light-mode colour or white, at the text opacity.
    QColor color() const;
};

// The colour of the taskbar's edge as `edgeColorMode` chooses it.
QColor taskbarEdgeColor(const AppModel& model, const TaskbarPalette& palette);
// The colour layer that the background builders put over the background: none for "Default",
// clear for "Glass" (glass active or not), else the mode's colour.
std::optional<QColor> edgeLayerColor(const AppModel& model, const TaskbarPalette& palette);
// Whether glass is in effect after the machine-speed override.
bool glassIsActive(const AppModel& model);
// What glassIsActive reads, and what taskbarEdgeColor and edgeLayerColor read.
ModelReads glassReads();
ModelReads edgeColorReads();

} // namespace deze::appearance

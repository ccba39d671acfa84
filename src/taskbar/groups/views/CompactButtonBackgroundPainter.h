#pragma once

#include "appearance/TaskbarPalette.h"
#include "taskbar/groups/TabBackground.h"

#include <QRectF>

class QPainter;

namespace deze {

class AppModel;

// The highlight and tab colour behind a tab in `box`: the highlight of its lit or unlit state,
// the tab's own colour in front of it, both with rounded corners.
void paintCompactButtonBackground(QPainter& painter, const QRectF& box, const AppModel& model,
    const appearance::TaskbarPalette& ink, const CompactButtonBackground& tab);

// The wash of a hovered taskbar item (while hover highlights are on): the ink at 5 %.
void paintHoverHighlight(
    QPainter& painter, const QRectF& box, const AppModel& model, const appearance::TaskbarPalette& ink);

} // namespace deze

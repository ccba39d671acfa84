#pragma once

#include "appearance/TaskbarBackground.h"

#include <QRectF>

class QPainter;
class QPainterPath;

namespace deze::appearance {

// Draws the background in `rect`. Glass has no blur on X11: the dock glass is a dark veil, the
// native glass a light sheen, each under its tint.
void paintTaskbarBackground(QPainter& painter, const QRectF& rect, const TaskbarBackground& background);
// The same within `area`; the gradient spans the area's bounds.
void paintTaskbarBackground(QPainter& painter, const QPainterPath& area, const TaskbarBackground& background);

} // namespace deze::appearance

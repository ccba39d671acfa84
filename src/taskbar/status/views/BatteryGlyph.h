#pragma once

#include "taskbar/status/BatteryRules.h"
#include "taskbar/status/BatteryStatus.h"

#include <QRectF>

class QPainter;

namespace deze::taskbar {

// The battery symbol of a reading in its level colour, stretched upright by 1.18, with the plug
// over it while charging; centred in `rect`.
void paintBatteryGlyph(QPainter& painter, const QRectF& rect, const BatteryStatus& status, double iconSize,
    double plugSize, const BatteryLevelColors& colors, const QColor& ink);

} // namespace deze::taskbar

#pragma once

#include "taskbar/effects/TaskbarPalette.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <optional>

class QPainter;

namespace deze {

class AppModel;

// The tab of a compact taskbar button in `box`: the hover highlight while hovered (and hover
// highlights are on), the highlight of its lit or unlit state, then the custom colour at its
// opacity.
void paintCompactButtonBackground(QPainter& painter, const QRectF& box, const AppModel& model,
    const TaskbarPalette& ink, bool hovered, bool lit, const std::optional<QColor>& custom,
    double customOpacity);

// A task's icon fitted into its square, with the desktop badge for a workspace's task; turned
// about its centre by `tiltDegrees` (clockwise positive).
void paintWorkspaceAwareTaskIcon(QPainter& painter, const QRectF& square, const QImage& icon,
    bool isWorkspace, double iconOpacity, const QColor& inkColor, double tiltDegrees);

// An icon in its own colours, fitted with trilinear-quality scaling.
void paintOriginalIcon(
    QPainter& painter, const QRectF& square, const QImage& icon, double opacity, double tiltDegrees);

} // namespace deze

#pragma once

#include "taskbar/effects/TaskbarPalette.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <optional>

class QPainter;

namespace deze {

class AppModel;

// A task's icon fitted into its square, with the desktop badge for a workspace's task; turned
// about its centre by `tiltDegrees` (clockwise positive).
void paintWorkspaceAwareTaskIcon(QPainter& painter, const QRectF& square, const QImage& icon,
    bool isWorkspace, double iconOpacity, const QColor& inkColor, double tiltDegrees);

// An icon in its own colours, fitted with trilinear-quality scaling.
void paintOriginalIcon(
    QPainter& painter, const QRectF& square, const QImage& icon, double opacity, double tiltDegrees);

} // namespace deze

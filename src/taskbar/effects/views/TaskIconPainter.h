#pragma once

#include "appearance/TaskbarPalette.h"

#include <QCache>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace deze {

class AppModel;

// Task icons fitted into their squares, with the smooth pre-scaled copies of the large ones kept
// by the view that draws them: icons change rarely and are drawn often. Main thread.
class TaskIconPainter {
public:
    // A task's icon fitted into its square, with the desktop badge for a workspace's task; turned
    // about its centre by `tiltDegrees` (clockwise positive).
    void paintWorkspaceAwareTaskIcon(QPainter& painter, const QRectF& square, const QImage& icon,
        bool isWorkspace, double iconOpacity, const QColor& inkColor, double tiltDegrees);

    // An icon in its own colours, fitted with trilinear-quality scaling.
    void paintOriginalIcon(
        QPainter& painter, const QRectF& square, const QImage& icon, double opacity, double tiltDegrees);

private:
    void drawFitted(QPainter& painter, const QRectF& square, const QImage& icon);
    QImage prescaled(const QImage& icon, QSize pixels);

    // A view draws one or two icons at a size or two.
    QCache<QString, QImage> scaled_ { 8 };
};

} // namespace deze

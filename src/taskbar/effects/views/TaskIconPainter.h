#pragma once

#include "appearance/TaskbarPalette.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <optional>
#include <vector>

class QPainter;

namespace deze {

class AppModel;

// Task icons fitted into their squares, with the smooth pre-scaled copies of the large ones kept
// by the view that draws them and shared by every view that draws a picture alike: icons change
// rarely and are drawn often. Main thread.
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

    struct Scaled {
        qint64 sourceKey;
        QSize pixels;
        QImage image;
    };
    // A view draws one or two icons at a size or two; the most recent first. A table of its own
    // would cost a tab more than the copies do.
    static constexpr std::size_t keptCopies = 8;
    std::vector<Scaled> scaled_;
};

} // namespace deze

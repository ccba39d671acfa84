#pragma once

#include "model/TaskRecords.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace deze {

// Places the side taskbar's items top-down inside `bounds`, in reverse order for a top edge.
// `heights` are the items' fitting heights for the bounds' width; the result follows the items'
// own order.
QList<QRectF> placeVerticalSubviews(
    const QRectF& bounds, const QList<double>& heights, bool topEdge, double spacing);

// Stretch-to-fit: the slot widths that fill `available`, or the widths unchanged.
QList<double> stretchedTaskWidths(
    const QList<double>& widths, const QList<TaskbarEntry>& entries, double available);

// Taskbar location classes.
bool isTopLocation(const QString& location); // "topL", "topR", "topOnTop", "topOnTopR"
bool isSideLocation(const QString& location); // "leftSide", "rightSide", "leftAlt"
bool isRightAnchoredLocation(const QString& location); // "topR", "topOnTopR", "bottomR"

} // namespace deze

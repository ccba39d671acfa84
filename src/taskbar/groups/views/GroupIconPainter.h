#pragma once

#include "model/TaskRecords.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <optional>

class QPainter;

namespace deze {

class TaskIconPainter;

// What the group icon is drawn with besides the group.
struct GroupIconLook {
    QColor ink = Qt::white; // the taskbar palette's colour
    double iconOpacity = 1.0; // "iconElementOpacity"
    double tiltDegrees = 0;
    // A custom group's theme picture, when the theme has one.
    std::optional<QImage> themeImage;
    // The group's own hue, for the glyph a new custom group receives.
    double hue = 0.6;
};

// The icon of a group in a square of `square`'s width: its application icon, the All Windows
// icon, the theme's custom-group picture, or its symbol or character; the pictures by `icons`.
void paintGroupIcon(QPainter& painter, TaskIconPainter& icons, const QRectF& square,
    const RunningAppGroup& group, const GroupIconLook& look);

} // namespace deze

#pragma once

#include "appearance/NotificationBadge.h"

#include <QImage>

class QPainter;

namespace deze::appearance {

// What a badge needs beyond its layout: its colours and the loaded custom image.
struct NotificationBadgeLook {
    QColor color; // badgeColorFromSetting of "notificationBadgeColor"
    double elementOpacity = 1.0; // "iconElementOpacity"
    QColor inkColor; // the palette colour at its opacity, for the dot's "!"
    QImage customImage; // the custom badge image slot; null when empty
};

// Paints the badge's content centred in `frame` (the layout's frame, already placed and offset by
// the caller).
void paintNotificationBadge(QPainter& painter, const QRectF& frame, const NotificationBadgeLayout& layout,
    const NotificationBadgeLook& look);

} // namespace deze::appearance

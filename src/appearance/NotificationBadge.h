#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace deze::appearance {

// The mark of a badged task: what each style draws and where, independent of painting.
struct NotificationBadgeLayout {
    QString style; // after normalisation: "dot", "triangle", "stripe", "free", "custom", or other
    QSizeF frame; // the content's frame, centred on the badge's place
    double opacity = 1.0; // on top of the element's own opacity
    QPointF offset; // horizontal push of the badge
    double stripeLength = 0; // "stripe": edge of the square its diagonal spans
    bool exclamation = false; // "dot": a mark inside
    QString text = QStringLiteral("!"); // the mark: the badge's count, or "!"

    bool drawsNothing() const { return frame.isEmpty(); }
};

// `hasCustomImage`: the process-wide custom badge image is loaded.
NotificationBadgeLayout notificationBadgeLayout(const QString& style, double size, bool dotExclamation,
    bool shifted, bool mainBadge, bool hasCustomImage, double customImageOpacity);

// What a dot with a mark shows for a badge's text: a count as its number ("99+" past 99), any
// other badge (a bare request for attention) "!".
QString notificationBadgeDotText(const QString& label);

// "SystemRed" or "#RRGGBB" (any number of "#" at either end); anything else #FF3B30.
QColor badgeColorFromSetting(const QString& text);

// How the badge is turned for the taskbar's place; dots, custom images and "free" never turn.
enum class BadgeTurn { none, flipVertically, quarterTurnBack };
BadgeTurn badgeTurn(const QString& style, const QString& taskbarLocation);

// The triangle of the "triangle" style: the upper-left half of `rect`, its right angle rounded.
QPainterPath notificationCornerPath(const QRectF& rect);

} // namespace deze::appearance

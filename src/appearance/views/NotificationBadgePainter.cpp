/*
 * Draws one badge into a frame, picking the drawing by the layout's style name; an unknown style
 * draws nothing. The layout's opacity goes onto the painter for all styles. The look's element
 * opacity goes into the fill colour's alpha for the shapes, or onto the painter where no fill is
 * used.
 */
#include "appearance/views/NotificationBadgePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace deze::appearance {

void paintNotificationBadge(QPainter& painter, const QRectF& frame, const NotificationBadgeLayout& layout,
    const NotificationBadgeLook& look)
{
    if (layout.drawsNothing())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied, not replaced, so a caller that already paints at 0.5 gets 0.25 from a layout
    // opacity of 0.5.
    painter.setOpacity(painter.opacity() * layout.opacity);
    QColor fill = look.color;
    fill.setAlphaF(float(fill.alphaF() * look.elementOpacity));
    const QPointF centre = frame.center();
    if (layout.style == u"free"_s) {
        QFont font(u"Noto Color Emoji"_s);
        font.setPixelSize(11);
        painter.setFont(font);
        // A colour emoji has its own colours and takes no alpha from `fill`, so the element
        // opacity is applied to the painter instead.
        painter.setOpacity(painter.opacity() * look.elementOpacity);
        painter.drawText(frame, Qt::AlignCenter, u"\U0001F193"_s);
    } else if (layout.style == u"custom"_s) {
        if (!look.customImage.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The image keeps its proportions: 200 × 100 in a 20 × 20 frame becomes 20 × 10,
            // centred.
            const QSizeF fitted = QSizeF(look.customImage.size()).scaled(frame.size(), Qt::KeepAspectRatio);
            painter.setOpacity(painter.opacity() * look.elementOpacity);
            painter.drawImage(
                QRectF(centre - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), look.customImage);
        }
    } else if (layout.style == u"dot"_s) {
        QFont font = painter.font();
        font.setPixelSize(8);
        font.setWeight(QFont::Black);
        // A count of more than one digit stretches the dot into a capsule around it.
        const double width = layout.exclamation
            ? std::max(13.0, QFontMetricsF(font).horizontalAdvance(layout.text) + 5)
            : 13.0;
        // Text 6 wide needs 11 and stays on the 13 wide circle; text 12 wide makes a capsule of
        // 17. The corner radius is half the height, so the ends stay round.
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(centre - QPointF(width / 2, 6.5), QSizeF(width, 13)), 6.5, 6.5);
        if (layout.exclamation) {
            painter.setFont(font);
            painter.setPen(look.inkColor);
            painter.drawText(
                QRectF(centre - QPointF(width / 2, 7.0), QSizeF(width, 13)), Qt::AlignCenter, layout.text);
        }
    } else if (layout.style == u"stripe"_s) {
        const double l = layout.stripeLength;
        const QPointF origin = centre - QPointF(frame.width() / 2, frame.height() / 2);
        QPen pen(fill, 4, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        // The line cuts diagonally across the frame's top left corner, from `l` down the left edge
        // to `l` along the top. Its round caps reach 2 beyond each end.
        painter.drawLine(origin + QPointF(0, l), origin + QPointF(l, 0));
    } else if (layout.style == u"triangle"_s) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(notificationCornerPath(frame));
    }
    painter.restore();
}

} // namespace deze::appearance

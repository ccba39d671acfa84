/*
 * Paints one row of the attention list by hand: a hover wash, the icon, the elided name and a
 * badge in a fixed column at the right edge. The constructor keeps its own item, style, look and
 * text colour, and painting reads those members. The enter and leave events just flip a flag and
 * ask for a repaint.
 */
#include "taskbar/status/views/AttentionRowButton.h"

#include <QPainter>

namespace deze::taskbar {

namespace {
constexpr int padding = 8;
constexpr int iconSide = 22;
constexpr int spacing = 8;
constexpr int badgeSize = 11;
} // namespace

AttentionRowButton::AttentionRowButton(const AttentionAppItem& item, const QString& badgeStyle,
    const appearance::NotificationBadgeLook& look, const QColor& textColor, QWidget* parent)
    : QAbstractButton(parent), item_(item), style_(badgeStyle), look_(look), textColor_(textColor)
{
    setObjectName(QStringLiteral("attentionRow"));
    setAccessibleName(item.name);
    setText(item.name);
}

QSize AttentionRowButton::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(item_.name);
    // The fixed parts add up to 8 + 22 + 8 + 8 + 14 + 8 = 68, so the minimum of 210 holds until
    // the name is wider than 142.
    return { std::max(210, padding + iconSide + spacing + text + spacing + 14 + padding), 28 };
}

void AttentionRowButton::enterEvent(QEnterEvent*)
{
    hovered_ = true;
    update();
}

void AttentionRowButton::leaveEvent(QEvent*)
{
    hovered_ = false;
    update();
}

void AttentionRowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hovered_)
        painter.fillRect(rect(), QColor(255, 255, 255, 24));
    const QRect icon(padding, (height() - iconSide) / 2, iconSide, iconSide);
    if (!item_.icon.isNull())
        painter.drawImage(icon, item_.icon);
    painter.setPen(textColor_);
    // QRect::right() is the last column inside the rectangle, hence the + 1: the icon covers 8 to
    // 29, and the text starts at 29 + 1 + 8 = 38.
    const int textLeft = icon.right() + 1 + spacing;
    const QRect badgeArea(width() - padding - 14, 0, 14, height());
    painter.drawText(QRect(textLeft, 0, badgeArea.left() - spacing - textLeft, height()),
        Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(item_.name, Qt::ElideRight, width()));
    const auto layout = appearance::notificationBadgeLayout(
        style_, badgeSize, false, true, false, !look_.customImage.isNull(), 1.0);
    // The badge comes last, so a style that draws none can stop here with the rest of the row
    // already painted.
    if (layout.drawsNothing())
        return;
    // The layout supplies just a size, so the frame starts at the origin and is then centred in
    // the 14-point badge column.
    QRectF frame(QPointF(), layout.frame);
    frame.moveCenter(QRectF(badgeArea).center());
    appearance::paintNotificationBadge(painter, frame, layout, look_);
}

} // namespace deze::taskbar

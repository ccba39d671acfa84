/*
 * Draws push buttons as filled capsules and sizes them to their text, leaving every other element
 * to the proxied style. Drawing and measuring both start from labelFont(), so the size handed out
 * belongs to the font that is painted.
 */
#include "install/onboarding/views/DezePermissionPillStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace deze::install {

namespace {
constexpr int horizontalMargin = 15;
constexpr int verticalMargin = 7;
} // namespace

// Keeps the family of the base font but fixes its size and weight.
QFont DezePermissionPillStyle::labelFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    return font;
}

void DezePermissionPillStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The cast gives null when the option is missing or of another type, and the base style then
    // takes over.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool enabled = button->state & State_Enabled;
    const bool pressed = button->state & State_Sunken;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = button->palette.color(QPalette::Highlight);
    // Disabled is tested first, so a disabled button never shows the pressed tint.
    if (!enabled)
        fill = QColor(255, 255, 255, qRound(255 * 0.07));
    else if (pressed)
        fill.setAlphaF(0.75);
    const QRectF r = QRectF(button->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    // Half the height as radius makes the ends semicircles: 31 high leaves 30 after the inset, so
    // 15.
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    painter->fillPath(capsule, fill);
    QFont font = labelFont(widget ? widget->font() : painter->font());
    // A widget font bolder than Medium keeps its weight.
    if (widget && widget->font().weight() > QFont::Medium)
        font.setWeight(widget->font().weight());
    painter->setFont(font);
    painter->setPen(enabled ? QColor(Qt::white) : QColor(255, 255, 255, qRound(255 * 0.45)));
    painter->drawText(button->rect, Qt::AlignCenter, button->text);
    painter->restore();
}

QSize DezePermissionPillStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (type != CT_PushButton || !button)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QFontMetrics metrics(labelFont(widget ? widget->font() : QFont()));
    // Text 36 × 17 gives 66 × 31. The size passed in is not used for push buttons.
    return { metrics.horizontalAdvance(button->text) + 2 * horizontalMargin, metrics.height() + 2 * verticalMargin };
}

} // namespace deze::install

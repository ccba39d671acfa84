/*
 * Works out from the model's settings how a badge looks, then paints it over an icon's corner.
 */
#include "switcher/views/SwitcherBadge.h"

#include "model/AppModel.h"

#include <QPainter>

namespace deze::switcher {

using namespace Qt::StringLiterals;

std::optional<SwitcherBadge> SwitcherBadge::make(const AppModel& model, double size, const QColor& ink)
{
    const QString style = model.speedOverriddenString(u"badgeStyle"_s, model.notificationBadgeStyle());
    SwitcherBadge badge;
    badge.layout = appearance::notificationBadgeLayout(
        style, size, false, false, false, false, model.notificationBadgeImageOpacity());
    // Giving back nothing here lets callers test the optional alone before drawing.
    if (badge.layout.drawsNothing())
        return std::nullopt;
    QColor text = ink;
    // The opacities multiply: ink at 0.5 with a text opacity of 0.5 ends at 0.25.
    text.setAlphaF(text.alphaF() * model.textItemOpacity());
    badge.look = { .color = appearance::badgeColorFromSetting(model.notificationBadgeColor()),
        .elementOpacity = model.iconElementOpacity(),
        .inkColor = text,
        .customImage = {} };
    return badge;
}

void SwitcherBadge::draw(QPainter& painter, const QRectF& icon) const
{
    // Centred on the icon's top-left corner, pushed as the style asks.
    QRectF frame(
        QPointF(icon.left() - layout.frame.width() / 2 + 2, icon.top() - layout.frame.height() / 2 + 2),
        layout.frame);
    // Before this shift, an icon at left 14 with a badge 18 wide gives a frame from 7 to 25, its
    // centre 2 right of the corner.
    frame.translate(layout.offset);
    painter.save();
    appearance::paintNotificationBadge(painter, frame, layout, look);
    painter.restore();
}

} // namespace deze::switcher

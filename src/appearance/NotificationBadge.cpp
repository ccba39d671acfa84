/*
 * Decides the size, place, text, colour and turn of a notification badge without painting
 * anything. The functions depend on their arguments alone and keep no state, so a view can call
 * them again at each change and in any order.
 */
#include "appearance/NotificationBadge.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::appearance {

NotificationBadgeLayout notificationBadgeLayout(const QString& style, double size, bool dotExclamation,
    bool shifted, bool mainBadge, bool hasCustomImage, double customImageOpacity)
{
    NotificationBadgeLayout layout;
    // A custom badge without its image falls back to a dot. The frame follows this resolved style,
    // while opacity and offset below go by the requested one.
    layout.style = style == u"custom"_s && !hasCustomImage ? u"dot"_s : style;
    if (layout.style == u"free"_s || layout.style == u"custom"_s) {
        layout.frame = { 14, 14 };
    } else if (layout.style == u"dot"_s) {
        layout.frame = { 13, 13 };
        layout.exclamation = dotExclamation;
    } else if (layout.style == u"stripe"_s) {
        layout.frame = { size, size };
        // The diagonal stops growing at 10: a size of 8 gives 8, a size of 24 gives 10. A style
        // not named here keeps the default QSizeF, which counts as empty, so drawsNothing() is
        // true.
        layout.stripeLength = std::min(size, 10.0);
    } else if (layout.style == u"triangle"_s) {
        layout.frame = { size, size };
    }
    const bool imageStyle = style == u"free"_s || (style == u"custom"_s && hasCustomImage);
    // The image opacity applies only where an image is shown; the dot that stands in for a missing
    // custom image stays at 1.0.
    layout.opacity = imageStyle ? customImageOpacity : 1.0;
    double dx = 0;
    // `shifted` wins over `mainBadge`; the two pushes are not added up.
    if (shifted)
        dx = style == u"stripe"_s ? 4 : 2;
    else if (mainBadge)
        dx = style == u"stripe"_s ? 2 : (style == u"free"_s ? -2 : 0);
    layout.offset = { dx, 0 };
    return layout;
}

QString notificationBadgeDotText(const QString& label)
{
    bool number = false;
    const qlonglong count = label.trimmed().toLongLong(&number);
    // "7" stays "7" and "100" becomes "99+", while "0", a negative number or text that is no
    // number gives "!".
    if (!number || count <= 0)
        return u"!"_s;
    return count > 99 ? u"99+"_s : QString::number(count);
}

QColor badgeColorFromSetting(const QString& text)
{
    const QColor fallback = QColor::fromRgb(0xFF, 0x3B, 0x30);
    if (text == u"SystemRed"_s)
        return fallback;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u'#')
        ++begin;
    while (end > begin && text[end - 1] == u'#')
        --end;
    const QStringView hex = QStringView(text).mid(begin, end - begin);
    if (hex.size() != 6)
        return fallback;
    for (QChar c : hex) {
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return fallback;
    }
    return QColor::fromRgb(QRgb(hex.toUInt(nullptr, 16) | 0xFF000000u));
}

QPainterPath notificationCornerPath(const QRectF& rect)
{
    // The rounding shrinks with small badges so that it cannot run past an edge: a 20 by 4
    // rectangle gets 4, a 20 by 20 one gets 6.
    const double c = std::min({ rect.width(), rect.height(), 6.0 });
    QPainterPath path;
    path.moveTo(rect.left() + c, rect.top());
    // The corner itself is only the control point of the curve, so the outline bends from the top
    // edge to the left edge without touching it.
    path.quadTo(rect.topLeft(), QPointF(rect.left(), rect.top() + c));
    path.lineTo(rect.bottomLeft());
    path.lineTo(rect.topRight());
    path.closeSubpath();
    return path;
}

BadgeTurn badgeTurn(const QString& style, const QString& location)
{
    if (style == u"dot"_s || style == u"custom"_s || style == u"free"_s)
        return BadgeTurn::none;
    if (location == u"topL"_s || location == u"topOnTop"_s)
        return BadgeTurn::flipVertically;
    if (location == u"topR"_s || location == u"topOnTopR"_s)
        return BadgeTurn::quarterTurnBack;
    return BadgeTurn::none;
}

} // namespace deze::appearance

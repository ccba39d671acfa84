/*
 * Stateless rules that turn the bar's location, the badge style and the number of applications
 * into how the attention control is drawn and what a click on it does. Each answer depends on the
 * arguments alone, and badgeShowsFreeMark answers the question that attentionCount takes as its
 * last argument. Locations and styles that match no test fall through to a default.
 */
#include "taskbar/status/AttentionControlRules.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

AttentionBadgeTurn attentionBadgeTurn(const QString& location)
{
    if (location == u"topL"_s || location == u"topOnTop"_s)
        return AttentionBadgeTurn::FlipVertically;
    if (location == u"topR"_s || location == u"topOnTopR"_s)
        return AttentionBadgeTurn::QuarterTurnBack;
    return AttentionBadgeTurn::None;
}

QPointF attentionBadgeOffset(const QString& location, bool compact, const QString& style)
{
    double x = 1;
    if (location == u"bottomL"_s || location == u"topL"_s || location == u"topOnTop"_s)
        x = 0;
    else if (location == u"bottomR"_s || location == u"topR"_s || location == u"topOnTopR"_s)
        x = 2;
    double y = -4;
    // Compact is tested before the style: a "dot" badge at "topR" gives (2, 0) when compact and
    // (2, -7) otherwise.
    if (compact)
        y = 0;
    else if (style == u"dot"_s || style == u"custom"_s || style == u"free"_s)
        y = -7;
    return { x, y };
}

AttentionCount attentionCount(int applications, const QString& style, bool showsFreeMark)
{
    if (applications <= 0 || style == u"free"_s)
        return AttentionCount::Absent;
    return showsFreeMark ? AttentionCount::Clear : AttentionCount::Visible;
}

AttentionClick attentionClick(const QString& style)
{
    return style == u"free"_s ? AttentionClick::OpenBadgeSettings : AttentionClick::ToggleList;
}

bool badgeShowsFreeMark(const QString& style, bool customImageLoaded, const QString& badgeEmoji)
{
    if (style == u"free"_s)
        return true;
    // The emoji lies beyond 16 bits, so it takes two QChars and is built from its code point; the
    // text must equal it exactly.
    return style == u"custom"_s && customImageLoaded && badgeEmoji == QString::fromUcs4(U"\U0001F193", 1);
}

QString attentionCountText(int applications)
{
    return QString::number(applications);
}

} // namespace deze::taskbar

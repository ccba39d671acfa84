/*
 * Holds the rules of the Quickly Launch row as functions that work from their arguments and keep
 * no state: sizes, drop cues, moves, badges, shadows and icon handling. The cue text made by
 * quicklyLaunchDropCue is matched again by isQuicklyLaunchCueOf, so the prefixes in both must stay
 * the same.
 */
#include "taskbar/taskrow/QuicklyLaunchRowRules.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {
bool isTopLocation(const QString& location)
{
    return location == u"topL"_s || location == u"topOnTop"_s || location == u"topR"_s
        || location == u"topOnTopR"_s;
}
} // namespace

int quicklyLaunchIconSide(double iconSize)
{
    return int(std::lround(iconSize));
}

double quicklyLaunchRowWidth(int itemCount, int iconSide)
{
    if (itemCount <= 0)
        return 42;
    // Icons, a gap of 1 between them and 4 extra: five icons of 24 give 120 + 4 + 4 = 128.
    // Fourteen would give 353 and are held to 340.
    const double w = double(iconSide) * itemCount + (itemCount - 1) * 1.0 + 4;
    return std::min(w, 340.0);
}

QString quicklyLaunchDropCue(double x, double width, const QString& itemID)
{
    // The exact middle counts as after: in a width of 30, x = 14 is before and 15 is after.
    return (x < width / 2 ? u"before:"_s : u"after:"_s) + itemID;
}

bool isQuicklyLaunchCueOf(const std::optional<QString>& cue, const QString& itemID)
{
    return cue && (*cue == u"before:"_s + itemID || *cue == u"after:"_s + itemID);
}

QString quicklyLaunchHoldKey(const QString& itemID)
{
    return u"quickly-launch-hold:"_s + itemID;
}

bool isShowDesktopHoldTarget(const QString& itemID, bool desktopItemOn, bool taskbarHidden)
{
    return itemID == quicklyLaunchDesktopID && desktopItemOn && !taskbarHidden;
}

QuicklyLaunchMoves quicklyLaunchMoves(const QStringList& ids, const QString& itemID, bool rightToLeft)
{
    QuicklyLaunchMoves m;
    const qsizetype found = ids.indexOf(itemID);
    // An unknown id is treated as standing at index 0 for left and right, while first and last
    // both come out true.
    const qsizetype i = found < 0 ? 0 : found;
    // Left means a lower index, or a higher one when the row runs right to left. For the first of
    // three ids, left is unavailable and right available; right to left, it is the reverse, with
    // leftOffset 1.
    const int step = rightToLeft ? 1 : -1;
    const auto inside = [&](qsizetype at) { return at >= 0 && at < ids.size(); };
    m.leftOffset = step;
    m.left = inside(i + step);
    m.right = inside(i - step);
    m.first = ids.isEmpty() || ids.front() != itemID;
    m.last = ids.isEmpty() || ids.back() != itemID;
    return m;
}

QuicklyLaunchBadgePlace quicklyLaunchBadgePlace(const QString& taskbarLocation)
{
    if (taskbarLocation == u"topR"_s || taskbarLocation == u"topOnTopR"_s)
        return { Qt::AlignBottom | Qt::AlignRight, true };
    if (taskbarLocation == u"topL"_s || taskbarLocation == u"topOnTop"_s)
        return { Qt::AlignBottom | Qt::AlignLeft, true };
    return { Qt::AlignTop | Qt::AlignLeft, isTopLocation(taskbarLocation) };
}

QuicklyLaunchItemShadow quicklyLaunchItemShadow(
    const QString& taskbarLocation, bool shadowOn, double opacity, double blur, double height)
{
    if (!isTopLocation(taskbarLocation) || !shadowOn)
        return {};
    return { true, opacity, blur, QPointF(0, height) };
}

bool quicklyLaunchItemBadged(const TaskList& running, const QString& itemName,
    const std::function<bool(const QString& appName)>& attentionAllows)
{
    // An empty attentionAllows means no badge at all, even for a running app that has one.
    return std::any_of(running.begin(), running.end(), [&](const RunningAppItem& entry) {
        return entry.appName == itemName && entry.hasNotificationBadge && attentionAllows
            && attentionAllows(entry.appName);
    });
}

bool mirrorsQuicklyLaunchIcon(QuicklyLaunchItem::Kind kind, const QString& taskbarLocation)
{
    // The bottom right location counts here too, although quicklyLaunchBadgePlace gives it no case
    // of its own.
    return kind == QuicklyLaunchItem::Kind::piVo
        && (taskbarLocation == u"topR"_s || taskbarLocation == u"topOnTopR"_s
            || taskbarLocation == u"bottomR"_s);
}

bool drawsAsOriginalBitmap(const QuicklyLaunchItem& item, bool templateImage)
{
    using K = QuicklyLaunchItem::Kind;
    return !templateImage && item.kind != K::custom && item.kind != K::customNewWindow && item.kind != K::web;
}

} // namespace deze

/*
 * Answers layout questions about the taskbar by comparing its location name with fixed lists. Each
 * question has its own list, so a new location name must be considered in every one of them. An
 * unlisted name gets no mirroring, no right side start and no notch, but does get the side
 * outline.
 */
#include "startmenu/StartMenuLocation.h"

#include <array>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

bool isOneOf(const QString& value, std::initializer_list<QStringView> names)
{
    for (const auto name : names)
        if (value == name)
            return true;
    return false;
}

} // namespace

bool StartMenuLocation::taskbarIsTopOrLeft() const
{
    return isOneOf(location, { u"topL", u"topOnTop", u"topR", u"topOnTopR", u"leftSide", u"leftAlt" });
}

bool StartMenuLocation::startAtRightEnd() const
{
    return isOneOf(location, { u"bottomR", u"topR", u"topOnTopR" });
}

bool StartMenuLocation::startAtRightSide() const
{
    // Differs from the right end test by "rightSide" alone.
    return isOneOf(location, { u"bottomR", u"topR", u"topOnTopR", u"rightSide" });
}

bool StartMenuLocation::hasSideOutline() const
{
    // The list names the top and bottom locations and the result is negated, which is how unknown
    // names come to have an outline.
    return !isOneOf(location, { u"bottomL", u"bottomR", u"topL", u"topOnTop", u"topR", u"topOnTopR" });
}

NotchCorner StartMenuLocation::notchCorner() const
{
    if (location == u"bottomL")
        return NotchCorner::bottomLeft;
    if (location == u"bottomR")
        return NotchCorner::bottomRight;
    if (isOneOf(location, { u"topL", u"topOnTop" }))
        return NotchCorner::topLeft;
    if (isOneOf(location, { u"topR", u"topOnTopR" }))
        return NotchCorner::topRight;
    if (location == u"leftSide")
        return NotchCorner::leftSide;
    if (location == u"rightSide")
        return NotchCorner::rightSide;
    // "leftAlt" ends here: it mirrors the content like "leftSide" but has no notch.
    return NotchCorner::none;
}

} // namespace deze::startmenu

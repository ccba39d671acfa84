/*
 * Holds the layout and content rules of a group's window list: which edge its arrow sits on, when
 * its rows scroll, how its header is filled and how the sort toggle advances. The functions work
 * from their arguments alone and keep no state.
 */
#include "taskbar/groups/GroupWindowListRules.h"

#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/groups/GroupTabRules.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

taskbar::PopupArrowEdge groupPopupArrowEdge(const QString& location)
{
    using E = taskbar::PopupArrowEdge;
    if (location == "rightSide"_L1)
        return E::Trailing;
    if (location == "leftSide"_L1)
        return E::Leading;
    if (isTopLocation(location))
        return E::Bottom;
    return E::Top;
}

bool groupPopupRowsScroll(const RunningAppGroup& group)
{
    return group.windows.size() >= groupPopupScrollFrom;
}

QRect GroupListHeaderGeometry::hideListFrame(QSize header, QSize control, Qt::LayoutDirection direction)
{
    // In a header 300 wide with a control 60 wide, x is 300 - 4 - 60 = 236, or 4 when
    // right-to-left.
    const int x = direction == Qt::RightToLeft ? hideListInset : header.width() - hideListInset - control.width();
    return { QPoint(x, hideListInset), control };
}

// With a 10-wide chevron, a 60-wide control and spacing 6, the room is 4 + 60 + 6 - 8 = 62. A
// narrow control can bring the sum below the chevron's width, so the larger of the two is used.
int GroupListHeaderGeometry::trailingChevronRoom(int chevronWidth, int controlWidth, int spacing)
{
    // The control's leading edge, measured from the header's trailing edge, less the padding the
    // row keeps there anyway; the spacing keeps the name off the control.
    const int underControl = hideListInset + controlWidth + spacing - paddingTrailing;
    return std::max(chevronWidth, underControl);
}

QString nextPopupSortMode(const std::optional<QString>& chosen, const QString& setting)
{
    // The setting counts only until the list has a choice of its own. A setting of "none"
    // therefore moves to "oldToNew" on the first toggle.
    const QString current = chosen.value_or(setting);
    return current == "oldToNew"_L1 ? u"newToOld"_s : u"oldToNew"_s;
}

GroupListHeader GroupListHeader::of(const RunningAppGroup& group, const QString& location)
{
    GroupListHeader h;
    const bool allWindows = isAllWindowsGroup(group);
    // The All Windows test overrides the custom flag, so that list never gets an editable name.
    // iconChevron is its opposite: exactly one of the two is set.
    h.customName = group.isCustom && !allWindows;
    h.iconChevron = !h.customName;
    h.chevronSymbol = isTopLocation(location) ? u"chevron.down"_s : u"chevron.up"_s;
    h.newWindowButtons = showsAsGroup(group);
    h.clickOpensApplication = !group.isCustom;
    return h;
}

} // namespace deze

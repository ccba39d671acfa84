#pragma once

#include "model/TaskRecords.h"
#include "taskbar/status/StatusPopupEdge.h"

#include <QString>

#include <optional>

namespace deze {

// The tab's edge where the window list's arrow sits: trailing on the right side, leading on the
// left side, the bottom at a top location, else the top.
taskbar::PopupArrowEdge groupPopupArrowEdge(const QString& taskbarLocation);

// From this many windows on, the rows sit in a scroll view.
inline constexpr int groupPopupScrollFrom = 21;
inline constexpr int groupPopupScrollMaxHeight = 420;
bool groupPopupRowsScroll(const RunningAppGroup& group);

// The sort toggle: "newToOld" after "oldToNew", "oldToNew" after anything else; the list's own
// choice first, else the setting's.
QString nextPopupSortMode(const std::optional<QString>& chosen, const QString& setting);

// What the list's header holds for the group.
struct GroupListHeader {
    bool customName = false; // an editable name and a hue button for the icon
    bool iconChevron = false; // the small chevron at the icon's corner
    QString chevronSymbol; // "chevron.down" at a top location, else "chevron.up"
    bool newWindowButtons = false; // "New Window" and "New Tab"
    bool clickOpensApplication = false; // a click on the header brings the application forward

    static GroupListHeader of(const RunningAppGroup& group, const QString& taskbarLocation);
};

} // namespace deze

#pragma once

#include "model/TaskRecords.h"
#include "taskbar/status/StatusPopupEdge.h"

#include <QRect>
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

// Where the header's parts sit. "Hide List" floats over the header's top-trailing corner; the
// hidden chevron at the row's trailing end holds its place, and is widened so that a long name
// ends before the floating control instead of running under it.
struct GroupListHeaderGeometry {
    static constexpr int paddingLeading = 8;
    static constexpr int paddingTrailing = 8;
    static constexpr int paddingTop = 6;
    static constexpr int hideListInset = 4;
    static constexpr int iconSide = 22;
    // The icon's small chevron: its frame's top-trailing corner 3 right and 3 up of the icon's.
    static constexpr int iconChevronOffset = 3;
    static constexpr double trailingChevronPointSize = 10;

    // The "Hide List" control's frame in a header of this size.
    static QRect hideListFrame(QSize header, QSize control, Qt::LayoutDirection direction = Qt::LeftToRight);
    // The width the hidden trailing chevron holds in the header's row: at least its own, and
    // enough that the row's content stops short of the floating control.
    static int trailingChevronRoom(int chevronWidth, int controlWidth, int spacing);
};

} // namespace deze

/*
 * Supplies the wording and symbols of the taskbar's context menus and picks the custom groups a
 * task or a whole group may be added to. Fixed commands take their label from one switch, while
 * labels that carry an application or group name are built from the record passed in. The
 * functions hold no state and return new values, so a menu has to ask again after a name or a
 * group's membership changes.
 */
#include "taskbar/groups/TabMenuItems.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

// Symbols are not unique, so a command cannot be recognised by its symbol: useTitles and
// showHideTitle share one, as do unfullscreen and unfullscreenWorkspace.
TabMenuLabel tabMenuLabel(TabMenuItem item)
{
    using I = TabMenuItem;
    // There is no default case, which lets a compiler with switch warnings on point out an
    // enumerator that has no label yet.
    switch (item) {
    case I::open:
        return { u"Open"_s, u"arrow.up.forward.app"_s };
    case I::newWindow:
        return { u"New Window"_s, u"macwindow.badge.plus"_s };
    case I::newTab:
        return { u"New Tab"_s, u"plus.square.on.square"_s };
    case I::maximizeWindow:
        return { u"Maximize Window"_s, u"arrow.up.left.and.arrow.down.right"_s };
    case I::unmaximizeWindow:
        return { u"Un-Maximize Window"_s, u"arrow.down.right.and.arrow.up.left"_s };
    case I::fullscreenToggle:
        // U+FE0E after the globe asks for its plain text form instead of a colour emoji.
        return { u"Fullscreen Toggle \U0001F310\uFE0E/fn+F"_s, u"arrow.up.backward.and.arrow.down.forward"_s };
    case I::groupSettings:
        // The gear is part of the title here and in the next case, so the symbol stays empty and
        // the item is drawn as plain text.
        return { u"\u2699\uFE0E  Deze Group Settings"_s, {} };
    case I::workspaceOptions:
        return { u"\u2699\uFE0E  Deze WS Options"_s, {} };
    case I::moveTabToFirstTask:
        return { u"Move Tab to First Task"_s, u"arrow.left.to.line"_s };
    case I::moveTabToLastTask:
        return { u"Move Tab to Last Task"_s, u"arrow.right.to.line"_s };
    case I::moveTabLeft:
        return { u"Move Tab Left"_s, u"arrow.left"_s };
    case I::moveTabRight:
        return { u"Move Tab Right"_s, u"arrow.right"_s };
    case I::moveToOverflow:
        return { u"Move to Overflow"_s, u"tray.and.arrow.down"_s };
    case I::arrangeTabs:
        return { u"Arrange Tabs"_s, u"rectangle.3.group"_s };
    case I::useTitles:
        return { u"Use Titles"_s, u"textformat"_s };
    case I::noTitles:
        return { u"No Titles"_s, u"eye.slash"_s };
    case I::unGroupThisTab:
        return { u"Un-Group This Tab"_s, u"rectangle.split.3x1"_s };
    case I::addToNewGroup:
        return { u"Add to New Group"_s, u"plus.rectangle.on.rectangle"_s };
    case I::addToExistingGroup:
        return { u"Add to Existing Group"_s, u"rectangle.stack.badge.plus"_s };
    case I::removeFromGroup:
        return { u"Remove from Group"_s, u"rectangle.badge.minus"_s };
    case I::moveToParentGroup:
        return { u"Move to Parent Group"_s, u"arrow.up.square"_s };
    case I::restoreParentGroup:
        return { u"Restore Parent Group"_s, u"arrow.uturn.backward.square"_s };
    case I::addApplicationToFavorites:
        return { u"Add Application to Favorites"_s, u"star"_s };
    case I::colorAndIconSettings:
        return { u"Color & Icon Settings Menu"_s, u"slider.horizontal.3"_s };
    case I::unfullscreen:
        return { u"Un-Fullscreen"_s, u"arrow.down.forward.and.arrow.up.backward"_s };
    case I::minimizeWindow:
        return { u"Minimize Window"_s, u"minus.rectangle"_s };
    case I::closeTab:
        return { u"Close Tab"_s, u"xmark"_s };
    case I::quit:
        return { u"Quit"_s, u"power"_s };
    case I::unfullscreenWorkspace:
        return { u"Un-Fullscreen Workspace"_s, u"arrow.down.forward.and.arrow.up.backward"_s };
    case I::resizeTab:
        return { u"Resize Tab"_s, u"arrow.left.and.right"_s };
    case I::showHideTitle:
        return { u"Show/Hide Title"_s, u"textformat"_s };
    case I::unGroupThisList:
        return { u"Un-Group This List"_s, u"rectangle.split.3x1"_s };
    case I::changeIcon:
        return { u"Change Icon…"_s, u"photo"_s };
    case I::minimizeGroup:
        return { u"Minimize Group"_s, u"minus.rectangle.fill"_s };
    case I::closeGroup:
        return { u"Close Group"_s, u"xmark.square"_s };
    }
    // Reached only by a value that matches no case; the label then has an empty title and symbol.
    return {};
}

TabMenuLabel applicationMenuLabel(const RunningAppItem& task)
{
    return { task.appName, u"app"_s };
}

TabMenuLabel quitApplicationMenuLabel(const RunningAppItem& task)
{
    return { u"Quit "_s + task.appName, u"power"_s };
}

// For a group named "Mail" the title is "Quit Mail", or "Quit Mail & Group" when andGroup is set.
TabMenuLabel quitGroupMenuLabel(const RunningAppGroup& group, bool andGroup)
{
    return { u"Quit "_s + group.appName + (andGroup ? u" & Group"_s : QString()), u"power"_s };
}

TabMenuLabel closeNamedGroupMenuLabel(const RunningAppGroup& group)
{
    return { u"Close "_s + group.appName, u"xmark.square"_s };
}

TabMenuLabel existingGroupMenuLabel(const RunningAppGroup& group)
{
    return { group.appName, u"rectangle.stack"_s };
}

// Scans each group's windows for the task's id, so a custom group without windows is offered too.
// If every group already holds the task, the list comes back empty.
QList<RunningAppGroup> existingGroupsFor(const QList<RunningAppGroup>& customGroups, const RunningAppItem& task)
{
    QList<RunningAppGroup> offered;
    for (const RunningAppGroup& group : customGroups) {
        const bool holds = std::any_of(group.windows.begin(), group.windows.end(),
            [&](const RunningAppItem& w) { return w.id == task.id; });
        if (!holds)
            offered.append(group);
    }
    return offered;
}

// Compares group ids only, so a group that already contains some of the same windows is still
// offered. When the joining group is not itself custom, its id normally matches none and the whole
// list is returned in order.
QList<RunningAppGroup> existingGroupsFor(
    const QList<RunningAppGroup>& customGroups, const RunningAppGroup& group)
{
    QList<RunningAppGroup> offered;
    for (const RunningAppGroup& other : customGroups)
        if (other.id != group.id)
            offered.append(other);
    return offered;
}

} // namespace deze

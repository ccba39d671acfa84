#pragma once

#include "model/TaskRecords.h"

#include <QList>
#include <QString>

namespace deze {

// The items every taskbar context menu shares: one title and one symbol per command, the same
// in every menu that offers it.
enum class TabMenuItem {
    open,
    newWindow,
    newTab,
    maximizeWindow,
    unmaximizeWindow,
    fullscreenToggle,
    groupSettings,
    workspaceOptions,
    moveTabToFirstTask,
    moveTabToLastTask,
    moveTabLeft,
    moveTabRight,
    moveToOverflow,
    arrangeTabs,
    useTitles,
    noTitles,
    unGroupThisTab,
    addToNewGroup,
    addToExistingGroup,
    removeFromGroup,
    moveToParentGroup,
    restoreParentGroup,
    addApplicationToFavorites,
    colorAndIconSettings,
    unfullscreen,
    minimizeWindow,
    closeTab,
    // The group tab's own, also on the task button where it offers them.
    quit,
    unfullscreenWorkspace,
    resizeTab,
    showHideTitle,
    unGroupThisList,
    changeIcon,
    minimizeGroup,
    closeGroup,
};

// A menu item's label; an empty symbol is a plain text item.
struct TabMenuLabel {
    QString title;
    QString symbol;
};

TabMenuLabel tabMenuLabel(TabMenuItem item);
// The task's application name under the "app" symbol.
TabMenuLabel applicationMenuLabel(const RunningAppItem& task);
// "Quit " and the task's application name.
TabMenuLabel quitApplicationMenuLabel(const RunningAppItem& task);
// "Quit " and the group's name, followed by " & Group" where the whole group goes with it.
TabMenuLabel quitGroupMenuLabel(const RunningAppGroup& group, bool andGroup);
// "Close " and the custom group's name.
TabMenuLabel closeNamedGroupMenuLabel(const RunningAppGroup& group);
// The group's name under its stack symbol: an existing group's entry, and a group tab's first
// submenu.
TabMenuLabel existingGroupMenuLabel(const RunningAppGroup& group);

inline const QString noExistingGroupsText = QStringLiteral("No Existing Groups");

// The custom groups "Add to Existing Group" offers a task, in their order: those that do not
// hold it already (membership by id alone).
QList<RunningAppGroup> existingGroupsFor(
    const QList<RunningAppGroup>& customGroups, const RunningAppItem& task);
// The custom groups a whole group can join: every one but itself.
QList<RunningAppGroup> existingGroupsFor(
    const QList<RunningAppGroup>& customGroups, const RunningAppGroup& group);

// Posted by every "Color & Icon Settings Menu" item, with nothing attached: the Settings window
// opens on the application colours.
inline const QString openApplicationColorsThroughSettingsNotification
    = QStringLiteral("dezeOpenApplicationColorsThroughSettings");

} // namespace deze

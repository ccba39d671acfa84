#pragma once

#include "model/TaskRecords.h"
#include "taskbar/groups/TabMenuItems.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze {

// The labels of the colour menus.
enum class ColorMenuItem {
    colorOptions,
    temporaryWorkspaceColor,
    temporaryTabColor,
    taskTransparency,
    colorPicker,
    recommendedColor,
};
TabMenuLabel colorMenuLabel(ColorMenuItem item);
// "Set Temporary <application> Color", "Set Default <application> Color".
TabMenuLabel temporaryAppColorMenuLabel(const QString& applicationName);
TabMenuLabel defaultAppColorMenuLabel(const QString& applicationName);
// A workspace's default colour, titled with its running application's name when there is one.
TabMenuLabel defaultWorkspaceColorMenuLabel(const std::optional<QString>& applicationName);
// "Default" or "Default (50%)" with the counter-clockwise arrow.
TabMenuLabel defaultColorMenuLabel(const QString& title);

// One step of the tab transparency: its title and the opacity it stores.
struct TabTransparencyStep {
    QString title;
    double opacity = 0;
};
// "10%" … "100%", storing 0.1 … 1.0; never 0.
QList<TabTransparencyStep> tabTransparencySteps();
inline constexpr double defaultTabColorOpacity = 0.5;

// The tasks a default-colour change releases from their temporary colour: the window alone, or
// the group and all its windows in its order.
QStringList releasedTaskIDs(const RunningAppGroup& group, const std::optional<RunningAppItem>& window);

} // namespace deze

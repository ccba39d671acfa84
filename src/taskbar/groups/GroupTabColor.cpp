/*
 * Finds a group's colour name by its id, together with an application identifier when one applies.
 */
#include "taskbar/groups/GroupTabColor.h"

#include "appearance/AppColors.h"
#include "tracking/spaces/CurrentWorkspace.h"

namespace deze {

std::optional<QString> groupTabColorName(const AppModel& model, const RunningAppGroup& group)
{
    // Stays empty for a custom group or one without windows; otherwise the first window's
    // application stands for the whole group.
    std::optional<QString> application;
    if (!group.isCustom && !group.windows.isEmpty())
        application = group.windows.front().bundleIdentifier;
    return appearance::effectiveTaskColorName(
        model, group.id, application, tracking::isCurrentWorkspaceNonDesktop(model));
}

} // namespace deze

/*
 * Settles the opacity of pop-up windows.
 */
#include "taskbar/groups/PopoverOpacity.h"

#include "model/AppModel.h"

#include <algorithm>

namespace deze {

double clampedPopoverOpacity(double opacity)
{
    // A request of 0 becomes 0.05, and one of 1.4 becomes 1.
    return std::clamp(opacity, 0.05, 1.0);
}

bool glassGroupPopupsApply(const AppModel& model)
{
    return model.speedOverriddenBool(u"glassGroupPopups", model.glassGroupPopups());
}

double groupPopoverOpacity(const AppModel& model)
{
    // Glass takes precedence, so the stored opacity is not read while it applies.
    return glassGroupPopupsApply(model) ? 1.0 : model.groupPopupOpacity();
}

} // namespace deze

#pragma once

namespace deze {

class AppModel;

// A pop-up window's opacity as asked, kept within 0.05–1: a pop-up never vanishes entirely.
double clampedPopoverOpacity(double opacity);
// The group pop-ups are drawn as glass: the "glassGroupPopups" setting after the machine-speed
// override.
bool glassGroupPopupsApply(const AppModel& model);
// The opacity of a group pop-up's window: opaque over glass, else "groupPopupOpacity".
double groupPopoverOpacity(const AppModel& model);

} // namespace deze

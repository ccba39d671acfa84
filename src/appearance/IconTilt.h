#pragma once

#include <QString>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The areas whose icons may tilt, each with its own switch "tiltIcons" + name.
enum class TiltIconsArea { taskbar, startMenu, quicklyLaunch, workspaces, zoom, swell };
QString areaName(TiltIconsArea area);
// The area's own switch, "tiltIcons" + its name.
bool tiltIconsAreaOn(const AppModel& model, TiltIconsArea area);

// The tilt of an area's icons in degrees, from the model's settings; 0 when it does not tilt.
double tiltIconsAngle(const AppModel& model, TiltIconsArea area);

// The rotation that the icon tilt gives a view of an area: that angle, negated right-to-left.
double iconTiltRotation(const AppModel& model, TiltIconsArea area, bool rightToLeft);

} // namespace deze::appearance

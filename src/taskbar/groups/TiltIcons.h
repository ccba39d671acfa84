#pragma once

#include "appearance/IconTilt.h"
#include "model/Settings.h"

#include <QList>
#include <QString>

namespace deze {

class AppModel;

// One area whose icons may tilt: its switch and its label in the tilt options.
struct TiltIconsAreaEntry {
    appearance::TiltIconsArea area;
    SettingId setting;
    QString label;

    QString key() const { return QString(settingInfo(setting).key); }
};

// The areas in their table order: Taskbar, Start Menu, Quickly Launch, Workspaces, Zoom, Swell.
const QList<TiltIconsAreaEntry>& tiltIconsAreas();
const TiltIconsAreaEntry& tiltIconsAreaEntry(appearance::TiltIconsArea area);

// Sets the area's own switch, "tiltIcons" + its suffix.
void setTiltIconsAreaOn(AppModel& model, appearance::TiltIconsArea area, bool on);

// The angle the options offer, in whole degrees.
inline constexpr int minimumTiltDegrees = 1;
inline constexpr int maximumTiltDegrees = 45;
inline constexpr double defaultTiltDegrees = 10.0;


} // namespace deze

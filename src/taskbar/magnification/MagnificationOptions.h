#pragma once

#include "model/AppearanceRecords.h"

#include <QString>

namespace deze {

class AppModel;

// The effective, limited profile of a method: "Zoom" exactly picks zoom, anything else swell.
MagnificationProfile magnificationProfile(const MagnificationOptions& options, const QString& method);

MagnificationOptions builtInMagnificationOptions();

// The dock-rock readers.
bool isDockRockEnabled(const AppModel& model);
bool isFinalRockEnabled(const AppModel& model, const QString& method);
double dockRockDuration(const AppModel& model); // seconds, 0.1 ... 1.0
double dockRockAngle(const AppModel& model); // radians

} // namespace deze

#pragma once

#include "model/AppearanceRecords.h"

#include <QString>

namespace deze::platform {
class DefaultsDomain;
}

namespace deze {

class AppModel;

// The effective, limited profile of a method: "Zoom" exactly picks zoom, anything else swell.
MagnificationProfile magnificationProfile(const MagnificationOptions& options, const QString& method);

MagnificationOptions builtInMagnificationOptions();

// The method the user chose: "None", "Swell" or "Zoom", with the older switch as fallback.
QString storedTaskbarMagnificationMode(const platform::DefaultsDomain& defaults);

// The dock-rock readers.
bool isDockRockEnabled(const AppModel& model);
bool isFinalRockEnabled(const platform::DefaultsDomain& defaults, const QString& method);
double dockRockDuration(const platform::DefaultsDomain& defaults); // seconds, 0.1 ... 1.0
double dockRockAngle(const platform::DefaultsDomain& defaults); // radians

} // namespace deze

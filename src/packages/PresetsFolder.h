#pragma once

#include <QString>

namespace deze::platform {
class Paths;
}

namespace deze::packages {

// The presets folder, "Taskbar Presets" in the program's Application Support folder. Only the
// path: callers that write there make the folder.
QString taskbarPresetsFolder(const platform::Paths& paths);

} // namespace deze::packages

/*
 * Derives the presets path by appending a fixed name to Application Support.
 */
#include "packages/PresetsFolder.h"

#include "platform/Paths.h"

namespace deze::packages {

QString taskbarPresetsFolder(const platform::Paths& paths)
{
    return paths.applicationSupport() + QStringLiteral("/Taskbar Presets");
}

} // namespace deze::packages

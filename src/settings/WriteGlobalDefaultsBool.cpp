/*
 * Writes one system-wide Boolean after checking that the desktop has a menu bar, and reports
 * success only if both steps succeed.
 */
#include "settings/WriteGlobalDefaultsBool.h"

#include "platform/Defaults.h"
#include "platform/SystemInfo.h"

namespace deze::settings {

bool writeGlobalDefaultsBool(
    platform::Defaults& defaults, const platform::SystemInfo& system, const QString& key, bool value)
{
    if (!system.hasFeature(platform::DesktopFeature::MenuBar))
        return false;
    platform::DefaultsDomain& global = defaults.domain(globalDefaultsDomain);
    // Synchronizing is skipped when setting the value fails.
    return global.setValue(key, value).has_value() && global.synchronize().has_value();
}

} // namespace deze::settings

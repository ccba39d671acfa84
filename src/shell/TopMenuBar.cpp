#include "shell/TopMenuBar.h"

#include "platform/Defaults.h"

namespace deze::shell {

bool topMenuBarIsHidden(const platform::DefaultsDomain& defaults, std::optional<bool> systemHidesMenuBar)
{
    const QString detection = defaults.stringValue(QStringLiteral("topContextMenuDetectionMode"))
                                  .value_or(QStringLiteral("Auto Detect"));
    if (detection != QStringLiteral("Manual"))
        return systemHidesMenuBar.value_or(true);
    const QString manual = defaults.stringValue(QStringLiteral("topContextMenuManualMode"))
                               .value_or(QStringLiteral("Use Buffer"));
    return manual != QStringLiteral("No Buffer") && manual != QStringLiteral("Always Shown");
}

} // namespace deze::shell

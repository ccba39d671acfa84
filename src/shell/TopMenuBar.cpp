/*
 * Any detection mode but "Manual" follows the system's preference; in "Manual", any text but the
 * two named ones counts as hidden.
 */
#include "shell/TopMenuBar.h"

#include "model/AppModel.h"

namespace deze::shell {

bool topMenuBarIsHidden(const AppModel& model, std::optional<bool> systemHidesMenuBar)
{
    if (model.topContextMenuDetectionMode() != QStringLiteral("Manual"))
        return systemHidesMenuBar.value_or(true);
    const QString& manual = model.topContextMenuManualMode();
    return manual != QStringLiteral("No Buffer") && manual != QStringLiteral("Always Shown");
}

} // namespace deze::shell

/*
 * Gathers the model's pop-up settings into one value: glass makes the window fully opaque, and
 * without it a stored opacity of 0 becomes 0.05 and 1.4 becomes 1.0.
 */
#include "startmenu/commands/CommandPopupSurface.h"

#include "model/AppModel.h"

#include <algorithm>

namespace deze::startmenu {

CommandPopupSurface CommandPopupSurface::of(const AppModel& model)
{
    CommandPopupSurface s;
    s.glass = model.speedOverriddenBool(u"glassGroupPopups", model.glassGroupPopups());
    s.glassOpacity = model.groupGlassEffectStrength();
    // A popup never vanishes entirely.
    s.windowOpacity = s.glass ? 1.0 : std::clamp(model.groupPopupOpacity(), 0.05, 1.0);
    return s;
}

} // namespace deze::startmenu

/*
 * Collects from the model and the group the values that describe a pop-up's background: base,
 * colour layer and window opacity.
 */
#include "taskbar/groups/GroupPopupBackground.h"

#include "appearance/TabColors.h"
#include "model/AppModel.h"
#include "taskbar/groups/GroupTabColor.h"
#include "taskbar/groups/PopoverOpacity.h"

namespace deze {

GroupPopupBackground GroupPopupBackground::of(const AppModel& model, const RunningAppGroup& group)
{
    GroupPopupBackground b;
    // When glass does not apply, the defaults stand: the taskbar's look at opacity 1.
    if (glassGroupPopupsApply(model)) {
        b.base = model.dockGlassSurfaces() ? Base::DockGlass : Base::NativeGlass;
        b.baseOpacity = model.groupGlassEffectStrength();
    }
    // No fallback colour here: without a readable colour there is no layer.
    b.color = appearance::tabDisplayColor(groupTabColorName(model, group));
    // The colour layer's settings are filled in even when color is empty, so a reader has to test
    // color first.
    b.colorOpacity = model.tabColorOpacity();
    b.colorGlass = model.speedOverriddenBool(u"appColorsGlass", model.applicationColorsUseGlass());
    b.colorTinted = model.applicationColorsGlassTinted();
    b.windowOpacity = clampedPopoverOpacity(groupPopoverOpacity(model));
    return b;
}

} // namespace deze

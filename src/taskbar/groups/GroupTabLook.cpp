/*
 * Gathers the look settings that are the same for the whole bar into one immutable record and
 * hands out handles that share it, reading the model afresh on each call.
 */
#include "taskbar/groups/GroupTabLook.h"

#include "model/AppModel.h"

namespace deze {

SharedBarLook SharedBarLook::of(const AppModel& model)
{
    static std::shared_ptr<const BarLook> last;
    BarLook look { .stackGlyph = stackGlyph(model),
        .hoverHighlights = model.dezeHoverHighlights(),
        .activeHighlightColor = model.activeHighlightColor(),
        .inactiveHighlightColor = model.inactiveHighlightColor(),
        .activeHighlightOpacity = model.activeHighlightOpacity(),
        .inactiveHighlightOpacity = model.inactiveHighlightOpacity(),
        .tabColorOpacity = model.tabColorOpacity(),
        .iconOpacity = model.iconElementOpacity(),
        .allWindowsGlyph = model.allWindowsGlyph(),
        .badgeColor = model.notificationBadgeColor(),
        .badgeImageOpacity = model.notificationBadgeImageOpacity() };
    // Keeping the old record when the values match lets two handles compare equal on the pointer
    // alone. After a change, handles given out earlier still hold the former record.
    if (!last || !(*last == look))
        last = std::make_shared<const BarLook>(std::move(look));
    return SharedBarLook(last);
}

} // namespace deze

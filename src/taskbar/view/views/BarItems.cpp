/*
 * Creates the items of the bar's own row and gathers the model reads on which the whole taskbar
 * depends. `taskbarReads` joins the reads of the row settings, the task rows, the plan, the
 * entries and the appearance with those that each bar item reports, then adds the published
 * states. An item added to `barItems` therefore brings its own reads along, while code outside the
 * items relies on the lists kept here.
 */
#include "taskbar/view/views/BarItems.h"

#include "appearance/PanelAppearance.h"
#include "appearance/TaskbarBackground.h"
#include "model/AppModel.h"
#include "taskbar/TaskbarReads.h"
#include "taskbar/status/views/AttentionSlotItem.h"
#include "taskbar/status/views/ClockItem.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/view/RowViewSettings.h"
#include "taskbar/view/views/EndCapItem.h"
#include "taskbar/view/views/QuicklyLaunchBarItem.h"
#include "taskbar/view/views/StartButtonItem.h"
#include "taskbar/view/views/StatusAreaItem.h"
#include "taskbar/view/views/TaskAreaItem.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

// Each call makes a fresh set that the caller owns. The order is the layout order: `BarRowView`
// places the items from left to right and mirrors the result for right-hand locations, so moving a
// line here moves the item on screen.
BarItemList barItems()
{
    BarItemList items;
    items.push_back(std::make_unique<StartButtonItem>());
    items.push_back(std::make_unique<QuicklyLaunchBarItem>());
    items.push_back(std::make_unique<TaskAreaItem>());
    items.push_back(std::make_unique<StatusAreaItem>());
    items.push_back(std::make_unique<AttentionSlotItem>());
    items.push_back(std::make_unique<ClockItem>());
    items.push_back(std::make_unique<EndCapItem>());
    return items;
}

namespace {

// The plan, the overflow rows, their surfaces and end caps, and the bar view's own drawing.
ModelReads rowsReads()
{
    return { setting::autoHideOverflow, setting::barOpacity, setting::centerArrowAnimation,
        setting::centerArrowAnimationMS, setting::centerArrowColor, setting::centerArrowGlyph,
        setting::centerArrowOpacity, setting::centerArrowTrails, setting::edgeColor, setting::edgeColorMode,
        setting::forcedUngroupedWindows, setting::glassEffectEnabled, setting::interfaceBaseColor,
        setting::interfaceBaseColorMode, setting::mediaSliderDisplay, setting::overflowBackgroundEnabled,
        setting::suppressSnapshotModeInfo, setting::swapHighlightAndAppColorLayers,
        setting::taskbarImageTransparency, setting::taskbarLocation, setting::taskbarTabLocation,
        setting::textItemOpacity, setting::topOverflowBorderHeight, setting::tuckAwayOverflowPixels,
        setting::useTaskbarGradient, setting::zudizovDovrinMode };
}

// What the content plan and its row fitting depend on. Some settings, such as `autoHideOverflow`
// and `taskbarLocation`, also stand in `rowsReads`; each list stays complete for its own part, so
// dropping a setting from one does not lose it while the other still needs it.
ModelReads planReads()
{
    return { setting::appContainerBumpWidth, setting::autoHideOverflow, setting::customGroupMembers,
        setting::displayFullWSMenuByQuicklyLaunch, setting::forcedDesktopWorkspaceIDs,
        setting::forcedUngroupedWindows, setting::groupingMode, setting::mediaSliderDisplay,
        setting::newWindowsGo, setting::overflowBackgroundEnabled, setting::overflowCardOverlapPixels,
        setting::quicklyLaunchIconSize, setting::showTimeAndDate, setting::taskbarLocation,
        setting::taskbarMagnificationMode, setting::zudizovDovrinMode };
}

// What the task commands read as they list the entries and their icons and colours.
ModelReads entryReads()
{
    return { setting::taskOrder, setting::specificGroupingApps, setting::specificGroupingPolicy,
        setting::showAttentionApps, setting::attentionIndicatorApps, setting::defaultAppColors,
        setting::appContainerIconSize, setting::lockApplicationsContainerToTaskbar,
        setting::hoverOpensApplicationContainer, setting::iconQuality, setting::maximumCachedAppIcons,
        setting::expertOptimizeHeavyLoads, setting::expertHeavyLoadMethodTwo,
        setting::simulateNoBatteryInformation, setting::tiltIconsEnabled,
        setting::showTabCreationTimeInGroups, setting::applicationColorsUseGlass,
        setting::applicationColorsGlassTinted, setting::groupGlassEffectStrength,
        setting::glassEffectStrength, setting::glassEffectStyle, setting::dockGlassSurfaces,
        setting::taskGlassTintStrength };
}

} // namespace

const ModelReads& taskbarReads()
{
    // Built on the first call and then shared, so callers get a reference that stays valid, and
    // the set does not change afterwards. Reads must therefore not hinge on current setting
    // values.
    static const ModelReads reads = [] {
        ModelReads all = RowViewSettings::reads() | TaskRow::reads() | rowsReads() | planReads()
            | entryReads() | appearance::TaskbarBackground::reads() | appearance::PanelAppearance::reads();
        // These items exist only for this loop and are never built into widgets, so an item's
        // `reads()` has to work before `build` and without a context.
        for (const auto& item : barItems())
            all.add(item->reads());
        // The tabs and their plan follow the published state throughout.
        all.addAllStates();
        return all;
    }();
    return reads;
}

} // namespace deze::taskbar
